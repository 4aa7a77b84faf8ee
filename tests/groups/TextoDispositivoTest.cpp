// Clipboard texts of scales and cash registers: the exact layout, a lossless
// round trip, and texts that must be refused with nothing changed.

#include "TextoDispositivo.h"
#include "Balanza.h"
#include "Glob740Textos.h"
#include "Registradora.h"
#include "TecladosDefault.h"
#include "Utiles.h"

#include "Guion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// FS stands between the blocks of a device text, SS between the items of one block. FS itself ends
// in SS, so a text has to be split by FS first; splitting by SS first would leave a stray bar at
// the end of a block.
const QString FS = QStringLiteral("||\r\n");
const QString SS = QStringLiteral("|\r\n");

// The Yes/No words of the program's language (Spanish).
QString Si()
{
    return QStringLiteral("Sí");
}
QString No()
{
    return QStringLiteral("No");
}

// Values that contain the separators, a trailing "|", and backslashes.
const QString kRaro1 = QStringLiteral("uno|\r\ndos||\r\ntres|");
// The value held is C:\p\\x| with a single backslash before the p, a double one before the x and a
// bar at the end. Reading it back exactly needs the escaping of bars and of backslashes to be told
// apart.
const QString kRaro2 = QStringLiteral("C:\\p\\\\x|");

// Fills the fields that scales and registers share. The six FG_ flags alternate between false and
// true, so two neighbours read in the wrong order show up as a difference. Call it after setTipo,
// which reloads the default keyboard and would overwrite the key list set here.
void RellenarComunes(Dispositivo &d)
{
    d.Teclado.TeclasStr = QStringLiteral("001:101\r\n002:102\r\n");
    d.Teclado.HardPLUsStr = QStringLiteral("001:0000071\r\n") + kRaro2;
    d.Teclado.HardTaraStr = QStringLiteral("01:0150\r\n");
    d.Publici.mensaje = kRaro1;
    d.Publici.Modo = 2;
    d.Publici.setTiempo(37);
    d.RazonSo = QStringLiteral("C:1:CARNES PEPE|\r\nP:0:Calle Mayor, 3||\r\n");
    d.CB_Habil = false;
    d.CB_tpEAN = 1;
    d.CB_pFija = 123456;
    d.CB_Fmato = QStringLiteral("CCIIIIK");
    d.FG_PrLib = false;
    d.FG_PrEsp = true;
    d.FG_Devol = false;
    d.FG_Abono = true;
    d.FG_DcSbt = false;
    d.FG_HabDp = true;
    // Fewer than seven digits, so that the fixed part set next survives a round trip; with 7 it
    // would be read back as an empty QVariant.
    d.PL_digEn = 5;
    d.PL_pFija = 42;
}

// Compares the shared fields only. Numero is left out because the text does not carry it; formats,
// cassettes and the register's address are compared by the tests that use them.
void ExpectComunesIguales(const Dispositivo &a, const Dispositivo &b)
{
    EXPECT_EQ(a.tipo(), b.tipo());
    EXPECT_EQ(a.Teclado.TeclasStr, b.Teclado.TeclasStr);
    EXPECT_EQ(a.Teclado.HardPLUsStr, b.Teclado.HardPLUsStr);
    EXPECT_EQ(a.Teclado.HardTaraStr, b.Teclado.HardTaraStr);
    EXPECT_EQ(a.Publici, b.Publici);
    EXPECT_EQ(a.RazonSo, b.RazonSo);
    EXPECT_EQ(a.CB_Habil, b.CB_Habil);
    EXPECT_EQ(a.CB_tpEAN, b.CB_tpEAN);
    EXPECT_EQ(a.CB_pFija, b.CB_pFija);
    EXPECT_EQ(a.CB_Fmato, b.CB_Fmato);
    EXPECT_EQ(a.FG_PrLib, b.FG_PrLib);
    EXPECT_EQ(a.FG_PrEsp, b.FG_PrEsp);
    EXPECT_EQ(a.FG_Devol, b.FG_Devol);
    EXPECT_EQ(a.FG_Abono, b.FG_Abono);
    EXPECT_EQ(a.FG_DcSbt, b.FG_DcSbt);
    EXPECT_EQ(a.FG_HabDp, b.FG_HabDp);
    EXPECT_EQ(a.PL_digEn, b.PL_digEn);
    EXPECT_EQ(a.PL_pFija, b.PL_pFija);
}

} // namespace

