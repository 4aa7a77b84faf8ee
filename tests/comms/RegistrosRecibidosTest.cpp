// What the devices' totals, order and inventory records read as: exact bytes
// in, plain values out.

#include "RegistrosRecibidos.h"
#include "PedidoTorva.h"

#include <gtest/gtest.h>

using namespace RegistrosRecibidos;

namespace {

// Items of the TORVA totals records, positions counted after "xx".
const QByteArray pluA = "0012"
                        "00000150"
                        "00000300"
                        "000001";
// A refund whose weight is sent without a sign: code 34, amount -250 and weight 500, which must be
// read as -500.
const QByteArray pluB = "0034"
                        "-0000250"
                        "00000500"
                        "000002";
// Index, amount, second amount, weight and count, in 2, 10, 10, 8 and 6 digits. The index starts
// at 0, so "00" is read as operator or department 1 and "09" as 10.
const QByteArray op00 = "00"
                        "0000001000"
                        "0000000050"
                        "00000200"
                        "000003";
const QByteArray op09 = "09"
                        "0000000500"
                        "0000000000"
                        "00000000"
                        "000001";
// Operator 5 at 14 hours, in 38 characters. The ten nines fill a field that the reader skips; they
// would show up in the item if it were read.
const QByteArray hora0514 = "0514"
                            "0000000700"
                            "9999999999"
                            "00000100"
                            "000004";

struct Caso
{
    const char *nombre;
    // Kind of totals, which selects the layout: 16 PLUs, 17 grand total, 18 operators, 19
    // departments, 21 operators by hour.
    int tarea;
    QByteArray dat;
    QList<ItemTotal> items;
};

// Names the case where GoogleTest and CTest list it (not its raw bytes).
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

class ItemsTotales : public ::testing::TestWithParam<Caso>
{
};

TEST_P(ItemsTotales, Leidos)
{
    // The lists are compared whole, so an extra item, a missing one or a changed order fails too.
    EXPECT_EQ(ItemsTVO(GetParam().tarea, GetParam().dat), GetParam().items);
}

// The helpers from here on set only the fields their kind reads. The others keep the defaults of
// ItemTotal, so a reader that fills one of them by mistake breaks the comparison.
ItemTotal plu(qint32 c, double imp, double pes, double con)
{
    ItemTotal it;
    it.Codigo = c;
    it.Imp = imp;
    it.Pes = pes;
    it.Con = con;
    return it;
}

ItemTotal operador(int puesto, double imp, double sco, double pes, double con)
{
    ItemTotal it;
    it.Puesto = puesto;
    it.Imp = imp;
    it.Sco = sco;
    it.Pes = pes;
    it.Con = con;
    return it;
}

// The number goes in Codigo and Puesto stays at 0, the reverse of an operator's item, though both
// are read from the same layout.
ItemTotal departamento(qint32 d, double imp, double sco, double pes, double con)
{
    ItemTotal it = operador(0, imp, sco, pes, con);
    it.Codigo = d;
    return it;
}

// Both the joined value and its parts are kept: 514 gives Puesto 5 and Hora 14.
ItemTotal porHora(int valor, double imp, double pes, double con)
{
    ItemTotal it;
    it.Valor = valor;
    it.Puesto = valor / 100;
    it.Hora = valor % 100;
    it.Imp = imp;
    it.Pes = pes;
    it.Con = con;
    return it;
}

ItemTotal granTotal(double imp, double sco, double pes, double con)
{
    ItemTotal it;
    it.Imp = imp;
    it.Sco = sco;
    it.Pes = pes;
    it.Con = con;
    return it;
}

// In PLUCorto the code takes "0012" and the amount gets the six digits left, "000001", so it reads
// 1. HoraCorta is one character short of the 38 of an item and gives nothing. GranTotal has no
// "xx" to skip: its first 18 characters are passed over as a field that is not read.
INSTANTIATE_TEST_SUITE_P(
    Tvo,
    ItemsTotales,
    ::testing::Values(
        // 52 characters: two PLUs; 60: the same two, the last 8 are no item.
        Caso{"PLUs52", 16, "xx" + pluA + pluB, {plu(12, 150, 300, 1), plu(34, -250, -500, 2)}},
        Caso{"PLUs60",
             16,
             "xx" + pluA + pluB + "12345678",
             {plu(12, 150, 300, 1), plu(34, -250, -500, 2)}},
        // The weight takes the amount's sign, whatever its own.
        Caso{"PesoSinSigno",
             16,
             "xx"
             "0001"
             "00000000"
             "-0000300"
             "000001",
             {plu(1, 0, 300, 1)}},
        // The first item is read even when short: its missing fields are 0.
        Caso{"PLUCorto", 16, "xx0012000001", {plu(12, 1, 0, 0)}},
        Caso{"SoloDosCaracteres", 16, "xx", {}},
        Caso{"OperadorIndice00",
             18,
             "xx" + op00 + op09,
             {operador(1, 1000, 50, 200, 3), operador(10, 500, 0, 0, 1)}},
        Caso{"DepartamentoIndice00", 19, "xx" + op00, {departamento(1, 1000, 50, 200, 3)}},
        Caso{"Hora0514", 21, "xx" + hora0514, {porHora(514, 700, 100, 4)}},
        // Kind 21 reads whole items only.
        Caso{"HoraCorta", 21, "xx" + hora0514.left(37), {}},
        Caso{"HoraYParte", 21, "xx" + hora0514 + hora0514.left(20), {porHora(514, 700, 100, 4)}},
        // Read from the first character: the amount is at 19 to 28.
        Caso{"GranTotal",
             17,
             "123456789012345678"
             "0000012345"
             "0000000010"
             "00002000"
             "000009",
             {granTotal(12345, 10, 2000, 9)}}),
    [](const ::testing::TestParamInfo<Caso> &p) { return std::string(p.param.nombre); });

LineaDoc linea(qint32 c, qint64 peso, qint64 unids)
{
    return {c, peso, unids};
}

TEST(LineasDocumento, KLD)
{
    // Code, weight and units in 7, 8 and 8 digits. With the single character that precedes the
    // lines, the shortest text holding one line has 24 characters.
    const QByteArray a = "0000101"
                         "00001500"
                         "00000000";
    const QByteArray b = "0000102"
                         "00000000"
                         "00000003";
    // A line with code 0 closes the document.
    const QByteArray fin = "0000000"
                           "00000000"
                           "00000000";
    struct
    {
        const char *nombre;
        QByteArray dat;
        QList<LineaDoc> lineas;
        // True only when the closing line was reached. Without it the lines read so far are still
        // returned, but the document is not known to be whole.
        bool completo;
    } casos[] = {
        {"dos y fin", "0" + a + b + fin, {linea(101, 1500, 0), linea(102, 0, 3)}, true},
        {"dos y 10 caracteres",
         "0" + a + b + "0123456789",
         {linea(101, 1500, 0), linea(102, 0, 3)},
         false},
        {"primero fin", "0" + fin + a, {}, true},
        {"codigo negativo", "0" + a + "-000005" + a.mid(7) + fin, {linea(101, 1500, 0)}, false},
        {"menos de 24", "0" + a.left(22), {}, false},
        {"vacio", "", {}, false},
    };
    // "primero fin" shows that nothing after the closing line is read. "codigo negativo" stops at
    // the bad code and stays incomplete, although a closing line comes later.
    for (const auto &c : casos) {
        const LineasKLD r = LineasDocumentoKLD(c.dat);
        EXPECT_EQ(r.Lineas, c.lineas) << c.nombre;
        EXPECT_EQ(r.Completo, c.completo) << c.nombre;
    }
}

// TORVA lines have a four-digit code, then weight and units of eight digits each, after two
// leading characters. There is no completeness flag here, just the list.
TEST(LineasDocumento, PedidoTVO)
{
    // The weight is kept in grams, as sent.
    EXPECT_EQ(LineasPedidoTVO(kTresLineasPedido),
              (QList<LineaDoc>{linea(101, 1500, 0), linea(102, 0, 4), linea(103, 250, 1)}));
    // Four characters do not make a line of 20, so the tail is ignored and the three lines stand.
    EXPECT_EQ(LineasPedidoTVO(kTresLineasPedido + "0104"), LineasPedidoTVO(kTresLineasPedido));
    // Code 0 ends the list even when valid lines follow. mid(2) removes the leading pair of the
    // constant, so that its lines join straight on to the one put before them.
    EXPECT_TRUE(LineasPedidoTVO("xx"
                                "0000"
                                "00001500"
                                "00000000" +
                                kTresLineasPedido.mid(2))
                    .isEmpty());
    EXPECT_TRUE(LineasPedidoTVO("xx").isEmpty());
}

} // namespace
