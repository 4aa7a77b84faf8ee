// Files that lack the change of one upgrade step reach the current schema
// with their rows kept, and a second start changes nothing.

#include "FicheroAntiguo.h"

#include <functional>

namespace {

using Esquema::DefTabla;

// Returns the first field of the first row. An empty result gives -999, so a missing row cannot
// pass for a stored 0.
int entero(BaseDatos &db, const QString &sql)
{
    Recordset rs = db.OpenRecordset(sql);
    return rs.Eof() ? -999 : rs.Fields(0).toInt();
}

QString texto(BaseDatos &db, const QString &sql)
{
    Recordset rs = db.OpenRecordset(sql);
    return rs.Eof() ? u"<none>"_s : rs.Fields(0).toString();
}

// The codes of the text sets come back as text, and a set named by letters
// can be stored.
void comprobarJuegosDeTextos(BaseDatos &db)
{
    // typeof shows how SQLite stored the value, so a 3 kept as a number would fail even though it
    // prints the same.
    EXPECT_EQ(filas(db, u"SELECT typeof(CODSET), CODSET FROM TEXTOSETQ"_s),
              QStringList{u"text|3"_s});
    // Label 2 has no text set, and its NULL must stay NULL instead of turning into an empty string
    // or a 0.
    EXPECT_EQ(filas(db, u"SELECT NUMETQ, typeof(SETTXT), SETTXT FROM ETIQUETAS ORDER BY NUMETQ"_s),
              (QStringList{u"1|text|3"_s, u"2|null|"_s}));
    Recordset juegos = db.OpenRecordset(u"TEXTOSETQ"_s);
    juegos.AddNew();
    juegos[u"CODSET"] = u"A"_s;
    juegos.Update();
    EXPECT_EQ(texto(db, u"SELECT CODSET FROM TEXTOSETQ WHERE CODSET='A'"_s), u"A"_s);
    // Takes the trial row out again, so the table is left with set 3 alone.
    db.Execute(u"DELETE FROM TEXTOSETQ WHERE CODSET='A'"_s);
}

// One older state of the file. The test starts from a current file, lets quitar turn it into the
// older one, runs the upgrade and then calls comprobar for what that step alone must achieve.
// comprobar may write, but what it leaves must be a current file, because a second start is then
// expected to change nothing.
struct Caso
{
    const char *nombre;
    // When true, the test insists that quitar changed the dump. Cases that touch only rows are
    // exempt from that check.
    bool esquema; // the change is one of schema, not only of rows
    std::function<void(BaseDatos &)> quitar;
    std::function<void(BaseDatos &)> comprobar;
};

// GoogleTest finds this by its name and shows the case by nombre in its messages, instead of
// printing the bytes of the struct.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

// Builds a current file with sample rows and keeps its dump as the goal of the upgrade. No old
// files are stored: each case derives its own from this one.
class FicheroAntiguo : public BaseNueva, public ::testing::WithParamInterface<Caso>
{
protected:
    void SetUp() override
    {
        BaseNueva::SetUp();
        crear();
        BaseDatos db = abrir();
        // The rows give the cases something to lose or keep: a NULL SETTXT beside a filled one,
        // and groups whose TIPO and ADDR pairs differ. Group 1 is updated and not inserted because
        // crear() has already made it.
        ejecutar(
            db,
            {
                "INSERT INTO SECCS (NMSECC, NOMSEC, IVAs) VALUES (2, 'Charcutería', '4@4@4@4@4')",
                "INSERT INTO DEPTS (SECCION, NUMDEP, NomDep, IVA) VALUES (1, 1, 'Frutas', 3)",
                "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CodBarExt) VALUES (1, 10, 'Pera', "
                "'8412345678901')",
                "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU) VALUES (1, 20, 'Uva')",
                "INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0, borrado) VALUES (1, 1, "
                "10, 99, 1)",
                "UPDATE GRUPOS SET TELEF='912345678', TK_FLAGS='10101000', OP01_C=7, IVD11=4, "
                "EnLinea=1",
                "INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, ADDR, Almacen) VALUES (2, 'Dos', 2, 1, "
                "0)",
                "INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, ADDR, Almacen) VALUES (3, 'Tres', 2, "
                "5, 0)",
                "INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, ADDR, Almacen) VALUES (4, 'Cuatro', 1, "
                "2, 0)",
                "INSERT INTO BZAS (SUGPO, NMBZA, TIPO, RZSOCIAL, MESS_R, ADDR) VALUES (1, 0, 3, "
                "'Línea 1', 50, 4)",
                "INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Inicial, Venta) VALUES (0, 1, 10, "
                "8, 3)",
                "INSERT INTO ALBA_CAB (NUMALB, PROVEE, Origen) VALUES (1, 33, 0)",
                "INSERT INTO TOTOPHOR (LINK, GRUPO, CODI, HORA, CON) VALUES (0, 1, 1, 9, 2)",
                "INSERT INTO TEXTOSETQ (CODSET, Texto) VALUES ('3', 'Tres')",
                "INSERT INTO ETIQUETAS (NUMETQ, CAMPOS, SETTXT) VALUES (1, '00', '3')",
                "INSERT INTO ETIQUETAS (NUMETQ, CAMPOS, SETTXT) VALUES (2, '00', NULL)",
            });
        // Reaches group 1 as well, which the inserts above do not touch.
        db.Execute(u"UPDATE GRUPOS SET Almacen=0"_s);
        // Taken last, once the schema and the rows are complete.
        referencia = volcado(db);
    }

