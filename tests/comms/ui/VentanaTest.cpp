// The manager's window over its manager: the menus and what they queue, the
// session menus, the grid's buttons, the diagnosis, and closing.

#include "BaseVentana.h"
#include "DBCombo.h"
#include "Diagnostico.h"
#include "GestCommIf.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "GrpDlg.h"
#include "Literal.h"
#include "Modal.h"
#include "RxPLUDlg.h"
#include "TxPLUdlg.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanaCerrSes.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class Ventana : public BaseVentana
{
protected:
    struct Esperada
    {
        int grupo;
        bool todos;
        qint32 desde;
        qint32 hasta;
        bool operator==(const Esperada &) const = default;
    };
    // What the queue holds, kind by kind.
    QList<Esperada> cola(int kind)
    {
        QList<Esperada> r;
        for (const TareaCom &t : gestor().Tareas()) {
            EXPECT_EQ(t.Tarea, kind);
            r.append({t.CodGrupo, t.Todos, t.Desde, t.Hasta});
        }
        return r;
    }
};

// The groups a dialog lists.
QList<int> listados(const DBCombo *lista)
{
    QList<int> r;
    for (const QVariant &v : lista->ValoresLigados())
        r.append(v.toInt());
    return r;
}

} // namespace

// Every entry that asks the group dialog, with the groups it lists (types 1
// to 4 are groups 1 to 4), what the user does there and what is queued. A
// kind only one group can take queues it without asking.
TEST_F(Ventana, CadaEntradaDeGrupoEncolaLoQueSeElige)
{
    using Accion = std::function<void(GrpDlg *)>;
    const Accion todas = [](GrpDlg *d) {
        d->Todas->setChecked(true);
        d->Acepto->click();
    };
    const auto balanza = [](int grupo, const QString &numero) {
        return Accion([=](GrpDlg *d) {
            d->lstGpo->setBoundText(QString::number(grupo));
            d->NmBz->setText(numero);
            d->Acepto->click();
        });
    };
    const auto informe = [](bool con) {
        return Accion([=](GrpDlg *d) {
            EXPECT_TRUE(d->ConPrt->isVisibleTo(d));
            d->lstGpo->setBoundText(u"3"_s);
            d->ConPrt->setChecked(con);
            d->Acepto->click();
        });
    };
    struct Caso
    {
        QAction *gestcomm::*menu;
        int kind;
        QList<int> lista; // empty: no dialog
        Accion accion;
        QList<Esperada> cola;
    };
    const QList<Caso> casos{
        {&gestcomm::MnTxFch,
         7,
         {1, 2, 4},
         todas,
         {{1, true, -1, 0}, {2, true, -1, 0}, {4, true, -1, 0}}},
        {&gestcomm::MnTxTec, 2, {1, 2, 4}, balanza(2, u"3"_s), {{2, false, 2, 0}}},
        {&gestcomm::MnTxTick, 3, {1, 2, 4}, balanza(4, u"abc"_s), {{4, true, -1, 0}}},
        {&gestcomm::MnTxCfg, 4, {1, 4}, todas, {{1, true, -1, 0}, {4, true, -1, 0}}},
        {&gestcomm::MnTxCfB, 5, {1, 4}, balanza(1, {}), {{1, true, -1, 0}}},
        {&gestcomm::MnZero, 6, {1, 2, 3, 4}, informe(false), {{3, false, -1, 0}}},
        {&gestcomm::MnZero, 6, {1, 2, 3, 4}, informe(true), {{3, true, -1, 0}}},
        {&gestcomm::MnTxEtq, 8, {1, 4}, balanza(4, u"1"_s), {{4, false, 0, 0}}},
        {&gestcomm::MnCerr, 9, {}, {}, {{2, true, -1, 0}}},
        {&gestcomm::MnBorr, 10, {2, 3}, todas, {{2, true, -1, 0}, {3, true, -1, 0}}},
        {&gestcomm::MnRxGrT,
         17,
         {1, 2, 3, 4},
         todas,
         {{1, true, -1, 0}, {2, true, -1, 0}, {3, true, -1, 0}, {4, true, -1, 0}}},
        {&gestcomm::MnRxOpe, 18, {1, 2, 4}, balanza(2, {}), {{2, true, -1, 0}}},
        {&gestcomm::MnRxDep, 19, {1, 2, 3, 4}, balanza(3, {}), {{3, true, -1, 0}}},
        {&gestcomm::MnRxHor, 20, {1, 4}, todas, {{1, true, -1, 0}, {4, true, -1, 0}}},
        {&gestcomm::MnRxOpH, 21, {1, 2, 4}, balanza(1, {}), {{1, true, -1, 0}}},
        {&gestcomm::MnRxPed, 22, {1, 2, 4}, balanza(4, {}), {{4, true, -1, 0}}},
        {&gestcomm::MnRxInv, 23, {1, 4}, todas, {{1, true, -1, 0}, {4, true, -1, 0}}},
    };
    gestcomm *w = ventana();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.kind);
        while (gestor().NumTareas() > 0)
            gestor().QuitarTarea(0);
        bool mostrado = false;
        if (c.lista.isEmpty()) {
            sinModal();
        } else {
            alAbrirse([&](QDialog *d) {
                mostrado = true;
                auto *g = qobject_cast<GrpDlg *>(d);
                ASSERT_TRUE(g);
                EXPECT_EQ(listados(g->lstGpo), c.lista);
                c.accion(g);
            });
        }
        (w->*c.menu)->trigger();
        EXPECT_EQ(mostrado, !c.lista.isEmpty());
        EXPECT_EQ(cola(c.kind), c.cola);
    }
}

