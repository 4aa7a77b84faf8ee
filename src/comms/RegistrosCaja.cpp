/*
 * Turns the raw totals records of a cash register into rows that add to the stored totals. A PLU
 * record takes three steps: LeerPLU decodes it, PLUDeBarras finds the code and FilaPLU makes the
 * row. Grand totals and departments go from bytes to row in one call.
 */
#include "RegistrosCaja.h"

#include "RegistrosPLU.h"

#include <algorithm>
#include <cmath>

namespace RegistrosCaja {

namespace {

// Thousandths to whole units, halves to the even one.
qint64 unidades(double milesimas)
{
    // Under the default rounding mode 2500 gives 2 and 3500 gives 4.
    return qint64(std::nearbyint(milesimas / 1000.0));
}

qint64 entero(double v)
{
    return qint64(std::nearbyint(v));
}

RegistrosTotales::FilaTotal fila(qint64 codi, qint64 imp, qint64 con)
{
    RegistrosTotales::FilaTotal f;
    f.Codi = codi;
    f.Imp = imp;
    f.Con = qint32(con);
    f.Sumar = true;
    return f;
}

} // namespace

LecturaPLU LeerPLU(QByteArrayView dat)
{
    LecturaPLU r;
    r.Barras = entero(LeerNumero(dat, 3, 13));
    r.Imp = entero(LeerCampoSigno(dat, 26, 10));
    // The quantity's own sign is dropped: 3000 thousandths with amount -450 gives -3.
    const qint64 q = std::abs(unidades(LeerCampoSigno(dat, 16, 10)));
    r.Con = qint32(r.Imp < 0 ? -q : q);
    return r;
}

std::optional<qint32>
PLUDeBarras(const std::vector<BarrasPLU> &Seleccion, qint64 b, qint32 Desde, qint32 Hasta)
{
    const auto it =
        std::lower_bound(Seleccion.begin(), Seleccion.end(), b, [](const BarrasPLU &p, qint64 v) {
            return p.Bar < v;
        });
    // The range is tested on the PLU found, even when its barcode is above b.
    if (it == Seleccion.end() || it->Codigo < Desde || it->Codigo > Hasta)
        return std::nullopt;
    return it->Bar == b ? it->Codigo : 2;
}

std::optional<RegistrosTotales::FilaTotal> FilaPLU(const LecturaPLU &r, qint32 Codigo)
{
    if (r.Imp == 0 && r.Con == 0)
        return std::nullopt;
    return fila(Codigo, r.Imp, r.Con);
}

std::optional<RegistrosTotales::FilaTotal> LeerGranTotal(QByteArrayView dat, int CodGrupo)
{
    const qint64 tipo = entero(LeerNumero(dat, 1, 4));
    if (tipo != 12 && tipo != 17)
        return std::nullopt;
    return fila(CodGrupo, entero(LeerCampoSigno(dat, 17, 10)), entero(LeerCampoSigno(dat, 7, 10)));
}

std::optional<RegistrosTotales::FilaTotal> LeerDepartamento(QByteArrayView dat)
{
    if (entero(LeerNumero(dat, 1, 4)) != 1)
        return std::nullopt;
    const qint64 imp = entero(LeerCampoSigno(dat, 17, 10));
    const qint64 q = unidades(LeerCampoSigno(dat, 7, 10));
    // q is already rounded here, so 400 thousandths without amount count as 0 and still give a
    // row.
    if (imp == 0 && q > 0)
        return std::nullopt;
    return fila(entero(LeerNumero(dat, 5, 2)), imp, q);
}

} // namespace RegistrosCaja
