// The records of the group transfers byte for byte: configuration, operators
// and departments, header lines, label formats and texts, keyboard keys.

#include "RegistrosGrupo.h"
#include "Glob740AjustesVarios.h"

#include <gtest/gtest.h>

#include <QVariantHash>

#include <functional>

using namespace Qt::StringLiterals;
using namespace RegistrosGrupo;

namespace {

// Serves fields from a copy of the hash. A name that is absent gives an invalid QVariant, which
// the cases marked Null rely on.
Fila fila(const QVariantHash &campos)
{
    return [campos](const QString &c) { return campos.value(c); };
}

QByteArray blancos(int n)
{
    return QByteArray(n, ' ');
}

// Pads on the right to n bytes, not characters; a longer `b` comes back uncut, so a wrong expected
// text fails by its length.
QByteArray rellena(const QByteArray &b, int n)
{
    return b + blancos(n - int(b.size()));
}

const QVariant nulo;

struct Caso
{
    const char *nombre;
    // Called by `comprobar`, not while the table is built, so the record sees the global texts as
    // they stand at that moment.
    std::function<QByteArray()> registro;
    // Literals are split after a hex escape because the escape would take in any hex digits that
    // follow it, as with "\xED" before "a".
    QByteArray esperado;
};

// Uses EXPECT, so one wrong record does not hide the rest of the table.
void comprobar(const std::vector<Caso> &casos)
{
    for (const Caso &c : casos)
        EXPECT_EQ(c.registro(), c.esperado) << c.nombre;
}

// The row shared by the configuration cases. VAT rates are in hundredths: 2100 goes out as 0021
// because it has no fraction, 750 as 0750. IVA05, among others, is left out on purpose to test a
// Null.
const Fila grupo = fila({
    {u"TK_FLAGS"_s, u"10101110"_s},
    {u"TK_CPIA"_s, 2},
    {u"TK_TCOP"_s, 5},
    {u"E13_PE"_s, u"CCCCCCKIIIII"_s},
    {u"E08_PE"_s, u"CCIIIII"_s},
    {u"E13_CU"_s, u"123"_s},
    {u"E08_CU"_s, u"ABCDEFGHIJ"_s},
    {u"IVA01"_s, 2100},
    {u"IVA02"_s, 750},
    {u"IVA03"_s, 1550},
    {u"IVD03"_s, 2},
    {u"IVD01"_s, 4},
    {u"TOTE"_s, 5},
    {u"PITO"_s, true},
    {u"SALT"_s, false},
});

TEST(RegistrosGrupo, ConfiguracionDelGrupo)
{
    const QStringList deps{u"Frutería y verduras frescas"_s, u"Carne"_s};
    const QStringList veinte = deps + QStringList(18, QString());
    // The same layout TextoOperadores writes per slot: sixteen characters of name, then the flag.
    const QString operador = u"ANA"_s.leftJustified(16) + u"1"_s;
    // Binds step, counter and type into a deferred call. The inner lambda copies its captures,
    // since `d` is gone by the time the record is built.
    auto g = [&](int paso, int contador, int tipo, const QStringList &d = {}) {
        return [=] { return ConfigGrupo(paso, contador, tipo, grupo, d, operador); };
    };
    // In step 3 a short code is filled with zeros on the left (123 to twelve digits) and a long
    // one keeps its end (ABCDEFGHIJ to DEFGHIJ). In step 5 the digit after the department number
    // comes from IVD: department 3 gives 03 and 2, department 20 has none and gives 0.
    comprobar({
        {"310 five flags to type 1", g(1, 0, 1), "10101"},
        {"310 all flags to type 4", g(1, 0, 4), "10101110"},
        {"330 copies", g(2, 0, 1), "205"},
        {"240 masks filled or cut", g(3, 0, 1), "CCCCCCKIIIIICCIIIII000000000123DEFGHIJ"},
        {"90 whole rate in units", g(4, 1, 1), "10021"},
        {"90 rate with hundredths", g(4, 2, 1), "20750"},
        {"90 rate 15.50", g(4, 3, 1), "31550"},
        {"90 Null rate", g(4, 5, 1), "50000"},
        {"80 type 1 without name", g(5, 3, 1, veinte), "032"},
        // The name as stored (its Windows-1252 bytes, not folded), cut to 20.
        {"80 type 4 name",
         g(5, 1, 4, veinte),
         "014Fruter\xED"
         "a y verduras "},
        {"80 type 4 department 20 without row", g(5, 20, 4, veinte), "200" + blancos(20)},
        {"210", g(6, 0, 1), "05"},
        {"220 Null", g(7, 0, 1), "00"},
        {"260", g(8, 0, 1), "1"},
        {"340", g(9, 0, 1), "0"},
        {"270 Null", g(10, 0, 1), "0"},
        {"30 operator line", g(11, 7, 1), "07" + rellena("ANA", 16) + "1"},
    });
}

TEST(RegistrosGrupo, ConfiguracionDeBalanza)
{
    QVariantHash campos{
        {u"TIPO"_s, 1},      {u"MESSAG"_s, u"Pan ñ €"_s},
        {u"MESS_R"_s, 30},   {u"MESS_T"_s, 2},
        {u"P_LIBRE"_s, 1},   {u"P_ESPE"_s, 0},
        {u"P_VOID"_s, -1},   {u"DCTSTT"_s, 1},
        {u"HABIL_BC"_s, 1},  {u"TIPO_BC"_s, 2},
        {u"FIJO_BC"_s, 20},  {u"FORMA_BC"_s, u"CCCCCCKIIIII"_s},
        {u"DIGIT_PLU"_s, 1}, {u"FIJO_PLU"_s, 22},
        {u"MODAL01"_s, 1},   {u"OPERA01"_s, 2},
        {u"MODAL02"_s, 0},   {u"OPERA02"_s, 10},
        {u"HABIL_DEP"_s, 1},
    };
    // Takes its own copy of the hash, so the changes made to `campos` below reach only `vrn`.
    const Fila base = fila(campos);
    campos[u"TIPO"_s] = 8;
    campos[u"MESSAG"_s] = QString(250, u'x');
    const Fila vrn = fila(campos);
    auto b = [](int paso, const Fila &f) { return [=] { return ConfigBalanza(paso, f); }; };
    // The message fills 200 bytes and is followed by MESS_R and MESS_T, 30 and 2. Each cassette is
    // one digit of MODAL and two of OPERA: 1 and 2 give 102, 0 and 10 give 010, and the missing
    // third gives 000.
    comprobar({
        {"20 folded, separator 19", b(1, base), rellena("Pan | \x7F\x13", 200) + "302"},
        {"20 model 8: separator 13, text cut", b(1, vrn), QByteArray(200, 'x') + "302"},
        {"250 flags", b(2, base), "10101"},
        {"320 barcode",
         b(3, base),
         "1\x17"
         "0000020CCCCCCKIIIIICKIIIII"},
        {"230", b(4, base), "100022"},
        {"200 cassettes, the third Null", b(5, base), "102010000"},
        {"360", b(6, base), "1"},
    });
}

TEST(RegistrosGrupo, Cabecera)
{
    const QString texto40 = QString(40, u'z');
    // A stored line is a letter, a digit and a text. To type 1 the digits 0, 1 and 2 become the
    // bytes 0E, 0F and 10, while 2 to type 4 becomes 11. The closing digit follows the letter: 1
    // for C, 2 for P, 0 for an empty line. "X:1" has no text, yet its digit still counts.
    comprobar({
        {"C font 2 to type 1",
         [] { return CabeceraKLD(1, 1, u"C:2:MI TIENDA"_s); },
         "1\x10" + rellena("MI TIENDA", 27) + "1"},
        {"C font 2 to type 4",
         [] { return CabeceraKLD(4, 1, u"C:2:MI TIENDA"_s); },
         "1\x11" + rellena("MI TIENDA", 37) + "1"},
        {"P, text cut to 27",
         [&] { return CabeceraKLD(1, 3, u"P:0:"_s + texto40); },
         "3\x0E" + QByteArray(27, 'z') + "2"},
        {"empty line to type 1", [] { return CabeceraKLD(1, 6, {}); }, "6\x0E" + blancos(27) + "0"},
        {"line shorter than 4",
         [] { return CabeceraKLD(1, 2, u"X:1"_s); },
         "2\x0F" + blancos(27) + "0"},
        {"C font 2 to type 2",
         [] { return CabeceraTVO(0, 1, u"C:2:MI TIENDA"_s); },
         "0012C" + rellena("MI TIENDA", 32)},
        {"empty line to type 2", [] { return CabeceraTVO(3, 5, {}); }, "0350P" + blancos(32)},
    });
}

TEST(RegistrosGrupo, FormatosYTextosDeEtiqueta)
{
    // These texts are global, so they are put back at the end; an ASSERT in between could return
    // early and leave the changed ones to later tests.
    const auto guardados = GLOB740::TextosFijos;
    for (int n = 21; n <= 29; ++n)
        GLOB740::TextosFijos[n] = u"Fijo %1"_s.arg(n);
    // Longer than the 27 characters a type 1 label text holds, with accents before the cut.
    GLOB740::TextosFijos[22] = u"Año: consumir antes del día indicado"_s;
    const QString formato = u"0010020000000000\r\n01001002003004"_s;
    const std::optional<QString> juego = u"Uno\r\nDós"_s;
    // Type 1 text n reads fixed text 20 + n. Type 4 counts through groups of nine: 10 is group 2,
    // text 1 (prefix 21, fixed text 21), and 81 is group 9, text 9. Once a set is given, a line it
    // lacks goes out blank instead of falling back to the fixed text.
    comprobar({
        {"420", [] { return BorrarFormato(3); }, "03"},
        {"400",
         [&] { return LineaFormato(1, formato, 2, u"01001002003004"_s); },
         "01100200002"
         "01001002003004"},
        {"400 of a made-up header",
         [&] { return LineaFormato(10, CabeceraFormato() + u"\r\n01"_s, 1, u"01"_s); },
         "10191000001"
         "01"},
        {"410 fixed text",
         [] { return TextoEtiqueta(1, 1, std::nullopt); },
         rellena("01Fijo 21", 29)},
        {"410 fixed text folded and cut",
         [] { return TextoEtiqueta(1, 2, std::nullopt); },
         "02A|o: consumir antes del dia"},
        {"410 of a set", [&] { return TextoEtiqueta(1, 2, juego); }, rellena("02Dos", 29)},
        {"410 past the set's lines",
         [&] { return TextoEtiqueta(1, 3, juego); },
         "03" + blancos(27)},
        {"440 first", [] { return TextoEtiqueta(4, 1, std::nullopt); }, rellena("11Fijo 21", 39)},
        {"440 second group",
         [] { return TextoEtiqueta(4, 10, std::nullopt); },
         rellena("21Fijo 21", 39)},
        {"440 last", [] { return TextoEtiqueta(4, 81, std::nullopt); }, rellena("99Fijo 29", 39)},
    });
    // A format that begins with 01 has no header line of its own; the made-up one from
    // CabeceraFormato begins with 00191.
    EXPECT_TRUE(SinCabecera(u"01001"_s));
    EXPECT_FALSE(SinCabecera(u"00191"_s));
    GLOB740::TextosFijos = guardados;
}

TEST(RegistrosGrupo, Teclas)
{
    // In step 3 a line for a later key leaves the requested key unassigned, sent as 999, whereas a
    // line for an earlier key goes out under its own number. TeclaTVO returns an optional; the
    // cases dereference it because each of these numbers fits in five digits.
    comprobar({
        {"0 direct PLU", [] { return TeclaKLD(1, 0, u"001:0000071"_s); }, "0010000071"},
        {"40 tare", [] { return TeclaKLD(2, 0, u"01:0500"_s); }, "010500"},
        {"70 its key", [] { return TeclaKLD(3, 2, u"002:045"_s); }, "002045"},
        {"70 a later key's line", [] { return TeclaKLD(3, 1, u"002:045"_s); }, "001999"},
        {"70 an earlier key's line", [] { return TeclaKLD(3, 6, u"002:045"_s); }, "002045"},
        {"70 no line", [] { return TeclaKLD(3, 9, {}); }, "009999"},
        {"38 key 3 of kind P",
         [] { return *TeclaTVO(1, 3, u"03:P:000123"_s); },
         "01003"
         "00"
         "00123"},
        {"38 key 3 of kind T",
         [] { return *TeclaTVO(1, 3, u"03:T:000123"_s); },
         "01003"
         "01"
         "00123"},
        {"38 empty position",
         [] { return *TeclaTVO(1, 3, {}); },
         "01003"
         "0000000"},
        {"38 a later key's line",
         [] { return *TeclaTVO(12, 3, u"05:P:000001"_s); },
         "12003"
         "0000000"},
    });
    // No record at all, rather than one with digits cut off that would carry a different number.
    EXPECT_FALSE(TeclaTVO(1, 3, u"03:P:123456"_s)) << "a number wider than five digits";
}

TEST(RegistrosGrupo, LineasRellenas)
{
    const QString texto = u"1:0000071\r\n 5:0000005 \r\n\r\n7:0000007"_s;
    // Read and moved on by every call, so the calls below depend on their order.
    int linea = 1;
    QString l;
    // Nine characters are filled with zeros on the left to the width of eleven.
    EXPECT_TRUE(SiguienteLineaRellena(linea, texto, 11, l));
    EXPECT_EQ(l, u"001:0000071"_s);
    EXPECT_TRUE(SiguienteLineaRellena(linea, texto, 11, l));
    // The blanks around the stored line are removed before it is filled.
    EXPECT_EQ(l, u"005:0000005"_s);
    EXPECT_FALSE(SiguienteLineaRellena(linea, texto, 11, l)) << "a blank line ends the list";
    // The blank line returned false but was still passed over, so this call reads the fourth line.
    EXPECT_TRUE(SiguienteLineaRellena(linea, texto, 7, l));
    EXPECT_EQ(l, u"7:0000007"_s) << "a line as wide as its field or wider stays";
    EXPECT_FALSE(SiguienteLineaRellena(linea, texto, 11, l));
}

TEST(RegistrosGrupo, FinDeDatosDeCaja)
{
    // For 2057 the thirteen bytes after the first two must all be blank; what follows them does
    // not matter. A non-blank thirteenth byte or a record too short to hold them is not the end.
    EXPECT_TRUE(FinDatosCaja(2057, "01" + blancos(13) + "99"));
    EXPECT_FALSE(FinDatosCaja(2057, "01" + blancos(12) + "x"));
    EXPECT_FALSE(FinDatosCaja(2057, "01" + blancos(5)));
    // For 2060 the start 0099 decides, whatever comes after it; the same bytes under 2061 are no
    // end mark.
    EXPECT_TRUE(FinDatosCaja(2060, "0099123"));
    EXPECT_FALSE(FinDatosCaja(2060, "0098"));
    EXPECT_FALSE(FinDatosCaja(2061, "0099"));
}

} // namespace
