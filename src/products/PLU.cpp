#include "PLU.h"

#include "db/DBEngine.h"
#include "db/ErrorBD.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// The value of a column of the current row; Null when the row has no such
// column.
QVariant campo(const Recordset &rs, QStringView nombre)
{
    return rs.ExisteCampo(nombre) ? rs[nombre].Value() : QVariant();
}

qint64 numero(const Recordset &rs, QStringView nombre)
{
    const QVariant v = campo(rs, nombre);
    return v.isNull() ? 0 : v.toLongLong();
}

QString texto(const Recordset &rs, QStringView nombre)
{
    const QVariant v = campo(rs, nombre);
    return v.isNull() ? QString() : v.toString();
}

// The price columns' names, made once: rows are read by the thousand (a PLU
// send reads every row of the section), and a name kept in one place is
// also found at once by the recordset's field lookup.
const std::array<QString, PLU::NumPrecios * PLU::NumTarifas> &columnasPrecio()
{
    static const auto nombres = [] {
        std::array<QString, PLU::NumPrecios * PLU::NumTarifas> n;
        for (int p = 0; p < PLU::NumPrecios; ++p)
            for (int t = 0; t < PLU::NumTarifas; ++t)
                n[size_t(t + PLU::NumTarifas * p)] = u"PRECIO_%1%2"_s.arg(p).arg(t);
        return n;
    }();
    return nombres;
}

} // namespace

QString PLU::ColumnaPrecio(int p, int t)
{
    if (p < 0 || p >= NumPrecios || t < 0 || t >= NumTarifas)
        return u"PRECIO_%1%2"_s.arg(p).arg(t);
    return columnasPrecio()[size_t(t + NumTarifas * p)];
}

PLU::PLU(int seccion, qint32 codigo, int depto)
    : Seccion(seccion)
    , CodPLU(codigo)
    , Depto(depto)
{}

PLU PLU::Nuevo(BaseDatos &Db, int seccion, qint32 codigo, std::optional<int> depto)
{
    if (!depto) {
        Recordset rs =
            Db.OpenRecordset(u"SELECT MIN(NUMDEP) FROM DEPTS WHERE SECCION=?"_s, {seccion});
        depto = rs.Eof() || rs.Fields(0).isNull() ? 0 : rs.Fields(0).toInt();
    }
    return PLU(seccion, codigo, *depto);
}

PLU PLU::DeFila(const Recordset &Rs)
{
    PLU p;
    p.Leer(Rs);
    return p;
}

void PLU::Leer(const Recordset &Rs)
{
    Seccion = int(numero(Rs, u"SECCION"));
    CodPLU = qint32(numero(Rs, u"CODPLU"));
    NomPLU = texto(Rs, u"NOMPLU");
    Cada = int(numero(Rs, u"CADA"));
    for (int p = 0; p < NumPrecios; ++p)
        for (int t = 0; t < NumTarifas; ++t)
            setPrecio(p, t, numero(Rs, columnasPrecio()[size_t(t + NumTarifas * p)]));
    Minimo = numero(Rs, u"minimo");
    MdfPre = campo(Rs, u"MDF_PRE").toBool();
    Hasta1 = numero(Rs, u"HASTA_1");
    Hasta2 = numero(Rs, u"HASTA_2");
    Depto = int(numero(Rs, u"DEPTO"));
    Barras = int(numero(Rs, u"BARRAS"));
    PfxBar = texto(Rs, u"PFX_BAR");
    CodBarExt = texto(Rs, u"CodBarExt");
    Descto = numero(Rs, u"DESCTO");
    Formato = int(numero(Rs, u"FORMATO"));
    NumDias1 = int(numero(Rs, u"NUMDIAS_1"));
    NumDias2 = int(numero(Rs, u"NUMDIAS_2"));
    TextoEtq = texto(Rs, u"TEXTO_ETQ");
    const QVariant tara = campo(Rs, u"TARA");
    Tara = tara.isNull() ? 1 : tara.toInt();
    Coste = numero(Rs, u"COSTE");
    StkMax = numero(Rs, u"STK_MAX");
    StkMin = numero(Rs, u"STK_MIN");
}

void PLU::Escribir(Recordset &Rs) const
{
    Rs[u"SECCION"] = Seccion;
    Rs[u"CODPLU"] = CodPLU;
    Rs[u"NOMPLU"] = NomPLU;
    Rs[u"CADA"] = Cada;
    for (int p = 0; p < NumPrecios; ++p)
        for (int t = 0; t < NumTarifas; ++t)
            Rs[ColumnaPrecio(p, t)] = Precio(p, t);
    Rs[u"minimo"] = Minimo;
    Rs[u"MDF_PRE"] = MdfPre;
    Rs[u"HASTA_1"] = Hasta1;
    Rs[u"HASTA_2"] = Hasta2;
    Rs[u"DEPTO"] = Depto;
    Rs[u"BARRAS"] = Barras;
    Rs[u"PFX_BAR"] = PfxBar;
    Rs[u"CodBarExt"] = CodBarExt.isEmpty() ? QVariant() : QVariant(CodBarExt);
    Rs[u"DESCTO"] = Descto;
    Rs[u"FORMATO"] = Formato;
    Rs[u"NUMDIAS_1"] = NumDias1;
    Rs[u"NUMDIAS_2"] = NumDias2;
    Rs[u"TEXTO_ETQ"] = TextoEtq;
    Rs[u"TARA"] = Tara;
    Rs[u"COSTE"] = Coste;
    Rs[u"STK_MAX"] = StkMax;
    Rs[u"STK_MIN"] = StkMin;
}

void PLU::Guardar(BaseDatos &Db) const
{
    Recordset rs = Db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", Seccion, CodPLU);
    if (rs.NoMatch())
        rs.AddNew();
    else
        rs.Edit();
    Escribir(rs);
    rs.Update();
}

bool PLU::Renumerar(BaseDatos &Db, int seccion, qint32 viejo, qint32 nuevo)
{
    Recordset rs = Db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", seccion, viejo);
    if (rs.NoMatch())
        return false;
    rs.Edit();
    rs[u"CODPLU"] = nuevo;
    rs.Update();
    return true;
}

Recordset PLU::EditarFila(const BaseDatos &Db, int seccion, qint32 codigo)
{
    BaseDatos db = Db;
    Recordset rs = db.OpenRecordset(QStringLiteral("PLUSES"));
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.Seek(u"=", seccion, codigo);
    if (rs.NoMatch())
        throw ErrorBD(ErrorBD::RegistroBorrado,
                      DBEngine::DescripcionError(ErrorBD::RegistroBorrado));
    rs.Edit();
    return rs;
}
