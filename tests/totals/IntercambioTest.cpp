// Export of periods to a totals exchange file and its import, driven tick by
// tick as the windows' timers would: file bytes, deletion after writing,
// hold and skip, destination names, import sections as transactions.

#include "BaseTotales.h"

#include "ConLocale.h"
#include "DiscoPequeno.h"
#include "ExportacionTotales.h"
#include "FinesDeLinea.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "ImportacionTotales.h"
#include "Periodos.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Drives whole exports and imports of totals between a test database and files in a temporary
// folder. The fixture stores two periods; ExportacionTotales counts their rows, waits or goes on,
// writes one section per period and may delete it, while ImportacionTotales reads a section's
// header, waits, and stores its lines inside a transaction. Both advance only when Tick is called,
// so the tests can stop between two lines and look at state, file and tables. File names are
// resolved against the global DirTrabajo, which the fixture points at its folder and restores
// afterwards.
const QByteArray kCab1 = "*x-15 marzo 2024\r\n*15/03/2024 00:00:00  15/03/2024 23:59:59\r\n";
// What period 1 gives in the own layout, in order of kind: two PLU rows, the grand total and
// operator 12 at 9 hours. Each line is 50 characters and a line end, 52 bytes, a size
// HoldResumeAndSkip counts on.
const QByteArray kLineas1 = "01000100100012340000150000000000000000002500000003\r\n"
                            "01000100100012350000000001000000000000000000000001\r\n"
                            "02000100100000010000150100000000000000002500000004\r\n"
                            "07000100100012090000000007000000000000000000000002\r\n";
// Period 2 is of kind 5, so its description goes without a date, and having no rows it is written
// as these two lines alone.
const QByteArray kCab2 = "*x\r\n*15/03/2024 09:00:00  17/03/2024 20:00:00\r\n";

class Intercambio : public BaseTotales
{
protected:
    // The base comes first because the folder and the database used below are its own. The Spanish
    // locale must be in place before any export, as the header of period 1 carries the month's
    // name, "marzo".
    void SetUp() override
    {
        BaseTotales::SetUp();
        m_locale = std::make_unique<ConLocale>(kEspana);
        m_dirAntes = GLOB740::DirTrabajo;
        GLOB740::DirTrabajo = carpeta.ruta();
        // Period 1, a day with four lines; period 2, of kind 5 and empty.
        periodo(1, 1, dia(2024, 3, 15), dia(2024, 3, 15, 23, 59, 59));
        // The numbers after the table are period, group, code, Con, Pes, Imp and Sco, not the
        // order of the fields in a line.
        fila(u"TOTPLU"_s, 1, 1, 1234, 3, 2500, 150000, 0);
        fila(u"TOTPLU"_s, 1, 1, 1235, 1, 0, 1, 0);
        fila(u"TOTGRT"_s, 1, 1, 1, 4, 2500, 150100, 0);
        // Period, group, operator, hour, Con and Imp: the row that becomes 00012 and 09 in the
        // last line of kLineas1.
        filaHora(1, 1, 12, 9, 2, 7);
        periodo(2, 5, dia(2024, 3, 15, 9), dia(2024, 3, 17, 20));
    }
    // Undone in reverse order, with the base last. DirTrabajo is global, so a value left behind
    // would send a later test's files to a folder that is no longer its own.
    void TearDown() override
    {
        GLOB740::DirTrabajo = m_dirAntes;
        m_locale.reset();
        BaseTotales::TearDown();
    }

    // Plays the window's timer until the export waits for the user, is held or ends. The limit of
    // 1000 ticks turns an export that never stops into a failed check instead of a test that
    // hangs.
    static void hastaParar(ExportacionTotales &x)
    {
        for (int i = 0; i < 1000 && x.Corriendo() && !x.Terminado(); ++i)
            x.Tick(0);
    }
    // An import is followed by its Corriendo alone; whether it ended well (5), stopped (4) or
    // failed (6) is read from Estado afterwards.
    static void hastaParar(ImportacionTotales &x)
    {
        for (int i = 0; i < 1000 && x.Corriendo(); ++i)
            x.Tick(0);
    }
    bool existe(qint32 link)
    {
        return valor(u"SELECT COUNT(*) FROM COLUMNA WHERE LINK = ?"_s, {link}).toInt() == 1;
    }

    QString m_dirAntes;
    std::unique_ptr<ConLocale> m_locale;
};

