// The set-up wizard window: its phases and buttons, going back in the middle
// of an exploration and starting again, and the channel settings it opens.

#include "WizInicio.h"
#include "../BancoAsistente.h"
#include "CfgComm.h"
#include "Glob740Ajustes.h"
#include "Glob740Textos.h"
#include "Main7401.h"
#include "Modal.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using E = ExploracionPuertos;

namespace {

// Builds the wizard on a simulated bench. The QPointer turns null when the window destroys itself,
// so the delete in TearDown does nothing after a test that has closed the wizard.
class Asistente : public ::testing::Test
{
protected:
    BancoAsistente b;
    QPointer<WizInicio> w;

    void SetUp() override
    {
        MAIN7401::PonerValoresPorDefecto();
        // The bench's exploration is handed over by move, so one bench serves one wizard; the
        // tests go on steering it through the other members of b.
        w = new WizInicio(std::move(b.propia));
    }
    void TearDown() override { delete w; }

    // Which of the three phase frames is shown.
    QString marcoVisible() const
    {
        // isVisibleTo asks whether the frame would show if the wizard did. Most checks run with
        // the wizard never shown, when plain isVisible would be false for all three frames.
        for (QFrame *f : {w->frmfasePre, w->frmFasePoll, w->frmfaseRes})
            if (f->isVisibleTo(w))
                return f->objectName();
        return {};
    }
};

} // namespace

TEST_F(Asistente, PhasesAndTheirButtons)
{
    struct Caso
    {
        bool resultado;
        QColor color;
        int creaciones;
    };
    // Both outcomes run on the same window: a good one in blue with one creation, a bad one in red
    // with none. The second round depends on the first having ended back in phase 0.
    for (const Caso &c : {Caso{true, QColor(0, 0, 255), 1}, Caso{false, QColor(255, 0, 0), 0}}) {
        SCOPED_TRACE(c.resultado);
        b.dibujo.resultado = c.resultado;
        b.dibujo.creaciones = 0;
        EXPECT_EQ(w->windowTitle(), GLOB740::CargaTexto(6700));
        EXPECT_EQ(w->Fase(), 0);
        EXPECT_EQ(marcoVisible(), "frmfasePre");
        EXPECT_FALSE(w->Configurar->isVisibleTo(w));
        EXPECT_EQ(w->FaseDescr[0]->text(), GLOB740::CargaTexto(6701));

        w->StartPoll->click();
        EXPECT_EQ(w->Fase(), 1);
        EXPECT_EQ(marcoVisible(), "frmFasePoll");
        EXPECT_EQ(w->FaseDescr[1]->text(), GLOB740::CargaTexto(6702));
        w->StartPoll->click(); // nothing while exploring
        EXPECT_EQ(w->Fase(), 1);

        // With no device connected the exploration finishes by itself. Phase 2 keeps the polling
        // frame with a new text, and it takes another click to reach the results.
        ASSERT_TRUE(b.hasta([&] { return w->Fase() != 1; }));
        EXPECT_EQ(w->Fase(), 2);
        EXPECT_EQ(marcoVisible(), "frmFasePoll");
        EXPECT_EQ(w->FaseDescr[1]->text(), GLOB740::CargaTexto(6703));
        EXPECT_FALSE(w->Configurar->isVisibleTo(w));

        w->StartPoll->click();
        EXPECT_EQ(w->Fase(), 3);
        EXPECT_EQ(marcoVisible(), "frmfaseRes");
        EXPECT_EQ(w->FaseDescr[2]->text(), GLOB740::CargaTexto(6703));
        EXPECT_TRUE(w->Configurar->isVisibleTo(w));
        EXPECT_EQ(w->lbResumen->text(), "resumen");
        EXPECT_EQ(w->lbConsecuen->text(), "consecuencia");
        EXPECT_EQ(w->lbConsecuen->palette().color(QPalette::WindowText), c.color);

        // The creation only after a positive outcome; the phase stays.
        w->StartPoll->click();
        EXPECT_EQ(b.dibujo.creaciones, c.creaciones);
        EXPECT_EQ(w->Fase(), 3);

        // From the results Cancelar goes back to the start instead of closing, which leaves the
        // window ready for the next round.
        w->Cancelar->click();
        EXPECT_EQ(w->Fase(), 0);
        EXPECT_EQ(marcoVisible(), "frmfasePre");
    }
    // From phase 0 Cancelar closes the wizard.
    w->show();
    w->Cancelar->click();
    // Closing only posts the deletion, and no event loop is running here to carry it out, so the
    // pending delete is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(Asistente, CancelledMidScanItStopsAndStartsAgainFromPortOne)
{
    DispositivoSimulado d(DispositivoSimulado::KLD);
    ASSERT_TRUE(d.enPty());
    d.grupo(7, "1");
    b.conectar(1, d);
    w->StartPoll->click();
    // Stops at address 3, short of the group at 7, so that there is an unfinished scan with its
    // line open to cancel.
    ASSERT_TRUE(
        b.hasta([&] { return w->Exploracion().Paso() == 5 && w->Exploracion().Direccion() == 3; }));
    ASSERT_TRUE(b.linea->abierta());

    w->Cancelar->click();
    EXPECT_EQ(w->Fase(), 0);
    EXPECT_EQ(marcoVisible(), "frmfasePre");
    EXPECT_FALSE(b.linea->abierta());
    EXPECT_FALSE(w->Exploracion().tim().isActive());
    // Nothing more goes out while it waits.
    const qsizetype enviado = d.pty()->recibido().size();
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(b.paso());
    EXPECT_EQ(d.pty()->recibido().size(), enviado);
    EXPECT_TRUE(w->Exploracion().GruposPuerto(1).isEmpty());

    // Emptied so that the first two calls read below belong to the second run.
    b.dibujo.registro.clear();
    w->StartPoll->click();
    ASSERT_TRUE(b.hasta([&] { return w->Fase() != 1; }));
    const QStringList l = b.dibujo.llamadas();
    // Guards the two indexed reads that follow.
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l[0], "LimpiarTopologia");
    EXPECT_EQ(l[1], "DibujarCanal(1)");
    // Group 7 is listed once: the new scan covers the port from its start and keeps nothing of the
    // interrupted one.
    EXPECT_EQ(w->Exploracion().DireccionesPuerto(1), (QList<int>{7}));
    EXPECT_EQ(w->Exploracion().EstadoPuerto(1), E::GruposKLD);
}

TEST_F(Asistente, AdvancedOpensTheChannelSettingsModal)
{
    QString abierta;
    // Rejecting the dialog lets Configurar_Click return. Had no dialog opened, abierta would stay
    // empty and the comparison would fail.
    alAbrirse([&](QDialog *d) {
        abierta = d->objectName();
        d->reject();
    });
    w->Configurar_Click();
    EXPECT_EQ(abierta, "CfgComm");
}
