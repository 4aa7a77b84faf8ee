// The mask printer on a recording printer: how files are cut into masks,
// how each kind of line prints, and values that must stay text.

#include "clsImprimir.h"
#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "Cp1252.h"
#include "ImpresoraGrabadora.h"
#include "ImpresoraPintor.h"
#include "Renderizador.h"
#include "TextoPDF.h"

#include <QImage>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One row of the table below: a mask file, the values for its tags, the mask to print and the
// entries the recording printer must then hold.
struct CasoMascara
{
    // GoogleTest builds the test's name from it, so it must be unique and made of letters, digits
    // or underscores.
    const char *nombre;
    QString fichero; // the mask file, CR LF written as \r\n
    // Tag and value pairs, a list because they are handed over in this order.
    QList<QPair<QString, QString>> datos;
    // Counted from 0; the table also asks for -1 and for numbers past the last mask, which print
    // nothing.
    int mascara;
    QStringList esperado;
};

// Names the case where GoogleTest and CTest list it (not its raw bytes).
void PrintTo(const CasoMascara &c, std::ostream *os)
{
    *os << c.nombre;
}

// GoogleTest makes a new fixture for each case, so no case sees the files of another.
class Mascaras : public ::testing::TestWithParam<CasoMascara>
{
protected:
    CarpetaPrueba carpeta;
};

// "%IMG%" in a mask or a value stands for a picture that exists.
QString conImagen(QString s, const QString &imagen)
{
    // The picture's path is known only at run time, so the table holds this mark and the mask,
    // values and expected entries all pass through here.
    return s.replace(u"%IMG%"_s, imagen);
}

TEST_P(Mascaras, ImprimeLoEsperado)
{
    const CasoMascara &c = GetParam();
    ConLocale es(kEspana);
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString imagen = carpeta.ruta(u"a.bmp"_s);
    ASSERT_TRUE(img.save(imagen, "BMP"));
    // Written as Windows-1252 bytes, in which the middle dot of some masks is the single byte B7.
    const QString ruta =
        carpeta.escribir(u"MASC.TXT"_s, Cp1252::aBytes(conImagen(c.fichero, imagen)));

    ImpresoraGrabadora imp;
    clsImprimir prn(imp);
    prn.CargaMascaras(ruta);
    prn.InicioDatos();
    for (const auto &[tag, dat] : c.datos)
        prn.PonerDato(tag, conImagen(dat, imagen));
    prn.Imprimir(c.mascara);
    QStringList esperado;
    for (const QString &e : c.esperado)
        esperado << conImagen(e, imagen);
    // The whole list is compared, so an extra, lost or reordered entry fails the case too.
    EXPECT_EQ(imp.hechos, esperado);
}

const QString kSep = u"**********\r\n"_s;

