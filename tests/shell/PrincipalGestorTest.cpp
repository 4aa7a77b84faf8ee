// The main window over the program's communication manager: its entry opens
// the manager's window, and its close waits for the manager.

#include "BaseVentana.h"
#include "EntradasMenu.h"
#include "GestCommIf.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "Main740.h"
#include "Reloj.h"
#include "SysTray.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

namespace {

class PrincipalConGestor : public BaseVentana
{
protected:
    void SetUp() override
    {
        BaseVentana::SetUp();
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
    }
};

} // namespace

// The main window's entry opens the program's manager; the main window's
// close is refused while the manager refuses (a task at work), and goes once
// it may, with a task that only waits.
TEST_F(PrincipalConGestor, LaVentanaPrincipalYElGestor)
{
    GLOB740::DirTrabajo = carpeta.ruta();
    SysTray::fingirDisponible(true);
    gestcomm::Instalar();
    Main740 *m = Main740::Instancia();
    m->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    ASSERT_TRUE(EntradasMenu::Abrir(3, m));
    QPointer<gestcomm> w = gestcomm::Existente();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Llamante(), m);
    // Owned by the main window, as a window system keeps above it: transient
    // for it, and of a kind X11 marks so (a plain window is not).
    ASSERT_TRUE(w->windowHandle());
    EXPECT_EQ(w->windowHandle()->transientParent(), m->windowHandle());
    EXPECT_EQ(w->windowHandle()->type(), Qt::Dialog);
    EXPECT_TRUE(
        w->windowFlags().testFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    GestCommIf *g = GestCommIf::Actual();
    ASSERT_EQ(g, w->Gestor());
    g->CambioAModo(false);
    int res = 0;
    g->NuevaTarea(1, res, 7);
    ASSERT_EQ(res, 0);
    w->Gestor()->PonerEstado(0, EstadoDeTarea::Transfiriendo);

    guion.responder(Dialogos::vbOK);
    EXPECT_FALSE(m->close());
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10288)});
    EXPECT_TRUE(g->Cargado());
    EXPECT_TRUE(w->isVisible());

    w->Gestor()->PonerEstado(0, EstadoDeTarea::EnEspera);
    EXPECT_TRUE(m->close());
    EXPECT_EQ(guion.textos().size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(GestCommIf::Actual(), nullptr);

    delete Main740::Existente();
    SysTray::fingirDisponible(std::nullopt);
}
