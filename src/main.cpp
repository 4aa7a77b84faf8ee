// The program qt740: wires the subsystems into start-up and runs it.
#include "Almacenes.h"
#include "Aplicacion.h"
#include "ArranqueCapturas.h"
#include "AutomaticosIf.h"
#include "DialogosVentanas.h"
#include "ExportacionTotales.h"
#include "GestOnLine.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Ini.h"
#include "LineaSerie.h"
#include "Main740.h"
#include "Main7401.h"
#include "MarchaMacro.h"
#include "RegistroVentanas.h"
#include "WizInicio.h"
#include "gesBackup.h"
#include "schema/Upgrader.h"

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
    // Every window joins the program (openers, factories, registries).
    Programa::RegistrarVentanas();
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
    // A restore starts the captures it suspended again through the same
    // service.
    gesBackup::setArrancarCapturas(s.arrancarCapturas);
    if (asistente)
        s.mostrarPrincipal = [] {
            // The settings are rewritten when the program ends, as the main
            // window does when it unloads.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { GLOB740::GrabarIni(); });
            (new WizInicio)->show();
        };
    else
        s.mostrarPrincipal = [] { Main740::Instancia()->show(); };
    // The runner of the automatic processes (Automat) loads and runs a file
    // named on the command line.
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
