// The session closing window and its details dialog: the views of a full
// and an empty inbox, memorizing, discarding, the details' choices, the
// glide and the closing countdown, and the opener the manager calls.

#include "BaseTotales.h"
#include "Modal.h"

#include "CerrSes.h"
#include "Conversiones.h"
#include "FormDetalles.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Textos.h"
#include "Periodos.h"
#include "Totales.h"
#include "VentanaCerrSes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace GESTTOT;

namespace {

// The tests share one window through Instancia, so it is destroyed after each of them. Otherwise a
// countdown or choice left by one test would reach the next.
class Ventana : public BaseTotales
{
protected:
    void TearDown() override
    {
        // Goes before the base teardown, so the window never outlives what the base set up.
        // Existente may be null, and deleting null does nothing.
        delete CerrSes::Existente();
        BaseTotales::TearDown();
    }

    // A reception with one inbox row.
    void recibir(int grupo, int tipo, const QDateTime &desde, const QDateTime &hasta)
    {
        // State 2 marks a reception waiting to be closed. Memorizing or discarding it brings the
        // state back to 0.
        GLOB740::EstadoSesion = 2;
        recibido(grupo, tipo, desde, hasta);
        fila(TablaTotal(tipo), 0, grupo, 10, 2, 0, 200);
    }

    int periodos() { return valor(u"SELECT COUNT(*) FROM COLUMNA"_s).toInt(); }

    // The window closes on the countdown's last tick.
    static bool cerradaTrasTicks(CerrSes *w, int ticks)
    {
        // A tick may destroy the window. The QPointer then turns null and ends the loop, where a
        // plain pointer would be used after the deletion.
        QPointer<CerrSes> p = w;
        for (int i = 0; i < ticks && p && p->isVisible(); ++i)
            p->timer_Timer();
        return !p || !p->isVisible();
    }
};

// The three cases lead to two views: only state 2 with a real reception enables the buttons and
// shows the full inbox. Cancelar works in both.
TEST_F(Ventana, LaVistaSigueAlEstado)
{
    struct Caso
    {
        int estado;
        bool recibir;
        bool llena;
    };
    // State 2 with nothing received is saved as 0 at load.
    for (const Caso &c : {Caso{0, false, false}, Caso{2, false, false}, Caso{2, true, true}}) {
        // Labels a failure by its case: 0, 20 or 21, the last digit telling whether something was
        // received.
        SCOPED_TRACE(c.estado * 10 + c.recibir);
        // Each case needs a window of its own, loaded under the state set on the next line.
        delete CerrSes::Existente();
        GLOB740::EstadoSesion = qint16(c.estado);
        if (c.recibir)
            recibir(1, 16, kLunes, kMartes);
        CerrSes *w = CerrSes::Instancia();
        w->Mostrar(nullptr);
        EXPECT_EQ(GLOB740::EstadoSesion, c.llena ? 2 : 0);
        for (QWidget *b : {w->Guardar, w->Olvidar, w->detalles})
            EXPECT_EQ(b->isEnabled(), c.llena);
        // isHidden reads the widget's own flag, so the result doesn't depend on whether its
        // parents are showing.
        EXPECT_EQ(w->ImgLlena->isHidden(), !c.llena);
        EXPECT_EQ(w->frLlena->isHidden(), !c.llena);
        EXPECT_EQ(w->imgVacia->isHidden(), c.llena);
        EXPECT_TRUE(w->Cancelar->isEnabled());
        if (c.llena) {
            // The label describes the proposed period of kind 1, which starts 9 * 3600 = 32400
            // seconds before kLunes, and not the received span up to kMartes.
            EXPECT_EQ(w->lbPerio->text(), DescribirPeriodo(1, kLunes.addSecs(-9 * 3600), kLunes));
        }
    }
}

// By default the entries of both groups go to one period. Saving then empties the inbox state,
// disables the button and starts the countdown that closes the window.
TEST_F(Ventana, MemorizarYCerrarseSola)
{
    recibir(1, 16, kLunes, kMartes);
    recibir(2, 17, kLunes, kMartes);
    CerrSes *w = CerrSes::Instancia();
    w->Mostrar(nullptr);
    w->Descrip->setText(u"lunes"_s);
    w->Guardar->click();
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    // A single row shows that the two receptions share period 1, with the description typed in the
    // window.
    EXPECT_EQ(filas(u"SELECT LINK, DESCR FROM COLUMNA"_s), QStringList{u"1|lunes"_s});
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM TOTGRT WHERE LINK = 1"_s).toInt(), 1);
    EXPECT_EQ(w->StusPan->caption(), GLOB740::CargaTexto(10306));
    EXPECT_EQ(w->StusPan->flood(), -1);
    EXPECT_FALSE(w->Guardar->isEnabled());
    // The hundredth tick closes it, not the one before.
    EXPECT_FALSE(cerradaTrasTicks(w, 99));
    EXPECT_TRUE(cerradaTrasTicks(w, 1));
}

// The scripted answers are used in order: the first click is cancelled and must leave the state
// and the countdown alone, the second is accepted and discards without creating a period.
TEST_F(Ventana, DesecharPreguntaAntes)
{
    recibir(1, 16, kLunes, kMartes);
    CerrSes *w = CerrSes::Instancia();
    w->Mostrar(nullptr);
    guion.responder(Dialogos::vbCancel).responder(Dialogos::vbOK);
    w->Olvidar->click();
    EXPECT_EQ(GLOB740::EstadoSesion, 2);
    EXPECT_EQ(w->CuentaAtras, 0);
    w->Olvidar->click();
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(10310));
    EXPECT_EQ(guion.preguntas()[0].estilo, Dialogos::vbOKCancel | Dialogos::vbExclamation);
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    EXPECT_EQ(periodos(), 0);
    // A hundred ticks remain, the same wait as after memorizing.
    EXPECT_EQ(w->CuentaAtras, 100);
}

