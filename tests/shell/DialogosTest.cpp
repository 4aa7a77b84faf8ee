/*
 * Exercises two modal dialogs, MyMsgBox::Decide and QueHacemos::Pregunta, along two paths. On the
 * first, a lambda given to alAbrirse before the call receives the open dialog, checks its widgets
 * and closes it with a real click or key, and the test then checks what the call returned. On the
 * second, a Guion queues the answers beforehand and records the questions, so the tests can check
 * what was asked and in what order. In both paths the preparation has to come before the call
 * under test.
 */
#include "Dialogos.h"
#include "Glob740Textos.h"
#include "Guion.h"
#include "Modal.h"
#include "MyMsgBox.h"
#include "QueHacemos.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {

enum class Salida { Acepto, Cancelo, Escape };

struct CasoDecide
{
    int estilo;
    Salida salida;
    // 1 for the accept button; 2 for the cancel button and for Escape alike, even when no cancel
    // button is shown.
    int resultado;
    bool conCancelar;
    const char *icono; // which picture Img shows: "Img", "imgCri", "imgExc"
};

// How CTest and failure messages name a case.
void PrintTo(const CasoDecide &c, std::ostream *os)
{
    // Indexed by the numeric value of Salida, so the strings must keep the order of the
    // enumerators.
    static const char *const salidas[] = {"Acepto", "Cancelo", "Escape"};
    *os << "style " << c.estilo << ", " << salidas[int(c.salida)] << " gives " << c.resultado;
}

class Decide : public ::testing::TestWithParam<CasoDecide>
{
};

QImage imagen(const QLabel *l)
{
    // Converted to QImage because QPixmap has no comparison by content, while QImage compares
    // pixels with ==.
    return l->pixmap().toImage();
}

// A picture of the dialog among the test artefacts, to look at.
void guardarFoto(QWidget *w, const std::string &nombre)
{
    const QDir artefactos(QStringLiteral(QT740_TEST_ARTEFACTS));
    // Creates the folder itself with its parents; save() does not create missing folders.
    artefactos.mkpath(QStringLiteral("."));
    w->grab().save(artefactos.filePath(QString::fromStdString(nombre) + QStringLiteral(".png")));
}

// A click on the box itself, where a user ticks it.
void marcar(QCheckBox *c)
{
    QStyleOptionButton op;
    op.initFrom(c);
    // The style decides where the indicator lies inside the widget. The centre of the widget could
    // miss the clickable part when the check box is wider than its text.
    const QRect caja = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &op, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, caja.center());
}

} // namespace

TEST_P(Decide, AnsweredByClicks)
{
    const CasoDecide c = GetParam();
    // Set only inside the lambda, so the check at the end proves that a MyMsgBox really opened and
    // its expectations ran.
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        auto *w = qobject_cast<MyMsgBox *>(d);
        ASSERT_NE(w, nullptr);
        visto = true;
        EXPECT_EQ(w->lbmsg->text(), QStringLiteral("Mensaje de prueba"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral(" "));
        EXPECT_EQ(w->Acepto->text(), GLOB740::CargaTexto(2));
        EXPECT_EQ(w->cancelo->text(), GLOB740::CargaTexto(3));
        EXPECT_EQ(w->cancelo->isVisible(), c.conCancelar);
        if (!c.conCancelar) {
            // The one button sits in the middle of the window.
            const int centro = w->Acepto->geometry().center().x();
            // One pixel of tolerance, since the division and QRect::center() both round to whole
            // pixels.
            EXPECT_LE(std::abs(centro - w->width() / 2), 1);
        }
        // The expected picture is looked up by object name. For "Img" that would compare the label
        // with itself and prove nothing, so that case checks instead that the exclamation picture
        // is not the one shown.
        const QImage esperada = imagen(w->findChild<QLabel *>(QLatin1String(c.icono)));
        if (QLatin1String(c.icono) != QLatin1String("Img"))
            EXPECT_EQ(imagen(w->Img), esperada);
        else
            EXPECT_NE(imagen(w->Img), imagen(w->imgExc));
        // Named by style alone: the two cases of style 0 write the same file, as do those of style
        // 49, and the later run replaces the picture.
        guardarFoto(w, "MyMsgBox-" + std::to_string(c.estilo));
        switch (c.salida) {
        case Salida::Acepto:
            QTest::mouseClick(w->Acepto, Qt::LeftButton);
            break;
        case Salida::Cancelo:
            QTest::mouseClick(w->cancelo, Qt::LeftButton);
            break;
        case Salida::Escape:
            QTest::keyClick(w, Qt::Key_Escape);
            break;
        }
    });
    EXPECT_EQ(MyMsgBox::Decide(QStringLiteral("Mensaje de prueba"), c.estilo), c.resultado);
    EXPECT_TRUE(visto);
}

