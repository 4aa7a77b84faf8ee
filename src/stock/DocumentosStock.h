#pragma once
// Stock documents kept as a header and its lines: replenishment orders
// (PEDI_CAB, PEDI_LIN) and inventories (INVE_CAB, INVE_LIN). Both are
// numbered in their header table; a document is the header and every line
// of its number.

#include <QDate>
#include <QList>
#include <QString>

class Recordset;

namespace DocumentosStock {

QString TablaCabecera(bool EsPedido); // PEDI_CAB or INVE_CAB
QString TablaLineas(bool EsPedido);   // PEDI_LIN or INVE_LIN
QString ColumnaNumero(bool EsPedido); // NUMPED or NUMINV

// Writes the header of a new document of group Grupo dated Fecha, not yet
// applied to stock and without remarks, numbered one above the larger of
// Ultimo and the highest number in the header table. Ultimo takes the new
// number, which is returned.
qint32 NuevoDocumento(bool EsPedido, int Grupo, const QDate &Fecha, qint32 &Ultimo);

// One line of document Numero written through Lineas, a recordset on the
// document's line table. Weights are grams; an order line is written with
// nothing served yet.
struct Linea
{
    int Seccion = 0;
    qint32 Codigo = 0;
    qint64 Peso = 0;
    qint64 Unids = 0;
};
void AnadirLinea(Recordset &Lineas, bool EsPedido, qint32 Numero, const Linea &L);

// Deletes document Numero with its lines, in one transaction.
void BorrarDocumento(bool EsPedido, qint32 Numero);
// Deletes every document of Numeros with its lines, all in one transaction:
// an error half-way deletes none of them.
void BorrarDocumentos(bool EsPedido, const QList<qint32> &Numeros);

// Gives inventory Viejo the number Nuevo, header and lines together in one
// transaction, so its lines are not left behind under the old number. A
// number that another inventory has is refused by the header's key (3022)
// and nothing changes. Numbers typed by hand never move UltimoInventario.
void RenumerarInventario(qint32 Viejo, qint32 Nuevo);

} // namespace DocumentosStock
