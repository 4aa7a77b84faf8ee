#include "ConversionQTM.h"

#include "Conversiones.h"
#include "Cp1252.h"
#include "Glob740Ajustes.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"

using namespace Qt::StringLiterals;

namespace {

// Columns are counted from 1; a line shorter than a field gives "".
QString columnas(const QString &linea, int desde, int hasta)
{
    return linea.mid(desde - 1, hasta - desde + 1);
}

// A numeric field: read from its first character, a half to the even neighbour.
qint64 numero(const QString &texto)
{
    return qint64(Conversiones::RedondeoBancario(Conversiones::Val(texto)));
}

qint64 numero(const QString &linea, int desde, int hasta)
{
    return numero(columnas(linea, desde, hasta));
}

} // namespace

ConversionQTM::ConversionQTM()
    : m_db(DBEngine::OpenDatabase(GLOB740::RutaBD))
{
    m_seccs = m_db.OpenRecordset(u"SECCS"_s);
    m_seccs.setIndex(u"NMSECC"_s);
    m_pluses = m_db.OpenRecordset(u"PLUSES"_s);
    m_pluses.setIndex(u"PrimaryKey"_s);
}

bool ConversionQTM::Abrir(const QString &ruta)
{
    Cerrar();
    m_fichero.setFileName(ruta);
    return m_fichero.open(QIODevice::ReadOnly);
}

void ConversionQTM::Cerrar()
{
    if (m_fichero.isOpen())
        m_fichero.close();
}

bool ConversionQTM::Paso(const Opciones &o, QString *nombre)
{
    if (!m_fichero.isOpen() || m_fichero.atEnd()) {
        Cerrar();
        return false;
    }
    QByteArray bytes = m_fichero.readLine();
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    const QString linea = Cp1252::aTexto(bytes);
    try {
        ConvertirLinea(linea, o);
    } catch (...) {
        Cerrar();
        throw;
    }
    if (nombre)
        *nombre = columnas(linea, 7, 31);
    return true;
}

bool ConversionQTM::ConvertirLinea(const QString &linea, const Opciones &o)
{
    qint64 s = 0, c = 0;
    int t = 0;
    if (o.cadaUno) {
        s = numero(linea, 1, 2);
        c = numero(linea, 3, 6);
    } else if (!o.porTarifa) {
        s = o.seccion;
        c = numero(linea, 1, 6);
    } else {
        s = o.seccion;
        c = numero(linea, 3, 6);
        const qint64 delFichero = numero(linea, 1, 2);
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

    m_seccs.Seek(u"=", s);
    if (m_seccs.NoMatch()) {
        m_seccs.AddNew();
        m_seccs[u"NMSECC"] = s;
        m_seccs[u"NOMSEC"] = u"SECCIÓN "_s + Utiles::IntTexto(int(s));
        m_seccs.Update();
    }

    m_pluses.Seek(u"=", s, c);
    if (m_pluses.NoMatch()) {
        m_pluses.AddNew();
        ValoresNuevoPLU();
    } else {
        m_pluses.Edit();
    }
    const qint64 tipo = numero(linea, 37, 37);
    const qint64 d = numero(linea, 54, 55);
    m_pluses[u"SECCION"] = s;
    m_pluses[u"CODPLU"] = c;
    m_pluses[u"NOMPLU"] = Utiles::AdaptaTexto(columnas(linea, 7, 36).trimmed());
    m_pluses[u"PRECIO_0"_s + QString::number(t)] = numero(linea, 44, 49);
    m_pluses[u"CADA"] = (tipo == 1 || tipo == 3 || tipo == 5 || tipo == 6) ? 0 : 2;
    m_pluses[u"COSTE"] = numero(linea, 38, 43);
    m_pluses[u"DEPTO"] = d;
    m_pluses[u"PFX_BAR"] = (d >= 0 && d <= 9) ? o.pfjo[d] : o.pfjo[0];
    m_pluses.Update();
    return true;
}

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
