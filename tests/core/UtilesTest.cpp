/*
 * Checks the general helpers: reading variants, number and date texts, token and list handling,
 * key filters, and placing windows on the screen. Most tests run a table of inputs against
 * expected results. Those that depend on the region set it with a ConLocale local, and the key
 * filter test sets the global decimal separator. Helpers that change their argument in place are
 * checked on both the argument and the return value where they have one. The window tests need a
 * screen and wait for a window to be exposed before asking about its frame.
 */
#include "Utiles.h"
#include "ConLocale.h"
#include "UtilesVentana.h"

#include "CarpetaPrueba.h"
#include "Conversiones.h"
#include "Glob740Idioma.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {
// Reads up to the terminating zero, and an empty literal compares equal to QString(), so tables
// can use u"" for no text.
QString s(const char16_t *t)
{
    return QString::fromUtf16(t);
}
} // namespace

TEST(Utiles, VariantValuesEmptyAndNullGiveZeroOrNothing)
{
    const ConLocale es(QLocale(QLocale::Spanish, QLocale::Spain));
    // Two different kinds of nothing: a variant that holds no type at all, and the null value that
    // Conversiones hands out. Both must read as 0 or as an empty text.
    const QVariant vacio, nulo = Conversiones::Nulo();
    EXPECT_EQ(Utiles::VarEntero(vacio), 0);
    EXPECT_EQ(Utiles::VarEntero(nulo), 0);
    EXPECT_EQ(Utiles::VarNumero(vacio), 0);
    EXPECT_EQ(Utiles::VarNumero(nulo), 0);
    EXPECT_EQ(Utiles::VarTexto(vacio), QString());
    EXPECT_EQ(Utiles::VarTexto(nulo), QString());
    // A third kind: the variant has the type int but no value.
    EXPECT_EQ(Utiles::VarEntero(QVariant(QMetaType::fromType<int>())), 0);

    // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
    EXPECT_EQ(Utiles::VarEntero(QVariant(12.5)), 12);
    EXPECT_EQ(Utiles::VarEntero(QVariant(13.5)), 14);
    EXPECT_EQ(Utiles::VarEntero(QVariant(s(u"42"))), 42);
    // The integer reader has a 16-bit range, up to 32767.
    EXPECT_EQ(Utiles::VarEntero(QVariant(40000)), 0) << "overflow gives 0, not a crash";
    // The number reader returns a floating value, so it goes past the 32-bit range.
    EXPECT_EQ(Utiles::VarNumero(QVariant(qint64(3000000000))), 3000000000.0);
    EXPECT_EQ(Utiles::VarNumero(QVariant(s(u"abc"))), 0);
    EXPECT_EQ(Utiles::VarTexto(QVariant(7)), s(u"7"));
    EXPECT_EQ(Utiles::VarTexto(QVariant(s(u"PAN"))), s(u"PAN"));
}

