#pragma once
// A database of the program of a realistic size for measurements: 10
// sections of 10 departments, 10 groups, 100,000 PLUs with every price and
// cost, their 100,000 stock counters and 49,880 PLU totals, about 250,000
// rows and 23 MB in all. Built through the start-up path (the empty
// template and every upgrade step), then filled with plain statements in
// one transaction.

#include "Glob740AjustesRutas.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QString>

#include <sqlite3.h>

#include <cstdio>

namespace BaseGrande {

inline constexpr int kSecciones = 10;
inline constexpr int kPLUsSeccion = 10000;
inline constexpr int kTotales = 49880;

// Creates the file at ruta (which must not exist); RutaBD names it afterwards.
inline bool Generar(const QString &ruta)
{
    GLOB740::RutaBD = ruta;
    if (!Upgrader::AbrirBaseDatos()) {
        std::fprintf(stderr, "the start-up check refused the new file\n");
        return false;
    }
    BaseDatos db = DBEngine::OpenDatabase(ruta);
    sqlite3 *m = db.motor();
    auto ejecutar = [m](const char *sql) {
        return sqlite3_exec(m, sql, nullptr, nullptr, nullptr);
    };
    auto preparar = [m](const char *sql) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(m, sql, -1, &st, nullptr);
        return st;
    };
    auto paso = [m](sqlite3_stmt *st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            std::fprintf(stderr, "%s: %s\n", sqlite3_sql(st), sqlite3_errmsg(m));
        return rc == SQLITE_DONE;
    };
    ejecutar("BEGIN");
    ejecutar("DELETE FROM PLUSES");
    ejecutar("DELETE FROM GRUPOS");
    ejecutar("DELETE FROM SECCS");
    bool ok = true;
    sqlite3_stmt *sec =
        preparar("INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (?1, 'SECCION ' || ?1)");
    sqlite3_stmt *dep = preparar(
        "INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (?1, ?2, 'DEPARTAMENTO ' || ?2)");
    sqlite3_stmt *gpo = preparar("INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION, Almacen) "
                                 "VALUES (?1, 'GRUPO ' || ?1, 1, ?1, 0)");
    QByteArray insPLU = "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA, DEPTO, COSTE";
    QByteArray valores = "?1, ?2, 'ARTICULO ' || ?2, 0, ?2 % 10 + 1, ?2 * 7 % 5000";
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 8; ++t) {
            insPLU += ", PRECIO_" + QByteArray::number(p) + QByteArray::number(t);
            valores += ", ?2 * " + QByteArray::number(p * 8 + t + 3) + " % 100000";
        }
    insPLU += ") VALUES (" + valores + ")";
    sqlite3_stmt *plu = preparar(insPLU.constData());
    sqlite3_stmt *stk = preparar("INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, Entrada, "
                                 "Compra, Salida, Venta, Merma) VALUES (0, ?1, ?2, 100, 5, 20, 3, "
                                 "40, 1)");
    sqlite3_stmt *tot = preparar("INSERT INTO TOTPLU (LINK, GRUPO, SECCION, CODI, CON, PES, IMP, "
                                 "SCO) VALUES (?1, ?2, ?2, ?3, 3, 1500, 4500, 0)");
    for (int s = 1; s <= kSecciones && ok; ++s) {
        sqlite3_bind_int(sec, 1, s);
        ok = ok && paso(sec);
        sqlite3_bind_int(gpo, 1, s);
        ok = ok && paso(gpo);
        for (int d = 1; d <= 10; ++d) {
            sqlite3_bind_int(dep, 1, s);
            sqlite3_bind_int(dep, 2, d);
            ok = ok && paso(dep);
        }
        for (int c = 1; c <= kPLUsSeccion && ok; ++c) {
            sqlite3_bind_int(plu, 1, s);
            sqlite3_bind_int(plu, 2, c);
            sqlite3_bind_int(stk, 1, s);
            sqlite3_bind_int(stk, 2, c);
            ok = paso(plu) && paso(stk);
        }
    }
    // Totals: one period per 5,000 PLU lines of a group.
    for (int i = 0; i < kTotales && ok; ++i) {
        sqlite3_bind_int(tot, 1, i / (kSecciones * 1000) + 1);
        sqlite3_bind_int(tot, 2, i % kSecciones + 1);
        sqlite3_bind_int(tot, 3, i / kSecciones % 1000 + 1);
        ok = paso(tot);
    }
    for (sqlite3_stmt *st : {sec, dep, gpo, plu, stk, tot})
        sqlite3_finalize(st);
    ejecutar(ok ? "COMMIT" : "ROLLBACK");
    ejecutar("PRAGMA wal_checkpoint(TRUNCATE)");
    return ok;
}

} // namespace BaseGrande
