// The field list of a label format: its CAMPOS text written and read back
// byte for byte, the capacities, the clipboard text and its checks, and the
// question before leaving a changed format.
#include "ListaCampos.h"

#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "schema/Esquema.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

using namespace Etiquetas;
using namespace Qt::StringLiterals;

namespace {

const QString kCrLf = u"\r\n"_s;
// The origin line of a list nobody has changed: kind 00, label width 191 in the next three
// columns, then top margin 000.
const QString kOrigen = u"001910000000000"_s;

// Members that are not given keep CampoEtq's own defaults. resto runs last, so it can override
// anything set before it; an empty function is skipped.
CampoEtq campo(int tipo, float x, float y, std::function<void(CampoEtq &)> resto = {})
{
    CampoEtq c;
    c.Tipo = qint16(tipo);
    c.X = x;
    c.Y = y;
    if (resto)
        resto(c);
    return c;
}

// The last line gets its CRLF too, as TextoCampos writes it: two lines of 15 characters make a
// text of 34.
QString texto(std::initializer_list<QString> lineas)
{
    QString t;
    for (const QString &l : lineas)
        t += l + kCrLf;
    return t;
}

struct CasoLinea
{
    // Becomes part of the test's name, so it has to be unique in the suite and made of letters and
    // digits.
    const char *nombre;
    CampoEtq campo;
    const char *linea;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoLinea; without it a failure would print the parameter as raw bytes.
void PrintTo(const CasoLinea &c, std::ostream *os)
{
    *os << c.nombre;
}

class LineaCampo : public ::testing::TestWithParam<CasoLinea>
{
};

} // namespace

TEST(ListaCampos, AnEmptyFormatIsItsOriginLine)
{
    ListaCampos l;
    QString t;
    ASSERT_TRUE(l.TextoCampos(t));
    EXPECT_EQ(t, kOrigen + kCrLf);
}

TEST_P(LineaCampo, WrittenAndReadBackByteForByte)
{
    const CasoLinea &c = GetParam();
    ListaCampos l;
    ASSERT_TRUE(l.AgregarCampo(c.campo));
    QString t;
    ASSERT_TRUE(l.TextoCampos(t));
    const QString esperado = texto({kOrigen, QString::fromLatin1(c.linea)});
    EXPECT_EQ(t, esperado);

    // Reading into a fresh list makes sure nothing is left over from the one that wrote the text.
    // The field is compared as well as the text, so a value lost in both directions would still
    // show.
    ListaCampos leida;
    leida.CargaCampos(esperado);
    ASSERT_EQ(leida.NumCampos(), 1);
    EXPECT_EQ(leida.Campo(0), c.campo);
    ASSERT_TRUE(leida.TextoCampos(t));
    EXPECT_EQ(t, esperado);
}

// A line is two digits of kind, three of X and three of Y, then seven columns whose meaning
// depends on the kind. For text kinds the first three of those hold the font plus 14: Peso with
// font 1 gives 01, 012, 040, 015, 000, 0.
INSTANTIATE_TEST_SUITE_P(
    Grupos,
    LineaCampo,
    ::testing::Values(CasoLinea{"Peso",
                                campo(Peso, 12, 40, [](CampoEtq &c) { c.Fuente = 1; }),
                                "010120400150000"},
                      CasoLinea{"LineaTexto",
                                campo(LineaTexto,
                                      20,
                                      30,
                                      [](CampoEtq &c) {
                                          // Splits as 13, 020, 030, 016, 025, 3: font 2 is written
                                          // as 016, then come the text number and the rotation.
                                          c.Fuente = 2;
                                          c.NumTexto = 25;
                                          c.Rotacion = 3;
                                      }),
                                "130200300160253"},
                      CasoLinea{"RazonSocial",
                                campo(RazonSocial, 0, 0, [](CampoEtq &c) { c.NumLinea = 2; }),
                                "160000000140020"},
                      CasoLinea{"Barras",
                                campo(CodigoBarras,
                                      10,
                                      100,
                                      [](CampoEtq &c) {
                                          // A barcode has its height where text has its font: 06,
                                          // 010, 100, 030, 000, 2.
                                          c.Altura = 30;
                                          c.Rotacion = 2;
                                      }),
                                "060101000300002"},
                      CasoLinea{"LineaGrafica",
                                campo(LineaGrafica,
                                      0,
                                      50,
                                      [](CampoEtq &c) {
                                          // Thickness comes before length here: 12, 000, 050, 002,
                                          // 120, 1.
                                          c.Espesor = 2;
                                          c.Longitud = 120;
                                          c.Rotacion = 1;
                                      }),
                                "120000500021201"},
                      CasoLinea{"Rectangulo",
                                campo(Rectangulo,
                                      5,
                                      60,
                                      [](CampoEtq &c) {
                                          // The opposite corner takes both three-digit groups,
                                          // which leaves the last digit for the border: 15, 005,
                                          // 060, 100, 090, 1.
                                          c.X2 = 100;
                                          c.Y2 = 90;
                                          c.Espesor = 1;
                                      }),
                                "150050601000901"}),
    [](const auto &i) { return std::string(i.param.nombre); });

// A value wider than its column is written as the nearest value the column
// holds, so every line stays 15 characters and the text reads back to fields
// that write the same text again.
TEST(ListaCampos, ValuesPastTheirColumnsAreClampedOnWrite)
{
    const struct
    {
        const char *nombre;
        CampoEtq campo;
        const char *linea;
    } casos[] = {
        {"Y of 1000", campo(Peso, 12, 1000), "010129990140000"},
        {"X far past, rotation 12",
         campo(Peso, 1.0e12f, 40, [](CampoEtq &c) { c.Rotacion = 12; }),
         "019990400140009"},
        {"fixed text -150",
         campo(LineaTexto,
               1,
               2,
               [](CampoEtq &c) {
                   // A minus sign takes one of the three columns, so -150 can go no lower than
                   // -99. Font 4 is written as 018.
                   c.Fuente = 4;
                   c.NumTexto = -150;
               }),
         "13001002018-990"},
        {"line 5000 long, 1e9 thick",
         campo(LineaGrafica,
               0,
               50,
               [](CampoEtq &c) {
                   // Both values stop at 999, giving 12, 000, 050, 999, 999, 0.
                   c.Espesor = 1000000000;
                   c.Longitud = 5000;
               }),
         "120000509999990"},
        {"rectangle border 10",
         campo(Rectangulo,
               5,
               60,
               [](CampoEtq &c) {
                   // Y2 becomes -99 and the one-digit border 9, giving 15, 005, 060, 100, -99, 9.
                   c.X2 = 100;
                   c.Y2 = -1000;
                   c.Espesor = 10;
               }),
         "15005060100-999"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        ListaCampos l;
        // The origin line is clamped as well: a width of 1000 is written as 999.
        l.AnchoEtq = 1000;
        ASSERT_TRUE(l.AgregarCampo(c.campo));
        QString t;
        ASSERT_TRUE(l.TextoCampos(t));
        const QString esperado = texto({u"009990000000000"_s, QString::fromLatin1(c.linea)});
        EXPECT_EQ(t, esperado);
        // The fields read back cannot equal the originals once values are clamped, so the check is
        // that they write the same text again.
        ListaCampos leida;
        leida.CargaCampos(t);
        ASSERT_EQ(leida.NumCampos(), 1);
        ASSERT_TRUE(leida.TextoCampos(t));
        EXPECT_EQ(t, esperado);
    }
}

TEST(ListaCampos, PositionsAreRoundedHalfToEven)
{
    ListaCampos l;
    // Ties go to the even neighbour: 190.5 becomes 190 and 3.5 becomes 4. The fields below do the
    // same, with 12.5 and 40.5 going down to 12 and 40 and 13.5 going up to 14.
    l.AnchoEtq = 190.5f;
    l.MargenSuperior = 3.5f;
    l.AgregarCampo(campo(Peso, 12.5f, 40.5f));
    l.AgregarCampo(campo(Peso, 13.5f, 0.4f));
    QString t;
    ASSERT_TRUE(l.TextoCampos(t));
    EXPECT_EQ(t, texto({u"001900040000000"_s, u"010120400140000"_s, u"010140000140000"_s}));
}

TEST(ListaCampos, ANegativePositionIsRefusedUntilItsFieldsGo)
{
    ListaCampos l;
    l.AgregarCampo(campo(Peso, -1, 10));
    l.AgregarCampo(campo(Peso, -3, 12));
    l.AgregarCampo(campo(Precio, 4, 5));
    // -0.5 would round to 0, yet this field goes with the others, so it is the unrounded value
    // that counts as negative.
    l.AgregarCampo(campo(Tara, 7, -0.5f));
    // Filled beforehand so that finding it empty afterwards proves the failed call cleared it.
    QString t = u"x"_s;
    EXPECT_FALSE(l.TextoCampos(t));
    EXPECT_TRUE(t.isEmpty());

    Guion guion;
    guion.responder(Dialogos::vbCancel);
    t = u"x"_s;
    EXPECT_FALSE(l.TextoCamposValido(t));
    EXPECT_TRUE(t.isEmpty());
    // Cancelling keeps all four fields, the valid one included.
    EXPECT_EQ(l.NumCampos(), 4);

    guion.responder(Dialogos::vbOK);
    ASSERT_TRUE(l.TextoCamposValido(t));
    // One OK removes every field with a negative X or Y, even where the two stand next to each
    // other in the list; Precio is the one left.
    EXPECT_EQ(t, texto({kOrigen, u"020040050140000"_s}));
    // One question for each TextoCamposValido call, however many fields are at fault.
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas()[1].texto, u"¿Eliminar los campos con posiciones negativas?");
    EXPECT_EQ(guion.preguntas()[1].estilo, Dialogos::vbOKCancel | Dialogos::vbExclamation);
}

TEST(ListaCampos, ReaderTakesALastLineWithoutCrLfAndTheLastOrigin)
{
    ListaCampos l;
    l.AgregarCampo(campo(Tara, 1, 1));
    // The second origin line comes after a field and still replaces the first, so width 150 and
    // margin 10 win over 180 and 20. The last line has nine characters and no line end.
    l.CargaCampos(u"001800200000000\r\n010120400150000\r\n001500100000000\r\n070010020"_s);
    EXPECT_EQ(l.AnchoEtq, 150);
    EXPECT_EQ(l.MargenSuperior, 10);
    // The Tara field added beforehand is gone: loading replaces the fields and does not append to
    // them.
    ASSERT_EQ(l.NumCampos(), 2);
    EXPECT_EQ(l.Campo(0), campo(Peso, 12, 40, [](CampoEtq &c) { c.Fuente = 1; }));
    // A short line reads zeros for its missing columns; a font column of 0
    // names no font and reads as font 0.
    EXPECT_EQ(l.Campo(1), campo(NombrePLU, 1, 2));
}

TEST(ListaCampos, ReaderSkipsKindsThatAreNoFieldsAndFontsOutOfRange)
{
    ListaCampos l;
    // Kind 19 gives no field, so four of the five lines remain to check below the count of three
    // expected after the origin line is set aside. Font columns 020 and 013 lie outside 014 to 018
    // and read as font 0, but their lines are kept.
    l.CargaCampos(texto({kOrigen,
                         u"190100100140000"_s,
                         u"010100100200000"_s,
                         u"160100100130050"_s,
                         u"02abc0100180001"_s}));
    ASSERT_EQ(l.NumCampos(), 3);
    EXPECT_EQ(l.Campo(0).Tipo, Peso);
    EXPECT_EQ(l.Campo(0).Fuente, 0);
    EXPECT_EQ(l.Campo(1).Fuente, 0);
    EXPECT_EQ(l.Campo(1).NumLinea, 5);
    // Bad digits read as 0.
    EXPECT_EQ(l.Campo(2), campo(Precio, 0, 10, [](CampoEtq &c) {
                  c.Fuente = 4;
                  c.Rotacion = 1;
              }));
}

TEST(ListaCampos, CapacitiesDropFieldsSilently)
{
    QStringList lineas{kOrigen};
    // X carries the running number, so the fields that were kept can be told from the one that was
    // dropped.
    for (int i = 0; i < 31; ++i)
        lineas << u"01%10100140000"_s.arg(i, 3, 10, QChar(u'0'));
    ListaCampos l;
    l.CargaCampos(lineas.join(kCrLf));
    ASSERT_EQ(l.NumCampos(), 30);
    // X is 29 at index 29, so the first 30 lines were kept in order and the last was dropped.
    EXPECT_EQ(l.Campo(29).X, 29);

    // A fifth barcode is dropped; fields of other kinds after it still go in.
    ListaCampos b;
    b.CargaCampos(texto({kOrigen,
                         u"060101000300000"_s,
                         u"060201000300000"_s,
                         u"060301000300000"_s,
                         u"060401000300000"_s,
                         u"060501000300000"_s,
                         u"120000500021201"_s}));
    ASSERT_EQ(b.NumCampos(), 5);
    EXPECT_EQ(b.Campo(3).X, 40);
    EXPECT_EQ(b.Campo(4).Tipo, LineaGrafica);

    // Rectangles and graphic lines have separate limits of ten: filling one does not use up the
    // other, and AgregarCampo returns false for the eleventh of either kind. The 20 fields stay
    // below the overall limit of 30.
    ListaCampos r;
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(r.AgregarCampo(CampoNuevo(Rectangulo, 0)), i < 10) << i;
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(r.AgregarCampo(CampoNuevo(LineaGrafica, 0)), i < 10) << i;
    EXPECT_EQ(r.NumCampos(), 20);
}

TEST(ListaCampos, NewFieldDefaults)
{
    // The second argument ends up in NumTexto. Font and rotation are not listed below, so they
    // must equal CampoEtq's own defaults.
    CampoEtq c = CampoNuevo(LineaTexto, 25);
    EXPECT_EQ(c, campo(LineaTexto, 0, 5, [](CampoEtq &e) {
                  e.NumTexto = 25;
                  e.Altura = 30;
                  e.Longitud = 100;
                  e.Espesor = 1;
                  e.X2 = 100;
                  e.Y2 = 30;
                  e.NumLinea = 1;
              }));
}

// A canvas that records what the list tells it; reading a field back moves
// it one dot right, as dragging its control would.
class LienzoFalso : public LienzoCampos
{
public:
    // Keeps a reference, so the list has to be built before the canvas and outlive it.
    explicit LienzoFalso(ListaCampos &l)
        : lista(l)
    {}
    // Notices go into one shared log as short codes, + for added, - for removed, o for origin and
    // l for read back, so that their order can be compared and not just their number.
    void CampoAgregado(int i) override { avisos << u"+%1"_s.arg(i); }
    void CampoQuitado(int i) override { avisos << u"-%1"_s.arg(i); }
    void OrigenFijado() override { avisos << u"o"_s; }
    void LeeCampo(int i) override
    {
        avisos << u"l%1"_s.arg(i);
        // The change goes through Cambia, with the field's own X as its target, and this is what
        // the test below expects to set Modificado.
        lista.Cambia(lista.Campo(i).X, lista.Campo(i).X + 1);
    }

