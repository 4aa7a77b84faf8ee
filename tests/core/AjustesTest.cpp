/*
 * Checks how the program's settings get their defaults, are read from an INI file and are written
 * back to it. The settings are global variables, so a test first puts them in a known state, then
 * reads or writes a file and compares the variables or the raw bytes. A temporary folder stands in
 * for the start folder, and a fixed clock and chosen regional settings keep the results
 * repeatable. LeerIni settles which file GrabarIni will write, so it has to run before a test
 * writes; LeerIniDe applies a given file each time it is called.
 */
#include "ConLocale.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Glob740Rutas.h"

#include "CarpetaPrueba.h"
#include "FinesDeLinea.h"
#include "Reloj.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include <functional>

using namespace GLOB740;

namespace {

// Reads up to the terminating null, so texts with characters such as € or ó can be written as
// plain u"" literals.
QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// QT740_TEST_DATA has to be a string literal, because it is joined to "/ini/" at compile time.
QString fixture(const char *nombre)
{
    return QStringLiteral(QT740_TEST_DATA "/ini/") + QLatin1String(nombre);
}

// Opens without text mode, so CR and LF arrive unchanged and files can be compared byte for byte.
// A file that cannot be opened gives an empty array, just like an empty file.
QByteArray bytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Defaults of a Spanish installation, as at start-up before the file is read,
// kept under the regional settings the test has chosen (FijarIdioma would
// set the Spanish ones).
void defectos()
{
    // A default-constructed QLocale copies the current default, so it must be taken before
    // FijarIdioma and put back before the constants and defaults are built.
    const QLocale region;
    FijarIdioma(0);
    QLocale::setDefault(region);
    ConstantesIdioma();
    MAIN7401::PonerValoresPorDefecto();
}

// A variant that holds no list gives an empty one, so a comparison of contents or size fails
// cleanly instead of needing a check for validity first.
QVariantList lista(const QVariant &v)
{
    return v.toList();
}

// Every test starts as a new run of the program.
class Ajustes : public testing::Test
{
protected:
    // LeerIni applies the file once per run. Without forgetting that, a later test's LeerIni would
    // leave the settings alone and GrabarIni could still aim at an earlier test's folder.
    void SetUp() override { OlvidarLecturaIni(); }
    void TearDown() override
    {
        // Language is global too: the currency test ends in language 5, which would otherwise
        // carry over into the next test.
        OlvidarLecturaIni();
        FijarIdioma(0);
    }
};

} // namespace

