// The program qt740: wires the subsystems into start-up and runs it.
#include "Glob740Ajustes.h"
#include "Glob740Ventanas.h"
#include "Grupo.h"
#include "LineaSerie.h"
#include "Main740.h"
#include "Main7401.h"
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
    const QString argumento = argumentos.join(u' ');

    MAIN7401::Servicios s;
    s.ajustesLeidos = [] { Nodrax::fijarCarpetaPuertos(GLOB740::DirTrabajo); };
    // The database check builds the default group through the group model.
    Grupo::InstalarPorDefecto();
    s.abrirBaseDatos = &Upgrader::AbrirBaseDatos;
    s.arrancarCapturas = [] { GLOB740::CapturasActivas.clear(); };
    s.mostrarPrincipal = [] { Main740::Instancia()->show(); };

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