    ListaCampos &lista;
    QStringList avisos;
};

TEST(ListaCampos, TheCanvasFollowsEveryChange)
{
    ListaCampos l;
    LienzoFalso lienzo(l);
    l.setLienzo(&lienzo);
    l.AgregarCampo(campo(Peso, 1, 1));
    l.AgregarCampo(campo(Peso, 2, 2));
    l.CargaCampos(texto({u"001800000000000"_s,
                         u"060101000300000"_s,
                         u"060201000300000"_s,
                         u"060301000300000"_s,
                         u"060401000300000"_s,
                         u"060501000300000"_s}));
    // Old fields are removed from the last to the first, so the remaining indexes stay valid. Two
    // origin notices follow before any new field, then each added field is read back at once. The
    // fifth barcode is over the limit and causes no notice at all.
    EXPECT_EQ(lienzo.avisos,
              (QStringList{u"+0"_s,
                           u"+1"_s,
                           u"-1"_s,
                           u"-0"_s,
                           u"o"_s,
                           u"o"_s,
                           u"+0"_s,
                           u"l0"_s,
                           u"+1"_s,
                           u"l1"_s,
                           u"+2"_s,
                           u"l2"_s,
                           u"+3"_s,
                           u"l3"_s}));
    // What the canvas read back is the field's now, and marks the change.
    EXPECT_EQ(l.Campo(0).X, 11);
    EXPECT_TRUE(l.Modificado);
}

// ---- Clipboard --------------------------------------------------------------

TEST(ListaCampos, CopyTextEndsWithTheSetLine)
{
    ListaCampos l;
    l.CodigoJuego = u"A1"_s;
    l.AgregarCampo(campo(Peso, 12, 40, [](CampoEtq &c) { c.Fuente = 1; }));
    QString t;
    ASSERT_TRUE(l.TextoCopia(t));
    // The field lines keep their CRLF, an empty line follows, and the KW: line closes the text
    // with no line end of its own.
    EXPECT_EQ(t, kOrigen + kCrLf + u"010120400150000"_s + kCrLf + kCrLf + u"KW:A1"_s);

    QString campos, juego;
    ASSERT_TRUE(ListaCampos::LeePortapapeles(t, campos, juego));
    // Reading drops the empty line and the final CRLF, so the result differs from TextoCampos by
    // that line end; CargaCampos accepts a last line without it.
    EXPECT_EQ(campos, kOrigen + kCrLf + u"010120400150000"_s);
    EXPECT_EQ(juego, u"A1");

    // Without a code the KW: line is still written, just with nothing after the colon.
    l.CodigoJuego.clear();
    ASSERT_TRUE(l.TextoCopia(t));
    EXPECT_TRUE(t.endsWith(kCrLf + kCrLf + u"KW:"_s));

    // A negative position stops the copy just as it stops TextoCampos.
    l.AgregarCampo(campo(Peso, -1, 0));
    EXPECT_FALSE(l.TextoCopia(t));
}

struct CasoPortapapeles
{
    const char *nombre;
    const char *texto;
    bool ok;
    // Compared when ok is true; for refused texts the value is not looked at.
    const char *juego;
};

void PrintTo(const CasoPortapapeles &c, std::ostream *os)
{
    *os << c.nombre;
}

class Portapapeles : public ::testing::TestWithParam<CasoPortapapeles>
{
};

// One bad line refuses the whole text. This is stricter than CargaCampos, which skips kind 19,
// reads zeros for missing columns and takes a font out of range as 0; here the same things are
// errors.
TEST_P(Portapapeles, ChecksEveryLine)
{
    const CasoPortapapeles &c = GetParam();
    QString campos = u"x"_s, juego = u"x"_s;
    EXPECT_EQ(ListaCampos::LeePortapapeles(QString::fromUtf8(c.texto), campos, juego), c.ok);
    if (c.ok) {
        EXPECT_EQ(juego, QString::fromUtf8(c.juego));
    }
}

// Several cases sit right at a limit: a line length of 500 passes and 600 fails, a rectangle
// corner at 191 passes while X 192 fails, and Y 466 is one past 465. Font5 is written as 019,
// which is 5 plus 14.
INSTANTIATE_TEST_SUITE_P(
    Casos,
    Portapapeles,
    ::testing::Values(
        CasoPortapapeles{"ShortLine", "001910000000000\r\n07010020\r\n\r\nKW:", false, ""},
        CasoPortapapeles{"Line600Long", "001910000000000\r\n120000500026001", false, ""},
        CasoPortapapeles{"Line500Long", "001910000000000\r\n120000500025001", true, ""},
        CasoPortapapeles{"LineThickness0", "120000500005001", false, ""},
        CasoPortapapeles{"CodeTrimmed", "001910000000000\r\n\r\nKW:  3 ", true, "3"},
        CasoPortapapeles{"NoCode", "001910000000000\r\n010120400150000\r\n", true, ""},
        CasoPortapapeles{"Kind19", "190000000140000", false, ""},
        CasoPortapapeles{"XOver191", "011920000140000", false, ""},
        CasoPortapapeles{"YOver465", "010004660140000", false, ""},
        CasoPortapapeles{"Font5", "010000000190000", false, ""},
        CasoPortapapeles{"Text41", "130000000140410", false, ""},
        CasoPortapapeles{"Rotation4", "010000000140004", false, ""},
        CasoPortapapeles{"Barcode466High", "060000004660000", false, ""},
        CasoPortapapeles{"RectangleBorder0", "150000001000300", false, ""},
        CasoPortapapeles{"RectangleCorner", "150000001910309", true, ""},
        CasoPortapapeles{"OriginX465", "004650009999999", false, ""},
        CasoPortapapeles{"AnyText", "Hola\r\nKW:1", false, ""}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST(ListaCampos, SetLineAnywhereAndEmptyLinesSkipped)
{
    QString campos, juego;
    ASSERT_TRUE(ListaCampos::LeePortapapeles(
        u"KW:B\r\n001500000000000\r\n\r\n150050601000901\r\n"_s, campos, juego));
    // The field line after KW: is still collected, and the lines are joined again without the
    // empty one.
    EXPECT_EQ(campos, u"001500000000000\r\n150050601000901"_s);
    EXPECT_EQ(juego, u"B");
}

// ---- With a database --------------------------------------------------------

class ConBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is a global that CrearBaseVacia relies on, as it takes no argument, so it has
        // to be set first. GoogleTest builds a new fixture per test, so no data passes from one
        // test to the next.
        GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // The text holds a line break, so the tests also show that a set of several lines comes
        // back unchanged.
        db.Execute(u"INSERT INTO TEXTOSETQ (CODSET, Texto) VALUES ('A', 'uno\r\ndos')"_s);
    }

    Recordset juegos()
    {
        Recordset rs = db.OpenRecordset(u"TEXTOSETQ"_s);
        // Sets are looked up by their code, so the index is chosen before the recordset is handed
        // to CargaCampos.
        rs.setIndex(u"CODSET"_s);
        return rs;
    }

    // Declared before db because members are destroyed in reverse order: the database goes first
    // and the folder holding its file afterwards.
    CarpetaPrueba carpeta;
    BaseDatos db;
};

TEST_F(ConBase, LoadingTakesTheFormatsTextSet)
{
    Recordset rs = juegos();
    ListaCampos l;
    l.CargaCampos(kOrigen, u"A"_s, rs);
    EXPECT_EQ(l.CodigoJuego, u"A");
    EXPECT_EQ(l.JuegoTextos, std::optional<QString>(u"uno\r\ndos"_s));

    // A code with no row in the table is kept, but there is no text set to go with it.
    l.CargaCampos(kOrigen, u"Z"_s, rs);
    EXPECT_EQ(l.CodigoJuego, u"Z");
    EXPECT_FALSE(l.JuegoTextos);

    // Loads a set that exists first; otherwise the checks after the null code would pass on values
    // that were already empty.
    l.CargaCampos(kOrigen, u"A"_s, rs);
    l.CargaCampos(kOrigen, QVariant::fromValue(nullptr), rs);
    EXPECT_TRUE(l.CodigoJuego.isEmpty());
    EXPECT_FALSE(l.JuegoTextos);
}

TEST_F(ConBase, SavingBeforeLeavingAChangedFormat)
{
    for (int n : {1, 2})
        db.Execute(u"INSERT INTO ETIQUETAS (NUMETQ, CAMPOS) VALUES (?, '')"_s, {n});
    Recordset f = db.OpenRecordset(u"ETIQUETAS"_s);
    f.setIndex(u"NUMETQ"_s);
    // Marks format 1 and then moves on to format 2, so that the row to be saved is not the current
    // one.
    const Recordset::Marca primera = f.Bookmark();
    f.MoveNext();

    ListaCampos l;
    l.AgregarCampo(campo(Peso, 12, 40, [](CampoEtq &c) { c.Fuente = 1; }));
    Guion guion;
    // Starts as true to show that the call sets it to false itself when there is nothing to ask.
    bool cancelar = true;
    l.PreguntaGuardar(f, primera, cancelar);
    EXPECT_FALSE(cancelar);
    EXPECT_TRUE(guion.preguntas().isEmpty()) << "unchanged: nothing to ask";

    // Set by hand, because adding a field through AgregarCampo does not count as a change, as the
    // call above shows.
    l.Modificado = true;
    guion.responder(Dialogos::vbNo);
    l.PreguntaGuardar(f, primera, cancelar);
    EXPECT_FALSE(cancelar);
    // The question comes up again after No, so answering No does not clear the change mark.
    guion.responder(Dialogos::vbCancel);
    l.PreguntaGuardar(f, primera, cancelar);
    EXPECT_TRUE(cancelar);
    // Checked after both answers: neither No nor Cancel has written to the format.
    EXPECT_EQ(db.OpenRecordset(u"SELECT CAMPOS FROM ETIQUETAS WHERE NUMETQ=1"_s)[0].toString(),
              QString());

    guion.responder(Dialogos::vbYes);
    l.PreguntaGuardar(f, primera, cancelar);
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(f[u"NUMETQ"].toInt(), 2) << "back on the row it was on";
    EXPECT_EQ(db.OpenRecordset(u"SELECT CAMPOS FROM ETIQUETAS WHERE NUMETQ=1"_s)[0].toString(),
              texto({kOrigen, u"010120400150000"_s}));
    EXPECT_EQ(guion.preguntas().last().texto, u"Se ha modificado el Formato: ¿Guardar cambios?");

    // Refusing to drop a field at a negative position stores nothing.
    l.AgregarCampo(campo(Peso, -2, 0));
    // Two answers are needed: Yes to saving, then Cancel to removing the field at -2. The second
    // turns the whole operation into a cancel, and the row keeps its earlier text.
    guion.responder(Dialogos::vbYes).responder(Dialogos::vbCancel);
    l.PreguntaGuardar(f, primera, cancelar);
    EXPECT_TRUE(cancelar);
    EXPECT_EQ(db.OpenRecordset(u"SELECT CAMPOS FROM ETIQUETAS WHERE NUMETQ=1"_s)[0].toString(),
              texto({kOrigen, u"010120400150000"_s}));
}

// Files from before sets were named by text keep their sets: the numbers
// become their digits, in the sets and in the formats that name them.
TEST_F(ConBase, NumberedSetsOfAnOlderFileAreFoundByText)
{
    // The set from SetUp has the code 'A', which does not fit the numeric column made below.
    db.Execute(u"DELETE FROM TEXTOSETQ"_s);
    for (const auto &[tabla, columna, tipo] :
         {std::tuple{u"ETIQUETAS"_s, u"SETTXT"_s, u"SMALLINT"_s},
          std::tuple{u"TEXTOSETQ"_s, u"CODSET"_s, u"SMALLINT NOT NULL"_s}}) {
        Esquema::DefTabla t = Esquema::leerTabla(db, tabla);
        // This changes the definition in memory; the table itself changes when reconstruir runs.
        t.columna(columna)->definicion = tipo;
        Esquema::reconstruir(db, t);
    }
    db.Execute(u"INSERT INTO TEXTOSETQ (CODSET, Texto) VALUES (3, 'tres'), (7, 'siete')"_s);
    db.Execute(u"INSERT INTO ETIQUETAS (NUMETQ, CAMPOS, SETTXT) VALUES (1, ?, 7)"_s, {kOrigen});
    // Closed before AbrirBaseDatos works on the same file, and opened again once that has
    // finished.
    db.Close();

    // Catches any message shown while opening, so that a failure can print it.
    Guion guion;
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    // typeof is SQLite's own function and gives the stored type, which tells the text "3" from the
    // number 3 when both print alike.
    Recordset c =
        db.OpenRecordset(u"SELECT typeof(CODSET), CODSET FROM TEXTOSETQ ORDER BY CODSET"_s);
    QStringList codigos;
    for (; !c.Eof(); c.MoveNext())
        codigos << c[0].toString() + u' ' + c[1].toString();
    EXPECT_EQ(codigos, (QStringList{u"text 3"_s, u"text 7"_s}));

    Recordset f = db.OpenRecordset(u"SELECT CAMPOS, SETTXT FROM ETIQUETAS WHERE NUMETQ=1"_s);
    Recordset rs = juegos();
    ListaCampos l;
    // Follows the link from end to end: the format's SETTXT of 7 has to find the set now stored as
    // "7". Converting just one of the two tables' columns is not what the test accepts, since both
    // were made numeric above.
    l.CargaCampos(f[u"CAMPOS"].Value(), f[u"SETTXT"].Value(), rs);
    EXPECT_EQ(l.CodigoJuego, u"7");
    EXPECT_EQ(l.JuegoTextos, std::optional<QString>(u"siete"_s));
}
