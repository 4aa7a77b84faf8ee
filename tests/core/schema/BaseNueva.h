/*
 * Gives each schema test its own database path, a frozen clock and a counted default-group hook,
 * and releases the clock and the hook when the test ends. No database exists until crear() runs
 * the start-up path, so a test can prepare the folder first; abrir() then opens the file that
 * RutaBD names. suma compares whole files by digest, while volcado turns a schema into lines that
 * can be compared between databases. The derived fixture runs the same steps and keeps an open
 * handle for its tests.
 */
#pragma once
// A folder with RutaBD pointing into it, a fixed clock, scripted dialogs and
// a default-group builder that stands in for Grupo.SaveAs.

#include "../db/AyudasPrueba.h"
#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Guion.h"
#include "Reloj.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Esquema.h"
#include "schema/Upgrader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class BaseNueva : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RutaBD is global and both crear() and abrir() depend on it, so it is set before either
        // can run.
        GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
        Reloj::fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        Upgrader::GrupoPorDefecto = [this](BaseDatos &db, int almacen) {
            ++gruposPorDefecto;
            almacenDelGrupo = almacen;
            // A warehouse number of 0 or less is stored as Null, so the group names no warehouse:
            // 0 gives Null, 2 gives 2.
            db.Execute(QStringLiteral("INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION, Almacen) "
                                      "VALUES (1, 'GRUPO', 1, 1, ?)"),
                       {almacen > 0 ? QVariant(almacen) : QVariant()});
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must not stay installed after the fixture is gone.
        Upgrader::GrupoPorDefecto = nullptr;
        Reloj::soltar();
    }

    // Creates the database through the start-up path.
    void crear()
    {
        // A failed ASSERT returns from crear() alone, not from its caller; the dialog texts are
        // printed to tell why the start failed.
        ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    }

    BaseDatos abrir() { return DBEngine::OpenDatabase(GLOB740::RutaBD); }

    QByteArray suma(const QString &ruta) const
    {
        QFile f(ruta);
        // An unreadable file gives an empty array, which cannot be confused with the 64 hex digits
        // of an empty file.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }

    // Everything the schema says, in a form that compares: each table's
    // fields in order with type, required, default and key; its rules and
    // relations; each index; each stored query's SQL.
    static QStringList volcado(BaseDatos &db)
    {
        QStringList v;
        // Sorting by type and name makes the result independent of the order of creation; SQLite's
        // internal objects are left out.
        Recordset o = db.OpenRecordset(QStringLiteral(
            "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' "
            "ORDER BY type, name"));
        for (; !o.Eof(); o.MoveNext()) {
            const QString tipo = o[u"type"].toString(), nombre = o[u"name"].toString();
            const QString sql = o[u"sql"].toString();
            if (tipo == u"view") {
                v << u"view "_s + nombre + u": "_s + Esquema::sqlConsulta(db, nombre);
                continue;
            }
            if (tipo == u"trigger") {
                v << u"trigger "_s + nombre + u" on "_s + o[u"tbl_name"].toString() + u": "_s +
                         sql.simplified();
                continue;
            }
            if (tipo == u"index") {
                // Only the text from the first parenthesis on is kept, so CREATE UNIQUE INDEX X ON
                // T (A) gives "index X on T (A) unique".
                v << u"index "_s + nombre + u" on "_s + o[u"tbl_name"].toString() + u" "_s +
                         sql.mid(sql.indexOf(u'(')).simplified() +
                         (sql.startsWith(u"CREATE UNIQUE", Qt::CaseInsensitive) ? u" unique"_s
                                                                                : QString());
                continue;
            }
            v << u"table "_s + nombre;
            Recordset c = db.OpenRecordset(u"PRAGMA table_info(\"%1\")"_s.arg(nombre));
            for (; !c.Eof(); c.MoveNext())
                v << u"  %1 %2 %3 %4 %5"_s.arg(c.Fields(1).toString(),
                                               c.Fields(2).toString(),
                                               c.Fields(3).toString(),
                                               c.Fields(4).toString(),
                                               c.Fields(5).toString());
            static const QRegularExpression check(u"CHECK\\s*\\((?:[^()]|\\([^()]*\\))*\\)"_s);
            for (auto m = check.globalMatch(sql); m.hasNext();)
                v << u"  "_s + m.next().captured().simplified();
            Recordset f = db.OpenRecordset(u"PRAGMA foreign_key_list(\"%1\")"_s.arg(nombre));
            for (; !f.Eof(); f.MoveNext())
                v << u"  fk %1 %2->%3 upd %4 del %5"_s.arg(f.Fields(2).toString(),
                                                           f.Fields(3).toString(),
                                                           f.Fields(4).toString(),
                                                           f.Fields(5).toString(),
                                                           f.Fields(6).toString());
            // foreign_key_list gives no constraint names, so these too come from the SQL.
            static const QRegularExpression nombreRel(u"CONSTRAINT\\s+\"([^\"]+)\""_s);
            for (auto m = nombreRel.globalMatch(sql); m.hasNext();)
                v << u"  relation "_s + m.next().captured(1);
        }
        return v;
    }

    CarpetaPrueba carpeta;
    Guion guion;
    int gruposPorDefecto = 0;
    // Starts at -1 to tell a builder that never ran from one that was handed warehouse 0.
    int almacenDelGrupo = -1;
};

// A new database, open in db, without the free-sale PLUs the start-up check
// adds, for tests that fill PLUSES themselves.
class BaseSinPLUs : public BaseNueva
{
protected:
    void SetUp() override
    {
        BaseNueva::SetUp();
        crear();
        db = abrir();
        db.Execute(QStringLiteral("DELETE FROM PLUSES"));
    }

    // Being a member of the derived class, it is destroyed before carpeta in the base, so the
    // handle goes before the folder.
    BaseDatos db;
};