TEST_F(Intercambio, ExportAllWritesSectionsThenDeletes)
{
    ExportacionTotales x;
    ASSERT_TRUE(x.LinkHandle({1, 2}));
    x.Qtm = false;
    x.Borrar = true;
    x.Destino = u"ventas"_s;
    hastaParar(x);
    EXPECT_EQ(x.Estado(), 1);
    // Two PLU rows, one grand total and one operator per hour; header lines are not counted.
    EXPECT_EQ(x.PorEscribir(), 4);
    EXPECT_EQ(x.Aviso(), u"Se exportarán 4 Totales"_s);
    x.TodosOK();
    hastaParar(x);
    EXPECT_TRUE(x.Terminado());
    EXPECT_FALSE(x.Fallo());
    EXPECT_EQ(carpeta.leer(u"ventas.EXP"_s), kCab1 + kLineas1 + kCab2);
    EXPECT_FALSE(existe(1));
    EXPECT_FALSE(existe(2));
    // Deleting a period takes its rows in the totals tables with it, not just its entry in
    // COLUMNA.
    EXPECT_EQ(totales(), QStringList());
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

TEST_F(Intercambio, StepByStepAppendsAndWaits)
{
    carpeta.escribir(u"v.txt"_s, "antes\r\n");
    ExportacionTotales x;
    ASSERT_TRUE(x.LinkHandle({2, 1}));
    x.Destino = u"v.txt"_s;
    x.Qtm = true;
    // Counting: one kind per step; marks show "XX" until counted.
    x.Tick(0);
    EXPECT_EQ(x.Aviso(),
              u"Se exportarán PLUs: 0, General: XX, Dept.: XX, Opera. : XX, Horarios: XX"_s);
    hastaParar(x);
    x.XporYA();
    hastaParar(x);
    // The next period is counted and waits for the user.
    EXPECT_EQ(x.Estado(), 1);
    // A period leaves the list once written, so the list is what remains to be done.
    EXPECT_EQ(x.Lista(), QList<qint32>{1});
    x.XporYA();
    hastaParar(x);
    EXPECT_EQ(x.Estado(), 6);
    EXPECT_EQ(x.Aviso(), u"Exportación realizada"_s);
    EXPECT_FALSE(x.Terminado());
    EXPECT_EQ(carpeta.leer(u"v.txt"_s),
              "antes\r\n" + kCab2 + kCab1 +
                  "010112340000150000000000000000002500000003\r\n"
                  "010112350000000001000000000000000000000001\r\n"
                  "020000010000150100000000000000002500000004\r\n"
                  "070112090000000007000000000000000000000002\r\n");
    EXPECT_TRUE(existe(1));
}

// Cancelar depends on the state: while writing it holds the export, when held it gives the period
// up, and while the next one is being counted it drops that one too. XporYA resumes a held export
// where it was.
TEST_F(Intercambio, HoldResumeAndSkip)
{
    ExportacionTotales x;
    ASSERT_TRUE(x.LinkHandle({1, 2}));
    x.Destino = u"p"_s;
    x.Qtm = false;
    x.Borrar = true;
    hastaParar(x);
    x.XporYA();
    x.Tick(0);
    EXPECT_EQ(x.Escritas(), 1);
    // One tick writes one line, here one of four.
    EXPECT_EQ(x.Progreso(), 25);
    x.Cancelar();
    EXPECT_EQ(x.Estado(), 3);
    // A tick that comes while held must do nothing, as a timer may still fire after the user's
    // click.
    x.Tick(0);
    EXPECT_FALSE(x.Corriendo());
    EXPECT_EQ(x.Escritas(), 1);
    x.XporYA();
    x.Tick(0);
    EXPECT_EQ(x.Escritas(), 2);
    x.TodosKO();
    EXPECT_EQ(x.Estado(), 3);
    // Skipping a held period keeps what was written and deletes nothing.
    x.Cancelar();
    EXPECT_FALSE(x.FicheroAbierto());
    // The header and two lines of 52 bytes, 104 in all. Borrar was set, yet period 1 stays: only a
    // period written to its end is deleted.
    EXPECT_EQ(carpeta.leer(u"p.EXP"_s), kCab1 + kLineas1.left(104));
    EXPECT_EQ(x.Lista(), QList<qint32>{2});
    EXPECT_EQ(x.Estado(), 0);
    EXPECT_TRUE(existe(1));
    // Period 2 was the last of the list, so dropping it ends the export.
    x.Cancelar();
    EXPECT_TRUE(x.Terminado());
}

TEST_F(Intercambio, RefundsGoOutInTheSignedForm)
{
    // A return of a PLU not sold that day leaves its row below zero.
    fila(u"TOTPLU"_s, 2, 1, 77, -1, 0, -250, 0);
    // The two flags are the "QTM" layout and deletion. XportRemoto runs with nobody present: it
    // does not wait between periods and reports by its result.
    EXPECT_TRUE(ExportacionTotales::XportRemoto({2}, false, true, u"d"_s));
    EXPECT_EQ(carpeta.leer(u"d.EXP"_s),
              kCab2 + "0100010010000077-000000250000000000000000000-00001\r\n");
    EXPECT_FALSE(existe(2));
}

// Con has six characters and 1000000 needs seven. The period is refused as a whole: none of its
// lines reaches the file and its rows stay, since deleting it would lose the row that could not be
// written.
TEST_F(Intercambio, ValueThatDoesNotFitKeepsItsPeriod)
{
    fila(u"TOTDEP"_s, 1, 1, 3, 1000000);
    carpeta.escribir(u"r.EXP"_s, "viejo\r\n");
    EXPECT_FALSE(ExportacionTotales::XportRemoto({1, 2}, false, true, u"r"_s));
    EXPECT_TRUE(existe(1));
    // One refused period does not stop the list: period 2 is written and deleted, though the
    // result for the whole call is false.
    EXPECT_FALSE(existe(2));
    EXPECT_EQ(carpeta.leer(u"r.EXP"_s), "viejo\r\n" + kCab2);
    EXPECT_TRUE(guion.preguntas().isEmpty());

    // With the user there, a message of its own.
    ExportacionTotales x;
    ASSERT_TRUE(x.LinkHandle({1}));
    x.Destino = u"r"_s;
    x.Borrar = true;
    hastaParar(x);
    x.XporYA();
    hastaParar(x);
    // Exactly one message for the period.
    ASSERT_EQ(guion.preguntas().size(), 1);
    // The message names the row.
    EXPECT_EQ(guion.preguntas()[0].texto,
              GLOB740::CargaTexto(10446) + u"\nFila: Departmtos, grupo 1, código 3"_s);
    EXPECT_TRUE(existe(1));
    EXPECT_EQ(carpeta.leer(u"r.EXP"_s), "viejo\r\n" + kCab2);
}

// A name is taken inside DirTrabajo. It gets .EXP only if it has no extension, and one that climbs
// out of the folder or is absolute gives an empty path, which counts as a file that cannot be
// opened.
TEST_F(Intercambio, DestinationNames)
{
    const QString home = carpeta.ruta();
    EXPECT_EQ(ExportacionTotales::RutaDestino(u"x"_s), home + u"/x.EXP"_s);
    EXPECT_EQ(ExportacionTotales::RutaDestino(u"x.txt"_s), home + u"/x.txt"_s);
    EXPECT_EQ(ExportacionTotales::RutaDestino(u"../x"_s), QString());
    EXPECT_EQ(ExportacionTotales::RutaDestino(u"/tmp/x"_s), QString());

    // Unattended: no message, false, nothing deleted.
    EXPECT_FALSE(ExportacionTotales::XportRemoto({1}, false, true, u"../x"_s));
    EXPECT_TRUE(guion.preguntas().isEmpty());
    EXPECT_TRUE(existe(1));
    EXPECT_FALSE(QFile::exists(home + u"/../x.EXP"_s));

    // With the user: message 10428 and back to state 1, to type another.
    ExportacionTotales x;
    ASSERT_TRUE(x.LinkHandle({1}));
    x.Destino = u"../x"_s;
    x.Qtm = false;
    hastaParar(x);
    x.XporYA();
    EXPECT_EQ(guion.textos(), QStringList{u"No es posible abrir el fichero"_s});
    // Back to waiting, with the period still in the list and its count done, so another name and a
    // second XporYA are enough.
    EXPECT_EQ(x.Estado(), 1);
    EXPECT_FALSE(x.Terminado());
    x.Destino = u"bien"_s;
    x.XporYA();
    hastaParar(x);
    EXPECT_EQ(x.Estado(), 6);
    EXPECT_EQ(carpeta.leer(u"bien.EXP"_s), kCab1 + kLineas1);

    // Missing periods and empty lists are refused.
    ExportacionTotales y;
    EXPECT_FALSE(y.LinkHandle({}));
    // One missing period refuses the list, even though period 1 exists.
    EXPECT_FALSE(y.LinkHandle({77, 1}));
    EXPECT_FALSE(ExportacionTotales::XportRemoto({77}, false, false, u"z"_s));
}

TEST_F(Intercambio, FailedWriteDeletesNothing)
{
    // A file system of its own, small enough to be filled by the test. Where it cannot be mounted
    // the test is skipped, not failed.
    DiscoPequeno disco(64);
    if (!disco.montado())
        GTEST_SKIP() << "no small disk here";
    GLOB740::DirTrabajo = disco.ruta();
    // More lines than the file's first block of the disk holds.
    for (int codi = 1; codi <= 200; ++codi)
        fila(u"TOTOPE"_s, 1, 1, codi, 1);
    ExportacionTotales x;
    // Without a user the export goes from counting (0) straight to writing (2), so the loop below
    // can wait for 2 without calling XporYA.
    x.Desatendido = true;
    ASSERT_TRUE(x.LinkHandle({1}));
    x.Destino = u"lleno"_s;
    x.Borrar = true;
    x.Tick(0);
    while (x.Estado() == 0)
        x.Tick(0);
    ASSERT_EQ(x.Estado(), 2);
    // Filled only now, when counting is over and writing has begun: the failure has to come from a
    // write, not from opening the file.
    disco.llenar();
    hastaParar(x);
    EXPECT_TRUE(x.Fallo());
    EXPECT_TRUE(existe(1));
    // Neither the destination nor the finished file beside it may remain, and no note either; a
    // note would make the next start try to finish an export that never was.
    EXPECT_FALSE(QFile::exists(disco.ruta(u"lleno.EXP"_s)));
    EXPECT_FALSE(QFile::exists(ExportacionTotales::RutaTerminada(disco.ruta(u"lleno.EXP"_s))));
    EXPECT_EQ(valor(u"SELECT count(*) FROM EXPORTANDO"_s).toInt(), 0);
}

// An export with deletion notes its file in the commit that deletes the
// period, and only then puts the finished file in place. What a kill in
// between leaves (the period gone, the finished file beside the
// destination, the note) is finished at the next start or export: the
// section reaches the file once.
TEST_F(Intercambio, AnExportCutShortIsFinishedOnce)
{
    const QByteArray s1 = kCab1 + kLineas1;
    struct Caso
    {
        const char *nombre;
        QByteArray fichero;   // the destination as the kill left it
        QByteArray terminado; // the finished file beside it, if any
        bool alArrancar;      // finished by the start, else by the next export
    };
    const Caso casos[] = {
        {"before the file was in place", "viejo\r\n", "viejo\r\n" + s1, false},
        {"before the note was removed", "viejo\r\n" + s1, QByteArray(), false},
        {"finished by the start", "viejo\r\n", "viejo\r\n" + s1, true},
    };
    const QString ruta = carpeta.ruta(u"ventas.EXP"_s);
    // The path comes from the class itself, so the test puts the file where recovery will look for
    // it.
    const QString temporal = ExportacionTotales::RutaTerminada(ruta);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        carpeta.escribir(u"ventas.EXP"_s, c.fichero);
        // Cases share folder and database, so what an earlier one left is cleared before the state
        // of this one is set up.
        QFile::remove(temporal);
        // A null array means that no finished file exists, as after it has been moved into place.
        // The note alone is then left, and must not add the section again.
        if (!c.terminado.isNull())
            carpeta.escribir(QFileInfo(temporal).fileName(), c.terminado);
        // Sets up by hand what the commit leaves: the period gone and the file's full path noted
        // in EXPORTANDO.
        db.Execute(u"DELETE FROM COLUMNA WHERE LINK = 1"_s);
        db.Execute(u"INSERT INTO EXPORTANDO (FICHERO) VALUES (?)"_s, {ruta});
        if (c.alArrancar) {
            ExportacionTotales::TerminarPendientes();
            EXPECT_EQ(carpeta.leer(u"ventas.EXP"_s), "viejo\r\n" + s1);
        } else {
            // The pending file is finished before the new section is added, so period 1 comes
            // before period 2. In the second case the file already had it, and the result is the
            // same.
            EXPECT_TRUE(ExportacionTotales::XportRemoto({2}, false, true, u"ventas"_s));
            EXPECT_EQ(carpeta.leer(u"ventas.EXP"_s), "viejo\r\n" + s1 + kCab2);
            EXPECT_FALSE(existe(2));
        }
        EXPECT_FALSE(QFile::exists(temporal));
        EXPECT_EQ(valor(u"SELECT count(*) FROM EXPORTANDO"_s).toInt(), 0);
        // The export deleted period 2, which the next case and the last check need again.
        if (!existe(2))
            periodo(2, 5, dia(2024, 3, 15, 9), dia(2024, 3, 17, 20));
    }
    // A whole export leaves no note and nothing beside its file.
    EXPECT_TRUE(ExportacionTotales::XportRemoto({2}, false, true, u"otro"_s));
    EXPECT_EQ(carpeta.leer(u"otro.EXP"_s), kCab2);
    EXPECT_FALSE(existe(2));
    EXPECT_EQ(valor(u"SELECT count(*) FROM EXPORTANDO"_s).toInt(), 0);
    EXPECT_FALSE(QFile::exists(ExportacionTotales::RutaTerminada(carpeta.ruta(u"otro.EXP"_s))));
}

