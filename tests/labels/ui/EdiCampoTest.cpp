// The field dialog driven through its controls: the rows of each kind, the
// y shift of a rectangle, the previews, the checks of OK, and what comes
// back.
#include "EdiCampo.h"

#include "CampoEtq.h"
#include "DatosCampo.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Textos.h"
#include "Guion.h"
#include "Modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Etiquetas;
using namespace Qt::StringLiterals;

namespace {

// Each test hands the dialog a field as a list of values, works its controls and reads back their
// state, the scripted messages or the returned list. The order is the same throughout: DatosCampo
// fills the dialog, show or exec opens it, OK or Cancel ends it, and ResultCampo then tells
// whether there is a result and writes it into the caller's list. The fixture keeps one dialog and
// one script per test; tests that need a fresh dialog for each case make their own and share the
// script.
const QString kCrLf = u"\r\n"_s;

// Starts from a new field of kind tipo, lets resto change it and turns it into the dialog's list
// with DatosDe. The default resto is an empty std::function, which throws when called, so it is
// tested first.
QVariantList datos(int tipo, std::function<void(CampoEtq &)> resto = {})
{
    CampoEtq c = CampoNuevo(tipo, 0);
    if (resto)
        resto(c);
    return DatosDe(c);
}

// The set whose line k reads "linea k".
std::optional<QString> juego()
{
    // Line k answers to text number 20 + k: with this set, text 25 shows "linea 5".
    QStringList l;
    for (int k = 1; k <= 20; ++k)
        l << u"linea %1"_s.arg(k);
    return l.join(kCrLf);
}

class Dialogo : public ::testing::Test
{
protected:
    // The data goes in before the window is shown. The show is needed by the row checks, because
    // isVisible is false for every child of a hidden window.
    void abrir(const QVariantList &d, const std::optional<QString> &j = std::nullopt)
    {
        w.DatosCampo(true, j, d);
        w.show();
    }
    // Kinds count from 1 and the rows of the combo box from 0.
    void tipo(int k) { w.LsTpo->setCurrentIndex(k - 1); }
    // OK; true when the dialog took it.
    bool ok()
    {
        // A refused OK leaves the window open, so both the flag and the closed window are asked
        // for.
        w.OkEdit->click();
        return w.Aceptado && !w.isVisible();
    }

    EdiCampo w;
    Guion guion;
};

} // namespace

TEST_F(Dialogo, EachKindShowsItsRowsStackedBelowThePosition)
{
    abrir(datos(LineaGrafica));
    const int y0 = w.lbpos1->y();
    EXPECT_FALSE(w.LsFnt->isVisible());
    EXPECT_FALSE(w.Ntxt->isVisible());
    EXPECT_FALSE(w.px2->isVisible());
    EXPECT_EQ(w.Rotar->y(), y0 + 32);
    EXPECT_EQ(w.Lon->y(), y0 + 64);
    EXPECT_EQ(w.Esp->y(), y0 + 96);
    EXPECT_EQ(w.lbEsp->y(), y0 + 96);
    // The rows are 32 apart. Position, rotation, length and thickness make four, 4 * 32 = 128, and
    // another 33 lie below them.
    EXPECT_EQ(w.height(), y0 + 128 + 33);

    tipo(Rectangulo);
    EXPECT_TRUE(w.px2->isVisible());
    EXPECT_TRUE(w.py2->isVisible());
    EXPECT_FALSE(w.Rotar->isVisible());
    // With no rotation or length to show, the thickness moves up from the fourth row to the
    // second.
    EXPECT_EQ(w.Esp->y(), y0 + 32);

    tipo(RazonSocial);
    EXPECT_EQ(w.LsFnt->y(), y0 + 32);
    EXPECT_EQ(w.txNmL->y(), y0 + 96);
    EXPECT_TRUE(w.txNmL->isVisible());
    EXPECT_FALSE(w.Esp->isVisible());
}

TEST_F(Dialogo, ATextNumberOfTheSetStaysAndAKindChangeBackResetsIt)
{
    abrir(datos(LineaTexto, [](CampoEtq &c) { c.NumTexto = 25; }), juego());
    EXPECT_EQ(w.Ntxt->text(), u"25");
    EXPECT_EQ(w.lbTxt->text(), u"linea 5");

    // The 25 does not outlive the detour through another kind: the number starts again at 1, which
    // reads from the built-in texts although a set is loaded.
    tipo(Peso);
    tipo(LineaTexto);
    EXPECT_EQ(w.Ntxt->text(), u"1");
    EXPECT_EQ(w.lbTxt->text(), GLOB740::TextosFijos[1]);

    // There is no text 0, so the preview goes blank; the number itself is refused later, by OK.
    w.Ntxt->setText(u"0"_s);
    EXPECT_TRUE(w.lbTxt->text().isEmpty());
}

