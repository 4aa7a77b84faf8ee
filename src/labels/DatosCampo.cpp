/*
 * Holds the field dialog's rules: which rows a kind shows, how a record becomes a list of twelve
 * values and back, and whether the typed texts are in range. FilaVisible drives the range check
 * too, so a value is checked only when its row is shown. IndiceDato is the shared key: the list,
 * the array of texts and the reported index all use it.
 */
#include "DatosCampo.h"

#include "Conversiones.h"

using namespace Qt::StringLiterals;

namespace Etiquetas {

bool FilaVisible(int tipo, FilaCampo fila)
{
    switch (fila) {
    case FilaCampo::Fuente:
        return tipo != CodigoBarras && tipo != LineaGrafica && tipo != Rectangulo;
    case FilaCampo::Rotacion:
        return tipo != CodigoBarras && tipo != Rectangulo;
    case FilaCampo::NumTexto:
        return tipo == LineaTexto;
    case FilaCampo::Altura:
        return tipo == CodigoBarras;
    case FilaCampo::Longitud:
        return tipo == LineaGrafica;
    case FilaCampo::Espesor:
        return tipo == LineaGrafica || tipo == Rectangulo;
    case FilaCampo::NumLinea:
        return tipo == RazonSocial;
    case FilaCampo::SegundaEsquina:
        return tipo == Rectangulo;
    }
    // Each enumerator returns above; only a value outside FilaCampo gets here, and it shows no
    // row.
    return false;
}

QVariantList DatosDe(const CampoEtq &c)
{
    // The order must be that of IndiceDato, because CampoDe picks the values by those indexes;
    // swapping two here would swap them in the record.
    return {int(c.Tipo),
            double(c.X),
            double(c.Y),
            int(c.Fuente),
            int(c.Rotacion),
            int(c.NumTexto),
            double(c.Altura),
            c.Longitud,
            c.Espesor,
            c.X2,
            c.Y2,
            c.NumLinea};
}

namespace {

// A text goes through Val, which takes its leading number, so "12 dots" gives 12; a value that is
// already a number is converted directly.
double numero(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return Conversiones::Val(v.toString());
    return Conversiones::CDbl(v);
}

qint16 entero(const QVariant &v)
{
    return Conversiones::CInt(numero(v));
}

qint32 largo(const QVariant &v)
{
    return Conversiones::CLng(numero(v));
}

} // namespace

CampoEtq CampoDe(const QVariantList &d)
{
    CampoEtq c;
    c.Tipo = entero(d.value(dTipo));
    c.X = float(numero(d.value(dX)));
    c.Y = float(numero(d.value(dY)));
    c.Fuente = entero(d.value(dFuente));
    c.Rotacion = entero(d.value(dRotacion));
    c.NumTexto = entero(d.value(dNumTexto));
    c.Altura = float(numero(d.value(dAltura)));
    c.Longitud = largo(d.value(dLongitud));
    c.Espesor = largo(d.value(dEspesor));
    c.X2 = largo(d.value(dX2));
    c.Y2 = largo(d.value(dY2));
    c.NumLinea = largo(d.value(dNumLinea));
    return c;
}

// Stops at the first bad value in the order X, Y, the kind's own rows, then the second corner. On
// success indice and rango are left untouched.
bool ComprobarRangos(int tipo,
                     const std::array<QString, kNumDatos> &textos,
                     int &indice,
                     QString &rango)
{
    struct Rango
    {
        int indice, minimo, maximo;
    };
    QList<Rango> rangos{{dX, 0, kAnchoMaximo}, {dY, 0, kAltoMaximo}};
    if (FilaVisible(tipo, FilaCampo::Altura))
        rangos.append({dAltura, 0, kAltoMaximo});
    if (FilaVisible(tipo, FilaCampo::Longitud))
        rangos.append({dLongitud, 1, 500});
    // A rectangle's thickness has one column of its line, a graphic line's
    // three.
    if (FilaVisible(tipo, FilaCampo::Espesor))
        rangos.append({dEspesor, 1, tipo == Rectangulo ? 9 : 50});
    const bool esquina = FilaVisible(tipo, FilaCampo::SegundaEsquina);
    // A rectangle gets two extra rounds for X2 and Y2. Their minimum is the typed X or Y, which
    // rounds 0 and 1 have already proved to be whole numbers: with X at 20, X2 must be from 20 to
    // 191.
    for (int k = 0; k < rangos.size() + (esquina ? 2 : 0); ++k) {
        Rango r;
        if (k < rangos.size())
            r = rangos[k];
        else if (k == rangos.size())
            r = {dX2, textos[dX].trimmed().toInt(), kAnchoMaximo};
        else
            r = {dY2, textos[dY].trimmed().toInt(), kAltoMaximo};
        bool ok = false;
        // An empty text or one like "12.5" clears ok and fails just as a number out of range does.
        const int v = textos[size_t(r.indice)].trimmed().toInt(&ok);
        if (!ok || v < r.minimo || v > r.maximo) {
            indice = r.indice;
            rango = u" %1 ..%2]"_s.arg(r.minimo).arg(r.maximo);
            return false;
        }
    }
    return true;
}

} // namespace Etiquetas
