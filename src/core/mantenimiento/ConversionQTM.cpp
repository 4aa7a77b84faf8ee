/*
 * Turns fixed-width product lines into rows of the section and product tables, one line per call.
 * Paso takes the next line from the open reader and ConvertirLinea cuts it into numbers, checks
 * them and writes through two recordsets that stay open with the object and are positioned by
 * Seek. Values remain doubles until their ranges have been checked. A refused line or an exception
 * closes the file, while a skipped line lets reading go on.
 */
#include "ConversionQTM.h"

#include "Conversiones.h"
#include "Cp1252.h"
#include "Glob740AjustesRutas.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"

using namespace Qt::StringLiterals;

namespace {

// Columns are counted from 1; a line shorter than a field gives "".
QString columnas(const QString &linea, int desde, int hasta)
{
    // mid wants a start from 0 and a length, so columns 7 to 31 become mid(6, 25).
    return linea.mid(desde - 1, hasta - desde + 1);
}

// A numeric field: read from its first character, a half to the even
// neighbour. Any size a double holds: whether it fits a column is checked
// before it is stored.
double numero(const QString &texto)
{
    return Conversiones::RedondeoBancario(Conversiones::Val(texto));
}

double numero(const QString &linea, int desde, int hasta)
{
    return numero(columnas(linea, desde, hasta));
}

bool cabeCorto(double x)
{
    bool ok = false;
    Conversiones::CInt(x, &ok);
    return ok;
}

bool cabeLargo(double x)
{
    bool ok = false;
    Conversiones::CLng(x, &ok);
    return ok;
}

} // namespace

ConversionQTM::ConversionQTM()
    : m_db(DBEngine::OpenDatabase(GLOB740::RutaBD))
{
    // The indexes are chosen once here; the Seek calls in ConvertirLinea depend on them, by
    // section in one table and by section and code in the other.
    m_seccs = m_db.OpenRecordset(u"SECCS"_s);
    m_seccs.setIndex(u"NMSECC"_s);
    m_pluses = m_db.OpenRecordset(u"PLUSES"_s);
    m_pluses.setIndex(u"PrimaryKey"_s);
}

bool ConversionQTM::Abrir(const QString &ruta)
{
    return m_fichero.Abrir(ruta);
}

void ConversionQTM::Cerrar()
{
    m_fichero.Cerrar();
}

ConversionQTM::Resultado ConversionQTM::Paso(const Opciones &o, QString *nombre)
{
    if (m_fichero.Fin()) {
        Cerrar();
        return Resultado::Fin;
    }
    const QString linea = m_fichero.SiguienteTexto();
    bool rechazada = false;
    try {
        ConvertirLinea(linea, o, &rechazada);
    } catch (...) {
        Cerrar();
        throw;
    }
    // The return value of ConvertirLinea is not used: a skipped line and a written one both end as
    // Hecho, and rechazada alone stops the reading.
    if (rechazada) {
        Cerrar();
        return Resultado::Rechazada;
    }
    if (nombre)
        *nombre = columnas(linea, 7, 31);
    return Resultado::Hecho;
}

bool ConversionQTM::ConvertirLinea(const QString &linea, const Opciones &o, bool *rechazada)
{
    if (rechazada)
        *rechazada = false;
    double s = 0, c = 0;
    int t = 0;
    // A line starting "030012" is section 3, code 12 with cadaUno; code 30012 of the chosen
    // section without either option; and with porTarifa code 12 of the chosen section, where 3
    // selects the tariff.
    if (o.cadaUno) {
        s = numero(linea, 1, 2);
        c = numero(linea, 3, 6);
    } else if (!o.porTarifa) {
        s = o.seccion;
        c = numero(linea, 1, 6);
    } else {
        s = o.seccion;
        c = numero(linea, 3, 6);
        const double delFichero = numero(linea, 1, 2);
        t = -1;
        for (int i = 0; i < 8 && t < 0; ++i)
            if (!o.sec[i].trimmed().isEmpty() && numero(o.sec[i]) == delFichero)
                t = i;
        if (t < 0)
            return false;
    }
    // A blank or short line would make PLU 0.
    if (c == 0)
        return false;
    const double tipo = numero(linea, 37, 37);
    const double d = numero(linea, 54, 55);
    const double coste = numero(linea, 38, 43);
    const double precio = numero(linea, 44, 49);
    // A value its column cannot hold refuses the whole line, before any
    // of it is written.
    if (!cabeCorto(s) || !cabeLargo(c) || !cabeLargo(coste) || !cabeLargo(precio) ||
        !cabeCorto(d)) {
        if (rechazada)
            *rechazada = true;
        return false;
    }

    const qint16 sec = Conversiones::CInt(s);
    const qint32 cod = Conversiones::CLng(c);
    // An existing section keeps its name; a row is added just for a number not found.
    m_seccs.Seek(u"=", sec);
    if (m_seccs.NoMatch()) {
        m_seccs.AddNew();
        m_seccs[u"NMSECC"] = sec;
        m_seccs[u"NOMSEC"] = u"SECCIÓN "_s + Utiles::IntTexto(sec);
        m_seccs.Update();
    }

    m_pluses.Seek(u"=", sec, cod);
    if (m_pluses.NoMatch()) {
        m_pluses.AddNew();
        ValoresNuevoPLU();
    } else {
        m_pluses.Edit();
    }
    m_pluses[u"SECCION"] = sec;
    m_pluses[u"CODPLU"] = cod;
    m_pluses[u"NOMPLU"] = Utiles::AdaptaTexto(columnas(linea, 7, 36).trimmed());
    // One price is written per line: with t = 3 it is PRECIO_03, and an existing product keeps its
    // other prices.
    m_pluses[u"PRECIO_0"_s + QString::number(t)] = Conversiones::CLng(precio);
    m_pluses[u"CADA"] = (tipo == 1 || tipo == 3 || tipo == 5 || tipo == 6) ? 0 : 2;
    m_pluses[u"COSTE"] = Conversiones::CLng(coste);
    m_pluses[u"DEPTO"] = Conversiones::CInt(d);
    // Two columns can hold a department above 9, which has no entry in pfjo and takes that of
    // department 0.
    m_pluses[u"PFX_BAR"] = (d >= 0 && d <= 9) ? o.pfjo[int(d)] : o.pfjo[0];
    m_pluses.Update();
    return true;
}

// Must run between AddNew and the line's own fields, so that the price read from the line replaces
// the 0 set here.
void ConversionQTM::ValoresNuevoPLU()
{
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 8; ++t)
            m_pluses[u"PRECIO_%1%2"_s.arg(p).arg(t)] = 0;
    m_pluses[u"MDF_PRE"] = true;
    m_pluses[u"minimo"] = 0;
    m_pluses[u"BARRAS"] = 1;
    m_pluses[u"DESCTO"] = 0;
    m_pluses[u"HASTA_1"] = 0;
    m_pluses[u"HASTA_2"] = 0;
    m_pluses[u"FORMATO"] = 1;
    m_pluses[u"TARA"] = 1;
}
