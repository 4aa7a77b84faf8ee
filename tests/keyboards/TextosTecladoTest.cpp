/*
 * Checks the text formats in which keyboards are loaded, saved and passed through the clipboard.
 * TextosTeclado holds the key codes together with a list of direct PLUs and one of tares;
 * Teclado4TM reads and writes the separate format of a 28-key keyboard. Most tests load a text,
 * look at single slots, then save and compare, so that both the leniency in reading and the strict
 * form in writing are covered. The paste tests also script the answer to the question a paste may
 * ask.
 */
#include "TextosTeclado.h"
#include "DatosPrueba.h"
#include "Glob740Textos.h"
#include "Guion.h"

#include <gtest/gtest.h>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Saving fills all three texts at once; the tests that care only about the keys drop the two lists
// here.
QString grabarTeclas(const TextosTeclado &t)
{
    QString tec, hp, ta;
    t.GrabarTeclado(tec, hp, ta);
    return tec;
}

// The lists, after loading, as "row|row|..." for readable failures.
QString filas(const TextosTeclado &t)
{
    // The rows keep their slot numbers, so a value that moved to another slot shows up in the
    // comparison as well as one that changed.
    QStringList r;
    for (int i = 1; i <= TextosTeclado::NumHardPLU; ++i)
        r << t.filaHplu(i);
    for (int i = 1; i <= TextosTeclado::NumTaras; ++i)
        r << t.filaTara(i);
    return r.join(u'|');
}

} // namespace

TEST(TextosTeclado, CompleteTextsRoundTripByteForByte)
{
    // The list gets an empty slot, 4, and the largest value of seven digits, in slot 110, so that
    // both ends are covered by the round trip.
    QString hp = leerDato(QStringLiteral("hardplu.txt"));
    hp.replace(QStringLiteral("004:0000004"), QStringLiteral("004:"));
    hp.replace(QStringLiteral("110:0000110"), QStringLiteral("110:9999999"));
    // Slot 1 holds a tare of 0 and slot 2 is empty: the two are different and must stay so when
    // saved. Slot 20 has the largest value of four digits.
    const QString ta = QStringLiteral("01:0000\r\n02:\r\n03:0150\r\n") + [] {
        QString s;
        for (int n = 4; n <= 19; ++n)
            s += QStringLiteral("%1:\r\n").arg(n, 2, 10, QLatin1Char('0'));
        return s;
    }() + QStringLiteral("20:9999\r\n");
    const struct
    {
        const char *fichero;
        int teclas;
    } casos[] = {{"modelo1_idioma0.txt", 125},
                 {"modelo1_idioma2.txt", 125},
                 {"modelo2.txt", 96},
                 {"modelo3_idioma0a4.txt", 80},
                 {"modelo5_idioma2.txt", 84},
                 {"modelo8.txt", 66}};
    // The key count belongs to the layout, and saving writes one line per key, so a wrong count
    // here would break the comparison.
    for (const auto &c : casos) {
        const QString tec = leerDato(QString::fromLatin1(c.fichero));
        TextosTeclado t(c.teclas);
        t.CargarTeclado(tec, hp, ta);
        QString tec2, hp2, ta2;
        t.GrabarTeclado(tec2, hp2, ta2);
        EXPECT_EQ(tec2, tec) << c.fichero;
        EXPECT_EQ(hp2, hp);
        EXPECT_EQ(ta2, ta);
    }
}

TEST(TextosTeclado, KeyLines)
{
    // Each text is loaded into an empty keyboard, so 999 means that the line was not accepted or
    // held no code. The key number must have its three digits, as "03:016" is refused, while the
    // code may be shorter, padded with blanks or carry a fraction.
    const struct
    {
        const char *texto;
        int codigo3; // what key 3 holds afterwards
    } casos[] = {
        {"003:016\r\n003:017\r\n", 17}, // a later line wins
        {"003:016", 16},                // no final CR LF
        {"003-016\r\n", 16},            // the separator may be anything
        {"003: 16 \r\n", 16},           // blanks around the code
        {"003:16.5\r\n", 16},           // halves go to the even neighbour
        {"003:17.5\r\n", 18},
        {"003:000\r\n", 0}, // the numeric key "0", not empty
        {"003:\r\n", 999},
        {"003\r\n", 999},
        {"abc:016\r\n", 999},
        {"03:016\r\n", 999},
        {"003:abc\r\n", 999},
        {"003:1234\r\n", 999}, // could not be written back in three digits
        {"003:-01\r\n", 999},
        {"003:32767\r\n", 999},
        {"003:99999\r\n", 999},
        {"003:016\r\n003:1000\r\n", 16}, // a bad line leaves the key alone
        {"", 999},
    };
    for (const auto &c : casos) {
        TextosTeclado t(125);
        t.CargarTeclado(QString::fromLatin1(c.texto), {}, {});
        EXPECT_EQ(t.codigo(3), c.codigo3) << c.texto;
        const QString escrito = grabarTeclas(t);
        // Whatever was read, all 125 keys are written, each as seven characters plus CR LF.
        EXPECT_EQ(escrito.size(), 125 * 9) << c.texto;
        // Key 3 starts after two lines of 9 characters, at position 18.
        EXPECT_EQ(escrito.mid(2 * 9, 9), TextosTeclado::LineaTecla(3, c.codigo3) + CRLF);
    }
}

