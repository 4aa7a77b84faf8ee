/*
 * Checks the numbered text table through its lookups and by reading the resource it is compiled
 * from. The raw lookup returns an entry as stored, while the loading one drops a single final
 * quote and keeps blanks, backslashes and inner quotes.
 */
#include "Glob740Textos.h"

#include <gtest/gtest.h>

TEST(Textos, LoadDropsOneFinalQuote)
{
    EXPECT_EQ(GLOB740::TextoCrudo(0), QStringLiteral("E"));
    EXPECT_EQ(GLOB740::CargaTexto(10013), QStringLiteral("Error no controlado núm. "));
    // A missing number loads as an empty string, so ExisteTexto is what tells it apart from an
    // empty entry.
    EXPECT_EQ(GLOB740::CargaTexto(999999), QString());
    EXPECT_FALSE(GLOB740::ExisteTexto(999999));
}

#include <QFile>
#include <QRegularExpression>
#include <QSet>

TEST(Textos, TableLinesAreWellFormedAndNumbersUnique)
{
    ASSERT_TRUE(GLOB740::ExisteTexto(0)); // registers the compiled-in table
    QFile f(QStringLiteral(":/strings/textos.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString todo = QString::fromUtf8(f.readAll());
    // Leading zeros are refused, so one number can't hide under two spellings; a second tab or a
    // carriage return fails the line too.
    static const QRegularExpression linea(QStringLiteral("^(0|[1-9][0-9]*)\t[^\t\r]*$"));
    QSet<int> vistos;
    int n = 0;
    for (const QString &l : todo.split(u'\n')) {
        ++n;
        if (l.isEmpty() || l.startsWith(u'#'))
            continue;
        const auto m = linea.match(l);
        ASSERT_TRUE(m.hasMatch()) << "line " << n << ": " << l.toStdString();
        const int numero = m.captured(1).toInt();
        EXPECT_FALSE(vistos.contains(numero)) << "number " << numero << " twice";
        vistos.insert(numero);
    }
    EXPECT_GT(vistos.size(), 1000);
}

TEST(Textos, QuotesBlanksAndEscapesSurviveLoading)
{
    EXPECT_EQ(GLOB740::CargaTexto(10792), QStringLiteral("No se pudo cargar el Proceso '#'"));
    // The stored entry ends in two quotes and loading takes one, leaving the quote that closes
    // '#'.
    EXPECT_EQ(GLOB740::TextoCrudo(10792), QStringLiteral("No se pudo cargar el Proceso '#''"));
    EXPECT_EQ(GLOB740::CargaTexto(11), QStringLiteral("  Terminar  "));
    EXPECT_EQ(GLOB740::CargaTexto(10320), QStringLiteral("\\S\\e\\m\\a\\n\\a d mm yy"));
    EXPECT_EQ(GLOB740::CargaTexto(10812),
              QStringLiteral("Puede usar la opción \"Avanzado\" para cambiar los parámetros de "
                             "comunicación, e intentarlo de nuevo."));
}
