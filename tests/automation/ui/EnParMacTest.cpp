// The run-time prompt window driven offscreen: the number prompt's reading
// and refusals, the text prompt, the date range options with the calendar's
// clicks and shift-clicks, abandoning, and the window answering the request
// kinds of the dialog service.

#include "EnParMac.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Modal.h"
#include "PeticionesMacro.h"
#include "Reloj.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCharFormat>

using namespace Qt::StringLiterals;

namespace {

// The check is an EXPECT because a fatal ASSERT cannot stand in a function that returns a value.
// If the dialog is of another class the failure is recorded and null is returned.
EnParMac *ventana(QDialog *d)
{
    auto *w = qobject_cast<EnParMac *>(d);
    EXPECT_NE(w, nullptr);
    return w;
}

// Clicks a day of the calendar's month page (days 15 to 22 appear only once
// on a page), Shift held or not.
void clicDia(QCalendarWidget *mes, int dia, Qt::KeyboardModifiers teclas = {})
{
    // The month page is an item view inside the calendar, so it is looked up as a child and its
    // cells are read through its model.
    auto *vista = mes->findChild<QAbstractItemView *>();
    ASSERT_NE(vista, nullptr);
    const QAbstractItemModel *m = vista->model();
    for (int f = 0; f < m->rowCount(); ++f)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(f, c);
            // Row 0 is passed over, and the day is matched by the text shown, first match first. A
            // page also shows days of the neighbouring months: on the February 2004 page, 29 would
            // match 29 January before 29 February, hence the range of days given above.
            if (i.data().toString() == QString::number(dia) && f > 0) {
                const QPoint p = vista->visualRect(i).center();
                // visualRect gives viewport coordinates, and the viewport is the widget that
                // receives the mouse in a scrolling view, so the click goes there and not to the
                // view itself.
                QTest::mouseClick(vista->viewport(), Qt::LeftButton, teclas, p);
                return;
            }
        }
    ADD_FAILURE() << "day " << dia << " not on the page";
}

// Whether the window has painted d as selected: a date it left alone has an empty text format,
// which holds no background property. The colour itself is not looked at.
bool marcado(QCalendarWidget *mes, QDate d)
{
    return mes->dateTextFormat(d).hasProperty(QTextFormat::BackgroundBrush);
}

class Prompts : public ::testing::Test
{
protected:
    // The tests count on both values: the comma is the separator typed in the number prompt, and
    // the fixed day, 18 February 2004, is the date the prompts start from. 2004 is a leap year,
    // which gives the whole-month test its 29th.
    void SetUp() override
    {
        GLOB740::SepDecimal = u","_s;
        Reloj::fijar(QDateTime(QDate(2004, 2, 18), QTime(10, 0)));
    }
};

TEST_F(Prompts, NumeroLeidoHastaElSeparadorDecimal)
{
    // The steps have to be handed over before the prompt is called, because the call is modal and
    // does not return until the window closes.
    alAbrirse([](QDialog *d) {
        EnParMac *w = ventana(d);
        EXPECT_EQ(w->windowTitle(), GLOB740::CargaTexto(4500));
        EXPECT_EQ(w->TipoPrompt, 1);
        EXPECT_TRUE(w->frmNum->isVisible());
        EXPECT_FALSE(w->frmAlf->isVisible());
        EXPECT_FALSE(w->frmFch->isVisible());
        EXPECT_EQ(w->PmptNum->text(), u"Número de grupo"_s);
        // Only digits and the decimal separator can be typed.
        QTest::keyClicks(w->EntNum, u"1a2,-6"_s);
        EXPECT_EQ(w->EntNum->text(), u"12,6"_s);
        QTest::mouseClick(w->EnOK, Qt::LeftButton);
    });
    // Starts at a value the typed text cannot give, so a call that returned true without writing v
    // would be noticed. The field holds 12,6 and the result is 12: what follows the separator is
    // dropped, not rounded to 13.
    qint32 v = -1;
    EXPECT_TRUE(EnParMac::PromptNum(u"Número de grupo"_s, v));
    EXPECT_EQ(v, 12);
}

// A refused number must leave the window open and unconfirmed, so one window goes through several
// bad texts before a good one closes it. The accepted -32768 and the refused -32769 sit on either
// side of the lower limit; 40000 is beyond the upper one, although v itself is a qint32.
TEST_F(Prompts, NumeroVacioOFueraDeRangoNoCierra)
{
    bool abierto = true;
    alAbrirse([&](QDialog *d) {
        EnParMac *w = ventana(d);
        for (const QString &t : {u""_s, u"40000"_s, u"-32769"_s, u"1,2,3"_s}) {
            // setText sends no key events, so a minus sign gets into the field here, while the
            // test above shows that typing one has no effect.
            w->EntNum->setText(t);
            QTest::mouseClick(w->EnOK, Qt::LeftButton);
            // Once false it stays false, so a single text that closed or confirmed the window is
            // enough to fail the check after the call.
            abierto = abierto && w->isVisible() && !w->Confirmado;
        }
        w->EntNum->setText(u"-32768"_s);
        QTest::mouseClick(w->EnOK, Qt::LeftButton);
    });
    qint32 v = 0;
    EXPECT_TRUE(EnParMac::PromptNum(u"Grupo"_s, v));
    EXPECT_TRUE(abierto);
    EXPECT_EQ(v, -32768);
}

