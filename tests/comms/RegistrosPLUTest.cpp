// The PLU records byte for byte, the offer state on the clock and the signed
// fields of the devices' answers.

#include "RegistrosPLU.h"
#include <gtest/gtest.h>

#include "Glob740Comm.h"
#include "Reloj.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// Each test builds a fresh PLU here and lets its case alter that copy, so no change carries over
// to the next case.
PLU completo()
{
    PLU p(1, 1234, 5);
    // The two accented letters tell the character sets apart: Ñ goes out as a backslash in type 1,
    // as [ in type 2 and as the byte D1 in types 3 and 4, while Ú loses its accent in all four.
    p.NomPLU = u"AÑOJO ÚNICO"_s;
    p.Cada = 0;
    p.Formato = 3;
    p.Barras = 1;
    // Sent padded with zeros to seven digits, "0000020", so a prefix of eight characters is
    // refused further down.
    p.PfxBar = u"20"_s;
    p.Tara = 1;
    p.NumDias1 = 7;
    p.NumDias2 = 30;
    p.MdfPre = true;
    p.Minimo = 500;
    // Hundredths of a percent. The record has two digits for the whole part only: 1250 goes out as
    // "12" and the half is dropped.
    p.Descto = 1250;
    p.Hasta1 = 1000;
    p.Hasta2 = 5000;
    p.TextoEtq = u"Ingredientes: cerdo\r\nSal"_s;
    return p;
}

// Types 1 and 4 carry all three prices, type 3 the first two and type 2 just the first.
const PreciosRegistro precios{12345, 11000, 10000};

struct Dorado
{
    const char *caso;
    // Record type given to RegistroPLU; 0 is this test's own mark for RegistroPrecios.
    int tipo;
    // Change made to the PLU of completo() before the record is built; left empty when the case
    // needs none.
    std::function<void(PLU &)> cambio;
    PreciosRegistro precios;
    QByteArray registro;
};

void PrintTo(const Dorado &d, std::ostream *os)
{
    *os << d.caso;
}

class Registros : public ::testing::TestWithParam<Dorado>
{
};

TEST_P(Registros, ByteAByte)
{
    const Dorado &d = GetParam();
    PLU p = completo();
    // Calling an empty std::function throws std::bad_function_call, and several cases leave it
    // empty.
    if (d.cambio)
        d.cambio(p);
    const std::optional<QByteArray> r =
        d.tipo == 0 ? RegistroPrecios(p, d.precios) : RegistroPLU(d.tipo, p, d.precios);
    // This has to be an ASSERT: it leaves the test before the next line dereferences an optional
    // that holds nothing.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, d.registro);
}

// Part shared by types 1 and 4, between the 20-character name and the label text. Numbers are
// padded with zeros, the two day counts with spaces. Each quantity limit comes before its price:
// "01000" then "011000", "05000" then "010000". Keep "\x17" as a literal of its own: joined to the
// digits after it, the hex escape would swallow them.
const QByteArray fijoKLD = "0001234"
                           "012345"
                           "0"
                           "03"
                           "\x17"
                           "0000020"
                           "05"
                           "01"
                           "    7"
                           "   30"
                           "1"
                           "000500"
                           "12"
                           "01000"
                           "011000"
                           "05000"
                           "010000";

