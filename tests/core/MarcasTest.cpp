/*
 * Checks the functions that fill in marks inside texts: singular and plural endings, week numbers,
 * dates, names looked up by code, and the captions handed to reports. Most name lookups go to
 * BaseFalsa, which answers from fixed values and counts the questions; the last test repeats the
 * expansion against a real database file. Week numbers depend on the default QLocale, which is
 * shared by the whole process, so tests that need one set it first. The functions that take a
 * QString by reference change it in place.
 */
#include "Glob740Marcas.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QLocale>

namespace {

// Each # becomes the number, and an ending after + is kept only when the number is above 1;
// otherwise it is dropped together with its +. Zero therefore takes the singular, as in 0 fichero.
// In ++ss with 2, the inner +s turns into s, leaving +ss, which matches again and ends as ss.
TEST(Marcas, Plural)
{
    struct Caso
    {
        const char16_t *texto;
        int n;
        const char16_t *esperado;
    };
    for (const Caso &c : {
             Caso{u"# fichero+s", 0, u"0 fichero"},
             Caso{u"# fichero+s", 1, u"1 fichero"},
             Caso{u"# fichero+s", 3, u"3 ficheros"},
             Caso{u"# canal+es disponible+s", 2, u"2 canales disponibles"},
             Caso{u"Se creará+n # grupo+s", 1, u"Se creará 1 grupo"},
             Caso{u"Se creará+n # grupo+s", 12, u"Se crearán 12 grupos"},
             Caso{u"#/#", -4, u"-4/-4"},
             // Each ending is looked for again after every replacement.
             Caso{u"++ss", 2, u"ss"},
         }) {
        QString t = QString::fromUtf16(c.texto);
        GLOB740::Plural(t, c.n);
        EXPECT_EQ(t, QString::fromUtf16(c.esperado)) << c.n;
    }
}

class Semana : public ::testing::Test
{
protected:
    // The default locale belongs to the process, so it is put back to C to keep one test's first
    // day of the week out of the next.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// A week takes its number from its last day, counting sevens from 1 January. Sunday 31 December
// 2023 is day 365, that is 52 full sevens and one day more, so week 53; Monday 30 December 2024
// runs on to 5 January and is already week 1.
TEST_F(Semana, MondayFirst)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The expected numbers hold only if weeks start on Monday, so the locale data is confirmed
    // before any date is tried.
    ASSERT_EQ(QLocale().firstDayOfWeek(), Qt::Monday);
    struct Caso
    {
        QDate fecha;
        int semana;
    };
    for (const Caso &c : {
             Caso{QDate(2023, 12, 31), 53}, // a Sunday: stays, last week of 2023
             Caso{QDate(2024, 1, 1), 1},    // a Monday: runs on to Sunday 7 January
             Caso{QDate(2024, 1, 7), 1},
             Caso{QDate(2024, 1, 8), 2},
             Caso{QDate(2022, 1, 1), 1},   // Saturday; week 1 ends Sunday 2 January
             Caso{QDate(2024, 12, 30), 1}, // Monday; its Sunday is 5 January 2025
             Caso{QDate(2024, 12, 29), 52},
         })
        EXPECT_EQ(GLOB740::NumeroSemana(c.fecha), c.semana)
            << c.fecha.toString(Qt::ISODate).toStdString();
}

// The same dates give other numbers when weeks end on Saturday: 7 January 2024 moves from week 1
// to week 2, and 31 December 2023 from 53 to 1.
TEST_F(Semana, SundayFirst)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(QLocale().firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(GLOB740::NumeroSemana(QDate(2024, 1, 1)), 1);   // Saturday 6 January
    EXPECT_EQ(GLOB740::NumeroSemana(QDate(2024, 1, 7)), 2);   // a Sunday opens week 2
    EXPECT_EQ(GLOB740::NumeroSemana(QDate(2023, 12, 31)), 1); // Saturday 6 January 2024
}

// Names of a small database: groups 1, 12 and 7 (whose name holds marks),
// section 2; every lookup is counted.
struct BaseFalsa
{
    // Keyed by table and code, as in GRUPOS:1. The code is a number by then, so #G1 and #G01 count
    // under the same key.
    QHash<QString, int> consultas;
    // The function returned points back to this object and must not outlive it. No value means
    // that the code does not exist and its mark stays; an empty name means that the record exists
    // without one, and its mark is replaced by nothing.
    GLOB740::BuscaNombre busca()
    {
        return [this](const QString &tabla,
                      const QString &indice,
                      const QString &campo,
                      qint64 codigo) -> std::optional<QString> {
            // Counted before the answer is known, so lookups that find nothing count too.
            consultas[tabla + QLatin1Char(':') + QString::number(codigo)]++;
            if (tabla == u"GRUPOS" && indice == u"CODGPO" && campo == u"NOMGPO") {
                switch (codigo) {
                case 1:
                    return QStringLiteral("Carnicería");
                case 12:
                    return QStringLiteral("Frutería");
                case 7:
                    return QStringLiteral("Caja #G7 #S2 #D");
                case 9:
                    return QString(); // a Null name
                }
            }
            if (tabla == u"SECCS" && indice == u"NMSECC" && campo == u"NOMSEC" && codigo == 2)
                return QStringLiteral("Mercado");
            return std::nullopt;
        };
    }
};

TEST(Marcas, ExpandirMacros)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    BaseFalsa db;
    // A Tuesday whose week ends on Sunday 10 March, day 70 of the year: ten sevens, hence week 10
    // for #H.
    const QDate fecha(2024, 3, 5);
    struct Caso
    {
        const char16_t *texto;
        const char16_t *esperado;
    };
    // A mark takes all the digits that follow it, so #G12 is never read as #G1 and a 2. Names go
    // in as they are: the marks inside group 7's name are not expanded again. Marks stay untouched
    // when the code is unknown, missing or too large for 64 bits, or when the letter is in lower
    // case.
    for (const Caso &c : {
             Caso{u"#G1 y #G12", u"Carnicería y Frutería"},
             Caso{u"#G12 y #G1", u"Frutería y Carnicería"},
             Caso{u"#G001-#G1x", u"Carnicería-Carniceríax"},
             Caso{u"#G7", u"Caja #G7 #S2 #D"},
             Caso{u"#S2: #G9.", u"Mercado: ."},
             Caso{u"#G99 #S", u"#G99 #S"},
             Caso{u"#G99999999999999999999", u"#G99999999999999999999"},
             Caso{u"VENTAS DÍA #D #M #A", u"VENTAS DÍA 05 03 2024"},
             Caso{u"#A semana #H", u"2024 semana 10"},
             Caso{u"#g1 #", u"#g1 #"},
         })
        EXPECT_EQ(GLOB740::ExpandirMacros(QString::fromUtf16(c.texto), fecha, db.busca()),
                  QString::fromUtf16(c.esperado));

