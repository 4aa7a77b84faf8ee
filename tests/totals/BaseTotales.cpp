/*
 * Builds a fresh database file for each test and gives the tests short ways to seed it and read it
 * back as text. SetUp puts the process-wide language, settings and clock in a known state before
 * anything is created, and TearDown returns them after closing the database. The seeding helpers
 * write rows directly with SQL, so a test controls the figures the totals code starts from. The
 * stock double changes COLUMNA in the same database, which lets queries see its effects.
 */
#include "BaseTotales.h"

#include "Consultas.h"
#include "Glob740Ajustes.h"
#include "Glob740Almacenes.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Grupo.h"
#include "Reloj.h"
#include "Totales.h"
#include "schema/Upgrader.h"

using namespace Qt::StringLiterals;

namespace {

void ponerIdioma(int idioma)
{
    GLOB740::FijarIdioma(idioma);
    GLOB740::ConstantesIdioma();
}

} // namespace

void BaseTotales::SetUp()
{
    ponerIdioma(0);
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::OlvidarLecturaIni();
    Reloj::fijar(dia(2024, 3, 15, 10, 30));
    GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
    // The path must be set by now. The empty base comes first, then the default group, then the
    // opening; if that fails, the dialog texts caught by guion become the assertion's message.
    ASSERT_TRUE(Upgrader::CrearBaseVacia());
    Grupo::InstalarPorDefecto();
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (2, 'Charcutería')"_s);
    db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES (2, 'CAJAS', 3, 2)"_s);
    // Without this row recibido would do nothing for group 2, because it updates Sesiones and
    // never inserts.
    db.Execute(u"INSERT INTO Sesiones (CODGPO) VALUES (2)"_s);
}

void BaseTotales::TearDown()
{
    // A test that stops halfway can leave nested transactions open; each level is undone before
    // the handle is closed.
    while (DBEngine::NivelTransaccion() > 0)
        DBEngine::Rollback();
    db.Close();
    // The pointer refers to an object owned by the test, so it must not outlive it into the next
    // one.
    GLOB740::LosAlmacenes = nullptr;
    Reloj::soltar();
    ponerIdioma(0);
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::OlvidarLecturaIni();
}

void BaseTotales::fila(const QString &tabla,
                       qint32 link,
                       int grupo,
                       int codi,
                       const QVariant &con,
                       const QVariant &pes,
                       const QVariant &imp,
                       const QVariant &sco)
{
    // A table name cannot be a bound parameter, so it goes in as text while the values are bound.
    db.Execute(
        u"INSERT INTO %1 (LINK, GRUPO, CODI, CON, PES, IMP, SCO) VALUES (?, ?, ?, ?, ?, ?, ?)"_s
            .arg(tabla),
        {link, grupo, codi, con, pes, imp, sco});
}

void BaseTotales::filaHora(qint32 link, int grupo, int codi, int hora, qint64 con, qint64 imp)
{
    db.Execute(u"INSERT INTO TOTOPHOR (LINK, GRUPO, CODI, HORA, CON, PES, IMP, SCO) "
               "VALUES (?, ?, ?, ?, ?, 0, ?, 0)"_s,
               {link, grupo, codi, hora, con, imp});
}

void BaseTotales::recibido(int grupo, int tipo, const QVariant &desde, const QVariant &hasta)
{
    // The kind picks the three column names, so one statement serves the flag, start and end of
    // any kind that has them.
    db.Execute(
        u"UPDATE Sesiones SET %1 = 1, %2 = ?, %3 = ? WHERE CODGPO = ?"_s.arg(
            GESTTOT::ColumnaSesion(tipo), GESTTOT::ColumnaDesde(tipo), GESTTOT::ColumnaHasta(tipo)),
        {desde, hasta, grupo});
}

void BaseTotales::periodo(qint32 link, int tipo, const QDateTime &desde, const QDateTime &hasta)
{
    db.Execute(u"INSERT INTO COLUMNA (LINK, TIPO, Fecha1, FechaF, DESCR, ACUM2, ACUM3, ACUM4) "
               "VALUES (?, ?, ?, ?, 'x', 0, 0, 0)"_s,
               {link, tipo, desde, hasta});
}

QStringList BaseTotales::filas(const QString &sql, const QVariantList &param)
{
    return Consultas::Filas(db, sql, param);
}

QVariant BaseTotales::valor(const QString &sql, const QVariantList &param)
{
    return Consultas::Valor(db, sql, param);
}

QStringList BaseTotales::totales()
{
    QStringList v;
    // The table's name is selected as the first field, so equal rows in two tables stay distinct
    // when whole states are compared.
    for (const QString &t : {u"TOTPLU"_s, u"TOTGRT"_s, u"TOTOPE"_s, u"TOTDEP"_s, u"TOTHOR"_s})
        v << filas(u"SELECT '%1', LINK, GRUPO, CODI, CON, PES, IMP, SCO FROM %1 "
                   "ORDER BY LINK, GRUPO, CODI"_s.arg(t));
    v << filas(u"SELECT 'TOTOPHOR', LINK, GRUPO, CODI, HORA, CON, PES, IMP, SCO FROM TOTOPHOR "
               "ORDER BY LINK, GRUPO, CODI, HORA"_s);
    return v;
}

bool AlmacenesDePrueba::DescontarVenta(qint32 col, qint16 delta)
{
    // Noted before the check, so refused calls and those with delta 0 are listed too.
    llamadas << u"%1:%2"_s.arg(col).arg(delta);
    Recordset rs = m_db.OpenRecordset(u"SELECT stkABLE FROM COLUMNA WHERE LINK = ?"_s, {col});
    if (rs.Eof() || !rs[u"stkABLE"].toBool())
        return false;
    // A Null count is taken as 0: delta 1 gives 1, and delta 0 turns Null into 0.
    m_db.Execute(u"UPDATE COLUMNA SET stkADO = coalesce(stkADO, 0) + ? WHERE LINK = ?"_s,
                 {delta, col});
    return true;
}