TEST_F(Ventana, DetallesDeUnSoloPeriodo)
{
    recibir(1, 16, kLunes, kMartes);
    CerrSes *w = CerrSes::Instancia();
    w->Mostrar(nullptr);
    // Starts as false, so the check after the click also fails if the dialog never opened. An
    // ASSERT inside the lambda leaves only the lambda, not the test.
    bool panAnalOculto = false;
    // Has to be set before the click, which doesn't return until the dialog is closed.
    alAbrirse([&](QDialog *d) {
        auto *f = qobject_cast<FormDetalles *>(d);
        ASSERT_NE(f, nullptr);
        panAnalOculto = f->PanAnal->isHidden();
        EXPECT_TRUE(f->OverWr->isChecked());
        f->Acumu->click();
        f->Memorizar->click();
    });
    w->detalles->click();
    EXPECT_TRUE(panAnalOculto);
    EXPECT_TRUE(w->TodoAUno());
    EXPECT_EQ(w->Cierre().IntervaloElegido, 0);
    // Choosing Acumu in the dialog reaches the window as "do not overwrite".
    EXPECT_FALSE(w->OverWr());
    EXPECT_EQ(periodos(), 1);
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    // Memorized from the details, the window stays; it glides back to the middle.
    EXPECT_EQ(w->CuentaAtras, 0);
    EXPECT_GT(w->DestinoLeft, 0);
    // 200 ticks are twice the countdown, enough to show that none is running.
    EXPECT_FALSE(cerradaTrasTicks(w, 200));
}

// The same group and table received over two different spans propose two periods, so the choice
// panel appears. With one period per entry there is no period to pick and the list hides.
TEST_F(Ventana, DetallesCadaUnoEnSuPeriodo)
{
    recibir(1, 16, kLunes, kMartes);
    recibir(2, 16, kMartes, kMiercoles);
    CerrSes *w = CerrSes::Instancia();
    w->Mostrar(nullptr);
    alAbrirse([](QDialog *d) {
        auto *f = qobject_cast<FormDetalles *>(d);
        EXPECT_FALSE(f->PanAnal->isHidden());
        EXPECT_EQ(f->LstPer->count(), 2);
        f->CadaUno->click();
        EXPECT_TRUE(f->LstPer->isHidden());
        f->Memorizar->click();
    });
    w->detalles->click();
    EXPECT_FALSE(w->TodoAUno());
    // No single period can be named here, so the label takes a general text.
    EXPECT_EQ(w->lbPerio->text(), GLOB740::CargaTexto(10751));
    EXPECT_EQ(periodos(), 2);
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
}