    // One lookup per code, however often its mark appears.
    db.consultas.clear();
    GLOB740::ExpandirMacros(QStringLiteral("#G1 #G1 #G01 #S2 #S2"), fecha, db.busca());
    EXPECT_EQ(db.consultas.value(QStringLiteral("GRUPOS:1")), 1);
    EXPECT_EQ(db.consultas.value(QStringLiteral("SECCS:2")), 1);

    // Without a database every name mark stays.
    EXPECT_EQ(GLOB740::ExpandirMacros(QStringLiteral("#G1 #D"), fecha, {}),
              QStringLiteral("#G1 05"));
}

TEST(Marcas, SustituirMarcaTouchesOnlyItsMark)
{
    BaseFalsa db;
    QString t = QStringLiteral("#G1 #G12 #S2 #G7");
    GLOB740::SustituirMarca(db.busca(),
                            QStringLiteral("#G"),
                            QStringLiteral("GRUPOS"),
                            QStringLiteral("CODGPO"),
                            QStringLiteral("NOMGPO"),
                            t);
    // The #S2 of the original text stays because only #G was asked for, and the #G7 brought in by
    // the name of group 7 is not looked up again.
    EXPECT_EQ(t, QStringLiteral("Carnicería Frutería #S2 Caja #G7 #S2 #D"));
}

TEST(Marcas, TextosInforme)
{
    // The number in the tag picks the block of texts and the first argument is the index of its
    // first entry. Indices run on without gaps, so 14 entries from 5 end at 18, while the names
    // count from RPT00 to RPT13.
    const auto formulas = GLOB740::TextosInforme(5, QStringLiteral("211"));
    ASSERT_EQ(formulas.size(), 14);
    EXPECT_EQ(formulas.first().Indice, 5);
    EXPECT_EQ(formulas.first().Nombre, QStringLiteral("RPT00"));
    EXPECT_EQ(formulas.first().Formula(),
              QStringLiteral("RPT00=\"QT740 - Periodo de totalización por Departamentos\""));
    EXPECT_EQ(formulas.last().Indice, 18);
    EXPECT_EQ(formulas.last().Formula(), QStringLiteral("RPT13=\"NETO\""));

    // A tag with no number starts at block 0: entry 0 alone.
    for (const QString &tag : {QString(), QStringLiteral("informe")}) {
        const auto cero = GLOB740::TextosInforme(2, tag);
        ASSERT_EQ(cero.size(), 1);
        EXPECT_EQ(cero[0].Formula(), QStringLiteral("RPT00=\"E\""));
        EXPECT_EQ(cero[0].Indice, 2);
    }
    // Blanks before the number and words after it do not matter.
    EXPECT_EQ(GLOB740::TextosInforme(3, QStringLiteral(" 216 precios")).size(), 17);
    // A number too big for a 32-bit int gives an empty list, not the block 0 that a tag without a
    // number gets.
    EXPECT_TRUE(GLOB740::TextosInforme(3, QStringLiteral("99999999999")).isEmpty());
}

} // namespace

#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

TEST(Marcas, NamesComeFromTheDatabase)
{
    CarpetaPrueba dir;
    Guion guion;
    // The calls below pass no lookup function, so the names are read from the database this global
    // points to.
    GLOB740::RutaBD = dir.ruta(QStringLiteral("QT740.MDB"));
    ASSERT_TRUE(Upgrader::AbrirBaseDatos());
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // The name holds a mark of its own, to show that real names are not expanded a second time
        // either. Section 1 needs no insert, because a new database already has it.
        db.Execute(QStringLiteral("INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES (12, "
                                  "'Frutería #G1', 1, 1)"));
    }
    EXPECT_EQ(
        GLOB740::ExpandirMacros(QStringLiteral("#G12 / #S1 / #G99 #D-#M-#A"), QDate(2024, 3, 5)),
        QStringLiteral("Frutería #G1 / SECCIÓN ÚNICA / #G99 05-03-2024"));
    // No database can be opened at this path, so the name mark stays as written while the year is
    // still filled in.
    GLOB740::RutaBD = dir.ruta(QStringLiteral("no/QT740.MDB"));
    EXPECT_EQ(GLOB740::ExpandirMacros(QStringLiteral("#G12 #A"), QDate(2024, 3, 5)),
              QStringLiteral("#G12 2024"));
}
