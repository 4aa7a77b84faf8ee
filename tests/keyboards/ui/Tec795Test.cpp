// The model-3 editor: the reference editor on a 10 x 8 grid whose thirteen
// printed cells hold no key, with its own margins.
#include "Tec795.h"

#include "BancoTeclado.h"
#include "DibujosTeclado.h"
#include "Glob740Idioma.h"
#include "Guion.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Lines "NNN:CCC" for keys desde to hasta, code 999 unless given.
QString lineas(int desde, int hasta, const QMap<int, int> &codigos = {})
{
    // Codes given for keys outside the range are left out. For example, lineas(1, 80, {{7, 34}})
    // gives 80 lines, the seventh being 007:034 and the others ending in 999.
    QString t;
    for (int k = desde; k <= hasta; ++k)
        t += QStringLiteral("%1:%2")
                 .arg(k, 3, 10, QLatin1Char('0'))
                 .arg(codigos.value(k, 999), 3, 10, QLatin1Char('0')) +
             CRLF;
    return t;
}

// Lines for empty slots: the padded number and a colon with nothing after it. The width is 3 for
// direct PLUs (001:) and 2 for tares (01:).
QString placeholders(int desde, int hasta, int ancho)
{
    QString t;
    for (int k = desde; k <= hasta; ++k)
        t += QStringLiteral("%1:").arg(k, ancho, 10, QLatin1Char('0')) + CRLF;
    return t;
}

// Compares pixels through QImage, as QPixmap has no comparison of its own. A missing label counts
// as a mismatch, so a key without a picture fails the check and does not crash it.
bool mismaImagen(const QLabel *l, const QPixmap &pm)
{
    return l && l->pixmap().toImage() == pm.toImage();
}

// The fixed cells, as (column, row).
QList<QPoint> fijas()
{
    // Columns 3 to 6 by rows 5 to 7 make twelve cells, and (7, 7) is the thirteenth. As keys,
    // numbered column * 8 + row + 1, they are 30-32, 38-40, 46-48, 54-56 and 64.
    QList<QPoint> r;
    for (int c = 3; c <= 6; ++c)
        for (int f = 5; f <= 7; ++f)
            r << QPoint(c, f);
    return r << QPoint(7, 7);
}

} // namespace

TEST(Tec795, GridMarginsAndFixedCells)
{
    // This is global state, so it is put back to its default before the model is asked for.
    GLOB740::TeclasModelo = GLOB740::TeclasModeloDefecto;
    const ModeloTeclado m = Tec795::Modelo();
    // The area is 440 by 352 pixels at 15 twips each: 6600 / 10 columns and 5280 / 8 rows both
    // give 660.
    const RejillaTeclado r(m, 440 * 15, 352 * 15);
    ASSERT_EQ(r.AnchoCelda(), 660);
    ASSERT_EQ(r.AltoCelda(), 660);
    // Gives the key under a point, or 0 for a point outside the keys. Column and row are used only
    // when dentro is true.
    const auto tecla = [&](double x, double y) {
        const PosicionRaton p = r.SeguirRaton(x, y);
        return p.dentro ? r.NumeroTecla(p.col, p.fila) : 0;
    };
    struct Caso
    {
        double x, y;
        int tecla;
    };
    // Numbers run down each column: row 7 of column 0 is key 8, the next column starts with 9, and
    // 9 * 8 + 7 + 1 = 80 is the last. The margin points lie 5 twips to either side of an edge: 70
    // is outside and 80 inside, while on the right the active area ends at 660 - 135 = 525, so 530
    // is outside and 520 inside.
    for (const Caso c : {Caso{300, 300, 1},
                         Caso{300, 7 * 660 + 300, 8},
                         Caso{660 + 300, 300, 9},
                         Caso{9 * 660 + 300, 7 * 660 + 300, 80},
                         // 75 twips free on the left and top, 135 on the right and bottom.
                         Caso{660 + 70, 300, 0},
                         Caso{660 + 80, 300, 9},
                         Caso{300, 660 + 70, 0},
                         Caso{300, 660 + 80, 2},
                         Caso{660 - 130, 300, 0},
                         Caso{660 - 140, 300, 1},
                         Caso{660 - 130 + 660, 300, 0},
                         Caso{300, 660 - 130, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.x).arg(c.y).toStdString());
        EXPECT_EQ(tecla(c.x, c.y), c.tecla);
    }
    // No point of a fixed cell is ever inside a key; every other cell has one.
    int usables = 0;
    for (int col = 0; col < 10; ++col)
        for (int fila = 0; fila < 8; ++fila) {
            const bool fija = fijas().contains(QPoint(col, fila));
            EXPECT_EQ(r.TeclaUsable(col, fila), !fija) << col << "," << fila;
            // The bool adds 1 for a usable cell.
            usables += r.TeclaUsable(col, fila);
            bool alguno = false;
            // Samples the cell one pixel (15 twips) apart, 44 by 44 points, so that even a small
            // active spot in a fixed cell would be found.
            for (int y = 0; y < 660; y += 15)
                for (int x = 0; x < 660; x += 15)
                    alguno = alguno || r.SeguirRaton(col * 660 + x, fila * 660 + y).dentro;
            EXPECT_EQ(alguno, !fija) << col << "," << fila;
        }
    // 80 cells less the 13 fixed ones.
    EXPECT_EQ(usables, 67);
    // Marks sit on the active area's edges: key 10 is column 1, row 1.
    EXPECT_EQ(r.PonIcono(10), QPoint(660 + 75, 660 + 75));
    // A number label is pushed against the right and bottom edges of the active area: x = 1320 -
    // 135 - 300 = 885 and y = 1320 - 135 - 180 = 1005.
    EXPECT_EQ(r.PonNumero(10, QSize(300, 180)), QPoint(2 * 660 - 135 - 300, 2 * 660 - 135 - 180));
    // The active area is 660 - 75 - 135 = 450 twips wide, so a 360-twip picture leaves 90, or 45
    // on each side.
    EXPECT_EQ(r.CentrarImagen(10, QSize(360, 360)), QPoint(660 + 75 + 45, 660 + 75 + 45));
}