TEST(TextoDispositivo, EscaparEsReversibleYNoDejaSeparadores)
{
    for (const QString &v : {QString(),
                             QStringLiteral("llano"),
                             kRaro1,
                             kRaro2,
                             QStringLiteral("\\"),
                             QStringLiteral("|"),
                             QStringLiteral("\\p")}) {
        const QString e = TextoDispositivo::Escapar(v);
        // No bar at all may remain, not just no whole separator. A value "x|" written as it stands
        // before an SS would give "x||\r\n", which reads as the end of a block.
        EXPECT_FALSE(e.contains(u'|')) << v.toStdString();
        EXPECT_EQ(TextoDispositivo::Desescapar(e), v);
    }
    // Texts without "|" or "\" are written as they stand, and a stray
    // backslash in a text from elsewhere reads as itself.
    EXPECT_EQ(TextoDispositivo::Escapar(QStringLiteral("C:0:\r\n")), QStringLiteral("C:0:\r\n"));
    // These are backslashes followed by a letter and by the end of the text, not a tab. Neither
    // pair is an escape, so both backslashes stay.
    EXPECT_EQ(TextoDispositivo::Desescapar(QStringLiteral("a\\tb\\")), QStringLiteral("a\\tb\\"));
}

TEST(TextoBalanza, NuevaDaElTextoDeSusValoresIniciales)
{
    Balanza b;
    // Eighteen blocks joined by seventeen FS, with none after the last field. A list of n items
    // has n - 1 SS, so ten empty formats show as nine SS, and each cassette is one item written as
    // mode, comma, operation.
    const QString esperado =
        QStringLiteral("[THIS IS A SCALE]\r\n") + QStringLiteral("0") + FS + SS.repeated(9) +
        FS // ten empty label formats
        + QStringLiteral("0,1") + SS + QStringLiteral("2,1") + SS + QStringLiteral("2,1") + FS +
        SS + SS + FS + SS + QStringLiteral("0") + SS + QStringLiteral("0") + FS +
        QStringLiteral("C:0:\r\n").repeated(6) + FS + Si() + FS + QStringLiteral("2") + FS +
        QStringLiteral("0") + FS + QStringLiteral("CCCCCCKIIIII") + FS + (Si() + FS).repeated(5) +
        No() + FS + QStringLiteral("7") + FS + QStringLiteral("0");
    EXPECT_EQ(b.Texto(), esperado);
}

TEST(TextoCaja, NuevaDaElTextoDeSusValoresIniciales)
{
    Registradora r;
    // The register has its address where the scale has formats and cassettes, which makes
    // seventeen blocks. From the keyboard on, the layout is the same as that of the scale.
    const QString esperado =
        QStringLiteral("[THIS IS AN ECR]\r\n") + QStringLiteral("0") + FS + QStringLiteral("0") +
        FS + SS + SS + FS + SS + QStringLiteral("0") + SS + QStringLiteral("0") + FS +
        QStringLiteral("C:0:\r\n").repeated(6) + FS + Si() + FS + QStringLiteral("2") + FS +
        QStringLiteral("0") + FS + QStringLiteral("CCCCCCKIIIII") + FS + (Si() + FS).repeated(5) +
        No() + FS + QStringLiteral("7") + FS + QStringLiteral("0");
    EXPECT_EQ(r.Texto(), esperado);
}

TEST(TextoBalanza, IdaYVueltaConservaCadaCampoMenosElNumero)
{
    Balanza a;
    // The model goes first because setTipo loads the default keyboard of that model;
    // RellenarComunes then replaces the key list.
    a.setTipo(3);
    a.Numero = 4;
    RellenarComunes(a);
    // Numbers divisible by 3, such as 12, stay empty and the rest get f * 7. Empty and filled
    // items are thus mixed, and a format read into the wrong place is noticed.
    for (int f = Balanza::PrimerFormato; f <= Balanza::UltimoFormato; ++f)
        a.setFormato(f, f % 3 ? Utiles::IntTexto(f * 7) : QString());
    // The three cassettes get modes 2, 3, 4 and operations 6, 12, 18, different from one another
    // and inside the accepted ranges: mode 5 and operation 21 are refused.
    for (int c = 1; c <= Balanza::NumCassettes; ++c) {
        a.setCassModo(c, qint16(c + 1));
        a.setCassOper(c, qint16(c * 6));
    }

    // Guion records the message boxes shown while it exists, so it has to be in place before
    // setTexto runs. Its empty list afterwards shows that the text was taken without a message.
    Guion guion;
    Balanza b;
    b.Numero = 7;
    ASSERT_TRUE(b.setTexto(a.Texto()));
    EXPECT_TRUE(guion.preguntas().isEmpty());
    ExpectComunesIguales(a, b);
    for (int f = Balanza::PrimerFormato; f <= Balanza::UltimoFormato; ++f)
        EXPECT_EQ(b.Formato(f), a.Formato(f));
    for (int c = 1; c <= Balanza::NumCassettes; ++c) {
        EXPECT_EQ(b.CassModo(c), a.CassModo(c));
        EXPECT_EQ(b.CassOper(c), a.CassOper(c));
    }
    // The receiving scale keeps its own number 7 and does not take the 4 of the scale copied from.
    EXPECT_EQ(b.Numero, QVariant(7));
    // Writing the text again also catches a field that compares equal but would be written in
    // another form.
    EXPECT_EQ(b.Texto(), a.Texto());
}

