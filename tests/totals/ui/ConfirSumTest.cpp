// The sum confirmation: an existing destination, a new one it describes,
// and cancelling.

#include "BaseTotales.h"

#include "ConfirSum.h"
#include "Glob740Textos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

class Confirmacion : public BaseTotales
{
protected:
    // Counts the stored periods, to tell whether the dialog wrote to the database.
    qint32 periodos() { return valor(u"SELECT count(*) FROM COLUMNA"_s).toInt(); }
};

TEST_F(Confirmacion, DestinoExistente)
{
    periodo(7, 2, dia(2024, 3, 11), dia(2024, 3, 17, 23, 59, 59));
    ConfirSum c;
    // The last argument is the LINK of the destination. 7 is the period just stored; -1 would
    // announce one still to be created.
    c.setIntervalo(2, dia(2024, 3, 11), dia(2024, 3, 17, 23, 59, 59), u"semana"_s, 7);
    EXPECT_EQ(c.Titular->text(), GLOB740::CargaTexto(10339) + u'\n' + GLOB740::CargaTexto(10340));
    EXPECT_EQ(c.tpo->text(), u"SEMANAL"_s);
    EXPECT_EQ(c.dd->text(), u"11/03/24  00:00:00"_s);
    EXPECT_EQ(c.ht->text(), u"17/03/24  23:59:59"_s);
    // An existing period keeps its own description, so the box is locked and Intervalo gives back
    // "semana".
    EXPECT_FALSE(c.NwDescr->isEnabled());
    c.Acepto->click();
    EXPECT_TRUE(c.Hacerlo());
    int tipo = 0;
    QDateTime desde, hasta;
    QString descr;
    EXPECT_EQ(c.Intervalo(tipo, desde, hasta, descr), 7);
    EXPECT_EQ(tipo, 2);
    EXPECT_EQ(descr, u"semana"_s);
    EXPECT_EQ(periodos(), 1);
}

// Seconds such as 06:30:15 and 21:00:59 must come back exactly, not rounded to the minute or to
// whole days.
TEST_F(Confirmacion, DestinoNuevoConSusFechasAlSegundo)
{
    ConfirSum c;
    const QDateTime desde = dia(2024, 3, 8, 6, 30, 15), hasta = dia(2024, 3, 11, 21, 0, 59);
    c.setIntervalo(5, desde, hasta, QString(), -1);
    EXPECT_EQ(c.Titular->text(), GLOB740::CargaTexto(10341) + u'\n' + GLOB740::CargaTexto(10342));
    EXPECT_TRUE(c.NwDescr->isEnabled());
    c.NwDescr->setText(u"la suma"_s);
    c.Acepto->click();
    EXPECT_TRUE(c.Hacerlo());
    int tipo = 0;
    QDateTime d, h;
    QString descr;
    // The sum makes the new period in its own commit, from these values.
    const qint32 n = c.Intervalo(tipo, d, h, descr);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(tipo, 5);
    EXPECT_EQ(d, desde);
    EXPECT_EQ(h, hasta);
    EXPECT_EQ(descr, u"la suma"_s);
    EXPECT_EQ(periodos(), 0);
}

// After a cancel Intervalo returns -1, the same value as for an accepted new destination. Only
// Hacerlo tells the two apart, so a caller has to ask it first.
TEST_F(Confirmacion, CancelarNoCreaNada)
{
    ConfirSum c;
    c.setIntervalo(1, dia(2024, 3, 8), dia(2024, 3, 8, 23, 59, 59), QString(), -1);
    c.NwDescr->setText(u"no"_s);
    c.Cancelo->click();
    EXPECT_FALSE(c.Hacerlo());
    int tipo = 0;
    QDateTime d, h;
    QString descr;
    EXPECT_EQ(c.Intervalo(tipo, d, h, descr), -1);
    EXPECT_EQ(periodos(), 0);
}

} // namespace
