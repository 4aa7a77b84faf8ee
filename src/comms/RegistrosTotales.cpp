#include "RegistrosTotales.h"

#include "RegistrosPLU.h"
#include "Utiles.h"

#include <cmath>

namespace RegistrosTotales {

namespace {

// A signed field as a whole number, halves to the even one.
qint64 entero(QByteArrayView dat, int p, int w)
{
    return qint64(std::nearbyint(LeerCampoSigno(dat, p, w)));
}

qint32 cuenta(QByteArrayView dat, int p, int w)
{
    // Five digits reach 99999: held in 32 bits.
    return qint32(entero(dat, p, w));
}

} // namespace

LecturaPLU LeerPLU(QByteArrayView dat, bool Todos)
{
    LecturaPLU r;
    const qint64 codigo = entero(dat, 1, 7);
    r.Codigo = codigo;
    if (codigo == 0 && !Todos) {
        r.Desde = -1; // the scale has no further PLU with sales
        return r;
    }
    r.Progreso = !Todos;
    FilaTotal f;
    f.Codi = codigo;
    f.Imp = entero(dat, 8, 9);
    const qint64 peso = std::abs(entero(dat, 17, 9));
    f.Con = cuenta(dat, 26, 5);
    f.Sco = entero(dat, 40, 9);
    // The weight takes the sign of the amount: a refund returns weight.
    f.Pes = f.Imp < 0 ? -peso : peso;
    if (Todos || f.Imp != 0 || f.Pes != 0 || f.Con != 0 || f.Sco != 0)
        r.Fila = f;
    r.Desde = qint32(codigo + 1);
    return r;
}

FilaTotal LeerGranTotal(QByteArrayView dat, int TipoGrupo, int CodGrupo)
{
    FilaTotal f;
    f.Codi = CodGrupo;
    f.Imp = entero(dat, 1, 9);
    f.Pes = entero(dat, 10, 9);
    f.Con = cuenta(dat, 24, 5);
    if (TipoGrupo == 4)
        f.Sco = entero(dat, 57, 9) + entero(dat, 71, 9);
    return f;
}

FilaTotal LeerOperador(QByteArrayView dat)
{
    FilaTotal f;
    f.Imp = entero(dat, 3, 9);
    f.Con = cuenta(dat, 12, 5);
    f.Sco = entero(dat, 50, 9);
    f.Sumar = true;
    return f;
}

FilaTotal LeerDepartamentoHora(QByteArrayView dat)
{
    FilaTotal f;
    f.Codi = entero(dat, 1, 2);
    f.Imp = entero(dat, 3, 9);
    f.Pes = entero(dat, 12, 9);
    f.Con = cuenta(dat, 21, 5);
    return f;
}

LecturaOperadorHora LeerOperadorHora(QByteArrayView dat, int MaxSlots)
{
    LecturaOperadorHora r;
    const qint64 slot = entero(dat, 1, 2);
    if (slot < 1 || slot > MaxSlots) {
        // 0: no further sales. Any other slot names no operator of the
        // group: nothing of the record is taken.
        r.Fin = true;
        return r;
    }
    r.Slot = int(slot);
    r.Hora = int(entero(dat, 3, 2));
    FilaTotal f;
    f.Hora = r.Hora;
    f.Imp = entero(dat, 5, 9);
    f.Pes = entero(dat, 14, 9);
    f.Con = cuenta(dat, 23, 5);
    // A refund hour stores negative totals; only an empty hour is skipped.
    if (f.Imp != 0 || f.Pes != 0 || f.Con != 0)
        r.Fila = f;
    return r;
}

int CodigoRespuesta(int Tarea, int TipoGrupo, bool Todos)
{
    switch (Tarea) {
    case 16:
        return Todos ? 830 : 835;
    case 17:
        return TipoGrupo == 4 ? 860 : 850;
    case 18:
        return 800;
    case 19:
        return 810;
    case 20:
        return 840;
    case 21:
        return 820;
    default:
        return 0;
    }
}

int Numero(QByteArrayView dat)
{
    return int(entero(dat, 1, 2));
}

bool Responde(int Tarea, bool Todos, QByteArrayView dat, qint64 Pedido)
{
    switch (Tarea) {
    case 16: {
        const qint64 codigo = entero(dat, 1, 7);
        // Code 0 ends a block list; asked by code, it is a PLU the scale
        // does not hold.
        return codigo == 0 || (Todos ? codigo == Pedido : codigo >= Pedido);
    }
    case 18:
    case 19:
    case 20:
        return Numero(dat) == Pedido;
    case 21: {
        const int slot = Numero(dat);
        return slot < 1 || slot * 100 + entero(dat, 3, 2) >= Pedido;
    }
    default:
        return true;
    }
}

QString ColumnaOperador(int Slot, int MaxSlots)
{
    if (Slot < 1 || Slot > MaxSlots)
        return {};
    return QStringLiteral("OP") + Utiles::PadCeros(Slot, 2) + QStringLiteral("_C");
}

void GuardarFila(Recordset &DatosRx, int Grupo, const FilaTotal &f, bool PorHora)
{
    if (PorHora)
        DatosRx.Seek(u"=", 0, Grupo, f.Codi, f.Hora);
    else
        DatosRx.Seek(u"=", 0, Grupo, f.Codi);
    const bool nueva = DatosRx.NoMatch();
    auto antes = [&](QStringView columna) -> qint64 {
        return nueva || !f.Sumar ? 0 : qint64(Utiles::VarNumero(DatosRx[columna].Value()));
    };
    const qint64 imp = antes(u"IMP") + f.Imp;
    const qint64 pes = antes(u"PES") + f.Pes;
    const qint64 con = antes(u"CON") + f.Con;
    const qint64 sco = antes(u"SCO") + f.Sco;
    try {
        if (nueva)
            DatosRx.AddNew();
        else
            DatosRx.Edit();
        DatosRx[u"GRUPO"] = Grupo;
        DatosRx[u"CODI"] = f.Codi;
        if (PorHora)
            DatosRx[u"HORA"] = f.Hora;
        DatosRx[u"LINK"] = 0;
        DatosRx[u"IMP"] = imp;
        DatosRx[u"PES"] = pes;
        DatosRx[u"CON"] = con;
        DatosRx[u"SCO"] = sco;
        DatosRx.Update();
    } catch (...) {
        if (DatosRx.EditMode() != Recordset::dbEditNone)
            DatosRx.CancelUpdate();
        throw;
    }
}

} // namespace RegistrosTotales