TEST(TextoCaja, IdaYVueltaConservaCadaCampoMenosElNumero)
{
    Registradora a;
    a.setTipo(1);
    a.Numero = 2;
    a.Direccion = 16;
    RellenarComunes(a);

    Guion guion;
    Registradora b;
    ASSERT_TRUE(b.setTexto(a.Texto()));
    EXPECT_TRUE(guion.preguntas().isEmpty());
    ExpectComunesIguales(a, b);
    EXPECT_EQ(b.Direccion.toInt(), 16);
    // The number was never set in the copy, so it must still be an invalid QVariant, although the
    // source had 2.
    EXPECT_FALSE(b.Numero.isValid());
}

TEST(TextoDispositivo, ElModeloDelTextoNoRecargaElTecladoPorDefecto)
{
    Balanza a;
    a.setTipo(3);
    // Assigned after setTipo, which would otherwise put the default keyboard of model 3 in its
    // place.
    a.Teclado.TeclasStr = QStringLiteral("001:005\r\n");
    Balanza b;
    ASSERT_TRUE(b.setTexto(a.Texto()));
    EXPECT_EQ(b.tipo(), 3);
    // The key list from the text must win. Applying the model through setTipo after reading the
    // keys would leave the default keyboard here.
    EXPECT_EQ(b.Teclado.TeclasStr, QStringLiteral("001:005\r\n"));
    // Setting the model itself does reload the defaults.
    b.setTipo(3);
    EXPECT_EQ(b.Teclado.TeclasStr, TecladosDefault::TecladoModelo(3));
}

TEST(TextoDispositivo, ParteFijaDelPluSoloConMenosDeSieteDigitos)
{
    struct Caso
    {
        qint16 digitos;
        QString fija;
        QVariant esperado;
    };
    // With 7 digits a fixed part of 25 is dropped. With 5 digits 25 is kept, while 0 means no
    // fixed part and reads as an empty QVariant, not as the number 0.
    const Caso casos[] = {
        {7, QStringLiteral("25"), QVariant()},
        {5, QStringLiteral("25"), QVariant(25)},
        {5, QStringLiteral("0"), QVariant()},
    };
    for (const Caso &c : casos) {
        Registradora a;
        a.setTipo(1);
        a.PL_digEn = c.digitos;
        // No fixed part has been set, so the text ends in a single "0". Cutting that one character
        // and appending the case's digits changes the last block and leaves the others alone.
        QString t = a.Texto();
        t.chop(1); // the last field, "0"
        t += c.fija;
        Registradora b;
        ASSERT_TRUE(b.setTexto(t));
        EXPECT_EQ(b.PL_pFija, c.esperado) << c.digitos << " " << c.fija.toStdString();
    }
}

