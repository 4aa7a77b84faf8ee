#pragma once
// A database made by the start-up's check in a temporary folder, with the
// stock fixture every stock test builds on:
// - the upgrade's warehouse 0, and warehouses 1 "Central", 2 "Norte" and
//   3 " norte ";
// - section 1 with PLUs 10 "JAMON" (CADA 0), 11 "QUESO" (CADA 1), 20 "HUEVOS"
//   (CADA 2) and 30 "SUELTO" (CADA Null), besides the free-sale PLUs 1 and 2;
//   section 2 with PLU 40 "PAN" (CADA 2);
// - group 5 "Carnicería" (section 1, warehouse 2), group 6 "Cajas" (section 1,
//   no warehouse) and group 7 "Panadería" (section 2, warehouse 1).
// Settings at their defaults, a set clock, scripted dialogs.

#include "CarpetaPrueba.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

inline const QDate kHoy(2025, 6, 10);

class BaseStock : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A counter row of warehouse alm: the six counters in order.
    void contadores(int alm, int sec, int plu, std::array<qint64, 6> c);
    // The six counters of a row joined by "|", "" when there is no row.
    QString fila(int alm, int sec, int plu);
    // A totals period and one of its PLU sales.
    void periodo(qint32 link, const QVariant &stkAble, const QVariant &stkAdo = {});
    void venta(qint32 link, int grupo, int codi, qint64 con, qint64 pes);

    // The rows of a query, fields joined by "|", Null as "-".
    QStringList filas(const QString &sql, const QVariantList &param = {});
    QVariant valor(const QString &sql, const QVariantList &param = {});

    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
};
