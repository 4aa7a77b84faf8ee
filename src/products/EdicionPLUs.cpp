/*
 * Finds a PLU's row by its key, edits it in place and, where the scales must learn of it, changes
 * the marks once the row is written. The writing functions share one exact seek and return false
 * when the row is gone. ComprobarFila is a separate step that must come before GuardarFila, which
 * writes the values as it gets them.
 */
#include "EdicionPLUs.h"

#include "Conversiones.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Cross.h"
#include "Glob740Moneda.h"
#include "PLU.h"
#include "db/Recordset.h"

using namespace Qt::StringLiterals;

namespace EdicionPLUs {

namespace {

// The PLU's row, found by exact seek on its key; nullopt when it is gone.
std::optional<Recordset> filaPLU(BaseDatos Db, int seccion, qint32 codigo)
{
    Recordset rs = Db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", seccion, codigo);
    if (rs.NoMatch())
        return std::nullopt;
    return rs;
}

} // namespace

qint32 NumeroInicial(const QString &texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    // Ten digits are enough for 2147483647 and too few to overflow 64 bits; a larger number is
    // then capped. "12 kg" gives 12, "9999999999" gives 2147483647, and "-5" gives 0 because the
    // sign is no digit.
    while (n < t.size() && n < 10 && t.at(n).isDigit())
        ++n;
    return qint32(qMin<qint64>(t.left(n).toLongLong(), std::numeric_limits<qint32>::max()));
}

std::optional<qint64> PrecioTecleado(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    return GLOB740::PrecioTecleado(texto.trimmed(), GLOB740::ixMonedaNativa);
}

int ComprobarFila(ValoresFila &v)
{
    v.nombre = v.nombre.left(20);
    if (v.depto >= 1 && v.depto <= 40) {
        if (v.formato < 1 || v.formato > 20)
            return 10032;
    } else {
        // On this path the format is not looked at: code 2 with department 0 and format 50 leaves
        // with department 1 and result 0.
        if (v.codigo >= 3)
            return 10031;
        v.depto = 1;
    }
    return 0;
}

bool GuardarFila(const BaseDatos &Db, int seccion, qint32 codigoViejo, const ValoresFila &v)
{
    // The seek needs the old code, since the row is stored under it until Update.
    std::optional<Recordset> rs = filaPLU(Db, seccion, codigoViejo);
    if (!rs)
        return false;
    rs->Edit();
    (*rs)[u"CODPLU"] = v.codigo;
    (*rs)[u"NOMPLU"] = v.nombre;
    (*rs)[u"PRECIO_00"] = v.precio;
    (*rs)[u"DEPTO"] = v.depto;
    (*rs)[u"FORMATO"] = v.formato;
    rs->Update();
    rs->Close();
    GLOB740::BorrarCross(seccion, v.codigo);
    if (v.codigo != codigoViejo)
        GLOB740::MarcarCross(seccion, codigoViejo, true);
    return true;
}

bool EscribirPrecios(const BaseDatos &Db,
                     int seccion,
                     qint32 codigo,
                     const std::array<qint64, 8> &precios)
{
    std::optional<Recordset> rs = filaPLU(Db, seccion, codigo);
    if (!rs)
        return false;
    bool distinto = false;
    // Stops at the first difference. With equal prices nothing is written and the marks stay, so
    // the PLU is not sent again for nothing; false therefore means either a missing row or
    // unchanged prices.
    for (int t = 0; t < 8 && !distinto; ++t)
        distinto = (*rs)[PLU::ColumnaPrecio(0, t)].toLongLong() != precios[t];
    if (!distinto)
        return false;
    rs->Edit();
    for (int t = 0; t < 8; ++t)
        (*rs)[PLU::ColumnaPrecio(0, t)] = precios[t];
    rs->Update();
    rs->Close();
    // A price changed here must reach the scales like any other edit of the
    // list: without this the PLU kept its marks and a transmission of changes
    // passed it over.
    GLOB740::BorrarCross(seccion, codigo);
    return true;
}

bool CambiarPrecios(const BaseDatos &Db,
                    int seccion,
                    qint32 codigo,
                    const std::array<qint64, 24> &precios)
{
    std::optional<Recordset> rs = filaPLU(Db, seccion, codigo);
    if (!rs)
        return false;
    rs->Edit();
    // The eight tariffs of one price lie together in the array: p = 2, t = 3 reads element 19.
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 8; ++t)
            (*rs)[PLU::ColumnaPrecio(p, t)] = precios[t + 8 * p];
    rs->Update();
    return true;
}

} // namespace EdicionPLUs
