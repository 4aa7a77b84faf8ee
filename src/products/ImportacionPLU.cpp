/*
 * Reads lines of fixed width into PLUSES in short steps. LeerLinea cuts a line into fields,
 * ImportarLinea checks and writes them, and Importacion drives both as a state machine:
 * AbrirFichero leads to state 1, Haz to 2, and repeated calls of Tick read on until 5 (end of
 * file), 4 (stopped, after Alto has set 3) or 6 (failure). The file, the table and the database
 * stay open between ticks.
 */
#include "ImportacionPLU.h"

#include "Conversiones.h"
#include "Cp1252.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Cross.h"
#include "PLU.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "db/ErrorEjecucion.h"

#include <QElapsedTimer>

using namespace Qt::Literals::StringLiterals;

namespace ImportacionPLU {

namespace {

// The number in positions desde (1-based) to desde + largo - 1.
double numero(const QByteArray &linea, int desde, int largo)
{
    return Conversiones::Val(Cp1252::aTexto(linea.mid(desde - 1, largo)));
}

double entero(double x)
{
    return Conversiones::RedondeoBancario(x);
}

// Whether a value fits a whole-number column of 16 or 32 bits once rounded.
bool cabe(double x, bool corto)
{
    // The limits apply to the rounded value, halves going to the even number: 32767.4 becomes
    // 32767 and fits a short column, 32767.5 becomes 32768 and does not.
    const double r = Conversiones::RedondeoBancario(x);
    return corto ? (r >= -32768 && r <= 32767) : (r >= -2147483648.0 && r <= 2147483647.0);
}

bool cabenTodos(const LineaPLU &l)
{
    if (!cabe(l.seccion, true) || !cabe(l.cada, true) || !cabe(l.depto, true) ||
        !cabe(l.formato, true) || !cabe(l.codigo, false) || !cabe(l.coste, false))
        return false;
    for (double p : l.precios)
        if (!cabe(p, false))
            return false;
    return true;
}

// The engine's text of a failure of the database or the disk; "" for any
// other error.
QString causa(const ErrorEjecucion &e)
{
    const auto *bd = dynamic_cast<const ErrorBD *>(&e);
    return bd && bd->deLaBase() ? GLOB740::TextoErrorBD(*bd) : QString();
}

} // namespace

std::optional<LineaPLU> LeerLinea(const QByteArray &linea)
{
    LineaPLU l;
    // The length in bytes alone selects the layout; a line of any other length is refused.
    if (linea.size() == LargoA) {
        l.layoutA = true;
        l.seccion = entero(numero(linea, 1, 3));
        l.codigo = entero(numero(linea, 4, 7));
        // mid counts from 0 while numero counts from 1: the name takes positions 11 to 30, just
        // before the field at 31.
        l.nombre = Cp1252::aTexto(linea.mid(10, 20));
        l.cada = numero(linea, 31, 1);
        l.coste = numero(linea, 32, 6);
        // Each price has six characters, with the eight tariffs of one price together. For p = 1,
        // t = 2 the field starts at 38 + 6 x 10 = 98 and goes to element 10; the last one, p = 2,
        // t = 7, ends at 181, just before the department.
        for (int p = 0; p < PLU::NumPrecios; ++p)
            for (int t = 0; t < PLU::NumTarifas; ++t)
                l.precios[t + 8 * p] = numero(linea, 38 + 6 * (8 * p + t), 6);
        l.depto = numero(linea, 182, 2);
        l.formato = numero(linea, 184, 2);
    } else if (linea.size() == LargoB) {
        l.layoutA = false;
        l.seccion = entero(numero(linea, 1, 2));
        l.codigo = entero(numero(linea, 3, 4));
        l.nombre = Cp1252::aTexto(linea.mid(6, 20));
        l.cada = numero(linea, 37, 1);
        l.coste = numero(linea, 38, 6);
        l.precios[0] = numero(linea, 44, 6);
        l.depto = numero(linea, 54, 2);
        l.formato = 1;
    } else {
        return std::nullopt;
    }
    return l;
}

// Gives an added row values for columns the line does not carry. An overwritten row does not pass
// through here and keeps its own.
void ValoresNuevos(Recordset &Rs)
{
    Rs[u"MDF_PRE"] = true;
    for (const auto c : {u"minimo",
                         u"DESCTO",
                         u"HASTA_1",
                         u"HASTA_2",
                         u"STK_MAX",
                         u"STK_MIN",
                         u"NUMDIAS_1",
                         u"NUMDIAS_2"})
        Rs[c] = 0;
    Rs[u"BARRAS"] = 1;
    Rs[u"PFX_BAR"] = u"0"_s;
    Rs[u"TEXTO_ETQ"] = QString();
    Rs[u"TARA"] = 1;
}

bool ImportarLinea(Recordset &Rs, const QByteArray &linea, bool sobreescribir, QString *nombre)
{
    const std::optional<LineaPLU> l = LeerLinea(linea);
    // The range check must come before the casts below, because converting a double outside the
    // range of int is undefined.
    if (!l || !cabenTodos(*l))
        return false;
    const int seccion = int(l->seccion);
    const qint32 codigo = qint32(l->codigo);
    try {
        Rs.Seek(u"=", seccion, codigo);
        const bool existe = !Rs.NoMatch();
        // A PLU that may not be overwritten is no failure: the line counts as processed and the
        // reading goes on, with nombre left as it was.
        if (existe && !sobreescribir)
            return true;
        if (existe) {
            Rs.Edit();
        } else {
            Rs.AddNew();
            ValoresNuevos(Rs);
        }
        Rs[u"SECCION"] = seccion;
        Rs[u"CODPLU"] = codigo;
        Rs[u"NOMPLU"] = l->nombre;
        Rs[u"CADA"] = l->cada;
        Rs[u"COSTE"] = l->coste;
        Rs[u"DEPTO"] = l->depto;
        Rs[u"FORMATO"] = l->formato;
        for (int t = 0; t < PLU::NumTarifas; ++t)
            for (int p = 0; p < PLU::NumPrecios; ++p)
                Rs[PLU::ColumnaPrecio(p, t)] = l->precios[t + 8 * p];
        Rs.Update();
        // Every PLU written must go out: an overwritten one loses its marks,
        // and either way its section is noted for sending.
        if (existe)
            GLOB740::BorrarCross(seccion, codigo);
        else
            GLOB740::AnotarSeccion(seccion);
    } catch (const ErrorEjecucion &e) {
        // The recordset belongs to the caller, so a half-filled row is dropped rather than left
        // pending in it.
        if (Rs.isOpen() && Rs.EditMode() != Recordset::dbEditNone)
            Rs.CancelUpdate();
        // No other line would go in either: the reading stops on it.
        if (const auto *bd = dynamic_cast<const ErrorBD *>(&e); bd && bd->deLaBase())
            throw;
        return false;
    }
    if (nombre)
        *nombre = l->nombre;
    return true;
}

Importacion::Importacion()
{
    PonerEstado(0);
}

// The count is reset only in state 0, so it can still be read after the end, a stop or a failure.
// The cause is kept only in state 6, so it may be set just before or just after entering that
// state.
void Importacion::PonerEstado(int s)
{
    if (s == 0 || s == 5 || s == 6)
        m_actual.clear();
    if (s != 6)
        m_causa.clear();
    if (s == 0)
        m_procesados = 0;
    m_estado = s;
}

// Closes the table before the database it came from. AbrirFichero also calls this at its start,
// when there may be nothing open.
void Importacion::cerrarFichero()
{
    m_lector.Cerrar();
    m_tabla.Close();
    m_db.Close();
}

void Importacion::Cerrar()
{
    cerrarFichero();
}

void Importacion::AbrirFichero(const QString &ruta)
{
    m_procesados = 0;
    m_causa.clear();
    cerrarFichero();
    if (ruta.isEmpty() || !m_lector.Abrir(ruta)) {
        PonerEstado(6);
        return;
    }
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        m_tabla = m_db.OpenRecordset(u"PLUSES"_s);
        m_tabla.setIndex(u"PrimaryKey"_s);
    } catch (const ErrorEjecucion &e) {
        // The text file is already open at this point and must be closed along with whatever was
        // opened of the database.
        cerrarFichero();
        PonerEstado(6);
        m_causa = causa(e);
        return;
    }
    PonerEstado(1);
}