TEST(TextosTeclado, KeysOutsideTheKeyboardAndMissingLines)
{
    TextosTeclado t(125);
    // Keys 0 and 126 lie just outside the keyboard and must be dropped without touching their
    // neighbours, 1 and 125, which are set by the same text.
    t.CargarTeclado(QStringLiteral("000:016\r\n126:016\r\n001:021\r\n125:003\r\n"), {}, {});
    EXPECT_EQ(t.codigo(1), 21);
    EXPECT_EQ(t.codigo(125), 3);
    // ASSERT stops at the first wrong key instead of reporting up to 123 of them.
    for (int k = 2; k <= 124; ++k)
        ASSERT_EQ(t.codigo(k), 999) << k;
    const QString escrito = grabarTeclas(t);
    EXPECT_TRUE(escrito.startsWith(QStringLiteral("001:021\r\n002:999\r\n")));
    EXPECT_TRUE(escrito.endsWith(QStringLiteral("124:999\r\n125:003\r\n")));

    // Loading again starts from an empty keyboard.
    t.CargarTeclado(QStringLiteral("002:013\r\n"), {}, {});
    // Key 1 was 21 after the first load and is not named in the second, so it must be empty again.
    EXPECT_EQ(t.codigo(1), 999);
    EXPECT_EQ(t.codigo(2), 13);
}

TEST(TextosTeclado, ListLinesAreReadIntoCanonicalRows)
{
    // Each row loads one PLU text and one tare text and reads a slot of each back in its written
    // form: three digits and seven for a PLU, two and four for a tare. A value that is no number,
    // is negative or has too many digits leaves the slot empty. For slots out of range the nearest
    // valid one is read, to see that 111 did not end up in 110 nor 0 in 1.
    const struct
    {
        const char *hardplu, *taras;
        int slot;
        const char *filaPlu;
        int tara;
        const char *filaTara;
    } casos[] = {
        {"007:0000123", "05:0012", 7, "007:0000123", 5, "05:0012"},
        {"007:123\r\n", "05:12\r\n", 7, "007:0000123", 5, "05:0012"},
        {"007: 123 \r\n", "05:0\r\n", 7, "007:0000123", 5, "05:0000"},
        {"007:\r\n", "05:\r\n", 7, "007:", 5, "05:"},
        {"007:12a\r\n", "05:x\r\n", 7, "007:", 5, "05:"},
        {"007:-0000001\r\n", "05:-1\r\n", 7, "007:", 5, "05:"},
        {"007:99999999\r\n", "05:10000\r\n", 7, "007:", 5, "05:"},
        {"007:0000123\r\n007:0000124\r\n", "05:1\r\n05:2\r\n", 7, "007:0000124", 5, "05:0002"},
        {"111:0000001\r\n", "21:0001\r\n", 110, "110:", 20, "20:"},
        {"000:0000001\r\n", "00:0001\r\n", 1, "001:", 1, "01:"},
        {"abc:0000001\r\n", "ab:0001\r\n", 1, "001:", 1, "01:"},
        {"007\r\n", "05\r\n", 7, "007:", 5, "05:"},
        // A shorter slot prefix: the value is what follows the ":".
        {"7:1234567\r\n", "3:1234\r\n", 7, "007:1234567", 3, "03:1234"},
        {"07:89\r\n", "3:\r\n", 7, "007:0000089", 3, "03:"},
        {"0007:55\r\n", "003:7\r\n", 7, "007:0000055", 3, "03:0007"},
    };
    for (const auto &c : casos) {
        TextosTeclado t(125);
        // The key text is left empty here; the lists load without it.
        t.CargarTeclado({}, QString::fromLatin1(c.hardplu), QString::fromLatin1(c.taras));
        EXPECT_EQ(t.filaHplu(c.slot), QString::fromLatin1(c.filaPlu)) << c.hardplu;
        EXPECT_EQ(t.filaTara(c.tara), QString::fromLatin1(c.filaTara)) << c.taras;
    }
}

