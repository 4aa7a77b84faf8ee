#pragma once
// One warehouse: its ALMACEN row (code, name, start and regularisation
// dates) and the counter rows of MovsAlm that carry its code. It loads,
// renumbers and renames the warehouse, records its dates, lists what refers
// to it and the stock of its articles, hands out the counters of one
// article and initialises its counters. Each object holds its own handle on
// the shared connection, so a transaction open on the workspace covers its
// statements. It shows no messages: refusals come back as results, engine
// errors as ErrorBD.

#include "ItmAlm.h"
#include "db/BaseDatos.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>

// One row of a stock list (of one warehouse, or summed over all): section,
// PLU code, name, CADA as text ("" when Null), stock and the six counters
// (0 for an article without a counter row).
struct FilaStock
{
    qint32 sec = 0;
    qint32 plu = 0;
    QString nom;
    QString cad;
    qint64 stock = 0;
    std::array<qint64, 6> contadores{}; // Inicial, Entrada, Compra, Salida, Venta, Merma
};

// The rows of a stock list: sql (every PLU left-joined to its counters)
// with the section filter, the cMovs condition (conStock when 1, conMovs
// when 2) and the order appended; columnas names the stock and the six
// counters in the result.
QList<FilaStock> LeerListaStock(BaseDatos &db,
                                QString sql,
                                QVariantList p,
                                qint32 Secc,
                                qint16 cMovs,
                                qint16 Orden,
                                const QString &conStock,
                                const QString &conMovs,
                                const QStringList &columnas);

class Almacen
{
public:
    // Opens its handle on the database file RutaBD; nothing loaded yet.
    Almacen();

    // The loaded code, 0 when none.
    qint32 Codigo() const { return m_codigo; }
    // Loads warehouse n when it exists; otherwise, with a warehouse loaded,
    // renumbers it to n (groups, documents and counter rows follow, and so
    // do the transfer notes whose origin it is). A code outside 16 bits is
    // an overflow error.
    void setCodigo(qint32 n);

    const QString &Nombre() const { return m_nombre; }
    // Renames the loaded warehouse when no other has exactly that name and
    // it is not empty; otherwise nothing changes.
    void setNombre(const QString &nom);

    // A date (QDateTime) or Null.
    const QVariant &FechaInicio() const { return m_fechaInicio; }
    // A date or Null; anything else is ignored. Clears the regularisation date.
    void setFechaInicio(const QVariant &v);
    const QVariant &FechaRegulacion() const { return m_fechaRegulacion; }
    void setFechaRegulacion(const QVariant &v);

    // What refers to the warehouse: groups whose warehouse it is, orders it
    // served, delivery notes applied to it or transferred out of it.
    QList<qint32> GruposInvolucrados();
    QList<qint32> PedidosInvolucrados();
    // Inventories belong to a group, not to a warehouse: always empty.
    QList<qint32> InventariosInvolucrados() const { return {}; }
    QList<qint32> AlbaranesInvolucrados();

    // Modo 1 carries every article's stock into Inicial, 2 starts every
    // article from zero; the other counters go to 0, empty rows are deleted
    // and the start date becomes today. True when a counter row changed.
    bool Inicializar(qint16 Modo);

    // The counters of one article of this warehouse; the caller owns them.
    std::unique_ptr<ItmAlm> Item(qint32 sec, qint32 plu);

    // Every PLU (of section Secc when above 0) with this warehouse's
    // counters; cMovs 1 only stock not 0, 2 only any counter not 0; Orden 0
    // by section and code, 1 by name.
    QList<FilaStock> Lista(qint32 Secc = 0, qint16 cMovs = 0, qint16 Orden = 0);

    // Inventories and orders applied to this warehouse alone, through the
    // same runs as the document windows (AplicarDocumentos). The inventory
    // must belong to a group of this warehouse; false, nothing changed,
    // otherwise. CrearDeInventario initialises the counters from it,
    // RegularizarConInventario regularises them.
    bool CrearDeInventario(qint32 inv);
    bool RegularizarConInventario(qint32 inv);
    // Sets one article's stock to can through Merma (a new row holds can in
    // Inicial); true when a row was written.
    bool RegularizarUnElemento(qint32 sec, qint32 plu, qint32 can);
    // Serves order ped from this warehouse into its group's warehouse, or
    // (rev) takes the serving back, which only the warehouse the order's
    // header records as serving it may do. True when booked.
    bool ServirPedido(qint32 ped, bool rev = false);

    // The definition dialog's change in one step: refused, nothing written,
    // when the name is empty, the code is another warehouse's or out of
    // range, or the name is another warehouse's; otherwise code, name and
    // dates are written in one transaction. True when all of it took.
    bool Redefinir(qint32 cod, const QString &nom, const QVariant &ini, const QVariant &reg);

    // Applies delivery note alb to this warehouse (rev false) or takes it
    // back out (rev true), in one transaction: a purchase moves Compra and,
    // by mCos (1 the line's cost, 2 the average, other none), the products'
    // cost; a transfer moves Entrada here and Salida in its origin. The note
    // counts the application and names this warehouse while applied. False,
    // nothing changed, when no warehouse is loaded, the note does not exist
    // or stands applied to another warehouse, or a line's counter row can be
    // neither changed nor inserted. Engine errors roll back and are thrown.
    bool IncorporarAlbaran(qint32 alb, qint16 mCos, bool rev);

private:
    bool DatosAlbaran(qint32 alb, qint32 &origen, qint16 &cuenta);
    double ActualizarCoste(qint16 modo,
                           qint32 sec,
                           qint32 plu,
                           qint64 stk,
                           qint64 can,
                           qint64 cos,
                           double actual,
                           bool rev);
    void cargar(qint32 n);
    bool NombreLibre(const QString &nom);
    bool InventarioDeEsteAlmacen(qint32 n);
    bool RegularizarMovimiento(qint32 sec, qint32 plu, qint32 q, bool marca);
    bool ExisteMovimiento(qint32 alm, qint32 sec, qint32 plu);
    qint32 AlmacenDeGrupo(qint32 g);
    void MarcarMovimientos(const QVariant &tag);
    // Add cantidad (which may be negative) to Entrada or Salida of the
    // article in warehouse alm, creating the row when missing.
    bool SumarEntrada(qint32 alm, qint32 sec, qint32 plu, qint64 cantidad);
    bool SumarSalida(qint32 alm, qint32 sec, qint32 plu, qint64 cantidad);
    void PurgarVacios();
    QList<qint32> numeros(const QString &sql);

    BaseDatos m_db;
    qint32 m_codigo = 0;
    QString m_nombre;
    QVariant m_fechaInicio;
    QVariant m_fechaRegulacion;
};
