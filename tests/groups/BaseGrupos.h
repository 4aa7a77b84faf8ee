#pragma once
// A database in a temporary folder for the group tests, at RutaBD, with
// section 1 and its departments, a few operators and warehouses.

#include "CarpetaPrueba.h"
#include "Grupo.h"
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
    BaseDatos db;
};