TEST(TextosTeclado, ListLoadsChangeOnlyTheSlotsTheyName)
{
    TextosTeclado t(125);
    t.CargarHardPLU(leerDato(QStringLiteral("hardplu.txt")));
    // The first list gives each slot its own number, so slots 6 and 110 still holding 6 and 110
    // shows that this shorter list was laid over it. Slot 2 is named without a value and is
    // emptied, which is not the same as being left out.
    t.CargarHardPLU(QStringLiteral("001:0000005\r\n002:\r\n003:0000007\r\n004:0000008\r\n"
                                   "005:0000009\r\n"));
    EXPECT_EQ(t.plu(1), 5);
    EXPECT_EQ(t.plu(2), TextosTeclado::SinValor);
    EXPECT_EQ(t.plu(5), 9);
    EXPECT_EQ(t.plu(6), 6);
    EXPECT_EQ(t.plu(110), 110);
}

TEST(TextosTeclado, ClipboardCopyAndPaste)
{
    TextosTeclado origen(125);
    origen.CargarTeclado(leerDato(QStringLiteral("modelo1_idioma0.txt")),
                         leerDato(QStringLiteral("hardplu.txt")),
                         QStringLiteral("01:0001\r\n02:0002\r\n"));
    const QString copia = origen.CopiarTeclado();
    QString tec, hp, ta;
    origen.GrabarTeclado(tec, hp, ta);
    // The clipboard text is the key count in three digits, then the keys, the PLUs and the tares,
    // parted by bars.
    EXPECT_EQ(copia, QStringLiteral("125|") + tec + u'|' + hp + u'|' + ta);

    // Another model's keyboard: the same data under the count of model 2.
    const QString otroModelo = QStringLiteral("096") + copia.mid(3);

    // The expected messages are loaded by number, so the comparison does not depend on the wording
    // of the string table.
    const QString msgSinDatos = GLOB740::CargaTexto(10551);
    const QString msgOtroModelo = GLOB740::CargaTexto(10552);
    const int critico = Dialogos::vbCritical;
    // Only the count at the front tells the models apart: otroModelo still carries 125 key lines.
    // The last row uses 65661 = 65536 + 125, which would pass for 125 if the count were cut to 16
    // bits.
    const struct
    {
        QString portapapeles;
        int respuesta; // answer to the question, 0 when none is asked
        TextosTeclado::Pegado resultado;
        QString mensaje;
        int estilo;
    } casos[] = {
        {copia, 0, TextosTeclado::Pegado::Todo, {}, 0},
        {otroModelo,
         Dialogos::vbOK,
         TextosTeclado::Pegado::Listas,
         msgOtroModelo,
         critico | Dialogos::vbOKCancel},
        {otroModelo,
         Dialogos::vbCancel,
         TextosTeclado::Pegado::Nada,
         msgOtroModelo,
         critico | Dialogos::vbOKCancel},
        {QString(), 0, TextosTeclado::Pegado::Nada, msgSinDatos, critico},
        {QStringLiteral("hola|001:016\r\n"), 0, TextosTeclado::Pegado::Nada, msgSinDatos, critico},
        {QStringLiteral("000") + copia.mid(3),
         0,
         TextosTeclado::Pegado::Nada,
         msgSinDatos,
         critico},
        // A count that overflows the field is no keyboard either.
        {QStringLiteral("65661") + copia.mid(3),
         0,
         TextosTeclado::Pegado::Nada,
         msgSinDatos,
         critico},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.portapapeles.left(8).toStdString());
        // The target starts with a layout and lists that differ from the copy, so that taking them
        // over and leaving them alone give different results.
        TextosTeclado destino(125);
        destino.CargarTeclado(leerDato(QStringLiteral("modelo1_idioma2.txt")),
                              QStringLiteral("001:0000001\r\n"),
                              QStringLiteral("03:0003\r\n"));
        // Taken before the paste, to compare with when some or all of the data must stay as it
        // was.
        const QString antesTeclas = grabarTeclas(destino);
        const QString antesFilas = filas(destino);

        Guion guion;
        // The answer has to be queued before PegarTeclado, which asks its question during the
        // call.
        if (c.respuesta)
            guion.responder(c.respuesta);
        EXPECT_EQ(destino.PegarTeclado(c.portapapeles), c.resultado);
        // The style is checked as well as the text, so a message whose text came back null is
        // still expected to appear.
        if (c.mensaje.isNull() && c.estilo == 0) {
            EXPECT_TRUE(guion.preguntas().isEmpty());
        } else {
            // ASSERT, because the next lines index the first question and must not run on an empty
            // list.
            ASSERT_EQ(guion.preguntas().size(), 1);
            EXPECT_EQ(guion.preguntas()[0].texto, c.mensaje);
            EXPECT_EQ(guion.preguntas()[0].estilo, c.estilo);
        }
        switch (c.resultado) {
        case TextosTeclado::Pegado::Todo:
            EXPECT_EQ(destino.CopiarTeclado(), copia);
            break;
        case TextosTeclado::Pegado::Listas:
            // After OK, only the two lists come over: the keys of a keyboard with another count
            // have no place here.
            EXPECT_EQ(grabarTeclas(destino), antesTeclas);
            EXPECT_EQ(filas(destino), filas(origen));
            break;
        case TextosTeclado::Pegado::Nada:
            EXPECT_EQ(grabarTeclas(destino), antesTeclas);
            EXPECT_EQ(filas(destino), antesFilas);
            break;
        }
    }
}