// The PLU entries queue one task per group with the answer of their dialog.
TEST_F(Ventana, EntradasDePLUs)
{
    gestcomm *w = ventana();
    alAbrirse([](QDialog *d) {
        auto *t = qobject_cast<TxPLUdlg *>(d);
        ASSERT_TRUE(t);
        EXPECT_EQ(listados(t->lstGpo), (QList<int>{1, 4}));
        t->Todas->setChecked(true);
        t->Solo->setChecked(true);
        t->desde->setText(u"0000100"_s);
        t->hasta->setText(u"0000050"_s);
        t->Acepto->click();
    });
    w->MnSoloPrecios->trigger();
    EXPECT_EQ(cola(11), (QList<Esperada>{{1, false, 100, 50}, {4, false, 100, 50}}));

    while (gestor().NumTareas() > 0)
        gestor().QuitarTarea(0);
    alAbrirse([](QDialog *d) {
        auto *r = qobject_cast<RxPLUDlg *>(d);
        ASSERT_TRUE(r);
        r->lstGpo->setBoundText(u"3"_s);
        r->opOptimizada->setChecked(true);
        r->Acepto->click();
    });
    w->MnRxPLU->trigger();
    EXPECT_EQ(cola(16), (QList<Esperada>{{3, false, 0, 9999999}}));
}

// A reception the session refuses is told, and nothing is queued for it.
TEST_F(Ventana, LaSesionRechazaUnaRecepcion)
{
    GLOB740::EstadoSesion = 1;
    sesion(1, u"2026-03-14 10:00:00"_s, u"2026-03-14 09:00:00"_s, true);
    gestcomm *w = ventana();
    alAbrirse([](QDialog *d) {
        auto *r = qobject_cast<RxPLUDlg *>(d);
        r->Todas->setChecked(true);
        r->Acepto->click();
    });
    guion.responder(Dialogos::vbOK);
    w->MnRxPLU->trigger();
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].texto,
              GLOB740::CargaTexto(10307) + GLOB740::CargaTexto(10308) + u'\n' +
                  GLOB740::CargaTexto(10309));
    EXPECT_EQ(guion.preguntas()[0].estilo, 16);
    QList<int> grupos;
    for (const TareaCom &t : gestor().Tareas())
        grupos.append(t.CodGrupo);
    EXPECT_EQ(grupos, (QList<int>{2, 3, 4}));
}

// The entries only Spanish shows.
TEST_F(Ventana, EntradasSoloEnEspanol)
{
    for (const int idioma : {0, 1}) {
        GLOB740::FijarIdioma(idioma);
        gestcomm w(&gestor());
        for (QAction *a : {w.MnSoloPrecios, w.MnBorr, w.MnCerr, w.MnRxOpH, w.MnRxPed, w.MnRxInv})
            EXPECT_EQ(a->isVisible(), idioma == 0) << a->objectName().toStdString();
        for (QAction *a : {w.MnTxFch, w.MnTxPLU, w.MnZero, w.MnRxPLU, w.MnRxGrT})
            EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
        EXPECT_EQ(w.MnTxFch->text(), GLOB740::CargaTexto(5305));
        EXPECT_EQ(w.RunP->toolTip(), u' ' + GLOB740::CargaTexto(5335) + u' ');
    }
}