    QStringList referencia;
};

// Takes something away, starts once and compares with the reference, then starts again. Both
// starts go through crear(), the same call that made the file.
TEST_P(FicheroAntiguo, LlegaAlEsquemaActualConSusFilas)
{
    const Caso &c = GetParam();
    {
        // The inner block closes this handle before crear() works on the file.
        BaseDatos db = abrir();
        c.quitar(db);
        if (c.esquema) {
            // Without this, a quitar that did nothing would let the case pass untested.
            ASSERT_NE(volcado(db), referencia) << "the case must take something away";
        }
    }
    crear();
    // The upgrade must run through without asking the user anything.
    EXPECT_TRUE(guion.preguntas().isEmpty());
    {
        BaseDatos db = abrir();
        // Compared before comprobar runs, since that may write to the file.
        EXPECT_EQ(volcado(db), referencia);
        // The rows of every case stay.
        EXPECT_EQ(texto(db, u"SELECT NOMPLU FROM PLUSES WHERE CODPLU=10"_s), u"Pera"_s);
        EXPECT_EQ(entero(db, u"SELECT count(*) FROM GRUPOS"_s), 4);
        EXPECT_EQ(texto(db, u"SELECT NOMSEC FROM SECCS WHERE NMSECC=2"_s), u"Charcutería"_s);
        // Two sections times codes 1 and 2 make 4, section 2 included, although SetUp adds it
        // after the first start.
        EXPECT_EQ(entero(db, u"SELECT count(*) FROM PLUSES WHERE CODPLU IN (1, 2)"_s), 4)
            << "every section has its free-sale PLUs";
        c.comprobar(db);
    }
    // Taken after comprobar has finished and its handle is closed, so its own writes count as part
    // of the starting point.
    const QByteArray antes = suma(GLOB740::RutaBD);
    crear();
    EXPECT_EQ(suma(GLOB740::RutaBD), antes) << "a second start changes nothing";
}

// The table of cases. Where quitar drops a column its values are lost, so comprobar expects the
// step's default there and not the value SetUp stored.
const Caso casos[] = {
    {"paso1_plus_venta_libre",
     false,
     [](BaseDatos &db) { db.Execute(u"DELETE FROM PLUSES WHERE CODPLU IN (1, 2)"_s); },
     [](BaseDatos &db) {
         EXPECT_EQ(texto(db, u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=2"_s),
                   u"VENTA LIBRE A CUERPO"_s);
     }},
    {"paso2_borrado_ofertas",
     true,
     [](BaseDatos &db) { quitarColumnas(db, u"OFERTAS"_s, {u"borrado"_s}); },
     [](BaseDatos &db) { EXPECT_EQ(entero(db, u"SELECT PRECIO_0 FROM OFERTAS"_s), 99); }},
    {"paso3_en_linea",
     true,
     [](BaseDatos &db) { quitarColumnas(db, u"GRUPOS"_s, {u"EnLinea"_s}); },
     [](BaseDatos &db) {
         // Positions count from 0. A column put back in a different place ahead of OP01_C would
         // move it away from 14.
         EXPECT_EQ(db.NombresCampos(u"GRUPOS"_s).indexOf(u"OP01_C"_s), 14);
         EXPECT_EQ(entero(db, u"SELECT OP01_C FROM GRUPOS WHERE CODGPO=1"_s), 7);
     }},
    {"paso4_sin_almacenes",
     true,
     [](BaseDatos &db) { sinStock(db); },
     [](BaseDatos &db) {
         EXPECT_EQ(
             db.OpenRecordset(u"SELECT FCHINI FROM ALMACEN WHERE CODALM=0"_s).Fields(0).toDate(),
             QDate(2024, 3, 15));
         // Group 1 and the three added groups must all end up with Almacen 0.
         EXPECT_EQ(entero(db, u"SELECT count(*) FROM GRUPOS WHERE Almacen=0"_s), 4);
         // PLUSES has no old stock figures in this case, so there is nothing to carry over. The
         // next case has them.
         EXPECT_EQ(entero(db, u"SELECT count(*) FROM MovsAlm"_s), 0);
     }},
    {"paso4_stock_en_los_plus",
     true,
     [](BaseDatos &db) {
         // Builds the older form, where the stock figures stood in three columns of PLUSES itself.
         sinStock(db);
         db.Execute(u"ALTER TABLE PLUSES ADD COLUMN STK_INI INTEGER"_s);
         db.Execute(u"ALTER TABLE PLUSES ADD COLUMN ENTRADA INTEGER"_s);
         db.Execute(u"ALTER TABLE PLUSES ADD COLUMN SALIDA INTEGER"_s);
         db.Execute(u"UPDATE PLUSES SET STK_INI=5, ENTRADA=6, SALIDA=7 WHERE CODPLU=10"_s);
         // A NULL initial stock, which must arrive as 0 and not hold back the other two figures.
         db.Execute(u"UPDATE PLUSES SET STK_INI=NULL, ENTRADA=1, SALIDA=2 WHERE CODPLU=20"_s);
         // Code 1 has an initial stock too, yet the check expects no row for it in MovsAlm.
         db.Execute(u"UPDATE PLUSES SET STK_INI=9 WHERE CODPLU=1"_s);
         db.Execute(u"DROP VIEW STOCKPLU"_s);
     },
     [](BaseDatos &db) {
         // STK_INI goes to Inicial, ENTRADA to Compra and SALIDA to Venta; the other counters
         // start at 0. So 5, 6, 7 for code 10 reads 5|0|6|0|7|0.
         EXPECT_EQ(filas(db,
                         u"SELECT CODALM, CODIGO, Inicial, Entrada, Compra, Salida, Venta, Merma "
                         "FROM MovsAlm ORDER BY CODIGO"_s),
                   (QStringList{u"0|10|5|0|6|0|7|0"_s, u"0|20|0|0|1|0|2|0"_s}));
         // 5 at the start plus 6 bought less 7 sold leaves 4. Reading it also shows that the
         // dropped view is back.
         EXPECT_EQ(entero(db, u"SELECT STOCK FROM STOCKPLU WHERE CODIGO=10"_s), 4);
     }},
    {"paso5_almacen_vacio",
     false,
     [](BaseDatos &db) {
         db.Execute(u"UPDATE GRUPOS SET Almacen=NULL"_s);
         db.Execute(u"DELETE FROM ALMACEN"_s);
     },
     [](BaseDatos &db) { EXPECT_EQ(entero(db, u"SELECT count(*) FROM ALMACEN"_s), 1); }},
    {"paso7_defectos_totophor",
     true,
     [](BaseDatos &db) {
         // Redefines the four counters as plain INTEGER with no default. The step must put the
         // defaults back, so that a row which leaves them out reads 0, while the row of hour 9
         // keeps its 2.
         for (const char16_t *c : {u"CON", u"PES", u"IMP", u"SCO"})
             definir(db, u"TOTOPHOR"_s, QString::fromUtf16(c), u"INTEGER"_s);
     },
     [](BaseDatos &db) {
         db.Execute(u"INSERT INTO TOTOPHOR (LINK, GRUPO, CODI, HORA) VALUES (0, 1, 1, 10)"_s);
         EXPECT_EQ(entero(db, u"SELECT IMP FROM TOTOPHOR WHERE HORA=10"_s), 0);
         EXPECT_EQ(entero(db, u"SELECT CON FROM TOTOPHOR WHERE HORA=9"_s), 2);
     }},
    {"paso8_qlininv",
     true,
     [](BaseDatos &db) { Esquema::ponerSqlConsulta(db, u"QLININV"_s, u"SELECT 1 AS X"_s); },
     [](BaseDatos &) {}},
    {"paso8_qlininv_perdida",
     true,
     [](BaseDatos &db) { db.Execute(u"DROP VIEW QLININV"_s); },
     [](BaseDatos &) {}},
    {"paso9_zu4ri",
     true,
     [](BaseDatos &db) {
         // Goes back to the single column that stood for both TIPO and ADDR.
         sustituir(db, u"GRUPOS"_s, {u"TIPO"_s, u"ADDR"_s}, {{u"ZU4RI"_s, u"SMALLINT"_s}});
         // Gives one value of each kind, one per group. As TIPO|ADDR the upgrade must split them
         // so: NULL into 1|0, 0 into 2|1, 5 into 2|5 and -3 into 1|2.
         db.Execute(u"UPDATE GRUPOS SET ZU4RI = CASE CODGPO WHEN 1 THEN NULL WHEN 2 THEN 0 "
                    "WHEN 3 THEN 5 ELSE -3 END"_s);
         quitarColumnas(db, u"BZAS"_s, {u"ADDR"_s});
     },
     [](BaseDatos &db) {
         EXPECT_EQ(filas(db, u"SELECT TIPO, ADDR FROM GRUPOS ORDER BY CODGPO"_s),
                   (QStringList{u"1|0"_s, u"2|1"_s, u"2|5"_s, u"1|2"_s}));
         EXPECT_EQ(db.NombresCampos(u"GRUPOS"_s).indexOf(u"OP01_C"_s), 14);
         db.Execute(u"UPDATE BZAS SET ADDR=4"_s); // the reference's value
     }},
    {"paso10_codbarext",
     true,
     [](BaseDatos &db) {
         // The index is built on the column, so it has to go first.
         db.Execute(u"DROP INDEX \"PLUSES:CodBarExt\""_s);
         quitarColumnas(db, u"PLUSES"_s, {u"CodBarExt"_s});
     },
     [](BaseDatos &db) {
         db.Execute(u"UPDATE PLUSES SET CodBarExt='8412345678901' WHERE CODPLU=10"_s);
         // PLU 10 already has this code, so the unique index must be back and refuse it for PLU
         // 20.
         EXPECT_EQ(numeroDeError([&] {
                       db.Execute(u"UPDATE PLUSES SET CodBarExt='8412345678901' WHERE CODPLU=20"_s);
                   }),
                   3022);
         // Empty text is refused by a rule and not by the index, hence 3317 and not 3022. A PLU
         // without a code holds NULL.
         EXPECT_EQ(numeroDeError(
                       [&] { db.Execute(u"UPDATE PLUSES SET CodBarExt='' WHERE CODPLU=20"_s); }),
                   3317);
     }},
    {"paso11_ivas",
     true,
     [](BaseDatos &db) {
         quitarColumnas(db, u"SECCS"_s, {u"IVAs"_s});
         quitarColumnas(db, u"DEPTS"_s, {u"IVA"_s});
     },
     [](BaseDatos &db) {
         // The 4s from SetUp went with the column, so the new one holds its default. In the same
         // way IVA below reads 1 and not 3.
         EXPECT_EQ(texto(db, u"SELECT IVAs FROM SECCS WHERE NMSECC=2"_s), u"7@7@7@7@7"_s);
         EXPECT_EQ(entero(db, u"SELECT IVA FROM DEPTS"_s), 1);
     }},
    {"paso12_telef_15",
     true,
     [](BaseDatos &db) { definir(db, u"GRUPOS"_s, u"TELEF"_s, u"VARCHAR(15)"_s); },
     [](BaseDatos &db) {
         EXPECT_EQ(texto(db, u"SELECT TELEF FROM GRUPOS WHERE CODGPO=1"_s), u"912345678"_s);
         // Widening the field must keep its place as well as its text.
         EXPECT_EQ(db.NombresCampos(u"GRUPOS"_s).indexOf(u"TELEF"_s), 7);
         Recordset g = db.OpenRecordset(u"GRUPOS"_s);
         EXPECT_EQ(g[u"TELEF"].Size(), 50);
     }},
    {"paso13_regla_mess_r",
     true,
     [](BaseDatos &db) {
         // The rule has to go first, or the 150 below could not be stored.
         sinReglaMESS_R(db);
         db.Execute(u"INSERT INTO BZAS (SUGPO, NMBZA, MESS_R) VALUES (1, 1, 150)"_s);
     },
     [](BaseDatos &db) {
         EXPECT_EQ(entero(db, u"SELECT MESS_R FROM BZAS WHERE NMBZA=1"_s), 150)
             << "rows stored before the rule are kept";
         // The old 150 stays, but a new value over the limit is refused: 101 is already too much.
         EXPECT_EQ(numeroDeError([&] { db.Execute(u"UPDATE BZAS SET MESS_R=101"_s); }), 3317);
         db.Execute(u"DELETE FROM BZAS WHERE NMBZA=1"_s);
     }},
    {"paso14_tk_flags",
     true,
     [](BaseDatos &db) {
         banderasSueltas(db);
         // The five loose flags become the first five characters of TK_FLAGS. -1 and 1 count as
         // set, 0 and NULL as clear, which gives 10101, and three zeros fill it up to 10101000.
         db.Execute(
             u"UPDATE GRUPOS SET TK_FCHA=-1, TK_HORA=0, TK_DESC=1, TK_CAMB=NULL, TK_IVAS=1"_s);
     },
     [](BaseDatos &db) {
         EXPECT_EQ(texto(db, u"SELECT TK_FLAGS FROM GRUPOS WHERE CODGPO=1"_s), u"10101000"_s);
         EXPECT_EQ(db.NombresCampos(u"GRUPOS"_s).indexOf(u"TK_FLAGS"_s), 11);
     }},
    {"paso15_ivd11_20",
     true,
     [](BaseDatos &db) {
         // Builds the ten names IVD11 to IVD20, so that they are removed in one call.
         QStringList c;
         for (int n = 11; n <= 20; ++n)
             c << u"IVD%1"_s.arg(n);
         quitarColumnas(db, u"GRUPOS"_s, c);
     },
     [](BaseDatos &db) {
         // The new columns start at 1, also in a group that existed before the upgrade.
         EXPECT_EQ(entero(db, u"SELECT IVD20 FROM GRUPOS WHERE CODGPO=3"_s), 1);
         db.Execute(u"UPDATE GRUPOS SET IVD11=4 WHERE CODGPO=1"_s); // the reference's value
     }},
    {"paso16_rzsocial_texto",
     true,
     [](BaseDatos &db) { definir(db, u"BZAS"_s, u"RZSOCIAL"_s, u"VARCHAR(255)"_s); },
     [](BaseDatos &db) { EXPECT_EQ(texto(db, u"SELECT RZSOCIAL FROM BZAS"_s), u"Línea 1"_s); }},
    {"paso17_contadores_vacios",
     false,
     [](BaseDatos &db) { db.Execute(u"UPDATE MovsAlm SET Venta=NULL, Merma=NULL"_s); },
     [](BaseDatos &db) {
         // Counters left NULL must become 0, because a sum with a NULL in it is NULL in SQL.
         EXPECT_EQ(entero(db, u"SELECT count(*) FROM MovsAlm WHERE Venta=0 AND Merma=0"_s), 1);
         db.Execute(u"UPDATE MovsAlm SET Venta=3"_s);
     }},
    {"paso18_origen",
     true,
     [](BaseDatos &db) { quitarColumnas(db, u"ALBA_CAB"_s, {u"Origen"_s}); },
     [](BaseDatos &db) { EXPECT_EQ(entero(db, u"SELECT PROVEE FROM ALBA_CAB"_s), 33); }},
    {"paso19_lineas_de_albaran",
     true,
     [](BaseDatos &db) {
         // Names no column to remove, only AlbLin. After this ALBA_LIN accepts a line of note 9,
         // which has no row in ALBA_CAB.
         quitarColumnas(db, u"ALBA_LIN"_s, {}, u"AlbLin"_s);
         ejecutar(db,
                  {"INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO) VALUES (1, 1, 10)",
                   "INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO) VALUES (9, 1, 20)"});
     },
     [](BaseDatos &db) {
         EXPECT_EQ(filas(db, u"SELECT NUMALB, CODIGO FROM ALBA_LIN"_s), QStringList{u"1|10"_s})
             << "the line without its note is gone";
         db.Execute(u"DELETE FROM ALBA_CAB"_s);
         // Deleting the note takes its line along, which shows that the link is back with its
         // cascade.
         EXPECT_EQ(entero(db, u"SELECT count(*) FROM ALBA_LIN"_s), 0);
         db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, PROVEE, Origen) VALUES (1, 33, 0)"_s);
     }},
    {"paso20_consultas_de_lineas",
     true,
     [](BaseDatos &db) {
         // Spoils one query and drops the other. Nothing is left for comprobar, since the dump
         // must already match the reference.
         Esquema::ponerSqlConsulta(db, u"QLINPED"_s, u"SELECT 1 AS __fila__, 2 AS NUMPED"_s);
         db.Execute(u"DROP VIEW QLINALB"_s);
     },
     [](BaseDatos &) {}},
    {"paso22_juegos_de_textos_por_nombre",
     true,
     [](BaseDatos &db) { juegosDeTextosNumerados(db); },
     [](BaseDatos &db) { comprobarJuegosDeTextos(db); }},
    {"paso26_exportando",
     true,
     [](BaseDatos &db) { db.Execute(u"DROP TABLE EXPORTANDO"_s); },
     [](BaseDatos &db) { EXPECT_EQ(entero(db, u"SELECT count(*) FROM EXPORTANDO"_s), 0); }},
    {"todos_los_pasos",
     true,
     [](BaseDatos &db) { esquemaAntiguo(db); },
     [](BaseDatos &db) {
         // These three values were in the file before the change and must come through the whole
         // chain of steps.
         EXPECT_EQ(texto(db, u"SELECT RZSOCIAL FROM BZAS"_s), u"Línea 1"_s);
         EXPECT_EQ(entero(db, u"SELECT MESS_R FROM BZAS"_s), 50);
         EXPECT_EQ(entero(db, u"SELECT PROVEE FROM ALBA_CAB"_s), 33);
         // Rows of the reference the old schema had no place for.
         ejecutar(db,
                  {"UPDATE GRUPOS SET TK_FLAGS='10101000', IVD11=4, EnLinea=1 WHERE CODGPO=1",
                   "UPDATE BZAS SET ADDR=4",
                   "UPDATE PLUSES SET CodBarExt='8412345678901' WHERE CODPLU=10",
                   "UPDATE SECCS SET IVAs='4@4@4@4@4' WHERE NMSECC=2",
                   "UPDATE DEPTS SET IVA=3",
                   "UPDATE ALBA_CAB SET Origen=0"});
         comprobarJuegosDeTextos(db);
     }},
};

// The names end up in the test names, so each nombre must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pasos, FicheroAntiguo, ::testing::ValuesIn(casos), [](const auto &caso) {
    return std::string(caso.param.nombre);
});

} // namespace
