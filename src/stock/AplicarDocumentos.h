#pragma once
// Inventories and replenishment orders booked into the stock counters.
//
// Inventarios applies inventories to the warehouses of their groups in one
// transaction: regularising (the difference between computed and counted
// stock goes to Merma) or initialising (Inicial takes the count, the other
// counters 0). Every warehouse involved is rewritten whole: its articles
// that no inventory counted end with stock 0, and it records the day of
// the run. Lines of one article add up, within an inventory or across
// inventories of one warehouse.
//
// Pedidos books the served quantities of orders from a serving warehouse
// (Salida) into the group's warehouse (Entrada), or takes them back; each
// order is one transaction of its own, so a cancel between orders keeps
// the finished ones.
//
// Documents without a header, whose group has no warehouse or (undoing an
// order) whose header names no serving warehouse are left out: nothing
// booked, header unchanged. Lines of articles not in PLUSES are skipped.
// Engine errors reach the caller after the rollback.

#include <QList>

#include <functional>

namespace AplicarDocumentos {

enum class ModoInventario : qint16 { Regularizar = 1, Inicializar = 2 };

// What a run tells its window, and asks it.
struct Seguimiento
{
    // The document being processed.
    std::function<void(qint32 numero)> documento;
    // The share done, 0 to 100.
    std::function<void(int porcentaje)> progreso;
    // A check point: false asks the run to stop (inventories: roll back).
    std::function<bool()> seguir;
};

enum class Resultado { Hecho, Cancelado, SinDocumentos };

// The check point of a dialog that runs on the user-interface thread:
// pending window events run (at most every few milliseconds, so a run of
// many small steps is not slowed by them), then the run goes on unless
// cancelado answers true.
std::function<bool()> PuntoControl(std::function<bool()> cancelado);

// The percentage shown for hechos of total: rounded with halves to even,
// never above 100.
int Porcentaje(qint64 hechos, qint64 total);

Resultado
Inventarios(const QList<qint32> &documentos, ModoInventario modo, const Seguimiento &s = {});

// Serves (deshacer false, from warehouse servidor) or undoes (from the
// warehouse each header records) the orders of documentos not yet in
// hechos; every order booked is added to hechos, so a run started again
// after a cancel books none twice.
Resultado Pedidos(const QList<qint32> &documentos,
                  bool deshacer,
                  qint32 servidor,
                  QList<qint32> &hechos,
                  const Seguimiento &s = {});

} // namespace AplicarDocumentos