TEST_F(Ajustes, DefaultsOfEverySetting)
{
    // The folder must exist before defectos(), because the default database path is expected
    // inside it.
    CarpetaPrueba dir;
    // The extra 500 ms show that the session start is cut to whole seconds: 9:30:15.500 is
    // expected as 9:30:15.
    Reloj::fijar(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 15, 500)));
    defectos();
    Reloj::soltar();

    EXPECT_EQ(TeclasModelo[1], 125);
    EXPECT_EQ(TeclasModelo[8], 66);
    EXPECT_EQ(DirTrabajo, QDir::currentPath());
    EXPECT_EQ(RutaBD, dir.ruta(s(u"QT740.MDB")));
    EXPECT_EQ(TiempoLimite, 10000);
    EXPECT_EQ(TiempoCero, 150000);
    EXPECT_EQ(TiempoACK, 2000);
    for (int n = 1; n <= 4; ++n) {
        const CanalCom &c = Canales[n];
        EXPECT_EQ(c.Puerto, n);
        EXPECT_EQ(c.RS232, s(u"9600,O,7,1"));
        EXPECT_EQ(c.IniMdm[0], s(u"AT&FE0V0Q0Y1L3"));
        EXPECT_EQ(c.IniMdm[3], s(u"AT&A0"));
        EXPECT_EQ(c.IniMdm[8], QString());
        // The number is the index of the last part in use, and entry 0 is not counted: with text
        // in entry 3 as the last one, it is 3.
        EXPECT_EQ(c.NumIniMdm, 3);
        EXPECT_EQ(c.PfxDial, s(u"ATDT"));
        EXPECT_EQ(c.Espera, 40);
        EXPECT_EQ(c.ATHang, 10000);
        EXPECT_EQ(c.ControlLinea, 1);
    }
    EXPECT_EQ(InicioSesion, QDateTime(QDate(2024, 5, 17), QTime(9, 30, 15)));
    EXPECT_EQ(FechaCero, InicioSesion);
    EXPECT_FALSE(PeriodosSesion.isValid()) << "no list";
    EXPECT_EQ(HoraApertura, QTime(8, 0));
    EXPECT_EQ(HoraCierre, QTime(20, 0));
    EXPECT_FLOAT_EQ(ToleranciaHorario, 0.25f);
    EXPECT_EQ(lista(ColumnasRapidas), (QVariantList{1, 1, 2, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lista(CamposAltaModo), (QVariantList{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lista(CamposAltaValor).size(), 6);
    EXPECT_EQ(lista(CamposAltaValor).at(0).toInt(), -1);
    EXPECT_EQ(lista(OpcStockCompras), (QVariantList{0, 0}));
    // The default holds two values, while a list read from a file is filled up to four, so code
    // that uses it can meet both lengths.
    EXPECT_EQ(lista(OpcCalcPrecios), (QVariantList{false, 0}));
    EXPECT_EQ(EnviarGrupos, 1);
    EXPECT_EQ(EnviarPLUs, 1);
    EXPECT_FALSE(MenuPersonal.isValid());
}

TEST_F(Ajustes, NationalCurrencyByLanguage)
{
    // Symbols are three characters wide and padded with blanks on either side, as in "  F" and "Zl
    // ".
    const struct
    {
        int idioma;
        const char16_t *simbolo;
        float cambio;
        int decimales;
    } casos[] = {
        {0, u"Pts", 166.386f, 0},
        {1, u"Lir", 1936.27f, 0},
        {2, u"  F", 6.55957f, 2},
        {3, u"Pnd", 1, 2},
        {4, u"Zl ", 1, 2},
        {5, u"   ", 1, 0}, // a factor of 0 would be divided by
    };
    CarpetaPrueba dir;
    for (const auto &c : casos) {
        // The defaults are set directly here, because defectos() would put the language back to 0
        // and test the same row six times.
        FijarIdioma(c.idioma);
        MAIN7401::PonerValoresPorDefecto();
        EXPECT_EQ(NombreMoneda[0], s(c.simbolo)) << c.idioma;
        EXPECT_EQ(NombreMoneda[1], s(u"Eur"));
        EXPECT_FLOAT_EQ(CambioEuro, c.cambio) << c.idioma;
        EXPECT_EQ(DecimalesNacional, c.decimales) << c.idioma;
    }
}

TEST_F(Ajustes, BuiltInLabelTextsFollowTheCurrencyOfStorage)
{
    CarpetaPrueba dir;
    defectos();
    MAIN7401::TextosEtiquetaDefecto();
    EXPECT_EQ(TextosFijos[1], s(u"kg"));
    EXPECT_EQ(TextosFijos[2], s(u"€/kg"));
    EXPECT_EQ(TextosFijos[3], s(u"€"));
    EXPECT_EQ(TextosFijos[4], s(u"€/100g"));
    EXPECT_EQ(TextosFijos[20], s(u"CONSERVAR ENTRE 0 Y +4 C"));
    // Index 0 is the national currency and 1, the default, the euro. The label texts are built
    // when TextosEtiquetaDefecto runs, so it has to be called again after the index changes.
    ixMonedaNativa = 0;
    MAIN7401::TextosEtiquetaDefecto();
    EXPECT_EQ(TextosFijos[2], s(u"  P/kg")) << "leading blanks kept";
    EXPECT_EQ(TextosFijos[3], s(u"Ptas"));
    EXPECT_EQ(TextosFijos[4], s(u"P/100g"));
}

TEST_F(Ajustes, IndexedKeys)
{
    // The key is built complete with its equals sign and a blank, ready for a value to be added.
    EXPECT_EQ(ClaveIndice(s(u"Puerto"), 1), s(u"Puerto(1)= "));
    EXPECT_EQ(ClaveIndice(s(u"TextoEtiquetas"), 40), s(u"TextoEtiquetas(40)= "));

    // The index goes through a number conversion, so inner blanks are accepted and 2.5 gives 2. A
    // key with text after the bracket, two brackets, no number or a number too large is refused as
    // a whole.
    const struct
    {
        const char16_t *clave;
        bool parte;
        const char16_t *nombre;
        int indice;
    } casos[] = {
        {u"PUERTO(1)", true, u"PUERTO", 1},
        {u"TEXTOETIQUETAS( 25 )", true, u"TEXTOETIQUETAS", 25},
        {u"PUERTO(2.5)", true, u"PUERTO", 2},
        {u"PUERTO(-1)", true, u"PUERTO", -1},
        {u"PUERTO", false, u"PUERTO", 99},
        {u"PUERTO(1", false, u"PUERTO(1", 99},
        {u"PUERTO(1)X", false, u"PUERTO(1)X", 99},
        {u"PUERTO()", false, u"PUERTO()", 99},
        {u"PUERTO(A)", false, u"PUERTO(A)", 99},
        {u"A(1)(2)", false, u"A(1)(2)", 99},
        {u"PUERTO(99999)", false, u"PUERTO(99999)", 99},
    };
    for (const auto &c : casos) {
        QString clave = s(c.clave);
        // Both arguments are changed in place. 99 is the index of no accepted case, so finding it
        // again shows that a refused key leaves name and index untouched.
        int indice = 99;
        EXPECT_EQ(IndiceClave(clave, indice), c.parte) << clave.toStdString();
        EXPECT_EQ(clave, s(c.nombre));
        EXPECT_EQ(indice, c.indice) << clave.toStdString();
    }
}

TEST_F(Ajustes, RutaCompletaJoinsWithOneSlash)
{
    // Without a second argument the folder is DirTrabajo. A slash is added just where the folder
    // does not already end in one, so "/" gives "/QT740.INI" and not "//QT740.INI".
    DirTrabajo = s(u"/srv/Tienda");
    EXPECT_EQ(RutaCompleta(s(u"QT740.INI")), s(u"/srv/Tienda/QT740.INI"));
    EXPECT_EQ(RutaCompleta(s(u"QT740.INI"), s(u"/")), s(u"/QT740.INI"));
    EXPECT_EQ(RutaCompleta(s(u"QT740.INI"), s(u"/datos/")), s(u"/datos/QT740.INI"));
}

// A name the user typed stays a plain file of the home folder.
TEST_F(Ajustes, RutaSalidaTakesPlainNamesOnly)
{
    DirTrabajo = s(u"/srv/Tienda");
    // A leading dot is accepted, but two dots in a row refuse a name even in the middle, as in
    // a..b. Slashes of both kinds, a drive prefix and a line break refuse it as well.
    const struct
    {
        const char16_t *nombre;
        const char16_t *ruta; // "" refused
    } casos[] = {
        {u"x.EXP", u"/srv/Tienda/x.EXP"},
        {u"ventas marzo.txt", u"/srv/Tienda/ventas marzo.txt"},
        {u".oculto", u"/srv/Tienda/.oculto"},
        {u"", u""},
        {u".", u""},
        {u"..", u""},
        {u"../x", u""},
        {u"a/../../x", u""},
        {u"/etc/passwd", u""},
        {u"sub/x.EXP", u""},
        {u"..\\x", u""},
        {u"c:\\x.EXP", u""},
        {u"a..b", u""},
        {u"x\nEXP", u""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RutaSalida(s(c.nombre)), s(c.ruta)) << s(c.nombre).toStdString();
}

// Each fixture applied on top of the defaults, under Spanish and C regional
// settings: the file reads the same either way.
TEST_F(Ajustes, ReadingFixtures)
{
    // The checks capture nothing, since they compare global settings. Each one relies on the
    // defaults set just before its file is read.
    const struct
    {
        const char *fichero;
        std::function<void()> comprobar;
    } casos[] = {
        {"claves.ini",
         [] {
             EXPECT_EQ(TiempoLimite, 500) << "keys in any case";
             EXPECT_EQ(DireccionPC, 3) << "blanks around key and value";
             EXPECT_EQ(DirTrabajo, s(u"/srv/Tienda/Datos")) << "paths keep their case";
             EXPECT_EQ(RutaBD, s(u"/srv/Tienda/Datos/qt740.mdb"));
             EXPECT_EQ(DirCopias, s(u"/media/Copias/QT.bak"));
             EXPECT_EQ(Canales[2].Puerto, 6);
             // A channel's default port is its own number, so 1 here and 4 below show that the
             // stray keys changed neither end of the array.
             EXPECT_EQ(Canales[1].Puerto, 1) << "Puerto(5) and Puerto without index ignored";
             EXPECT_EQ(Canales[4].Puerto, 4);
             EXPECT_EQ(TextosFijos[25], s(u"Texto veinticinco"));
             EXPECT_FALSE(MenuPersonal.isValid()) << "Personal(0) ignored";
             // Lines that cannot be used keep their setting and nothing else is lost.
             EXPECT_EQ(TiempoCero, 150000) << "no number";
             EXPECT_EQ(TiempoACK, 2000) << "too large for 32 bits";
             EXPECT_EQ(ReintentosManual, 0) << "too large for 16 bits";
             EXPECT_EQ(ixMonedaNativa, 1) << "too large for a byte";
             EXPECT_FLOAT_EQ(CambioEuro, 166.386f);
             EXPECT_EQ(InicioSesion.date(), QDate(2024, 5, 17)) << "a date that is none";
             EXPECT_FALSE(PeriodosSesion.isValid()) << "a period that is no number";
             EXPECT_EQ(FactorTVO, 2500);
             EXPECT_EQ(HoraApertura, QTime(8, 0)) << "a missing key keeps its default";
             EXPECT_EQ(lista(ColumnasRapidas).size(), 10);
             EXPECT_EQ(EstadoSesion, 2);
             EXPECT_EQ(Canales[3].RS232, s(u"4800,E,7,2")) << "channel texts upper-cased";
             EXPECT_EQ(Canales[3].PfxDial, s(u"ATDP"));
             EXPECT_EQ(Canales[1].Device, 2) << "halves to the even neighbour";
             EXPECT_EQ(Canales[1].Intentos, 4);
         }},
        {"compuestos.ini",
         [] {
             EXPECT_EQ(lista(OpcCalcPrecios), (QVariantList{true, 5, false, 0}))
                 << "two values still make four";
             EXPECT_TRUE(DiasCierre[1]) << "seventh word is day 1";
             EXPECT_FALSE(DiasCierre[2]);
             EXPECT_TRUE(DiasCierre[3]);
             for (int d = 4; d <= 7; ++d)
                 EXPECT_FALSE(DiasCierre[d]) << d;
             EXPECT_EQ(lista(ColumnasRapidas), (QVariantList{2, 2, 2, 0, 1, 0, 0, 0, 0, 0}));
             EXPECT_EQ(lista(CamposAltaModo), (QVariantList{0, 0, 0, 0, 0, 0}));
             // Six empty strings take the place of the default list, whose first entry is -1.
             EXPECT_EQ(lista(CamposAltaValor), (QVariantList(6, QString())));
             EXPECT_EQ(EnviarGrupos, 0);
             EXPECT_EQ(EnviarPLUs, 2);
             EXPECT_EQ(lista(OpcStockCompras), (QVariantList{1, 2}));
             // Blanks before a value are dropped on reading and the rest is filled up to three
             // characters, so "  F" comes back as "F  ".
             EXPECT_EQ(NombreMoneda[0], s(u"F  ")) << "leading blanks lost";
             EXPECT_EQ(NombreMoneda[1], s(u"Eur"));
             EXPECT_FLOAT_EQ(CambioEuro, 6.55957f);
             EXPECT_FLOAT_EQ(ToleranciaHorario, 0.1f);
             EXPECT_EQ(lista(PeriodosSesion), (QVariantList{12, 13, 14}));
             EXPECT_EQ(Canales[1].NumIniMdm, 3);
             EXPECT_EQ(Canales[1].IniMdm[1], s(u"AT&C1"));
             // An empty part in the middle keeps its place and is counted, so X stays in entry 3
             // and the number is 3.
             EXPECT_EQ(Canales[1].IniMdm[2], QString());
             EXPECT_EQ(Canales[1].IniMdm[3], s(u"X"));
             EXPECT_EQ(Canales[2].NumIniMdm, 0);
             EXPECT_EQ(Canales[3].NumIniMdm, 8) << "parts after the eighth ignored";
             EXPECT_EQ(Canales[3].IniMdm[8], s(u"H"));
             EXPECT_EQ(Canales[4].NumIniMdm, 1) << "a final ; adds no part";
             // Reading one part lowers the number but does not clear the rest, so code that walks
             // the parts must stop at NumIniMdm and not at the first empty text.
             EXPECT_EQ(Canales[4].IniMdm[2], s(u"AT&D2")) << "entries above keep their text";
             EXPECT_EQ(PrefijoAlta, s(u"02")) << "leading zeros kept";
             EXPECT_EQ(HoraApertura, QTime(7, 30));
             EXPECT_EQ(HoraCierre, QTime(21, 15));
             EXPECT_EQ(InicioSesion, QDateTime(QDate(2001, 3, 5), QTime(14, 30)));
             EXPECT_EQ(FechaCero, QDateTime(QDate(2001, 3, 4), QTime(23, 0)));
             EXPECT_EQ(ixMonedaNativa, 0);
         }},
        {"personal.ini",
         [] {
             const QVariantList l = lista(MenuPersonal);
             // Guards the indexing below. A failed ASSERT leaves just this lambda, not the test
             // that calls it.
             ASSERT_EQ(l.size(), 5);
             EXPECT_FALSE(l[0].isValid());
             EXPECT_FALSE(l[1].isValid());
             EXPECT_EQ(l[2].toStringList(), (QStringList{s(u"Cierre diario"), s(u"Cierre")}))
                 << "case kept";
             EXPECT_FALSE(l[3].isValid());
             EXPECT_EQ(l[4].toStringList(), (QStringList{s(u"Sólo título"), QString()}));
             EXPECT_EQ(NombreMoneda[0], s(u"ABC"));
             EXPECT_EQ(NombreMoneda[1], s(u"   "));
         }},
        {"lf.ini",
         [] {
             EXPECT_EQ(TiempoLimite, 700) << "LF line ends read too";
             EXPECT_EQ(DireccionPC, 5);
             EXPECT_EQ(PrefijoAlta, QString()) << "an empty prefix stays empty";
         }},
    };
    for (const QLocale &l : {kEspana, QLocale::c()}) {
        // Must come before defectos(), which keeps whatever regional settings it finds. They end
        // with the loop body, so the next round starts afresh.
        const ConLocale locale(l);
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.fichero) + " " + l.name().toStdString());
            CarpetaPrueba dir;
            // One check in claves.ini expects the session date to stay at its default, so the
            // default must be a known day.
            Reloj::fijar(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 15)));
            defectos();
            Reloj::soltar();
            ASSERT_TRUE(LeerIniDe(fixture(c.fichero)));
            c.comprobar();
        }
    }
}

