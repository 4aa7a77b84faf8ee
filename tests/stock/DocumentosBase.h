/*
 * Lets a test put inventories and orders straight into the tables by SQL, without going through
 * the code under test. The test then runs that code and checks the outcome through the header
 * texts of inv and ped, or by comparing two volcado snapshots. The database must already have been
 * opened by BaseStock::SetUp.
 */
#pragma once
// Inventories and orders on the stock fixture.

#include "BaseStock.h"

struct LineaDoc
{
    int sec;
    int cod;
    QVariant uni;
    QVariant pes; // grams for inventories, kilograms served for orders
};

class BaseDocumentos : public BaseStock
{
protected:
    void inventario(qint32 num,
                    const QVariant &grupo,
                    const QList<LineaDoc> &lineas,
                    const QVariant &stkAdo = 0)
    {
        db.Execute(u"INSERT INTO INVE_CAB (NUMINV, FECHA, GRUPO, OBSERVA, stkADO) "
                   "VALUES (?, '2025-06-01 00:00:00', ?, '', ?)"_qs,
                   {num, grupo, stkAdo});
        for (const LineaDoc &l : lineas)
            db.Execute(u"INSERT INTO INVE_LIN (NUMINV, SECCION, CODIGO, UNIDS, PESO) "
                       "VALUES (?, ?, ?, ?, ?)"_qs,
                       {num, l.sec, l.cod, l.uni, l.pes});
    }
    // An order line: SERV_UNI and SERV_PES (kilograms).
    void pedido(qint32 num,
                const QVariant &grupo,
                const QList<LineaDoc> &lineas,
                const QVariant &stkAdo = 0,
                const QVariant &almacen = {})
    {
        db.Execute(u"INSERT INTO PEDI_CAB (NUMPED, FECHA, GRUPO, OBSERVA, stkADO, Almacen) "
                   "VALUES (?, '2025-06-01 00:00:00', ?, '', ?, ?)"_qs,
                   {num, grupo, stkAdo, almacen});
        // The ordered UNIDS and PESO are fixed at 0, so any amount a test sees from these lines
        // can come only from the served columns.
        for (const LineaDoc &l : lineas)
            db.Execute(u"INSERT INTO PEDI_LIN (NUMPED, SECCION, CODIGO, UNIDS, PESO, SERV_UNI, "
                       "SERV_PES) VALUES (?, ?, ?, 0, 0, ?, ?)"_qs,
                       {num, l.sec, l.cod, l.uni, l.pes});
    }
    QString cabecera(const QString &tabla, const QString &col, qint32 num, const QString &campos)
    {
        // Table and column names cannot be bound as parameters, so they are spliced in; the number
        // is bound.
        const QStringList f =
            filas(u"SELECT %1 FROM %2 WHERE %3 = ?"_qs.arg(campos, tabla, col), {num});
        // A missing header gives an empty text, while a Null field shows as "-".
        return f.value(0);
    }
    QString inv(qint32 num) { return cabecera(u"INVE_CAB"_qs, u"NUMINV"_qs, num, u"stkADO"_qs); }
    QString ped(qint32 num)
    {
        // An order marked 1 for warehouse 2 reads "1|2"; one without mark or warehouse reads
        // "0|-".
        return cabecera(u"PEDI_CAB"_qs, u"NUMPED"_qs, num, u"stkADO, Almacen"_qs);
    }
    // Every table a run may touch, as text, to compare before and after.
    QStringList volcado()
    {
        // Fixed sort orders make two snapshots comparable line by line, whatever order the engine
        // would return rows in.
        QStringList v;
        for (const char *sql : {"SELECT * FROM MovsAlm ORDER BY CODALM, SECCION, CODIGO",
                                "SELECT * FROM ALMACEN ORDER BY CODALM",
                                "SELECT * FROM INVE_CAB ORDER BY NUMINV",
                                "SELECT * FROM PEDI_CAB ORDER BY NUMPED"})
            v << filas(QString::fromLatin1(sql));
        return v;
    }
};