// The blanks at both ends and the comma must come back as typed: the text is neither trimmed nor
// split.
TEST_F(Prompts, TextoComoSeEscribe)
{
    alAbrirse([](QDialog *d) {
        EnParMac *w = ventana(d);
        EXPECT_TRUE(w->frmAlf->isVisible());
        EXPECT_FALSE(w->frmNum->isVisible());
        EXPECT_EQ(w->pmptAlf->text(), u"Fichero"_s);
        QTest::keyClicks(w->EntAlf, u" ventas, marzo "_s);
        QTest::mouseClick(w->EnOK, Qt::LeftButton);
    });
    QString t;
    EXPECT_TRUE(EnParMac::PromptStr(u"Fichero"_s, t));
    EXPECT_EQ(t, u" ventas, marzo "_s);
}

TEST_F(Prompts, TodoElMesDeUnDiaDeFebrero2004)
{
    alAbrirse([](QDialog *d) {
        EnParMac *w = ventana(d);
        EXPECT_EQ(w->TipoPrompt, 3);
        EXPECT_TRUE(w->opMes->isChecked());
        EXPECT_EQ(w->opMes->text(), GLOB740::CargaTexto(4501));
        EXPECT_TRUE(w->ElMes->isVisible());
        EXPECT_FALSE(w->DesdeHasta->isVisible());
        w->ElMes->setCurrentPage(2004, 1);
        // With opMes checked the selected day stands for its whole month, so choosing 20 January
        // moves the start to 1 January.
        w->ElMes->setSelectedDate(QDate(2004, 1, 20));
        EXPECT_EQ(w->SelStart(), QDate(2004, 1, 1));
        clicDia(w->ElMes, 18);
        w->ElMes->setCurrentPage(2004, 2);
        clicDia(w->ElMes, 18);
        EXPECT_EQ(w->SelStart(), QDate(2004, 2, 1));
        EXPECT_EQ(w->SelEnd(), QDate(2004, 2, 29));
        EXPECT_TRUE(marcado(w->ElMes, QDate(2004, 2, 29)));
        // The marks must stop at the month's last day, even though the page goes on with days of
        // March.
        EXPECT_FALSE(marcado(w->ElMes, QDate(2004, 3, 1)));
        QTest::mouseClick(w->EnOK, Qt::LeftButton);
    });
    QDateTime desde, hasta;
    EXPECT_TRUE(EnParMac::PromptFch(u"Mes"_s, desde, hasta));
    EXPECT_EQ(desde, QDate(2004, 2, 1).startOfDay());
    // The end is the start of the last day, not its last moment. A caller that wants the whole of
    // the 29th has to add the day itself.
    EXPECT_EQ(hasta, QDate(2004, 2, 29).startOfDay());
}

TEST_F(Prompts, DiasSeleccionadosConClicYMayusculas)
{
    alAbrirse([](QDialog *d) {
        EnParMac *w = ventana(d);
        QTest::mouseClick(w->opSel, Qt::LeftButton);
        // The selection starts as the first day of the month alone.
        EXPECT_EQ(w->SelStart(), QDate(2004, 2, 1));
        EXPECT_EQ(w->SelEnd(), QDate(2004, 2, 1));
        clicDia(w->ElMes, 20);
        // The shift-click lies before the plain click, so the range grows backwards from 20 to 16.
        // SelStart and SelEnd still give the earlier and the later day.
        clicDia(w->ElMes, 16, Qt::ShiftModifier);
        EXPECT_EQ(w->SelStart(), QDate(2004, 2, 16));
        EXPECT_EQ(w->SelEnd(), QDate(2004, 2, 20));
        // Runs one day past each end of the range, so that 15 and 21 prove the marking goes no
        // further than 16 to 20.
        for (int dia = 15; dia <= 21; ++dia)
            EXPECT_EQ(marcado(w->ElMes, QDate(2004, 2, dia)), dia >= 16 && dia <= 20) << dia;
        // A plain click starts again.
        clicDia(w->ElMes, 22);
        // The range is now 17 to 22. Had the earlier selection been kept, its start on the 16th
        // would show in the result.
        clicDia(w->ElMes, 17, Qt::ShiftModifier);
        QTest::mouseClick(w->EnOK, Qt::LeftButton);
    });
    QDateTime desde, hasta;
    EXPECT_TRUE(EnParMac::PromptFch(u"Días"_s, desde, hasta));
    EXPECT_EQ(desde, QDate(2004, 2, 17).startOfDay());
    EXPECT_EQ(hasta, QDate(2004, 2, 22).startOfDay());
}

