#pragma once
// The VAT rate of each department of each group, for the totals reports:
// department d of a group pays the group's rate (IVA01..IVA05, hundredths of
// a percent) of the VAT type the group gives it (IVDnn). GRUPOS is read once
// when the object is made; later changes are not seen.
//
// Every department of the group's type is held (MaxDepartamentosGrupo: up to
// 40 for cash-register groups). For the department report the rates go to
// the report as rows (CargarTabla), which its query joins by group and
// department.

#include "db/BaseDatos.h"

#include <QList>
#include <QString>
#include <vector>

class ivasDep
{
public:
    // Reads GRUPOS of RutaBD. Engine errors reach the caller.
    ivasDep();
    // Reads GRUPOS of Db.
    explicit ivasDep(BaseDatos Db);

    // The rate of department dep of the first group with code gpo, in
    // hundredths of a percent; 0 for a department the group does not have
    // or a group that is not there.
    float IVA(qint32 gpo, int dep) const;

    // The temporary table the department report joins: GRUPO, DEP and IVA
    // (the rate in percent), one row per department held, made again on
    // Db's connection (the shared one, which the report reads). Engine
    // errors reach the caller.
    static const QString kTabla;
    void CargarTabla(BaseDatos &Db) const;

private:
    struct Grupo
    {
        qint32 codigo = 0;
        std::vector<float> tasas; // department d at d - 1
    };
    void cargar(BaseDatos &Db);
    std::vector<Grupo> m_grupos;
};