// The session menus and the inbox picture follow EstadoSesion; memorizing
// needs the session-closing window.
TEST_F(Ventana, MenusDeSesion)
{
    struct Caso
    {
        int estado;
        bool cerrSes;
        bool abrir, memorizar, desechar, llena;
    };
    const Caso casos[] = {
        {0, true, true, false, false, false},
        {1, true, false, false, true, false},
        {2, true, false, true, true, true},
        {2, false, false, false, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado);
        VentanaCerrSes::Registrar(c.cerrSes ? VentanaCerrSes::Abridor([](QWidget *) {})
                                            : VentanaCerrSes::Abridor());
        GLOB740::EstadoSesion = qint16(c.estado);
        gestcomm w(&gestor());
        EXPECT_EQ(w.MnAbrSs->isEnabled(), c.abrir);
        EXPECT_EQ(w.MnCerSs->isEnabled(), c.memorizar);
        EXPECT_EQ(w.MnCanSs->isEnabled(), c.desechar);
        EXPECT_EQ(w.ImgLlena->isVisibleTo(&w), c.llena);
        EXPECT_EQ(w.imgVacia->isVisibleTo(&w), !c.llena);
    }
}

TEST_F(Ventana, AbrirDesecharYMemorizar)
{
    QList<QWidget *> abiertos;
    VentanaCerrSes::Registrar([&](QWidget *d) { abiertos.append(d); });
    gestcomm *w = ventana();
    w->MnAbrSs->trigger();
    EXPECT_EQ(GLOB740::EstadoSesion, 1);
    EXPECT_FALSE(w->MnAbrSs->isEnabled());
    EXPECT_TRUE(w->MnCanSs->isEnabled());

    // Totals came in: asking to open or to memorize does nothing else.
    GLOB740::EstadoSesion = 2;
    gestor().LaSesion(0, 1);
    EXPECT_EQ(GLOB740::EstadoSesion, 2);
    EXPECT_FALSE(w->MnCerSs->isEnabled()); // not refreshed
    gestor().LaSesion(0, 2);
    EXPECT_TRUE(w->MnCerSs->isEnabled());
    EXPECT_TRUE(w->ImgLlena->isVisible());
    w->MnCerSs->trigger();
    EXPECT_EQ(abiertos, QList<QWidget *>{w});
    // A double click on the full inbox does the same, with an empty queue only.
    ASSERT_EQ(nueva(1, 7), 0);
    QTest::mouseDClick(w->ImgLlena, Qt::LeftButton);
    EXPECT_EQ(abiertos.size(), 1);
    gestor().QuitarTarea(0);
    QTest::mouseDClick(w->ImgLlena, Qt::LeftButton);
    EXPECT_EQ(abiertos.size(), 2);

    // Discarding received totals asks first.
    guion.responder(Dialogos::vbCancel);
    w->MnCanSs->trigger();
    EXPECT_EQ(GLOB740::EstadoSesion, 2);
    guion.responder(Dialogos::vbOK);
    w->MnCanSs->trigger();
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas()[1].texto, GLOB740::CargaTexto(10310));
    EXPECT_EQ(guion.preguntas()[1].estilo, 49);
    EXPECT_TRUE(w->imgVacia->isVisible());
}

// The inbox menu waits for an empty queue.
TEST_F(Ventana, BandejaInhabilitadaConTareas)
{
    gestcomm *w = ventana();
    EXPECT_TRUE(w->MnSes->menuAction()->isEnabled());
    ASSERT_EQ(nueva(1, 7), 0);
    EXPECT_FALSE(w->MnSes->menuAction()->isEnabled());
    gestor().QuitarTarea(0);
    EXPECT_TRUE(w->MnSes->menuAction()->isEnabled());
}

// The buttons work only in manual mode; there the chosen row is green and
// the panel of its channel too.
TEST_F(Ventana, ModoManualYAutomatico)
{
    gestcomm *w = ventana();
    EXPECT_TRUE(w->ManuP->isVisible());
    EXPECT_FALSE(w->RunP->isEnabled());
    w->ManuP->click();
    EXPECT_FALSE(gestor().ModoAuto());
    EXPECT_FALSE(w->ManuP->isVisible());
    for (QToolButton *b : {w->RunP, w->PauseP, w->StopP, w->TrashP, w->Diagn, w->AutoP})
        EXPECT_TRUE(b->isEnabled());
    // Geometry: side by side from RunP, ManuP over the whole row.
    EXPECT_EQ(w->PauseP->x(), w->RunP->x() + w->RunP->width());
    EXPECT_EQ(w->ManuP->geometry().right(), w->AutoP->geometry().right());
    EXPECT_EQ(w->s_espe->viewport()->height(), 8 * w->s_espe->rowHeight(0));

    ASSERT_EQ(nueva(1, 7), 0);
    w->s_espe->setCurrentIndex(w->s_espe->model()->index(0, 2));
    EXPECT_EQ(gestor().TareaSel, 0);
    w->RunP->click();
    // The serial channel is not configured: refused, but launched.
    EXPECT_EQ(estado(0), EstadoDeTarea::Rechazada);
    w->AutoP->click();
    EXPECT_TRUE(gestor().ModoAuto());
    EXPECT_FALSE(w->RunP->isEnabled());
}

