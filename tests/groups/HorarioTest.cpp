// The weekly business hours of a group and their text in GRUPOS.HORARIO.

#include "Horario.h"

#include <gtest/gtest.h>

using GESTTOT::Franja;
using GESTTOT::Horario;

TEST(Horario, TextoYVueltaConDiasCerrados)
{
    // Days are split by a double bar and the two hours of a day by a single one, so the four bars
    // in a row leave day 2 empty. Day 5 closes before it opens and is kept as it stands.
    const QString texto = QStringLiteral(
        "08:00|20:00||08:00|20:00||||08:00|20:00||08:00|20:00||22:00|06:00||08:00|14:00");
    const Horario h = GESTTOT::LeerHorario(texto);
    EXPECT_EQ(h[0], (Franja{QTime(8, 0), QTime(20, 0)}));
    EXPECT_FALSE(h[2].has_value());
    EXPECT_EQ(h[5], (Franja{QTime(22, 0), QTime(6, 0)}));
    EXPECT_EQ(h[6], (Franja{QTime(8, 0), QTime(14, 0)}));
    EXPECT_EQ(GESTTOT::TextoHorario(h), texto);
}

TEST(Horario, TextosVaciosCortosOMalosDanDiasCerrados)
{
    // Seven closed days are six separators with nothing between them.
    const QString sieteCerrados = QStringLiteral("||").repeated(6);
    struct Caso
    {
        QString texto;
        QString vuelta;
    };
    // A one-digit hour gains its zero and seconds are dropped; a bad hour or a missing closing
    // time closes that day.
    const Caso casos[] = {
        {QString(), sieteCerrados},
        {QStringLiteral("8:05|9:30"), QStringLiteral("08:05|09:30") + sieteCerrados},
        {QStringLiteral("25:00|20:00||08:00|xx||08:00"), sieteCerrados},
        {QStringLiteral("08:00|20:00:30"), QStringLiteral("08:00|20:00") + sieteCerrados},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(GESTTOT::TextoHorario(GESTTOT::LeerHorario(c.texto)), c.vuelta)
            << c.texto.toStdString();
}

TEST(Horario, SinHorarioElTextoEsVacio)
{
    EXPECT_EQ(GESTTOT::TextoHorario(std::nullopt), QString());
}
