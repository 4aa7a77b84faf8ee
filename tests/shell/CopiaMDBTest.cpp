// Copy from another database file: what each scope replaces, merges and
// keeps, the older schema's model-line value, the placeholder warehouse, a
// copy the current database refuses (nothing changes), and the window.
#include "CopiaMDB.h"
#include "BaseHerramientas.h"
#include "Consultas.h"
#include "Glob740Textos.h"
#include "HerramientasPortal.h"
#include "mantenimiento/CopiarBase.h"
#include "schema/BaseFact.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tables a scope may touch, their rows in key order. (The layer sorts by
// names: an ORDER BY of a number sorts by that constant, as the engine did.)
const std::vector<std::pair<QString, QString>> kResumen = {
    {u"SECCS"_s, u"SELECT NMSECC, NOMSEC FROM SECCS ORDER BY NMSECC"_s},
    {u"DEPTS"_s, u"SELECT SECCION, NUMDEP, NomDep FROM DEPTS ORDER BY SECCION, NUMDEP"_s},
    {u"PLUSES"_s,
     u"SELECT SECCION, CODPLU, NOMPLU, CodBarExt FROM PLUSES ORDER BY SECCION, CODPLU"_s},
    {u"ALMACEN"_s, u"SELECT CODALM, NOMALM FROM ALMACEN ORDER BY CODALM"_s},
    {u"MovsAlm"_s,
     u"SELECT CODALM, SECCION, CODIGO, Inicial FROM MovsAlm ORDER BY CODALM, SECCION, CODIGO"_s},
    {u"GRUPOS"_s, u"SELECT CODGPO, NOMGPO, Almacen FROM GRUPOS ORDER BY CODGPO"_s},
    {u"BZAS"_s, u"SELECT SUGPO, NMBZA FROM BZAS ORDER BY SUGPO, NMBZA"_s},
    {u"Sesiones"_s, u"SELECT CODGPO FROM Sesiones ORDER BY CODGPO"_s},
    {u"Cross"_s, u"SELECT Grupo, Secc, plu FROM \"Cross\" ORDER BY Grupo, Secc, plu"_s},
    {u"TOTPLU"_s, u"SELECT LINK, GRUPO, CODI, IMP FROM TOTPLU ORDER BY LINK, GRUPO, CODI"_s},
    {u"ETIQUETAS"_s, u"SELECT NUMETQ, ETQ FROM ETIQUETAS ORDER BY NUMETQ"_s},
    {u"OPERS"_s, u"SELECT CODOPE, NOMOPE FROM OPERS ORDER BY CODOPE"_s},
    {u"ALBA_CAB"_s, u"SELECT NUMALB, Almacen FROM ALBA_CAB ORDER BY NUMALB"_s},
};

