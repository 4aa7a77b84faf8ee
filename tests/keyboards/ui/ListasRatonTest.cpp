// The direct lists, the clipboard and moving keys with the mouse, on the
// reference editor.
#include "Tec740.h"

#include "BancoTeclado.h"
#include "Guion.h"
#include "TecladosDefault.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Line ending of the key, PLU and tare texts; the expected texts below are built with it.
const QString CRLF = QStringLiteral("\r\n");

// Gives null for an unknown name, and the callers use the result unchecked, so a renamed list
// stops the run instead of failing one check.
QListWidget *lista(QWidget &ed, const char *nombre)
{
    return hijo<QListWidget>(ed, QString::fromLatin1(nombre));
}

QLineEdit *caja(QWidget &ed, const char *nombre)
{
    return hijo<QLineEdit>(ed, QString::fromLatin1(nombre));
}

// i is the slot number, counted from 1, while the rows count from 0: slot 10 is row 9. The slot
// must exist, because item() gives null outside the list.
QString fila(QWidget &ed, const char *nombreLista, int i)
{
    return lista(ed, nombreLista)->item(i - 1)->text();
}

} // namespace

// Each case acts on the lists of a keyboard whose direct PLUs are the
// defaults (71 and 72 in slots 1 and 2, n in slot n) with slot 2 holding
// 1234567 and slot 10 empty, and whose tares are empty.
TEST(Tec740Listas, RowsAndBoxes)
{
    // prueba runs while the dialog is open. The loop presses cancelo afterwards, so a case must
    // leave the session open.
    struct Caso
    {
        const char *nombre;
        std::function<void(EditorTeclas &)> prueba;
    };
    const QList<Caso> casos = {
        {"showing a row leaves it unchanged",
         [](EditorTeclas &ed) {
             // Row 1 goes first so that going to row 0 is a real change of row; selecting the row
             // that is already current signals nothing, and the box would not be filled again.
             lista(ed, "LisHplu")->setCurrentRow(1);
             lista(ed, "LisHplu")->setCurrentRow(0);
             EXPECT_EQ(caja(ed, "hplu")->text(), QStringLiteral("0000071"));
             EXPECT_EQ(fila(ed, "LisHplu", 1), QStringLiteral("001:0000071"));
             lista(ed, "LisHplu")->setCurrentRow(1);
             EXPECT_EQ(caja(ed, "hplu")->text(), QStringLiteral("1234567"));
             EXPECT_EQ(fila(ed, "LisHplu", 2), QStringLiteral("002:1234567"));
         }},
        {"typing into an empty slot, then clearing it",
         [](EditorTeclas &ed) {
             // Row 9 is slot 10, which the loop below empties in the loaded text.
             lista(ed, "LisHplu")->setCurrentRow(9);
             EXPECT_EQ(caja(ed, "hplu")->text(), QString());
             QTest::keyClick(caja(ed, "hplu"), Qt::Key_5);
             // The row follows the box at the keystroke, with no Enter: a typed 5 is shown padded
             // to seven digits.
             EXPECT_EQ(fila(ed, "LisHplu", 10), QStringLiteral("010:0000005"));
             caja(ed, "hplu")->clear();
             EXPECT_EQ(fila(ed, "LisHplu", 10), QStringLiteral("010:"));
             // 1 and 2 cannot be direct PLUs.
             QTest::keyClick(caja(ed, "hplu"), Qt::Key_2);
             EXPECT_EQ(fila(ed, "LisHplu", 10), QStringLiteral("010:"));
         }},
        {"the tare list's caption shows whole, inside the panel",
         [](EditorTeclas &ed) {
             auto *l = ed.findChild<QLabel *>(QStringLiteral("Label3"));
             // A failed ASSERT returns from this lambda alone; the loop still presses cancelo, so
             // the dialog closes.
             ASSERT_TRUE(l);
             // sizeHint() is the width the caption needs; a narrower label would cut the text.
             EXPECT_GE(l->width(), l->sizeHint().width()) << qPrintable(l->text());
             EXPECT_GE(l->x(), lista(ed, "LisHplu")->x());
         }},
        {"digits typed in the tare list build the value, Backspace empties it",
         [](EditorTeclas &ed) {
             QListWidget *l = lista(ed, "LisTara");
             l->setCurrentRow(0);
             // The keys go to the list, not to the box. 1, 5 and 0 make 150 in the box and 0150,
             // padded to four digits, in the row.
             QTest::keyClick(l, Qt::Key_1);
             QTest::keyClick(l, Qt::Key_5);
             QTest::keyClick(l, Qt::Key_0);
             EXPECT_EQ(caja(ed, "Tara")->text(), QStringLiteral("150"));
             EXPECT_EQ(fila(ed, "LisTara", 1), QStringLiteral("01:0150"));
             // One Backspace removes the three digits at once, not just the last one.
             QTest::keyClick(l, Qt::Key_Backspace);
             EXPECT_EQ(fila(ed, "LisTara", 1), QStringLiteral("01:"));
         }},
        {"Up on the first row and Down on the last do nothing",
         [](EditorTeclas &ed) {
             QListWidget *l = lista(ed, "LisHplu");
             l->setCurrentRow(0);
             // The arrow goes to the box, which passes it on as a change of row in the list.
             QTest::keyClick(caja(ed, "hplu"), Qt::Key_Up);
             EXPECT_EQ(l->currentRow(), 0);
             QTest::keyClick(caja(ed, "hplu"), Qt::Key_Down);
             EXPECT_EQ(l->currentRow(), 1);
             // Return steps down like Down, so the row goes from 0 to 1 to 2 in these steps.
             QTest::keyClick(caja(ed, "hplu"), Qt::Key_Return);
             EXPECT_EQ(l->currentRow(), 2);
             // Row 109 is slot 110, the last one; Down and Return must neither leave it nor wrap
             // to the top.
             l->setCurrentRow(109);
             QTest::keyClick(caja(ed, "hplu"), Qt::Key_Down);
             QTest::keyClick(caja(ed, "hplu"), Qt::Key_Return);
             EXPECT_EQ(l->currentRow(), 109);
             // The last slot still holds its default, 110, so the two keys stored nothing there
             // either.
             EXPECT_EQ(fila(ed, "LisHplu", 110), QStringLiteral("110:0000110"));
         }},
        {"letters are dropped from both boxes",
         [](EditorTeclas &ed) {
             lista(ed, "LisTara")->setCurrentRow(2);
             // Sent one key at a time, so each character is filtered alone: the sign, the E and
             // the a are dropped, and 1 and 3 remain.
             QTest::keyClicks(caja(ed, "Tara"), QStringLiteral("-1E3a"));
             EXPECT_EQ(caja(ed, "Tara")->text(), QStringLiteral("13"));
             EXPECT_EQ(fila(ed, "LisTara", 3), QStringLiteral("03:0013"));
             lista(ed, "LisHplu")->setCurrentRow(4);
             // The box already holds slot 5's value; the refused letter must leave that value as
             // it was.
             QTest::keyClicks(caja(ed, "hplu"), QStringLiteral("x"));
             EXPECT_EQ(fila(ed, "LisHplu", 5), QStringLiteral("005:0000005"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh editor for each case, so that no row, value or panel is carried into the next
        // one.
        Tec740 ed;
        QString tec;
        QString hp = TecladosDefault::HardPluDefecto();
        // replace() does nothing when the text is absent, so the cases on slots 2 and 10 depend on
        // the defaults having exactly these lines.
        hp.replace(QStringLiteral("002:0000072"), QStringLiteral("002:1234567"));
        hp.replace(QStringLiteral("010:0000010"), QStringLiteral("010:"));
        QString ta = TecladosDefault::TarasDefecto();
        editar(ed, tec, hp, ta, [&] {
            c.prueba(ed);
            // Ends the modal session; editar() returns only once the dialog has closed.
            pulsarBoton(ed, QStringLiteral("cancelo"));
        });
    }
}

TEST(Tec740Listas, AcceptedListsAreTheRowsShown)
{
    Tec740 ed;
    QString tec, hp = TecladosDefault::HardPluDefecto(), ta = TecladosDefault::TarasDefecto();
    editar(ed, tec, hp, ta, [&] {
        // Row 19 is tare slot 20, the last line of the text, and the 7 typed there comes back as
        // 0007.
        lista(ed, "LisTara")->setCurrentRow(19);
        QTest::keyClicks(caja(ed, "Tara"), QStringLiteral("7"));
        pulsarBoton(ed, QStringLiteral("FinOK"));
    });
    EXPECT_TRUE(ta.endsWith(QStringLiteral("19:") + CRLF + QStringLiteral("20:0007") + CRLF));
    // No PLU row was touched, so accepting must give back the same text it was loaded with.
    EXPECT_EQ(hp, TecladosDefault::HardPluDefecto());
}

TEST(Tec740Portapapeles, CopyAndPaste)
{
    // A single line is enough to load: the editor fills in the other keys as 999, as the check on
    // the copied text shows.
    const QString tec0 = QStringLiteral("001:016") + CRLF;
    const QString ta0 = QStringLiteral("01:0150") + CRLF;
    // One row for each paste: what the clipboard holds, the answers to give, the message expected
    // and which parts must change.
    struct Caso
    {
        const char *nombre;
        QString portapapeles; // "" : what the editor copied
        // Answers for the message boxes in the order they are asked; empty where the paste asks
        // nothing.
        QList<int> respuestas;
        // The one message expected; empty means that there must be none.
        QString mensaje;
        bool teclas, listas; // what the paste takes
    };
    // The parts are split by bars: key count, keys, PLUs and tares. 096 differs from the 125 this
    // editor writes, which marks the text as another model's.
    const QString otro = QStringLiteral("096|001:017\r\n|001:0000099\r\n|01:0001\r\n");
    const QList<Caso> casos = {
        {"copy then paste changes nothing", QString(), {}, QString(), false, false},
        {"another model's keyboard, OK: the lists only",
         otro,
         {Dialogos::vbOK},
         QStringLiteral(
             "El teclado copiado en el portapapeles no es del mismo tipo: Se copiarán sólo "
             "las asignaciobes de PLU y TARA"),
         false,
         true},
        {"another model's keyboard, Cancel: nothing",
         otro,
         {Dialogos::vbCancel},
         QStringLiteral(
             "El teclado copiado en el portapapeles no es del mismo tipo: Se copiarán sólo "
             "las asignaciobes de PLU y TARA"),
         false,
         false},
        {"no keyboard",
         QStringLiteral("hola"),
         {},
         QStringLiteral("El portapapeles no contiene datos de un teclado"),
         false,
         false},
        {"a whole keyboard",
         QStringLiteral("125|001:017\r\n|001:0000099\r\n|01:0001\r\n"),
         {},
         QString(),
         true,
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tec740 ed;
        // The answers are queued before the window opens, because the question comes up inside the
        // session, while Pegar is being handled.
        Guion g;
        for (int r : c.respuestas)
            g.responder(r);
        QString tec = tec0, hp, ta = ta0;
        QString copiado;
        editar(ed, tec, hp, ta, [&] {
            // Copying first also replaces whatever the previous case left in the clipboard.
            pulsarBoton(ed, QStringLiteral("Copiar"));
            // Read before the clipboard is replaced below, as the checks after the session are on
            // the editor's own copy.
            copiado = QApplication::clipboard()->text();
            if (!c.portapapeles.isEmpty())
                QApplication::clipboard()->setText(c.portapapeles);
            pulsarBoton(ed, QStringLiteral("Pegar"));
            // hp is loaded empty, so slot 1 can show 99 only if the lists were pasted.
            EXPECT_EQ(fila(ed, "LisHplu", 1),
                      c.listas ? QStringLiteral("001:0000099") : QStringLiteral("001:"));
            // The code goes from 16 to 17 only with a whole paste; the lists alone must leave the
            // keys as they were.
            EXPECT_EQ(ed.codigo(1), c.teclas ? 17 : 16);
            EXPECT_EQ(dibujoTecla(ed, 1) != nullptr, true);
            pulsarBoton(ed, QStringLiteral("FinOK"));
        });
        // The copy holds the keys that were not loaded too: 002 appears as 999.
        EXPECT_TRUE(copiado.startsWith(QStringLiteral("125|001:016\r\n002:999\r\n")));
        EXPECT_TRUE(
            copiado.endsWith(QStringLiteral("|01:0150\r\n02:\r\n03:\r\n04:\r\n05:\r\n06:\r\n"
                                            "07:\r\n08:\r\n09:\r\n10:\r\n11:\r\n12:\r\n"
                                            "13:\r\n14:\r\n15:\r\n16:\r\n17:\r\n18:\r\n"
                                            "19:\r\n20:\r\n")));
        // The whole list is compared, so an extra message fails as well as a missing one.
        EXPECT_EQ(g.textos(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        // FinOK hands the edited texts back through tec, hp and ta, so the paste must show here as
        // well as in the window.
        EXPECT_TRUE(
            tec.startsWith(c.teclas ? QStringLiteral("001:017") : QStringLiteral("001:016")));
        EXPECT_TRUE(
            ta.startsWith(c.listas ? QStringLiteral("01:0001") : QStringLiteral("01:0150")));
    }
}

TEST(Tec740Portapapeles, AWholePasteClosesTheOpenKeyPanel)
{
    Tec740 ed;
    QString tec = QStringLiteral("001:016") + CRLF, hp, ta;
    editar(ed, tec, hp, ta, [&] {
        Raton(&ed).clic(puntoTecla(ed, 1));
        ASSERT_TRUE(ed.PanelAbierto());
        // 125 matches this editor, so the paste is whole; the two bars leave the PLU and tare
        // parts empty.
        QApplication::clipboard()->setText(QStringLiteral("125|001:017\r\n||"));
        pulsarBoton(ed, QStringLiteral("Pegar"));
        EXPECT_FALSE(ed.PanelAbierto());
        // The panel was opened on code 16. With the panel closed, OKTecla must not store that old
        // code over the pasted 17.
        pulsarBoton(ed, QStringLiteral("OKTecla"));
        // Opening another key is a second moment at which a pending edit could be stored, so key 1
        // is checked after it.
        Raton(&ed).clic(puntoTecla(ed, 9));
        EXPECT_EQ(ed.codigo(1), 17);
        pulsarBoton(ed, QStringLiteral("KOTecla"));
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });
}

TEST(Tec740Portapapeles, APastedSlotWithPlu2StaysWhenShown)
{
    Tec740 ed;
    QString tec, hp, ta;
    editar(ed, tec, hp, ta, [&] {
        // The key and tare parts are empty. Slot 1 gets 2, a value that cannot be typed into the
        // box.
        QApplication::clipboard()->setText(QStringLiteral("125||001:0000002\r\n|"));
        pulsarBoton(ed, QStringLiteral("Pegar"));
        // Leaving the slot and coming back fills the box from the row; that must not apply the
        // typing rule and empty the slot.
        lista(ed, "LisHplu")->setCurrentRow(1);
        lista(ed, "LisHplu")->setCurrentRow(0);
        EXPECT_EQ(caja(ed, "hplu")->text(), QStringLiteral("0000002"));
        EXPECT_EQ(fila(ed, "LisHplu", 1), QStringLiteral("001:0000002"));
        pulsarBoton(ed, QStringLiteral("FinOK"));
    });
    EXPECT_TRUE(hp.startsWith(QStringLiteral("001:0000002\r\n")));
}

TEST(Tec740Raton, MovingAndEmptyingKeys)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(EditorTeclas &)> prueba;
    };
    // In these cases key 5 starts with 16, key 20 with 33 and the rest empty (999).
    const QList<Caso> casos = {
        {"a key dropped on another moves its code there",
         [](EditorTeclas &ed) {
             arrastrar(ed, 5, puntoTecla(ed, 20));
             EXPECT_EQ(ed.codigo(20), 16);
             EXPECT_EQ(ed.codigo(5), 999);
             EXPECT_FALSE(dibujoTecla(ed, 5));
             EXPECT_FALSE(etiquetaTecla(ed, 20)); // a function now: no number
         }},
        {"a drop on a number label lands on its key",
         [](EditorTeclas &ed) {
             // geometry() is in the coordinates of the label's parent, so its centre is a window
             // point only while the label is a direct child of the window.
             QLabel *e = etiquetaTecla(ed, 20);
             ASSERT_TRUE(e);
             arrastrar(ed, 5, e->geometry().center());
             EXPECT_EQ(ed.codigo(20), 16);
         }},
        {"an empty key does not drag",
         [](EditorTeclas &ed) {
             arrastrar(ed, 6, puntoTecla(ed, 20));
             // Dragging empty key 6 must not carry its 999 over the 33 of key 20.
             EXPECT_EQ(ed.codigo(20), 33);
             EXPECT_EQ(ed.codigo(6), 999);
         }},
        {"the trash empties the key",
         [](EditorTeclas &ed) {
             QWidget *basura = hijo(ed, QStringLiteral("basura"));
             // mapTo() gives a window point however deeply the trash is nested.
             arrastrar(ed, 20, basura->mapTo(&ed, basura->rect().center()));
             EXPECT_EQ(ed.codigo(20), 999);
             EXPECT_FALSE(dibujoTecla(ed, 20));
             EXPECT_FALSE(etiquetaTecla(ed, 20));
         }},
        {"outside, in a margin or on the source nothing changes",
         [](EditorTeclas &ed) {
             QWidget *listas = hijo(ed, QStringLiteral("panelplutar"));
             arrastrar(ed, 5, listas->geometry().center());
             // x = 930 is 30 twips into column 2 and y = 1125 is the middle of row 2, so the point
             // misses the key by its side margin alone.
             arrastrar(ed, 5, puntoTwips(ed, 2 * 450 + 30, 2 * 450 + 225));
             // Three pixels away is still inside key 5, so source and target are the same key.
             arrastrar(ed, 5, puntoTecla(ed, 5) + QPoint(3, 3));
             EXPECT_EQ(ed.codigo(5), 16);
             EXPECT_EQ(ed.codigo(20), 33);
         }},
        {"a move restarts the hold timer",
         [](EditorTeclas &ed) {
             // Uses the mouse directly, because arrastrar() calls tim_Timer() itself and would
             // hide the state of the timer.
             Raton r(&ed);
             const QPoint p = puntoTecla(ed, 5);
             r.mover(p);
             r.pulsar(p);
             auto *tim = ed.findChild<QTimer *>(QStringLiteral("tim"));
             ASSERT_TRUE(tim->isActive());
             EXPECT_EQ(tim->interval(), 250);
             r.mover(p + QPoint(1, 0));
             EXPECT_TRUE(tim->isActive());
             // A restarted timer is close to its 250 ms again; the limit of 200 leaves 50 ms for
             // the steps up to this check.
             EXPECT_GT(tim->remainingTime(), 200);
             r.soltar(p + QPoint(1, 0));
             // Without the button held a move starts nothing.
             r.mover(p);
             EXPECT_FALSE(tim->isActive());
         }},
        {"a drop onto the key open in the panel closes it without storing",
         [](EditorTeclas &ed) {
             Raton(&ed).clic(puntoTecla(ed, 20));
             ASSERT_EQ(ed.TeclaEditada(), 20);
             // The panel was opened on the 33 of key 20, and the drop puts 16 there. Storing the
             // panel on closing would bring 33 back.
             arrastrar(ed, 5, puntoTecla(ed, 20));
             EXPECT_FALSE(ed.PanelAbierto());
             // Opening key 30 would bring out an edit of key 20 still pending; the 16 must survive
             // it.
             Raton(&ed).clic(puntoTecla(ed, 30));
             EXPECT_EQ(ed.codigo(20), 16);
             EXPECT_EQ(ed.codigo(5), 999);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Tec740 ed;
        QString tec = QStringLiteral("005:016") + CRLF + QStringLiteral("020:033") + CRLF, hp, ta;
        editar(ed, tec, hp, ta, [&] {
            c.prueba(ed);
            // A case may end with a panel open, as the last one does after its click on key 30.
            if (ed.PanelAbierto())
                pulsarBoton(ed, QStringLiteral("KOTecla"));
            pulsarBoton(ed, QStringLiteral("cancelo"));
        });
    }
}