// True only when the press starts the reading, from state 1. From a finished, stopped or failed
// state it goes back to 0, and a file must be opened again before reading.
bool Importacion::Haz()
{
    switch (m_estado) {
    case 1:
        PonerEstado(2);
        return true;
    case 0:
    case 4:
    case 5:
    case 6:
        PonerEstado(0);
        break;
    default:
        break; // reading: the press is ignored
    }
    return false;
}

void Importacion::Alto()
{
    switch (m_estado) {
    case 2:
        // Only asks for the stop; the next Tick closes the files, so a step is never cut in the
        // middle.
        PonerEstado(3);
        break;
    case 3:
        break; // the stop is on its way
    default:
        PonerEstado(0);
        break;
    }
}

// True means that another step is due. The step that reads the last line still returns true, and
// the following call finds the end and closes the files.
bool Importacion::Tick()
{
    if (m_estado != 2 && m_estado != 3)
        return false;
    const bool fin = m_lector.Fin();
    if (fin || m_estado == 3) {
        // The end of the file wins over a pending stop: with both, the state becomes 5.
        PonerEstado(fin ? 5 : 4);
        cerrarFichero();
        return false;
    }
    QElapsedTimer reloj;
    reloj.start();
    bool seguir = true;
    const qint64 antes = m_procesados;
    try {
        // One transaction covers all the lines of a step, so they are committed together.
        Transaccion t;
        do {
            const QByteArray linea = m_lector.Siguiente();
            // In a do-while, continue jumps to the condition, so blank lines also respect the time
            // limit and the end of the file. They are not counted.
            if (linea.isEmpty())
                continue;
            QString nombre;
            if (!ImportarLinea(m_tabla, linea, sobreescribir, &nombre)) {
                // A line refused on its own ends the reading, but the break still reaches
                // CommitTrans, so the lines before it in this step are stored. A failure of the
                // database throws past the commit instead.
                seguir = false;
                break;
            }
            ++m_procesados;
            m_actual = nombre;
        } while (presupuestoMs > 0 && reloj.elapsed() < presupuestoMs && !m_lector.Fin());
        t.CommitTrans();
    } catch (const ErrorEjecucion &e) {
        // The step's lines could not be committed: none of them is stored.
        m_procesados = antes;
        seguir = false;
        m_causa = causa(e);
    }
    if (!seguir) {
        PonerEstado(6);
        return false;
    }
    return true;
}

} // namespace ImportacionPLU
