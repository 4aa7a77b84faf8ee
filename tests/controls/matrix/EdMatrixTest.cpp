/*
 * Tests the editable grid EdMatrix through its public calls and through real keyboard and focus
 * events on a shown form. Setup() gives the titles and columns, setMatriz() fills the cells and
 * Matriz() returns them as text. When the grid gets the focus, an edit box is laid over the
 * current cell; typing goes to that box, and leaving an edited cell raises Validar, whose handler
 * can change the value or refuse it. Row and column numbers include the titles, so with row titles
 * the first data cell is (1, 1).
 */
#include "EdMatrix.h"
#include "Formato.h"

#include "ConLocale.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QVariantList kDias = {
    u"Lunes"_s, u"Martes"_s, u"Miércoles"_s, u"Jueves"_s, u"Viernes"_s, u"Sábado"_s, u"Domingo"_s};

// Describes a column the way Setup() takes it: title, width in twips, type number and display
// pattern, in that order.
QVariantList columna(const QString &titulo, int twips, int tipo, const QString &formato = QString())
{
    return {titulo, twips, tipo, formato};
}

// The control on a shown, active host form; another box has the focus first.
struct Anfitrion
{
    QWidget forma;
    QLineEdit *otro;
    EdMatrix *ed;

    Anfitrion()
        : otro(new QLineEdit(&forma))
        , ed(new EdMatrix(&forma))
    {
        forma.resize(500, 400);
        otro->move(0, 350);
        ed->setGeometry(0, 0, 400, 300);
        forma.show();
        forma.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&forma));
        // Starts with the focus elsewhere, so that entering the grid is a real focus change.
        otro->setFocus();
    }

    QLineEdit *caja() const { return ed->txEdGrd(); }

    // The user enters the grid: the box is laid over the current cell.
    void entrar()
    {
        // The grid hands the focus on to the edit box, so the keys below are sent to the box.
        ed->Grd()->setFocus();
        EXPECT_TRUE(caja()->hasFocus());
    }

    void tecla(Qt::Key k) { QTest::keyClick(caja(), k); }
    void escribir(const QString &t) { QTest::keyClicks(caja(), t); }
    // Packs the current cell as (row, column); x is the row here, not a horizontal position.
    QPoint celda() const { return {ed->Row(), ed->Col()}; }

    // Two rows titled, two data columns of the given type, filled.
    void rejilla(int tipo = 8)
    {
        ed->Setup(QVariantList{u"F1"_s, u"F2"_s},
                  QVariantList{columna(u"A"_s, 900, tipo), columna(u"B"_s, 900, tipo)});
        ed->setMatriz(QVariantList{QVariantList{u"10"_s, u"20"_s}, QVariantList{u"30"_s, u"40"_s}});
    }
};

// Turns the matrix into rows of text and checks the types on the way: each row must be a list and
// each value a string, even where times or numbers were put in.
QList<QStringList> leer(const QVariant &m)
{
    QList<QStringList> r;
    for (const QVariant &fila : m.toList()) {
        EXPECT_EQ(fila.metaType().id(), QMetaType::QVariantList);
        QStringList textos;
        for (const QVariant &v : fila.toList()) {
            EXPECT_EQ(v.metaType().id(), QMetaType::QString);
            textos << v.toString();
        }
        r << textos;
    }
    return r;
}

} // namespace