// ---- Import ----------------------------------------------------------------

TEST_F(Intercambio, ImportTwiceAddsOrReplaces)
{
    ASSERT_TRUE(ExportacionTotales::XportRemoto({1}, false, false, u"a"_s));
    const QStringList antes = totales();
    ImportacionTotales im;
    im.AbrirFichero(carpeta.ruta(u"a.EXP"_s));
    ASSERT_EQ(im.Estado(), 1);
    EXPECT_EQ(im.TipoPeriodo(), 1);
    // Not a number from the file, which has none, but the stored period with the same kind and
    // dates.
    EXPECT_EQ(im.Periodo(), 1);
    EXPECT_EQ(im.Descripcion(), u"x-15 marzo 2024"_s);
    im.BorrPrevio = false;
    im.Haz();
    hastaParar(im);
    EXPECT_EQ(im.Estado(), 5);
    EXPECT_EQ(im.Lineas(), 4);
    EXPECT_FALSE(im.FicheroAbierto());
    // Twice the exported values: Con 3 + 3, Pes 2500 + 2500, Imp 150000 + 150000. The rows per
    // hour are matched by operator and hour together.
    EXPECT_EQ(filas(u"SELECT CON, PES, IMP, SCO FROM TOTPLU WHERE LINK = 1 ORDER BY CODI"_s),
              (QStringList{u"6|5000|300000|0"_s, u"2|0|2|0"_s}));
    EXPECT_EQ(filas(u"SELECT CODI, HORA, CON, IMP FROM TOTOPHOR WHERE LINK = 1"_s),
              QStringList{u"12|9|4|14"_s});

    // Replacing: the period comes again under a new number, once.
    im.AbrirFichero(carpeta.ruta(u"a.EXP"_s));
    im.BorrPrevio = true;
    im.Haz();
    hastaParar(im);
    EXPECT_EQ(im.Estado(), 5);
    EXPECT_FALSE(existe(1));
    QStringList despues = totales();
    // Periods 1 and 2 existed, so the new one is 3. Its number is changed back to 1 in the text so
    // that the rest of each row can be compared with the state before the first import.
    for (QString &f : despues)
        f.replace(QRegularExpression(u"^(\\w+)\\|3\\|"_s), u"\\1|1|"_s);
    EXPECT_EQ(despues, antes);
    EXPECT_EQ(filas(u"SELECT LINK, TIPO, DESCR, stkABLE FROM COLUMNA WHERE TIPO = 1"_s),
              QStringList{u"3|1|x-15 marzo 2024|true"_s});
}

