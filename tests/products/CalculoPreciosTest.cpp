// The price calculator's arithmetic against hand calculations: one row per
// case, each a few steps on the calculator's fields and the text it ends with.

#include "BasePLUs.h"

#include "CalculoPrecios.h"
#include "Glob740AjustesMoneda.h"

#include <functional>

using namespace Qt::StringLiterals;
using CalculoPrecios::Calculadora;

namespace {

class CalculoPreciosTest : public BasePLUs
{
};

// Euro storage, cost 10,00, VAT 7 %, margin 25 %, VAT detailed, step paso.
Calculadora cadena(const QString &paso = u"000"_s, bool detallado = true)
{
    Calculadora c;
    c.moneda = 1;
    c.detallado = detallado;
    c.costeN = u"10,00"_s;
    c.pciva = u"7,00"_s;
    c.pcMarg = u"25"_s;
    c.redon = paso;
    // Marks the four fields that a calculation with VAT included must leave alone, so they show up
    // unchanged in the result.
    c.IvaS = c.CosteB = c.IvaR = c.Calcu = u"sin tocar"_s;
    // Runs the whole chain: 7 % of 10,00 is 0,70 and the cost with VAT 10,70; 25 % of 10,00 is
    // 2,50 and the sale 12,50; its VAT is 0,875, rounded to 0,88, and the price 13,38.
    c.ValidarPcMargen();
    return c;
}

QString todo(const Calculadora &c)
{
    return QStringList{c.IvaS, c.CosteB, c.Margen, c.VentaN, c.IvaR, c.Calcu, c.PVP, c.pcMarg}.join(
        u' ');
}

QString importe(const QString &texto, int moneda)
{
    // An amount out of range has no value and prints as "refused", while text that is not a number
    // reads as 0.
    const auto a = CalculoPrecios::LeerImporte(texto, moneda);
    return a ? QString::number(*a) : u"refused"_s;
}

TEST_F(CalculoPreciosTest, CasosAMano)
{
    // Without decimals, an amount in currency 0 is rounded to a whole number.
    GLOB740::DecimalesNacional = 0;
    // A department stores a position in this list, counted from 1: 2 gives 16. Position 0 and
    // position 6, past the end, give 0.
    db.Execute(u"UPDATE SECCS SET IVAs = '7@16@4@0@0' WHERE NMSECC = 2"_s);
    db.Execute(u"UPDATE SECCS SET IVAs = '7.5' WHERE NMSECC = 3"_s);
    db.Execute(u"UPDATE DEPTS SET IVA = 2 WHERE NUMDEP = 1"_s);
    db.Execute(u"UPDATE DEPTS SET IVA = 6 WHERE NUMDEP = 4"_s);
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, IVA) VALUES (2, 5, 0), (3, 1, 1)"_s);
    auto iva = [](int s, int d) { return QString::number(CalculoPrecios::IvaDepartamento(s, d)); };