TEST(EdMatrix, HorarioDeSieteDiasConDosColumnasDeHoras)
{
    Anfitrion a;
    const QVariantList cols{columna(u"De"_s, 900, 7, u"hh:nn"_s),
                            columna(u"A"_s, 900, 7, u"hh:nn"_s)};
    a.ed->Setup(kDias, cols);
    // Seven days plus the heading row make 8 rows, and two hour columns plus the day titles make 3
    // columns.
    EXPECT_EQ(a.ed->Rows(), 8);
    EXPECT_EQ(a.ed->Cols(), 3);
    EXPECT_EQ(a.ed->FixedRows(), 1);
    EXPECT_EQ(a.ed->FixedCols(), 1);
    EXPECT_EQ(a.ed->TextMatrix(0, 1), u"De"_s);
    EXPECT_EQ(a.ed->TextMatrix(3, 0), u"Miércoles"_s);
    EXPECT_EQ(a.ed->ColWidth(1), qRound(900 / EdMatrix::twipsPixelX()));
    QFont negrita = a.ed->font();
    negrita.setBold(true);
    // The title column fits its widest title in the bold font, with 8 pixels added.
    EXPECT_EQ(a.ed->ColWidth(0), 8 + QFontMetrics(negrita).horizontalAdvance(u"Miércoles"_s));

    QVariantList horas;
    QList<QStringList> esperado;
    for (int d = 0; d < 7; ++d) {
        // Distinct hours and minutes per day, from 09:00 and 13:30 to 15:00 and 13:36, so that
        // swapped rows would show.
        horas << QVariant(QVariantList{QTime(9 + d, 0), QTime(13, 30 + d)});
        esperado << QStringList{QTime(9 + d, 0).toString(u"HH:mm"_s),
                                u"13:3"_s + QString::number(d)};
    }
    a.ed->setMatriz(horas);
    EXPECT_EQ(a.ed->TextMatrix(1, 1), u"09:00"_s);
    EXPECT_EQ(a.ed->TextMatrix(7, 2), u"13:36"_s);
    EXPECT_EQ(leer(a.ed->Matriz()), esperado);
}

TEST(EdMatrix, SinTitulosDeFilaYConListaSimple)
{
    Anfitrion a;
    // Titles that are not a list leave the grid without a title column, so data columns count from
    // 0. A column may also be described by its title alone.
    a.ed->Setup(u"no es lista"_s, QVariantList{QVariantList{u"A"_s}, QVariantList{u"B"_s}});
    EXPECT_EQ(a.ed->FixedCols(), 0);
    a.ed->setMatriz(QVariantList{QVariantList{1, 2}, QVariantList{3, 4}});
    EXPECT_EQ(a.ed->TextMatrix(0, 0), u"A"_s);
    EXPECT_EQ(a.ed->TextMatrix(1, 0), u"1"_s);
    EXPECT_EQ(a.ed->TextMatrix(2, 1), u"4"_s);

    // A plain list puts one value in each row. The rows grow from two to five, and the second
    // column is not read back although Setup() declared it.
    a.ed->setMatriz(QVariantList{5, 6, 7, 8, 9});
    EXPECT_EQ(leer(a.ed->Matriz()),
              (QList<QStringList>{{u"5"_s}, {u"6"_s}, {u"7"_s}, {u"8"_s}, {u"9"_s}}));
    a.ed->setMatriz(QVariantList{});
    EXPECT_TRUE(a.ed->Matriz().toList().isEmpty());
}

TEST(EdMatrix, LoQueNoEsListaNoHaceNadaYLoQueNoSePuedeMostrarSeSalta)
{
    Anfitrion a;
    // Columns that are not a list make the call do nothing, so the grid stays at 0 rows.
    a.ed->Setup(kDias, u"x"_s);
    EXPECT_EQ(a.ed->Rows(), 0);
    EXPECT_EQ(a.ed->FixedRows(), 0);

    a.ed->Setup(
        QVariantList{u"L"_s, u"M"_s, u"X"_s},
        QVariantList{columna(u"De"_s, 900, 7, u"hh:nn"_s), columna(u"A"_s, 900, 7, u"hh:nn"_s)});
    a.ed->setMatriz(
        QVariantList{QVariantList{QTime(9, 0), QTime(14, 0)}, QVariantList{QTime(10, 0)}});
    // A value that is not a list is ignored and the cells keep the times just set.
    a.ed->setMatriz(42);
    // "8:15" is read as a time and shown as 08:15, and 0.75 of a day is 18:00. The matrix also
    // grows from two rows to three, and the null value leaves its new cell empty.
    a.ed->setMatriz(QVariantList{QVariantList{u"abc"_s, u"8:15"_s},
                                 QVariantList{QTime(11, 0)},
                                 QVariantList{QVariant(), 0.75}});
    // "abc" is no time and row 2 has no second value: those cells keep what they held.
    EXPECT_EQ(leer(a.ed->Matriz()),
              (QList<QStringList>{
                  {u"09:00"_s, u"08:15"_s}, {u"11:00"_s, QString()}, {QString(), u"18:00"_s}}));
}