// A row below the eight shown: the first press only scrolls to it, the
// second launches its task.
TEST_F(Ventana, LanzarUnaFilaOcultaPrimeroDesplaza)
{
    gestcomm *w = ventana();
    w->ManuP->click();
    for (int n = 0; n < 12; ++n) {
        ASSERT_EQ(nueva(1, 7), 0);
    }
    w->s_espe->setCurrentIndex(w->s_espe->model()->index(10, 2));
    w->s_espe->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(w->FilaVisible());
    w->RunP->click();
    EXPECT_EQ(estado(10), EstadoDeTarea::EnEspera);
    EXPECT_EQ(w->s_espe->verticalScrollBar()->value(), 4);
    EXPECT_TRUE(w->FilaVisible());
    w->RunP->click();
    EXPECT_EQ(estado(10), EstadoDeTarea::Rechazada);
    for (int i = 0; i < 12; ++i) {
        if (i != 10) {
            EXPECT_EQ(estado(i), EstadoDeTarea::EnEspera) << i;
        }
    }
}

// The diagnosis of the chosen task, placed over the grid.
TEST_F(Ventana, DiagnosticoDeLaTareaElegida)
{
    gestcomm *w = ventana();
    w->ManuP->click();
    w->Diagn->click(); // an empty queue: nothing
    ASSERT_EQ(nueva(1, 7), 0);
    ASSERT_EQ(nueva(2, 7), 0);
    gestor().PonerEstado(1, EstadoDeTarea::Interrumpida);
    const_cast<TareaCom &>(tarea(1)).CodError = 10;
    w->s_espe->setCurrentIndex(w->s_espe->model()->index(1, 2));
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        auto *g = qobject_cast<Diagnostico *>(d);
        ASSERT_TRUE(g);
        visto = true;
        EXPECT_EQ(g->s->text(), u"6"_s);
        EXPECT_EQ(g->cod->text(), u"10"_s);
        EXPECT_TRUE(g->mal->isVisible());
        const QPoint rejilla = w->s_espe->mapTo(w, QPoint(0, 0));
        EXPECT_EQ(g->pos(),
                  QPoint(w->x() + rejilla.x() + qRound(1500 / Utiles::TwipsPixelX()),
                         w->y() + rejilla.y() + qRound(500 / Utiles::TwipsPixelY())));
        g->Cerrar->click();
    });
    w->Diagn->click();
    EXPECT_TRUE(visto);
}

// Only a task at work (connecting, transferring or held) keeps the window;
// the others go with it, so a task that can never run does not stop the exit.
TEST_F(Ventana, CerrarSeNiegaMientrasHayaTareasEnCurso)
{
    struct Caso
    {
        EstadoDeTarea estado;
        bool cierra;
    };
    const Caso casos[] = {
        {EstadoDeTarea::EnEspera, true},
        {EstadoDeTarea::Conectando, false},
        {EstadoDeTarea::FalloConexion, true},
        {EstadoDeTarea::Transfiriendo, false},
        {EstadoDeTarea::Terminada, true},
        {EstadoDeTarea::Rechazada, true},
        {EstadoDeTarea::Interrumpida, true},
        {EstadoDeTarea::Retenida, false},
        {EstadoDeTarea::Detenida, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.estado));
        rehacer();
        gestcomm *w = ventana();
        ASSERT_EQ(nueva(1, 7), 0);
        gestor().PonerEstado(0, c.estado);
        const qsizetype antes = guion.preguntas().size();
        if (!c.cierra)
            guion.responder(Dialogos::vbOK).responder(Dialogos::vbOK);
        w->close();
        EXPECT_EQ(ventanaIda(), c.cierra);
        EXPECT_EQ(gestor().Cargado(), !c.cierra);
        EXPECT_EQ(gestor().NumTareas(), c.cierra ? 0 : 1);
        if (!c.cierra) {
            ASSERT_EQ(guion.preguntas().size(), antes + 1);
            EXPECT_EQ(guion.preguntas().last().texto, GLOB740::CargaTexto(10288));
            EXPECT_TRUE(w->isVisible());
            // Escape without a watcher is a close too.
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_EQ(guion.preguntas().size(), antes + 2);
            delete w;
        }
    }
}

