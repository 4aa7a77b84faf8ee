/*
 * Ties the macro type to a program through the RegWin helpers, writing the type and its entries
 * first and the default application last. EstadoRegistro guards both changes: registering stops
 * when another program is the default, and removal acts only when the run entry is.
 */
#include "RegisAUT.h"

#include "Glob740Textos.h"
#include "RegWin.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace RegisAUT {

QString ClaveAbrir()
{
    return u"text/plain"_s;
}

QString ClaveModificar()
{
    return u"qt740-macro-modificar.desktop"_s;
}

QString ClaveEjecutar()
{
    return u"qt740-macro-ejecutar.desktop"_s;
}

QString ComandoEjecutar(const QString &Ruta)
{
    // The field code stays outside the quoted path, as the Desktop Entry rules bar field codes
    // inside quotes.
    return RegWin::CitarArgumento(Ruta) + u" %f"_s;
}

int EstadoRegistro()
{
    const QString app = RegWin::AplicacionPorDefecto(kTipoMime);
    if (app.isEmpty())
        return 0;
    return app == ClaveEjecutar() ? 1 : -1;
}

bool RegistrarAUT(const QString &Programa)
{
    const QString programa =
        Programa.isEmpty() ? QCoreApplication::applicationFilePath() : Programa;
    const QString ejecutar = ComandoEjecutar(programa);
    const QString editor = RegWin::ExecDeEntrada(RegWin::AplicacionPorDefecto(ClaveAbrir()));
    if (EstadoRegistro() == -1)
        return false;
    bool ok = RegWin::InstalarTipo(kTipoMime, kPaquete, u"*.AUT"_s, GLOB740::CargaTexto(10793));
    // The call stands before "&& ok" so that it still runs after an earlier step has failed.
    ok =
        RegWin::EscribirEntrada(ClaveEjecutar(), GLOB740::CargaTexto(10795), ejecutar, kTipoMime) &&
        ok;
    QString otras;
    if (!editor.isEmpty()) {
        ok = RegWin::EscribirEntrada(
                 ClaveModificar(), GLOB740::CargaTexto(10794), editor, kTipoMime) &&
             ok;
        otras = ClaveModificar();
    }
    return RegWin::PonerPorDefecto(kTipoMime, ClaveEjecutar(), otras) && ok;
}

bool BorrarRegistroAUT()
{
    // Nothing registered counts as success; another program's association gives false.
    if (EstadoRegistro() != 1)
        return EstadoRegistro() == 0;
    bool ok = RegWin::QuitarPorDefecto(kTipoMime);
    ok = RegWin::BorrarEntrada(ClaveEjecutar()) && ok;
    ok = RegWin::BorrarEntrada(ClaveModificar()) && ok;
    ok = RegWin::BorrarTipo(kPaquete) && ok;
    return ok && EstadoRegistro() == 0;
}

} // namespace RegisAUT
