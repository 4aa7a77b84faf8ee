/*
 * Tracks a reception session in two places: the GLOB740 state and times in memory, and the flags
 * and stamps in table Sesiones. AbrirSesion clears the flags and fixes the session's time,
 * AnotarSesion stamps each delivery with it, and CerrarSesion returns the state to 0.
 */
#include "Sesion.h"

#include "Glob740AjustesRutas.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Reloj.h"
#include "Totales.h"
#include "db/DBEngine.h"

using namespace Qt::StringLiterals;

namespace GESTTOT {

namespace {

constexpr int kPuestaACero = 6;

QDateTime ahora()
{
    const QDateTime t = Reloj::ahora();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

} // namespace

void AbrirSesion(bool &Ok)
{
    Ok = false;
    if (GLOB740::EstadoSesion > 0)
        return;
    QStringList columnas;
    for (int k = GLOB740::PrimerRx; k <= GLOB740::UltimoRx; ++k)
        columnas << ColumnaSesion(k) + u" = 0"_s;
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(u"UPDATE Sesiones SET "_s + columnas.join(u", "_s));
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    // Reached only once the flags are cleared, so a failed update opens no session.
    GLOB740::EstadoSesion = 1;
    GLOB740::InicioSesion = ahora();
    GLOB740::FechaCero = GLOB740::InicioSesion;
    GLOB740::GrabarIni();
    Ok = true;
}

void AnotarSesion(int Grupo, int Tipo)
{
    QString columnas;
    QDateTime sello;
    if (Tipo == kPuestaACero) {
        columnas = u"PZERO"_s;
        sello = GLOB740::FechaCero;
    } else {
        if (TablaTotal(Tipo).isEmpty())
            return;
        if (GLOB740::EstadoSesion > 0) {
            columnas = ColumnaSesion(Tipo) + u" = 1, "_s;
            GLOB740::EstadoSesion = 2;
        }
        // With a session open, kind 16 gives SET SS_PLU = 1, HT_PLU = ?; without one it gives only
        // HT_PLU = ?, so a single stamp is bound either way.
        columnas += ColumnaHasta(Tipo);
        sello = GLOB740::InicioSesion;
    }
    // Without a session the times chosen above do not apply, for a zeroing either.
    if (GLOB740::EstadoSesion == 0)
        sello = ahora();
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(u"UPDATE Sesiones SET %1 = ? WHERE CODGPO = ?"_s.arg(columnas), {sello, Grupo});
}

void CerrarSesion()
{
    GLOB740::EstadoSesion = 0;
    GLOB740::GrabarIni();
}

} // namespace GESTTOT
