/*
 * Gives each capture test a database file of its own, made and opened by the program's upgrade
 * code and then read through the separate handle db. The path has to be set before the file is
 * created, because creation, opening and db all go by it. The write helpers insert rows with plain
 * SQL, bypassing the store's numbering, and the read helpers return whole tables as texts in a
 * fixed order.
 */
#include "BaseCaptura.h"

#include "Consultas.h"
#include "Glob740AjustesRutas.h"
#include "Reloj.h"
#include "schema/Upgrader.h"

using namespace Qt::StringLiterals;

void BaseCaptura::SetUp()
{
    Reloj::fijar(kAhora);
    GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
    ASSERT_TRUE(Upgrader::CrearBaseVacia());
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
}

void BaseCaptura::TearDown()
{
    db.Close();
}

LineaCaptura BaseCaptura::linea(qint32 tipo,
                                qint32 plu,
                                qint32 canti,
                                qint32 preci,
                                qint32 impor,
                                qint16 balan,
                                const QDateTime &fecha)
{
    return {fecha, balan, tipo, plu, canti, preci, impor};
}

void BaseCaptura::abierta(int grupo, int opera, int linea, const LineaCaptura &l)
{
    db.Execute(
        u"INSERT INTO TikAbier (grupo, opera, linea, fecha, balan, tipoT, cdPLU, canti, "
        "preci, impor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {grupo, opera, linea, l.fecha, l.balan, l.tipoT, l.cdPLU, l.canti, l.preci, l.impor});
}

void BaseCaptura::cerrada(int doc, int linea, int grupo, int opera, int tipo, int plu)
{
    // Tag 0, scale 1, ticket 9, quantity 1 and price and amount 100 are fixed, so rows written
    // here can be told from those of a real close by their ticket number 9.
    db.Execute(
        u"INSERT INTO Transacs (docID, linea, tagID, grupo, balan, numTK, opera, fecha, "
        "tipoT, cdPLU, canti, preci, impor) VALUES (?, ?, 0, ?, 1, 9, ?, ?, ?, ?, 1, 100, 100)"_s,
        {doc, linea, grupo, opera, kAhora, tipo, plu});
}

QStringList BaseCaptura::abiertas()
{
    return filas(u"SELECT grupo, opera, linea, tipoT, cdPLU, canti, preci, impor FROM TikAbier "
                 "ORDER BY grupo, opera, linea"_s);
}

QStringList BaseCaptura::cerradas()
{
    return filas(u"SELECT docID, linea, tagID, grupo, opera, numTK, tipoT, cdPLU, impor "
                 "FROM Transacs ORDER BY docID, linea"_s);
}

QStringList BaseCaptura::filas(const QString &sql, const QVariantList &param)
{
    return Consultas::Filas(db, sql, param);
}
