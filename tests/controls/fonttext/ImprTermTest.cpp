/*
 * Drives the text control ImprTerm on a shown form and checks its stored text, size, caret, drawn
 * dots and signals. The Anfitrion fixture holds the form; tests set properties on ctl, send keys
 * and mouse to the inner surface from Base(), and read results back through Texto(), the geometry
 * of the lnCursor widget or the pixels gathered by tinta(). Tests that type or look at the caret
 * call enfocar() first. Caret positions count from 1, and font 0, the starting font, has cells of
 * 7 x 7 dots.
 */
#include "ImprTerm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The character of a printer code as Texto holds it.
QString codigo(int c)
{
    // Holds the 32 characters that stand for codes 0x80 to 0x9F, indexed by code minus 0x80. Code
    // 137 is 0x89, so index 9 gives the per mille sign. The other codes map to the character with
    // the same number.
    static const QString altos = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009Džÿ"_s;
    return c >= 0x80 && c < 0xA0 ? QString(altos[c - 0x80]) : QString(QChar(c));
}

// A control on a shown, active host form, as the ticket-header editors hold
// it; another box of the form has the focus first.
struct Anfitrion
{
    // Must stay the first member: the constructor passes its address as parent to the two widgets
    // below. As their parent it also deletes them, which is why they are plain pointers.
    QWidget forma;
    QLineEdit *otro;
    ImprTerm *ctl;

    explicit Anfitrion(int ancho = 200)
        : otro(new QLineEdit(&forma))
        , ctl(new ImprTerm(&forma))
    {
        otro->move(0, 300);
        forma.resize(400, 400);
        ctl->resize(ancho, 50);
        forma.show();
        forma.activateWindow();
        // A widget reports hasFocus() only inside the active window, so the focus and caret checks
        // would fail if the test ran on before activation.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&forma));
    }

    QWidget *base() const { return ctl->Base(); }
    // Looks the caret widget up by its object name; changing that name in the control makes this
    // return null.
    QWidget *cursor() const { return ctl->findChild<QWidget *>(u"lnCursor"_s); }

    void enfocar()
    {
        base()->setFocus();
        EXPECT_TRUE(base()->hasFocus());
    }

    void tecla(Qt::Key k) { QTest::keyClick(base(), k); }

    // Sends presses that carry only text and key 0, so characters without a key constant can be
    // typed too. No release follows, so this does not exercise KeyUp.
    void escribir(const QString &t)
    {
        for (QChar c : t) {
            QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(base(), &ev);
        }
    }

    // The inked pixels of the surface.
    std::set<std::pair<int, int>> tinta() const
    {
        // Renders the surface to an image and keeps the coordinates whose colour is exactly the
        // palette's text colour. Blended or smoothed dots would not be counted.
        const QImage img = base()->grab().toImage();
        const QRgb t = ctl->palette().color(QPalette::Text).rgb();
        std::set<std::pair<int, int>> p;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == t)
                    p.insert({x, y});
        return p;
    }
};

} // namespace

TEST(ImprTerm, CapacidadCorteYAlturaSegunFuenteYEfecto)
{
    const QString treinta = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"_s;
    // The capacity is the number of whole cells in the width: 200 / 7 = 28 in font 0, 200 / 9 = 22
    // in font 4, 200 / 14 = 14 when efGRANDE doubles the cell. With AutoWidth the width follows
    // the text instead, 3 x 7 = 21 for "ABC", and an empty text still takes one cell of 7.
    const struct
    {
        int ancho, fuente, efecto;
        bool autoWidth;
        QString texto;
        int guardados, anchoFinal, alto;
    } casos[] = {
        {200, 0, efNORMAL, false, treinta, 28, 200, 7},
        {200, 4, efNORMAL, false, treinta, 22, 200, 23},
        {200, 0, efGRANDE, false, treinta, 14, 200, 14},
        {200, 3, efANCHO2, false, treinta, 11, 200, 18},
        {200, 0, efSOMBRA, false, u"ABC"_s, 3, 200, 9},
        {200, 0, efNORMAL, true, QString(), 0, 7, 7},
        {200, 0, efNORMAL, true, u"ABC"_s, 3, 21, 7},
        {200, 0, efNORMAL, true, treinta, 30, 210, 7},
    };
    for (const auto &c : casos) {
        // The text is put on a long control; the font, the effect and then
        // the width cut it, and a cut moves the caret after the last character.
        Anfitrion a(1000);
        a.ctl->setTexto(c.texto);
        a.ctl->setFuente(c.fuente);
        a.ctl->setEfecto(c.efecto);
        a.ctl->setAutoWidth(c.autoWidth);
        // A fixed width is applied last, so this is the step that cuts the text. Under AutoWidth
        // it is skipped because the control sets its own width.
        if (!c.autoWidth)
            a.ctl->resize(c.ancho, 50);
        EXPECT_EQ(a.ctl->Texto(), c.texto.left(c.guardados)) << c.fuente << " " << c.efecto;
        EXPECT_EQ(a.ctl->width(), c.anchoFinal) << c.fuente << " " << c.efecto;
        EXPECT_EQ(a.ctl->height(), c.alto) << c.fuente << " " << c.efecto;
        a.enfocar();
        // A separate glyph store supplies the expected cell width, independent of the one the
        // control uses.
        LblFnt f;
        f.setEfecto(tpEfecto(c.efecto));
        const int w = f.fntWid(qint16(c.fuente));
        // After a cut the caret sits two dots before the end of the last cell, 28 x 7 - 2 = 194
        // for the first case. An uncut text leaves it at position 1, offset 0.
        const int l = c.guardados < c.texto.size() ? w * c.guardados - 2 : 0;
        EXPECT_EQ(a.cursor()->geometry(), QRect(l, 0, 2, c.alto)) << c.fuente << " " << c.efecto;
    }
}

