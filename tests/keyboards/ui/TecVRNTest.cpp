/*
 * Drives the VRN keyboard editor with simulated mouse and button presses and checks its panels,
 * its key selection and the key text it hands back. A test fixes language 1, builds a TecVRN and
 * gives editar a lambda that works on the editor and ends by pressing cancelo or FinOK. Keys 1 to
 * 56 are clicked on panel 1, 57 to 60 on panel 2 and 61 to 66 on panel 3, so the right panel has
 * to be showing before a key's point is clicked.
 */
#include "TecVRN.h"

#include "BancoTeclado.h"
#include "Glob740Idioma.h"
#include "Guion.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A window point of key k on its panel (pixels of the panel picture): a
// little up and left of the key's middle, clear of a panel opened there.
QPoint puntoVRN(TecVRN &ed, int k)
{
    QPoint p;
    // k must lie between 1 and 66. The first 56 keys form rows of 14: key 15 has i = 14, so column
    // 0 and row 1, which gives (21, 68).
    if (k <= 56) {
        const int i = k - 1;
        p = QPoint(9 + (i % 14) * 50 + 12, 11 + (i / 14) * 45 + 12);
    } else if (k <= 60) {
        // Key 58 gives (450, 70), 12 pixels left of and 3 above the cursor centre (462, 73) that
        // SelectingKeysAcrossPanels expects.
        p = QPoint(450, 25 + (k - 57) * 48 - 3);
    } else {
        // The last six keys do not sit on a regular grid, so their positions are tabled; key 61
        // uses entry 0.
        static const int x[6] = {55, 155, 248, 338, 427, 520};
        static const int y[6] = {124, 119, 116, 115, 116, 119};
        p = QPoint(x[k - 61] + 8, y[k - 61] + 8);
    }
    return ed.ImagenPanel(0)->mapTo(&ed, p);
}

QRadioButton *opcion(TecVRN &ed, int i)
{
    return hijo<QRadioButton>(ed, QStringLiteral("Option1_%1").arg(i));
}

void panel(TecVRN &ed, int n)
{
    // Options count from 0 and panels from 1. A failed ASSERT leaves just this helper, so the
    // calling test carries on.
    opcion(ed, n - 1)->click();
    ASSERT_EQ(ed.PanelActual(), n);
}

} // namespace

TEST(TecVRN, LayoutAtLoad)
{
    fijarIdioma(1);
    TecVRN ed;
    QString tec, hp, ta;
    editar(ed, tec, hp, ta, [&] {
        QWidget *listas = hijo(ed, QStringLiteral("panelplutar"));
        // In pixels, the right edge is at 718 and the top at 250.
        EXPECT_EQ((listas->x() + listas->width()) * 15, 10770);
        EXPECT_EQ(listas->y() * 15, 3750);
        // QRect::right() is the last pixel inside the rectangle, so one is added before comparing
        // it with x + width.
        EXPECT_EQ(hijo(ed, QStringLiteral("cancelo"))->geometry().right() + 1,
                  listas->x() + listas->width());
        EXPECT_EQ(ed.PanelActual(), 1);
        EXPECT_TRUE(hijo(ed, QStringLiteral("imagen1"))->isVisible());
        EXPECT_FALSE(hijo(ed, QStringLiteral("Imagen2"))->isVisible());
        EXPECT_EQ(hijo<QGroupBox>(ed, QStringLiteral("Frame1"))->title(), QStringLiteral("Frame1"));
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });
}

TEST(TecVRN, SelectingKeysAcrossPanels)
{
    fijarIdioma(1);
    TecVRN ed;
    // The key text has one "key:code" pair per line: key 20 holds code 33 and key 58 holds 199.
    QString tec = QStringLiteral("020:033") + CRLF + QStringLiteral("058:199") + CRLF, hp, ta;
    editar(ed, tec, hp, ta, [&] {
        Raton(&ed).clic(puntoVRN(ed, 15));
        EXPECT_EQ(ed.TeclaEditada(), 15);
        panel(ed, 2);
        Raton(&ed).clic(puntoVRN(ed, 58));
        EXPECT_EQ(ed.TeclaEditada(), 58);
        EXPECT_TRUE(ed.PanelAbierto());
        // Price change is the catalogue's own function here.
        EXPECT_EQ(hijo<QLabel>(ed, QStringLiteral("lbFun"))->text(), QStringLiteral("(199)"));
        EXPECT_EQ(hijo<QLabel>(ed, QStringLiteral("NFu"))->text(),
                  QStringLiteral("(199)   Cambio de precio"));
        // The cursor is drawn inside the panel, over the ellipse.
        QWidget *cursor = hijo(ed, QStringLiteral("tecdn"));
        EXPECT_EQ(cursor->parentWidget(), ed.ImagenPanel(2));
        EXPECT_EQ(cursor->geometry().center(), QPoint(462, 73));
        // A click on the selected key deselects it, another selects it.
        Raton(&ed).clic(puntoVRN(ed, 58));
        EXPECT_FALSE(ed.PanelAbierto());
        EXPECT_FALSE(cursor->isVisible());
        Raton(&ed).clic(puntoVRN(ed, 58));
        EXPECT_TRUE(ed.PanelAbierto());
        pulsarBoton(ed, QStringLiteral("KOTecla"));

        // Key 20 open, panel 3 shown: OK stores key 20 and opens key 61.
        panel(ed, 1);
        Raton(&ed).clic(puntoVRN(ed, 20));
        ASSERT_EQ(ed.TeclaEditada(), 20);
        hijo<QLineEdit>(ed, QStringLiteral("txHplu"))->setText(QStringLiteral("14"));
        panel(ed, 3);
        pulsarBoton(ed, QStringLiteral("OKTecla"));
        // The 14 typed in txHplu is stored as code 34, replacing the 33 the key was loaded with.
        EXPECT_EQ(ed.codigo(20), 34);
        // The next key is taken from the panel on show, so 61 follows 20 here and not 21.
        EXPECT_EQ(ed.TeclaEditada(), 61);
        pulsarBoton(ed, QStringLiteral("KOTecla"));
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });
}

