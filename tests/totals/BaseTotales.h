#pragma once
// A database made by the start-up's check in a temporary folder, with group
// 1 (section 1) as start-up makes it and group 2 (section 2) beside it, the
// settings at their defaults, Spanish language, a set clock and scripted
// dialogs. Process state touched by the totals is put back afterwards.

#include "CarpetaPrueba.h"
#include "Glob740Almacenes.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

// Receptions of Monday 11, Tuesday 12 and Wednesday 13 March 2024 as they
// close with the settings' hours (08:00 to 20:00): each from before the
// opening to the next morning is that one day.
inline const QDateTime kLunes(QDate(2024, 3, 11), QTime(9, 0));
inline const QDateTime kMartes(QDate(2024, 3, 12), QTime(9, 0));
inline const QDateTime kMiercoles(QDate(2024, 3, 13), QTime(9, 0));

class BaseTotales : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A totals row; an invalid QVariant is Null.
    void fila(const QString &tabla,
              qint32 link,
              int grupo,
              int codi,
              const QVariant &con,
              const QVariant &pes = 0,
              const QVariant &imp = 0,
              const QVariant &sco = 0);
    void filaHora(qint32 link, int grupo, int codi, int hora, qint64 con, qint64 imp);
    // Group grupo delivered total kind tipo in this session: its flag and
    // interval in Sesiones.
    void recibido(int grupo, int tipo, const QVariant &desde, const QVariant &hasta);
    // A COLUMNA row.
    void periodo(qint32 link, int tipo, const QDateTime &desde, const QDateTime &hasta);

    // The rows of a query, fields joined by "|", Null as "-".
    QStringList filas(const QString &sql, const QVariantList &param = {});
    QVariant valor(const QString &sql, const QVariantList &param = {});
    // Every totals table, each row "TABLE|LINK|GRUPO|CODI[|HORA]|CON|PES|IMP|SCO",
    // in key order: to compare whole states.
    QStringList totales();

    static QDateTime dia(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, mi, s));
    }

    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
};

// The warehouse collection as the stock subsystem will answer: it acts only
// on stockable periods and keeps count in stkADO. Each call is noted as
// "period:delta".
class AlmacenesDePrueba : public DescuentoVentas
{
public:
    explicit AlmacenesDePrueba(BaseDatos db)
        : m_db(std::move(db))
    {}
    bool DescontarVenta(qint32 col, qint16 delta) override;
    QStringList llamadas;

private:
    BaseDatos m_db;
};