TEST(ImprTerm, CambiarDeFuenteCortaElTextoYLlevaElCursorAlFinal)
{
    Anfitrion a;
    a.ctl->setTexto(QString(28, u'X'));
    a.enfocar();
    a.tecla(Qt::Key_Home); // passed on; the caret stays at 1
    // The 9-dot cells of font 4 leave room for 22 of the 28 characters in 200 dots. The cut moves
    // the caret to the end even though position 1 is still valid.
    a.ctl->setFuente(4);
    EXPECT_EQ(a.ctl->Texto(), QString(22, u'X'));
    EXPECT_EQ(a.ctl->height(), 23);
    EXPECT_EQ(a.cursor()->geometry(), QRect(9 * 22 - 2, 0, 2, 23));
    a.ctl->setFuente(9); // stored as 0
    EXPECT_EQ(a.ctl->Font(), 0);
    EXPECT_EQ(a.ctl->height(), 7);
}

TEST(ImprTerm, LasLetrasSeGuardanComoLosCodigosDeLaImpresora)
{
    Anfitrion a;
    a.ctl->setAutoWidth(true);
    // Pairs of text put in and text read back. A letter the printer has under another code is
    // stored as that code, so ñ becomes 137 and reads back as the per mille sign. Accented letters
    // outside that set lose their accent, as í becomes i.
    const std::pair<QString, QString> casos[] = {
        {u"€ÑñÇç"_s, codigo(127) + codigo(136) + codigo(137) + codigo(139) + codigo(160)},
        {u"áéíóú"_s, u"a"_s + codigo(145) + u"iou"_s},
        {u"àèìòù"_s, codigo(141) + codigo(142) + u"io"_s + codigo(143)},
        {u"ÁÉÍÓÚÀÈÌÒÙ"_s, u"AEIOUAEIOU"_s},
        {u"Año"_s, u"A‰o"_s},
        {u"€5"_s, codigo(127) + u"5"_s},
        {u"üÜ¿"_s, u"üÜ¿"_s}, // letters the printer has under their own code
    };
    for (const auto &[puesto, leido] : casos) {
        a.ctl->setTexto(puesto);
        EXPECT_EQ(a.ctl->Texto(), leido);
    }
    // Typed letters are mapped the same way.
    a.ctl->setTexto(QString());
    a.enfocar();
    a.escribir(u"ñ€"_s);
    EXPECT_EQ(a.ctl->Texto(), codigo(137) + codigo(127));
}

TEST(ImprTerm, CaracterSinCodigoVaAlAnfitrionSinCambiarNada)
{
    Anfitrion a;
    a.ctl->setTexto(u"AB"_s);
    a.enfocar();
    QSignalSpy pulsada(a.ctl, &ImprTerm::KeyPress);
    a.escribir(u"中"_s);
    ASSERT_EQ(pulsada.size(), 1);
    // The character cannot be stored, so the host gets a question mark, code 63, in its place and
    // the text stays as it was.
    EXPECT_EQ(pulsada[0][0].toInt(), '?');
    EXPECT_EQ(a.ctl->Texto(), u"AB"_s);
    // A code outside 32-162 draws a blank cell.
    a.ctl->setTexto(u"中"_s + QChar(0xFC) + QChar(0x01));
    EXPECT_TRUE(a.tinta().empty());
}