TEST(Utiles, YesNoWordsReadBackInAnyCase)
{
    for (bool espanol : {true, false}) {
        // Made anew in each pass, so both calls to BoolTexto below work under the language of that
        // pass.
        const ConLocale l(espanol ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
        const QString si = Utiles::BoolTexto(true), no = Utiles::BoolTexto(false);
        EXPECT_EQ(si, espanol ? s(u"Sí") : s(u"Yes"));
        EXPECT_EQ(no, s(u"No"));
        EXPECT_TRUE(Utiles::TextoBool(si));
        EXPECT_TRUE(Utiles::TextoBool(si.toUpper())) << "settings keys and values come upper-cased";
        EXPECT_TRUE(Utiles::TextoBool(si.toLower()));
        EXPECT_FALSE(Utiles::TextoBool(no));
        EXPECT_FALSE(Utiles::TextoBool(no.toUpper()));
        EXPECT_FALSE(Utiles::TextoBool(QString()));
        EXPECT_FALSE(Utiles::TextoBool(s(u"X")));
    }
    // A file written under the other language still reads back.
    const ConLocale c(QLocale::c());
    // The Spanish word is understood under the C locale, whose own word is "Yes", and with its
    // accented capital.
    EXPECT_TRUE(Utiles::TextoBool(s(u"SÍ")));
}

TEST(Utiles, CountersStopAtTheSixteenBitLimits)
{
    qint16 n = 5;
    EXPECT_TRUE(Utiles::Incrementa(n));
    EXPECT_EQ(n, 6);
    EXPECT_TRUE(Utiles::Decrementa(n));
    EXPECT_EQ(n, 5);
    n = 32767;
    // At a limit the call returns false and leaves the counter as it was, instead of wrapping
    // round to the other end.
    EXPECT_FALSE(Utiles::Incrementa(n));
    EXPECT_EQ(n, 32767);
    n = -32768;
    EXPECT_FALSE(Utiles::Decrementa(n));
    EXPECT_EQ(n, -32768);
    // The int version stops at the same 16-bit limit, far below what an int could hold.
    int i = 32767;
    EXPECT_FALSE(Utiles::Incrementa(i));
    EXPECT_EQ(i, 32767);
    i = -1;
    // The result tells whether the counter moved, not its value: reaching 0 is still true.
    EXPECT_TRUE(Utiles::Incrementa(i));
    EXPECT_EQ(i, 0);
}

TEST(Utiles, PaddingAndNumberTexts)
{
    EXPECT_EQ(Utiles::RellenaDer(s(u"abc"), 5), s(u"abc  "));
    // A text that is too long is cut to the width, keeping its start.
    EXPECT_EQ(Utiles::RellenaDer(s(u"abcdef"), 3), s(u"abc"));
    EXPECT_EQ(Utiles::RellenaDer(QString(), 2), s(u"  "));
    EXPECT_EQ(Utiles::RellenaIzq(s(u"300"), 5), s(u"  300"));
    EXPECT_EQ(Utiles::RellenaIzq(s(u"19200"), 5), s(u"19200"));
    // Padding goes on the left, but cutting still keeps the start. NumAncho below does the
    // opposite and keeps the last characters, so 123456 in five becomes 23456.
    EXPECT_EQ(Utiles::RellenaIzq(s(u"abcdef"), 3), s(u"abc"));

    // Takes the lowest eight bits and writes two digits: 300 is 256 + 44, which gives 2C, and -1
    // has all eight bits set, which gives FF.
    const std::pair<qint64, const char16_t *> hex[] = {
        {0, u"00"},
        {10, u"0A"},
        {255, u"FF"},
        {256, u"00"},
        {300, u"2C"},
        {-1, u"FF"},
        {-256, u"00"},
    };
    for (auto [n, t] : hex)
        EXPECT_EQ(Utiles::ByteHex(n), s(t)) << n;

    // The width is a minimum and counts the sign: -7 in 4 is "-007", in 3 it is "-07", while 1234
    // in 2 is not cut. The last case is the smallest qint64, whose positive counterpart doesn't
    // fit the type, so a plain change of sign would overflow.
    const struct
    {
        qint64 n;
        int w;
        const char16_t *t;
    } pad[] = {
        {7, 3, u"007"},
        {20, 7, u"0000020"},
        {1234, 2, u"1234"},
        {0, 4, u"0000"},
        {0, 0, u"0"},
        {-7, 4, u"-007"},
        {-7, 3, u"-07"},
        {-1234, 3, u"-1234"},
        {9999999, 7, u"9999999"},
        {std::numeric_limits<qint64>::min(), 1, u"-9223372036854775808"},
    };
    for (const auto &c : pad)
        EXPECT_EQ(Utiles::PadCeros(c.n, c.w), s(c.t)) << c.n << " in " << c.w;

    EXPECT_EQ(Utiles::NumAncho(12, 5), s(u"   12"));
    EXPECT_EQ(Utiles::NumAncho(12345, 5), s(u"12345"));
    EXPECT_EQ(Utiles::NumAncho(123456, 5), s(u"23456")) << "always exactly w characters";
    EXPECT_EQ(Utiles::NumAncho(-3, 5), s(u"   -3"));

    EXPECT_EQ(Utiles::IntTexto(-5), s(u"-5"));
    EXPECT_EQ(Utiles::IntTexto(32767), s(u"32767"));
    EXPECT_EQ(Utiles::LngTexto(2147483647), s(u"2147483647"));
    // Written as a subtraction because 2147483648 doesn't fit a 32-bit int, so the direct literal
    // would have a wider type.
    EXPECT_EQ(Utiles::LngTexto(-2147483647 - 1), s(u"-2147483648"));
}

TEST(Utiles, SqlDateLiteralMatchesTheStoredFormInAnyRegion)
{
    for (const QLocale &l : {QLocale(QLocale::Spanish, QLocale::Spain),
                             QLocale::c(),
                             QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const ConLocale c(l);
        // The literal comes with its quotes and a midnight time, the same under the three locales.
        EXPECT_EQ(Utiles::FechaSQL(QDate(2001, 3, 5)), s(u"'2001-03-05 00:00:00'"));
        // The time of day is dropped, not rounded: one second before midnight still gives the
        // 31st.
        EXPECT_EQ(Utiles::FechaSQL(QDateTime(QDate(2001, 12, 31), QTime(23, 59, 59))),
                  s(u"'2001-12-31 00:00:00'"));
    }
    // Comparing stored moments with the literal of the next day takes the
    // whole last day.
    const QString ultimo =
        Conversiones::TextoFechaBD(QDateTime(QDate(2001, 3, 5), QTime(23, 59, 59)));
    // Works as a plain text comparison because the year comes first and the fields have fixed
    // widths. The stored text gets quotes too; without them its first character would be "2",
    // which sorts after a quote, and the check would fail.
    EXPECT_LT(u'\'' + ultimo + u'\'', Utiles::FechaSQL(QDate(2001, 3, 6)));
    // An invalid date gives the bare SQL word, without quotes, so it isn't taken for a text.
    EXPECT_EQ(Utiles::FechaSQL(QDate()), s(u"NULL"));

    const QDateTime m(QDate(2001, 3, 5), QTime(14, 30, 5));
    // Still a date and time, at midnight, whereas SoloHora returns a plain time.
    EXPECT_EQ(Utiles::SoloFecha(m), QDateTime(QDate(2001, 3, 5), QTime(0, 0)));
    EXPECT_EQ(Utiles::SoloHora(m), QTime(14, 30, 5));
}

TEST(Utiles, LeeFicheroReadsWindows1252Whole)
{
    CarpetaPrueba dir;
    // Byte E9 is "é" and byte 80 is the euro sign in Windows-1252; neither is valid UTF-8 on its
    // own here, so a wrong decoding shows. The line ends must stay as CR LF.
    const QString ruta = dir.escribir(s(u"M.AUT"), QByteArray("Caf\xe9\r\n\x80 5\r\nfin"));
    QString texto = s(u"antes");
    ASSERT_TRUE(Utiles::LeeFichero(ruta, texto));
    EXPECT_EQ(texto, s(u"Café\r\n€ 5\r\nfin"));
    texto = s(u"antes");
    // A file that can't be read gives false and keeps the caller's text, hence the "antes" put in
    // beforehand.
    EXPECT_FALSE(Utiles::LeeFichero(dir.ruta(s(u"NOESTA.AUT")), texto));
    EXPECT_EQ(texto, s(u"antes"));
}

TEST(Utiles, ReemplazaEveryOccurrence)
{
    // Searching normally repeats until nothing is found: "aaab" goes to "aab", "ab" and then "b",
    // and a run of blanks shrinks to one. That would never end when the replacement contains the
    // searched text, as with "a" and "aa", so such a case gets a single pass.
    const struct
    {
        const char16_t *busca, *pon, *texto, *esperado;
    } casos[] = {
        {u"#", u"5", u"a#b#", u"a5b5"},
        {u"#N", u"12", u"Se exportarán #N Albaranes", u"Se exportarán 12 Albaranes"},
        {u"@T1", u"1", u"(TIPO=@T1) or (TIPO=@T2)", u"(TIPO=1) or (TIPO=@T2)"},
        // Searching again finds what a replacement forms with the text before it.
        {u"ab", u"b", u"aaab", u"b"},
        {u"  ", u" ", u"a      b", u"a b"},
        // A replacement holding the searched text: one pass, inserted text not searched.
        {u"a", u"aa", u"aXa", u"aaXaa"},
        {u"#", u"##", u"#1#", u"##1##"},
        // Nothing to search: nothing changes.
        {u"", u"x", u"abc", u"abc"},
        {u"zz", u"y", u"abc", u"abc"},
        {u"abc", u"", u"xabcabcx", u"xx"},
        {u"x", u"y", u"", u""},
    };
    for (const auto &c : casos) {
        QString t = s(c.texto);
        // The searched text comes first, then its replacement; the third argument is changed in
        // place.
        Utiles::Reemplaza(s(c.busca), s(c.pon), t);
        EXPECT_EQ(t, s(c.esperado)) << QString::fromUtf16(c.busca).toStdString();
    }
}

TEST(Utiles, TomaTokenConsumesTheText)
{
    QString t = s(u"2,3,,5");
    // Returns what comes before the separator and removes both from the text, so repeated calls
    // walk through the list.
    EXPECT_EQ(Utiles::TomaToken(t, s(u",")), s(u"2"));
    EXPECT_EQ(t, s(u"3,,5"));
    EXPECT_EQ(Utiles::TomaToken(t, s(u",")), s(u"3"));
    // Two separators in a row give an empty token while "5" is still waiting. The last call also
    // returns an empty string, so a loop must look at the remaining text, not at the token, to
    // know when to stop.
    EXPECT_EQ(Utiles::TomaToken(t, s(u",")), QString());
    EXPECT_EQ(Utiles::TomaToken(t, s(u",")), s(u"5"));
    EXPECT_EQ(t, QString());
    EXPECT_EQ(Utiles::TomaToken(t, s(u",")), QString());

    QString lineas = s(u"uno\r\ndos");
    // The separator is taken off whole; removing one character would leave a line feed in front of
    // "dos".
    EXPECT_EQ(Utiles::TomaToken(lineas, s(u"\r\n")), s(u"uno"));
    EXPECT_EQ(lineas, s(u"dos"));

    QString sinSep = s(u"todo");
    // With no separator to look for, the whole text is one token and nothing remains.
    EXPECT_EQ(Utiles::TomaToken(sinSep, QString()), s(u"todo")) << "an empty separator never loops";
    EXPECT_EQ(sinSep, QString());
}

TEST(Utiles, ListsGrowOneElementAtATime)
{
    QVariant lista;
    // An empty variant turns into a list with its first element; the null value further down does
    // the same.
    Utiles::AgregaElem(lista, 7);
    ASSERT_EQ(lista.typeId(), QMetaType::QVariantList);
    EXPECT_EQ(lista.toList(), QVariantList{7});
    // The inner list must be nested, not joined on: joining would give three elements here instead
    // of two.
    Utiles::AgregaElem(lista, QVariantList{1, 2});
    ASSERT_EQ(lista.toList().size(), 2) << "a list is one element";
    EXPECT_EQ(lista.toList().at(1).toList(), (QVariantList{1, 2}));
    Utiles::AgregaElem(lista, QVariant());
    EXPECT_EQ(lista.toList().size(), 3) << "an empty element still counts";

    QVariant nulo = Conversiones::Nulo();
    Utiles::AgregaElem(nulo, s(u"x"));
    EXPECT_EQ(nulo.toList(), QVariantList{s(u"x")});

    QString texto;
    // The separator goes between items, so the first item is added without one, and an empty item
    // adds neither itself nor a separator.
    Utiles::AgregaLista(texto, s(u", "), s(u"3"));
    EXPECT_EQ(texto, s(u"3"));
    Utiles::AgregaLista(texto, s(u", "), s(u"7"));
    EXPECT_EQ(texto, s(u"3, 7"));
    Utiles::AgregaLista(texto, s(u", "), QString());
    EXPECT_EQ(texto, s(u"3, 7"));

    // Accepts variant, text and integer lists; an empty one contains nothing.
    EXPECT_TRUE(Utiles::EnColeccion(QVariant(2), QVariantList{1, 2, 3}));
    EXPECT_FALSE(Utiles::EnColeccion(QVariant(4), QVariantList{1, 2, 3}));
    EXPECT_TRUE(Utiles::EnColeccion(s(u"b"), QStringList{s(u"a"), s(u"b")}));
    EXPECT_FALSE(Utiles::EnColeccion(5, QList<int>{}));
}

TEST(Utiles, KeyFilters)
{
    // The filter reads this global to decide which mark is the decimal one. With "," set, allowing
    // "," in the extra characters or passing true for decimals lets both "," and "." through, but
    // allowing just "-" lets neither.
    GLOB740::SepDecimal = s(u",");
    const struct
    {
        int tecla;
        const char16_t *extra;
        bool decimal;
        bool pasa;
    } casos[] = {
        {'5', u"", false, true},
        {'a', u"", false, false},
        {8, u"", false, true},
        {13, u"", false, true},
        {27, u"", false, true},
        {'-', u"", false, false},
        // Where the decimal separator may be typed, either mark passes.
        {',', u",", false, true},
        {'.', u",", false, true},
        {',', u"", true, true},
        {'.', u"", true, true},
        {'.', u"", false, false},
        {',', u"", false, false},
        {'.', u"-", false, false},
        {0xE9, u"é", false, true},
        {' ', u"", false, false},
    };
    for (const auto &c : casos) {
        int k = c.tecla;
        EXPECT_EQ(Utiles::FiltraNumero(k, s(c.extra), c.decimal), c.pasa) << c.tecla;
        // The key is changed in place: one that passes keeps its code, a rejected one becomes 0.
        // Codes 8, 13 and 27 pass without being listed as extra.
        EXPECT_EQ(k, c.pasa ? c.tecla : 0) << c.tecla;
    }
    // Stays at "." when the test ends, so a test that depends on the separator has to set its own.
    GLOB740::SepDecimal = s(u".");
    for (int tecla : {int('0'), int('9'), int('/'), int('-'), int('.'), 8}) {
        int k = tecla;
        EXPECT_TRUE(Utiles::FiltraFecha(k));
        EXPECT_EQ(k, tecla);
    }
    for (int tecla : {'a', ' ', ':'}) {
        int k = tecla;
        EXPECT_FALSE(Utiles::FiltraFecha(k));
        EXPECT_EQ(k, 0);
    }
}

TEST(Utiles, WidgetGeometryInPixels)
{
    QWidget padre;
    padre.resize(300, 200);
    // Declared after its parent, so it is destroyed first and the parent never tries to delete a
    // local.
    QLineEdit caja(s(u"12345"), &padre);
    caja.setGeometry(10, 20, 30, 40);
    // Top plus height, 20 + 40. QRect::bottom() would give 59, one less; the right edge, 10 + 30,
    // differs from QRect::right() in the same way.
    EXPECT_EQ(Utiles::BordeInf(&caja), 60);
    EXPECT_EQ(Utiles::BordeDer(&caja), 40);

    Utiles::SelTexto(&caja);
    EXPECT_EQ(caja.selectedText(), s(u"12345"));

    // Centres in the width passed in, not in the parent's 300: (200 - 30) / 2 is 85. The vertical
    // position stays.
    Utiles::AjustaHoriz(200, &caja);
    EXPECT_EQ(caja.x(), 85);
    EXPECT_EQ(caja.y(), 20);

    const QScreen *pantalla = QGuiApplication::primaryScreen();
    ASSERT_NE(pantalla, nullptr);
    // There are 1440 twips to an inch, so at 96 dots per inch a pixel is 15 twips.
    EXPECT_DOUBLE_EQ(Utiles::TwipsPixelX(), 1440.0 / pantalla->logicalDotsPerInchX());
    EXPECT_DOUBLE_EQ(Utiles::TwipsPixelY(), 1440.0 / pantalla->logicalDotsPerInchY());
}

TEST(Utiles, AjustaVentanaBringsTheWindowOntoTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget fuera;
    // Wholly beyond the lower right corner but small enough to fit, so it must be moved and keep
    // its size.
    fuera.setGeometry(area.right() + 50, area.bottom() + 50, 100, 80);
    Utiles::AjustaVentana(&fuera, 1);
    EXPECT_TRUE(area.contains(fuera.frameGeometry())) << "moved inside";
    EXPECT_EQ(fuera.size(), QSize(100, 80));

    QWidget grande;
    grande.setGeometry(area.left(), area.top(), area.width() + 400, area.height() + 400);
    Utiles::AjustaVentana(&grande, 1);
    EXPECT_TRUE(area.contains(grande.frameGeometry())) << "shrunk to fit";
    // Shown or not, with the title bar and borders it is still to get.
    for (bool mostrada : {false, true}) {
        QWidget w;
        if (mostrada) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        }
        w.setGeometry(area.left(), area.top(), area.width() + 400, area.height() + 400);
        Utiles::AjustaVentana(&w, 1);
        // Before a window is shown its frameGeometry() may not include a frame yet, so the margins
        // it is going to have are added by hand.
        EXPECT_TRUE(area.contains(w.geometry().marginsAdded(Utiles::MarcoVentana(&w))))
            << "shown " << mostrada;
    }
}

// The room a window's frame takes: a title bar over its borders for a framed
// window, shown or not, whatever the platform reports; none for a frameless
// one, a maximised one (the window system fits it) or a child widget.
TEST(Utiles, MarcoVentanaCountsTheTitleBarStillToCome)
{
    const int titulo = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QWidget plana;
    // A lower bound, since the real title bar may be taller than the style says.
    EXPECT_GE(Utiles::MarcoVentana(&plana).top(), titulo);
    EXPECT_GT(Utiles::MarcoVentana(&plana).bottom(), 0);
    // Takes a total height and returns what remains for the contents after the top and bottom of
    // the frame.
    EXPECT_EQ(Utiles::AltoSinMarco(&plana, 500),
              500 - Utiles::MarcoVentana(&plana).top() - Utiles::MarcoVentana(&plana).bottom());
    plana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plana));
    EXPECT_GE(Utiles::MarcoVentana(&plana).top(), titulo) << "shown";

    QWidget sinMarco(nullptr, Qt::Window | Qt::FramelessWindowHint);
    EXPECT_EQ(Utiles::MarcoVentana(&sinMarco), QMargins());
    QWidget maxima;
    maxima.setWindowState(Qt::WindowMaximized);
    EXPECT_LT(Utiles::MarcoVentana(&maxima).top(), titulo);
    QWidget hijo(&plana);
    EXPECT_EQ(Utiles::MarcoVentana(&hijo), QMargins());
}