TEST(TextosTeclado, CopyThenPasteInTheSameKeyboardChangesNothing)
{
    TextosTeclado t(96);
    t.CargarTeclado(leerDato(QStringLiteral("modelo2.txt")),
                    leerDato(QStringLiteral("hardplu.txt")),
                    leerDato(QStringLiteral("taras.txt")));
    const QString antes = t.CopiarTeclado();
    Guion guion;
    // The count in the copy is that of this keyboard, 96, so the whole text is taken and nothing
    // is asked.
    EXPECT_EQ(t.PegarTeclado(antes), TextosTeclado::Pegado::Todo);
    EXPECT_EQ(t.CopiarTeclado(), antes);
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

TEST(Teclado4TM, ReadingLines)
{
    using namespace Teclado4TM;
    // A line is a two-digit key, a class letter and a value. The letter may be lower case and the
    // value need not be padded, but a value that is no number, is negative or exceeds six digits
    // leaves the key empty with 0. An unknown letter gives class N and yet keeps its value, as the
    // row with 7 shows.
    const struct
    {
        const char *linea;
        int clase, valor; // what key 4 holds afterwards
    } casos[] = {
        {"04:P:000123", ClaseP, 123},
        {"04:T:000003", ClaseT, 3},
        {"04:p:000012", ClaseP, 12},
        {"04:x:000007", ClaseN, 7},
        {"04:P:12", ClaseP, 12},
        {"04:P: 12 ", ClaseP, 12},
        {"04:P:1A", ClaseN, 0},
        {"04:P:", ClaseN, 0},
        {"04:P:1234567", ClaseN, 0}, // does not fit the six digits
        {"04:P:-00001", ClaseN, 0},
        {"4:P:000123", ClaseN, 0},
        {"004:025", ClaseN, 0}, // the other models' form
    };
    for (const auto &c : casos) {
        const QList<Asignacion> teclas = CargarTeclado(QString::fromLatin1(c.linea) + CRLF, 28);
        // The list has an entry for each of the 28 keys however few lines were read, and key 4 is
        // at index 3.
        ASSERT_EQ(teclas.size(), 28);
        EXPECT_EQ(teclas[3].Clase, c.clase) << c.linea;
        EXPECT_EQ(teclas[3].Valor, c.valor) << c.linea;
    }
    // Key numbers outside 1 .. 28 are skipped.
    for (const char *linea : {"00:P:000001", "29:P:000001"}) {
        // These lines end without CR LF, so both the range check and an unfinished last line are
        // passed through.
        for (const Asignacion &a : CargarTeclado(QString::fromLatin1(linea), 28))
            EXPECT_EQ(a.Clase, ClaseN) << linea;
    }
}

TEST(Teclado4TM, WritingAndRoundTrip)
{
    using namespace Teclado4TM;
    // Key 7 is given class N with the value 9; it is written below as 000000, since an empty key
    // is saved without its value.
    const QList<Asignacion> teclas =
        CargarTeclado(QStringLiteral("01:P:000123\r\n05:T:000003\r\n07:N:000009\r\n"), 28);
    const QString texto = GrabarTeclado(teclas);
    // Each line takes 11 characters plus CR LF, 13 in all, so 28 keys give 364.
    EXPECT_EQ(texto.size(), 28 * 13);
    EXPECT_TRUE(texto.startsWith(
        QStringLiteral("01:P:000123\r\n02:N:000000\r\n03:N:000000\r\n04:N:000000\r\n"
                       "05:T:000003\r\n06:N:000000\r\n07:N:000000\r\n")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("28:N:000000\r\n")));
    // Once in its full written form, a text must survive loading and saving unchanged.
    EXPECT_EQ(GrabarTeclado(CargarTeclado(texto, 28)), texto);

    // The other models' three-digit text opens as an empty keyboard.
    for (const Asignacion &a : CargarTeclado(leerDato(QStringLiteral("modelo5_idioma0.txt")), 28))
        EXPECT_EQ(a.Clase, ClaseN);
}
