#pragma once
// Small helpers shared by the database and schema tests.

#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QStringList>

#include <initializer_list>

// The number of the ErrorBD the action throws; 0 when it throws none.
template<class Accion> int numeroDeError(Accion &&accion)
{
    try {
        accion();
    } catch (const ErrorBD &e) {
        return e.numero();
    }
    return 0;
}

inline void ejecutar(BaseDatos &db, std::initializer_list<const char *> sentencias)
{
    for (const char *sql : sentencias)
        db.Execute(QString::fromUtf8(sql));
}

// The rows of a query, each with its fields joined by "|".
inline QStringList filas(BaseDatos &db, const QString &sql)
{
    Recordset rs = db.OpenRecordset(sql);
    QStringList v;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i)
            f << rs.Fields(i).toString();
        v << f.join(u'|');
    }
    return v;
}