// A window shown over its owner is one the window system keeps above it:
// transient for the owner and of a kind X11 marks so, with the buttons of a
// plain window; its other flags stay.
TEST(Utiles, MostrarSobreKeepsTheWindowAboveItsOwner)
{
    QWidget duenno;
    duenno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&duenno));
    QWidget ventana(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    Utiles::MostrarSobre(&ventana, &duenno);
    EXPECT_EQ(ventana.parentWidget(), &duenno);
    // The native window exists only once the widget has been created on the platform, so this is
    // checked before its transient parent is read.
    ASSERT_TRUE(ventana.windowHandle());
    EXPECT_EQ(ventana.windowHandle()->transientParent(), duenno.windowHandle());
    // Opened as a plain window, it becomes a dialog, and the stay-on-top flag it came with must
    // survive that change.
    EXPECT_EQ(ventana.windowType(), Qt::Dialog);
    EXPECT_TRUE(ventana.windowFlags().testFlags(
        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint));
    ventana.setParent(nullptr);
    // A dialog keeps its own buttons.
    const Qt::WindowFlags dialogo = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // A window that is already a dialog gets no minimise or maximise buttons added.
    EXPECT_EQ(Utiles::FlagsPropia(dialogo), dialogo);
}

// Shown over its owner, a window's frame (with the title bar and borders it
// is still to get) ends on the screen's free area: moved up and left only as
// far as needed, shrunk only when larger than the area; one that fits stays
// where its opener put it, even at the area's corner.
TEST(Utiles, MostrarSobreKeepsTheFrameOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget duenno;
    duenno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&duenno));
    // The frame as it is going to be: pos() is its outer corner while size() leaves the frame out,
    // so the margins are added to the size alone.
    const auto marco = [](const QWidget &w) {
        const QMargins m = Utiles::MarcoVentana(&w);
        return QRect(w.pos(), w.size().grownBy(m));
    };

    QWidget grande;
    grande.resize(area.width() + 300, area.height() + 200);
    // Both too large and away from the corner, so it has to be shrunk and moved.
    grande.move(area.topLeft() + QPoint(40, 30));
    Utiles::MostrarSobre(&grande, &duenno);
    EXPECT_TRUE(area.contains(marco(grande))) << "shrunk and moved inside";
    EXPECT_TRUE(area.contains(grande.frameGeometry()));

    QWidget fuera;
    fuera.resize(200, 150);
    // Starts 50 pixels from the right edge with a width of 200, so it sticks out to the right and
    // below.
    fuera.move(area.right() - 50, area.bottom() - 40);
    Utiles::MostrarSobre(&fuera, &duenno);
    EXPECT_EQ(fuera.size(), QSize(200, 150)) << "not shrunk";
    EXPECT_TRUE(area.contains(marco(fuera))) << "moved inside";
    // Ending exactly on the corner of the area shows that it moved no further than it had to.
    EXPECT_EQ(marco(fuera).bottomRight(), area.bottomRight()) << "only as far as needed";

    // The second place is half of 200 by 150 back from the centre, so the window sits about in the
    // middle.
    for (const QPoint donde : {area.topLeft(), area.center() - QPoint(100, 75)}) {
        QWidget cabe;
        cabe.resize(200, 150);
        cabe.move(donde);
        Utiles::MostrarSobre(&cabe, &duenno);
        EXPECT_EQ(cabe.pos(), donde) << "a window that fits stays";
        EXPECT_EQ(cabe.size(), QSize(200, 150));
    }
}

TEST(Utiles, AdaptaTextoFitsAnOldProductName)
{
    // Blanks at both ends go, and an inner run, tabs included, becomes one blank.
    EXPECT_EQ(Utiles::AdaptaTexto(s(u"  PAN   DE\tMOLDE  ")), s(u"PAN DE MOLDE"));
    // Longer names are cut at 20 characters, even in the middle of a word.
    EXPECT_EQ(Utiles::AdaptaTexto(s(u"JAMON SERRANO RESERVA GRAN SELECCION")),
              s(u"JAMON SERRANO RESERV"));
    EXPECT_EQ(Utiles::AdaptaTexto(QString()), QString());
}