TEST(EdMatrix, AutoWidthSoloTrasPonerLaMatriz)
{
    Anfitrion a;
    a.ed->Setup(kDias,
                QVariantList{columna(u"De"_s, 900, 7, u"hh:nn"_s), columna(u"Nota"_s, 900, 8)});
    const QSize antes = a.ed->size();
    // Before a matrix has been set the call changes neither the control's size nor the column
    // widths, so the second column still has the 60 pixels of its 900 twips.
    a.ed->AutoWidth();
    EXPECT_EQ(a.ed->size(), antes);
    EXPECT_EQ(a.ed->ColWidth(2), 60);

    a.ed->setMatriz(QVariantList{QVariantList{QTime(9, 0), u"corto"_s},
                                 QVariantList{QTime(10, 0), u"el texto más largo"_s}});
    a.ed->AutoWidth();
    const QFontMetrics fm(a.ed->font());
    const int c1 = 8 + fm.horizontalAdvance(u"09:00"_s),
              c2 = 8 + fm.horizontalAdvance(u"el texto más largo"_s);
    // A column takes the width of its widest cell text plus 8 pixels. Both times are measured
    // because digits may differ in width.
    EXPECT_EQ(a.ed->ColWidth(1), qMax(c1, 8 + fm.horizontalAdvance(u"10:00"_s)));
    EXPECT_EQ(a.ed->ColWidth(2), c2);
    // The control itself is resized to the sum of its columns plus a fixed 23 pixels.
    EXPECT_EQ(a.ed->width(), 23 + a.ed->ColWidth(0) + a.ed->ColWidth(1) + a.ed->ColWidth(2));
}

TEST(EdMatrix, ElAltoSeAjustaAFilasEnteras)
{
    Anfitrion a;
    a.ed->Setup(kDias, QVariantList{columna(u"De"_s, 900, 7)});
    const int fila = a.ed->Grd()->verticalHeader()->defaultSectionSize();
    // Asks for five and a half rows; the half is dropped, leaving five rows and 4 pixels more. The
    // inner grid must follow to the same height.
    a.ed->resize(200, 5 * fila + fila / 2);
    EXPECT_EQ(a.ed->height(), 5 * fila + 4);
    EXPECT_EQ(a.ed->Grd()->geometry(), QRect(0, 0, 200, 5 * fila + 4));
}

TEST(EdMatrix, FiltroDeTeclasPorTipoDeColumna)
{
    const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    // Type 5 takes digits, a minus sign and one decimal separator, and either "." or "," becomes
    // the locale's own. Type 2 takes digits and a minus sign, while types 7 and 8 let the keys
    // tried here through. A minus goes in only at the start and once. What is selected counts as
    // already gone: with "1,5" fully selected, "." gives ",", but with the caret at the end it is
    // refused.
    const struct
    {
        int tipo;
        QLocale locale;
        QString texto;
        int selIni, selLargo;
        char tecla;
        QString resultado;
    } casos[] = {
        {5, kEspana, u"1"_s, 1, 0, '.', u"1,"_s},    {5, kEspana, u"1"_s, 1, 0, ',', u"1,"_s},
        {5, ingles, u"1"_s, 1, 0, ',', u"1."_s},     {5, kEspana, u"1,5"_s, 3, 0, '.', u"1,5"_s},
        {5, kEspana, u"1,5"_s, 1, 1, '.', u"1,5"_s}, {5, kEspana, u"1,5"_s, 0, 3, '.', u","_s},
        {5, kEspana, u"12"_s, 2, 0, 'a', u"12"_s},   {5, kEspana, u"12"_s, 2, 0, '-', u"12"_s},
        {5, kEspana, u"12"_s, 0, 0, '-', u"-12"_s},  {2, kEspana, QString(), 0, 0, '-', u"-"_s},
        {2, kEspana, u"5"_s, 1, 0, '-', u"5"_s},     {2, kEspana, u"5"_s, 0, 0, '-', u"-5"_s},
        {2, kEspana, u"-5"_s, 0, 0, '-', u"-5"_s},   {2, kEspana, u"-5"_s, 0, 2, '-', u"-"_s},
        {2, kEspana, u"5"_s, 1, 0, '7', u"57"_s},    {2, kEspana, u"5"_s, 1, 0, 'a', u"5"_s},
        {2, kEspana, u"5"_s, 1, 0, ',', u"5"_s},     {2, kEspana, u"5"_s, 1, 0, '.', u"5"_s},
        {7, kEspana, u"9"_s, 1, 0, ':', u"9:"_s},    {7, kEspana, u"9"_s, 1, 0, 'a', u"9a"_s},
        {7, kEspana, u"9"_s, 1, 0, '.', u"9."_s},    {8, kEspana, u"x"_s, 1, 0, ',', u"x,"_s},
        {8, kEspana, u"x"_s, 1, 0, '-', u"x-"_s},
    };
    for (const auto &c : casos) {
        // Set before the control is built and anew for each case, since the separator that gets
        // typed depends on it.
        ConLocale loc(c.locale);
        Anfitrion a;
        a.rejilla(c.tipo);
        a.entrar();
        a.caja()->setText(c.texto);
        if (c.selLargo)
            a.caja()->setSelection(c.selIni, c.selLargo);
        else
            a.caja()->setCursorPosition(c.selIni);
        QTest::keyClick(a.caja(), c.tecla);
        EXPECT_EQ(a.caja()->text(), c.resultado)
            << c.tipo << " " << c.texto.toStdString() << " " << c.tecla;
    }
}

