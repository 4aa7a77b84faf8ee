// The program qt740: wires the subsystems into start-up and runs it.
#include "AsistenteGrupos.h"
#include "BrowGrupos.h"
#include "CfgComm.h"
#include "GestComm.h"
#include "Glob740Ajustes.h"
#include "Glob740Ventanas.h"
#include "Grupo.h"
#include "LineaSerie.h"
#include "Main740.h"
#include "Main7401.h"
#include "OpcionesGrupoUi.h"
#include "RegistroVentanasDispositivo.h"
#include "Sesion.h"
#include "Totales.h"
#include "TotalesCom.h"
#include "VerTot.h"
#include "WizInicio.h"
#include "schema/Upgrader.h"

#include "Dialogos.h"
#include "Glob740Base.h"
#include "Glob740Ini.h"
#include "db/ErrorBD.h"

#include <QApplication>

namespace {

// No error may cross the event loop: a database error is shown with its
// text, any other with its description, and the program goes on.
class Aplicacion : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receptor, QEvent *evento) override
    {
        try {
            return QApplication::notify(receptor, evento);
        } catch (const ErrorBD &e) {
            GLOB740::MensajeErrorBD(e);
        } catch (const std::exception &e) {
            Dialogos::MsgBox(QString::fromLocal8Bit(e.what()), Dialogos::vbCritical);
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QT740"));

    // The original took the whole argument text as one string.
    QStringList argumentos = QApplication::arguments();
    argumentos.removeFirst();
    // With "--asistente" the communication set-up wizard opens in place of
    // the main window; nothing else of the program reaches it.
    const bool asistente = argumentos == QStringList{QStringLiteral("--asistente")};
    if (asistente)
        argumentos.clear();
    const QString argumento = argumentos.join(u' ');

    MAIN7401::Servicios s;
    s.ajustesLeidos = [] { Nodrax::fijarCarpetaPuertos(GLOB740::DirTrabajo); };
    // The database check builds the default group through the group model.
    Grupo::InstalarPorDefecto();
    // The channel settings join the configuration portal.
    CfgComm::Registrar();
    // Callers reach the communication manager's default instance.
    GestComm::Instalar();
    // The manager writes receptions and sessions through the totals store.
    TotalesCom::Servicios &tot = TotalesCom::Totales();
    tot.TablaTotal = &GESTTOT::TablaTotal;
    tot.BorrarTotales = &GESTTOT::BorrarTotales;
    tot.AbrirSesion = &GESTTOT::AbrirSesion;
    tot.CerrarSesion = &GESTTOT::CerrarSesion;
    tot.AnotarSesion = &GESTTOT::AnotarSesion;
    tot.ColumnaHasta = &GESTTOT::ColumnaHasta;
    tot.ColumnaSesion = &GESTTOT::ColumnaSesion;
    OpcionesGrupoUi::Registrar();
    s.abrirBaseDatos = &Upgrader::AbrirBaseDatos;
    s.arrancarCapturas = [] { GLOB740::CapturasActivas.clear(); };
    // The wizard draws its findings and makes groups of them.
    AsistenteGrupos::Registrar();
    if (asistente)
        s.mostrarPrincipal = [] {
            // The settings are rewritten when the program ends, as the main
            // window does when it unloads.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { GLOB740::GrabarIni(); });
            (new WizInicio)->show();
        };
    else
        s.mostrarPrincipal = [] { Main740::Instancia()->show(); };
    // The windows the main window's entries open.
    VerTot::Registrar();
    BrowGrupos::RegistrarEntradas();
    // The group editors open the per-device windows through their table.
    GroupOptsUi::registrarVentanasDispositivo();

    MAIN7401::Resultado r = MAIN7401::Resultado::SinBase;
    try {
        r = MAIN7401::Main(argumento, s);
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
    }
    switch (r) {
    case MAIN7401::Resultado::Interactivo:
        return app.exec();
    case MAIN7401::Resultado::Terminado:
        return 0;
    case MAIN7401::Resultado::SinBase:
        break;
    }
    return 1;
}
