/*
 * Builds a small, known stock database for each test and gives the tests short ways to fill and
 * read it. SetUp creates and upgrades the file, then replaces its groups and warehouses with fixed
 * ones; the helpers work through the connection it leaves open in db. Rows are read back as text
 * joined with "|", so a whole row compares in one step.
 */
#include "BaseStock.h"

#include "Consultas.h"
#include "Glob740Ajustes.h"
#include "Glob740Almacenes.h"
#include "Glob740Ini.h"
#include "Reloj.h"
#include "schema/Upgrader.h"

using namespace Qt::StringLiterals;

// The path must be set before the file is created, and the upgrade must run before db opens it.
// The clock is fixed so that dates written by the code can be compared with kHoy.
void BaseStock::SetUp()
{
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::OlvidarLecturaIni();
    Reloj::fijar(QDateTime(kHoy, QTime(11, 0)));
    GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
    ASSERT_TRUE(Upgrader::CrearBaseVacia());
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(u"DELETE FROM GRUPOS"_s);
    // Warehouse 0, which the upgrade makes in every database, stays.
    db.Execute(u"DELETE FROM ALMACEN WHERE CODALM <> 0"_s);
    // ' norte ' differs from 'Norte' only in case and blanks, for the tests on repeated names.
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (1, 'Central'), (2, 'Norte'), "
               "(3, ' norte ')"_s);
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (2, 'Panadería')"_s);
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA) VALUES (1, 10, 'JAMON', 0), "
               "(1, 11, 'QUESO', 1), (1, 20, 'HUEVOS', 2), (1, 30, 'SUELTO', NULL), "
               "(2, 40, 'PAN', 2)"_s);
    // Group 6 has no warehouse, which sets off the repair when an Almacenes is made.
    db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION, Almacen) VALUES "
               "(5, 'Carnicería', 1, 1, 2), (6, 'Cajas', 3, 1, NULL), (7, 'Panadería', 1, 2, 1)"_s);
}

// A test that stops half-way may leave nested transactions, so each level is rolled back before
// closing.
void BaseStock::TearDown()
{
    while (DBEngine::NivelTransaccion() > 0)
        DBEngine::Rollback();
    db.Close();
    GLOB740::LosAlmacenes = nullptr;
    Reloj::soltar();
}

void BaseStock::contadores(int alm, int sec, int plu, std::array<qint64, 6> c)
{
    db.Execute(u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, Entrada, Compra, Salida, "
               "Venta, Merma) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
               {alm, sec, plu, c[0], c[1], c[2], c[3], c[4], c[5]});
}

// Without a row the result is empty, while a row of zeros gives "0|0|0|0|0|0".
QString BaseStock::fila(int alm, int sec, int plu)
{
    const QStringList f =
        filas(u"SELECT Inicial, Entrada, Compra, Salida, Venta, Merma FROM MovsAlm "
              "WHERE CODALM = ? AND SECCION = ? AND CODIGO = ?"_s,
              {alm, sec, plu});
    return f.isEmpty() ? QString() : f.first();
}

void BaseStock::periodo(qint32 link, const QVariant &stkAble, const QVariant &stkAdo)
{
    db.Execute(
        u"INSERT INTO COLUMNA (LINK, TIPO, Fecha1, FechaF, DESCR, ACUM2, ACUM3, ACUM4, "
        "stkABLE, stkADO) VALUES (?, 1, ?, ?, 'x', 0, 0, 0, ?, ?)"_s,
        {link, QDateTime(kHoy, QTime(0, 0)), QDateTime(kHoy, QTime(23, 59, 59)), stkAble, stkAdo});
}

void BaseStock::venta(qint32 link, int grupo, int codi, qint64 con, qint64 pes)
{
    db.Execute(u"INSERT INTO TOTPLU (LINK, GRUPO, CODI, CON, PES, IMP, SCO) "
               "VALUES (?, ?, ?, ?, ?, 0, 0)"_s,
               {link, grupo, codi, con, pes});
}

QStringList BaseStock::filas(const QString &sql, const QVariantList &param)
{
    return Consultas::Filas(db, sql, param);
}

QVariant BaseStock::valor(const QString &sql, const QVariantList &param)
{
    return Consultas::Valor(db, sql, param);
}
