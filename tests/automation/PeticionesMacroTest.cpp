// The run-time questions go through the dialog service as request kinds of
// their own, so a script answers them.

#include "PeticionesMacro.h"
#include "Guion.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Queues five replies, then asks five questions that use them up in order: a number, a text and a
// date range that succeed, then a number and a date range that fail. Replies carry no question
// kind, so a prompt added or moved here needs its reply at the same place in the chain.
TEST(PeticionesMacro, UnGuionContestaLasTresPreguntas)
{
    Guion g;
    g.responder(Dialogos::vbOK, u"12"_s)
        .responder(Dialogos::vbOK, u"VENTAS"_s)
        .responder(Dialogos::vbOK,
                   PeticionesMacro::TextoFechas(QDate(2004, 2, 1).startOfDay(),
                                                QDate(2004, 2, 29).startOfDay()))
        .responder(Dialogos::vbCancel)
        .responder(Dialogos::vbOK, u"no son fechas"_s);
    // Starts at -1 so that the 12 checked below can only come from the reply "12", converted from
    // text.
    qint32 n = -1;
    QString t;
    QDateTime d, h;
    EXPECT_TRUE(PeticionesMacro::PromptNum(u"Grupo"_s, n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(PeticionesMacro::PromptStr(u"Nombre"_s, t));
    EXPECT_EQ(t, u"VENTAS"_s);
    EXPECT_TRUE(PeticionesMacro::PromptFch(u"Semana"_s, d, h));
    EXPECT_EQ(d, QDate(2004, 2, 1).startOfDay());
    EXPECT_EQ(h, QDate(2004, 2, 29).startOfDay());
    // Cancelled or not answered as asked: nothing changes.
    EXPECT_FALSE(PeticionesMacro::PromptNum(u"Grupo"_s, n));
    // This reply is an OK, not a cancel: the prompt fails because the text holds no dates.
    EXPECT_FALSE(PeticionesMacro::PromptFch(u"Semana"_s, d, h));
    EXPECT_EQ(n, 12);
    EXPECT_EQ(d, QDate(2004, 2, 1).startOfDay());

    // Failed questions are recorded too: three answered plus two failed make five.
    ASSERT_EQ(g.preguntas().size(), 5);
    EXPECT_EQ(g.preguntas()[0].clase, PeticionesMacro::kPromptNum);
    EXPECT_EQ(g.preguntas()[0].texto, u"Grupo"_s);
    EXPECT_EQ(g.preguntas()[1].clase, PeticionesMacro::kPromptStr);
    EXPECT_EQ(g.preguntas()[2].clase, PeticionesMacro::kPromptFch);
}

} // namespace
