/*
 * Drives a Tec740 window with simulated mouse, keyboard and button input, and checks what it shows
 * and the texts it hands back. Each test passes three texts by reference to editar, with a lambda
 * that acts while the window is open and ends by pressing FinOK or cancelo or by closing the
 * window. FinOK makes editar return true and writes the texts; the other two return false and
 * leave them alone. A key line reads NNN:CCC, key number then code, and code 999 means an empty
 * key. The language set by fijarIdioma lives outside the window, so tests that depend on it set it
 * before building the editor.
 */
#include "Tec740.h"

#include "BancoTeclado.h"
#include "Glob740Idioma.h"
#include "Guion.h"
#include "TecladosDefault.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Finds the key marks by object name: Img_ labels are pictures and etq_ labels are numbers, so one
// key can add two entries. Keys count from 1, so etq_0 belongs to no key and is left out. An empty
// list means that no key shows anything.
QList<QLabel *> marcas(QWidget &ed)
{
    QList<QLabel *> r;
    for (QLabel *l : ed.findChildren<QLabel *>())
        if ((l->objectName().startsWith(u"Img_") || l->objectName().startsWith(u"etq_")) &&
            l->objectName() != u"etq_0")
            r << l;
    return r;
}

} // namespace

TEST(Tec740, DefaultTextsAcceptedUnchangedComeBackByteForByte)
{
    fijarIdioma(0);
    Tec740 ed;
    // Copies of the defaults are kept because editar changes its arguments, and the comparison
    // needs the texts as they went in.
    const QString tec0 = TecladosDefault::TecladoModelo(1);
    const QString hp0 = TecladosDefault::HardPluDefecto();
    const QString ta0 = TecladosDefault::TarasDefecto();
    QString tec = tec0, hp = hp0, ta = ta0;
    EXPECT_TRUE(editar(ed, tec, hp, ta, [&] { pulsarBoton(ed, QStringLiteral("FinOK")); }));
    EXPECT_EQ(tec, tec0);
    EXPECT_EQ(hp, hp0);
    EXPECT_EQ(ta, ta0);
    // The window gives its key controls back when it unloads.
    EXPECT_TRUE(marcas(ed).isEmpty());
}

// Both ways out must drop an edit that was really made, so key 1 is emptied first and the window
// is then cancelled or closed.
TEST(Tec740, CancelOrCloseLeaveTheTextsAsTheyWere)
{
    for (const bool cerrar : {false, true}) {
        SCOPED_TRACE(cerrar ? "close" : "cancel");
        Tec740 ed;
        QString tec = QStringLiteral("001:016") + CRLF, hp, ta;
        const QString tec0 = tec;
        const bool r = editar(ed, tec, hp, ta, [&] {
            Raton(&ed).clic(puntoTecla(ed, 1));
            pulsarBoton(ed, QStringLiteral("BorrTecla"));
            // Proves the edit reached the editor; without this the unchanged text below would
            // prove nothing.
            EXPECT_EQ(ed.codigo(1), 999);
            if (cerrar)
                ed.close();
            else
                pulsarBoton(ed, QStringLiteral("cancelo"));
        });
        EXPECT_FALSE(r);
        EXPECT_EQ(tec, tec0);
        EXPECT_TRUE(hp.isEmpty());
    }
}