TEST(ImprTerm, LaAdmiracionEnCadaRotacion)
{
    // "!" in font 0: cell column 2, rows 0-4 and 6 (cell 7 x 7).
    const int filas[] = {0, 1, 2, 3, 4, 6};
    for (int rot = 0; rot < 4; ++rot) {
        Anfitrion a;
        a.ctl->setRotacion(rot);
        a.ctl->setTexto(u"!"_s);
        std::set<std::pair<int, int>> esperados;
        for (int r : filas) {
            const int c = 2, h = 7, w = 7;
            // Where dot (c, r) lands for rotations 0 to 3, as clockwise quarter turns within the
            // cell. Row 0 of the "!" goes from (2, 0) to (6, 2), (4, 6) and (0, 4).
            const std::pair<int, int> p[] = {
                {c, r}, {h - 1 - r, c}, {w - 1 - c, h - 1 - r}, {r, w - 1 - c}};
            esperados.insert(p[rot]);
        }
        EXPECT_EQ(a.tinta(), esperados) << rot;
    }
}

TEST(ImprTerm, LoQueElAnfitrionPoneAntesDeMostrarseSeVeAlMostrarse)
{
    // The form is built by hand because Anfitrion shows its form in the constructor, and here the
    // properties must be set before that.
    QWidget forma;
    auto *ctl = new ImprTerm(&forma);
    ctl->resize(40, 30);
    ctl->setAutoWidth(true);
    ctl->setRotacion(1);
    ctl->setTexto(u"!!!!!!!!!"_s); // 63 dots along, more than the 40 the control had
    forma.show();
    EXPECT_EQ(ctl->size(), QSize(7, 63));
    // The last "!" has its dot at y = 7 x 8 + 2 = 58, well past the 30 dots of height first given,
    // so this also proves that the surface grew with the control.
    const QImage img = ctl->Base()->grab().toImage();
    const QRgb tinta = ctl->palette().color(QPalette::Text).rgb();
    // Under rotation 1, glyph row 0 of every "!" lands on pixel column 6.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(img.pixel(6, 7 * i + 2), tinta) << i;
}

TEST(ImprTerm, BocaAbajoElPrimerCaracterQuedaALaDerecha)
{
    Anfitrion a;
    a.ctl->setRotacion(2);
    EXPECT_EQ(a.ctl->size(), QSize(200, 7));
    // Three cells span pixels 0-20; "!" inks cell column 2, pixel 20 - 2.
    a.ctl->setTexto(u"!  "_s);
    for (const auto &[x, y] : a.tinta())
        EXPECT_EQ(x, 18) << y;
    // The third character now takes the leftmost cell, pixels 0 to 6, so its column 2 falls on 6 -
    // 2 = 4.
    a.ctl->setTexto(u"  !"_s);
    for (const auto &[x, y] : a.tinta())
        EXPECT_EQ(x, 4) << y;
    // With no ink at all the loop above would pass without comparing anything.
    EXPECT_FALSE(a.tinta().empty());
}

TEST(ImprTerm, ElCursorTrasElUltimoCaracterEnCadaRotacion)
{
    // "ABC" in font 0: L = 3 x 7 - 2 = 19 dots; insert mode 2 dots, overwrite 8.
    for (int rot = 0; rot < 4; ++rot) {
        Anfitrion a;
        a.ctl->setRotacion(rot);
        a.ctl->setTexto(u"ABC"_s);
        a.enfocar();
        for (int i = 0; i < 3; ++i)
            a.tecla(Qt::Key_Right);
        const int sw = a.base()->width(), sh = a.base()->height();
        for (int t : {2, 8}) {
            // Rotations 0 and 1 measure the 19 dots from the left or top edge, 2 and 3 from the
            // opposite one. There the caret's own thickness is subtracted too: in insert mode it
            // starts at sw - 21.
            const QRect esperado[] = {
                {19, 0, t, sh},
                {0, 19, sw, t},
                {sw - (19 + t), 0, t, sh},
                {0, sh - (19 + t), sw, t},
            };
            EXPECT_EQ(a.cursor()->geometry(), esperado[rot]) << rot << " " << t;
            EXPECT_TRUE(a.cursor()->isVisible());
            // Switches to overwrite after the first pass, so the second pass finds the 8-dot
            // caret.
            a.tecla(Qt::Key_Insert);
        }
    }
}