    // The halves differ by currency. National ones go to the even number, 1234,5 to 1234 and
    // 1235,5 to 1236; euro ones go upwards, so 12,5 cents give 13 and -12,5 give -12. Steps raise
    // the price: 13,38 with step 5 becomes 13,40.
    const struct
    {
        const char *caso;
        std::function<QString()> calculo;
        QString esperado;
    } casos[] = {
        {"detailed chain",
         [] { return todo(cadena()); },
         u"0,70 10,70 2,50 12,50 0,88 13,38 13,38 25,00"_s},
        {"step 5", [] { return cadena(u"005"_s).PVP; }, u"13,40"_s},
        {"step 10", [] { return cadena(u"010"_s).PVP; }, u"13,40"_s},
        {"step 1", [] { return cadena(u"001"_s).PVP; }, u"13,38"_s},
        {"step 0", [] { return cadena(u"000"_s).PVP; }, u"13,38"_s},
        {"step not a number", [] { return cadena(u"a5"_s).PVP; }, u"13,38"_s},
        {"VAT included",
         [] { return todo(cadena(u"000"_s, false)); },
         u"sin tocar sin tocar 2,50 12,50 sin tocar sin tocar 12,50 25,00"_s},
        {"national half to even down", [] { return importe(u"1234,5"_s, 0); }, u"1234"_s},
        {"national half to even up", [] { return importe(u"1235,5"_s, 0); }, u"1236"_s},
        {"euro 0,125", [] { return importe(u"0,125"_s, 1); }, u"13"_s},
        {"euro -0,125", [] { return importe(u"-0,125"_s, 1); }, u"-12"_s},
        {"not a number", [] { return importe(u"12a"_s, 1); }, u"0"_s},
        {"eight digits with the euro", [] { return importe(u"99999999"_s, 1); }, u"refused"_s},
        {"largest amount", [] { return importe(u"21474836,47"_s, 1); }, u"2147483647"_s},
        {"cost 0, price 1000, VAT included",
         [] {
             // With VAT included the price is the sale itself: 10,00 against a cost of 10,00
             // leaves a margin of 0.
             Calculadora c = cadena(u"000"_s, false);
             c.CargarPrecio(0, 1000);
             return QStringList{c.costeN, c.VentaN, c.pcMarg, c.PVP}.join(u' ');
         },
         u"10,00 10,00 0,00 10,00"_s},
        {"16 % VAT on 1000 and back",
         [] {
             // Takes the VAT out of the price: 10,00 / 1,16 is 8,62, which is 13,80 % below the
             // cost of 10,00. The VAT is the remaining 1,38.
             Calculadora c = cadena();
             c.pciva = u"16,00"_s;
             c.CargarPrecio(0, 1000);
             return QStringList{c.VentaN, c.pcMarg, c.IvaR, c.Calcu, c.PVP}.join(u' ');
         },
         u"8,62 -13,80 1,38 10,00 10,00"_s},
        {"computed price back to net sale",
         [] {
             // 13,38 / 1,07 is 12,504, which rounds back to 12,50 and so to the original 25 %.
             Calculadora c = cadena();
             c.Calcu = u"13,38"_s;
             c.ValidarCalculado();
             return QStringList{c.VentaN, c.pcMarg, c.PVP}.join(u' ');
         },
         u"12,50 25,00 13,38"_s},
        {"margin amount back to percentage",
         [] {
             Calculadora c = cadena();
             c.Margen = u"5"_s;
             c.ValidarMargen();
             return QStringList{c.Margen, c.pcMarg, c.VentaN}.join(u' ');
         },
         u"5,00 50,00 15,00"_s},
        {"a sum out of range is refused, nothing changed",
         [] {
             // The margin fits by itself, but with the cost of 10,00 it makes 21474840, above the
             // limit of 21474836,47. The typed text stays and the percentage is not recalculated.
             Calculadora c = cadena();
             c.Margen = u"21474830"_s;
             const bool ok = c.ValidarMargen();
             return QStringList{ok ? u"ok"_s : u"refused"_s, c.Margen, c.pcMarg}.join(u' ');
         },
         u"refused 21474830 25,00"_s},
        {"cost 0: margin 0",
         [] {
             // A percentage over a cost of 0 would be a division by zero, so the margin is set to
             // 0.
             Calculadora c = cadena();
             c.costeN = u"0"_s;
             c.ValidarVenta();
             return c.pcMarg;
         },
         u"0,00"_s},
        {"negative price not raised",
         [] { return QString::number(CalculoPrecios::Redondear(-7, 5)); },
         u"-7"_s},
        {"list position 2", [&] { return iva(2, 1); }, u"16"_s},
        {"list position 6", [&] { return iva(2, 4); }, u"0"_s},
        {"list position 0", [&] { return iva(2, 5); }, u"0"_s},
        {"decimal point", [&] { return iva(3, 1); }, u"7.5"_s},
        {"no department", [&] { return iva(1, 1); }, u"0"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.calculo(), c.esperado) << c.caso;
}

} // namespace