// The title is read inside the lambda, while the window is open, and compared after it has gone.
TEST(Tec740, CaptionShowsTheGroupAndTheScaleFromOne)
{
    Tec740 ed;
    QString tec, hp, ta, titulo;
    editar(ed, tec, hp, ta, [&] {
        titulo = ed.windowTitle();
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });
    EXPECT_EQ(titulo, QStringLiteral("Teclado de balanza nº 1  (Tienda)"));
    // The same editor is opened a second time. With std::nullopt as the scale, the title carries
    // #B where the number stood.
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

// FinOK does nothing while a key is being edited. The panel has to be closed first, and only the
// second FinOK ends the window.
TEST(Tec740, AcceptWaitsUntilTheKeyPanelIsClosed)
{
    Tec740 ed;
    QString tec = QStringLiteral("007:033") + CRLF, hp, ta;
    const bool r = editar(ed, tec, hp, ta, [&] {
        Raton(&ed).clic(puntoTecla(ed, 7));
        ASSERT_TRUE(ed.PanelAbierto());
        pulsarBoton(ed, QStringLiteral("FinOK"));
        EXPECT_TRUE(ed.isVisible());
        // A direct PLU is stored as 20 plus its number, so 14 becomes code 034 in place of 033.
        escribir(ed, QStringLiteral("txHplu"), QStringLiteral("14"));
        pulsarBoton(ed, QStringLiteral("OKTecla")); // stores and opens key 8
        EXPECT_TRUE(ed.PanelAbierto());
        EXPECT_EQ(ed.TeclaEditada(), 8);
        // OKTecla left the panel open on key 8, which would hold back FinOK again, so it is closed
        // without storing.
        pulsarBoton(ed, QStringLiteral("KOTecla"));
        pulsarBoton(ed, QStringLiteral("FinOK"));
    });
    EXPECT_TRUE(r);
    // The input named one key, but the accepted text has a line for each of the 125 keys, and
    // those without a code are written as 999.
    EXPECT_TRUE(tec.startsWith(QStringLiteral("001:999") + CRLF));
    EXPECT_TRUE(tec.contains(QStringLiteral("007:034") + CRLF));
    EXPECT_EQ(tec.count(CRLF), 125);
}

TEST(Tec740, KeysCarryMarksOnlyWhileTheyShowSomething)
{
    fijarIdioma(1);
    Tec740 ed;
    QString tec, hp, ta;
    // An empty keyboard has no key controls.
    editar(ed, tec, hp, ta, [&] {
        EXPECT_TRUE(marcas(ed).isEmpty());
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });

    // One key of each kind: 033 is direct PLU 13, 005 is a numeric key and 140 is operator 10.
    tec = QStringLiteral("007:033") + CRLF + QStringLiteral("008:005") + CRLF +
          QStringLiteral("009:140") + CRLF;
    editar(ed, tec, hp, ta, [&] {
        ASSERT_TRUE(dibujoTecla(ed, 7) && etiquetaTecla(ed, 7));
        // 33 - 20 = 13, padded to three digits. Operators start after 130, so 140 gives 010 on key
        // 9.
        EXPECT_EQ(etiquetaTecla(ed, 7)->text(), QStringLiteral("013"));
        EXPECT_EQ(etiquetaTecla(ed, 9)->text(), QStringLiteral("010"));
        // A numeric key has a picture and no number.
        EXPECT_TRUE(dibujoTecla(ed, 8));
        EXPECT_FALSE(etiquetaTecla(ed, 8));
        // The label sits inside the key's cell, bottom right.
        const QRect celda(centroTecla(ed, 7) - QPoint(15, 15), QSize(30, 30));
        EXPECT_TRUE(celda.contains(etiquetaTecla(ed, 7)->geometry()))
            << etiquetaTecla(ed, 7)->geometry().x();

        // PLU to function: the label goes, the picture stays.
        Raton(&ed).clic(puntoTecla(ed, 7));
        opcion(ed, 6)->click();
        pulsarBoton(ed, QStringLiteral("OKTecla"));
        // Choosing the function type without moving in the palette takes its first entry, code 12.
        EXPECT_EQ(ed.codigo(7), 12);
        EXPECT_TRUE(dibujoTecla(ed, 7));
        EXPECT_FALSE(etiquetaTecla(ed, 7));
        // Emptied: nothing left.
        pulsarBoton(ed, QStringLiteral("KOTecla"));
        // OKTecla had moved the panel on to key 8. That panel is closed before key 7 is clicked
        // again.
        Raton(&ed).clic(puntoTecla(ed, 7));
        pulsarBoton(ed, QStringLiteral("BorrTecla"));
        EXPECT_FALSE(dibujoTecla(ed, 7));
        EXPECT_FALSE(etiquetaTecla(ed, 7));
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });
}

TEST(Tec740, TheStatusLineNamesTheKeyUnderTheMouse)
{
    fijarIdioma(0);
    Tec740 ed;
    QString tec = QStringLiteral("117:021") + CRLF, hp, ta;
    editar(ed, tec, hp, ta, [&] {
        Raton r(&ed);
        // A 30-pixel cell is 450 twips at 15 twips per pixel. The point is therefore 100 twips
        // into column 13 and 150 twips into row 8, counted from 0, which is inside key 117.
        r.mover(puntoTwips(ed, 5950, 3750));
        EXPECT_EQ(texto(ed, QStringLiteral("NmT")), QStringLiteral("117"));
        EXPECT_EQ(texto(ed, QStringLiteral("NFu")), QStringLiteral("(021)   PLU directo:1"));
        // In the border of a cell: nothing shown.
        r.mover(puntoTwips(ed, 450 + 45, 675));
        // x = 495 is 45 twips into the second column, while y = 675 is the middle of a row. The
        // side border alone is enough to blank the key number.
        EXPECT_EQ(texto(ed, QStringLiteral("NmT")), QString());
        EXPECT_FALSE(ed.SobreTecla());
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });
}

// The key-edit panel, case by case. Each case opens a keyboard under a
// language, acts on the window and checks what it shows and stores.
TEST(Tec740, KeyEditPanel)
{
    // One row of the table. An empty tec opens an empty keyboard; otherwise it is a single key
    // line without its line end, which the loop adds.
    struct Caso
    {
        const char *nombre;
        int idioma;
        QString tec;
        // Gets the open editor and the Guion, whose textos() lists the messages shown so far.
        std::function<void(EditorTeclas &, Guion &)> prueba;
    };
    const auto ok = [](EditorTeclas &ed) { pulsarBoton(ed, QStringLiteral("OKTecla")); };
    // The expected message in full, compared letter for letter, including the blank after the
    // opening bracket.
    const QString rango110 =
        QStringLiteral("El valor entrado es incorrecto\nEl rango de valores es [ 1 .. 110]");
    // Cases that capture by reference use ok and rango110, which live in this function until the
    // loop has run.
    const QList<Caso> casos = {
        {"a direct PLU opens with its type and number",
         0,
         QStringLiteral("007:033"),
         [](EditorTeclas &ed, Guion &) {
             // Code 033 is split into type 1 and number 33 - 20 = 13. The box shows it without the
             // leading zero that the key's label has.
             Raton(&ed).clic(puntoTecla(ed, 7));
             EXPECT_TRUE(opcion(ed, 1)->isChecked());
             EXPECT_EQ(texto(ed, QStringLiteral("ttloEd_1")), QStringLiteral("PLU Directo"));
             EXPECT_TRUE(hijo(ed, QStringLiteral("ttloEd_1"))->isVisibleTo(&ed));
             EXPECT_EQ(texto(ed, QStringLiteral("txHplu")), QStringLiteral("13"));
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QStringLiteral("(033)"));
             EXPECT_EQ(hijo<QGroupBox>(ed, QStringLiteral("PanEdi"))->title(),
                       QStringLiteral("Tecla Nº:7"));
         }},
        {"a number out of range keeps the key",
         0,
         QStringLiteral("007:033"),
         [&](EditorTeclas &ed, Guion &g) {
             Raton(&ed).clic(puntoTecla(ed, 7));
             escribir(ed, QStringLiteral("txHplu"), QStringLiteral("111"));
             // The code preview goes blank as soon as 111 is typed; the message comes only with
             // Return.
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QString());
             tecla(ed, QStringLiteral("txHplu"), Qt::Key_Return);
             EXPECT_EQ(g.textos(), QStringList{rango110});
             EXPECT_EQ(ed.codigo(7), 33);
             // A refused value leaves the panel open on the same key, so that the number can be
             // corrected.
             EXPECT_EQ(ed.TeclaEditada(), 7);
             EXPECT_TRUE(ed.PanelAbierto());
         }},
        {"zero and a huge number are out of range",
         0,
         QStringLiteral("007:033"),
         [&](EditorTeclas &ed, Guion &g) {
             Raton(&ed).clic(puntoTecla(ed, 7));
             // The first refusal leaves the panel open, so the second value goes into the same
             // box. 9E9 reads as 9,000,000,000, beyond a 32-bit integer, and must give the range
             // message instead of wrapping to some small number.
             escribir(ed, QStringLiteral("txHplu"), QStringLiteral("0"));
             ok(ed);
             escribir(ed, QStringLiteral("txHplu"), QStringLiteral("9E9"));
             ok(ed);
             EXPECT_EQ(g.textos(), (QStringList{rango110, rango110}));
             EXPECT_EQ(ed.codigo(7), 33);
         }},
        {"an empty box moves on unchanged",
         0,
         QStringLiteral("007:033"),
         [&](EditorTeclas &ed, Guion &g) {
             Raton(&ed).clic(puntoTecla(ed, 7));
             escribir(ed, QStringLiteral("txHplu"), QString());
             ok(ed);
             // An empty box counts as nothing to store and not as zero: there is no message, the
             // code stays and the panel goes on to key 8.
             EXPECT_TRUE(g.textos().isEmpty());
             EXPECT_EQ(ed.codigo(7), 33);
             EXPECT_EQ(ed.TeclaEditada(), 8);
         }},
        {"a letter in the department box moves on unchanged",
         1,
         QStringLiteral("005:187"),
         [&](EditorTeclas &ed, Guion &g) {
             Raton(&ed).clic(puntoTecla(ed, 5));
             // Under language 1 a department is 182 plus its number, so 187 opens as department 5.
             EXPECT_EQ(texto(ed, QStringLiteral("txdepd")), QStringLiteral("5"));
             escribir(ed, QStringLiteral("txdepd"), QStringLiteral("a"));
             ok(ed);
             EXPECT_TRUE(g.textos().isEmpty());
             EXPECT_EQ(ed.codigo(5), 187);
             EXPECT_EQ(ed.TeclaEditada(), 6);
         }},
        {"department 5 under language 1 stores 187",
         1,
         QString(),
         [&](EditorTeclas &ed, Guion &) {
             Raton(&ed).clic(puntoTecla(ed, 5));
             // Row 4 is the department type, which is offered under languages 1 and 2 but not
             // under 0.
             opcion(ed, 4)->click();
             escribir(ed, QStringLiteral("txdepd"), QStringLiteral("5"));
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QStringLiteral("(187)"));
             ok(ed);
             EXPECT_EQ(ed.codigo(5), 187);
         }},
        {"after key 125 comes key 1",
         0,
         QStringLiteral("125:012"),
         [&](EditorTeclas &ed, Guion &) {
             Raton(&ed).clic(puntoTecla(ed, 125));
             ok(ed);
             EXPECT_EQ(ed.TeclaEditada(), 1);
             // ColSel and FilaSel count from 0, so key 1 is column 0, row 0.
             EXPECT_EQ(ed.ColSel(), 0);
             EXPECT_EQ(ed.FilaSel(), 0);
             EXPECT_EQ(ed.codigo(125), 12);
         }},
        {"Spanish palette: cell 23 is 185, Down in the bottom row stays",
         0,
         QStringLiteral("001:012"),
         [&](EditorTeclas &ed, Guion &) {
             Raton(&ed).clic(puntoTecla(ed, 1));
             EXPECT_TRUE(opcion(ed, 6)->isChecked());
             QWidget *paleta = hijo(ed, QStringLiteral("ImgTecs"));
             // Cell 23: column 5, row 3 of 24-pixel cells.
             Raton(&ed).clic(paleta->mapTo(&ed, QPoint(5 * 24 + 12, 3 * 24 + 12)));
             // Six cells to a row make this 3 * 6 + 5 = cell 23. Codes do not run on evenly with
             // the cells: one row up, cell 17 is 159.
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QStringLiteral("(185)"));
             // The palette takes its arrow keys and Return through the control dumm, not through a
             // text box.
             tecla(ed, QStringLiteral("dumm"), Qt::Key_Down);
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QStringLiteral("(185)"));
             tecla(ed, QStringLiteral("dumm"), Qt::Key_Up);
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QStringLiteral("(159)"));
             tecla(ed, QStringLiteral("dumm"), Qt::Key_Down);
             tecla(ed, QStringLiteral("dumm"), Qt::Key_Return);
             EXPECT_EQ(ed.codigo(1), 185);
             EXPECT_EQ(ed.TeclaEditada(), 2);
         }},
        {"a second click deselects, a third selects",
         0,
         QString(),
         [&](EditorTeclas &ed, Guion &) {
             // One Raton serves the three clicks, which alternate between selecting key 20 and
             // deselecting it.
             Raton r(&ed);
             r.clic(puntoTecla(ed, 20));
             EXPECT_TRUE(ed.PanelAbierto());
             r.clic(puntoTecla(ed, 20));
             EXPECT_FALSE(ed.PanelAbierto());
             // -1 means that no key is selected.
             EXPECT_EQ(ed.ColSel(), -1);
             EXPECT_FALSE(hijo(ed, QStringLiteral("tecdn"))->isVisible());
             r.clic(puntoTecla(ed, 20));
             EXPECT_TRUE(ed.PanelAbierto());
             EXPECT_EQ(ed.TeclaEditada(), 20);
         }},
        {"near the right and bottom edges the panel opens left and above",
         0,
         QString(),
         [&](EditorTeclas &ed, Guion &) {
             QWidget *panel = hijo(ed, QStringLiteral("PanEdi"));
             Raton r(&ed);
             r.clic(puntoTecla(ed, 1));
             // With room to spare, the panel's top left corner lies on the key's centre.
             EXPECT_EQ(panel->pos(), centroTecla(ed, 1));
             pulsarBoton(ed, QStringLiteral("KOTecla"));
             r.clic(puntoTecla(ed, 125));
             // QRect::bottomRight() is one pixel short of the true corner on each axis, hence the
             // added (1, 1).
             EXPECT_EQ(panel->geometry().bottomRight() + QPoint(1, 1), centroTecla(ed, 125));
         }},
        {"a key whose code is in no entry has nothing to take",
         0,
         QStringLiteral("003:184"),
         [&](EditorTeclas &ed, Guion &) {
             // Under language 0, code 184 opens as a function, but with no palette cell to match
             // it. The preview is blank and storing has to leave the code as it was.
             Raton(&ed).clic(puntoTecla(ed, 3));
             EXPECT_TRUE(opcion(ed, 6)->isChecked());
             EXPECT_EQ(texto(ed, QStringLiteral("lbFun")), QString());
             ok(ed);
             EXPECT_EQ(ed.codigo(3), 184);
             EXPECT_EQ(ed.TeclaEditada(), 4);
             // Enter on it, and a click elsewhere, keep it too.
             Raton(&ed).clic(puntoTecla(ed, 3));
             tecla(ed, QStringLiteral("dumm"), Qt::Key_Return);
             Raton(&ed).clic(puntoTecla(ed, 3));
             Raton(&ed).clic(puntoTecla(ed, 30));
             EXPECT_EQ(ed.codigo(3), 184);
         }},
        {"Esc closes the panel without storing",
         0,
         QStringLiteral("007:033"),
         [&](EditorTeclas &ed, Guion &) {
             Raton(&ed).clic(puntoTecla(ed, 7));
             escribir(ed, QStringLiteral("txHplu"), QStringLiteral("50"));
             // 50 would have been stored as 70. Esc drops it and stops at the panel, so the window
             // itself stays open.
             tecla(ed, QStringLiteral("txHplu"), Qt::Key_Escape);
             EXPECT_FALSE(ed.PanelAbierto());
             EXPECT_EQ(ed.codigo(7), 33);
             EXPECT_TRUE(ed.isVisible());
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set before the editor is built, and for each case, because the language outlasts the
        // window of the case before.
        fijarIdioma(c.idioma);
        Tec740 ed;
        Guion g;
        QString tec = c.tec.isEmpty() ? QString() : c.tec + CRLF, hp, ta;
        editar(ed, tec, hp, ta, [&] {
            c.prueba(ed, g);
            // Many cases end with the panel still open on the next key; that edit is dropped
            // before the window is cancelled.
            if (ed.PanelAbierto())
                pulsarBoton(ed, QStringLiteral("KOTecla"));
            pulsarBoton(ed, QStringLiteral("cancelo"));
        });
    }
}