TEST(EdMatrix, EnterPasaALaCeldaSiguienteYEnLaUltimaNoHaceNada)
{
    Anfitrion a;
    a.rejilla();
    a.entrar();
    EXPECT_EQ(a.celda(), QPoint(1, 1));
    EXPECT_EQ(a.caja()->text(), u"10"_s);
    // The text is selected on entry, so the first character typed replaces it.
    EXPECT_EQ(a.caja()->selectedText(), u"10"_s);
    // Enter walks along the row and then to the first data column of the next: (1, 1), (1, 2), (2,
    // 1), (2, 2). From the last cell it goes nowhere.
    a.tecla(Qt::Key_Return);
    EXPECT_EQ(a.celda(), QPoint(1, 2));
    a.tecla(Qt::Key_Return);
    EXPECT_EQ(a.celda(), QPoint(2, 1));
    EXPECT_EQ(a.caja()->text(), u"30"_s);
    a.tecla(Qt::Key_Return);
    a.tecla(Qt::Key_Return);
    EXPECT_EQ(a.celda(), QPoint(2, 2));
    EXPECT_TRUE(a.caja()->hasFocus());
    // The box lies over the current cell.
    const QRect rc = a.ed->Grd()->visualRect(a.ed->Grd()->model()->index(1, 1));
    // The model index counts data cells from 0 without the titles, so grid cell (2, 2) is index
    // (1, 1). The cell rectangle is relative to the viewport and has to be mapped to the control,
    // whose coordinates the box uses.
    EXPECT_EQ(a.caja()->geometry().center(), a.ed->Grd()->viewport()->mapTo(a.ed, rc.center()));
}

TEST(EdMatrix, FlechasDentroDelTextoYEntreCeldas)
{
    Anfitrion a;
    a.rejilla();
    a.entrar();
    // The whole text is selected: Right moves the caret to the end first.
    a.tecla(Qt::Key_Right);
    EXPECT_EQ(a.celda(), QPoint(1, 1));
    // With no selection and the caret before "10", two presses walk to the end of the text and a
    // third moves to the next cell.
    a.caja()->setCursorPosition(0);
    a.tecla(Qt::Key_Right);
    EXPECT_EQ(a.celda(), QPoint(1, 1));
    EXPECT_EQ(a.caja()->cursorPosition(), 1);
    a.tecla(Qt::Key_Right);
    a.tecla(Qt::Key_Right);
    EXPECT_EQ(a.celda(), QPoint(1, 2));
    EXPECT_TRUE(a.caja()->hasFocus());
    // Puts the caret at the end of "20", where Right would leave the cell if there were a column
    // to go to.
    a.caja()->setCursorPosition(2);
    a.tecla(Qt::Key_Right); // last column
    EXPECT_EQ(a.celda(), QPoint(1, 2));
    a.tecla(Qt::Key_Up); // first data row
    EXPECT_EQ(a.celda(), QPoint(1, 2));
    a.tecla(Qt::Key_Down);
    EXPECT_EQ(a.celda(), QPoint(2, 2));
    a.tecla(Qt::Key_Down); // last row
    EXPECT_EQ(a.celda(), QPoint(2, 2));
    a.tecla(Qt::Key_Left); // text selected from the first position
    EXPECT_EQ(a.celda(), QPoint(2, 1));
    a.tecla(Qt::Key_Left); // first data column
    EXPECT_EQ(a.celda(), QPoint(2, 1));
    a.tecla(Qt::Key_Up);
    EXPECT_EQ(a.celda(), QPoint(1, 1));
    EXPECT_EQ(a.caja()->text(), u"10"_s);
}

