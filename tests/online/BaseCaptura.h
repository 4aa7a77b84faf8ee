#pragma once
// A program database made by the start-up's check in a temporary folder,
// the clock set to Friday 15 March 2024 10:30 and scripted dialogs, with
// helpers to put open and closed lines in place and read them back.

#include "CarpetaPrueba.h"
#include "Guion.h"
#include "LineaCaptura.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QStringList>

#include <gtest/gtest.h>

inline const QDateTime kAhora(QDate(2024, 3, 15), QTime(10, 30));

class BaseCaptura : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static LineaCaptura linea(qint32 tipo,
                              qint32 plu,
                              qint32 canti = 1,
                              qint32 preci = 100,
                              qint32 impor = 100,
                              qint16 balan = 1,
                              const QDateTime &fecha = kAhora);
    // Open and closed rows written directly, as earlier captures left them.
    void abierta(int grupo, int opera, int linea, const LineaCaptura &l);
    void cerrada(int doc, int linea, int grupo, int opera, int tipo, int plu = 0);

    // TikAbier as "grupo|opera|linea|tipoT|cdPLU|canti|preci|impor" and
    // Transacs as "docID|linea|tagID|grupo|opera|numTK|tipoT|cdPLU|impor",
    // in key order.
    QStringList abiertas();
    QStringList cerradas();
    QStringList filas(const QString &sql, const QVariantList &param = {});

    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
};
