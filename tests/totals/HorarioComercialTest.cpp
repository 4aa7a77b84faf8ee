// Business hours: each day's narrowed window, whether a moment is inside,
// and which period an interval of received totals is.

#include "HorarioComercial.h"
#include "ConLocale.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Main7401.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace GESTTOT;

namespace {

QDateTime dia(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

// Every test starts from the default hours.
class Horarios : public ::testing::Test
{
protected:
    void SetUp() override { MAIN7401::PonerValoresPorDefecto(); }
    void TearDown() override { MAIN7401::PonerValoresPorDefecto(); }
};

TEST_F(Horarios, FranjaEstrechadaPorLaTolerancia)
{
    struct Caso
    {
        QString texto; // a timetable day; "" for the settings' hours
        QTime desde, hasta;
    };
    const Caso casos[] = {
        {u""_s, QTime(11, 0), QTime(17, 0)},
        {u"22:00|06:00"_s, QTime(0, 0), QTime(4, 0)}, // eight hours across midnight
        {u"20:00|02:00"_s, QTime(21, 30), QTime(0, 30)},
        {u"09:00|14:00"_s, QTime(10, 15), QTime(12, 45)},
    };
    for (const Caso &c : casos) {
        std::optional<Franja> f;
        if (!c.texto.isEmpty())
            f = LeerHorario(c.texto)[0];
        QTime desde, hasta;
        FranjaHoraria(desde, hasta, f);
        EXPECT_EQ(desde, c.desde) << c.texto.toStdString();
        EXPECT_EQ(hasta, c.hasta) << c.texto.toStdString();
    }
}

TEST_F(Horarios, DentroDelHorarioSinLosLimites)
{
    const QDateTime lunes = dia(2024, 3, 11);
    struct Caso
    {
        QTime hora;
        bool dentro;
    };
    for (const Caso &c : {Caso{QTime(11, 0), false},
                          Caso{QTime(11, 0, 1), true},
                          Caso{QTime(11, 30), true},
                          Caso{QTime(16, 59, 59), true},
                          Caso{QTime(17, 0), false},
                          Caso{QTime(3, 0), false}})
        EXPECT_EQ(EnHorario(QDateTime(lunes.date(), c.hora), std::nullopt), c.dentro)
            << c.hora.toString().toStdString();

    // A night window of a timetable: every day 22:00 to 06:00.
    const Horario noche = LeerHorario(u"22:00|06:00||22:00|06:00||22:00|06:00||22:00|06:00||"
                                      "22:00|06:00||22:00|06:00||22:00|06:00"_s);
    EXPECT_TRUE(EnHorario(dia(2024, 3, 11, 2), noche));
    EXPECT_FALSE(EnHorario(dia(2024, 3, 11, 5), noche));
    EXPECT_FALSE(EnHorario(dia(2024, 3, 11, 23), noche));

    // A day with a time that is no time is closed.
    ConLocale l(kEspana);
    const Horario malo = LeerHorario(u"08:00|25:00||08:00|20:00"_s);
    EXPECT_FALSE(EnHorario(dia(2024, 3, 11, 12), malo));
    EXPECT_TRUE(EnHorario(dia(2024, 3, 12, 12), malo));
}

TEST_F(Horarios, LosDiasSeCuentanDesdeElPrimeroDeLaSemanaDelSistema)
{
    const QDateTime domingo = dia(2024, 3, 10, 12), lunes = dia(2024, 3, 11, 12);
    // Only the timetable's first day is open.
    const Horario primero = LeerHorario(u"08:00|20:00"_s);
    GLOB740::DiasCierre[1] = true; // the first day closed by the settings
    {
        ConLocale l(kEspana);
        EXPECT_TRUE(EnHorario(lunes, primero));
        EXPECT_FALSE(EnHorario(domingo, primero));
        EXPECT_FALSE(EnHorario(lunes, std::nullopt));
        EXPECT_TRUE(EnHorario(domingo, std::nullopt));
        // A timetable does not read the settings' closing days.
        EXPECT_TRUE(EnHorario(lunes, primero));
    }
    {
        ConLocale l(kEEUU);
        EXPECT_FALSE(EnHorario(lunes, primero));
        EXPECT_TRUE(EnHorario(domingo, primero));
        EXPECT_TRUE(EnHorario(lunes, std::nullopt));
        EXPECT_FALSE(EnHorario(domingo, std::nullopt));
    }
}

// Weeks count from Monday in the program's language, whatever the machine's
// locale: the same stored timetable and closing days keep Sunday closed.
TEST_F(Horarios, LaSemanaEmpiezaEnLunesEnCualquierMaquina)
{
    const QDateTime sabado = dia(2024, 3, 16, 12), domingo = dia(2024, 3, 17, 12),
                    lunes = dia(2024, 3, 18, 12);
    // Six open days, the seventh closed.
    const Horario semana = LeerHorario(u"08:00|20:00||08:00|20:00||08:00|20:00||08:00|20:00||"
                                       "08:00|20:00||08:00|20:00||"_s);
    for (const QLocale &maquina : kMaquinas) {
        SCOPED_TRACE(maquina.name().toStdString());
        ConLocale l(maquina);
        GLOB740::FijarIdioma(0);
        MAIN7401::PonerValoresPorDefecto();
        EXPECT_TRUE(EnHorario(lunes, semana));
        EXPECT_TRUE(EnHorario(sabado, semana));
        EXPECT_FALSE(EnHorario(domingo, semana));
        GLOB740::DiasCierre[7] = true; // FestivoSemanal's last word: Sunday
        EXPECT_TRUE(EnHorario(sabado, std::nullopt));
        EXPECT_FALSE(EnHorario(domingo, std::nullopt));
    }
}

TEST_F(Horarios, TipoDePeriodoDeUnIntervalo)
{
    struct Caso
    {
        const char *nombre;
        QDateTime desde, hasta;
        int tipo;
        QDateTime periodoDesde, periodoHasta;
        std::optional<Horario> horas = std::nullopt;
    };
    const QDateTime lunes = dia(2024, 3, 11);
    const Caso casos[] = {
        {"Monday 09:00 to Tuesday 09:00: that Monday",
         dia(2024, 3, 11, 9),
         dia(2024, 3, 12, 9),
         1,
         lunes,
         dia(2024, 3, 11, 23, 59, 59)},
        {"Monday 08:00 to next Monday 08:00: that week",
         dia(2024, 3, 11, 8),
         dia(2024, 3, 18, 8),
         2,
         lunes,
         dia(2024, 3, 17, 23, 59, 59)},
        {"a week from a Sunday-first start: still Monday to Sunday",
         dia(2024, 3, 10, 20),
         dia(2024, 3, 17, 20),
         2,
         lunes,
         dia(2024, 3, 17, 23, 59, 59)},
        {"1 to 1 March 08:00: leap February",
         dia(2024, 2, 1, 8),
         dia(2024, 3, 1, 8),
         3,
         dia(2024, 2, 1),
         dia(2024, 2, 29, 23, 59, 59)},
        {"a start inside business hours",
         dia(2024, 3, 11, 12),
         dia(2024, 3, 12, 9),
         5,
         dia(2024, 3, 11, 12),
         dia(2024, 3, 12, 9)},
        {"inside hours on two days",
         dia(2024, 3, 11, 9),
         dia(2024, 3, 13, 9),
         5,
         dia(2024, 3, 11, 9),
         dia(2024, 3, 13, 9)},
        {"never left again",
         dia(2024, 3, 11, 9),
         dia(2024, 3, 11, 12),
         5,
         dia(2024, 3, 11, 9),
         dia(2024, 3, 11, 12)},
        {"seven closed days",
         dia(2024, 3, 11, 9),
         dia(2024, 3, 12, 9),
         5,
         dia(2024, 3, 11, 9),
         dia(2024, 3, 12, 9),
         LeerHorario(QString())},
        {"a night shift: its business day ends on the next date",
         dia(2024, 3, 11, 20),
         dia(2024, 3, 12, 12),
         1,
         dia(2024, 3, 12),
         dia(2024, 3, 12, 23, 59, 59),
         LeerHorario(u"22:00|06:00||22:00|06:00||22:00|06:00||22:00|06:00||22:00|06:00||"
                     "22:00|06:00||22:00|06:00"_s)},
    };
    for (const QLocale &l : {kEspana, kEEUU}) {
        ConLocale conLocale(l);
        for (const Caso &c : casos) {
            SCOPED_TRACE(testing::Message() << l.name().toStdString() << ": " << c.nombre);
            int tipo = 0;
            QDateTime desde = c.desde, hasta = c.hasta;
            DeducirTipoPeriodo(tipo, desde, hasta, c.horas);
            EXPECT_EQ(tipo, c.tipo);
            EXPECT_EQ(desde, c.periodoDesde);
            EXPECT_EQ(hasta, c.periodoHasta);
        }
    }
}

TEST_F(Horarios, UnPeriodoUnicoCumpleLosLimitesDeSuTipo)
{
    QDateTime fecha;
    bool ok = true;
    // Monday 08:00 to next Monday 08:00 is too long for a day, right for a week.
    EsPeriodoUnico(1, dia(2024, 3, 11, 8), dia(2024, 3, 18, 8), fecha, ok, std::nullopt);
    EXPECT_FALSE(ok);
    EsPeriodoUnico(2, dia(2024, 3, 11, 8), dia(2024, 3, 18, 8), fecha, ok, std::nullopt);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fecha, dia(2024, 3, 11));
    // One open day is too short for a week; an end before the start is nothing.
    EsPeriodoUnico(2, dia(2024, 3, 11, 9), dia(2024, 3, 12, 9), fecha, ok, std::nullopt);
    EXPECT_FALSE(ok);
    EsPeriodoUnico(1, dia(2024, 3, 12, 9), dia(2024, 3, 11, 9), fecha, ok, std::nullopt);
    EXPECT_FALSE(ok);
    // A week crossing its Sunday is two weeks.
    EsPeriodoUnico(2, dia(2024, 3, 14, 8), dia(2024, 3, 20, 8), fecha, ok, std::nullopt);
    EXPECT_FALSE(ok);
}

} // namespace