// ver takes the replace flag and the index as starting values and writes the choice back through
// them. The dialog is a shared instance, so each call must set it up again from its arguments.
TEST_F(Ventana, DetallesDevuelvenLaEleccion)
{
    const QList<IntervaloSesion> dos{{1, kLunes, kLunes, 1}, {1, kMartes, kMartes, 1}};
    FormDetalles *f = FormDetalles::Instancia();

    // Cancelled: nothing written back.
    bool reemplazar = false, ok = true;
    // The values going in are the opposite of a careless default: ok starts true, so the false can
    // only come from ver, and the 1 must survive the cancel.
    int indice = 1;
    alAbrirse([](QDialog *d) { qobject_cast<FormDetalles *>(d)->Cancelar->click(); });
    f->ver({}, dos, reemplazar, indice, ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reemplazar);
    EXPECT_EQ(indice, 1);

    // Coming in with one period per entry: the list appears with the
    // choice of one period.
    indice = -1;
    // The index -1 stands for one period per entry, going in and coming out.
    alAbrirse([](QDialog *d) {
        auto *g = qobject_cast<FormDetalles *>(d);
        EXPECT_FALSE(g->TodoAUno->isChecked());
        EXPECT_TRUE(g->LstPer->isHidden());
        g->TodoAUno->click();
        EXPECT_FALSE(g->LstPer->isHidden());
        g->LstPer->setCurrentIndex(1);
        g->Memorizar->click();
    });
    f->ver({}, dos, reemplazar, indice, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(reemplazar); // replacing is where it starts
    EXPECT_EQ(indice, 1);

    // Accepted with one period per entry.
    alAbrirse([](QDialog *d) {
        auto *g = qobject_cast<FormDetalles *>(d);
        g->CadaUno->click();
        g->Acumu->click();
        g->Memorizar->click();
    });
    // Goes in with what the previous call left, replace true and index 1, so both results have to
    // change.
    f->ver({}, dos, reemplazar, indice, ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(reemplazar);
    EXPECT_EQ(indice, -1);
}

// The last two columns depend on the kind of period. Kind 1 shows its name and its start in the
// format of that kind; kind 5 shows both ends with date and time.
TEST_F(Ventana, LaRejillaDeEntradas)
{
    const QDateTime desde(QDate(2000, 1, 1), QTime(0, 0));
    const QList<EntradaSesion> entradas{
        {1,
         16,
         1,
         QDateTime(kLunes.date(), QTime(0, 0)),
         QDateTime(kLunes.date(), QTime(23, 59, 59))},
        {8, 17, 5, desde, kMartes}, // a group deleted since
    };
    QStringList celdas;
    alAbrirse([&](QDialog *d) {
        auto *f = qobject_cast<FormDetalles *>(d);
        // Stops the lambda before item() is asked for rows that don't exist, where it returns
        // null.
        ASSERT_EQ(f->Grid->rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c)
                celdas << f->Grid->item(r, c)->text();
        // Without this the dialog would stay open and ver would not return.
        f->Cancelar->click();
    });
    bool reemplazar = true, ok = false;
    int indice = 0;
    FormDetalles::Instancia()->ver(entradas, {{1, kLunes, kLunes, 1}}, reemplazar, indice, ok);
    const QString nombre = valor(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = 1"_s).toString();
    EXPECT_EQ(celdas,
              (QStringList{u"0001"_s,
                           nombre,
                           GLOB740::CargaTexto(10620),
                           NombreTipoPeriodo(1),
                           Conversiones::Format(kLunes, FormatoTipoPeriodo(1)),
                           u"0008"_s,
                           QString(),
                           GLOB740::CargaTexto(10621),
                           u"01/01/00  00:00:00"_s,
                           u"12/03/24  09:00:00"_s}));
}

// The manager reaches the window only through VentanaCerrSes. With no opener registered Mostrar
// returns false; after CerrSes::Registrar it creates the window and passes on the owner.
TEST_F(Ventana, ElGestorLaAbrePorSuRegistro)
{
    // Clears any opener registered earlier, so the false below doesn't depend on the order of the
    // tests.
    VentanaCerrSes::Registrar({});
    EXPECT_FALSE(VentanaCerrSes::Mostrar(nullptr));
    CerrSes::Registrar();
    QWidget dueno;
    EXPECT_TRUE(VentanaCerrSes::Mostrar(&dueno));
    ASSERT_NE(CerrSes::Existente(), nullptr);
    EXPECT_EQ(CerrSes::Existente()->Propietario, &dueno);
    EXPECT_TRUE(CerrSes::Existente()->isVisible());
    CerrSes::Existente()->Cancelar->click();
    // Closing may destroy the window or just hide it; both are accepted.
    EXPECT_FALSE(CerrSes::Existente() && CerrSes::Existente()->isVisible());
    // The window points to dueno, a local that is gone before TearDown runs, so it is deleted here
    // first.
    delete CerrSes::Existente();
}

// The window appears already at its final x and only moves down. The first tick covers a tenth of
// the way: a target of 300 puts it at 30.
TEST_F(Ventana, SeDeslizaHaciaSuSitio)
{
    CerrSes *w = CerrSes::Instancia();
    w->Mostrar(nullptr);
    const double x = w->DestinoLeft, y = w->DestinoTop;
    // Below this a tenth would be 2 pixels or less, too little to tell a glide from a rounding.
    ASSERT_GT(y, 20);
    EXPECT_EQ(w->x(), qRound(x));
    w->timer_Timer();
    EXPECT_EQ(w->y(), qRound(y * 0.1));
    for (int i = 0; i < 200; ++i)
        w->timer_Timer();
    EXPECT_EQ(w->pos(), QPoint(qRound(x), qRound(y)));
}

} // namespace
