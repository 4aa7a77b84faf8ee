// The serial parameters window: settings texts read into the choices and
// given back, the port check, the line-signal mask, and cancelling.

#include "EdiParms.h"
#include "Glob740Textos.h"
#include "Modal.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One run of the window: what Edito returned, and its three by-reference values as it left them.
struct Edicion
{
    bool aceptado = false;
    qint16 puerto = 0;
    QString settings;
    qint16 mascara = 0;
};

// Runs Edito on the given values; accion drives the window once it is up.
Edicion editar(qint16 puerto,
               const QString &settings,
               qint16 mascara,
               const std::function<void(EdiParms &)> &accion)
{
    // Owner and window are locals, so each run builds a new window and no choice carries over from
    // one case to the next.
    QWidget duenno;
    duenno.setGeometry(100, 100, 600, 400);
    EdiParms w;
    // The hook has to be in place before Edito is called: Edito comes back only once the window is
    // closed, and it is accion that closes it.
    alAbrirse([&](QDialog *) { accion(w); });
    // Seeded with the arguments, so a value that Edito leaves alone comes back as it was passed
    // in, which the cancelling and refused-port checks rely on.
    Edicion e{false, puerto, settings, mascara};
    e.aceptado = w.Edito(&duenno, e.puerto, e.settings, e.mascara);
    return e;
}

// A click on the option's round indicator.
void marcar(QRadioButton *o)
{
    // Without a position mouseClick aims at the widget's centre, and in an option stretched wider
    // than its text that point can lie outside the area that reacts.
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
}

void aceptar(EdiParms &w)
{
    QTest::mouseClick(w.Acepto, Qt::LeftButton);
}

} // namespace

TEST(EdiParms, SettingsTextsReadIntoTheChoicesAndBack)
{
    // Pointers to members let the table be written before any window exists; each is resolved
    // later against the window of its own run.
    struct Caso
    {
        QString dado;
        QString velocidad;                // the selected list entry, blanks trimmed
        QRadioButton *EdiParms::*paridad; // nullptr: none selected
        QRadioButton *EdiParms::*datos;
        QRadioButton *EdiParms::*parada;
        QString devuelto;
    };
    // A rate missing from the list becomes 19200 while the other fields are kept, as with 1234,
    // and a lower-case parity letter is recognised and given back in upper case.
    const Caso casos[] = {
        {u"9600,O,7,1"_s,
         u"9600"_s,
         &EdiParms::PariO,
         &EdiParms::Db7,
         &EdiParms::SB1,
         u"9600,O,7,1"_s},
        {u"1234,E,8,2"_s,
         u"19200"_s,
         &EdiParms::PariE,
         &EdiParms::Db8,
         &EdiParms::SB2,
         u"19200,E,8,2"_s},
        {u"4800,e,5,1"_s,
         u"4800"_s,
         &EdiParms::PariE,
         &EdiParms::DB5,
         &EdiParms::SB1,
         u"4800,E,5,1"_s},
        {u"300,N,6,2"_s,
         u"300"_s,
         &EdiParms::PariN,
         &EdiParms::DB6,
         &EdiParms::SB2,
         u"300,N,6,2"_s},
        // Missing or unknown fields select nothing; the text takes its defaults.
        {u"2400"_s, u"2400"_s, nullptr, nullptr, nullptr, u"2400,N,8,2"_s},
        {u"1200,X,9,3"_s, u"1200"_s, nullptr, nullptr, nullptr, u"1200,N,8,2"_s},
        {QString(), u"19200"_s, nullptr, nullptr, nullptr, u"19200,N,8,2"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dado.toStdString());
        const Edicion e = editar(3, c.dado, 0, [&](EdiParms &w) {
            EXPECT_EQ(w.BaudList->currentItem()->text().trimmed(), c.velocidad);
            // Gathers the checked options of one group in the order listed. Comparing whole lists
            // shows that the expected option is on and also that its neighbours are off.
            const auto marcadas = [&](std::initializer_list<QRadioButton * EdiParms::*> grupo) {
                QList<QRadioButton * EdiParms::*> r;
                for (auto m : grupo)
                    if ((w.*m)->isChecked())
                        r << m;
                return r;
            };
            // Turns nullptr into an empty list, so that "none selected" is compared in the same
            // way as a single choice.
            const auto una = [](QRadioButton *EdiParms::*m) {
                return m ? QList<QRadioButton * EdiParms::*>{m}
                         : QList<QRadioButton * EdiParms::*>{};
            };
            EXPECT_EQ(marcadas({&EdiParms::PariE, &EdiParms::PariO, &EdiParms::PariN}),
                      una(c.paridad));
            EXPECT_EQ(marcadas({&EdiParms::DB5, &EdiParms::DB6, &EdiParms::Db7, &EdiParms::Db8}),
                      una(c.datos));
            EXPECT_EQ(marcadas({&EdiParms::SB1, &EdiParms::SB2}), una(c.parada));
            // The text is already complete before anything is touched: "2400" shows as 2400,N,8,2
            // although no option button is checked, and accepting hands back that same text.
            EXPECT_EQ(w.visor->text(), c.devuelto);
            aceptar(w);
        });
        EXPECT_TRUE(e.aceptado);
        EXPECT_EQ(e.settings, c.devuelto);
        EXPECT_EQ(e.puerto, 3);
    }
}