// Adding must treat a stored null as zero, because in SQL null plus 7 is null and the file's value
// would be lost. Con is 0 in the line, so the stored 3 shows that the row was added to and not
// replaced.
TEST_F(Intercambio, StoredNullTakesTheFileValue)
{
    db.Execute(u"UPDATE TOTPLU SET PES = NULL WHERE CODI = 1234"_s);
    carpeta.escribir(u"n.EXP"_s,
                     kCab1 + "0100010010001234"
                             "0000000000"
                             "0000000000"
                             "00000007"
                             "000000\r\n");
    ImportacionTotales im;
    im.AbrirFichero(carpeta.ruta(u"n.EXP"_s));
    im.BorrPrevio = false;
    im.Haz();
    hastaParar(im);
    EXPECT_EQ(im.Estado(), 5);
    EXPECT_EQ(filas(u"SELECT CON, PES FROM TOTPLU WHERE LINK = 1 AND CODI = 1234"_s),
              QStringList{u"3|7"_s});
}

// The file runs from Friday to Sunday and ends at the same second as the stored week of 11 to 17
// March. Taken for a week it would match that period and change it; as kind 5 it becomes a new
// one, number 6.
TEST_F(Intercambio, WeekendIsNoWeek)
{
    periodo(5, 2, dia(2024, 3, 11), dia(2024, 3, 17, 23, 59, 59));
    fila(u"TOTPLU"_s, 5, 1, 1, 1);
    carpeta.escribir(u"f.EXP"_s,
                     "*Feria\r\n*15/03/2024 00:00:00  17/03/2024 23:59:59\r\n"
                     "01000100100000010000000001000000000000000000000001\r\n");
    ImportacionTotales im;
    im.AbrirFichero(carpeta.ruta(u"f.EXP"_s));
    ASSERT_EQ(im.Estado(), 1);
    EXPECT_EQ(im.TipoPeriodo(), 5);
    EXPECT_FALSE(im.Existe());
    im.Haz();
    hastaParar(im);
    EXPECT_EQ(im.Estado(), 5);
    EXPECT_TRUE(existe(5));
    EXPECT_EQ(filas(u"SELECT TIPO, DESCR FROM COLUMNA WHERE LINK = 6"_s),
              QStringList{u"5|Feria"_s});
}