// Keeps two files of the same schema, the current database and origen, filled with rows that
// overlap in part, so that a result shows by its D or S which file each row came from.
class CopiaBase : public BaseHerramientas
{
protected:
    // Tests also call this again in the middle of their loops to return both files to the starting
    // rows; that works because llenar empties the tables before inserting.
    void SetUp() override
    {
        BaseHerramientas::SetUp();
        origen = dir.ruta(u"OTRA.MDB"_s);
        {
            // The source starts as a copy of the current file and so has its schema; the inner
            // block releases the handle before llenar opens either file.
            BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
            db.CopiarA(origen);
        }
        // Each file holds rows of its own ("D" the current one, "S" the
        // source) and rows of the same keys with different values.
        llenar(GLOB740::RutaBD,
               u"D"_s,
               {u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (1, 'D1'), (9, 'D9')"_s,
                u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (1, 1, 'D')"_s,
                u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CodBarExt) VALUES (1, 100, 'D', "
                "'111'), (1, 200, 'D', '222')"_s,
                u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (0, 'D0'), (5, 'D5')"_s,
                u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial) VALUES (0, 1, 100, 10)"_s,
                u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, Almacen) VALUES (1, 'D1', 1, 0), "
                "(8, 'D8', 1, 0)"_s,
                u"INSERT INTO BZAS (SUGPO, NMBZA) VALUES (1, 1), (8, 1)"_s,
                u"INSERT INTO Sesiones (CODGPO) VALUES (1), (8)"_s,
                u"INSERT INTO \"Cross\" (Grupo, Secc, plu) VALUES (1, 1, 200)"_s,
                u"INSERT INTO TOTPLU (LINK, GRUPO, CODI, IMP) VALUES (0, 1, 200, 7)"_s,
                u"INSERT INTO ETIQUETAS (NUMETQ, ETQ) VALUES (1, 'D')"_s,
                u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (1, 'D')"_s,
                u"INSERT INTO ALBA_CAB (NUMALB, Almacen) VALUES (1, 0)"_s});
        // The source has no delivery notes, so a copy of everything must leave ALBA_CAB empty. Its
        // group 3 has no warehouse, which the copy has to turn into warehouse 0.
        llenar(origen,
               u"S"_s,
               {u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (1, 'S1'), (2, 'S2')"_s,
                u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (1, 5, 'S')"_s,
                // The barcode moves from one PLU to the other.
                u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CodBarExt) VALUES (1, 100, 'S', "
                "'222'), (2, 300, 'S', '111')"_s,
                u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (0, 'S0'), (7, 'S7')"_s,
                u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial) VALUES (7, 2, 300, 77)"_s,
                u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, Almacen) VALUES (1, 'S1', 2, 0), "
                "(3, 'S3', 1, NULL)"_s,
                u"INSERT INTO BZAS (SUGPO, NMBZA) VALUES (1, 2), (3, 1)"_s,
                u"INSERT INTO Sesiones (CODGPO) VALUES (1), (3)"_s,
                u"INSERT INTO \"Cross\" (Grupo, Secc, plu) VALUES (3, 2, 300)"_s,
                u"INSERT INTO TOTPLU (LINK, GRUPO, CODI, IMP) VALUES (0, 3, 300, 9)"_s,
                u"INSERT INTO ETIQUETAS (NUMETQ, ETQ) VALUES (2, 'S')"_s,
                u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (2, 'S')"_s});
    }

    // Replaces the contents of the kResumen tables with the given rows. The second argument is not
    // used by the code; it only labels the calls.
    void llenar(const QString &ruta, const QString &, const QStringList &filas)
    {
        BaseDatos db = DBEngine::OpenDatabase(ruta);
        Transaccion t;
        // Puts off the foreign key checks until the commit, so tables can be emptied and filled in
        // list order even while rows refer to others not there yet. SQLite drops this setting at
        // the end of each transaction, so it has to be set inside this one.
        db.Execute(u"PRAGMA defer_foreign_keys=ON"_s);
        // The quotes are needed for names such as Cross, which is also an SQL keyword.
        for (const auto &[tabla, consulta] : kResumen)
            db.Execute(u"DELETE FROM \"%1\""_s.arg(tabla));
        for (const QString &f : filas)
            db.Execute(f);
        t.CommitTrans();
    }

    // Gives a table's rows in the current database as one line, fields split by a bar and rows by
    // a comma, such as "1|S1, 2|S2". An empty table and a name not in kResumen both give an empty
    // string.
    QString resumen(const QString &tabla)
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        for (const auto &[t, consulta] : kResumen)
            if (t == tabla)
                return Consultas::Filas(db, consulta).join(u", ");
        return {};
    }

    // Every table of the current database, row by row.
    QString volcado()
    {
        // Takes the table names from SQLite's own catalogue, so a table added or dropped changes
        // the dump just as a changed row does. Sorting by name and by rowid makes two dumps of the
        // same data equal as text.
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        QString r;
        for (const QString &t : Consultas::Filas(
                 db, u"SELECT name FROM sqlite_schema WHERE type='table' ORDER BY name"_s))
            r += t + u": "_s +
                 Consultas::Filas(db, u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(t)).join(u"; ") +
                 u'\n';
        return r;
    }

    // Hashes the bytes of the whole file, so that a copy which writes anything to its source is
    // noticed even if the rows read the same.
    QByteArray huella(const QString &ruta)
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    QString origen;
};

struct Caso
{
    CopiarBase::Alcance alcance;
    std::map<QString, QString> esperado; // tables not named keep the current rows
};

} // namespace