TEST(EdMatrix, ValidarCorrigeORechazaYLaMatrizGuardaLoAceptado)
{
    Anfitrion a;
    a.rejilla();
    QList<QStringList> llamadas;
    bool corregir = false, rechazar = false;
    // The value and the cancel flag arrive by reference, so what the handler writes is seen by the
    // control as soon as the signal returns. The two switches let one handler accept, correct or
    // refuse.
    QObject::connect(a.ed, &EdMatrix::Validar, a.ed, [&](int r, int c, QVariant &v, bool &cancel) {
        llamadas << QStringList{QString::number(r), QString::number(c), v.toString()};
        if (corregir)
            v = u"X"_s + v.toString();
        cancel = rechazar;
    });
    a.entrar();
    a.escribir(u"5"_s);
    EXPECT_EQ(a.ed->TextMatrix(1, 1), u"5"_s); // the grid follows every keystroke
    corregir = true;
    a.tecla(Qt::Key_Return);
    // One call for the whole edit, made on Enter with the typed text and not with the corrected
    // one.
    EXPECT_EQ(llamadas, (QList<QStringList>{{u"1"_s, u"1"_s, u"5"_s}}));
    EXPECT_EQ(a.ed->TextMatrix(1, 1), u"X5"_s);
    EXPECT_EQ(a.celda(), QPoint(1, 2));

    // Refused: the user stays on the cell with the refused text selected in
    // the box; the cell and Matriz keep the accepted text.
    corregir = false;
    rechazar = true;
    a.escribir(u"77"_s);
    a.tecla(Qt::Key_Return);
    EXPECT_EQ(llamadas.size(), 2);
    EXPECT_EQ(a.celda(), QPoint(1, 2));
    EXPECT_EQ(a.caja()->text(), u"77"_s);
    EXPECT_EQ(a.caja()->selectedText(), u"77"_s);
    EXPECT_TRUE(a.caja()->hasFocus());
    // Typing had already put "77" into the grid cell, so a refusal has to bring the accepted "20"
    // back.
    EXPECT_EQ(a.ed->TextMatrix(1, 2), u"20"_s);
    EXPECT_EQ(leer(a.ed->Matriz()), (QList<QStringList>{{u"X5"_s, u"20"_s}, {u"30"_s, u"40"_s}}));

    // Accepted on the next try.
    rechazar = false;
    // The refused text is still selected, so the "8" replaces it.
    a.escribir(u"8"_s);
    a.tecla(Qt::Key_Return);
    EXPECT_EQ(a.celda(), QPoint(2, 1));
    EXPECT_EQ(leer(a.ed->Matriz()), (QList<QStringList>{{u"X5"_s, u"8"_s}, {u"30"_s, u"40"_s}}));
}

TEST(EdMatrix, SalirDelControlConUnaCeldaEditadaValidaUnaVez)
{
    Anfitrion a;
    a.rejilla();
    int veces = 0;
    bool rechazar = false;
    QObject::connect(a.ed, &EdMatrix::Validar, a.ed, [&](int r, int c, QVariant &v, bool &cancel) {
        ++veces;
        // The walk down from (1, 1) leaves an unedited cell, which must not be validated; the one
        // expected call is for (2, 1).
        EXPECT_EQ(QPoint(r, c), QPoint(2, 1));
        EXPECT_EQ(v.toString(), u"31"_s);
        cancel = rechazar;
    });
    a.entrar();
    a.tecla(Qt::Key_Down);
    // Places the caret after "30", so that Backspace and "1" turn it into "31" by editing and not
    // by replacing.
    a.caja()->setCursorPosition(2);
    a.tecla(Qt::Key_Backspace);
    a.escribir(u"1"_s);
    a.otro->setFocus();
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(leer(a.ed->Matriz())[1][0], u"31"_s);

    // Refused when leaving: the focus goes back to the box.
    a.ed->Grd()->setFocus();
    a.caja()->setCursorPosition(2);
    a.tecla(Qt::Key_Backspace);
    a.escribir(u"1"_s);
    // Reset after the typing, so the count covers just the attempt to leave.
    veces = 0;
    rechazar = true;
    a.otro->setFocus();
    EXPECT_EQ(veces, 1);
    EXPECT_TRUE(a.caja()->hasFocus());
    EXPECT_EQ(a.caja()->selectedText(), u"31"_s);
}

