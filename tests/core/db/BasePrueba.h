#pragma once
// A small database in a temporary folder for the recordset tests: PLU-like
// rows keyed by (SECCION, CODPLU), a name index in the Spanish order, and a
// child table with a cascade.

#include "CarpetaPrueba.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <gtest/gtest.h>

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

class BasePrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ruta = carpeta.ruta(QStringLiteral("PRUEBA.MDB"));
        db = DBEngine::CreateDatabase(ruta);
        for (const char *sql : {
                 "CREATE TABLE PLUSES (SECCION INTEGER NOT NULL, CODPLU INTEGER NOT NULL, "
                 "NOMPLU VARCHAR(20) COLLATE ESPANOL, PRECIO INTEGER DEFAULT 0, "
                 "MDF_PRE BOOLEAN DEFAULT 0, ALTA DATETIME, CodBarExt VARCHAR(13))",
                 "CREATE UNIQUE INDEX \"PLUSES:PrimaryKey\" ON PLUSES (SECCION, CODPLU)",
                 "CREATE INDEX \"PLUSES:NOMBRE\" ON PLUSES (SECCION, NOMPLU)",
                 "CREATE TABLE STOCK (SECCION INTEGER, CODIGO INTEGER, CANT INTEGER, "
                 "FOREIGN KEY (SECCION, CODIGO) REFERENCES PLUSES (SECCION, CODPLU) "
                 "ON DELETE CASCADE)",
             })
            db.Execute(QString::fromUtf8(sql));
    }

    // Adds rows (section, code, name, price) through the layer.
    void anadir(std::initializer_list<std::tuple<int, int, const char *, int>> filas)
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("PLUSES"));
        for (const auto &[s, c, n, p] : filas) {
            rs.AddNew();
            rs[u"SECCION"] = s;
            rs[u"CODPLU"] = c;
            rs[u"NOMPLU"] = n ? QVariant(QString::fromUtf8(n)) : QVariant();
            rs[u"PRECIO"] = p;
            rs.Update();
        }
    }

    // The codes walked from the current record to the end.
    static QList<int> codigosHastaElFinal(Recordset &rs, const char *campo = "CODPLU")
    {
        QList<int> v;
        for (; !rs.Eof(); rs.MoveNext())
            v << rs[QString::fromLatin1(campo)].toInt();
        return v;
    }

    CarpetaPrueba carpeta;
    QString ruta;
    BaseDatos db;
};