// Language 0 has no departments, so rows 4 and 5 are hidden there. The range text lbDep is filled
// in even so.
TEST(Tec740, TypeRowsFollowTheLanguage)
{
    struct Caso
    {
        int idioma;
        bool departamentos;
        const char *rangoDep;
    };
    for (const Caso c :
         {Caso{0, false, "[1..10]"}, Caso{1, true, "[1..10]"}, Caso{2, true, "[1..20]"}}) {
        SCOPED_TRACE(c.idioma);
        fijarIdioma(c.idioma);
        Tec740 ed;
        QString tec, hp, ta;
        editar(ed, tec, hp, ta, [&] {
            Raton(&ed).clic(puntoTecla(ed, 1));
            EXPECT_EQ(opcion(ed, 4)->isVisibleTo(&ed), c.departamentos);
            EXPECT_EQ(opcion(ed, 5)->isVisibleTo(&ed), c.departamentos);
            // Hidden rows leave no gap.
            const int paso = opcion(ed, 1)->y() - opcion(ed, 0)->y();
            // paso is the distance between two neighbouring rows. From row 3 to row 6 there are
            // three steps with rows 4 and 5 shown, and one when they are hidden.
            EXPECT_EQ(opcion(ed, 6)->y() - opcion(ed, 3)->y(), c.departamentos ? 3 * paso : paso);
            EXPECT_EQ(texto(ed, QStringLiteral("lbDep")), QString::fromLatin1(c.rangoDep));
            pulsarBoton(ed, QStringLiteral("KOTecla"));
            pulsarBoton(ed, QStringLiteral("cancelo"));
        });
    }
}