// The last line has 49 characters, one less than the own layout. Each section is a transaction:
// "Uno" was committed when its end was reached, while "Dos" disappears with its header and the
// good line already stored. The empty line between them is skipped.
TEST_F(Intercambio, BadLineRollsBackItsSectionOnly)
{
    carpeta.escribir(u"b.EXP"_s,
                     "*Uno\r\n*10/03/2024 00:00:00  10/03/2024 23:59:59\r\n"
                     "01000100100000010000000001000000000000000000000001\r\n\r\n"
                     "*Dos\r\n*11/03/2024 00:00:00  11/03/2024 23:59:59\r\n"
                     "01000100100000010000000001000000000000000000000001\r\n"
                     "0100010010000001000000000100000000000000000000001\r\n");
    ImportacionTotales im;
    im.AbrirFichero(carpeta.ruta(u"b.EXP"_s));
    im.hazTodos();
    hastaParar(im);
    EXPECT_EQ(im.Estado(), 6);
    EXPECT_EQ(im.Mensaje(), u"ERROR: El fichero contiene líneas no reconocibles"_s);
    EXPECT_EQ(filas(u"SELECT DESCR FROM COLUMNA WHERE TIPO = 1 ORDER BY LINK"_s),
              (QStringList{u"x"_s, u"Uno"_s}));
    // The fixture's periods are 1 and 2, so a higher number can only come from the file: the row
    // of "Uno".
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM TOTPLU WHERE LINK > 2"_s).toInt(), 1);
    // No transaction may stay open after an error, or later work would fall inside it.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
}

