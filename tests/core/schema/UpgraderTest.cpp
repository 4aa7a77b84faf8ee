/*
 * Runs the start-up's database check on files in a test folder and examines what it returns, says
 * and leaves behind. Tests that need a current file get it from crear() and reach it through
 * abrir(); some then alter it and start again. suma() shows whether the bytes of the file changed
 * and volcado() whether its content did, while a Guion collects the messages shown. The last part
 * fills the stock tables and runs one chain of statements against their relations, in which the
 * order of the steps counts.
 */
#include "BaseNueva.h"

#include <QDir>

namespace {

using Upgrader::AbrirBaseDatos;

class Apertura : public BaseNueva
{
};

TEST_F(Apertura, SinFicheroLoCreaYUnaSegundaVezNoCambiaNada)
{
    crear();
    EXPECT_TRUE(guion.preguntas().isEmpty());
    QStringList primero;
    {
        BaseDatos db = abrir();
        primero = volcado(db);
        Recordset v = db.OpenRecordset(u"version"_s);
        EXPECT_EQ(v[u"MAJOR"].toInt(), 3);
        EXPECT_EQ(v[u"MINOR"].toInt(), 2);
        EXPECT_EQ(v.RecordCount(), 1);
        Recordset s = db.OpenRecordset(u"SECCS"_s);
        EXPECT_EQ(s[u"NMSECC"].toInt(), 1);
        EXPECT_EQ(s[u"NOMSEC"].toString(), u"SECCIÓN ÚNICA"_s);
        Recordset a = db.OpenRecordset(u"ALMACEN"_s);
        EXPECT_EQ(a[u"CODALM"].toInt(), 0);
        EXPECT_EQ(a[u"FCHINI"].toDate(), QDate(2024, 3, 15));
        Recordset p = db.OpenRecordset(
            u"SELECT CODPLU, NOMPLU, CADA, MDF_PRE, PFX_BAR, PRECIO_27 FROM PLUSES ORDER BY CODPLU"_s);
        EXPECT_EQ(p[u"NOMPLU"].toString(), u"VENTA LIBRE A PESO"_s);
        EXPECT_EQ(p[u"CADA"].toInt(), 0);
        EXPECT_TRUE(p[u"MDF_PRE"].toBool());
        EXPECT_EQ(p[u"PFX_BAR"].toString(), u"0"_s);
        p.MoveNext();
        EXPECT_EQ(p[u"NOMPLU"].toString(), u"VENTA LIBRE A CUERPO"_s);
        EXPECT_EQ(p[u"CADA"].toInt(), 2);
        EXPECT_EQ(p.RecordCount(), 2);
    }
    EXPECT_EQ(gruposPorDefecto, 1);
    EXPECT_EQ(almacenDelGrupo, 0);

    const QByteArray antes = suma(GLOB740::RutaBD);
    crear();
    BaseDatos db = abrir();
    EXPECT_EQ(volcado(db), primero);
    EXPECT_EQ(gruposPorDefecto, 1);
    EXPECT_EQ(db.OpenRecordset(u"PLUSES"_s).RecordCount(), 2);
    // Closed so that the second sum, like the first, is taken with no connection of this test
    // open.
    db.Close();
    EXPECT_EQ(suma(GLOB740::RutaBD), antes) << "a current file passes the sequence untouched";
}

// Stops halfway on purpose: the template alone has no version table, no stock tables and no
// section row. The start must accept a file without a version table and bring it up to date
// instead of refusing it.
TEST_F(Apertura, LaPlantillaSolaLlegaAlEsquemaActual)
{
    {
        BaseDatos db = DBEngine::CreateDatabase(GLOB740::RutaBD);
        Esquema::crearPlantilla(db);
        EXPECT_TRUE(db.ExisteTabla(u"PLUSES"_s));
        EXPECT_TRUE(db.ExisteTabla(u"TOTOPHOR"_s));
        EXPECT_FALSE(db.ExisteTabla(u"ALMACEN"_s)) << "the upgrade creates the stock tables";
        EXPECT_FALSE(db.ExisteTabla(u"version"_s));
        EXPECT_FALSE(db.ExisteCampo(u"GRUPOS"_s, u"Almacen"_s));
        EXPECT_FALSE(db.ExisteCampo(u"ALBA_CAB"_s, u"Origen"_s));
        EXPECT_EQ(db.OpenRecordset(u"SECCS"_s).RecordCount(), 0);
    }
    crear();
    BaseDatos db = abrir();
    EXPECT_TRUE(db.ExisteTabla(u"MovsAlm"_s));
    EXPECT_TRUE(db.ExisteCampo(u"PEDI_CAB"_s, u"Almacen"_s));
    EXPECT_EQ(db.OpenRecordset(u"PLUSES"_s).RecordCount(), 2);
}

// Calls the creation directly, without a start around it. The file must already hold version 3,
// its group and its two PLUs when it appears under its name, and the unchanged sum after crear()
// confirms that nothing was missing.
TEST_F(Apertura, UnFicheroNuevoLlegaEnteroAntesDeTomarSuNombre)
{
    ASSERT_TRUE(Upgrader::CrearBaseVacia());
    EXPECT_FALSE(QFile::exists(GLOB740::RutaBD + u".nueva"_s));
    QStringList nuevo;
    {
        BaseDatos db = abrir();
        nuevo = volcado(db);
        EXPECT_EQ(db.OpenRecordset(u"SELECT MAJOR, MINOR FROM version"_s).Fields(0).toInt(), 3);
        EXPECT_EQ(db.OpenRecordset(u"GRUPOS"_s).RecordCount(), 1);
        EXPECT_EQ(db.OpenRecordset(u"PLUSES"_s).RecordCount(), 2);
    }
    EXPECT_EQ(gruposPorDefecto, 1);
    const QByteArray antes = suma(GLOB740::RutaBD);
    crear();
    EXPECT_EQ(suma(GLOB740::RutaBD), antes) << "the first start finds nothing left to do";
}

TEST_F(Apertura, LosGruposEstanEnSuSitioYLaPlantillaTieneLoQueDebe)
{
    crear();
    BaseDatos db = abrir();
    const QStringList grupos = db.NombresCampos(u"GRUPOS"_s);
    // Positions count from 0 and a missing field gives -1. OP01_C at 14 and OP20_T at 53 enclose
    // 40 columns, so one column too many or too few between them fails here.
    EXPECT_EQ(grupos.indexOf(u"OP01_C"_s), 14);
    EXPECT_EQ(grupos.indexOf(u"OP20_T"_s), 53);
    EXPECT_EQ(grupos.indexOf(u"TELEF"_s), 7);
    EXPECT_EQ(grupos.last(), u"Almacen"_s);
    for (const char16_t *v : {u"QNTPLU",
                              u"QNTGRT",
                              u"QNTOPE",
                              u"QNTDEP",
                              u"QNTHOR",
                              u"QNTOPH",
                              u"QNFPLU",
                              u"QNFGRT",
                              u"QNFOPE",
                              u"QNFDEP",
                              u"QTOPH",
                              u"QLINK",
                              u"STOCKPLU",
                              u"QLININV",
                              u"QLINPED",
                              u"QLINALB"})
        EXPECT_TRUE(db.ExisteConsulta(QString::fromUtf16(v)))
            << QString::fromUtf16(v).toStdString();
    // Takes everything from the sixth column on, so these two fields must stand last, in this
    // order, with nothing after them.
    EXPECT_EQ(db.NombresCampos(u"ALBA_CAB"_s).mid(5), (QStringList{u"Almacen"_s, u"Origen"_s}));
    EXPECT_EQ(db.CamposIndice(u"MovsAlm"_s, u"ALM"_s),
              (QStringList{u"CODALM"_s, u"SECCION"_s, u"CODIGO"_s}));
    EXPECT_TRUE(Esquema::existeRelacion(db, u"GRUPOS"_s, u"AlmGpo"_s));
    // A section above 255 fits the stock counters.
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (999, 5)"_s);
    // Needs the PLU inserted above and the warehouse 0 made at creation; AlmPlu and AlmAlm would
    // refuse the row otherwise.
    db.Execute(u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial) VALUES (0, 999, 5, 1)"_s);
    EXPECT_EQ(db.OpenRecordset(u"SELECT SECCION FROM MovsAlm"_s)[u"SECCION"].toInt(), 999);
}

TEST_F(Apertura, UnFicheroQueExisteNuncaSeReemplaza)
{
    // SQLite takes a file of zero bytes for a valid empty database, so the check itself has to
    // refuse the second content; the first lacks SQLite's header.
    for (const QByteArray &contenido : {QByteArray(4096, 'x'), QByteArray()}) {
        const QString ruta = carpeta.escribir(u"QT740.MDB"_s, contenido);
        Guion g;
        EXPECT_FALSE(AbrirBaseDatos());
        ASSERT_EQ(g.preguntas().size(), 1);
        EXPECT_TRUE(g.preguntas().at(0).texto.contains(u"no reconocido"_s));
        EXPECT_EQ(carpeta.leer(u"QT740.MDB"_s), contenido);
        EXPECT_FALSE(QFile::exists(ruta + u".nueva"_s));
        EXPECT_FALSE(Upgrader::CrearBaseVacia()) << "creation never writes over a file";
        EXPECT_EQ(carpeta.leer(u"QT740.MDB"_s), contenido);
    }
}

TEST_F(Apertura, UnaCarpetaQueNoExisteTerminaConSuMensaje)
{
    GLOB740::RutaBD = carpeta.ruta(u"nada/QT740.MDB"_s);
    EXPECT_FALSE(AbrirBaseDatos());
    EXPECT_EQ(guion.textos(),
              QStringList{u"No se encuentra la base de datos: "_s + GLOB740::RutaBD});
    EXPECT_FALSE(QDir(carpeta.ruta(u"nada"_s)).exists());
}

// The four cases share one file; each turn overwrites both numbers, so what the turn before left
// does not matter. Majors 2 and 4 are refused and the bytes stay as they were. Major 3 and a null
// major go on, and the check then writes 3 and 2 over them.
TEST_F(Apertura, VersionMayorDistintaSeRechazaSinTocarElFichero)
{
    crear();
    struct Caso
    {
        QVariant mayor;
        bool sigue;
        QString mensaje;
    };
    const Caso casos[] = {
        {2, false, u"Base de datos de versión anterior: Realizar conversión"_s},
        {4, false, u"Base de datos de versión posterior"_s},
        {3, true, {}},
        {QVariant(), true, {}},
    };
    for (const Caso &c : casos) {
        {
            BaseDatos db = abrir();
            // Minor 7 is above the current 2, yet it does not stop the start: in the accepted
            // cases it must come back as 2.
            db.Execute(u"UPDATE version SET MAJOR=?, MINOR=7"_s, {c.mayor});
        }
        const QByteArray antes = suma(GLOB740::RutaBD);
        Guion g;
        EXPECT_EQ(AbrirBaseDatos(), c.sigue);
        if (c.sigue) {
            EXPECT_TRUE(g.preguntas().isEmpty());
            BaseDatos db = abrir();
            Recordset v = db.OpenRecordset(u"version"_s);
            EXPECT_EQ(v[u"Major"].toInt(), 3);
            EXPECT_EQ(v[u"Minor"].toInt(), 2);
        } else {
            EXPECT_EQ(g.textos(), QStringList{c.mensaje});
            EXPECT_EQ(suma(GLOB740::RutaBD), antes);
        }
    }
}

TEST_F(Apertura, UnaTablaVersionEnOtrasMayusculasEsLaMisma)
{
    crear();
    {
        BaseDatos db = abrir();
        // SQLite compares table names without regard to case, so a direct rename to VERSION would
        // meet the table's own name. The detour through VERSION_ avoids that.
        db.Execute(u"ALTER TABLE version RENAME TO VERSION_"_s);
        db.Execute(u"ALTER TABLE VERSION_ RENAME TO VERSION"_s);
        // Major 2 makes the lookup visible: a version table that was not found would let the start
        // go on, as it does for the bare template.
        db.Execute(u"UPDATE VERSION SET MAJOR=2"_s);
    }
    EXPECT_FALSE(AbrirBaseDatos());
    EXPECT_EQ(guion.textos(),
              QStringList{u"Base de datos de versión anterior: Realizar conversión"_s});
}

TEST_F(Apertura, ComprobarGruposSeccionesConTablasVacias)
{
    crear();
    BaseDatos db = abrir();
    db.Execute(u"DELETE FROM GRUPOS"_s);
    db.Execute(u"DELETE FROM SECCS"_s);
    // 7 goes in before 3, so the lowest code is not the first one inserted.
    db.Execute(u"INSERT INTO ALMACEN (CODALM) VALUES (7)"_s);
    db.Execute(u"INSERT INTO ALMACEN (CODALM) VALUES (3)"_s);
    // The group rows must be gone by now: AlmGpo refuses to delete a warehouse that a group uses.
    db.Execute(u"DELETE FROM ALMACEN WHERE CODALM=0"_s);
    Upgrader::ComprobarGruposSecciones(db);
    EXPECT_EQ(almacenDelGrupo, 3) << "the lowest warehouse";
    EXPECT_EQ(db.OpenRecordset(u"GRUPOS"_s).RecordCount(), 1);
    Recordset s = db.OpenRecordset(u"SECCS"_s);
    EXPECT_EQ(s.RecordCount(), 1);
    EXPECT_EQ(s[u"NOMSEC"].toString(), u"SECCIÓN ÚNICA"_s);
    // With the rows back in place a second call must add nothing, so the counter below stays at 2.
    Upgrader::ComprobarGruposSecciones(db);
    EXPECT_EQ(gruposPorDefecto, 2) << "once at creation, once here";
}

TEST_F(Apertura, CrearCampoEnPosicion)
{
    crear();
    BaseDatos db = abrir();
    db.Execute(u"CREATE TABLE T (A, B, C)"_s);
    db.Execute(u"INSERT INTO T VALUES (1, 2, 3)"_s);
    Upgrader::CrearCampoEnPosicion(db, u"T"_s, u"X"_s, 1, Esquema::dbText, 5);
    EXPECT_EQ(db.NombresCampos(u"T"_s), (QStringList{u"A"_s, u"X"_s, u"B"_s, u"C"_s}));
    // "c" finds C whatever the case. The field keeps its own spelling and its value 3 and moves
    // from last to first: A X B C becomes C A X B.
    Upgrader::CrearCampoEnPosicion(db, u"T"_s, u"c"_s, 0, Esquema::dbLong, 0);
    EXPECT_EQ(db.NombresCampos(u"T"_s), (QStringList{u"C"_s, u"A"_s, u"X"_s, u"B"_s}))
        << "an existing field moves to the position";
    // A negative position and an unknown table are passed over without an error.
    Upgrader::CrearCampoEnPosicion(db, u"T"_s, u"A"_s, -1, Esquema::dbLong, 0);
    Upgrader::CrearCampoEnPosicion(db, u"NOHAY"_s, u"A"_s, 0, Esquema::dbLong, 0);
    EXPECT_EQ(db.NombresCampos(u"T"_s), (QStringList{u"C"_s, u"A"_s, u"X"_s, u"B"_s}));
    Recordset rs = db.OpenRecordset(u"T"_s);
    EXPECT_EQ(rs[u"C"].toInt(), 3);
    EXPECT_EQ(rs[u"X"].Size(), 5);
    // Unlike CrearCampoEnPosicion(), CrearCampo() does not accept an existing name: "b" clashes
    // with B and raises 3191.
    EXPECT_EQ(numeroDeError([&] { Upgrader::CrearCampo(db, u"T"_s, u"b"_s, Esquema::dbLong); }),
              3191);
}

// ---------------------------------------------------------------- relations

class Relaciones : public BaseNueva
{
protected:
    // Parents go in before the rows that refer to them, or the relations would refuse the inserts.
    // Warehouse 5 is used by the group and the delivery note, 6 by the order, and both have a
    // counter for PLU 10; the chain of cases below starts from there.
    void SetUp() override
    {
        BaseNueva::SetUp();
        crear();
        db = abrir();
        ejecutar(db,
                 {
                     "INSERT INTO ALMACEN (CODALM) VALUES (5)",
                     "INSERT INTO ALMACEN (CODALM) VALUES (6)",
                     "INSERT INTO PLUSES (SECCION, CODPLU) VALUES (1, 10)",
                     "INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial) VALUES (5, 1, 10, 4)",
                     "INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial) VALUES (6, 1, 10, 9)",
                     "UPDATE GRUPOS SET Almacen=5",
                     "INSERT INTO ALBA_CAB (NUMALB, Almacen) VALUES (1, 5)",
                     "INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO) VALUES (1, 1, 10)",
                     "INSERT INTO PEDI_CAB (NUMPED, Almacen) VALUES (1, 6)",
                 });
    }
    int cuenta(const QString &sql) { return db.OpenRecordset(sql).Fields(0).toInt(); }
    BaseDatos db;
};

TEST_F(Relaciones, CascadasYRestricciones)
{
    struct Caso
    {
        const char *accion;
        // 0 when the statement must succeed, 3200 when a row still in use would be deleted, 3201
        // when a row would refer to a parent that does not exist.
        int error;
        const char *comprobacion; // a count that must hold afterwards
        int esperado;
    };
    // Each statement works on what the ones before it left. Warehouse 6 becomes 16 and its counter
    // and order follow; the order is then set to null because AlmPed would block deleting 16. That
    // deletion takes one of the two counters, so 1 remains, and deleting PLU 11 takes the last.
    // "SELECT 0" as an action changes nothing and lets a second table be checked after the same
    // renumbering.
    const Caso casos[] = {
        // AlmAlm: a warehouse's counters follow it and go with it
        {"UPDATE ALMACEN SET CODALM=16 WHERE CODALM=6",
         0,
         "SELECT count(*) FROM MovsAlm WHERE CODALM=16",
         1},
        {"UPDATE PEDI_CAB SET Almacen=NULL", 0, "SELECT 0", 0},
        {"DELETE FROM ALMACEN WHERE CODALM=16", 0, "SELECT count(*) FROM MovsAlm", 1},
        // AlmPlu: a PLU's counters follow it and go with it
        {"UPDATE PLUSES SET CODPLU=11 WHERE CODPLU=10",
         0,
         "SELECT count(*) FROM MovsAlm WHERE CODIGO=11",
         1},
        {"DELETE FROM PLUSES WHERE CODPLU=11", 0, "SELECT count(*) FROM MovsAlm", 0},
        // AlmGpo, AlmAlb, AlmPed: a warehouse in use stays; renumbering follows
        {"DELETE FROM ALMACEN WHERE CODALM=5",
         3200,
         "SELECT count(*) FROM ALMACEN WHERE CODALM=5",
         1},
        {"UPDATE ALMACEN SET CODALM=15 WHERE CODALM=5",
         0,
         "SELECT count(*) FROM GRUPOS WHERE Almacen=15",
         1},
        {"SELECT 0", 0, "SELECT count(*) FROM ALBA_CAB WHERE Almacen=15", 1},
        {"UPDATE GRUPOS SET Almacen=99", 3201, "SELECT count(*) FROM GRUPOS WHERE Almacen=15", 1},
        {"INSERT INTO PEDI_CAB (NUMPED, Almacen) VALUES (2, 98)",
         3201,
         "SELECT count(*) FROM PEDI_CAB",
         1},
        {"UPDATE ALBA_CAB SET Almacen=97",
         3201,
         "SELECT count(*) FROM ALBA_CAB WHERE Almacen=15",
         1},
        {"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO) VALUES (15, 1, 77)",
         3201,
         "SELECT count(*) FROM MovsAlm",
         0},
        // a delivery note's lines go with it
        {"DELETE FROM ALBA_CAB WHERE NUMALB=1", 0, "SELECT count(*) FROM ALBA_LIN", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.accion);
        EXPECT_EQ(numeroDeError([&] { db.Execute(QString::fromUtf8(c.accion)); }), c.error);
        // Counted after refused statements too, to show that they changed nothing.
        EXPECT_EQ(cuenta(QString::fromUtf8(c.comprobacion)), c.esperado);
    }
}

} // namespace