// Session dates are written day first and read day first whatever the
// regional settings of the writer and of the reader: 5 March stays 5 March
// and a day above 12 is not lost.
TEST_F(Ajustes, SessionDatesKeepTheirDayAndMonthAcrossMachines)
{
    // Day 18 cannot be a month, so swapping day and month would lose this date; 5 March would
    // silently turn into 3 May.
    const QDateTime hasta(QDate(2026, 12, 18), QTime(4, 57, 33));
    const QDateTime cero(QDate(2025, 3, 5), QTime(0, 0));
    for (const QLocale &escritor : kMaquinas) {
        for (const QLocale &lector : kMaquinas) {
            SCOPED_TRACE(escritor.name().toStdString() + " to " + lector.name().toStdString());
            // Each round has a new folder. Forgetting the last read and calling LeerIni there,
            // with no file present, makes GrabarIni write into this folder.
            OlvidarLecturaIni();
            CarpetaPrueba dir;
            LeerIni();
            defectos();
            InicioSesion = hasta;
            FechaCero = cero;
            {
                const ConLocale l(escritor);
                ASSERT_TRUE(GrabarIni());
            }
            const QByteArray escrito = bytes(dir.ruta(s(u"QT740.INI")));
            // The ó is the single byte F3 in the file, so raw bytes are searched. The line breaks
            // on both sides show that the date is the whole value.
            EXPECT_TRUE(escrito.contains("\r\nSesi\xF3nHasta= 18/12/2026 04:57:33\r\n"));
            // A time of midnight is left out, and a date without time reads back as 0:00.
            EXPECT_TRUE(escrito.contains("\r\nSesi\xF3nACero= 05/03/2025\r\n"));
            // Wipes both dates, so a match afterwards can come from the file alone.
            defectos();
            const ConLocale l(lector);
            ASSERT_TRUE(LeerIniDe(dir.ruta(s(u"QT740.INI"))));
            EXPECT_EQ(InicioSesion, hasta);
            EXPECT_EQ(FechaCero, cero);
        }
    }
}