TEST(TecVRN, NextKeyStaysOnItsPanel)
{
    fijarIdioma(1);
    struct Caso
    {
        int panel, desde, hasta;
    };
    // The last key of a panel wraps to that panel's first, as 56 does to 1; the last case is a
    // plain step inside panel 3.
    for (const Caso c : {Caso{1, 56, 1}, Caso{2, 60, 57}, Caso{3, 66, 61}, Caso{3, 61, 62}}) {
        SCOPED_TRACE(c.desde);
        TecVRN ed;
        QString tec, hp, ta;
        editar(ed, tec, hp, ta, [&] {
            panel(ed, c.panel);
            Raton(&ed).clic(puntoVRN(ed, c.desde));
            EXPECT_EQ(ed.TeclaEditada(), c.desde);
            pulsarBoton(ed, QStringLiteral("OKTecla"));
            EXPECT_EQ(ed.TeclaEditada(), c.hasta);
            pulsarBoton(ed, QStringLiteral("KOTecla"));
            pulsarBoton(ed, QStringLiteral("cancelo"));
        });
    }
}

TEST(TecVRN, PanelChanges)
{
    fijarIdioma(1);
    TecVRN ed;
    QString tec, hp, ta;
    editar(ed, tec, hp, ta, [&] {
        // The faceplate's top band shows panel 3; the options stay.
        QWidget *caratu = hijo(ed, QStringLiteral("caratu"));
        Raton(&ed).clic(caratu->mapTo(&ed, QPoint(140, 10)));
        EXPECT_EQ(ed.PanelActual(), 3);
        // The option of panel 1 stays checked although panel 3 is showing, so the options cannot
        // be used to tell the current panel.
        EXPECT_TRUE(opcion(ed, 0)->isChecked());
        Raton(&ed).clic(caratu->mapTo(&ed, QPoint(50, 50)));
        EXPECT_EQ(ed.PanelActual(), 3);
        Raton(&ed).clic(caratu->mapTo(&ed, QPoint(140, 140)));
        EXPECT_EQ(ed.PanelActual(), 1);

        // Hovering key 15, then panel 3 by option: a click where panel 3 has
        // no key beeps and selects nothing.
        Raton r(&ed);
        r.mover(puntoVRN(ed, 15));
        EXPECT_TRUE(ed.SobreTecla());
        panel(ed, 3);
        // The hover state is dropped by the panel change itself, with no mouse movement in
        // between.
        EXPECT_FALSE(ed.SobreTecla());
        const int antes = ed.pitidos();
        const QPoint fuera = ed.ImagenPanel(0)->mapTo(&ed, QPoint(300, 30));
        r.pulsar(fuera);
        r.soltar(fuera);
        EXPECT_EQ(ed.pitidos(), antes + 1);
        EXPECT_FALSE(ed.PanelAbierto());
        pulsarBoton(ed, QStringLiteral("cancelo"));
    });
}

TEST(TecVRN, MarksLiveInTheirPanelAndTheClipboardCountIs066)
{
    fijarIdioma(1);
    TecVRN ed;
    Guion g;
    // The answer is queued before editing starts, ready for the message that Pegar raises below.
    g.responder(Dialogos::vbCancel);
    QString tec = QStringLiteral("061:033") + CRLF + QStringLiteral("001:016") + CRLF, hp, ta;
    QString copiado;
    const bool r = editar(ed, tec, hp, ta, [&] {
        EXPECT_EQ(dibujoTecla(ed, 61)->parentWidget(), ed.ImagenPanel(3));
        EXPECT_EQ(etiquetaTecla(ed, 61)->parentWidget(), ed.ImagenPanel(3));
        EXPECT_TRUE(etiquetaTecla(ed, 61)->autoFillBackground()); // opaque on a square
        EXPECT_EQ(dibujoTecla(ed, 1)->parentWidget(), ed.ImagenPanel(1));
        // Dragged from panel 1's key 1 onto key 2.
        Raton m(&ed);
        m.mover(puntoVRN(ed, 1));
        m.pulsar(puntoVRN(ed, 1));
        // The timer handler is run by hand between the press and the move, so the drag does not
        // depend on real time passing.
        ed.tim_Timer();
        m.mover(puntoVRN(ed, 2));
        m.soltar(puntoVRN(ed, 2));
        EXPECT_EQ(ed.codigo(2), 16);
        // A key whose code has been dragged away is left with 999, which is also what the copied
        // text shows for it.
        EXPECT_EQ(ed.codigo(1), 999);
        pulsarBoton(ed, QStringLiteral("Copiar"));
        copiado = QApplication::clipboard()->text();
        // The count in front of the bar is 125 where this keyboard writes 066, so pasting brings
        // up the message checked below.
        QApplication::clipboard()->setText(QStringLiteral("125|001:017\r\n||"));
        pulsarBoton(ed, QStringLiteral("Pegar"));
        pulsarBoton(ed, QStringLiteral("FinOK"));
    });
    EXPECT_TRUE(r);
    EXPECT_TRUE(copiado.startsWith(QStringLiteral("066|001:999\r\n002:016\r\n")));
    ASSERT_EQ(g.preguntas().size(), 1);
    EXPECT_TRUE(g.textos().at(0).startsWith(QStringLiteral("El teclado copiado")));
    // Two lines went in, but accepting writes one line for each of the 66 keys.
    EXPECT_EQ(tec.count(CRLF), 66);
}
