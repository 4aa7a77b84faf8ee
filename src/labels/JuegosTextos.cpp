/*
 * Reads, writes, creates and deletes the label text sets, and keeps the state of the window that
 * edits them. Abrir has to succeed before the other operations, which work on its connection and
 * on RsJuegos. CargarJuego fills Filas and records in CodigoCargado whether they came from a set;
 * GuardarJuego and BorrarJuego go by that code to find their row. Each Seek in LeerJuego also
 * moves RsJuegos, and the edits and deletions that follow rely on that position.
 */
#include "JuegosTextos.h"

#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Ini.h"
#include "Glob740Varios.h"
#include "Utiles.h"
#include "db/DBEngine.h"

using namespace Qt::StringLiterals;

namespace JuegosTextos {

QString TextoNuevo()
{
    return u"\r\n"_s;
}

std::optional<QString> LeerJuego(Recordset &RsJuegos, const QString &codigo)
{
    RsJuegos.Seek(u"=", codigo);
    if (RsJuegos.NoMatch())
        return std::nullopt;
    // A set always has lines, even when its Texto was left Null.
    return Utiles::VarTexto(RsJuegos[u"Texto"]);
}

void EscribirJuego(Recordset &RsJuegos, const QString &codigo, const QString &texto)
{
    RsJuegos.Seek(u"=", codigo);
    if (RsJuegos.NoMatch())
        RsJuegos.AddNew();
    else
        RsJuegos.Edit();
    try {
        RsJuegos[u"CODSET"] = codigo;
        RsJuegos[u"Texto"] = texto;
        RsJuegos.Update();
    } catch (...) {
        // The failed edit is dropped before the error goes on to the caller, so the shared
        // recordset is not left with a pending row.
        if (RsJuegos.EditMode() != Recordset::dbEditNone)
            RsJuegos.CancelUpdate();
        throw;
    }
    // LastModified is the row just written, so the cursor ends on it whether it was added or
    // edited.
    RsJuegos.setBookmark(RsJuegos.LastModified());
}

QStringList TextosFilas(const std::optional<QString> &juego)
{
    QStringList filas;
    for (int i = 1; i <= kNumFilas; ++i)
        filas << GLOB740::TextoFijo(i, juego);
    return filas;
}

void PonerFilas(const QStringList &filas, std::optional<QString> *juego)
{
    // Texts count from 1 and the list from 0. value() gives an empty string past the end, so a
    // short list blanks the remaining texts.
    for (int i = 1; i <= kNumFilas; ++i)
        GLOB740::PonerTextoFijo(i, filas.value(i - 1), juego);
}

} // namespace JuegosTextos

EdicionJuegos::~EdicionJuegos()
{
    Cerrar();
}

bool EdicionJuegos::Abrir()
{
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        RsJuegos = m_db.OpenRecordset(u"TEXTOSETQ"_s);
        RsJuegos.setIndex(u"CODSET"_s);
        return true;
    } catch (const ErrorEjecucion &e) {
        // The database may have opened before the table failed; closing first leaves nothing half
        // open while the message is shown.
        Cerrar();
        GLOB740::MensajeErrorBD(e);
        return false;
    }
}

void EdicionJuegos::Cerrar()
{
    // The recordset belongs to the connection, so it is closed first.
    RsJuegos.Close();
    m_db.Close();
}

QStringList EdicionJuegos::Codigos()
{
    QStringList codigos;
    try {
        // A recordset of its own lets the walk go through the whole table without moving RsJuegos.
        // After an error the codes read so far are still returned.
        Recordset rs = m_db.OpenRecordset(u"TEXTOSETQ"_s);
        rs.setIndex(u"CODSET"_s);
        for (; !rs.Eof(); rs.MoveNext())
            codigos << Utiles::VarTexto(rs[u"CODSET"]);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    return codigos;
}

void EdicionJuegos::CargarJuego(const QString &codigo)
{
    // Stays without a value for an empty code, an unknown one or a failed read; the rows then come
    // from the settings and CodigoCargado is cleared.
    std::optional<QString> juego;
    if (!codigo.isEmpty()) {
        try {
            juego = JuegosTextos::LeerJuego(RsJuegos, codigo);
        } catch (const ErrorEjecucion &e) {
            GLOB740::MensajeErrorBD(e);
        }
    }
    Filas = JuegosTextos::TextosFilas(juego);
    CodigoCargado = juego ? std::optional<QString>(codigo) : std::nullopt;
}

bool EdicionJuegos::GuardarJuego()
{
    try {
        std::optional<QString> juego;
        const bool conJuego = CodigoCargado && !CodigoCargado->isEmpty();
        if (conJuego) {
            // Reads the stored lines afresh and also puts RsJuegos on the row that Edit changes
            // below.
            juego = JuegosTextos::LeerJuego(RsJuegos, *CodigoCargado);
            // A set deleted meanwhile takes its lines with it; they must not
            // land in the settings' texts.
            if (!juego)
                return GLOB740::GrabarIni();
        }
        // juego decides the target of texts 21 to 40: its own lines when it holds a set, the
        // settings when it does not.
        JuegosTextos::PonerFilas(Filas, &juego);
        if (conJuego && juego) {
            RsJuegos.Edit();
            RsJuegos[u"Texto"] = *juego;
            RsJuegos.Update();
        }
    } catch (const ErrorEjecucion &e) {
        if (RsJuegos.isOpen() && RsJuegos.EditMode() != Recordset::dbEditNone)
            RsJuegos.CancelUpdate();
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    return GLOB740::GrabarIni();
}

bool EdicionJuegos::CrearJuego(const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    try {
        // The code is not looked up first: one that already exists makes the storing fail, and the
        // handler below reports it.
        RsJuegos.AddNew();
        RsJuegos[u"CODSET"] = codigo;
        RsJuegos[u"Texto"] = JuegosTextos::TextoNuevo();
        RsJuegos.Update();
        return true;
    } catch (const ErrorEjecucion &e) {
        // Nothing stays pending: the next storing must not retry this row.
        if (RsJuegos.isOpen() && RsJuegos.EditMode() != Recordset::dbEditNone)
            RsJuegos.CancelUpdate();
        GLOB740::MensajeErrorBD(e);
        return false;
    }
}

bool EdicionJuegos::BorrarJuego(const QString &codigoMostrado)
{
    // codigoMostrado only tells whether a code is shown; the row deleted is the one of
    // CodigoCargado.
    if (codigoMostrado.isEmpty() || !CodigoCargado)
        return false;
    try {
        // The Seek inside makes the set's row current, which is the row Delete removes.
        if (!JuegosTextos::LeerJuego(RsJuegos, *CodigoCargado))
            return false;
        RsJuegos.Delete();
        return true;
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
}
