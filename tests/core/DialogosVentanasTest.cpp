// The real windows behind Dialogos: buttons by style, the default button,
// and the answer of a box closed with Escape.
#include "DialogosVentanas.h"

#include "ConLocale.h"
#include "Glob740Idioma.h"
#include "Modal.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace {

// One message box to open, the way to close it, and what it must show and answer.
struct CasoMensaje
{
    const char *nombre;
    int estilo;
    QMessageBox::StandardButton pulsar; // NoButton: closed with Escape
    int respuesta;
    QList<QMessageBox::StandardButton> botones;
    QMessageBox::StandardButton porDefecto;
};

} // namespace

TEST(DialogosVentanas, MessageBoxesAnswerWithTheButtonClicked)
{
    using Q = QMessageBox;
    // Escape gives Cancel when the box has it, otherwise No, and OK when that is the only button.
    // It does not follow the default button: in plain yes/no the default is Yes, but Escape
    // answers vbNo.
    const CasoMensaje casos[] = {
        {"ok only", Dialogos::vbOKOnly, Q::Ok, Dialogos::vbOK, {Q::Ok}, Q::Ok},
        {"ok only, Escape", Dialogos::vbOKOnly, Q::NoButton, Dialogos::vbOK, {Q::Ok}, Q::Ok},
        {"yes/no, second by default",
         Dialogos::vbYesNo + Dialogos::vbDefaultButton2,
         Q::Yes,
         Dialogos::vbYes,
         {Q::Yes, Q::No},
         Q::No},
        {"yes/no, Escape", Dialogos::vbYesNo, Q::NoButton, Dialogos::vbNo, {Q::Yes, Q::No}, Q::Yes},
        {"yes/no/cancel, Escape",
         Dialogos::vbYesNoCancel + Dialogos::vbQuestion,
         Q::NoButton,
         Dialogos::vbCancel,
         {Q::Yes, Q::No, Q::Cancel},
         Q::Yes},
        {"retry/cancel",
         Dialogos::vbRetryCancel + Dialogos::vbCritical,
         Q::Retry,
         Dialogos::vbRetry,
         {Q::Retry, Q::Cancel},
         Q::Retry},
    };
    for (const CasoMensaje &c : casos) {
        SCOPED_TRACE(c.nombre);
        QList<QMessageBox::StandardButton> vistos;
        // Starts as NoButton, so a box without a default button fails the comparison at the end.
        QMessageBox::StandardButton porDefecto = QMessageBox::NoButton;
        // Set up before contestar, which returns only once the box is answered. What the test
        // needs from the box is copied here while it is open.
        alAbrirse([&](QDialog *d) {
            auto *box = qobject_cast<QMessageBox *>(d);
            // A failed assertion leaves only this lambda, not the test.
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("¿Seguro?"));
            for (QAbstractButton *b : box->buttons())
                vistos << box->standardButton(b);
            if (box->defaultButton())
                porDefecto = box->standardButton(box->defaultButton());
            if (c.pulsar == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.pulsar)->click();
        });
        Dialogos::Peticion p;
        p.clase = Dialogos::kMsgBox;
        p.texto = QStringLiteral("¿Seguro?");
        p.estilo = c.estilo;
        EXPECT_EQ(DialogosVentanas::contestar(p).boton, c.respuesta);
        // Both lists are sorted because only the set of buttons matters, not the order in which
        // the box returns them.
        std::sort(vistos.begin(), vistos.end());
        QList<QMessageBox::StandardButton> esperados = c.botones;
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(vistos, esperados);
        EXPECT_EQ(porDefecto, c.porDefecto);
    }
}