TEST(ImprTerm, ElCursorParpadeaConElFocoYSeEscondeSinEl)
{
    Anfitrion a;
    QTimer *tim = a.ctl->findChild<QTimer *>(u"Tim"_s);
    ASSERT_TRUE(tim);
    EXPECT_FALSE(tim->isActive());
    EXPECT_FALSE(a.cursor()->isVisible());
    QSignalSpy dentro(a.ctl, &ImprTerm::GotFocus), fuera(a.ctl, &ImprTerm::LostFocus);
    a.enfocar();
    EXPECT_EQ(tim->interval(), 300);
    EXPECT_TRUE(tim->isActive());
    EXPECT_TRUE(a.cursor()->isVisible());
    QSignalSpy tic(tim, &QTimer::timeout);
    // The caret starts visible on focus, so the first tick, 300 ms later, must hide it. The 2000
    // ms are just an upper limit for the wait.
    ASSERT_TRUE(tic.wait(2000));
    EXPECT_FALSE(a.cursor()->isVisible());
    a.otro->setFocus();
    EXPECT_FALSE(tim->isActive());
    EXPECT_FALSE(a.cursor()->isVisible());
    EXPECT_EQ(dentro.size(), 1);
    EXPECT_EQ(fuera.size(), 1);
}

TEST(ImprTerm, TeclasQueElControlNoUsaVanAlAnfitrion)
{
    Anfitrion a;
    a.ctl->setTexto(u"AB"_s);
    a.enfocar();
    QSignalSpy abajo(a.ctl, &ImprTerm::KeyDown), arriba(a.ctl, &ImprTerm::KeyUp);

    a.tecla(Qt::Key_Left);  // at position 1
    a.tecla(Qt::Key_Right); // to 2, used
    a.tecla(Qt::Key_Right); // to 3, used
    a.tecla(Qt::Key_Right); // after the last character
    a.tecla(Qt::Key_Delete);
    a.tecla(Qt::Key_Up);
    a.tecla(Qt::Key_Down);
    QTest::keyClick(a.base(), Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
    QList<int> codigos;
    for (const auto &s : abajo)
        codigos << s[0].toInt();
    // Shift and Ctrl go down before F5 and are passed on as well.
    EXPECT_EQ(codigos, (QList<int>{37, 39, 46, 38, 40, 16, 17, 116}));
    // The shift state adds 1 for Shift and 2 for Ctrl.
    EXPECT_EQ(abajo.last()[1].toInt(), 3);
    // A key coming up raises KeyUp only after a KeyDown that was passed on.
    EXPECT_EQ(arriba.size(), 6);
    a.tecla(Qt::Key_Left); // used
    EXPECT_EQ(arriba.size(), 6);
    EXPECT_EQ(a.ctl->Texto(), u"AB"_s);
}

TEST(ImprTerm, EscribirInsertarSobrescribirYBorrar)
{
    Anfitrion a;
    a.ctl->setTexto(u"AC"_s);
    a.enfocar();
    // Moves the caret from position 1 to 2, between the two letters, so "B" is inserted there.
    a.tecla(Qt::Key_Right);
    a.escribir(u"B"_s);
    EXPECT_EQ(a.ctl->Texto(), u"ABC"_s);
    a.tecla(Qt::Key_Insert);
    a.escribir(u"xyz"_s); // replaces "C", then appends after the last character
    EXPECT_EQ(a.ctl->Texto(), u"ABxyz"_s);
    a.tecla(Qt::Key_Backspace);
    EXPECT_EQ(a.ctl->Texto(), u"ABxy"_s);
    // From position 5, after "y", two steps left reach position 3, so Delete removes the "x".
    a.tecla(Qt::Key_Left);
    a.tecla(Qt::Key_Left);
    a.tecla(Qt::Key_Delete);
    EXPECT_EQ(a.ctl->Texto(), u"ABy"_s);

    QSignalSpy pulsada(a.ctl, &ImprTerm::KeyPress);
    a.tecla(Qt::Key_Home);
    a.tecla(Qt::Key_Escape);
    a.tecla(Qt::Key_Home); // caret stays; Backspace at position 1 is passed on
    a.ctl->setTexto(QString(28, u'Q'));
    a.ctl->setTexto(u"Q"_s); // caret back to 2
    a.tecla(Qt::Key_Left);
    a.tecla(Qt::Key_Backspace);
    ASSERT_EQ(pulsada.size(), 2);
    EXPECT_EQ(pulsada[0][0].toInt(), 27);
    EXPECT_EQ(pulsada[1][0].toInt(), 8);
}

TEST(ImprTerm, SobrescribirEnLineaLlenaNoCambiaNada)
{
    Anfitrion a;
    // 28 cells of 7 dots take 196 of the 200 dots, so the line is full. A typed character then
    // goes to the host even in overwrite mode, where the length would not grow.
    const QString lleno(28, u'M');
    a.ctl->setTexto(lleno);
    a.enfocar();
    a.tecla(Qt::Key_Insert);
    for (int i = 0; i < 30; ++i)
        a.tecla(Qt::Key_Left);
    QSignalSpy pulsada(a.ctl, &ImprTerm::KeyPress);
    a.escribir(u"x"_s);
    ASSERT_EQ(pulsada.size(), 1);
    EXPECT_EQ(pulsada[0][0].toInt(), 'x');
    EXPECT_EQ(a.ctl->Texto(), lleno);
}

TEST(ImprTerm, RotacionEfectoYPropiedadesAvisadasEnOrden)
{
    Anfitrion a;
    a.ctl->setTexto(u"HOLA"_s);
    QSignalSpy avisos(a.ctl, &ImprTerm::PropiedadCambiada);

    // The value wraps modulo 4, so 5 is stored as 1 and -1 as 3. Going between upright and lying
    // rotations swaps width and height; going from 1 to 3 keeps them.
    a.ctl->setRotacion(5);
    EXPECT_EQ(a.ctl->Rotacion(), 1);
    EXPECT_EQ(a.ctl->size(), QSize(7, 200));
    a.ctl->setRotacion(-1);
    EXPECT_EQ(a.ctl->Rotacion(), 3);
    EXPECT_EQ(a.ctl->size(), QSize(7, 200));
    a.ctl->setRotacion(2);
    EXPECT_EQ(a.ctl->size(), QSize(200, 7));
    EXPECT_EQ(a.ctl->Texto(), u"HOLA"_s);

    // An effect out of range is stored as efNORMAL. The change is announced even so, which is why
    // the list below holds Efecto three times.
    a.ctl->setEfecto(7);
    a.ctl->setEfecto(efDUPLIC);
    EXPECT_EQ(a.ctl->Efecto(), efDUPLIC);
    EXPECT_EQ(a.ctl->height(), 14);
    a.ctl->setEfecto(7);
    EXPECT_EQ(a.ctl->Efecto(), efNORMAL);
    EXPECT_EQ(a.ctl->height(), 7);

    a.ctl->setFuente(1);
    a.ctl->setAutoWidth(true);
    a.ctl->setBackColor(Qt::yellow);
    a.ctl->setEnabled(false);
    EXPECT_EQ(a.ctl->BackColor(), QColor(Qt::yellow));
    EXPECT_FALSE(a.ctl->Enabled());

    // Size notices are left out, so the list shows just the order in which the properties
    // themselves were set.
    QStringList nombres;
    for (const auto &s : avisos)
        if (s[0].toString() != u"Width"_s && s[0].toString() != u"Height"_s)
            nombres << s[0].toString();
    EXPECT_EQ(nombres,
              (QStringList{u"Rotacion"_s,
                           u"Rotacion"_s,
                           u"Rotacion"_s,
                           u"Efecto"_s,
                           u"Efecto"_s,
                           u"Efecto"_s,
                           u"Font"_s,
                           u"AutoWidth"_s,
                           u"BackColor"_s,
                           u"Enabled"_s}));
    // The surface keeps the new background.
    EXPECT_EQ(a.base()->grab().toImage().pixel(0, 0), QColor(Qt::yellow).rgb());
}

TEST(ImprTerm, ElRatonLlegaAlAnfitrionEnPixeles)
{
    Anfitrion a;
    QSignalSpy abajo(a.ctl, &ImprTerm::MouseDown), arriba(a.ctl, &ImprTerm::MouseUp),
        clic(a.ctl, &ImprTerm::Click), doble(a.ctl, &ImprTerm::DblClick);
    QTest::mouseClick(a.base(), Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 3));
    ASSERT_EQ(abajo.size(), 1);
    // The arguments are the button, the shift state and the position in pixels: left is 1 and
    // Shift is 1.
    EXPECT_EQ(abajo[0], (QList<QVariant>{1, 1, 12, 3}));
    EXPECT_EQ(arriba.size(), 1);
    EXPECT_EQ(clic.size(), 1);
    QTest::mouseDClick(a.base(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doble.size(), 1);
}
