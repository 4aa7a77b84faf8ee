#pragma once
// A database made by the start-up's check in a test folder that is also the
// home folder (where report templates are looked for), with section 2 and
// its departments 1 and 4. Storage in euros (two decimals), Spanish
// regional settings.

#include <gtest/gtest.h>

#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "Guion.h"
#include "db/BaseDatos.h"

class BaseInformes : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void plu(qint32 codigo, const QString &nombre, qint64 precio, int depto);
    // Writes a template into the home folder.
    void plantilla(const QString &nombre, const QString &texto);

    CarpetaPrueba carpeta;
    Guion guion;
    ConLocale locale{kEspana};
    BaseDatos db;
};
