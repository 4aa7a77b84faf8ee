/*
 * Checks the mapping between Cp1252 bytes and QString, the text files read and written as lines,
 * and the scripted dialog answers that other tests rely on. The file tests compare raw bytes as
 * well as lines, because both the encoding and the line ends matter.
 */
#include "Cp1252.h"
#include "CarpetaPrueba.h"
#include "Dialogos.h"
#include "FicheroTexto.h"
#include "Guion.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteRoundTrips)
{
    // The code page leaves five bytes undefined, such as 0x81; they too must survive the trip, so
    // no byte may be replaced or merged.
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    const QString texto = Cp1252::aTexto(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(Cp1252::aBytes(texto), todos);
}

TEST(Cp1252, KnownCharacters)
{
    struct Caso
    {
        char16_t u;
        int byte;
    };
    // The euro sign is U+20AC but byte 0x80, so the low byte of the character is not enough.
    // 0x0081 and 0x009D stand for themselves.
    const Caso casos[] = {
        {u'€', 0x80},
        {u'Ñ', 0xD1},
        {u'ñ', 0xF1},
        {u'ç', 0xE7},
        {u'¿', 0xBF},
        {u'á', 0xE1},
        {u'Ž', 0x8E},
        {u'Ÿ', 0x9F},
        {0x0081, 0x81},
        {0x009D, 0x9D},
        {u'A', 0x41},
        {0x20, 0x20},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(Cp1252::byteDe(QChar(c.u)), c.byte) << int(c.u);
        EXPECT_EQ(Cp1252::aTexto(QByteArray(1, char(c.byte))), QString(QChar(c.u)));
    }
    // A character without a byte gives -1 alone and "?" inside a text.
    EXPECT_EQ(Cp1252::byteDe(QChar(0x0100)), -1);
    EXPECT_EQ(Cp1252::aBytes(QStringLiteral("a\u4e2dz")), QByteArray("a?z"));
}

TEST(FicheroTexto, WritesCrLfAndReadsAnyLineEnd)
{
    CarpetaPrueba dir;
    ASSERT_TRUE(
        FicheroTexto::escribirLineas(dir.ruta(QStringLiteral("a.txt")),
                                     {QStringLiteral("uno €"), QString(), QStringLiteral("tres")}));
    // The empty entry still writes its line end, and so does the last line.
    EXPECT_EQ(dir.leer(QStringLiteral("a.txt")), QByteArray("uno \x80\r\n\r\ntres\r\n"));

    // CR LF counts as one end, and a last line without an end is kept.
    dir.escribir(QStringLiteral("b.txt"), "a\r\nb\nc\rd");
    QStringList lineas;
    ASSERT_TRUE(FicheroTexto::leerLineas(dir.ruta(QStringLiteral("b.txt")), lineas));
    EXPECT_EQ(
        lineas,
        (QStringList{
            QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_FALSE(FicheroTexto::leerLineas(dir.ruta(QStringLiteral("no.txt")), lineas));
}

TEST(Dialogos, ScriptAnswersAndRecords)
{
    Guion guion;
    // Answers are used in order; the third box finds none left and gets vbOK.
    guion.responder(Dialogos::vbNo).responder(Dialogos::vbOK, QStringLiteral("42"));
    EXPECT_EQ(
        Dialogos::MsgBox(QStringLiteral("¿Seguro?"), Dialogos::vbYesNo + Dialogos::vbQuestion),
        Dialogos::vbNo);
    QString v = QStringLiteral("1");
    EXPECT_TRUE(Dialogos::InputBox(QStringLiteral("Número"), {}, v));
    EXPECT_EQ(v, QStringLiteral("42"));
    EXPECT_EQ(Dialogos::MsgBox(QStringLiteral("Hecho")), Dialogos::vbOK);
    EXPECT_EQ(guion.textos(),
              (QStringList{
                  QStringLiteral("¿Seguro?"), QStringLiteral("Número"), QStringLiteral("Hecho")}));
}