TEST_F(Ajustes, StartUpReadAppliesTheFileThenTheBuiltInTexts)
{
    CarpetaPrueba dir;
    // The added line selects the national currency. Text 3 can become "Ptas" just because the file
    // is applied before the label texts are built.
    dir.escribir(s(u"QT740.INI"), bytes(fixture("personal.ini")) + "MonedaNativa= 0\r\n");
    // Language 5 has a blank symbol by default, so "ABC" below must come from the file.
    FijarIdioma(5);
    MAIN7401::ValoresPorDefecto();
    EXPECT_EQ(TextosFijos[5], s(u"PESO")) << "built-in texts always from the string table";
    EXPECT_EQ(TextosFijos[3], s(u"Ptas"));
    EXPECT_EQ(NombreMoneda[0], s(u"ABC")) << "the file's symbol over the blank default";
    EXPECT_FLOAT_EQ(CambioEuro, 1);
    EXPECT_EQ(RutaIni(), dir.ruta(s(u"QT740.INI")));
}

TEST_F(Ajustes, MissingFileKeepsDefaultsAndIsCreatedOnWrite)
{
    CarpetaPrueba dir;
    FijarIdioma(0);
    MAIN7401::ValoresPorDefecto();
    EXPECT_EQ(TiempoLimite, 10000);
    EXPECT_EQ(TextosFijos[1], s(u"kg"));
    EXPECT_FALSE(QFile::exists(dir.ruta(s(u"QT740.INI"))));
    ASSERT_TRUE(GrabarIni());
    EXPECT_TRUE(QFile::exists(dir.ruta(s(u"QT740.INI"))));
    // Compares the whole list of files, so a leftover under another visible name would fail the
    // test.
    EXPECT_EQ(QDir(dir.ruta()).entryList(QDir::Files), QStringList{s(u"QT740.INI")})
        << "no temporary file left behind";
}

