#pragma once
// A database made by the start-up's check, with sections 1 to 3, groups of
// types 1 (21), 2 (22) and 4 (24) in section 2, and a few PLUs of section 2.
// Storage in euros (two decimals) with "," as the decimal separator.

#include <gtest/gtest.h>

#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "GestCommIf.h"
#include "GestorQuieto.h"
#include "Guion.h"
#include "db/BaseDatos.h"

#include <QList>

// The manager as the PLU browser sees it, recording the calls.
class GestorGrabador : public GestorQuieto
{
public:
    QStringList llamadas;
    void Mostrar(QWidget *) override { llamadas << QStringLiteral("Mostrar"); }
    void NuevaTarea(int dno,
                    int &res,
                    const QVariant &toos,
                    const QVariant &,
                    const QVariant &,
                    int task) override
    {
        res = 2; // a refusal is passed over
        llamadas << QStringLiteral("NuevaTarea %1 %2 %3").arg(task).arg(dno).arg(toos.toBool());
    }
    void TerminaCuandoPuedas() override { llamadas << QStringLiteral("TerminaCuandoPuedas"); }
};

class BasePLUs : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds PLU (seccion, codigo) named nombre with base price precio in
    // every tariff.
    void plu(int seccion, qint32 codigo, const QString &nombre, qint64 precio = 0, int depto = 1);
    // The Cross rows of a PLU as "group:borra", in group order.
    QStringList marcas(int seccion, qint32 codigo);
    QVariant valor(const QString &sql, const QVariantList &param = {});

    CarpetaPrueba carpeta;
    Guion guion;
    ConLocale locale{kEspana};
    BaseDatos db;
};
