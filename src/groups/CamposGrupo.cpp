#include "CamposGrupo.h"

#include "Conversiones.h"
#include "Utiles.h"
#include "db/Recordset.h"

namespace CamposGrupo {

void Lanzar(ErrorVB::Numero numero)
{
    throw ErrorVB(numero);
}

bool EsNulo(const QVariant &v)
{
    return Conversiones::EsVacio(v) || Conversiones::EsNulo(v);
}

QVariant Requerido(const Recordset &rs, QStringView columna)
{
    QVariant v = rs.Fields(columna).Value();
    if (EsNulo(v))
        Lanzar(UsoNoValidoDeNull);
    return v;
}

QVariant NuloSiVacio(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QString Numerada(QStringView prefijo, int n, QStringView sufijo)
{
    return prefijo.toString() + Utiles::PadCeros(n, 2) + sufijo.toString();
}

namespace {
double Numero(const QVariant &v)
{
    bool ok = true;
    const double x = Conversiones::CDbl(v, &ok);
    if (!ok)
        Lanzar(EsNulo(v) ? UsoNoValidoDeNull : TiposNoCoinciden);
    return x;
}
} // namespace

qint16 Entero(const QVariant &v)
{
    bool ok = true;
    const qint16 n = Conversiones::CInt(Numero(v), &ok);
    if (!ok)
        Lanzar(Desbordamiento);
    return n;
}

qint32 Largo(const QVariant &v)
{
    bool ok = true;
    const qint32 n = Conversiones::CLng(Numero(v), &ok);
    if (!ok)
        Lanzar(Desbordamiento);
    return n;
}

bool Logico(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return Numero(v) != 0;
}

} // namespace CamposGrupo
