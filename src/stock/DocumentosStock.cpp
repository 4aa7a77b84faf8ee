/*
 * Creates, deletes and renumbers documents held in a header table and a line table, with EsPedido
 * choosing the tables and the number column through three small lookups. The operations that open
 * the database wrap their writes in a Transaccion that ends with CommitTrans. AnadirLinea differs:
 * it works on the caller's recordset and opens no transaction of its own.
 */
#include "DocumentosStock.h"

#include "Glob740AjustesRutas.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace DocumentosStock {

QString TablaCabecera(bool EsPedido)
{
    return EsPedido ? u"PEDI_CAB"_s : u"INVE_CAB"_s;
}

QString TablaLineas(bool EsPedido)
{
    return EsPedido ? u"PEDI_LIN"_s : u"INVE_LIN"_s;
}

QString ColumnaNumero(bool EsPedido)
{
    return EsPedido ? u"NUMPED"_s : u"NUMINV"_s;
}

qint32 NuevoDocumento(bool EsPedido, int Grupo, const QDate &Fecha, qint32 &Ultimo)
{
    const QString numero = ColumnaNumero(EsPedido);
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Transaccion tr;
    Recordset cab = db.OpenRecordset(TablaCabecera(EsPedido));
    cab.setIndex(numero);
    qint32 n = Ultimo;
    if (!cab.Eof()) {
        // In the order of the number index the last row holds the highest number: Ultimo 12 and a
        // last row of 15 give 16, while an empty table gives 13.
        cab.MoveLast();
        n = qMax(n, qint32(cab[numero].toLongLong()));
    }
    ++n;
    cab.AddNew();
    cab[numero] = n;
    cab[u"FECHA"] = QDateTime(Fecha, QTime(0, 0));
    cab[u"GRUPO"] = Grupo;
    cab[u"stkADO"] = 0;
    cab[u"OBSERVA"] = QString(u""_s);
    cab.Update();
    cab.Close();
    tr.CommitTrans();
    // Moved only after the commit, so an error before it leaves the caller's counter as it was.
    Ultimo = n;
    return n;
}

void AnadirLinea(Recordset &Lineas, bool EsPedido, qint32 Numero, const Linea &L)
{
    Lineas.AddNew();
    Lineas[ColumnaNumero(EsPedido)] = Numero;
    Lineas[u"SECCION"] = L.Seccion;
    Lineas[u"CODIGO"] = L.Codigo;
    Lineas[u"PESO"] = L.Peso;
    Lineas[u"UNIDS"] = L.Unids;
    if (EsPedido) {
        Lineas[u"SERV_UNI"] = 0;
        Lineas[u"SERV_PES"] = 0;
    }
    Lineas.Update();
}

void BorrarDocumento(bool EsPedido, qint32 Numero)
{
    const QString numero = ColumnaNumero(EsPedido);
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Transaccion tr;
    db.Execute(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(TablaLineas(EsPedido), numero), {Numero});
    db.Execute(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(TablaCabecera(EsPedido), numero), {Numero});
    tr.CommitTrans();
}

void BorrarDocumentos(bool EsPedido, const QList<qint32> &Numeros)
{
    // Spans the whole list; BorrarDocumento opens its own Transaccion inside it for each number.
    Transaccion tr;
    for (qint32 n : Numeros)
        BorrarDocumento(EsPedido, n);
    tr.CommitTrans();
}

void RenumerarInventario(qint32 Viejo, qint32 Nuevo)
{
    if (Viejo == Nuevo)
        return;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Transaccion tr;
    // Header first: a number already taken is refused here, before any line is touched.
    db.Execute(u"UPDATE INVE_CAB SET NUMINV = ? WHERE NUMINV = ?"_s, {Nuevo, Viejo});
    db.Execute(u"UPDATE INVE_LIN SET NUMINV = ? WHERE NUMINV = ?"_s, {Nuevo, Viejo});
    tr.CommitTrans();
}

} // namespace DocumentosStock