// Runs each scope from the same starting rows and compares all the tables in kResumen, so a scope
// that touches a table outside its own fails as well as one that misses a table.
TEST_F(CopiaBase, CadaAlcanceReemplazaFusionaYConservaLoSuyo)
{
    // Sections are merged: 1 exists in both files and takes the source's name, 2 is new, and 9,
    // only in the current file, stays. PLUs are replaced instead, so 200 disappears and 100 ends
    // with barcode 222, which belonged to 200 before.
    const QString secc = u"1|S1, 2|S2, 9|D9"_s;
    const QString plus = u"1|100|S|222, 2|300|S|111"_s;
    const std::vector<Caso> casos = {
        {CopiarBase::Toda,
         {{u"SECCS"_s, secc},
          {u"DEPTS"_s, u"1|5|S"_s},
          {u"PLUSES"_s, plus},
          {u"ALMACEN"_s, u"0|S0, 7|S7"_s},
          {u"MovsAlm"_s, u"7|2|300|77"_s},
          {u"GRUPOS"_s, u"1|S1|0, 3|S3|0"_s},
          {u"BZAS"_s, u"1|2, 3|1"_s},
          {u"Sesiones"_s, u"1, 3"_s},
          {u"Cross"_s, u"3|2|300"_s},
          {u"TOTPLU"_s, u"0|3|300|9"_s},
          {u"ETIQUETAS"_s, u"2|S"_s},
          {u"OPERS"_s, u"2|S"_s},
          {u"ALBA_CAB"_s, u""_s}}},
        {CopiarBase::Articulos,
         {{u"SECCS"_s, secc},
          {u"DEPTS"_s, u"1|5|S"_s},
          {u"PLUSES"_s, plus},
          {u"ALMACEN"_s, u"0|S0, 7|S7"_s},
          {u"MovsAlm"_s, u"7|2|300|77"_s}}},
        // The current delivery notes stay.
        {CopiarBase::ArtiGpos,
         {{u"SECCS"_s, secc},
          {u"DEPTS"_s, u"1|5|S"_s},
          {u"PLUSES"_s, plus},
          {u"ALMACEN"_s, u"0|S0, 7|S7"_s},
          {u"MovsAlm"_s, u"7|2|300|77"_s},
          {u"GRUPOS"_s, u"1|S1|0, 3|S3|0"_s},
          {u"BZAS"_s, u"1|2, 3|1"_s},
          {u"Sesiones"_s, u"1, 3"_s},
          {u"Cross"_s, u"3|2|300"_s}}},
        // Group 8, only the current database's, keeps its devices and
        // session; PLU 100 keeps its stock counter.
        {CopiarBase::ArtiFact,
         {{u"SECCS"_s, secc},
          {u"DEPTS"_s, u"1|5|S"_s},
          {u"PLUSES"_s, plus},
          {u"MovsAlm"_s, u"0|1|100|10"_s},
          {u"GRUPOS"_s, u"1|S1|0, 3|S3|0, 8|D8|0"_s},
          {u"BZAS"_s, u"1|2, 3|1, 8|1"_s},
          {u"Sesiones"_s, u"1, 3, 8"_s}}},
        {CopiarBase::Totales, {{u"TOTPLU"_s, u"0|3|300|9"_s}}},
        {CopiarBase::Etiquetas, {{u"ETIQUETAS"_s, u"2|S"_s}}},
    };
    // Keeps the starting rows of each table, the expected result wherever a case names no other.
    // It has to be taken before the first copy changes them.
    const auto antes = [&] {
        std::map<QString, QString> r;
        for (const auto &[t, c] : kResumen)
            r[t] = resumen(t);
        return r;
    }();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(int(caso.alcance));
        // Undoes the previous case's copy in both files; the source's fingerprint is taken after
        // this, because it rewrites that file too.
        SetUp();
        const QByteArray h = huella(origen);
        CopiarBase().Copiar(origen, caso.alcance);
        for (const auto &[t, c] : kResumen) {
            // With Totales, for example, only TOTPLU has an entry and goes from "0|1|200|7" to
            // "0|3|300|9"; the other tables must equal their starting rows.
            const auto e = caso.esperado.find(t);
            EXPECT_EQ(resumen(t), e == caso.esperado.end() ? antes.at(t) : e->second)
                << qPrintable(t);
        }
        EXPECT_EQ(huella(origen), h);
    }
}

TEST_F(CopiaBase, ElValorDeLineaAntiguoDaTipoYDireccion)
{
    {
        BaseDatos db = DBEngine::OpenDatabase(origen);
        // Adds the column that only the older schema has. Its presence in the source is what sets
        // this copy apart from the one in the scope test.
        db.Execute(u"ALTER TABLE GRUPOS ADD COLUMN Zu4RI SMALLINT"_s);
        db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, Almacen) VALUES (4, 'S4', 0)"_s);
        // The CASE has no ELSE, so the new group 4 gets Null, giving one negative value, one zero
        // and one missing.
        db.Execute(u"UPDATE GRUPOS SET Zu4RI = CASE CODGPO WHEN 1 THEN -3 WHEN 3 THEN 0 END"_s);
    }
    CopiarBase().Copiar(origen, CopiarBase::ArtiGpos);
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    // The old value decides both fields: -3 gives TIPO 1 and ADDR 2, 0 gives TIPO 2 and ADDR 1,
    // and Null gives 1 and 0. It wins over the source's own TIPO, which was 2 for group 1 and 1
    // for group 3.
    EXPECT_EQ(Consultas::Filas(db, u"SELECT CODGPO, TIPO, ADDR FROM GRUPOS ORDER BY CODGPO"_s),
              QStringList({u"1|1|2"_s, u"3|2|1"_s, u"4|1|0"_s}));
}