// A style is a button number plus an icon number: 49 is 48 + 1, both buttons with imgExc; 16 is 16
// + 0, one button with imgCri; 64 is 64 + 0, one button with neither of those pictures.
INSTANTIATE_TEST_SUITE_P(Estilos,
                         Decide,
                         ::testing::Values(CasoDecide{0, Salida::Acepto, 1, false, "Img"},
                                           CasoDecide{0, Salida::Escape, 2, false, "Img"},
                                           CasoDecide{49, Salida::Acepto, 1, true, "imgExc"},
                                           CasoDecide{49, Salida::Cancelo, 2, true, "imgExc"},
                                           CasoDecide{16, Salida::Acepto, 1, false, "imgCri"},
                                           CasoDecide{64, Salida::Escape, 2, false, "Img"},
                                           // Buttons other than 0 and 1 stay as designed: both.
                                           CasoDecide{4 + 48, Salida::Cancelo, 2, true, "imgExc"}),
                         [](const auto &i) {
                             // Test names must be unique within the suite, and styles 0 and 49
                             // appear twice, so the index is added: Estilo0_0 and Estilo0_1.
                             return "Estilo" + std::to_string(i.param.estilo) + "_" +
                                    std::to_string(i.index);
                         });

TEST(Decide, GoesThroughTheDialogService)
{
    Guion guion;
    // Answers are used up in the order queued: vbOK comes back from the first call as 1, vbCancel
    // from the second as 2.
    guion.responder(Dialogos::vbOK).responder(Dialogos::vbCancel);
    EXPECT_EQ(MyMsgBox::Decide(QStringLiteral("uno"), 49), 1);
    EXPECT_EQ(MyMsgBox::Decide(QStringLiteral("dos"), 16), 2);
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas()[0].clase, MyMsgBox::kDecide);
    EXPECT_EQ(guion.preguntas()[0].estilo, 49);
    EXPECT_EQ(guion.textos(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos")}));
}

namespace {

// An asking window: the PLU browser or a group editor.
std::unique_ptr<QWidget> ventana(const char *nombre, const char *titulo)
{
    // The object name tells the askers apart: the tests expect text 2117 for "BrowPLUs" and text
    // 4071 for the editors.
    auto w = std::make_unique<QWidget>();
    w->setObjectName(QLatin1String(nombre));
    w->setWindowTitle(QString::fromUtf8(titulo));
    return w;
}

} // namespace

TEST(Pregunta, FromThePluBrowserTicksAndSaysYes)
{
    auto plus = ventana("BrowPLUs", "Artículos de la sección");
    bool parpadea = false;
    alAbrirse([&](QDialog *d) {
        auto *w = qobject_cast<QueHacemos *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), plus->windowTitle());
        EXPECT_TRUE(w->lbPLU->isVisible());
        EXPECT_FALSE(w->lbGpo->isVisible());
        EXPECT_EQ(w->lbPLU->text(), GLOB740::CargaTexto(2117));
        EXPECT_EQ(w->Label2->text(), GLOB740::CargaTexto(4072));
        EXPECT_EQ(w->NoMas->text(), GLOB740::CargaTexto(4073));
        // The ampersand marks the letter that works as the button's Alt shortcut.
        EXPECT_TRUE(w->QueSi->text().startsWith(QLatin1Char('&')));
        EXPECT_TRUE(w->QueNo->text().startsWith(QLatin1Char('&')));
        EXPECT_NE(w->QueSi->text(), w->QueNo->text());
        // The two pictures take turns every half second.
        const bool antes = w->img1->isVisible();
        EXPECT_NE(antes, w->img2->isVisible());
        // Two seconds leave room for several half-second turns on a slow machine. qWait keeps the
        // event loop running, without which the dialog's timer could not fire.
        const QDeadlineTimer limite(2000);
        while (w->img1->isVisible() == antes && !limite.hasExpired())
            QTest::qWait(20);
        // Both labels must have swapped; one picture merely disappearing does not count.
        parpadea = w->img1->isVisible() != antes && w->img2->isVisible() == antes;
        guardarFoto(w, "QueHacemos-BrowPLUs");
        // The tick has to come before the button, which ends the dialog.
        marcar(w->NoMas);
        QTest::mouseClick(w->QueSi, Qt::LeftButton);
    });
    bool noPreguntar = false;
    EXPECT_TRUE(QueHacemos::Pregunta(noPreguntar, plus.get()));
    EXPECT_TRUE(noPreguntar);
    EXPECT_TRUE(parpadea);
}