TEST_F(Dialogo, BecomingARectangleMovesYUpByTheHeightAndBack)
{
    // The height is taken off on the way in, 120 - 30 = 90, and put back on the way out, 90 + 30 =
    // 120.
    abrir(datos(Peso, [](CampoEtq &c) {
        c.Y = 120;
        c.Altura = 30;
    }));
    tipo(Rectangulo);
    EXPECT_EQ(w.py1->text(), u"90");
    tipo(Peso);
    EXPECT_EQ(w.py1->text(), u"120");

    // A field that is a rectangle from the start has made no change of kind, so its y of 90 must
    // show unshifted.
    EdiCampo r;
    r.DatosCampo(true, std::nullopt, datos(Rectangulo, [](CampoEtq &c) { c.Y = 90; }));
    r.show();
    EXPECT_EQ(r.py1->text(), u"90");
}

TEST_F(Dialogo, TheThicknessPreviewIsNeverThinnerThanADot)
{
    abrir(datos(LineaGrafica));
    // Zero, an empty box and a negative number all end at a height of 1; a usable value such as 7
    // is taken as it is.
    for (const auto &[texto, alto] :
         {std::pair{u"0"_s, 1}, {u""_s, 1}, {u"-5"_s, 1}, {u"7"_s, 7}}) {
        w.Esp->setText(texto);
        EXPECT_EQ(w.LinEsp->height(), alto) << texto.toStdString();
    }
}

TEST_F(Dialogo, OkRefusesABadValueAndStaysOpen)
{
    // The text and line numbers have messages of their own; any other box
    // shown must hold a whole number that fits the field's line.
    const auto rango = [](const char *r) {
        return GLOB740::CargaTexto(10007) + u"\n"_s + GLOB740::CargaTexto(10008) +
               QString::fromLatin1(r);
    };
    struct Caso
    {
        int tipo;
        // A pointer to a member of EdiCampo, not to a box: the table is built before any of the
        // dialogs it is applied to exists.
        QLineEdit *EdiCampo::*caja;
        QString texto;
        QString mensaje; // empty: accepted
    };
    const Caso casos[] = {
        {LineaTexto, &EdiCampo::Ntxt, u"0"_s, GLOB740::CargaTexto(10487)},
        {LineaTexto, &EdiCampo::Ntxt, u""_s, GLOB740::CargaTexto(10487)},
        {LineaTexto, &EdiCampo::Ntxt, u"40"_s, {}},
        {RazonSocial, &EdiCampo::txNmL, u"0"_s, GLOB740::CargaTexto(10488)},
        {RazonSocial, &EdiCampo::txNmL, u"7"_s, GLOB740::CargaTexto(10488)},
        {RazonSocial, &EdiCampo::txNmL, u"6"_s, {}},
        {Rectangulo, &EdiCampo::Esp, u"12"_s, rango(" 1 ..9]")},
        {Rectangulo, &EdiCampo::Esp, u"9"_s, {}},
        {Rectangulo, &EdiCampo::Esp, u"0"_s, rango(" 1 ..9]")},
        {Peso, &EdiCampo::px1, u"192"_s, rango(" 0 ..191]")},
        {Peso, &EdiCampo::px1, u"191"_s, {}},
        {Peso, &EdiCampo::py1, u"-1"_s, rango(" 0 ..465]")},
        {Peso, &EdiCampo::py1, u"x"_s, rango(" 0 ..465]")},
        {Peso, &EdiCampo::py1, u""_s, rango(" 0 ..465]")},
        {CodigoBarras, &EdiCampo::Altu, u"466"_s, rango(" 0 ..465]")},
        {LineaGrafica, &EdiCampo::Lon, u"501"_s, rango(" 1 ..500]")},
        {LineaGrafica, &EdiCampo::Lon, u"0"_s, rango(" 1 ..500]")},
        {LineaGrafica, &EdiCampo::Esp, u"51"_s, rango(" 1 ..50]")},
        {LineaGrafica, &EdiCampo::Esp, u"50"_s, {}},
        // The new field's first corner is (0, 5): the second may not lie
        // above it.
        {Rectangulo, &EdiCampo::py2, u"4"_s, rango(" 5 ..465]")},
        {Rectangulo, &EdiCampo::px2, u"192"_s, rango(" 0 ..191]")},
        // A hidden box is not looked at.
        {Peso, &EdiCampo::Esp, u"99"_s, {}},
    };
    for (const Caso &c : casos) {
        // A new dialog for each case keeps a refused value from reaching the next one.
        EdiCampo d;
        // The script is shared by all the cases and its list grows, so a case is judged by how
        // much was added: nothing when accepted, exactly one message when refused.
        const qsizetype antes = guion.preguntas().size();
        d.DatosCampo(true, std::nullopt, datos(c.tipo));
        d.show();
        (d.*c.caja)->setText(c.texto);
        d.OkEdit->click();
        const std::string que = u"%1 '%2'"_s.arg(c.tipo).arg(c.texto).toStdString();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(d.Aceptado) << que;
            EXPECT_EQ(guion.preguntas().size(), antes) << que;
            continue;
        }
        EXPECT_FALSE(d.Aceptado) << que;
        EXPECT_TRUE(d.isVisible()) << que;
        // This stops the test when no message came, since last() below needs a list that is not
        // empty.
        ASSERT_EQ(guion.preguntas().size(), antes + 1) << que;
        EXPECT_EQ(guion.preguntas().last().texto, c.mensaje) << que;
        EXPECT_EQ(guion.preguntas().last().estilo, Dialogos::vbCritical) << que;
    }
}