TEST_F(CopiaBase, ElAlmacenCeroProvisionalSoloQuedaSiUnGrupoLoUsa)
{
    // Neither file has a warehouse 0. The source's groups without a
    // warehouse go to warehouse 0, which the placeholder then stays for;
    // on warehouse 5, which the current database has, it goes again.
    for (const bool sinAlmacen : {true, false}) {
        SCOPED_TRACE(sinAlmacen);
        SetUp();
        for (const QString &ruta : {GLOB740::RutaBD, origen}) {
            BaseDatos db = DBEngine::OpenDatabase(ruta);
            Transaccion t;
            // Delivery note 1 is on warehouse 0, which is deleted below, so the notes go first.
            db.Execute(u"DELETE FROM ALBA_CAB"_s);
            // The current file already has its own warehouse 5, named D5; the source needs one as
            // well before its groups can point to it.
            if (ruta == origen)
                db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (5, 'S5')"_s);
            // Null goes only to the source's groups and only in the first round; in the other
            // three combinations the groups are on warehouse 5.
            db.Execute(u"UPDATE GRUPOS SET Almacen = ?"_s,
                       {ruta == origen && sinAlmacen ? QVariant() : QVariant(5)});
            db.Execute(u"DELETE FROM ALMACEN WHERE CODALM = 0"_s);
            t.CommitTrans();
        }
        CopiarBase().Copiar(origen, CopiarBase::ArtiFact);
        // This scope keeps the current warehouses, so 5 is still D5 and not S5, and the source's 7
        // does not arrive. Only the placeholder comes or goes.
        EXPECT_EQ(resumen(u"ALMACEN"_s), sinAlmacen ? u"0|XXXX+XXXX, 5|D5"_s : u"5|D5"_s);
        // Groups 1 and 3 come from the source and fall to 0 when they had no warehouse; group 8
        // exists only in the current file and keeps its 5 both times.
        EXPECT_EQ(resumen(u"GRUPOS"_s),
                  sinAlmacen ? u"1|S1|0, 3|S3|0, 8|D8|5"_s : u"1|S1|5, 3|S3|5, 8|D8|5"_s);
    }
}

TEST_F(CopiaBase, UnaCopiaRechazadaNoCambiaNada)
{
    // A kept delivery note on warehouse 5, which the source lacks. (The
    // invoicing tables a copy with everything adds first are schema, not data.)
    BaseFact(GLOB740::RutaBD).CrearTablasNuevas();
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(u"UPDATE ALBA_CAB SET Almacen = 5"_s);
    }
    // Taken after the invoicing tables and the changed note are in place, so that from here on any
    // difference comes from a copy.
    const QString antes = volcado();
    try {
        CopiarBase().Copiar(origen, CopiarBase::ArtiGpos);
        FAIL() << "the copy was not refused";
    } catch (const ErrorBD &e) {
        // Replacing the warehouses would leave only 0 and 7, and the note on 5 would point to
        // nothing. The error has to name the table that lacks the row.
        EXPECT_EQ(e.numero(), ErrorBD::FaltaRelacionado);
        EXPECT_TRUE(e.descripcion().contains(u"ALMACEN"_s)) << e.descripcion().toStdString();
    }
    EXPECT_EQ(volcado(), antes);
    // A refused copy must also close its transaction; one left open would take in whatever is
    // written next.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);

    // A row refused half-way: a source operator whose code is no number.
    {
        BaseDatos db = DBEngine::OpenDatabase(origen);
        // The table is rebuilt with a text key so that the source can hold a code such as 'x',
        // which the current numeric field cannot take.
        db.Execute(u"DROP TABLE OPERS"_s);
        db.Execute(u"CREATE TABLE OPERS (CODOPE TEXT, NOMOPE TEXT)"_s);
        db.Execute(u"INSERT INTO OPERS VALUES ('x', 'sin número')"_s);
    }
    // A copy of everything is used because OPERS is outside the narrower scopes; the rows already
    // copied when this one fails have to be undone too.
    EXPECT_THROW(CopiarBase().Copiar(origen, CopiarBase::Toda), ErrorBD);
    EXPECT_EQ(volcado(), antes);

    // The current database itself, and a file that is no database.
    EXPECT_THROW(CopiarBase().Copiar(GLOB740::RutaBD, CopiarBase::Toda), ErrorBD);
    const QString basura = dir.ruta(u"BASURA.MDB"_s);
    QFile f(basura);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes are all the same letter, so the file lacks the header that SQLite expects. Closing
    // it before the copy makes sure they have reached the disk.
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        CopiarBase().Copiar(basura, CopiarBase::Toda);
        FAIL() << "a file that is no database was copied";
    } catch (const ErrorBD &e) {
        EXPECT_EQ(e.numero(), ErrorBD::FormatoNoReconocido);
    }
    // Covers the last two attempts, the database copied onto itself and the unreadable file.
    EXPECT_EQ(volcado(), antes);
}