// Dates typed by hand are returned in the order given, here 10 March to 2 March. Unlike the days
// picked on the calendar, they are not put in order.
TEST_F(Prompts, OtrasFechasTalComoEstan)
{
    alAbrirse([](QDialog *d) {
        EnParMac *w = ventana(d);
        QTest::mouseClick(w->opOtr, Qt::LeftButton);
        EXPECT_FALSE(w->ElMes->isVisible());
        EXPECT_TRUE(w->DesdeHasta->isVisible());
        EXPECT_EQ(w->lblDesde->text(), GLOB740::CargaTexto(4504));
        EXPECT_EQ(w->otr1->date(), QDate(2004, 2, 18));
        w->otr1->setDate(QDate(2004, 3, 10));
        w->otr2->setDate(QDate(2004, 3, 2));
        QTest::mouseClick(w->EnOK, Qt::LeftButton);
    });
    QDateTime desde, hasta;
    EXPECT_TRUE(EnParMac::PromptFch(u"Fechas"_s, desde, hasta));
    EXPECT_EQ(desde, QDate(2004, 3, 10).startOfDay());
    EXPECT_EQ(hasta, QDate(2004, 3, 2).startOfDay());
}

TEST_F(Prompts, AbandonarYCerrarNoConfirman)
{
    for (int modo = 0; modo < 3; ++modo) {
        alAbrirse([modo](QDialog *d) {
            EnParMac *w = ventana(d);
            // A valid number is in the field, so the false result can come only from the way the
            // window was left. v has to keep its 3 and not take the 7.
            w->EntNum->setText(u"7"_s);
            if (modo == 0)
                QTest::mouseClick(w->Abandon, Qt::LeftButton);
            else if (modo == 1)
                w->close();
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
        qint32 v = 3;
        EXPECT_FALSE(EnParMac::PromptNum(u"Grupo"_s, v)) << modo;
        EXPECT_EQ(v, 3);
    }
    alAbrirse([](QDialog *d) { ventana(d)->close(); });
    QDateTime desde, hasta;
    EXPECT_FALSE(EnParMac::PromptFch(u"Fechas"_s, desde, hasta));
    EXPECT_FALSE(desde.isValid());
}

TEST_F(Prompts, ElRatonSobreLasFechasEnfocaLaOpcion)
{
    alAbrirse([](QDialog *d) {
        EnParMac *w = ventana(d);
        QTest::mouseClick(w->opOtr, Qt::LeftButton);
        w->otr1->setFocus();
        // Offscreen there is no pointer to move over the frame, so the Enter event is built and
        // sent by hand.
        QEvent entra(QEvent::Enter);
        QCoreApplication::sendEvent(w->frmFch, &entra);
        // focusWidget is asked of the window and not of the application, because it remembers the
        // focused child even when the window is not the active one.
        EXPECT_EQ(w->focusWidget(), w->opOtr);
        QTest::mouseClick(w->Abandon, Qt::LeftButton);
    });
    QDateTime desde, hasta;
    EnParMac::PromptFch(u"Fechas"_s, desde, hasta);
}

TEST_F(Prompts, RegistradaParaLasPeticiones)
{
    // From here on the PeticionesMacro calls are answered by this window, and the three kinds of
    // request are tried in turn: number, dates and text.
    EnParMac::Registrar();
    alAbrirse([](QDialog *d) {
        EnParMac *w = ventana(d);
        EXPECT_EQ(w->PmptNum->text(), u"Reintentos"_s);
        w->EntNum->setText(u"4"_s);
        QTest::mouseClick(w->EnOK, Qt::LeftButton);
    });
    qint32 v = 0;
    EXPECT_TRUE(PeticionesMacro::PromptNum(u"Reintentos"_s, v));
    EXPECT_EQ(v, 4);

    alAbrirse([](QDialog *d) {
        EnParMac *w = ventana(d);
        // No option is pressed, so the whole month applies by default: 5 December gives 1 to 31
        // December.
        w->ElMes->setSelectedDate(QDate(2004, 12, 5));
        QTest::mouseClick(w->EnOK, Qt::LeftButton);
    });
    QDateTime desde, hasta;
    EXPECT_TRUE(PeticionesMacro::PromptFch(u"Mes"_s, desde, hasta));
    EXPECT_EQ(desde, QDate(2004, 12, 1).startOfDay());
    EXPECT_EQ(hasta, QDate(2004, 12, 31).startOfDay());

    alAbrirse([](QDialog *d) { QTest::mouseClick(ventana(d)->Abandon, Qt::LeftButton); });
    QString t = u"antes"_s;
    EXPECT_FALSE(PeticionesMacro::PromptStr(u"Nombre"_s, t));
    EXPECT_EQ(t, u"antes"_s);
}

} // namespace