// Positions follow from 2 units a character. C centres abcd (8 wide) on 100, giving 96; D ends
// 12,50 (10 wide) at 190, giving 180; X ends the comma at 150, so 7 and 7,25 both start at 146. In
// PosBordesYCentro, H as x and W as y leave the cursor alone, so c follows b at 102. BITMAP takes
// two corners: 10,20 to 50,30 is 40x10, while reversed corners print nothing. In
// TagQueEmpiezaOtro, @FECHA is also replaced inside @FECHA1, giving 15/031. In ValorConSuTag, a
// tag inside an inserted value is left as text.
INSTANTIATE_TEST_SUITE_P(
    Casos,
    Mascaras,
    ::testing::Values(
        CasoMascara{"PrimeraMascara", u"A\r\n"_s + kSep + u"B"_s, {}, 0, {u"0,0:A$"_s}},
        CasoMascara{"SegundaMascara", u"A\r\n"_s + kSep + u"B"_s, {}, 1, {u"0,0:B$"_s}},
        CasoMascara{"SeparadorAlPrincipio", kSep + u"B"_s, {}, 0, {}},
        CasoMascara{"SeparadorAlPrincipioDespues", kSep + u"B"_s, {}, 1, {u"0,0:B$"_s}},
        // Eleven asterisks: the cut leaves the first one as the last line.
        CasoMascara{
            "OnceAsteriscos", u"A\r\n***********\r\nB"_s, {}, 0, {u"0,0:A$"_s, u"0,5:*$"_s}},
        CasoMascara{"OnceAsteriscosDespues", u"A\r\n***********\r\nB"_s, {}, 1, {u"0,0:B$"_s}},
        CasoMascara{"FueraDeRango", u"A\r\n"_s + kSep + u"B\r\n"_s + kSep + u"C"_s, {}, 5, {}},
        CasoMascara{"Negativa", u"A"_s, {}, -1, {}},
        CasoMascara{
            "LineaVaciaYLF", u"a\nb\r\n\r\nc"_s, {}, 0, {u"0,0:a\nb$"_s, u"0,5:$"_s, u"0,10:c$"_s}},
        CasoMascara{
            "PosPasos", u"[POS,50,40]\r\n[POS,+10,+0]\r\n[,,,,,]a"_s, {}, 0, {u"60,40:a"_s}},
        CasoMascara{"PosCuatroCifras", u"[POS,+1234,5]\r\n[,,,,,]a"_s, {}, 0, {u"1234,5:a"_s}},
        CasoMascara{
            "PosBlancoAntesDeW", u"[POS,50,40]\r\n[POS, W,5]\r\n[,,,,,]a"_s, {}, 0, {u"50,5:a"_s}},
        CasoMascara{"PosVacia", u"[POS,50,40]\r\n[POS,,20]\r\n[,,,,,]a"_s, {}, 0, {u"50,20:a"_s}},
        CasoMascara{"PosBordesYCentro",
                    u"[POS,W,H]\r\n[,,,,,]a\r\n[POS,C,C]\r\n[,,,,,]b\r\n[POS,H,W]\r\n[,,,,,]c"_s,
                    {},
                    0,
                    {u"200,280:a"_s, u"100,140:b"_s, u"102,140:c"_s}},
        CasoMascara{
            "PosConTag", u"[POS,@X,40]\r\n[,,,,,]a"_s, {{u"@X"_s, u"70"_s}}, 0, {u"70,40:a"_s}},
        CasoMascara{
            "PosFueraDe16Bits", u"[POS,99999,-99999]\r\n[,,,,,]a"_s, {}, 0, {u"32767,-32768:a"_s}},
        CasoMascara{
            "Alineaciones",
            u"[C,100,30]abcd\r\n[D,190,50,,,,x]12,50\r\n[X,150,60]7\r\n[X,150,66]7,25\r\n"
            "[Z,20,70]q"_s,
            {},
            0,
            {u"96,30:abcd"_s, u"180,50:12,50$"_s, u"146,60:7"_s, u"146,66:7,25"_s, u"20,70:q"_s}},
        CasoMascara{"SeptimoCampoVacioNoTerminaLinea", u"[,10,10,,,,]a"_s, {}, 0, {u"10,10:a"_s}},
        CasoMascara{"RayaYCuadro",
                    u"[RAYA,2,10,200,80]\r\n[CUADRO,0,10,20,30,40]"_s,
                    {},
                    0,
                    {u"L10,80-200,80w2"_s,
                     u"L10,20-30,20w1"_s,
                     u"L30,20-30,40w1"_s,
                     u"L30,40-10,40w1"_s,
                     u"L10,40-10,20w1"_s}},
        CasoMascara{"ComentariosYCorcheteAbierto",
                    u"'uno\r\n;dos\r\n[ab\r\nz"_s,
                    {},
                    0,
                    {u"0,0:[ab$"_s, u"0,5:z$"_s}},
        CasoMascara{"PuntoMedio",
                    u"a\u00B7b\r\n[,,,,,] \u00B7\u00B7x\u00B7 "_s,
                    {},
                    0,
                    {u"0,0:a\u00B7b$"_s, u"0,5:  x "_s}},
        CasoMascara{"Imagen",
                    u"[BITMAP,%IMG%,10,20,50,30]\r\n[BITMAP,no.bmp,0,0,9,9]\r\n"
                    "[BITMAP,%IMG%,10,10,5,5]\r\n[,,,,,]a"_s,
                    {},
                    0,
                    {u"B10,20 40x10"_s, u"0,0:a"_s}},
        // A value is text wherever it goes: its line end is a blank and
        // its brackets are printed.
        CasoMascara{"ValorConOrden",
                    u"@N\r\n[,5,5,,,]@N"_s,
                    {{u"@N"_s, u"pan\r\n[BITMAP,%IMG%,0,0,9,9]"_s}},
                    0,
                    {u"0,0:pan [BITMAP,%IMG%,0,0,9,9]$"_s, u"5,5:pan [BITMAP,%IMG%,0,0,9,9]"_s}},
        CasoMascara{"TagQueEmpiezaOtro",
                    u"@FECHA1 @FECHA"_s,
                    {{u"@FECHA"_s, u"15/03"_s}, {u"@FECHA1"_s, u"X"_s}},
                    0,
                    {u"0,0:15/031 15/03$"_s}},
        CasoMascara{"ValorConSuTag",
                    u"@A@B"_s,
                    {{u"@A"_s, u"x@Ay"_s}, {u"@B"_s, u"@A"_s}},
                    0,
                    {u"0,0:x@Ay@A$"_s}}),
    [](const auto &i) { return std::string(i.param.nombre); });