// The file read at start-up is the file written, even when the settings name
// another home folder, and asking to read it again at run time does not put
// its older values over live settings.
TEST_F(Ajustes, WritesTheFileItReadAndNeverRereadsIt)
{
    CarpetaPrueba dir;
    const QString otra = dir.ruta(s(u"Otra Casa"));
    QDir().mkpath(otra);
    // HomeDir changes DirTrabajo while the file is being read. From then on, the folder in force
    // is no longer the one the file came from.
    dir.escribir(s(u"QT740.INI"), "HomeDir= " + otra.toUtf8() + "\r\nTimeOut= 500\r\n");
    FijarIdioma(0);
    MAIN7401::ValoresPorDefecto();
    ASSERT_EQ(DirTrabajo, otra);
    ASSERT_EQ(TiempoLimite, 500);

    TiempoLimite = 800;
    ASSERT_TRUE(GrabarIni());
    EXPECT_FALSE(QFile::exists(otra + s(u"/QT740.INI")));
    // A number is written with a blank of its own after the one that ends the key, hence two
    // blanks before 800.
    EXPECT_TRUE(bytes(dir.ruta(s(u"QT740.INI"))).contains("TimeOut=  800\r\n"));

    TiempoLimite = 900;
    // File and memory now differ, 100 against 900, so the value afterwards tells whether LeerIni
    // applied the file a second time.
    dir.escribir(s(u"QT740.INI"), "TimeOut= 100\r\n");
    LeerIni();
    EXPECT_EQ(TiempoLimite, 900);
}