// Every line end reads alike; empty lines are skipped, except between the
// two header lines, where nothing may stand.
TEST_F(Intercambio, ImportReadsAnyLineEnd)
{
    const QStringList cabecera{u"*Feria"_s, u"*10/03/2024 00:00:00  10/03/2024 23:59:59"_s};
    // The third line is in the "QTM" layout: both may be mixed within a section, as each line is
    // recognised by itself.
    const QStringList lineas{u"01000100100000010000000001000000000000000000000001"_s,
                             u"01000100100000020000000002000000000000000000000002"_s,
                             u"010112340000000003000000000000000000000003"_s};
    std::vector<FinesDeLinea::Caso> casos = FinesDeLinea::Casos(lineas);
    // The line ends vary in the data only; the header stays fixed, so cases with empty lines can
    // be used here.
    for (FinesDeLinea::Caso &c : casos)
        c.bytes.prepend("*Feria\r\n*10/03/2024 00:00:00  10/03/2024 23:59:59\r\n");
    // Now the header's ends vary too. Cases with empty lines are left out, since one could fall
    // between the two header lines.
    for (const FinesDeLinea::Caso &c : FinesDeLinea::Casos(cabecera + lineas))
        if (!c.lineas.contains(QString()))
            casos.push_back(c);
    for (const FinesDeLinea::Caso &c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        carpeta.escribir(u"f.EXP"_s, c.bytes);
        ImportacionTotales im;
        im.AbrirFichero(carpeta.ruta(u"f.EXP"_s));
        ASSERT_EQ(im.Estado(), 1);
        EXPECT_EQ(im.Descripcion(), u"Feria"_s);
        // Each round imports the same day into the same database with BorrPrevio as it comes,
        // which replaces the day stored before. If it added, the second round would give 2, 4 and
        // 6.
        im.Haz();
        hastaParar(im);
        EXPECT_EQ(im.Estado(), 5);
        EXPECT_EQ(im.Lineas(), 3);
        EXPECT_EQ(filas(u"SELECT t.CODI, t.IMP, t.CON FROM TOTPLU t JOIN COLUMNA c "
                        "ON c.LINK = t.LINK WHERE c.DESCR = 'Feria' ORDER BY t.CODI"_s),
                  (QStringList{u"1|1|1"_s, u"2|2|2"_s, u"1234|3|3"_s}));
    }
}