// Type 2 shows two conversions. With Cada at 1 the price is multiplied by ten, so 125 goes out as
// "00001250", and department 5 ends the record as "4", one less than its number. Type 3 starts
// with 13 characters: the prefix and a six-digit code, "0000020" and "001234", or CodBarExt filled
// up with spaces when shorter. The case names become part of the test names, so they must be
// unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PLU,
    Registros,
    ::testing::Values(Dorado{"tipo1",
                             1,
                             {},
                             precios,
                             "A\\OJO UNICO         " + fijoKLD + "Ingredientes: cerdo\rSal\x13"},
                      Dorado{"tipo4",
                             4,
                             {},
                             precios,
                             "A\xD1OJO UNICO         " + fijoKLD + "Ingredientes: cerdo\rSal\x13"},
                      Dorado{"tipo1_nulos",
                             1,
                             [](PLU &p) {
                                 // Discards the values of completo(), so what is not set below
                                 // shows how the defaults go out: blanks for the name, zeros for
                                 // the amounts and no text before the closing "\x13".
                                 p = PLU(1, 3);
                                 p.MdfPre = false;
                                 p.Tara = 1;
                                 p.PfxBar.clear();
                             },
                             {},
                             QByteArray(20, ' ') + "0000003" + "000000" + "0" + "01" + "\x17" +
                                 "0000000" + "00" + "01" + "    0" + "    0" + "0" + "000000" +
                                 "00" + "00000" + "000000" + "00000" + "000000" + "\x13"},
                      Dorado{"tipo1_nombre_largo",
                             1,
                             [](PLU &p) {
                                 p.NomPLU = u"NOMBRE DE MAS DE VEINTE LETRAS"_s;
                                 // A line feed after a carriage return is dropped, so the two line
                                 // ends leave "\r\r". The next case adds that a run of line feeds
                                 // after the return goes too, while one after a letter stays.
                                 p.TextoEtq = u"A\r\n\r\nB"_s;
                             },
                             precios,
                             "NOMBRE DE MAS DE VEI" + fijoKLD + "A\r\rB\x13"},
                      Dorado{"tipo1_saltos_tras_un_retorno",
                             1,
                             [](PLU &p) { p.TextoEtq = u"A\r\n\nB\n\r\r\nC"_s; },
                             precios,
                             "A\\OJO UNICO         " + fijoKLD + "A\rB\n\r\rC\x13"},
                      Dorado{"tipo2", 2, {}, precios, "991234A[OJO UNICO     0001234534"},
                      Dorado{"tipo2_cada1_fijo",
                             2,
                             [](PLU &p) {
                                 p.Cada = 1;
                                 p.MdfPre = false;
                             },
                             {125, 0, 0},
                             "991234A[OJO UNICO     0000125014"},
                      Dorado{"tipo2_unidad",
                             2,
                             [](PLU &p) { p.Cada = 2; },
                             precios,
                             "991234A[OJO UNICO     0001234544"},
                      Dorado{"tipo3_prefijo",
                             3,
                             {},
                             precios,
                             "0000020001234A\xD1OJO UNICO         00001234500001100005"},
                      Dorado{"tipo3_ean13",
                             3,
                             [](PLU &p) { p.CodBarExt = u"8412345678905"_s; },
                             precios,
                             "8412345678905A\xD1OJO UNICO         00001234500001100005"},
                      Dorado{"tipo3_corto",
                             3,
                             [](PLU &p) { p.CodBarExt = u"84123"_s; },
                             precios,
                             "84123        A\xD1OJO UNICO         00001234500001100005"},
                      Dorado{"solo_precios", 0, {}, precios, "0001234012345011000010000"}),
    [](const ::testing::TestParamInfo<Dorado> &caso) { return std::string(caso.param.caso); });

// A value wider than its field gives no record: every later field would
// shift.
TEST(RegistrosPLU, ValoresQueNoCaben)
{
    struct Caso
    {
        const char *caso;
        int tipo;
        std::function<void(PLU &)> cambio;
        // Prices that fit each type tried here, so a case that omits them can fail only through
        // its changed field.
        PreciosRegistro precios = {12345, 11000, 10000};
    };
    // Values are one step past the field where that matters: 1000000 needs seven digits where
    // types 1 and 4 have six. For type 2 with Cada at 1 the limit applies after the
    // multiplication: 10000000 has eight digits and would fit, but becomes 100000000, which has
    // nine.
    const QList<Caso> casos{
        {"precio de siete cifras", 1, {}, {1000000, 0, 0}},
        {"precio 2 de siete cifras", 4, {}, {0, 0, 1000000}},
        {"precio negativo", 1, {}, {-1, 0, 0}},
        {"tara de tres cifras", 1, [](PLU &p) { p.Tara = 100; }},
        {"descuento del 100 %", 1, [](PLU &p) { p.Descto = 10000; }},
        {"cantidad de seis cifras", 1, [](PLU &p) { p.Hasta1 = 100000; }},
        {"prefijo de ocho", 1, [](PLU &p) { p.PfxBar = u"12345678"_s; }},
        {"codigo de cinco cifras a TORVA", 2, [](PLU &p) { p.CodPLU = 10000; }},
        {"departamento 0 a TORVA", 2, [](PLU &p) { p.Depto = 0; }},
        {"departamento 11 a TORVA", 2, [](PLU &p) { p.Depto = 11; }},
        {"cada 3 a TORVA", 2, [](PLU &p) { p.Cada = 3; }},
        {"precio por kilo de nueve cifras", 2, [](PLU &p) { p.Cada = 1; }, {10000000, 0, 0}},
        {"codigo de siete cifras en la caja", 3, [](PLU &p) { p.CodPLU = 1234567; }},
        {"precio de diez cifras en la caja", 3, {}, {1000000000, 0, 0}},
    };
    for (const Caso &c : casos) {
        PLU p = completo();
        if (c.cambio)
            c.cambio(p);
        EXPECT_FALSE(RegistroPLU(c.tipo, p, c.precios).has_value()) << c.caso;
    }
    // The prices-only record keeps the same six-digit limit, here broken by the second price.
    EXPECT_FALSE(RegistroPrecios(completo(), {0, 1000000, 0}).has_value());
    // A seven-digit code goes whole where it has 7 digits, or in the barcode
    // a register is given.
    PLU p = completo();
    p.CodPLU = 1234567;
    EXPECT_TRUE(RegistroPLU(1, p, precios).has_value());
    // With an external barcode the type 3 record no longer carries the code, so its six-digit
    // limit does not apply.
    p.CodBarExt = u"8412345678905"_s;
    EXPECT_TRUE(RegistroPLU(3, p, precios).has_value());
    // An unknown type gives an optional holding empty bytes, not an empty optional: callers can
    // tell "nothing to send" from "does not fit".
    EXPECT_EQ(RegistroPLU(5, p, precios), QByteArray()) << "no record for another type";
}

