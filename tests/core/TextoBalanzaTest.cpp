/*
 * Checks two conversions: text to the bytes sent to a scale, which depend in part on the group
 * type, and a communication error code to its title, text and cause. Expected scale output is
 * written as raw Windows-1252 bytes, because several characters are swapped for others on the way.
 * The error texts are compared through three output strings that the call must overwrite.
 */
#include "Glob740Comm.h"

#include <gtest/gtest.h>

namespace {

// Reads up to the first zero byte, so an expected value holding a NUL can't be built here; the
// Ascii test appends its bytes one at a time for that reason.
QByteArray bytes(const char *latin1)
{
    return QByteArray(latin1);
}

TEST(TextoParaBalanza, NationalLettersByGroupType)
{
    const QString texto = QStringLiteral("Ñ ñ Ç ç ¿Año?");
    struct Caso
    {
        int tipo;
        QByteArray esperado;
    };
    for (const Caso &c : {
             // Types 1 and 2 put ASCII characters in place of the national letters: type 1 turns
             // "Ñ" into "\" and both cedillas into "}", type 2 turns both "Ñ" and "ñ" into "[".
             // Type 4 keeps the letters and changes just "¿" to "?". Types 3 and 0 keep "¿" too;
             // their literal is split after \xBF because the "A" that follows would be read as
             // another hex digit.
             Caso{1, bytes("\\ | } } ]A|o?")},
             Caso{2, bytes("[ [ C c ?A[o?")},
             Caso{4, bytes("\xD1 \xF1 \xC7 \xE7 ?A\xF1o?")},
             Caso{3,
                  bytes("\xD1 \xF1 \xC7 \xE7 \xBF"
                        "A\xF1o?")},
             Caso{0,
                  bytes("\xD1 \xF1 \xC7 \xE7 \xBF"
                        "A\xF1o?")},
         })
        EXPECT_EQ(GLOB740::TextoParaBalanza(c.tipo, texto), c.esperado) << c.tipo;
}

TEST(TextoParaBalanza, AccentsAndSignsForEveryGroupType)
{
    const QString texto =
        QStringLiteral("áéíóú àèìòù äëïöü ÁÉÍÓÚ ÀÈÌÒÙ ÄËÏÖÜ ´`¨ ªº¡ 3€ Crème brûlée ÂŒ");
    // Acute, grave and diaeresis vowels lose their accent, but "û" stays as FB and "Â" as C2. The
    // three loose accents become blanks, which with the blanks around them make five. The euro
    // goes as 7F, not as its Windows-1252 code 80.
    const QByteArray esperado = bytes("aeiou aeiou aeiou AEIOU AEIOU AEIOU     ao! 3\x7F"
                                      " Creme br\xFBlee \xC2\x8C");
    for (int tipo = 0; tipo <= 5; ++tipo)
        EXPECT_EQ(GLOB740::TextoParaBalanza(tipo, texto), esperado) << tipo;
    // A character Windows-1252 lacks goes as "?".
    EXPECT_EQ(GLOB740::TextoParaBalanza(1, QStringLiteral("α")), bytes("?"));
}

// Plain ASCII goes as it is, but for the grave accent, a blank.
TEST(TextoParaBalanza, Ascii)
{
    QString texto;
    QByteArray esperado;
    for (char16_t c = 0; c < 0x80; ++c) {
        texto += QChar(c);
        // Code 7F is copied unchanged, so it gives the same byte as the euro sign does.
        esperado += c == u'`' ? ' ' : char(c);
    }
    for (int tipo = 0; tipo <= 5; ++tipo) {
        EXPECT_EQ(GLOB740::TextoParaBalanza(tipo, texto), esperado) << tipo;
        // Position 97 is just past the grave accent (96), so this tail holds nothing to replace
        // and must come back whole.
        EXPECT_EQ(GLOB740::TextoParaBalanza(tipo, texto.mid(97)), esperado.mid(97)) << tipo;
    }
    EXPECT_TRUE(GLOB740::TextoParaBalanza(1, QString()).isEmpty());
}

TEST(TextoErrorComm, EachCodeRange)
{
    struct Caso
    {
        int codigo;
        const char16_t *titulo;
        const char16_t *texto;
        const char16_t *causa;
    };
    // Codes below 100 leave the title empty. From 100 the title carries the code less 100, from
    // 200 the modem's title carries it less 200: 199 gives 99, 203 gives 3 and 32767 gives 32567.
    // A code without a known meaning still gets its title there, with an empty text.
    for (const Caso &c : {
             Caso{0, u"", u"", u""},
             Caso{-3, u"", u"", u""},
             Caso{1, u"", u"Se ha inteb¡ntado operar con un canal cerrado", u""},
             Caso{9, u"", u"", u""},
             Caso{12, u"", u"", u""},
             Caso{13, u"", u"El proceso ha sido interrumpido voluntariamente", u""},
             Caso{18,
                  u"",
                  u"Falla una de las señales CTS ó DSR",
                  u"El cable puede desconectado o defectuoso o Si la conexión es directa, la "
                  u"balanza puede estar apagada"},
             Caso{19,
                  u"",
                  u"El grupo de balanzas ha rechazado la operación",
                  u"Intentó borrar todos los PLUs sin previa puesta a cero o Intentó recibir "
                  u"totales con algún ticket abierto"},
             Caso{21, u"", u"Ha sido imposible desconectar la línea", u""},
             Caso{22, u"", u"Proceso suprimido por el autómata para evitar pérdida de datos", u""},
             Caso{23, u"", u"El equipo HOST tiene cerrado el puerto TCP", u""},
             Caso{31, u"", u"El proceso de desconexión no se desarrolló correctamente", u""},
             Caso{32, u"", u"Error de la base de datos durante la transferencia", u""},
             Caso{33,
                  u"",
                  u"Algún PLU no se ha enviado: un dato suyo no cabe en su campo del registro",
                  u""},
             Caso{34, u"", u"", u""},
             Caso{99, u"", u"", u""},
             Caso{100, u"Las balanzas han contestado el código de error:  0", u"", u""},
             Caso{102,
                  u"Las balanzas han contestado el código de error:  2",
                  u"    'La balanza conectada a su ordenador, no está en red' ",
                  u""},
             Caso{104,
                  u"Las balanzas han contestado el código de error:  4",
                  u"    'Espacio de memoria agotado' ",
                  u""},
             Caso{199, u"Las balanzas han contestado el código de error:  99", u"", u""},
             Caso{203,
                  u"El modem ha contestado el código de error:  3",
                  u"    'No hay portadora' ",
                  u""},
             Caso{205, u"El modem ha contestado el código de error:  5", u"", u""},
             Caso{208,
                  u"El modem ha contestado el código de error:  8",
                  u"    'El teléfono no contesta' ",
                  u""},
             Caso{32767, u"El modem ha contestado el código de error:  32567", u"", u""},
         }) {
        // Starting from "x" proves that the call clears the strings it has nothing to put in.
        QString titulo = QStringLiteral("x"), texto = QStringLiteral("x"),
                causa = QStringLiteral("x");
        GLOB740::TextoErrorComm(c.codigo, titulo, texto, causa);
        EXPECT_EQ(titulo, QString::fromUtf16(c.titulo)) << c.codigo;
        EXPECT_EQ(texto, QString::fromUtf16(c.texto)) << c.codigo;
        EXPECT_EQ(causa, QString::fromUtf16(c.causa)) << c.codigo;
    }
}

} // namespace