TEST(EdMatrix, AceptarEdicionValidaLaCeldaAbiertaSinSalirDeElla)
{
    // The host's accept, by a mnemonic that moves no focus, reads the
    // matrix while a cell is still being typed in.
    Anfitrion a;
    a.rejilla();
    int veces = 0;
    bool rechazar = false;
    QObject::connect(a.ed, &EdMatrix::Validar, a.ed, [&](int r, int c, QVariant &v, bool &cancel) {
        ++veces;
        EXPECT_EQ(QPoint(r, c), QPoint(1, 1));
        // The added mark shows how often a value was validated: a second pass over "7!" would give
        // "7!!".
        v = v.toString() + u"!"_s;
        cancel = rechazar;
    });
    // Nothing typed: nothing to validate.
    EXPECT_TRUE(a.ed->AceptarEdicion());
    a.entrar();
    // The cell is open but untouched, so it is accepted without asking the host.
    EXPECT_TRUE(a.ed->AceptarEdicion());
    EXPECT_EQ(veces, 0);

    a.escribir(u"7"_s);
    EXPECT_TRUE(a.ed->AceptarEdicion());
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(leer(a.ed->Matriz())[0][0], u"7!"_s);
    // Once only: the cell is accepted now.
    EXPECT_TRUE(a.ed->AceptarEdicion());
    EXPECT_EQ(veces, 1);

    // Refused: false, the matrix keeps the accepted text and the user stays
    // on the cell with the refused text.
    a.caja()->selectAll();
    a.escribir(u"9"_s);
    rechazar = true;
    EXPECT_FALSE(a.ed->AceptarEdicion());
    EXPECT_EQ(leer(a.ed->Matriz())[0][0], u"7!"_s);
    EXPECT_EQ(a.celda(), QPoint(1, 1));
    // The handler had changed the value to "9!" as well, but a correction that comes with a
    // refusal is dropped and the box keeps what was typed.
    EXPECT_EQ(a.caja()->text(), u"9"_s);
    EXPECT_TRUE(a.caja()->hasFocus());
}

TEST(EdMatrix, FormatoDeValores)
{
    // Numbers are read and written with the decimal comma of this locale, while the pattern itself
    // uses a point: 3.14159 under "0.00" gives "3,14".
    ConLocale loc(kEspana);
    // In the patterns "mm" is the month and "nn" the minutes. A number under a time pattern is a
    // fraction of a day, so 0.5 is 12:00. The zeros set a minimum of digits that does not count
    // the sign: -2 under "000" is "-002". Without a pattern the value appears as its plain text.
    const struct
    {
        QVariant valor;
        QString patron, texto;
        bool ok;
    } casos[] = {
        {QTime(9, 5), u"hh:nn"_s, u"09:05"_s, true},
        {u"7:30"_s, u"hh:nn"_s, u"07:30"_s, true},
        {0.5, u"hh:nn"_s, u"12:00"_s, true},
        {QDateTime(QDate(2024, 5, 1), QTime(18, 0)),
         u"dd/mm/yyyy hh:nn"_s,
         u"01/05/2024 18:00"_s,
         true},
        {u"nada"_s, u"hh:nn"_s, QString(), false},
        {QVariant(), u"hh:nn"_s, QString(), false},
        {u""_s, u"hh:nn"_s, QString(), true},
        {u""_s, u"0.00"_s, QString(), true},
        {3.14159, u"0.00"_s, u"3,14"_s, true},
        {-2, u"000"_s, u"-002"_s, true},
        {u"1,5"_s, u"0.0"_s, u"1,5"_s, true},
        {u"x"_s, u"0.0"_s, QString(), false},
        {u"tal cual"_s, QString(), u"tal cual"_s, true},
        {42, QString(), u"42"_s, true},
    };
    for (const auto &c : casos) {
        // Starts as the opposite of what is expected, so a call that never sets the flag fails the
        // check.
        bool ok = !c.ok;
        EXPECT_EQ(Pixoral::formatear(c.valor, c.patron, &ok), c.texto) << c.patron.toStdString();
        EXPECT_EQ(ok, c.ok) << c.patron.toStdString();
    }
}