// Fields are rounded to whole numbers, a half to the even neighbour; a value
// (or a sum with the stored one) that its column or the file's own layout
// cannot hold stops the import at that line, which the message names, and
// its section is not kept.
TEST_F(Intercambio, ImportRoundsAndRefusesValuesPastTheirColumns)
{
    const QByteArray cab = "*Feria\r\n*10/03/2024 00:00:00  10/03/2024 23:59:59\r\n";
    // 3.5 gives 4, 2.5 and 1.5 both give 2, and 1.4 gives 1.
    carpeta.escribir(u"r.EXP"_s,
                     cab + "0100010010000001"
                           "00000003.5"
                           "00000002.5"
                           "000001.5"
                           "0001.4\r\n");
    ImportacionTotales im;
    im.AbrirFichero(carpeta.ruta(u"r.EXP"_s));
    im.Haz();
    hastaParar(im);
    EXPECT_EQ(im.Estado(), 5);
    EXPECT_EQ(filas(u"SELECT t.IMP, t.SCO, t.PES, t.CON FROM TOTPLU t JOIN COLUMNA c "
                    "ON c.LINK = t.LINK WHERE c.DESCR = 'Feria'"_s),
              QStringList{u"4|2|2|1"_s});

    struct Caso
    {
        const char *nombre;
        QByteArray contenido;
        bool acumular;
        // The line the message must name, counted from 1 with the two header lines included: after
        // the header and one good line, the bad one is the fourth.
        int linea;
    };
    const QByteArray buena = "01000100100000010000000001000000000000000000000001\r\n";
    // Some values pass one limit and fail another: group 10000 fits in 16 bits but not in four
    // digits, and 1E9 fits in 32 bits but not in the six digits of Con. In the last case the line
    // is good by itself, and the stored 3 plus 999997 makes 1000000.
    const Caso casos[] = {
        {"QTM group past 16 bits and 4 digits",
         cab + buena + "020999990000000001000000000000000000000001\r\n",
         false,
         4},
        {"QTM group past 4 digits",
         cab + "020100000000000001000000000000000000000001\r\n",
         false,
         3},
        {"amount past 32 bits",
         cab + buena + buena +
             "0100010010000001"
             "9999999999"
             "0000000000"
             "00000000"
             "000001\r\n",
         false,
         5},
        {"count written with an exponent",
         cab + "0100010010000001"
               "0000000001"
               "0000000000"
               "00000000"
               "1E9   \r\n",
         false,
         3},
        {"code past 32 bits",
         cab + "010001001" + "1E10   " + "0000000001000000000000000000000001\r\n",
         false,
         3},
        {"sum past the count's six digits",
         kCab1 + "01000100100012340000000000000000000000000000999997\r\n",
         true,
         3},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList antes = totales();
        carpeta.escribir(u"m.EXP"_s, c.contenido);
        ImportacionTotales mala;
        mala.AbrirFichero(carpeta.ruta(u"m.EXP"_s));
        ASSERT_EQ(mala.Estado(), 1);
        mala.BorrPrevio = !c.acumular;
        mala.Haz();
        hastaParar(mala);
        EXPECT_EQ(mala.Estado(), 6);
        EXPECT_EQ(mala.Mensaje(),
                  u"ERROR: La línea %1 del fichero tiene un valor que no cabe en su campo"_s.arg(
                      c.linea));
        // With BorrPrevio the period stored before is to be removed as well, and that must be
        // undone along with the lines already read.
        EXPECT_EQ(totales(), antes);
        EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    }
}

