// The manager's window against simulated devices: closing with an idle link
// open, and a picture of the window at work.

#include "BaseVentana.h"
#include "DispositivoSimulado.h"
#include "Espera.h"
#include "GestCommIf.h"
#include "Glob740AjustesComm.h"
#include "Reloj.h"
#include "Utiles.h"
#include "combzIP.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class ExtremoVentana : public BaseVentana
{
protected:
    void SetUp() override
    {
        BaseVentana::SetUp();
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
    }
};

} // namespace

// In manual mode, with only a finished task and its link left open and idle:
// closing hides the window, closes the link, and the window unloads once the
// link has closed.
TEST_F(ExtremoVentana, CerrarConUnEnlaceInactivo)
{
    auto serie = equipo(11, 1, "pty");
    gestcomm *w = ventana();
    w->ManuP->click();
    ASSERT_EQ(nueva(11, 7), 0);
    w->s_espe->setCurrentIndex(w->s_espe->model()->index(0, 2));
    w->RunP->click();
    ASSERT_TRUE(esperar([this] {
        return estado(0) == EstadoDeTarea::Terminada && canal(0) == EstadoDeCanal::Inactivo;
    }));
    EXPECT_EQ(serie->recibidos().size(), 1);
    ASSERT_TRUE(GLOB740::Enlaces[0]);

    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(gestor().Cargado());
    EXPECT_TRUE(guion.preguntas().isEmpty());
    EXPECT_TRUE(esperar([this] { return ventanaIda(); }));
    EXPECT_FALSE(gestor().Cargado());
    EXPECT_TRUE(esperar([] { return GLOB740::Enlaces[0].isNull(); }));
}

// Three tasks at work on three channels, in manual mode with the second one
// chosen: the picture is kept with the test artefacts.
TEST_F(ExtremoVentana, FotoConTresTareas)
{
    GLOB740::TiempoLimite = 20000;
    auto serie = equipo(11, 1, "pty");
    auto red = equipo(12, 2, "servidor");
    auto conector = equipo(13, 3, "conector");
    for (DispositivoSimulado *d : {serie.get(), red.get(), conector.get()}) {
        d->setRetraso(15000);
        d->inyectar(DispositivoSimulado::Fallo::RespuestaTardia);
    }
    gestcomm *w = ventana();
    for (int g : {11, 12, 13})
        ASSERT_EQ(nueva(g, 7), 0);
    ASSERT_EQ(nueva(1, 6), 0);
    ASSERT_TRUE(ticsHasta([this] {
        return gestor().NumTareas() == 4 && estado(0) == EstadoDeTarea::Transfiriendo &&
               estado(1) == EstadoDeTarea::Transfiriendo &&
               estado(2) == EstadoDeTarea::Transfiriendo;
    }));
    // The fourth one waits: its serial channel serves the first group.
    EXPECT_EQ(estado(3), EstadoDeTarea::EnEspera);
    w->ManuP->click();
    w->s_espe->setCurrentIndex(w->s_espe->model()->index(1, 2));
    EXPECT_EQ(w->lbtar[1]->text(), Utiles::PadCeros(tarea(1).Id, 3));
    EXPECT_EQ(w->PanelCanal[1]->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_FALSE(gestor().telef(1).isEmpty());
    EXPECT_EQ(w->telef[1]->toolTip(), gestor().telef(1));
    EXPECT_EQ(w->PanelCanal.size(), 5); // the connector's panel after the four
    EXPECT_TRUE(w->PanelCanal[4]->isVisible());
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(QT740_TEST_ARTEFACTS));
    const QString ruta = QStringLiteral(QT740_TEST_ARTEFACTS "/gestcomm.png");
    EXPECT_TRUE(w->grab().save(ruta));
}
