#include "Main7401.h"

#include "Dialogos.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Utiles.h"

#include <QApplication>
#include <QWidget>

namespace MAIN7401 {

QString FicheroProceso(const QString &linea)
{
    if (linea.isEmpty())
        return {};
    QString f = linea;
    if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"'))
        f = f.mid(1, f.size() - 2);
    // The extension is looked for in the file name only: a dot in a folder
    // name ("/datos.old/cierre") is no extension.
    if (!GLOB740::NombreDeFichero(f).contains(u'.'))
        f += QStringLiteral(".AUT");
    if (!f.contains(u'/'))
        f = GLOB740::RutaCompleta(f);
    return f;
}

void PrepararAjustes()
{
    GLOB740::FijarIdioma(GLOB740::IdiomaDeTexto(GLOB740::TextoCrudo(0)));
    GLOB740::ConstantesIdioma();
    ValoresPorDefecto();
}

namespace {

bool quedanVentanas()
{
    const auto ventanas = QApplication::topLevelWidgets();
    for (const QWidget *w : ventanas)
        if (w->isVisible())
            return true;
    return false;
}

} // namespace

Resultado Main(const QString &argumento, const Servicios &s)
{
    PrepararAjustes();
    if (s.ajustesLeidos)
        s.ajustesLeidos();
    if (s.abrirBaseDatos && !s.abrirBaseDatos())
        return Resultado::SinBase;
    if (s.crearAlmacenes)
        s.crearAlmacenes();

    const QString fichero = FicheroProceso(argumento);
    QVariant tareas, horarios;
    bool cargado = true;
    if (!fichero.isEmpty())
        cargado = s.cargarMacro && s.cargarMacro(fichero, tareas, horarios);

    if (!cargado) {
        QString texto = GLOB740::CargaTexto(10792);
        Utiles::Reemplaza(QStringLiteral("#"), fichero, texto);
        Dialogos::MsgBox(
            texto, Dialogos::vbCritical + Dialogos::vbOKOnly, QApplication::applicationName());
        GLOB740::GrabarIni();
        return Resultado::Terminado;
    }

    if (fichero.isEmpty()) {
        if (s.purgarTikAbier)
            s.purgarTikAbier();
        if (s.arrancarCapturas)
            s.arrancarCapturas();
        if (s.mostrarPrincipal)
            s.mostrarPrincipal();
        return Resultado::Interactivo;
    }

    if (horarios.typeId() == QMetaType::QVariantList) {
        if (s.activarCron)
            s.activarCron(fichero);
    } else if (s.proceso) {
        s.proceso(tareas, QString(), GLOB740::NombreSinExtension(fichero));
    }
    // The runner or the scheduler does the work on its timers; the run is
    // over when the last window has gone.
    while (quedanVentanas())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    GLOB740::GrabarIni();
    return Resultado::Terminado;
}

} // namespace MAIN7401
