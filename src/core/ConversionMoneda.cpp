/*
 * Converts stored amounts between a national currency and euro cents, first as arithmetic on one
 * amount and then over two database tables. LeerCambio and LeerPaso turn typed text into the rate
 * and step that Convertir takes and hands to ConvertirCampo for each amount that is not null.
 * Convertir reads PLUSES and then OFERTAS, writing every row back by its rowid inside one
 * transaction. An amount that ConvertirCampo refuses ends the run before the commit.
 */
#include "ConversionMoneda.h"

#include "Conversiones.h"
#include "Glob740Moneda.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <cmath>
#include <limits>

namespace ConversionMoneda {

using namespace Conversiones;

namespace {

// Tested on the double, before any cast, since casting a value out of range is undefined; NaN
// fails the comparisons and so does not fit.
bool cabe(double r)
{
    return r >= double(std::numeric_limits<qint32>::min()) &&
           r <= double(std::numeric_limits<qint32>::max());
}

// The columns of PLUSES converted, price by price, then the cost.
QStringList columnasPLU()
{
    // This order ties the SELECT, the UPDATE and the bound values together: PRECIO_00 to
    // PRECIO_27, then COSTE.
    QStringList c;
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 8; ++t)
            c << QStringLiteral("PRECIO_%1%2").arg(p).arg(t);
    c << QStringLiteral("COSTE");
    return c;
}

QString asignaciones(const QStringList &columnas)
{
    QStringList a;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        a << QStringLiteral("%1=?%2").arg(columnas[i]).arg(i + 1);
    return a.join(u',');
}

} // namespace

std::optional<float> LeerCambio(const QString &texto)
{
    if (Val(texto) == 0)
        return std::nullopt;
    bool ok = false;
    const double k = NumeroRegional(texto, &ok);
    // A tiny rate can be nonzero as a double and still become 0 as a float, and ConvertirCampo
    // divides by it.
    if (!ok || !std::isfinite(float(k)) || float(k) == 0)
        return std::nullopt;
    return float(k);
}

qint64 LeerPaso(const QString &texto)
{
    bool ok = false;
    NumeroRegional(texto, &ok);
    if (!ok)
        return 0;
    // NumeroRegional only vets the text; the figure comes from Val, so "2.5" gives 2.
    const double s = RedondeoBancario(Val(texto));
    return cabe(s) ? qint64(s) : 0;
}

std::optional<qint32> ConvertirCampo(double v, Sentido sentido, float k, int nacional, qint64 paso)
{
    // The rate takes part with the precision of its single-precision value.
    const double kd = double(k);
    const double f = double(GLOB740::FactorDecimales(nacional));
    // With a factor f of 1 and 166.386 units per euro, 1000 becomes 601.01 and rounds to 601
    // cents; back again, 601 gives 999.98 and rounds to 1000.
    double r = sentido == Sentido::AEuro ? v / f / kd * 100 : kd * v / 100 * f;
    r = RedondeoBancario(r);
    if (!cabe(r))
        return std::nullopt;
    if (paso > 0) {
        const double s = double(paso);
        // floor gives the multiple at or below r, also for negative amounts. With step 5, 1002
        // goes to 1000 and 1003 to 1005; with step 10, 15 is halfway, the strict comparison fails
        // and it goes up to 20.
        const double q = std::floor(r / s) * s;
        const double u = q + s;
        r = std::abs(q - r) < std::abs(u - r) ? q : u;
        // Going up to a multiple can pass the 32-bit limit although the amount itself fitted.
        if (!cabe(r))
            return std::nullopt;
    }
    return qint32(r);
}

Resultado Convertir(BaseDatos &db,
                    Sentido sentido,
                    float k,
                    int nacional,
                    qint64 paso,
                    const std::function<void(const QString &nombre)> &progreso)
{
    Resultado res;
    // Converts the amounts of one row in place; false when one does not fit.
    auto convertir = [&](QVariantList &valores) {
        for (QVariant &v : valores) {
            if (v.isNull())
                continue;
            const auto r = ConvertirCampo(v.toDouble(), sentido, k, nacional, paso);
            if (!r)
                return false;
            v = *r;
        }
        return true;
    };

    Transaccion t;
    const QStringList columnas = columnasPLU();
    const QString actualizar = QStringLiteral("UPDATE PLUSES SET %1 WHERE rowid=?%2")
                                   .arg(asignaciones(columnas))
                                   .arg(columnas.size() + 1);
    {
        Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT rowid, SECCION, CODPLU, NOMPLU, %1 FROM PLUSES "
                                            "ORDER BY SECCION, CODPLU")
                                 .arg(columnas.join(u',')));
        // Columns 0 to 3 are rowid, SECCION, CODPLU and NOMPLU; a change to the SELECT must move
        // this too.
        constexpr int kPrimera = 4;
        while (!rs.Eof()) {
            const QString nombre = rs[3].toString().left(20);
            if (progreso)
                progreso(nombre);
            QVariantList valores;
            valores.reserve(columnas.size() + 1);
            for (int i = 0; i < columnas.size(); ++i)
                valores << rs[kPrimera + i].Value();
            if (!convertir(valores)) {
                res.pluDesbordado =
                    QStringLiteral("%1/%2 %3").arg(rs[1].toString(), rs[2].toString(), nombre);
                res.filas = 0;
                return res; // the guard rolls everything back
            }
            valores << rs[0].Value();
            db.Execute(actualizar, valores);
            ++res.filas;
            rs.MoveNext();
        }
    }
    {
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT rowid, SECCION, CODIGO, PRECIO_0, PRECIO_1, PRECIO_2 "
                           "FROM OFERTAS"));
        while (!rs.Eof()) {
            QVariantList valores{rs[3].Value(), rs[4].Value(), rs[5].Value()};
            if (!convertir(valores)) {
                res.pluDesbordado = QStringLiteral("%1/%2").arg(rs[1].toString(), rs[2].toString());
                res.filas = 0;
                return res;
            }
            valores << rs[0].Value();
            db.Execute(QStringLiteral(
                           "UPDATE OFERTAS SET PRECIO_0=?1,PRECIO_1=?2,PRECIO_2=?3 WHERE rowid=?4"),
                       valores);
            rs.MoveNext();
        }
    }
    t.CommitTrans();
    return res;
}

} // namespace ConversionMoneda