// A group on TCP/IP while no channel is set to it: its task waits, the
// diagnosis says why, and a channel set to TCP/IP and saved meanwhile is
// taken by the manager already open.
TEST_F(Ventana, TareaSinCanalQueLaAtienda)
{
    for (std::size_t k = 1; k <= 4; ++k)
        ASSERT_NE(GLOB740::Canales[k].Device, 3);
    grupo(5, 1, 3, u"127.0.0.1:1"_s, QVariant());
    gestcomm *w = ventana();
    ASSERT_EQ(nueva(5, 7), 0);
    for (int i = 0; i < 3; ++i)
        tic();
    EXPECT_EQ(estado(0), EstadoDeTarea::EnEspera);
    w->ManuP->click();
    w->s_espe->setCurrentIndex(w->s_espe->model()->index(0, 2));
    auto diagnostico = [&](bool bueno) {
        bool visto = false;
        alAbrirse([&](QDialog *d) {
            auto *g = qobject_cast<Diagnostico *>(d);
            ASSERT_TRUE(g);
            visto = true;
            EXPECT_EQ(g->mal->isVisible(), !bueno);
            EXPECT_EQ(g->Linea[1]->text(), LITERAL::EstadoTarea(0));
            if (!bueno) {
                EXPECT_EQ(g->Linea[0]->text(), GLOB740::CargaTexto(10253));
                EXPECT_EQ(g->Linea[2]->text(), GLOB740::CargaTexto(10289));
                EXPECT_EQ(g->Linea[3]->text(), GLOB740::CargaTexto(10290));
            }
            g->Cerrar->click();
        });
        w->Diagn->click();
        EXPECT_TRUE(visto);
    };
    diagnostico(false);
    const std::size_t libre = GLOB740::Canales[1].Device == 0 ? 1 : 2;
    ASSERT_EQ(canal(int(libre) - 1), EstadoDeCanal::NoConfigurado);
    GLOB740::Canales[libre].Device = 3;
    GestCommIf::AvisarCanalesCambiados();
    EXPECT_EQ(canal(int(libre) - 1), EstadoDeCanal::Libre);
    diagnostico(true);
}

// With totals received, closing the manager opened from a window offers to
// memorize them; an automatic process is left to see to them.
TEST_F(Ventana, AlCerrarConTotalesSeOfreceMemorizar)
{
    QList<QWidget *> abiertos;
    VentanaCerrSes::Registrar([&](QWidget *d) { abiertos.append(d); });
    GLOB740::EstadoSesion = 2;
    for (const char *quien : {"Main740", "Automat"}) {
        rehacer();
        QWidget llamante;
        llamante.setObjectName(QLatin1String(quien));
        gestcomm *w = ventana();
        gestor().Mostrar(&llamante);
        EXPECT_EQ(w->Llamante(), &llamante);
        w->close();
        EXPECT_TRUE(ventanaIda());
        EXPECT_EQ(abiertos.size(), quien == QByteArrayView("Main740") ? 1 : 0) << quien;
        abiertos.clear();
    }
}

namespace {

// An automatic-process window watching the manager.
class VigilanteVentana : public QWidget, public VigilanteIf
{
public:
    QList<int> teclas;
    void InformeRetry(int &, int &, int &, qint32 &, int) override {}
    void InformeProblema(int &, int &, int &, qint32 &, int) override {}

protected:
    void keyPressEvent(QKeyEvent *e) override { teclas.append(e->key()); }
};

} // namespace

// With a watcher, Escape and Ctrl go to it and the manager stays.
TEST_F(Ventana, TeclasParaElVigilante)
{
    VigilanteVentana automata;
    gestcomm *w = ventana();
    gestor().VigilaProcesos(2, false, &automata);
    QTest::keyClick(w, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Control);
    EXPECT_EQ(automata.teclas, (QList<int>{Qt::Key_Escape, Qt::Key_Control}));
    EXPECT_TRUE(gestor().Cargado());
    EXPECT_FALSE(ventanaIda());
}