// Accepting writes complete texts whatever came in: 80 key lines, 110 direct PLUs and 20 tares,
// with gaps filled by 999 or by placeholders.
TEST(Tec795, TextsComeBackByteForByte)
{
    fijarIdioma(0);
    // The texts given to the editor, then the texts expected after FinOK.
    struct Caso
    {
        const char *nombre;
        QString tec, hp;
        QString tecAceptado, hpAceptado;
    };
    const QString hp3 = QStringLiteral("001:0000071\r\n002:0000072\r\n003:0000003\r\n");
    // In the second case key 5 gets abc, 016 and 017 in turn and ends as 17. Its last line has no
    // line end and is read all the same.
    const QList<Caso> casos = {
        {"null texts open empty", QString(), QString(), lineas(1, 80), placeholders(1, 110, 3)},
        {"lines for keys 81 and 0 and a code not a number are ignored; the later line wins",
         QStringLiteral("081:012\r\n000:012\r\n005:abc\r\n005:016\r\n005:017\r\n007:021"),
         QString(),
         lineas(1, 80, {{5, 17}, {7, 21}}),
         placeholders(1, 110, 3)},
        {"a fixed cell's code is kept",
         QStringLiteral("030:012\r\n064:021\r\n"),
         QString(),
         lineas(1, 80, {{30, 12}, {64, 21}}),
         placeholders(1, 110, 3)},
        {"a 3-line PLU text keeps the placeholders after it; slot 115 is ignored",
         QString(),
         hp3 + QStringLiteral("115:0000009\r\n"),
         lineas(1, 80),
         hp3 + placeholders(4, 110, 3)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tec795 ed;
        QString tec = c.tec, hp = c.hp, ta;
        // Gathered while the window is open, since the marks are gone once editar returns.
        bool sinMarcas = true;
        EXPECT_TRUE(editar(ed, tec, hp, ta, [&] {
            for (const QPoint &f : fijas()) {
                // The number a fixed cell would have as a key: (3, 5) gives 3 * 8 + 5 + 1 = 30. In
                // the third case keys 30 and 64 do hold codes, and still nothing may be drawn on
                // them.
                const int n = f.x() * 8 + f.y() + 1;
                sinMarcas = sinMarcas && !dibujoTecla(ed, n) && !etiquetaTecla(ed, n);
            }
            pulsarBoton(ed, QStringLiteral("FinOK"));
        }));
        EXPECT_TRUE(sinMarcas);
        EXPECT_EQ(tec, c.tecAceptado);
        EXPECT_EQ(hp, c.hpAceptado);
        // The tare text went in null for each case, so 20 two-digit placeholders must come out.
        EXPECT_EQ(ta, placeholders(1, 20, 2));
    }
}

// Closing the window by its frame counts as a cancel, even after key 1 has been emptied.
TEST(Tec795, CaptionAndClosingByTheFrame)
{
    Tec795 ed;
    // These texts would look different after an accept: one key line without a line end and a PLU
    // text that is no slot line. Getting them back as they were shows that nothing was rewritten.
    QString tec = QStringLiteral("001:016"), hp = QStringLiteral("x"), ta;
    QString titulo;
    EXPECT_FALSE(editar(ed, tec, hp, ta, [&] {
        titulo = ed.windowTitle();
        Raton(&ed).clic(puntoTecla(ed, 1));
        pulsarBoton(ed, QStringLiteral("BorrTecla"));
        ed.close();
    }));
    EXPECT_EQ(titulo, QStringLiteral("Teclado de balanza nº 1  (Tienda)"));
    EXPECT_EQ(tec, QStringLiteral("001:016"));
    EXPECT_EQ(hp, QStringLiteral("x"));
    // Checks for null and not just for empty, so even that difference survives a cancel.
    EXPECT_TRUE(ta.isNull());
    editar(
        ed,
        tec,
        hp,
        ta,
        [&] {
            titulo = ed.windowTitle();
            pulsarBoton(ed, QStringLiteral("cancelo"));
        },
        std::nullopt);
    EXPECT_EQ(titulo, QStringLiteral("Teclado de balanza nº #B  (Tienda)"));
}

TEST(Tec795, Clipboard)
{
    // The clipboard form is the number of keys, the key lines, the direct PLUs and the tares,
    // separated by bars. 125 marks another model's keyboard, as this editor writes 080.
    const QString otro = QStringLiteral("125|001:017\r\n|001:0000099\r\n|01:0001\r\n");
    // Compared letter for letter with the message shown, so the spelling here must stay the same
    // as in the program.
    const QString distinto = QStringLiteral(
        "El teclado copiado en el portapapeles no es del mismo tipo: Se copiarán sólo las "
        "asignaciobes de PLU y TARA");
    const QString sinTeclado = QStringLiteral("El portapapeles no contiene datos de un teclado");
    // Key 1 starts with code 16 and the first PLU row with 0000071, so codigo1 and plu1 show
    // whether the keys, the lists, both or neither were replaced.
    struct Caso
    {
        const char *nombre;
        std::optional<QString> portapapeles; // none: what the editor copied
        // Answers for the message boxes, in the order in which they come up.
        QList<int> respuestas;
        QString mensaje;
        int codigo1;  // key 1 after the paste
        QString plu1; // first direct-PLU row after the paste
    };
    // std::nullopt leaves the editor's own copy on the clipboard, while QString() replaces it with
    // an empty text. The last case has the right key count but no readable key line, and no
    // further parts, so its keys are emptied and its lists stay.
    const QList<Caso> casos = {
        {"copy then paste changes nothing",
         std::nullopt,
         {},
         {},
         16,
         QStringLiteral("001:0000071")},
        {"another model's keyboard, OK: the lists only",
         otro,
         {Dialogos::vbOK},
         distinto,
         16,
         QStringLiteral("001:0000099")},
        {"another model's keyboard, Cancel: nothing",
         otro,
         {Dialogos::vbCancel},
         distinto,
         16,
         QStringLiteral("001:0000071")},
        {"plain words", QStringLiteral("hola"), {}, sinTeclado, 16, QStringLiteral("001:0000071")},
        {"an empty clipboard", QString(), {}, sinTeclado, 16, QStringLiteral("001:0000071")},
        {"080 with no readable key line empties the keys and keeps the lists",
         QStringLiteral("080|basura\r\n"),
         {},
         {},
         999,
         QStringLiteral("001:0000071")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tec795 ed;
        Guion g;
        // The answers are queued before the window opens, so that one is ready when Pegar asks its
        // question.
        for (int r : c.respuestas)
            g.responder(r);
        QString tec = QStringLiteral("001:016\r\n030:012\r\n"),
                hp = QStringLiteral("001:0000071\r\n"), ta = QStringLiteral("01:0150\r\n");
        QString copiado;
        editar(ed, tec, hp, ta, [&] {
            pulsarBoton(ed, QStringLiteral("Copiar"));
            // Read before a case puts its own text on the clipboard; the form of the copy is
            // checked after the window has closed.
            copiado = QApplication::clipboard()->text();
            if (c.portapapeles)
                QApplication::clipboard()->setText(*c.portapapeles);
            pulsarBoton(ed, QStringLiteral("Pegar"));
            EXPECT_EQ(ed.codigo(1), c.codigo1);
            // A picture is expected exactly when the key is not empty (999).
            EXPECT_EQ(dibujoTecla(ed, 1) != nullptr, c.codigo1 != 999);
            EXPECT_EQ(hijo<QListWidget>(ed, QStringLiteral("LisHplu"))->item(0)->text(), c.plu1);
            pulsarBoton(ed, QStringLiteral("FinOK"));
        });
        EXPECT_TRUE(copiado.startsWith(QStringLiteral("080|001:016\r\n002:999\r\n")));
        // The code of fixed cell 30 is copied too, although the window draws nothing there.
        EXPECT_TRUE(copiado.contains(QStringLiteral("030:012\r\n")));
        // The last key line is followed directly by the bar and the first direct PLU.
        EXPECT_TRUE(copiado.contains(QStringLiteral("080:999\r\n|001:0000071\r\n")));
        EXPECT_EQ(g.textos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        // The tares follow the direct PLUs.
        const bool listas = c.plu1 == QStringLiteral("001:0000099");
        EXPECT_EQ(ta,
                  (listas ? QStringLiteral("01:0001\r\n") : QStringLiteral("01:0150\r\n")) +
                      placeholders(2, 20, 2));
    }
}

// What each code shows on key 12 under each language: the picture, the
// number label and its colour, and the status line.
TEST(Tec795, CodesByLanguage)
{
    using namespace DibujosTeclado;
    // The label colour tells the types apart: green for direct PLUs, blue for operators, red for
    // tares, magenta and black for the two department types.
    const QColor verde(0, 128, 0), azul(0, 0, 255), rojo(255, 0, 0), magenta(255, 0, 255),
        negro(0, 0, 0);
    struct Caso
    {
        int idioma;
        int codigo;
        QPixmap dibujo;
        QString numero; // "": no label
        QColor color;
        QString estado;
    };
    // The picture for a code that is in no entry. There are two sets of function pictures, and the
    // one built with true is used under language 0.
    const QPixmap celda22es = Funciones(true).Celda(22), celda22 = Funciones(false).Celda(22);
    // Label numbers are the code less the base of its type: 150 - 130 = 20, 182 - 162 = 20. The
    // same code can change type with the language: 195 is number 2 of type 5 under language 1 (195
    // - 193), department 13 under language 2 (195 - 182), and in no entry under language 0.
    const QList<Caso> casos = {
        {0, 10, Numeros().Celda(10), {}, {}, QStringLiteral("Numérica: 00")},
        {2, 11, Numeros().Celda(11), {}, {}, QStringLiteral("Numérica: 000")},
        {0, 20, Funciones(true).Celda(8), {}, {}, QStringLiteral("Peso Cero")},
        {1, 21, Tipos().Celda(1), QStringLiteral("001"), verde, QStringLiteral("PLU directo:1")},
        {0, 150, Tipos().Celda(2), QStringLiteral("020"), azul, QStringLiteral("Operador:20")},
        {1, 151, Funciones(false).Celda(9), {}, {}, QStringLiteral("Precio Especial")},
        {0, 182, Tipos().Celda(3), QStringLiteral("020"), rojo, QStringLiteral("Tara Directa:20")},
        {0, 183, Funciones(true).Celda(21), {}, {}, QStringLiteral("Cambio Caducidad")},
        {1, 183, Tipos().Celda(4), QStringLiteral("001"), magenta, {}},
        {1, 195, Tipos().Celda(5), QStringLiteral("002"), negro, {}},
        {2, 195, Tipos().Celda(4), QStringLiteral("013"), magenta, {}},
        {0, 195, celda22es, {}, {}, {}},
        {0, 500, celda22es, {}, {}, {}},
        {2, 500, celda22, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(
            QStringLiteral("language %1, code %2").arg(c.idioma).arg(c.codigo).toStdString());
        fijarIdioma(c.idioma);
        Tec795 ed;
        // Key 12 is column 1, row 3, an ordinary cell. The code is padded to three digits, as in
        // the texts.
        QString tec = QStringLiteral("012:%1").arg(c.codigo, 3, 10, QLatin1Char('0')), hp, ta;
        editar(ed, tec, hp, ta, [&] {
            EXPECT_TRUE(mismaImagen(dibujoTecla(ed, 12), c.dibujo));
            QLabel *e = etiquetaTecla(ed, 12);
            // A missing label counts as an empty text, so rows without a number also check that no
            // label exists.
            EXPECT_EQ(e ? e->text() : QString(), c.numero);
            if (e) {
                EXPECT_EQ(e->palette().color(QPalette::WindowText), c.color);
            }
            Raton(&ed).mover(puntoTecla(ed, 12));
            EXPECT_EQ(texto(ed, QStringLiteral("NmT")), QStringLiteral("12"));
            const QString estado = texto(ed, QStringLiteral("NFu"));
            // Only the start is compared, because some rows leave estado empty; for those just the
            // code in brackets and the blanks after it are checked.
            EXPECT_TRUE(estado.startsWith(
                QStringLiteral("(%1)   ").arg(c.codigo, 3, 10, QLatin1Char('0')) + c.estado))
                << estado.toStdString();
            pulsarBoton(ed, QStringLiteral("cancelo"));
        });
    }
}

TEST(Tec795, KeyEditPanel)
{
    struct Caso
    {
        const char *nombre;
        int idioma;
        QString tec;
        // Takes a Tec795, unlike the shared ok helper below, which works with any EditorTeclas.
        std::function<void(Tec795 &, Guion &)> prueba;
    };
    const auto ok = [](EditorTeclas &ed) { pulsarBoton(ed, QStringLiteral("OKTecla")); };
    const QString rango20 =
        QStringLiteral("El valor entrado es incorrecto\nEl rango de valores es [ 1 .. 20]");
    // Many cases use key numbers around the fixed cells, where the next key is not simply the
    // number plus one.
    const QList<Caso> casos = {
        {"operator 135 opens as operator 5; out of range keeps it; nothing usable moves on",
         0,
         QStringLiteral("003:135"),
         [&](Tec795 &ed, Guion &g) {
             Raton(&ed).clic(puntoTecla(ed, 3));
             EXPECT_TRUE(opcion(ed, 2)->isChecked());
             EXPECT_EQ(texto(ed, QStringLiteral("ttloEd_2")), QStringLiteral("Operador"));
             // Operators are stored as 130 plus their number, so 135 opens as 5. The text comes up
             // selected, so typing replaces it.
             EXPECT_EQ(texto(ed, QStringLiteral("txOper")), QStringLiteral("5"));
             EXPECT_EQ(hijo<QLineEdit>(ed, QStringLiteral("txOper"))->selectedText(),
                       QStringLiteral("5"));
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QStringLiteral("(135)"));
             // One value on each side of the range 1 to 20. Both are refused and the panel stays
             // on key 3.
             for (const char *v : {"0", "21"}) {
                 escribir(ed, QStringLiteral("txOper"), QString::fromLatin1(v));
                 tecla(ed, QStringLiteral("txOper"), Qt::Key_Return);
             }
             EXPECT_EQ(g.textos(), (QStringList{rango20, rango20}));
             EXPECT_EQ(ed.codigo(3), 135);
             EXPECT_EQ(ed.TeclaEditada(), 3);
             // A click on the key being edited would deselect it, so the panel is closed before
             // the loop clicks key 3 again.
             pulsarBoton(ed, QStringLiteral("KOTecla"));
             // Neither an empty box nor letters give a number: the code is kept without a message
             // and the panel moves to key 4.
             for (const char *v : {"", "abc"}) {
                 Raton(&ed).clic(puntoTecla(ed, 3));
                 escribir(ed, QStringLiteral("txOper"), QString::fromLatin1(v));
                 ok(ed);
                 EXPECT_EQ(ed.codigo(3), 135);
                 EXPECT_EQ(ed.TeclaEditada(), 4);
                 pulsarBoton(ed, QStringLiteral("KOTecla"));
             }
             // Still the two messages from 0 and 21; the empty and lettered entries added none.
             EXPECT_EQ(g.textos().size(), 2);
         }},
        {"fractions round to even",
         0,
         QString(),
         [&](Tec795 &ed, Guion &) {
             // 1.5 and 2.5 both become 2, hence code 20 + 2 = 22 on both keys. Rounding halves
             // upwards would give 23 for the second.
             for (const int n : {1, 2}) {
                 Raton(&ed).clic(puntoTecla(ed, n));
                 opcion(ed, 1)->click();
                 escribir(ed,
                          QStringLiteral("txHplu"),
                          n == 1 ? QStringLiteral("1.5") : QStringLiteral("2.5"));
                 ok(ed);
                 pulsarBoton(ed, QStringLiteral("KOTecla"));
                 EXPECT_EQ(ed.codigo(n), 22);
             }
         }},
        {"the next key skips the fixed cells and after 80 comes 1",
         0,
         QString(),
         [&](Tec795 &ed, Guion &) {
             // Key 29 is column 3, row 4, and the three cells below it (30 to 32) are fixed, so
             // the next key is 33, at the top of column 4. In the same way 63 skips 64 and goes to
             // 65.
             Raton(&ed).clic(puntoTecla(ed, 29));
             tecla(ed, QStringLiteral("dumm"), Qt::Key_Return);
             EXPECT_EQ(ed.TeclaEditada(), 33);
             pulsarBoton(ed, QStringLiteral("KOTecla"));
             Raton(&ed).clic(puntoTecla(ed, 63));
             ok(ed);
             EXPECT_EQ(ed.TeclaEditada(), 65);
             pulsarBoton(ed, QStringLiteral("KOTecla"));
             Raton(&ed).clic(puntoTecla(ed, 80));
             ok(ed);
             EXPECT_EQ(ed.TeclaEditada(), 1);
             EXPECT_EQ(ed.ColSel(), 0);
             EXPECT_EQ(ed.FilaSel(), 0);
         }},
        {"a fixed cell opens nothing",
         0,
         QStringLiteral("030:012"),
         [&](Tec795 &ed, Guion &) {
             // The text gives key 30 a code, yet a click neither opens the panel nor names the key
             // in the status line.
             Raton(&ed).clic(puntoTecla(ed, 30));
             EXPECT_FALSE(ed.PanelAbierto());
             EXPECT_EQ(texto(ed, QStringLiteral("NmT")), QString());
         }},
        {"the numeric cursor stays at its edges",
         0,
         QStringLiteral("001:000"),
         [&](Tec795 &ed, Guion &) {
             Raton(&ed).clic(puntoTecla(ed, 1));
             ASSERT_TRUE(opcion(ed, 0)->isChecked());
             // Code 000 is the first cell, so Left and Up have nowhere to go and must not wrap
             // round to the other end.
             tecla(ed, QStringLiteral("dumm"), Qt::Key_Left);
             tecla(ed, QStringLiteral("dumm"), Qt::Key_Up);
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QStringLiteral("(000)"));
             // More steps than are needed to reach the last numeric cell, 011; the extra ones must
             // leave the cursor there.
             for (int i = 0; i < 5; ++i) {
                 tecla(ed, QStringLiteral("dumm"), Qt::Key_Right);
                 tecla(ed, QStringLiteral("dumm"), Qt::Key_Down);
             }
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QStringLiteral("(011)"));
         }},
        {"Esc and KOTecla drop the edit; BorrTecla empties the key",
         0,
         QStringLiteral("007:033"),
         [&](Tec795 &ed, Guion &) {
             Raton(&ed).clic(puntoTecla(ed, 7));
             escribir(ed, QStringLiteral("txHplu"), QStringLiteral("50"));
             // 50 would have been stored as 70, but Esc drops it and the key keeps 33. The window
             // stays open.
             tecla(ed, QStringLiteral("txHplu"), Qt::Key_Escape);
             EXPECT_FALSE(ed.PanelAbierto());
             EXPECT_EQ(ed.codigo(7), 33);
             EXPECT_TRUE(ed.isVisible());
             Raton(&ed).clic(puntoTecla(ed, 7));
             // Takes effect at once, with no OKTecla needed: the code becomes 999 and the picture
             // goes.
             pulsarBoton(ed, QStringLiteral("BorrTecla"));
             EXPECT_EQ(ed.codigo(7), 999);
             EXPECT_FALSE(dibujoTecla(ed, 7));
         }},
        {"a last-column key opens the panel to its left",
         0,
         QString(),
         [&](Tec795 &ed, Guion &) {
             QWidget *panel = hijo(ed, QStringLiteral("PanEdi"));
             Raton(&ed).clic(puntoTecla(ed, 73));
             // Key 73 is the top of the last column (9 * 8 + 1). QRect::right() is one pixel short
             // of the true edge, so 1 is added before comparing it with the key's centre.
             EXPECT_EQ(panel->geometry().right() + 1, centroTecla(ed, 73).x());
         }},
        {"Spanish lists 29 functions and no departments",
         0,
         QString(),
         [&](Tec795 &ed, Guion &) {
             Raton(&ed).clic(puntoTecla(ed, 1));
             EXPECT_FALSE(opcion(ed, 4)->isVisibleTo(&ed));
             EXPECT_FALSE(opcion(ed, 5)->isVisibleTo(&ed));
             opcion(ed, 6)->click();
             // The last cell is the price change.
             QWidget *paleta = hijo(ed, QStringLiteral("ImgTecs"));
             // Aims at the middle of column 5, row 3 in the palette of 24-pixel cells, six to a
             // row, which is cell 23. mapTo turns the point into window coordinates for the mouse.
             Raton(&ed).clic(paleta->mapTo(&ed, QPoint(5 * 24 + 12, 3 * 24 + 12)));
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QStringLiteral("(185)"));
         }},
        {"language 2 offers 20 departments",
         2,
         QString(),
         [&](Tec795 &ed, Guion &) {
             Raton(&ed).clic(puntoTecla(ed, 1));
             EXPECT_TRUE(opcion(ed, 4)->isVisibleTo(&ed));
             EXPECT_EQ(texto(ed, QStringLiteral("lbDep")), QStringLiteral("[1..20]"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The language is set before the window is built, as the rows and the palette depend on
        // it.
        fijarIdioma(c.idioma);
        Tec795 ed;
        Guion g;
        QString tec = c.tec, hp, ta;
        editar(ed, tec, hp, ta, [&] {
            c.prueba(ed, g);
            // A case may leave the panel open on some key; that edit is dropped before the window
            // is cancelled.
            if (ed.PanelAbierto())
                pulsarBoton(ed, QStringLiteral("KOTecla"));
            pulsarBoton(ed, QStringLiteral("cancelo"));
        });
    }
}

// FinOK has no effect while the panel is open, but cancelo closes the window even then.
TEST(Tec795, AcceptWaitsForTheKeyPanelAndCancelLeavesTheTexts)
{
    for (const bool aceptar : {true, false}) {
        SCOPED_TRACE(aceptar ? "FinOK" : "cancelo");
        Tec795 ed;
        QString tec = QStringLiteral("007:033"), hp, ta;
        const bool r = editar(ed, tec, hp, ta, [&] {
            Raton(&ed).clic(puntoTecla(ed, 7));
            escribir(ed, QStringLiteral("txHplu"), QStringLiteral("14"));
            pulsarBoton(ed, QStringLiteral("FinOK"));
            EXPECT_TRUE(ed.isVisible());
            if (!aceptar) {
                pulsarBoton(ed, QStringLiteral("cancelo"));
                // Leaves just the lambda; the checks after editar still run for the cancelled
                // window.
                return;
            }
            pulsarBoton(ed, QStringLiteral("OKTecla"));
            // OKTecla stored 34 and opened key 8, which would block FinOK again.
            pulsarBoton(ed, QStringLiteral("KOTecla"));
            pulsarBoton(ed, QStringLiteral("FinOK"));
        });
        EXPECT_EQ(r, aceptar);
        // An accepted text is written out in full with 80 lines, while a cancelled one keeps its
        // single line without a line end.
        EXPECT_EQ(tec, aceptar ? lineas(1, 80, {{7, 34}}) : QStringLiteral("007:033"));
    }
}

TEST(Tec795, MovingAndEmptyingKeys)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(Tec795 &)> prueba;
    };
    // Each case starts with direct PLU 1 on key 5 and operator 1 on key 6, with the other keys
    // empty.
    const QList<Caso> casos = {
        {"key 5 dropped on key 6 moves its direct PLU there",
         [](Tec795 &ed) {
             arrastrar(ed, 5, puntoTecla(ed, 6));
             // The dragged code replaces operator 1 on key 6; the two keys do not swap, and key 5
             // ends empty.
             EXPECT_EQ(ed.codigo(6), 21);
             EXPECT_EQ(ed.codigo(5), 999);
             QLabel *e = etiquetaTecla(ed, 6);
             ASSERT_TRUE(e);
             EXPECT_EQ(e->text(), QStringLiteral("001"));
             EXPECT_EQ(e->palette().color(QPalette::WindowText), QColor(0, 128, 0));
             EXPECT_FALSE(dibujoTecla(ed, 5));
             EXPECT_FALSE(etiquetaTecla(ed, 5));
             // The mouse is still over key 6 after the drop, and the status line already names its
             // new code.
             EXPECT_EQ(texto(ed, QStringLiteral("NFu")), QStringLiteral("(021)   PLU directo:1"));
         }},
        {"drops on the key itself, on a fixed cell or in a margin change nothing",
         [](Tec795 &ed) {
             // Three pixels from the click point is still inside key 5, so the key is dropped on
             // itself and must not be emptied by the move.
             arrastrar(ed, 5, puntoTecla(ed, 5) + QPoint(3, 3));
             arrastrar(ed, 5, centroTecla(ed, 30));
             const QPoint c = ed.rejilla().Celda(6);
             // 560 twips down the cell is past 660 - 135 = 525, so the drop lands in the bottom
             // margin of key 6 and hits no key.
             arrastrar(ed, 5, puntoTwips(ed, c.x() + 300, c.y() + 660 - 100));
             EXPECT_EQ(ed.codigo(5), 21);
             EXPECT_EQ(ed.codigo(6), 131);
             EXPECT_EQ(ed.codigo(30), 999);
             EXPECT_FALSE(dibujoTecla(ed, 30));
         }},
        {"the trash empties the key",
         [](Tec795 &ed) {
             QWidget *basura = hijo(ed, QStringLiteral("basura"));
             // The middle of the trash is turned into window coordinates, because the drag is
             // described in those.
             arrastrar(ed, 6, basura->mapTo(&ed, basura->rect().center()));
             EXPECT_EQ(ed.codigo(6), 999);
             EXPECT_FALSE(dibujoTecla(ed, 6));
             EXPECT_FALSE(etiquetaTecla(ed, 6));
         }},
        {"the hold timer on an empty key starts nothing",
         [](Tec795 &ed) {
             // A drag begins only after the button has been held down for 500 ms.
             auto *tim = ed.findChild<QTimer *>(QStringLiteral("tim"));
             EXPECT_EQ(tim->interval(), 500);
             arrastrar(ed, 7, puntoTecla(ed, 6));
             // Had the empty key been dragged, its 999 would have wiped operator 1 from key 6.
             EXPECT_EQ(ed.codigo(6), 131);
             EXPECT_EQ(ed.codigo(7), 999);
         }},
        {"a drop onto the key open in the panel closes it without storing",
         [](Tec795 &ed) {
             Raton(&ed).clic(puntoTecla(ed, 6));
             ASSERT_EQ(ed.TeclaEditada(), 6);
             arrastrar(ed, 5, puntoTecla(ed, 6));
             EXPECT_FALSE(ed.PanelAbierto());
             // The moved PLU stays. Storing the panel's old contents as it closed would have put
             // operator 1 back over it.
             EXPECT_EQ(ed.codigo(6), 21);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        fijarIdioma(0);
        Tec795 ed;
        QString tec = QStringLiteral("005:021\r\n006:131\r\n"), hp, ta;
        editar(ed, tec, hp, ta, [&] {
            c.prueba(ed);
            if (ed.PanelAbierto())
                pulsarBoton(ed, QStringLiteral("KOTecla"));
            pulsarBoton(ed, QStringLiteral("cancelo"));
        });
    }
}

// Registration goes into a table shared by the program, so the test does it first and then looks
// the model up.
TEST(Tec795, RegistersForModel3)
{
    Tec795::Registrar();
    const auto e = VentanasTeclado::EditorDeModelo(3);
    ASSERT_TRUE(e);
    // The cast succeeds only if the instance behind the entry really is a Tec795, which a plain
    // null check would not show.
    EXPECT_TRUE(dynamic_cast<Tec795 *>(VentanasTeclado::Instancia(*e)));
}