// Both periods were deleted by the export, so the import creates them anew. hazTodos goes on to
// the second section without waiting, and a section with no lines still gives its period.
TEST_F(Intercambio, TwoSectionsWithImportAll)
{
    ASSERT_TRUE(ExportacionTotales::XportRemoto({1, 2}, false, true, u"d"_s));
    ImportacionTotales im;
    im.AbrirFichero(carpeta.ruta(u"d.EXP"_s));
    EXPECT_FALSE(im.Existe());
    im.hazTodos();
    hastaParar(im);
    EXPECT_EQ(im.Estado(), 5);
    EXPECT_EQ(im.Lineas(), 4);
    EXPECT_EQ(filas(u"SELECT TIPO FROM COLUMNA ORDER BY LINK"_s), (QStringList{u"1"_s, u"5"_s}));
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM TOTPLU"_s).toInt(), 2);
}

// Alto while running only asks for the stop (3); the next tick undoes the section, closes the file
// and goes to 4. A second Alto then returns to 0.
TEST_F(Intercambio, StopRollsBackAndClosesTheFile)
{
    ASSERT_TRUE(ExportacionTotales::XportRemoto({1}, false, true, u"s"_s));
    ImportacionTotales im;
    im.AbrirFichero(carpeta.ruta(u"s.EXP"_s));
    im.Haz();
    im.Tick(0);
    EXPECT_EQ(im.Lineas(), 1);
    // The code as it stands in the line, with its zeros.
    EXPECT_EQ(im.CodigoActual(), u"0001234"_s);
    im.Alto();
    EXPECT_EQ(im.Estado(), 3);
    im.Tick(0);
    EXPECT_EQ(im.Estado(), 4);
    EXPECT_FALSE(im.FicheroAbierto());
    EXPECT_FALSE(im.Corriendo());
    // Period 1 was deleted by the export and its new entry is undone with the row, which leaves
    // period 2 alone.
    EXPECT_EQ(filas(u"SELECT LINK FROM COLUMNA"_s), QStringList{u"2"_s});
    EXPECT_EQ(totales(), QStringList());
    im.Alto();
    EXPECT_EQ(im.Estado(), 0);
}

// A file that opens but has no header ends in state 6 without a message box; one that cannot be
// opened shows a message and goes back to 0. The same object is used throughout, so an error must
// not prevent opening another file.
TEST_F(Intercambio, FilesWithoutHeaderOrMissing)
{
    carpeta.escribir(u"vacio.EXP"_s, "");
    carpeta.escribir(u"datos.EXP"_s, kLineas1);
    ImportacionTotales im;
    for (const QString &n : {u"vacio.EXP"_s, u"datos.EXP"_s}) {
        im.AbrirFichero(carpeta.ruta(n));
        EXPECT_EQ(im.Estado(), 6) << n.toStdString();
    }
    EXPECT_TRUE(guion.preguntas().isEmpty());
    im.AbrirFichero(carpeta.ruta(u"no.EXP"_s));
    EXPECT_EQ(im.Estado(), 0);
    EXPECT_EQ(guion.textos(), QStringList{u"No es posible abrir el fichero"_s});
}

// A period accumulated into its week: adding to it leaves the week with the
// new figures.
TEST_F(Intercambio, ExistingPeriodKeepsItsWeekRight)
{
    // The three flags ask for week, month and year and are passed as variables because the call
    // changes them; semana still true afterwards means that the week was made.
    bool semana = true, mes = false, anno = false;
    int stock = 0;
    GESTTOT::AcumularTodo(1, semana, mes, anno, stock);
    ASSERT_TRUE(semana);
    ASSERT_TRUE(ExportacionTotales::XportRemoto({1}, false, false, u"w"_s));
    ImportacionTotales im;
    im.AbrirFichero(carpeta.ruta(u"w.EXP"_s));
    im.BorrPrevio = false;
    im.Haz();
    hastaParar(im);
    ASSERT_EQ(im.Estado(), 5);
    // The week held 3 and 1 from the day. Importing the day onto itself doubles it, and the week
    // must follow with 6 and 2.
    EXPECT_EQ(filas(u"SELECT T.CON FROM TOTPLU AS T JOIN COLUMNA AS C ON C.LINK = T.LINK "
                    "WHERE C.TIPO = 2 ORDER BY T.CODI"_s),
              (QStringList{u"6"_s, u"2"_s}));
}

} // namespace