// The standard buttons speak the program's language (Qt's own translation),
// whatever the machine's locale.
TEST(DialogosVentanas, StandardButtonsSpeakTheProgramsLanguage)
{
    for (const QLocale &maquina : kMaquinas) {
        SCOPED_TRACE(maquina.name().toStdString());
        const ConLocale l(maquina);
        // Set again for each machine locale, after the locale is in place, so the texts below must
        // come from the program's language and not from the region.
        GLOB740::FijarIdioma(0);
        // The "&" marks the keyboard shortcut and is part of the text compared.
        for (const auto &[estilo, esperados] :
             {std::pair{Dialogos::vbYesNoCancel,
                        QStringList{QStringLiteral("&Sí"),
                                    QStringLiteral("&No"),
                                    QStringLiteral("Cancelar")}},
              std::pair{Dialogos::vbOKOnly, QStringList{QStringLiteral("Aceptar")}}}) {
            QStringList textos;
            alAbrirse([&textos](QDialog *d) {
                auto *box = qobject_cast<QMessageBox *>(d);
                ASSERT_NE(box, nullptr);
                for (QAbstractButton *b : box->buttons())
                    textos << b->text();
                // Only closes the box so that contestar can return; its answer is not checked
                // here.
                QTest::keyClick(box, Qt::Key_Escape);
            });
            Dialogos::Peticion p;
            p.clase = Dialogos::kMsgBox;
            p.texto = QStringLiteral("¿Seguro?");
            p.estilo = estilo;
            DialogosVentanas::contestar(p);
            textos.sort();
            QStringList e = esperados;
            e.sort();
            EXPECT_EQ(textos, e);
        }
    }
}

#include "Guion.h"

// A run nobody watches: no request reaches the windows or a script; each
// gets its box's default answer (never Retry, which would ask for ever, and
// Cancel where there is no safe default), and its text is noted.
TEST(Dialogos, UnattendedRequestsTakeTheDefaultAnswerAndAreNoted)
{
    using namespace Dialogos;
    // A default that points past the last button falls back to the first: OK/Cancel with the third
    // as default gives vbOK. Where Retry would be the default, the answer is Cancel, or Abort if
    // the box has no Cancel. A class other than kMsgBox gets vbCancel even though its style alone
    // would give OK.
    const struct
    {
        const char *nombre;
        QString clase;
        int estilo;
        int respuesta;
    } casos[] = {
        {"ok only", kMsgBox, vbOKOnly + vbCritical, vbOK},
        {"yes/no", kMsgBox, vbYesNo + vbQuestion, vbYes},
        {"yes/no, no by default", kMsgBox, vbYesNo + vbDefaultButton2, vbNo},
        {"yes/no/cancel, cancel by default", kMsgBox, vbYesNoCancel + vbDefaultButton3, vbCancel},
        {"default beyond the buttons", kMsgBox, vbOKCancel + vbDefaultButton3, vbOK},
        {"retry/cancel", kMsgBox, vbRetryCancel, vbCancel},
        {"abort/retry/ignore, retry by default",
         kMsgBox,
         vbAbortRetryIgnore + vbDefaultButton2,
         vbAbort},
        {"abort/retry/ignore, ignore by default",
         kMsgBox,
         vbAbortRetryIgnore + vbDefaultButton3,
         vbIgnore},
        {"input", kInputBox, 0, vbCancel},
        {"file", kAbrirFichero, 0, vbCancel},
        {"a window's own question", QStringLiteral("MyMsgBox.Decide"), vbOKCancel, vbCancel},
    };
    // The script is in place but gets no answers, so any request that reached it would show up in
    // its record.
    Guion guion;
    QStringList notados;
    fijarDesatendido(true);
    // The callback writes into the local list, which therefore has to be declared before it and
    // outlive the requests.
    fijarAnotador([&notados](const QString &t) { notados << t; });
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Peticion p;
        p.clase = c.clase;
        p.estilo = c.estilo;
        p.texto = QString::fromLatin1(c.nombre);
        EXPECT_EQ(preguntar(p).boton, c.respuesta);
        // value() gives an empty string for a missing index, so a request that was not noted fails
        // here instead of reading outside the list.
        EXPECT_EQ(notados.value(notados.size() - 1), p.texto);
    }
    // One note for each request, no more and no fewer.
    EXPECT_EQ(notados.size(), int(std::size(casos)));
    EXPECT_TRUE(guion.preguntas().isEmpty());

    // Interactive use keeps its dialogs.
    fijarDesatendido(false);
    // vbNo differs from the default answer of this box, vbYes, so getting it proves that the
    // script replied.
    guion.responder(vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("¿Seguro?"), vbYesNo), vbNo);
    EXPECT_EQ(guion.preguntas().size(), 1);
    // The count has not moved: an interactive question is not noted.
    EXPECT_EQ(notados.size(), int(std::size(casos)));
}