TEST_F(Dialogo, OkGivesTheBoxesTextsAndTheHiddenValuesUntouched)
{
    const QVariantList dentro = datos(CodigoBarras, [](CampoEtq &c) {
        c.Fuente = 3;
        c.Rotacion = 2;
        c.X = 12;
        c.Y = 40;
        c.Altura = 30;
    });
    abrir(dentro);
    // ResultCampo writes into the list it is given. Starting from the input shows that font 3 and
    // rotation 2 come out as they went in, while the height follows its box.
    QVariantList fuera = dentro;
    w.Altu->setText(u"45"_s);
    ASSERT_TRUE(ok());
    ASSERT_TRUE(w.ResultCampo(fuera));
    EXPECT_EQ(fuera[dTipo].toInt(), CodigoBarras);
    EXPECT_EQ(fuera[dFuente].toInt(), 3);
    EXPECT_EQ(fuera[dRotacion].toInt(), 2);
    // The boxes come back as their text, hence toString here; CampoDe below turns the list into
    // numbers again.
    EXPECT_EQ(fuera[dX].toString(), u"12");
    EXPECT_EQ(fuera[dAltura].toString(), u"45");
    EXPECT_EQ(CampoDe(fuera).Altura, 45);
    EXPECT_EQ(CampoDe(fuera).Y, 40);

    // A kind that shows the rotation gives the option checked.
    EdiCampo r;
    r.DatosCampo(true, std::nullopt, datos(Peso));
    r.show();
    // The index of the option is the rotation it stands for.
    r.OpRota[3]->click();
    r.OkEdit->click();
    QVariantList d = datos(Peso);
    ASSERT_TRUE(r.ResultCampo(d));
    EXPECT_EQ(d[dRotacion].toInt(), 3);
}

TEST_F(Dialogo, CancelAndTheCloseBoxGiveNothingBack)
{
    const QVariantList dentro = datos(Peso);
    for (bool cerrar : {false, true}) {
        EdiCampo d;
        // Set up before exec, which does not return until the dialog has closed. The edit to px1
        // gives both ways out something to throw away.
        alAbrirse([cerrar](QDialog *dlg) {
            auto *e = static_cast<EdiCampo *>(dlg);
            e->px1->setText(u"7"_s);
            if (cerrar)
                e->close();
            else
                e->Cancel->click();
        });
        d.DatosCampo(true, std::nullopt, dentro);
        d.exec();
        // Compared with the input afterwards, so a ResultCampo that returned false but had written
        // part of the list would show.
        QVariantList fuera = dentro;
        EXPECT_FALSE(d.ResultCampo(fuera));
        EXPECT_EQ(fuera, dentro);
    }
}