// A text with another header, or with nothing after the header, is not for this device: setTexto
// returns false and shows no message. That differs from a text with the right header and bad
// values, which is refused with an error box.
TEST(TextoDispositivo, TextoDeOtraClaseSeIgnoraSinAviso)
{
    Guion guion;
    Balanza b;
    // Both devices have model 1, so the refusal cannot come from the model and has to come from
    // the header.
    b.setTipo(1);
    Registradora r;
    r.setTipo(1);
    const QString textoB = b.Texto();
    const QString textoR = r.Texto();

    EXPECT_FALSE(r.setTexto(textoB));
    EXPECT_FALSE(b.setTexto(textoR));
    EXPECT_FALSE(b.setTexto(QString()));
    EXPECT_FALSE(b.setTexto(QStringLiteral("[THIS IS A SCALE]\r\n")));
    // The header is matched with its capitals; in small letters it counts as a foreign text even
    // though a model follows.
    EXPECT_FALSE(b.setTexto(QStringLiteral("[this is a scale]\r\n1")));
    EXPECT_EQ(b.Texto(), textoB);
    EXPECT_EQ(r.Texto(), textoR);
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

namespace {

// Replaces block n (counted from 0 after the header) of a device text.
QString CambiarBloque(const QString &texto, int n, const QString &valor)
{
    // The first line break ends the header, and the two characters skipped are its CR and LF.
    // Blocks are counted from there, so block 0 is the model.
    const qsizetype cab = texto.indexOf(QStringLiteral("\r\n")) + 2;
    QStringList bloques = texto.mid(cab).split(FS);
    // The value goes in unescaped, so a caller can pass several items joined by SS. The block must
    // exist: n runs from 0 to 17 for a scale and from 0 to 16 for a register.
    bloques[n] = valor;
    return texto.left(cab) + bloques.join(FS);
}

// One way to spoil a valid text. The function receives the device's good text and returns the
// spoiled one; caso names it in failure messages.
struct TextoMalo
{
    const char *caso;
    std::function<QString(const QString &)> estropear;
};

// Tries each spoiled text on the same device. After each one the device must write the same text
// as before, which shows that a bad field late in the text has not let earlier fields through.
void ExpectRechazados(Dispositivo &d, const std::vector<TextoMalo> &casos)
{
    const QString bueno = d.Texto();
    for (const TextoMalo &c : casos) {
        // A new recorder for each case, so that the count of one message below belongs to this
        // text alone.
        Guion guion;
        EXPECT_FALSE(d.setTexto(c.estropear(bueno))) << c.caso;
        EXPECT_EQ(d.Texto(), bueno) << c.caso;
        // Stops here unless there is exactly one message, since the next lines read the first
        // entry of the list.
        ASSERT_EQ(guion.preguntas().size(), 1) << c.caso;
        EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(10769)) << c.caso;
        // The style combines buttons and icon in one number, so the icon is tested with a mask and
        // not by equality.
        EXPECT_TRUE(guion.preguntas()[0].estilo & Dialogos::vbCritical) << c.caso;
    }
}

} // namespace

TEST(TextoBalanza, TextosNoValidosSeRechazanSinCambiarNada)
{
    Balanza b;
    // Values other than the initial ones, so that a refusal that reset the scale would also be
    // seen as a change.
    b.setTipo(2);
    b.Publici.setTiempo(10);
    // Blocks: 0 model, 1 formats, 2 cassettes, 3 keyboard, 4 message,
    // 5 header, 6-9 barcode, 10-15 flags, 16 PLU digits, 17 PLU fixed part.
    const std::vector<TextoMalo> casos = {
        {"modelo 9", [](const QString &t) { return CambiarBloque(t, 0, QStringLiteral("9")); }},
        {"modelo enorme",
         [](const QString &t) { return CambiarBloque(t, 0, QStringLiteral("99999999999")); }},
        {"Tiempo 250",
         [](const QString &t) {
             // Text and mode are acceptable here, so the refusal can only be due to the time of
             // 250.
             return CambiarBloque(t,
                                  4,
                                  QStringLiteral("hola") + SS + QStringLiteral("0") + SS +
                                      QStringLiteral("250"));
         }},
        {"Tiempo negativo",
         [](const QString &t) {
             return CambiarBloque(t,
                                  4,
                                  QStringLiteral("hola") + SS + QStringLiteral("0") + SS +
                                      QStringLiteral("-1"));
         }},
        {"modo de cassette 5",
         [](const QString &t) {
             return CambiarBloque(t,
                                  2,
                                  QStringLiteral("5,1") + SS + QStringLiteral("2,1") + SS +
                                      QStringLiteral("2,1"));
         }},
        {"operacion de cassette 21",
         [](const QString &t) {
             return CambiarBloque(t,
                                  2,
                                  QStringLiteral("0,21") + SS + QStringLiteral("2,1") + SS +
                                      QStringLiteral("2,1"));
         }},
        {"cassette de mas",
         [](const QString &t) {
             // Three items each followed by SS plus a last one make four cassettes, one more than
             // a scale has.
             return CambiarBloque(
                 t, 2, (QStringLiteral("0,1") + SS).repeated(3) + QStringLiteral("0,1"));
         }},
        {"formato que no es numero",
         [](const QString &t) {
             // The nine SS keep the count at ten formats, so the text is refused for "abc" and not
             // for a wrong number of items.
             return CambiarBloque(t, 1, QStringLiteral("abc") + SS.repeated(9));
         }},
        {"tipo de EAN de 16 bits desbordado",
         [](const QString &t) { return CambiarBloque(t, 7, QStringLiteral("40000")); }},
        {"digitos de PLU 9",
         [](const QString &t) { return CambiarBloque(t, 16, QStringLiteral("9")); }},
        {"digitos de PLU negativos",
         [](const QString &t) { return CambiarBloque(t, 16, QStringLiteral("-1")); }},
        {"un campo de mas", [](const QString &t) { return t + FS + QStringLiteral("0"); }},
    };
    ExpectRechazados(b, casos);
}