TEST(EdiParms, RatesRightAlignedAndEveryChangeRebuildsTheText)
{
    const Edicion e = editar(1, u"9600,O,7,1"_s, 0, [](EdiParms &w) {
        // ASSERT leaves only the lambda, not the test. It guards item(6) below, which would be
        // null in a shorter list.
        ASSERT_EQ(w.BaudList->count(), 7);
        // Rates are padded on the left to five characters, which is why the test above trims the
        // entry before comparing.
        EXPECT_EQ(w.BaudList->item(0)->text(), u"  300"_s);
        EXPECT_EQ(w.BaudList->item(6)->text(), u"19200"_s);
        // Starting from 9600,O,7,1 this click may change the parity field alone; the three changes
        // after it are checked together.
        marcar(w.PariN);
        EXPECT_EQ(w.visor->text(), u"9600,N,7,1"_s);
        marcar(w.Db8);
        marcar(w.SB2);
        // Rows count from 0, so row 3 is the fourth of the seven rates, 2400.
        w.BaudList->setCurrentRow(3);
        EXPECT_EQ(w.visor->text(), u"2400,N,8,2"_s);
        aceptar(w);
    });
    EXPECT_TRUE(e.aceptado);
    EXPECT_EQ(e.settings, u"2400,N,8,2"_s);
}

TEST(EdiParms, PortOutsideOneToSixteenKeepsTheWindowOpen)
{
    // Both ends of the range, 1 and 16, are accepted. The refused texts are the nearest numbers
    // outside it, a negative one, and two that are no number at all.
    const std::pair<const char *, bool> casos[] = {{"17", false},
                                                   {"0", false},
                                                   {"-1", false},
                                                   {"x", false},
                                                   {"", false},
                                                   {"16", true},
                                                   {"1", true}};
    for (const auto &[texto, vale] : casos) {
        SCOPED_TRACE(texto);
        bool abierta = false;
        // A lambda takes plain variables: some compilers refuse to capture
        // structured bindings.
        const char *const puerto = texto;
        const Edicion e = editar(4, u"9600,O,7,1"_s, 1, [&](EdiParms &w) {
            w.txPuer->setText(QString::fromLatin1(puerto));
            aceptar(w);
            // Visibility right after the click tells a refusal from an acceptance. A refused
            // window must then be cancelled, or Edito would never return to the test.
            abierta = w.isVisible();
            if (abierta)
                QTest::mouseClick(w.cancelo, Qt::LeftButton);
        });
        EXPECT_EQ(abierta, !vale);
        EXPECT_EQ(e.aceptado, vale);
        // After a refusal and the cancel that follows, the port is still the 4 passed in, not the
        // rejected text.
        EXPECT_EQ(e.puerto, vale ? QString::fromLatin1(texto).toShort() : 4);
    }
}

TEST(EdiParms, MaskFromTheTwoBoxesAndCancelGivesEverythingBack)
{
    // CTS is worth 1 and DSR 2, so the two boxes cover the masks 0 to 3.
    const std::tuple<bool, bool, qint16> casos[] = {
        {false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
    for (const auto &[cts, dsr, mascara] : casos) {
        const bool conCts = cts, conDsr = dsr;
        // The opposite mask goes in first, so both boxes have to change in every case: for an
        // expected 1 the window opens with 2, CTS off and DSR on.
        const qint16 antes = qint16(3 - mascara);
        const Edicion e = editar(2, u"9600,O,7,1"_s, antes, [&](EdiParms &w) {
            EXPECT_EQ(w.chkCTS->isChecked(), bool(antes & 1));
            EXPECT_EQ(w.chkDSR->isChecked(), bool(antes & 2));
            w.chkCTS->setChecked(conCts);
            w.chkDSR->setChecked(conDsr);
            aceptar(w);
        });
        EXPECT_EQ(e.mascara, mascara);
    }

    // Port, parity and mask are all altered before cancelling, so each returned value could show a
    // leftover change.
    const Edicion e = editar(5, u"4800,E,8,1"_s, 2, [](EdiParms &w) {
        w.txPuer->setText(u"7"_s);
        marcar(w.PariN);
        w.chkCTS->setChecked(true);
        QTest::mouseClick(w.cancelo, Qt::LeftButton);
        // Cancelling also puts the displayed text back, from the N just chosen to the original E.
        // The window can still be read here because editar owns it until it returns.
        EXPECT_EQ(w.visor->text(), u"4800,E,8,1"_s);
    });
    EXPECT_FALSE(e.aceptado);
    EXPECT_EQ(e.puerto, 5);
    EXPECT_EQ(e.settings, u"4800,E,8,1"_s);
    EXPECT_EQ(e.mascara, 2);
}

TEST(EdiParms, PlacedOverItsOwnerAndLocalised)
{
    QWidget duenno;
    duenno.setGeometry(90, 120, 600, 300);
    EdiParms w;
    EXPECT_EQ(w.windowTitle(), GLOB740::CargaTexto(3800));
    // The label is looked up by object name among the children of the edit box's parent.
    EXPECT_EQ(w.txPuer->parentWidget()->findChild<QLabel *>(u"lbPuer"_s)->text(),
              GLOB740::CargaTexto(3809));
    alAbrirse([&](QDialog *d) {
        const QRect o = duenno.frameGeometry();
        // A third of the owner's width in whole pixels: with a frame 600 wide starting at 90, the
        // window's left edge is at 90 + 200 = 290.
        EXPECT_EQ(d->frameGeometry().left(), o.left() + o.width() / 3);
        // Centred on the owner's height, give or take the few pixels the
        // layout settles by once shown.
        EXPECT_NEAR(d->frameGeometry().center().y(), o.center().y(), 3);
        QTest::mouseClick(w.cancelo, Qt::LeftButton);
    });
    // Edito takes its values by reference, so they need variables even though this test ignores
    // what comes back.
    qint16 p = 1, m = 0;
    QString s = u"9600,O,7,1"_s;
    w.Edito(&duenno, p, s, m);
}
