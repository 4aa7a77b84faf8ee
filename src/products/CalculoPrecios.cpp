/*
 * Works out selling prices from cost, VAT and margin, keeping the amounts as formatted texts and
 * computing with them as 32-bit integers in the currency's smallest unit. Each Validar method
 * takes one edited field, derives the margin from it where needed, and lets Recalcular rebuild the
 * other amounts from cost, margin and VAT. Rounding to a step comes last and touches only PVP. A
 * result that does not fit makes the method return false with the calculator unchanged.
 */
#include "CalculoPrecios.h"

#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Moneda.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace CalculoPrecios {
namespace {

std::optional<qint32> a32(double x)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too;
    // converting such a value to an integer would be undefined.
    if (!(x >= double(std::numeric_limits<qint32>::min()) &&
          x <= double(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    return qint32(x);
}

std::optional<qint32> a32(qint64 x)
{
    if (x < std::numeric_limits<qint32>::min() || x > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(x);
}

// floor(x + 0.5) in 32 bits.
std::optional<qint32> redondeo(double x)
{
    return a32(std::floor(x + 0.5));
}

// Runs f on a copy and keeps it only when it succeeded.
template<class F> bool intentar(Calculadora &c, F f)
{
    Calculadora n = c;
    if (!f(n))
        return false;
    c = n;
    return true;
}

// The amount text in standard form.
bool normalizar(QString &campo, int moneda)
{
    const auto a = LeerImporte(campo, moneda);
    if (!a)
        return false;
    campo = TextoImporte(*a, moneda);
    return true;
}

} // namespace

bool EsNumero(const QString &texto)
{
    bool ok = false;
    Conversiones::NumeroRegional(texto, &ok);
    return ok;
}

double ValorTexto(const QString &texto)
{
    bool ok = false;
    const double v = Conversiones::NumeroRegional(texto, &ok);
    // Texts that are no number, and infinite values, count as 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

// A text that is no number reads as 0; none means only that the amount does not fit 32 bits. With
// two decimals 12.5 becomes 1250, and the largest amount is 21474836.47.
std::optional<qint32> LeerImporte(const QString &texto, int moneda)
{
    if (!EsNumero(texto))
        return 0;
    const double v = ValorTexto(texto);
    if (moneda == 0) {
        // Whole units of the national currency's smallest unit: with a
        // currency of no decimals the value itself.
        const int d = GLOB740::DecimalesMoneda(0).value_or(0);
        // Currency 0 rounds exact halves to the even neighbour, while currency 1 below rounds them
        // up.
        return a32(Conversiones::RedondeoBancario(v * GLOB740::FactorDecimales(d)));
    }
    if (moneda == 1)
        return redondeo(v * 100.0);
    return 0;
}

QString TextoImporte(qint64 a, int moneda)
{
    const int d = GLOB740::DecimalesMoneda(moneda).value_or(0);
    return Conversiones::Format(double(a) / GLOB740::FactorDecimales(d),
                                GLOB740::MascaraMoneda(moneda));
}

// Rounds halves up: 21% of 1050 is 220.5 and gives 221. A result too large for 64 bits becomes the
// maximum, which the callers' a32 then refuses.
qint64 Porcentaje(const QString &p, qint64 a)
{
    const double x = std::floor(double(a) * ValorTexto(p) / 100.0 + 0.5);
    return std::isfinite(x) && std::fabs(x) < 9.0e18 ? qint64(x)
                                                     : std::numeric_limits<qint64>::max();
}

// Goes up to the next multiple: 1513 with step 5 has remainder 3 and becomes 1515. Exact
// multiples, negative prices and steps of 0 or less leave the price as it is.
qint64 Redondear(qint64 p, int paso)
{
    if (paso > 0 && p % paso > 0)
        return p + (paso - p % paso);
    return p;
}

int PasoRedondeo(const QString &texto)
{
    if (!EsNumero(texto))
        return 0;
    // The step counts smallest currency units. One that is no number or does not fit becomes 0,
    // which Redondear takes as no rounding.
    return a32(Conversiones::RedondeoBancario(ValorTexto(texto))).value_or(0);
}

QString TextoMargen(double m)
{
    return Conversiones::Format(m, u"#0.00"_s);
}

// The list holds rates separated by @ and the position counts from 1: position 2 of 4@10@21 is 10.
// A Null or a position outside the list gives 0.
float IvaDeLista(const QVariant &lista, const QVariant &posicion)
{
    const QString texto = lista.isNull() || !lista.isValid() ? u"0"_s : lista.toString();
    const QStringList piezas = texto.split(u'@');
    const int pos = posicion.isNull() || !posicion.isValid() ? 0 : posicion.toInt();
    if (pos < 1 || pos > piezas.size())
        return 0;
    return float(Conversiones::Val(piezas.at(pos - 1)));
}

float IvaDepartamento(int seccion, int depto)
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    // The department stores a position and its section the list of rates, hence the join. A
    // missing department or section ends in a rate of 0.
    Recordset rs =
        db.OpenRecordset(u"SELECT S.IVAs, D.IVA FROM DEPTS D LEFT JOIN SECCS S "
                         "ON S.NMSECC = D.SECCION WHERE D.SECCION = ? AND D.NUMDEP = ?"_s,
                         {seccion, depto});
    float iva = 0;
    if (!rs.Eof())
        iva = IvaDeLista(rs[u"IVAs"].Value(), rs[u"IVA"].Value());
    rs.Close();
    db.Close();
    return iva;
}

// Takes cost, margen and VAT as given and rebuilds the rest. Cost 1000, VAT 21, margin 25 and step
// 5 give VAT on cost 210, cost with VAT 1210, margin 250, sale 1250, VAT on sale 263, price 1513
// and PVP 1515. Without detallado the VAT fields are not touched and the sale price itself is
// rounded.
bool Calculadora::Recalcular()
{
    Calculadora n = *this;
    const std::optional<qint32> c = LeerImporte(costeN, moneda);
    if (!c)
        return false;
    if (detallado) {
        const auto s = a32(Porcentaje(pciva, *c));
        // The sum is made in 64 bits and then checked, so it cannot overflow on the way.
        const auto b = s ? a32(qint64(*s) + *c) : std::nullopt;
        if (!b)
            return false;
        n.IvaS = TextoImporte(*s, moneda);
        n.CosteB = TextoImporte(*b, moneda);
    }
    const auto m = redondeo(double(*c) * margen / 100.0);
    const auto v = m ? a32(qint64(*c) + *m) : std::nullopt;
    if (!v)
        return false;
    n.Margen = TextoImporte(*m, moneda);
    n.VentaN = TextoImporte(*v, moneda);
    qint64 p = *v;
    if (detallado) {
        const auto r = a32(Porcentaje(pciva, *v));
        const auto pc = r ? a32(qint64(*v) + *r) : std::nullopt;
        if (!pc)
            return false;
        n.IvaR = TextoImporte(*r, moneda);
        n.Calcu = TextoImporte(*pc, moneda);
        p = *pc;
    }
    if (!n.AplicarRedondeo(p))
        return false;
    *this = n;
    return true;
}

bool Calculadora::AplicarRedondeo(qint64 p)
{
    const auto r = a32(Redondear(p, PasoRedondeo(redon)));
    if (!r)
        return false;
    PVP = TextoImporte(*r, moneda);
    return true;
}

std::optional<qint32> Calculadora::PrecioActual() const
{
    // The price before rounding, which lets a new step be applied without piling on the previous
    // one.
    return LeerImporte(detallado ? Calcu : VentaN, moneda);
}

bool Calculadora::MargenDesdeImporte()
{
    const auto c = LeerImporte(costeN, moneda);
    const auto m = LeerImporte(Margen, moneda);
    if (!c || !m)
        return false;
    // A zero cost gives margin 0 instead of a division by zero; a margin of 250 on 1000 gives 25.
    margen = *c == 0 ? 0.0 : double(*m) * 100.0 / double(*c);
    pcMarg = TextoMargen(margen);
    return true;
}

bool Calculadora::MargenDesdeVenta()
{
    const auto c = LeerImporte(costeN, moneda);
    const auto v = LeerImporte(VentaN, moneda);
    if (!c || !v)
        return false;
    // margen keeps more precision than the two decimals of pcMarg. From cost 30000 to sale 40000
    // it is 33.333..., which leads back to 40000, whereas 33.33 would give 39999.
    margen = *c == 0 ? 0.0 : double(qint64(*v) - *c) * 100.0 / double(*c);
    pcMarg = TextoMargen(margen);
    return true;
}

bool Calculadora::VentaDesdeCalculado()
{
    const auto p = LeerImporte(Calcu, moneda);
    // Takes the VAT out: 1513 / 1.21 is 1250.4 and gives 1250. A VAT of -100 divides by zero, and
    // redondeo refuses the result.
    const auto v = p ? redondeo(double(*p) / (1.0 + ValorTexto(pciva) / 100.0)) : std::nullopt;
    return v && intentar(*this, [&](Calculadora &n) {
               n.VentaN = TextoImporte(*v, moneda);
               return n.MargenDesdeVenta();
           });
}

bool Calculadora::CargarPrecio(qint64 c, qint64 p)
{
    return intentar(*this, [&](Calculadora &n) { return n.cargar(c, p); });
}

bool Calculadora::cargar(qint64 c, qint64 p)
{
    Calculadora &n = *this;
    // Without a cost the price itself stands in for it.
    n.costeN = TextoImporte(c != 0 ? c : p, moneda);
    if (!n.detallado) {
        n.VentaN = TextoImporte(p, moneda);
    } else {
        n.Calcu = TextoImporte(p, moneda);
        qint64 v = p;
        // With no numeric VAT the price is taken as the sale price unchanged.
        if (EsNumero(pciva)) {
            const auto r = redondeo(double(p) / (1.0 + ValorTexto(pciva) / 100.0));
            if (!r)
                return false;
            v = *r;
        }
        n.VentaN = TextoImporte(v, moneda);
    }
    // The margin must be derived before Recalcular, which rebuilds the sale price from it.
    return n.MargenDesdeVenta() && n.Recalcular();
}

bool Calculadora::ValidarCoste()
{
    return intentar(
        *this, [](Calculadora &n) { return normalizar(n.costeN, n.moneda) && n.Recalcular(); });
}

bool Calculadora::ValidarIva()
{
    return intentar(*this, [](Calculadora &n) {
        // A VAT that is no number empties the field instead of failing.
        n.pciva =
            EsNumero(n.pciva) ? Conversiones::Format(ValorTexto(n.pciva), u"#0.00"_s) : QString();
        return n.Recalcular();
    });
}

bool Calculadora::ValidarPcMargen()
{
    return intentar(*this, [](Calculadora &n) {
        // Read before the text is reformatted, so decimals beyond the second still count in the
        // calculation.
        n.margen = ValorTexto(n.pcMarg);
        n.pcMarg = TextoMargen(n.margen);
        return n.Recalcular();
    });
}

bool Calculadora::ValidarMargen()
{
    return intentar(*this, [](Calculadora &n) {
        // The order matters: Recalcular overwrites Margen from margen, so the typed amount has to
        // be turned into the percentage first.
        return normalizar(n.Margen, n.moneda) && n.MargenDesdeImporte() && n.Recalcular();
    });
}

bool Calculadora::ValidarVenta()
{
    return intentar(*this, [](Calculadora &n) {
        return normalizar(n.VentaN, n.moneda) && n.MargenDesdeVenta() && n.Recalcular();
    });
}

bool Calculadora::ValidarCalculado()
{
    return intentar(*this, [](Calculadora &n) {
        // The typed price may come back slightly changed, since it is rebuilt from a whole sale
        // price: with cost 1000 and VAT 21, 1512 gives sale 1250 and returns as 1513.
        return normalizar(n.Calcu, n.moneda) && n.VentaDesdeCalculado() && n.Recalcular();
    });
}

bool Calculadora::ValidarRedondeo()
{
    const auto p = PrecioActual();
    // Needs no working copy, because AplicarRedondeo writes PVP only after its check has passed.
    return p && AplicarRedondeo(*p);
}

} // namespace CalculoPrecios
