/*
 * Carries one product between a PLUSES row and a PLU object. Reading goes through a ColumnasPLU,
 * which turns column names into positions once so that Leer can take each value by position.
 * Writing goes by column name into a row the caller has already put in AddNew or Edit. The field
 * enum, the name table and the flat price order must agree, because together they index the same
 * array of positions. Guardar, Renumerar and EditarFila each find their row by seeking section and
 * code on the primary key, and let engine errors through.
 */
#include "PLU.h"

#include "db/DBEngine.h"
#include "db/ErrorBD.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// The fields PLU::Leer takes, in the order it takes them: these first,
// then the 24 prices.
enum CampoPLU {
    cSeccion,
    cCodPLU,
    cNomPLU,
    cCada,
    cMinimo,
    cMdfPre,
    cHasta1,
    cHasta2,
    cDepto,
    cBarras,
    cPfxBar,
    cCodBarExt,
    cDescto,
    cFormato,
    cNumDias1,
    cNumDias2,
    cTextoEtq,
    cTara,
    cCoste,
    cStkMax,
    cStkMin,
    cPrimerPrecio
};
// Entry n names the column of enum value n. A field moved or added here must move in the enum as
// well: a swapped pair still compiles, but Leer would then take each value from the other's
// column.
constexpr std::array<const char16_t *, cPrimerPrecio> kNombres = {
    u"SECCION",   u"CODPLU",    u"NOMPLU",    u"CADA",    u"minimo",    u"MDF_PRE", u"HASTA_1",
    u"HASTA_2",   u"DEPTO",     u"BARRAS",    u"PFX_BAR", u"CodBarExt", u"DESCTO",  u"FORMATO",
    u"NUMDIAS_1", u"NUMDIAS_2", u"TEXTO_ETQ", u"TARA",    u"COSTE",     u"STK_MAX", u"STK_MIN"};
// 21 fields plus 3 x 8 prices make 45, the size written as a plain number for
// ColumnasPLU::m_indice, whose class stands before PLU is defined.
static_assert(cPrimerPrecio + PLU::NumPrecios * PLU::NumTarifas == 45);

// The value of column i of the current row; Null when the row has no such
// column (i < 0).
QVariant campo(const Recordset &rs, int i)
{
    return i < 0 ? QVariant() : rs.Fields(i).Value();
}

// Null and an absent column both end as 0, since campo turns an absent column into Null.
qint64 numero(const Recordset &rs, int i)
{
    const QVariant v = campo(rs, i);
    return v.isNull() ? 0 : v.toLongLong();
}

QString texto(const Recordset &rs, int i)
{
    const QVariant v = campo(rs, i);
    return v.isNull() ? QString() : v.toString();
}

// The price columns' names, made once: rows are read by the thousand (a PLU
// send reads every row of the section), and a name kept in one place is
// also found at once by the recordset's field lookup.
const std::array<QString, PLU::NumPrecios * PLU::NumTarifas> &columnasPrecio()
{
    static const auto nombres = [] {
        std::array<QString, PLU::NumPrecios * PLU::NumTarifas> n;
        // Price 2 in tariff 5 goes to slot 5 + 8 x 2 = 21 as PRECIO_25, the same order that Precio
        // and setPrecio use.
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
    // Without this test a wrong pair could name another price: tariff 8 of price 0 would give slot
    // 8, which is PRECIO_10. It gets the name PRECIO_08 instead.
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
        // MIN over no rows still returns one row, holding Null, so the Null test is the one that
        // catches a section without departments.
        depto = rs.Eof() || rs.Fields(0).isNull() ? 0 : rs.Fields(0).toInt();
    }
    return PLU(seccion, codigo, *depto);
}

ColumnasPLU::ColumnasPLU(const Recordset &Rs)
{
    for (int c = 0; c < cPrimerPrecio; ++c)
        m_indice[size_t(c)] = Rs.IndiceCampo(QStringView(kNombres[size_t(c)]));
    for (int k = 0; k < PLU::NumPrecios * PLU::NumTarifas; ++k)
        m_indice[size_t(cPrimerPrecio + k)] = Rs.IndiceCampo(columnasPrecio()[size_t(k)]);
}

PLU PLU::DeFila(const Recordset &Rs)
{
    return DeFila(Rs, ColumnasPLU(Rs));
}

PLU PLU::DeFila(const Recordset &Rs, const ColumnasPLU &Columnas)
{
    PLU p;
    p.Leer(Rs, Columnas);
    return p;
}

void PLU::Leer(const Recordset &Rs)
{
    Leer(Rs, ColumnasPLU(Rs));
}

// Columnas must come from a recordset with the same columns in the same order, as positions are
// used here without looking at names again.
void PLU::Leer(const Recordset &Rs, const ColumnasPLU &Columnas)
{
    const auto &c = Columnas.m_indice;
    Seccion = int(numero(Rs, c[cSeccion]));
    CodPLU = qint32(numero(Rs, c[cCodPLU]));
    NomPLU = texto(Rs, c[cNomPLU]);
    Cada = int(numero(Rs, c[cCada]));
    for (int p = 0; p < NumPrecios; ++p)
        for (int t = 0; t < NumTarifas; ++t)
            setPrecio(p, t, numero(Rs, c[size_t(cPrimerPrecio + t + NumTarifas * p)]));
    Minimo = numero(Rs, c[cMinimo]);
    MdfPre = campo(Rs, c[cMdfPre]).toBool();
    Hasta1 = numero(Rs, c[cHasta1]);
    Hasta2 = numero(Rs, c[cHasta2]);
    Depto = int(numero(Rs, c[cDepto]));
    Barras = int(numero(Rs, c[cBarras]));
    PfxBar = texto(Rs, c[cPfxBar]);
    CodBarExt = texto(Rs, c[cCodBarExt]);
    Descto = numero(Rs, c[cDescto]);
    Formato = int(numero(Rs, c[cFormato]));
    NumDias1 = int(numero(Rs, c[cNumDias1]));
    NumDias2 = int(numero(Rs, c[cNumDias2]));
    TextoEtq = texto(Rs, c[cTextoEtq]);
    // Read apart from numero because a Null tare means 1, while a stored 0 must stay 0.
    const QVariant tara = campo(Rs, c[cTara]);
    Tara = tara.isNull() ? 1 : tara.toInt();
    Coste = numero(Rs, c[cCoste]);
    StkMax = numero(Rs, c[cStkMax]);
    StkMin = numero(Rs, c[cStkMin]);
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
    // The seek decides between adding and editing, so saving the same PLU twice leaves one row.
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
    // Db is const, so OpenRecordset is called on a non-const copy of it.
    BaseDatos db = Db;
    Recordset rs = db.OpenRecordset(QStringLiteral("PLUSES"));
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.Seek(u"=", seccion, codigo);
    if (rs.NoMatch())
        throw ErrorBD(ErrorBD::RegistroBorrado,
                      DBEngine::DescripcionError(ErrorBD::RegistroBorrado));
    // The row is handed over with its edit pending: the caller sets the fields and calls Update,
    // without which nothing is stored.
    rs.Edit();
    return rs;
}