TEST_F(CopiaBase, CamposDeOtroEsquemaSeCopianUnoAUno)
{
    // An older source: its operators' code is text and the name wider than
    // the current field, with a column the current database lacks; the
    // current field the source lacks ends Null.
    {
        BaseDatos db = DBEngine::OpenDatabase(origen);
        db.Execute(u"DROP TABLE OPERS"_s);
        db.Execute(u"CREATE TABLE OPERS (CODOPE TEXT NOT NULL, NOMOPE VARCHAR(60), VIEJO INT)"_s);
        // The first name has 40 characters, too many for the current field though not for the
        // source's 60; the second fits, to show that one bad value does not spoil its neighbours.
        db.Execute(u"INSERT INTO OPERS VALUES ('12', ?, 1), ('13', 'corto', 2)"_s,
                   {QString(40, u'n')});
        db.Execute(u"ALTER TABLE ETIQUETAS DROP COLUMN SETTXT"_s);
        db.Execute(u"UPDATE ETIQUETAS SET ETQ = 'S'"_s);
    }
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // Gives the current rows a value here, so that a Null afterwards shows the copy did not
        // carry the old one over.
        db.Execute(u"UPDATE ETIQUETAS SET SETTXT = 'x'"_s);
    }
    CopiarBase().Copiar(origen, CopiarBase::Toda);
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    // The text '12' arrives as the number 12. The name that is too wide ends Null, shown as "-",
    // but its row is kept, and the extra column VIEJO is ignored.
    EXPECT_EQ(Consultas::Filas(db, u"SELECT CODOPE, NOMOPE FROM OPERS ORDER BY CODOPE"_s),
              QStringList({u"12|-"_s, u"13|corto"_s}));
    EXPECT_EQ(Consultas::Filas(db, u"SELECT NUMETQ, SETTXT FROM ETIQUETAS"_s),
              QStringList({u"2|-"_s}));
}

TEST_F(CopiaBase, LaVentanaCopiaYSeCierraOAvisaYSigue)
{
    // The portal opens its tools through a registry, so the window has to be registered before
    // Abrir can find it.
    CopiaMDB::Registrar();
    ASSERT_TRUE(HerramientasPortal::Registro().Registrada(HerramientasPortal::Copiar));
    QWidget portal;
    HerramientasPortal::Registro().Abrir(HerramientasPortal::Copiar, &portal);
    // A QPointer turns null if the window is destroyed, which lets the checks after each click ask
    // whether it still exists.
    QPointer<CopiaMDB> w = CopiaMDB::Existente();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Copiando de otra Base de Datos"_s);
    EXPECT_TRUE(w->Toda->isChecked());

    // Without a file Aceptar does nothing.
    w->Aceptar->click();
    EXPECT_TRUE(w->isVisible());

    // The current database: a message, the window stays.
    guion.responder(Dialogos::vbOK, GLOB740::RutaBD);
    w->arxs->click();
    EXPECT_EQ(w->lbpath->text(), GLOB740::RutaBD);
    w->Aceptar->click();
    ASSERT_TRUE(w);
    // Copying the database onto itself fails, and the window must turn that error into a message
    // instead of closing.
    EXPECT_TRUE(guion.textos().contains(GLOB740::CargaTexto(10999)));

    guion.responder(Dialogos::vbOK, origen);
    w->arxs->click();
    // Picks a scope other than the default, so the last checks can tell whether the window passes
    // on the chosen one.
    w->Totales->setChecked(true);
    w->Aceptar->click();
    // Closing may hide the window or destroy it, and either is accepted.
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(resumen(u"TOTPLU"_s), u"0|3|300|9"_s);
    // The operators are still the current ones, which a copy of everything would have replaced
    // with "2|S".
    EXPECT_EQ(resumen(u"OPERS"_s), u"1|D"_s);
}