TEST(TextoCaja, TextosNoValidosSeRechazanSinCambiarNada)
{
    Registradora r;
    r.setTipo(1);
    r.Direccion = 3;
    // Blocks: 0 model, 1 address, 2 keyboard, 3 message, 4 header,
    // 5-8 barcode, 9-14 flags, 15 PLU digits, 16 PLU fixed part.
    const std::vector<TextoMalo> casos = {
        {"modelo 9", [](const QString &t) { return CambiarBloque(t, 0, QStringLiteral("9")); }},
        {"direccion de 16 bits desbordada",
         [](const QString &t) { return CambiarBloque(t, 1, QStringLiteral("40000")); }},
        {"Tiempo 250",
         [](const QString &t) {
             return CambiarBloque(t,
                                  3,
                                  QStringLiteral("hola") + SS + QStringLiteral("0") + SS +
                                      QStringLiteral("250"));
         }},
        {"parte fija de 32 bits desbordada",
         [](const QString &t) { return CambiarBloque(t, 16, QStringLiteral("3000000000")); }},
        {"teclado con una lista de mas",
         [](const QString &t) { return CambiarBloque(t, 2, SS.repeated(3)); }},
    };
    // An address of 40000 is above the 16-bit maximum of 32767, and 3000000000 is above the 32-bit
    // one of 2147483647. Three SS make four key lists, one more than the keyboard has.
    ExpectRechazados(r, casos);
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would give
// 3 for the first, and cutting decimals off would give 3 for the second.
TEST(TextoDispositivo, NumerosConDecimalesVanAlEnteroMasProximo)
{
    Registradora a;
    a.setTipo(1);
    Registradora b;
    ASSERT_TRUE(b.setTexto(CambiarBloque(a.Texto(), 1, QStringLiteral("2.5"))));
    EXPECT_EQ(b.Direccion.toInt(), 2);
    ASSERT_TRUE(b.setTexto(CambiarBloque(a.Texto(), 1, QStringLiteral("3.5"))));
    EXPECT_EQ(b.Direccion.toInt(), 4);
}

namespace {

// A device whose every field differs from what an empty item reads as.
template<class D> D Relleno(qint32 modelo)
{
    D d;
    // The model comes before the fields, since setTipo reloads the keyboard. Formats, cassettes
    // and address are not filled here; a test that needs them sets them itself.
    d.setTipo(modelo);
    RellenarComunes(d);
    return d;
}

// Every field after the model as an empty item reads it: empty texts, 0 and
// false, and no fixed PLU part.
void ExpectVacioTrasElModelo(const Dispositivo &d, const char *caso)
{
    EXPECT_TRUE(d.Teclado.TeclasStr.isEmpty()) << caso;
    EXPECT_TRUE(d.Teclado.HardPLUsStr.isEmpty()) << caso;
    EXPECT_TRUE(d.Teclado.HardTaraStr.isEmpty()) << caso;
    EXPECT_TRUE(d.Publici.mensaje.isEmpty()) << caso;
    EXPECT_EQ(d.Publici.Modo, 0) << caso;
    EXPECT_EQ(d.Publici.Tiempo(), 0) << caso;
    EXPECT_TRUE(d.RazonSo.isEmpty()) << caso;
    EXPECT_FALSE(d.CB_Habil) << caso;
    EXPECT_EQ(d.CB_tpEAN, 0) << caso;
    EXPECT_EQ(d.CB_pFija, 0) << caso;
    EXPECT_TRUE(d.CB_Fmato.isEmpty()) << caso;
    for (const bool f : {d.FG_PrLib, d.FG_PrEsp, d.FG_Devol, d.FG_Abono, d.FG_DcSbt, d.FG_HabDp})
        EXPECT_FALSE(f) << caso;
    EXPECT_EQ(d.PL_digEn, 0) << caso;
    EXPECT_FALSE(d.PL_pFija.isValid()) << caso;
}

} // namespace

// Texts the program writes for devices not set up yet, and texts cut short
// or changed by hand within what their fields hold, are taken over without
// a message.
TEST(TextoDispositivo, TextosDeDispositivosNuevosYCortadosSeToman)
{
    // One recorder for the whole test, read at its end, so a message from any of the texts fails
    // it.
    Guion guion;

    // Fresh devices (model 0) go through the clipboard unchanged.
    const Balanza nuevaB;
    // The receiving scale starts out filled, so a field that the fresh text failed to overwrite
    // would remain visible.
    Balanza b = Relleno<Balanza>(3);
    ASSERT_TRUE(b.setTexto(nuevaB.Texto()));
    EXPECT_EQ(b.tipo(), 0);
    EXPECT_EQ(b.Texto(), nuevaB.Texto());
    const Registradora nuevaR;
    Registradora r = Relleno<Registradora>(1);
    ASSERT_TRUE(r.setTexto(nuevaR.Texto()));
    EXPECT_EQ(r.Texto(), nuevaR.Texto());

    // Cut off after the model, with or without the separator after it.
    for (const char *fin : {"", "||\r\n"}) {
        b = Relleno<Balanza>(3);
        // Relleno leaves cassettes and formats alone, so they get values here that the short text
        // has to clear.
        for (int c = 1; c <= Balanza::NumCassettes; ++c)
            b.setCassOper(c, 7);
        b.setFormato(12, QStringLiteral("5"));
        ASSERT_TRUE(b.setTexto(QStringLiteral("[THIS IS A SCALE]\r\n4") + QString::fromLatin1(fin)))
            << fin;
        EXPECT_EQ(b.tipo(), 4);
        EXPECT_TRUE(b.Formato(12).isEmpty());
        for (int c = 1; c <= Balanza::NumCassettes; ++c) {
            EXPECT_EQ(b.CassModo(c), 0);
            EXPECT_EQ(b.CassOper(c), 0);
        }
        ExpectVacioTrasElModelo(b, "balanza");

        r = Relleno<Registradora>(1);
        r.Direccion = 5;
        ASSERT_TRUE(r.setTexto(QStringLiteral("[THIS IS AN ECR]\r\n2") + QString::fromLatin1(fin)))
            << fin;
        EXPECT_EQ(r.tipo(), 2);
        EXPECT_EQ(r.Direccion.toInt(), 0);
        ExpectVacioTrasElModelo(r, "registradora");
    }

    // Cut inside a block: the items that are there are kept.
    const Balanza lleno = Relleno<Balanza>(3);
    const QString t = lleno.Texto();
    // The end of the first key list within the text. Searching for the list works because it holds
    // no bar or backslash and is therefore written as it stands. The cut falls inside the keyboard
    // block, before its second item.
    const qsizetype finTeclas = t.indexOf(lleno.Teclado.TeclasStr) + lleno.Teclado.TeclasStr.size();
    ASSERT_TRUE(b.setTexto(t.left(finTeclas)));
    EXPECT_EQ(b.Teclado.TeclasStr, lleno.Teclado.TeclasStr);
    EXPECT_TRUE(b.Teclado.HardPLUsStr.isEmpty());
    EXPECT_TRUE(b.RazonSo.isEmpty());

    // Any address its field holds stays with the register and its text.
    for (const int direccion : {20, 17, -2, 32767}) {
        Registradora a = Relleno<Registradora>(1);
        a.Direccion = direccion;
        const QString texto = a.Texto();
        // With FS on both sides only a whole block matches, so 20 is not found inside a longer
        // number.
        EXPECT_TRUE(texto.contains(FS + QString::number(direccion) + FS)) << direccion;
        Registradora copia;
        ASSERT_TRUE(copia.setTexto(texto)) << direccion;
        EXPECT_EQ(copia.Direccion.toInt(), direccion);
        EXPECT_EQ(copia.Texto(), texto);
    }

    EXPECT_TRUE(guion.preguntas().isEmpty());
}
