// The program qt740: wires the subsystems into start-up and runs it.
#include "Glob740Ajustes.h"
#include "Glob740Ventanas.h"
#include "Grupo.h"
#include "LineaSerie.h"
#include "Main740.h"
#include "Main7401.h"
#include "schema/Upgrader.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QT740"));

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

    switch (MAIN7401::Main(argumento, s)) {
    case MAIN7401::Resultado::Interactivo:
        return app.exec();
    case MAIN7401::Resultado::Terminado:
        return 0;
    case MAIN7401::Resultado::SinBase:
        break;
    }
    return 1;
}