TEST(Pregunta, FromAGroupEditorClosedWithoutAButtonIsNo)
{
    auto editor = ventana("EdiCajas", "Edición de Grupos de cajas registradoras");
    alAbrirse([&](QDialog *d) {
        auto *w = qobject_cast<QueHacemos *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->lbPLU->isVisible());
        EXPECT_TRUE(w->lbGpo->isVisible());
        EXPECT_EQ(w->lbGpo->text(), GLOB740::CargaTexto(4071));
        // Ticked, then closed with Escape: no, and the tick is still told.
        marcar(w->NoMas);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    bool noPreguntar = false;
    EXPECT_FALSE(QueHacemos::Pregunta(noPreguntar, editor.get()));
    EXPECT_TRUE(noPreguntar);
}

TEST(Pregunta, NoButtonLeavesTheBoxUnticked)
{
    auto editor = ventana("EdiGrupo", "Grupo");
    alAbrirse([](QDialog *d) {
        QTest::mouseClick(qobject_cast<QueHacemos *>(d)->QueNo, Qt::LeftButton);
    });
    // Starts as true, so the final check shows that Pregunta overwrites the caller's value with
    // the unticked state instead of leaving it alone.
    bool noPreguntar = true;
    EXPECT_FALSE(QueHacemos::Pregunta(noPreguntar, editor.get()));
    EXPECT_FALSE(noPreguntar);
}

TEST(Pregunta, GoesThroughTheDialogService)
{
    auto plus = ventana("BrowPLUs", "PLUs");
    auto editor = ventana("EdiGrupo", "Grupo 3");
    Guion guion;
    // kMarcado makes the first answer arrive with the box ticked. The second has no such mark, so
    // noPreguntar goes from false to true and back to false over the two calls.
    guion.responder(Dialogos::vbYes, QueHacemos::kMarcado).responder(Dialogos::vbNo);
    bool noPreguntar = false;
    EXPECT_TRUE(QueHacemos::Pregunta(noPreguntar, plus.get()));
    EXPECT_TRUE(noPreguntar);
    EXPECT_FALSE(QueHacemos::Pregunta(noPreguntar, editor.get()));
    EXPECT_FALSE(noPreguntar);
    ASSERT_EQ(guion.preguntas().size(), 2);
    EXPECT_EQ(guion.preguntas()[0].clase, QueHacemos::kPregunta);
    EXPECT_EQ(guion.preguntas()[0].titulo, QStringLiteral("PLUs"));
    EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(2117));
    EXPECT_EQ(guion.preguntas()[1].titulo, QStringLiteral("Grupo 3"));
    EXPECT_EQ(guion.preguntas()[1].texto, GLOB740::CargaTexto(4071));
}