class Ofertas : public ::testing::Test
{
protected:
    // Runs after each test, even after a failed expectation, so that a time set with a() is not
    // left for the tests that follow.
    void TearDown() override { Reloj::soltar(); }
    static void a(int dia, QTime hora) { Reloj::fijar(QDateTime(QDate(2026, 3, dia), hora)); }
};

// An offer of one day is in force from its midnight to the next.
TEST_F(Ofertas, EstadoAMedianoche)
{
    const QVariant hoy = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    const QVariant manana = QDateTime(QDate(2026, 3, 15), QTime(0, 0));
    a(13, QTime(23, 59, 59));
    // The results are -1 before the offer, 0 while it is in force and 1 once it is over.
    EXPECT_EQ(EstadoOferta(hoy, hoy), -1);
    a(14, QTime(0, 0));
    EXPECT_EQ(EstadoOferta(hoy, hoy), 0);
    a(14, QTime(23, 59, 59));
    EXPECT_EQ(EstadoOferta(hoy, hoy), 0);
    // A null end leaves the offer open, but its start still has to arrive.
    EXPECT_EQ(EstadoOferta(manana, QVariant()), -1);
    // A null start means it has already begun; only the end counts.
    EXPECT_EQ(EstadoOferta(QVariant(), hoy), 0);
    a(15, QTime(0, 0));
    EXPECT_EQ(EstadoOferta(hoy, hoy), 1);
    EXPECT_EQ(EstadoOferta(QVariant(), QVariant()), 0);
    // A date with a time of day still counts the whole day.
    const QVariant tarde = QDateTime(QDate(2026, 3, 15), QTime(18, 0));
    // The clock still stands at midnight of the 15th, 18 hours before the time in these dates.
    EXPECT_EQ(EstadoOferta(tarde, tarde), 0);
}

TEST(CampoSigno, Lectura)
{
    // Zeros may precede the minus, but another digit before it makes the field 0, as in "12-34".
    // Spaces are skipped even between digits, and reading stops at a letter, so "0012AB" gives 12.
    const QList<std::pair<QByteArray, double>> casos{
        {"000-1234", -1234},
        {"-0001234", -1234},
        {"00001234", 1234},
        {"12-34", 0},
        {"  12 34", 1234},
        {"0012AB", 12},
        {"", 0},
    };
    for (const auto &[campo, valor] : casos)
        EXPECT_EQ(LeerCampoSigno(campo, 1, 8), valor) << campo.constData();
    // A field at 21 of an answer, and one cut short by the end of the text.
    const QByteArray respuesta = QByteArray(20, 'X') + "0000345";
    EXPECT_EQ(LeerCampoSigno(respuesta, 21, 7), 345);
    // Positions count from 1. The text has 27 characters, so seven from position 24 leave just
    // "0345", which still reads 345.
    EXPECT_EQ(LeerCampoSigno(respuesta, 24, 7), 345);
    // Position 28 is past the end: it reads 0 and is no error.
    EXPECT_EQ(LeerCampoSigno(respuesta, 28, 7), 0);
    EXPECT_EQ(LeerNumero(respuesta, 21, 7), 345);
}

} // namespace
