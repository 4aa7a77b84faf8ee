#pragma once
// The group tree's database: sections 1, 4 and 9; group 12 "Tienda" (cash
// registers, section 4) with three registers and with a session row, a PLU
// mark, an offer, a grand total of period 3, an order and an inventory; group 20
// "Pesaje" (scales, section 9) with one scale; departments 1 "Carnes" of
// section 1 and 2 "Frutas" of section 4; and a group and a department of
// section 7, which has no SECCS row.

#include "BaseGrupos.h"

class BaseArbol : public BaseGrupos
{
protected:
    void SetUp() override;

    // How many rows of tabla have campo = valor.
    int filas(const QString &tabla, const QString &campo, int valor);
};
