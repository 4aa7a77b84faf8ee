#pragma once
// A database in a temporary folder for the group tests, at RutaBD, made by
// the start-up's database check.

#include "CarpetaPrueba.h"
#include "Grupo.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

class BaseGrupos : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads group codigo into g from its GRUPOS row.
    void cargar(Grupo &g, int codigo);
    // Every row of a table as text, in a fixed order: to compare before and after.
    QStringList volcar(const QString &tabla, const QString &orden);
    QVariant valor(const QString &sql, const QVariantList &param = {});

    CarpetaPrueba carpeta;
    Guion guion; // no test here expects a question: any would fail it
    BaseDatos db;
};
