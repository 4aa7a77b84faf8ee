#pragma once
// One delivery note held in memory: its ALBA_CAB header and its ALBA_LIN
// lines. A purchase note has a supplier, a transfer note an origin
// warehouse; setting one clears the other. Header setters write at once and
// change the field only when the row was updated (a note deleted meanwhile
// keeps its fields and writes nothing). Line edits stay in memory until
// UpdateLins, and are refused while the note stands applied to stock.
//
// Notes are made by the collection (Albaranes), which lends them its handle
// on the database; a note without one reads 0 and "" and ignores changes.
// Database errors reach the caller.

#include "db/BaseDatos.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

// One line: product, its name and sale type (CADA) from PLUSES, the quantity
// in units (CADA 2) or grams (any other), and the cost of one unit or of one
// kilogram. The cost is a double: single precision loses cents on large notes.
struct LineaAlbaran
{
    qint32 sec = 0;
    qint32 cod = 0;
    QString nom;
    qint32 unids = 0;
    qint32 peso = 0;
    double coste = 0;
    qint16 cada = 0;
};

class Albaran
{
public:
    qint32 Numero() const { return m_numero; }

    // Null reads as the date of serial 0.
    const QDateTime &Fecha() const { return m_fecha; }
    void setFecha(const QDateTime &x);
    qint32 Proveedor() const { return m_proveedor; }
    // A supplier of 1 or more clears an origin.
    void setProveedor(qint32 x);
    const QString &Observacion() const { return m_observacion; }
    void setObservacion(const QString &x);
    // stkADO: how many times the note stands applied to stock.
    qint16 nStock() const { return m_nStock; }
    // The warehouse the note went into. A code no warehouse has changes
    // nothing; a warehouse marks the note applied (stkADO 1 when it was 0),
    // 0 clears the warehouse and the application.
    qint32 Almacen() const { return m_almacen; }
    void setAlmacen(qint32 x);
    // The source warehouse of a transfer; 0 or below stores Null. An origin
    // of 1 or more clears a supplier.
    qint32 Origen() const { return m_origen; }
    void setOrigen(qint32 x);

    // Replaces the stored lines by the lines in memory, in one transaction
    // (a savepoint inside a caller's). False, stored lines as before, when a
    // line is not stored; an engine error rolls back and is thrown.
    bool UpdateLins();

    qint16 nLineas() const { return qint16(m_lineas.size()); }
    // Sum of cost x quantity, each term divided by 1000 for weighed lines;
    // in the smallest currency unit, not rounded.
    double Total() const;
    // Line i (from 1) as eight values: section, code, name, units, grams,
    // cost, cost x (units + grams) and sale type; Null out of range.
    QVariant Linea(qint16 i) const;
    const LineaAlbaran *LineaEn(qint16 i) const;
    // Adds a line of a product of PLUSES not yet on the note.
    bool NuevaLinea(qint32 sec, qint32 cod, qint32 can, double cos);
    bool EliminarLinea(qint16 i);
    // Puts another product on line i; a change between units and weight
    // carries the quantity over (5 units become 5 g).
    bool SetPLU(qint16 i, qint32 sec, qint32 cod);
    // Units + grams of line i; 0 out of range.
    qint32 Cantidad(qint16 i) const;
    void setCantidad(qint16 i, qint32 x);
    double Coste(qint16 i) const;
    void setCoste(qint16 i, double x);

    // Fills the note from note num on db (kept whether found or not); false
    // when there is no such note. Only the collection calls it.
    bool Cargar(const BaseDatos &db, qint32 num);

private:
    bool congelada() const { return m_nStock > 0; }
    bool enRango(qint16 i) const { return i >= 1 && i <= m_lineas.size(); }
    // Runs "update ALBA_CAB set <asignaciones> where NUMALB = <number>";
    // true when the row was updated.
    bool actualizar(const QString &asignaciones, const QVariantList &valores);
    bool BuscarPLU(qint32 sec, qint32 cod, QString &nom, qint16 &cada);
    int posicionDe(qint32 sec, qint32 cod) const; // 0-based, -1 when absent
    void CargarLineas();

    BaseDatos m_db;
    qint32 m_numero = 0;
    QDateTime m_fecha;
    qint32 m_proveedor = 0;
    QString m_observacion;
    qint16 m_nStock = 0;
    qint32 m_almacen = 0;
    qint32 m_origen = 0;
    QVector<LineaAlbaran> m_lineas;
};