namespace {
// The settings behind the golden files.
void ajustesDeReferencia()
{
    defectos();
    DirTrabajo = s(u"/srv/Tienda Centro");
    RutaBD = s(u"/srv/Tienda Centro/QT740.MDB");
    DirCopias = s(u"/srv/copias/Qt740.bak");
    DireccionPC = 3;
    OpcCalcPrecios = QVariantList{true, 5, false, 30};
    Canales[2].Device = 3;
    Canales[2].RS232 = s(u"19200,N,8,1");
    Canales[2].IniMdm[0] = s(u"ATZ");
    Canales[2].IniMdm[1] = s(u"AT&C1");
    // An empty part between two filled ones has to survive writing and reading; NumIniMdm stays at
    // its default of 3.
    Canales[2].IniMdm[2] = QString();
    Canales[2].IniMdm[3] = s(u"ATM0");
    Canales[2].PfxDial = s(u"ATDP");
    Canales[2].ControlLinea = 3;
    EstadoSesion = 1;
    InicioSesion = QDateTime(QDate(2024, 5, 17), QTime(9, 30, 15));
    FechaCero = QDateTime(QDate(2024, 5, 17), QTime(0, 0));
    PeriodosSesion = QVariantList{12, 13};
    HoraCierre = QTime(20, 30);
    ixMonedaPreferente = 0;
    DiasCierre[1] = true;
    UltimoPedido = 41;
    UltimoInventario = 7;
    EnviarGrupos = 2;
    EnviarPLUs = 0;
    OpcStockCompras = QVariantList{1, 0};
    TextosFijos[21] = s(u"OFERTA");
    TextosFijos[40] = s(u"FIN");
    PrefijoAlta = s(u"02");
    // The invalid entry in the middle is a gap in the menu. It must not close up: the round trip
    // expects three entries again.
    MenuPersonal = QVariantList{QStringList{s(u"Cierre diario"), s(u"cierre")},
                                QVariant(),
                                QStringList{s(u"Pedidos"), s(u"pedidos")}};
}
} // namespace