// A mask file that does not exist leaves no masks loaded, and the usual calls that follow must
// still run and print nothing.
TEST(MascarasSinFichero, NoImprimeNada)
{
    CarpetaPrueba carpeta;
    ImpresoraGrabadora imp;
    clsImprimir prn(imp);
    prn.CargaMascaras(carpeta.ruta(u"NOESTA.TXT"_s));
    EXPECT_FALSE(prn.Mascaras().has_value());
    prn.InicioDatos();
    prn.Imprimir(0);
    EXPECT_TRUE(imp.hechos.isEmpty());
}

// The text line's font stays for the following lines; its style is set on
// every text line; a size of 0 keeps the size.
TEST(MascarasLetra, EstiloYTamano)
{
    CarpetaPrueba carpeta;
    // The middle dot keeps a leading blank: outer blanks are trimmed before dots become blanks.
    // The style letters are given in both cases, since n and s must work like N and S.
    const QString ruta =
        carpeta.escribir(u"M.TXT"_s,
                         Cp1252::aBytes(u"[C,C,30,Arial,14,n]TOTAL\r\n[,,,,,]\u00B7(cont.)\r\n"
                                        "[,,,Courier,0,s]x\r\n[,,,,,I]y"_s));
    ImpresoraGrabadora imp;
    clsImprimir prn(imp);
    prn.CargaMascaras(ruta);
    prn.InicioDatos();
    prn.Imprimir(0);
    // TOTAL is 10 wide and centred on 100, so it starts at 95 and ends at 105. The next lines have
    // empty positions and go on from there: 8 characters take the cursor to 121, one more to 123.
    EXPECT_EQ(imp.hechos,
              (QStringList{u"95,30:TOTAL"_s, u"105,30: (cont.)"_s, u"121,30:x"_s, u"123,30:y"_s}));
    // The second line drops the bold of the first but keeps Arial 14; the third changes the font
    // and keeps 14; the fourth keeps Courier and swaps underline for italic.
    EXPECT_EQ(imp.letras,
              (QStringList{u"Arial 14 N"_s, u"Arial 14 "_s, u"Courier 14 S"_s, u"Courier 14 I"_s}));
}

// A mask with a text, a line and a box, printed to PDF through the report
// layer's writer: the text read back holds the values.
TEST(MascarasPDF, TextoConValores)
{
    CarpetaPrueba carpeta;
    // The Total line has no brackets, so it prints at the cursor that POS has just set.
    const QString ruta = carpeta.escribir(
        u"M.TXT"_s,
        Cp1252::aBytes(u"[,20,20,Arial,12,N]Grupo @GRUPO\r\n[RAYA,2,20,180,30]\r\n"
                       "[CUADRO,1,15,15,185,60]\r\n[POS,20,40]\r\nTotal: @TOTAL\r\n"_s));
    const QString pdf = carpeta.ruta(u"m.pdf"_s);
    {
        // The inner block destroys prn, imp and w in that order: the printer goes before the
        // writer it draws on, and both are gone before the PDF is read back.
        auto w = Renderizador::AbrirPDF(pdf);
        // A failed ASSERT leaves the test here, before the null writer would be dereferenced.
        ASSERT_TRUE(w);
        ImpresoraPintor imp(*w);
        ASSERT_TRUE(imp.Activa());
        clsImprimir prn(imp);
        prn.CargaMascaras(ruta);
        prn.InicioDatos();
        prn.PonerDato(u"@GRUPO"_s, u"TIENDA"_s);
        prn.PonerDato(u"@TOTAL"_s, u"12,50"_s);
        prn.Imprimir(0);
        imp.EndDoc();
    }
    const QString texto = TextoPDF(pdf);
    // Only the pieces are looked for, since the order and spacing of text read back from a PDF are
    // not fixed by the mask. Each piece joins fixed text and a value, which shows that the tag was
    // replaced in place.
    EXPECT_TRUE(texto.contains(u"Grupo TIENDA"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Total: 12,50"_s)) << texto.toStdString();
}

} // namespace
