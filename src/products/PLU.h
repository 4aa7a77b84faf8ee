#pragma once
// One PLU: a row of PLUSES, the product as the scales sell it. Reading a row
// applies the rules for Null values (numbers 0, texts empty, a Null tare 1,
// a Null price-change flag false); writing one stores an empty predefined
// barcode as Null, so that PLUs without one never clash in the section's
// unique barcode index. The 24 prices are a 3 x 8 matrix, price by tariff,
// kept flat with element tariff + 8 x price.

#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QString>

#include <array>
#include <optional>

class PLU;

// Where each field of a PLU lies among a recordset's columns, found once: a
// reader of many rows (a PLU send walks a whole section) then takes each
// row's values by position instead of looking every name up again.
class ColumnasPLU
{
public:
    explicit ColumnasPLU(const Recordset &Rs);

private:
    friend class PLU;
    std::array<int, 45> m_indice{}; // by field, as PLU::Leer takes them; -1: absent
};

class PLU
{
public:
    static constexpr int NumPrecios = 3;
    static constexpr int NumTarifas = 8;

    // The column of price p (0-2) in tariff t (0-7): "PRECIO_" p t.
    static QString ColumnaPrecio(int p, int t);

    // A new PLU with the values the program gives one: per kg, no prices,
    // price changes allowed, EAN13 with prefix "0", label format 1, tare 1.
    PLU() = default;
    PLU(int seccion, qint32 codigo, int depto = 0);
    // The same, with the department passed or else the lowest of the section
    // (0 when it has none).
    static PLU Nuevo(BaseDatos &Db, int seccion, qint32 codigo, std::optional<int> depto = {});

    // The current row of a recordset on PLUSES (any columns missing read as
    // Null).
    static PLU DeFila(const Recordset &Rs);
    void Leer(const Recordset &Rs);
    // The same, with the columns found beforehand on that recordset.
    static PLU DeFila(const Recordset &Rs, const ColumnasPLU &Columnas);
    void Leer(const Recordset &Rs, const ColumnasPLU &Columnas);
    // Into the pending AddNew or Edit of Rs.
    void Escribir(Recordset &Rs) const;

    // Stores the PLU under its section and code: the row found is edited, a
    // missing one added. Engine errors reach the caller (3022 for a barcode
    // already used in the section).
    void Guardar(BaseDatos &Db) const;
    // Gives PLU (seccion, viejo) the code nuevo, editing its row in place so
    // that its stock rows follow through the relation. False when there is
    // no such PLU; 3022 when the new code is taken.
    static bool Renumerar(BaseDatos &Db, int seccion, qint32 viejo, qint32 nuevo);
    // PLUSES on PLU (seccion, codigo) in edit mode; ErrorBD 3167 when the
    // PLU is no longer there.
    static Recordset EditarFila(const BaseDatos &Db, int seccion, qint32 codigo);

    qint64 Precio(int p, int t) const { return Precios[t + NumTarifas * p]; }
    void setPrecio(int p, int t, qint64 v) { Precios[t + NumTarifas * p] = v; }
    // Sold by weight: quantities in grams.
    bool EsAPeso() const { return Cada == 0 || Cada == 1; }

    int Seccion = 0;
    qint32 CodPLU = 0;
    QString NomPLU;
    int Cada = 0; // 0 per kg, 1 per 100 g, 2 per unit
    std::array<qint64, NumPrecios * NumTarifas> Precios{};
    qint64 Minimo = 0;
    bool MdfPre = true;
    qint64 Hasta1 = 0;
    qint64 Hasta2 = 0;
    int Depto = 0;
    int Barras = 1; // 0 EAN8, 1 EAN13
    QString PfxBar = QStringLiteral("0");
    QString CodBarExt; // empty: none (Null in the row)
    qint64 Descto = 0; // hundredths of a percent
    int Formato = 1;
    int NumDias1 = 0;
    int NumDias2 = 0;
    QString TextoEtq;
    int Tara = 1;
    qint64 Coste = 0;
    qint64 StkMax = 0;
    qint64 StkMin = 0;
};