struct CasoIni
{
    const char *locale; // "es" or "C"
    const char *entrada;
    const char *salida;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CasoIni. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const CasoIni &c, std::ostream *os)
{
    *os << c.entrada << " to " << c.salida << " under " << c.locale;
}

class IniGolden : public testing::TestWithParam<CasoIni>
{
protected:
    void SetUp() override { OlvidarLecturaIni(); }

    QLocale locale() const
    {
        // Wrapping the pointer in a QByteArray compares the characters; two plain pointers would
        // be compared by address. Any text other than "es" means C.
        return QByteArray(GetParam().locale) == "es" ? kEspana : QLocale::c();
    }
};

// Ignores the input file of the case, so the four cases check each of the two golden files twice.
TEST_P(IniGolden, GrabarIniWritesTheGoldenFileByteForByte)
{
    const ConLocale l(locale());
    CarpetaPrueba dir;
    LeerIni(); // no file: the start folder's QT740.INI is the one written
    ajustesDeReferencia();
    ASSERT_TRUE(GrabarIni());
    EXPECT_EQ(bytes(dir.ruta(s(u"QT740.INI"))), bytes(fixture(GetParam().salida)));
}

// Read, write, read again: the file written is the file read, under either
// regional settings, and a file written under one reads right under the other.
TEST_P(IniGolden, RoundTripKeepsEverySetting)
{
    const ConLocale l(locale());
    CarpetaPrueba dir;
    LeerIni();
    defectos();
    ASSERT_TRUE(LeerIniDe(fixture(GetParam().entrada)));
    // A reading error that writing happens to undo would pass the byte comparison, so a few
    // settings are checked directly before the file is written.
    EXPECT_EQ(lista(MenuPersonal).size(), 3);
    EXPECT_EQ(Canales[2].NumIniMdm, 3);
    EXPECT_FLOAT_EQ(CambioEuro, 166.386f);
    EXPECT_EQ(FechaCero, QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
    ASSERT_TRUE(GrabarIni());
    EXPECT_EQ(bytes(dir.ruta(s(u"QT740.INI"))), bytes(fixture(GetParam().salida)));
}

// The first two cases read and write under the same regional settings, the last two cross them.
// The expected output follows the settings in force when writing, not the file that was read.
INSTANTIATE_TEST_SUITE_P(Locales,
                         IniGolden,
                         testing::Values(CasoIni{"es", "golden-es.ini", "golden-es.ini"},
                                         CasoIni{"C", "golden-c.ini", "golden-c.ini"},
                                         CasoIni{"C", "golden-es.ini", "golden-c.ini"},
                                         CasoIni{"es", "golden-c.ini", "golden-es.ini"}));

TEST_F(Ajustes, LineBreaksInsideAValueCannotForgeSettings)
{
    CarpetaPrueba dir;
    LeerIni();
    defectos();
    // Written unchanged, this text would put BaseDatos on a line of its own, where it would be
    // read as a setting. GrabarIni writes one blank for CR and one for LF, hence the two blanks
    // expected below.
    TextosFijos[21] = s(u"DOS\r\nBaseDatos= /tmp/otra.mdb");
    ASSERT_TRUE(GrabarIni());
    const QString antes = RutaBD;
    defectos();
    RutaBD = antes;
    ASSERT_TRUE(LeerIniDe(dir.ruta(s(u"QT740.INI"))));
    EXPECT_EQ(RutaBD, antes);
    EXPECT_EQ(TextosFijos[21], s(u"DOS  BaseDatos= /tmp/otra.mdb"));
}

// The settings file reads alike whatever its line ends.
TEST_F(Ajustes, AnyLineEndReadsTheSame)
{
    CarpetaPrueba dir;
    for (const FinesDeLinea::Caso &c :
         FinesDeLinea::Casos({s(u"WhoAmI=  7"),
                              s(u"TimeOut=  4321"),
                              s(u"CopiaSeguridad= /srv/copias/Qt740.bak")})) {
        SCOPED_TRACE(c.nombre.toStdString());
        // Resets the three settings in each round, so values read in the round before cannot make
        // this one pass.
        defectos();
        ASSERT_TRUE(LeerIniDe(dir.escribir(s(u"QT740.INI"), c.bytes)));
        EXPECT_EQ(DireccionPC, 7);
        EXPECT_EQ(TiempoLimite, 4321);
        EXPECT_EQ(DirCopias, s(u"/srv/copias/Qt740.bak"));
    }
}
