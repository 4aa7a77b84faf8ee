// The program qt740: wires the subsystems into start-up and runs it.
#include "Almacenes.h"
#include "ArranqueCapturas.h"
#include "AsistenteGrupos.h"
#include "Automat.h"
#include "AutomaticosIf.h"
#include "BrowAlba.h"
#include "BrowGrupos.h"
#include "BrowInve.h"
#include "BrowOfer.h"
#include "BrowOper.h"
#include "BrowPLUs.h"
#include "BrowPedi.h"
#include "BrowTrans.h"
#include "BrwMac.h"
#include "CerrSes.h"
#include "CfgComm.h"
#include "CopiaMDB.h"
#include "EdiCajas.h"
#include "EdiEtqu.h"
#include "EdiGrupo.h"
#include "EditAlm.h"
#include "EditIntv.h"
#include "EnParMac.h"
#include "ExportacionTotales.h"
#include "FastAlta.h"
#include "FastModf.h"
#include "GestComm.h"
#include "GestOnLine.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Ini.h"
#include "Glob740Ventanas.h"
#include "Grupo.h"
#include "ImpTot.h"
#include "LineaSerie.h"
#include "Main740.h"
#include "Main7401.h"
#include "Mainqtm.h"
#include "NoStkBle.h"
#include "OpcionesGrupoUi.h"
#include "PortalCnf.h"
#include "PortalEnLinea.h"
#include "PrnAlm.h"
#include "PrnOfer.h"
#include "Pts2Eur.h"
#include "Sesion.h"
#include "StckCtrl.h"
#include "Tec4TM.h"
#include "Tec740.h"
#include "Tec760.h"
#include "Tec795.h"
#include "TecPRX.h"
#include "TecVRN.h"
#include "Totales.h"
#include "TotalesComunicacion.h"
#include "VerCols.h"
#include "VerFils.h"
#include "VerTot.h"
#include "VistaInforme.h"
#include "WizInicio.h"
#include "XporTot.h"
#include "gesBackup.h"
#include "gestcomm.h"
#include "schema/Upgrader.h"

#include "Aplicacion.h"
#include "DialogosVentanas.h"

int main(int argc, char *argv[])
{
    // No error may cross the event loop (Aplicacion's guard).
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QT740"));
    DialogosVentanas::instalar();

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
    // The main window's entry 16 opens the configuration portal.
    PortalCnf::Registrar();
    // Callers reach the communication manager's default instance, shown by
    // its window, which the main window's entry opens.
    gestcomm::Instalar();
    // The manager writes receptions and sessions through the totals store.
    GESTTOT::ServirComunicaciones();
    // The group editors and the tree open the option and per-device windows.
    OpcionesGrupoUi::Registrar();
    s.abrirBaseDatos = [] {
        if (!Upgrader::AbrirBaseDatos())
            return false;
        // An export with deletion killed after its deletion gets its file.
        ExportacionTotales::TerminarPendientes();
        return true;
    };
    // The warehouse collection (and its repair) before any window or process;
    // it is also the totals' stock discount.
    s.crearAlmacenes = &Almacenes::Crear;
    // Open lines of earlier days go before any capture starts.
    s.purgarTikAbier = &GestOnLine::PurgarTikAbier;
    // Every group marked on line gets its capture window.
    s.arrancarCapturas = &GestOnLine::ArrancarCapturas;
    // The portal's backup and price-conversion tools; a restore starts the
    // captures it suspended again through the same service.
    gesBackup::Registrar();
    gesBackup::setArrancarCapturas(s.arrancarCapturas);
    Pts2Eur::Registrar();
    CopiaMDB::Registrar();
    Mainqtm::Registrar();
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
    // The windows that show the main window again make it through the shell.
    Main740::Registrar();
    // The windows the main window's entries open.
    VerTot::Registrar();
    // The communication manager opens the session closing.
    CerrSes::Registrar();
    EditIntv::Registrar();
    // The period totals viewers the browser opens.
    VerCols::Registrar();
    // The item-history window every opener asks GLOB740 for.
    VerFils::Registrar();
    XporTot::Registrar();
    ImpTot::Registrar();
    BrowGrupos::RegistrarEntradas();
    BrowOper::Registrar();
    EdiGrupo::Registrar();
    EdiCajas::Registrar();
    // Reports go to the preview window and the printer of the report layer.
    VistaInforme::Registrar();
    // The keyboard editors the scale-group editor opens by model.
    Tec740::Registrar();
    TecPRX::Registrar();
    Tec760::Registrar();
    Tec795::Registrar();
    Tec4TM::Registrar();
    TecVRN::Registrar();
    BrowPLUs::Registrar();
    BrowOfer::Registrar();
    // The offers browser's print button opens the offers listing.
    PrnOfer::Registrar();
    FastAlta::Registrar();
    FastModf::Registrar();
    EdiEtqu::Registrar();
    // The main window's entry 15 opens the on-line capture portal.
    PortalEnLinea::Registrar();
    // The warehouse dialogs: the group editors' new warehouse and the
    // period browser's question on a period that is not stockable.
    EditAlm::Registrar();
    NoStkBle::Registrar();
    StckCtrl::Registrar();
    BrowInve::Registrar();
    BrowPedi::Registrar();
    PrnAlm::Registrar();
    BrowAlba::Registrar();
    BrowTrans::Registrar();
    // The run-time prompts of the automatic processes.
    EnParMac::Registrar();
    BrwMac::Registrar();
    // The runner of the automatic processes, with the windows its tasks work
    // through; a file named on the command line is loaded and run by it.
    Automat::Registrar();
    s.cargarMacro = [](const QString &fichero, QVariant &tareas, QVariant &horarios) {
        return AutomaticosIf::Actual()->CargarMacro(fichero, tareas, horarios);
    };
    s.activarCron = [](const QString &fichero) {
        return AutomaticosIf::Actual()->ActivarCron(fichero);
    };
    s.proceso = [](const QVariant &tareas, const QString &horario, const QString &proceso) {
        AutomaticosIf::Actual()->PROCESO(tareas, horario, proceso);
        AutomaticosIf::Actual()->MostrarAutomat(nullptr);
    };
    s.resultadoMarchas = &MarchaMacro::ResultadoMarchas;

    MAIN7401::Resultado r = MAIN7401::Resultado::SinBase;
    // An error start-up lets out is shown like one from an event handler,
    // and the program ends with a failure.
    ProtegerDeErrores([&] {
        r = MAIN7401::Main(argumento, s);
        return true;
    });
    if (r == MAIN7401::Resultado::Interactivo)
        return app.exec();
    return MAIN7401::CodigoSalida(r);
}
