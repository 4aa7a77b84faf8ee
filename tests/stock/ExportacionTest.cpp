// The ".ALB", ".INV" and ".PED" files: both layouts of each against golden
// files, appending, names, and the export's deletion of what it wrote.
#include "BaseStock.h"
#include "ConLocale.h"
#include "ExportacionStock.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "db/ErrorEjecucion.h"

#include <QFile>

using namespace Qt::StringLiterals;
using namespace ExportacionStock;

namespace {

// Exports delivery notes, inventories and orders from a small set of rows and compares the
// resulting files byte for byte with golden ones. An export goes through Seleccionar, Abrir,
// repeated Escribir and Cerrar, in that order; BorrarEscritos may follow to remove the exported
// documents from the database. The helper exportar runs the sequence up to Cerrar. Files land in
// the temporary folder through GLOB740::DirTrabajo. The golden files depend on the rows inserted
// in SetUp, so changing one means changing the other.
class Exportar : public BaseStock
{
protected:
    void SetUp() override
    {
        // Must come first: it opens db and creates the sections and PLUs that the statements below
        // update.
        BaseStock::SetUp();
        GLOB740::DirTrabajo = carpeta.ruta();
        db.Execute(u"UPDATE SECCS SET NOMSEC = 'Cañas' WHERE NMSECC = 2"_s);
        db.Execute(u"UPDATE PLUSES SET COSTE = 450, PRECIO_00 = 1299 WHERE CODPLU = 10"_s);
        db.Execute(u"UPDATE PLUSES SET COSTE = 12, PRECIO_00 = 25 WHERE CODPLU = 20"_s);
        // Note 1: a weighed line of 2 g, a unit line with a Null count, a
        // line of a product not in PLUSES; note 2 without lines.
        db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, FECHA, PROVEE, OBSERVA, stkADO) VALUES "
                   "(1, '2025-06-10 00:00:00', 7, 'Entrega ñ', 1), "
                   "(2, '2025-06-11 00:00:00', NULL, NULL, 0)"_s);
        db.Execute(u"INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, UNIDS, PESO, COSTE) VALUES "
                   "(1, 1, 10, 0, 2, 460), (1, 1, 20, NULL, 0, 11), (1, 1, 99, 0, 250, 5)"_s);
        // Inventory 3 of group 7 (section 2 "Cañas") dated without a time,
        // inventory 4 of group 5 without lines; order 5 of group 7.
        db.Execute(u"INSERT INTO INVE_CAB (NUMINV, FECHA, GRUPO, stkADO) VALUES "
                   "(3, '2025-06-10 00:00:00', 7, 0), (4, '2025-06-11 13:45:10', 5, 0)"_s);
        db.Execute(u"INSERT INTO INVE_LIN (NUMINV, SECCION, CODIGO, UNIDS, PESO) VALUES "
                   "(3, 2, 40, 0, 250), (3, 1, 99, NULL, 2)"_s);
        db.Execute(u"INSERT INTO PEDI_CAB (NUMPED, FECHA, GRUPO, stkADO) VALUES "
                   "(5, '2025-06-10 08:05:00', 7, 0)"_s);
        db.Execute(u"INSERT INTO PEDI_LIN (NUMPED, SECCION, CODIGO, UNIDS, PESO, SERV_UNI, "
                   "SERV_PES) VALUES (5, 2, 40, 3, 2, 1, 0.25), (5, 1, 10, 0, 1500, 0, 1.4995)"_s);
    }

    // Exports every document of the kind to destino in layout f.
    Exportacion *exportar(Exportacion &e, const QString &destino, Formato f)
    {
        e.Seleccionar({});
        EXPECT_EQ(e.Abrir(destino), Apertura::Abierto);
        // One call writes one document. The loop stops at the first result other than Escrito, so
        // a document that does not fit ends it just as the end of the selection does.
        while (e.Escribir(f) == Paso::Escrito) {
        }
        EXPECT_TRUE(e.Cerrar());
        return &e;
    }
    QByteArray dorado(const QString &nombre)
    {
        // Opened without the Text flag, so line ends and encoding are compared exactly as stored.
        QFile f(QStringLiteral(QT740_TEST_DATA) + u'/' + nombre);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
        return f.readAll();
    }
    // Built with the fixture, so the Spanish locale is in place before SetUp runs and lasts until
    // the test object is destroyed.
    ConLocale espanol{QLocale(QLocale::Spanish, QLocale::Spain)};
};

TEST_F(Exportar, FicherosComoLosDorados)
{
    struct Caso
    {
        Clase clase;
        Formato formato;
        const char16_t *fichero;
    };
    const Caso casos[] = {
        {Clase::Albaranes, Formato::QT740, u"qt740.ALB"},
        {Clase::Albaranes, Formato::QTM, u"qtm.ALB"},
        {Clase::Inventarios, Formato::QT740, u"qt740.INV"},
        {Clase::Inventarios, Formato::QTM, u"qtm.INV"},
        {Clase::Pedidos, Formato::QT740, u"qt740.PED"},
        {Clase::Pedidos, Formato::QTM, u"qtm.PED"},
    };
    for (const Caso &c : casos) {
        const QString nombre = QString::fromUtf16(c.fichero);
        Exportacion e(c.clase);
        exportar(e, nombre, c.formato);
        EXPECT_EQ(carpeta.leer(nombre), dorado(nombre)) << nombre.toStdString();
        // A second export appends after the first.
        Exportacion otra(c.clase);
        // A new object on the same name must keep the first content: the file then holds the
        // golden bytes twice.
        exportar(otra, nombre, c.formato);
        EXPECT_EQ(carpeta.leer(nombre), dorado(nombre) + dorado(nombre)) << nombre.toStdString();
    }
}

// The dates in the files follow the program's language, not the machine's
// locale: "10/06/2025" under C, English and Spanish alike.
TEST_F(Exportar, FechasDelIdiomaDelProgramaEnCualquierMaquina)
{
    for (const QLocale &maquina : kMaquinas) {
        SCOPED_TRACE(maquina.name().toStdString());
        const ConLocale l(maquina);
        // Set again after each change of machine locale, so that the language is fixed while that
        // locale is in force.
        GLOB740::FijarIdioma(0);
        EXPECT_EQ(FechaExportada(QDateTime(QDate(2025, 6, 10), QTime(8, 5))), u"10/06/2025"_s);
        // Exports append, so without this the second locale would find two copies in the file and
        // fail the comparison.
        QFile::remove(carpeta.ruta(u"qt740.ALB"_s));
        Exportacion e(Clase::Albaranes);
        exportar(e, u"qt740.ALB"_s, Formato::QT740);
        EXPECT_EQ(carpeta.leer(u"qt740.ALB"_s), dorado(u"qt740.ALB"_s));
    }
}

TEST_F(Exportar, NombresDeDestino)
{
    struct Caso
    {
        Clase clase;
        const char16_t *destino;
        const char16_t *fichero; // "" refused
    };
    // A name without a dot gets the extension of its kind, while "A.B" keeps its own. Folders and
    // ".." are refused, and so are extensions such as mdb, ini or rpt in upper or lower case,
    // which keeps an export from being appended to files of those types.
    const Caso casos[] = {
        {Clase::Inventarios, u"MARZO", u"MARZO.INV"},
        {Clase::Pedidos, u"MARZO", u"MARZO.PED"},
        {Clase::Albaranes, u"A.B", u"A.B"},
        {Clase::Pedidos, u"", u".PED"},
        {Clase::Albaranes, u"../fuera", u""},
        {Clase::Albaranes, u"sub/x", u""},
        {Clase::Inventarios, u"..", u""},
        {Clase::Inventarios, u"qt740.mdb", u""},
        {Clase::Pedidos, u"QT740.INI", u""},
        {Clase::Pedidos, u"tarde.aut", u""},
        {Clase::Pedidos, u"x.CRO", u""},
        {Clase::Pedidos, u"UNALBARA.RPT", u""},
        {Clase::Pedidos, u"a.TZA", u""},
        {Clase::Pedidos, u"a.tzc", u""},
    };
    for (const Caso &c : casos) {
        const QString esperado = QString::fromUtf16(c.fichero);
        const QString ruta = Exportacion::Ruta(c.clase, QString::fromUtf16(c.destino));
        // A refused name gives an empty path, and Abrir then answers NombreNoValido.
        EXPECT_EQ(ruta, esperado.isEmpty() ? QString() : carpeta.ruta(esperado))
            << QString::fromUtf16(c.destino).toStdString();
        Exportacion e(c.clase);
        EXPECT_EQ(e.Abrir(QString::fromUtf16(c.destino)),
                  esperado.isEmpty() ? Apertura::NombreNoValido : Apertura::Abierto);
    }
    Exportacion alb(Clase::Albaranes);
    // An empty name is refused for delivery notes, though the table above shows orders accepting
    // it as ".PED".
    EXPECT_EQ(alb.Abrir({}), Apertura::SinNombre);
    EXPECT_FALSE(QFile::exists(carpeta.ruta(u"../fuera.ALB"_s)));

    // Nothing selected: an empty file.
    Exportacion nada(Clase::Inventarios);
    // The filter fields are first date, last date, supplier and group; an empty one does not
    // restrict. No document is dated 2030 or later, yet opening still creates the file.
    EXPECT_EQ(nada.Seleccionar({QDate(2030, 1, 1), {}, {}, {}}), 0);
    ASSERT_EQ(nada.Abrir(u"VACIO"_s), Apertura::Abierto);
    EXPECT_EQ(nada.Escribir(Formato::QTM), Paso::Fin);
    ASSERT_TRUE(nada.Cerrar());
    EXPECT_TRUE(QFile::exists(carpeta.ruta(u"VACIO.INV"_s)));
    EXPECT_TRUE(carpeta.leer(u"VACIO.INV"_s).isEmpty());
}

TEST_F(Exportar, FiltrosDeLaSeleccion)
{
    Exportacion alb(Clase::Albaranes);
    EXPECT_EQ(alb.Seleccionar({}), 2);
    // Note 1 is dated 10 June, which is kHoy, and note 2 the day after, so each of the two date
    // bounds keeps one of them.
    EXPECT_EQ(alb.Seleccionar({{}, kHoy, {}, {}}), 1);
    EXPECT_EQ(alb.Seleccionar({kHoy.addDays(1), {}, {}, {}}), 1);
    EXPECT_EQ(alb.Seleccionar({{}, {}, 7, {}}), 1);
    Exportacion inv(Clase::Inventarios);
    EXPECT_EQ(inv.Seleccionar({{}, {}, {}, 5}), 1);
    // The last date covers its whole day: inventory 4 is stamped 13:45:10 and would be lost if the
    // bound were midnight at the start of 11 June.
    EXPECT_EQ(inv.Seleccionar({kHoy.addDays(1), kHoy.addDays(1), {}, {}}), 1); // 13:45 kept
    // A first date after the last one selects nothing and is no error.
    EXPECT_EQ(inv.Seleccionar({kHoy.addDays(1), kHoy, {}, {}}), 0);
}

// Only what was written is deleted: a document that arrived meanwhile
// stays; all of it in one transaction.
TEST_F(Exportar, BorraLoEscrito)
{
    Exportacion e(Clase::Inventarios);
    e.Seleccionar({});
    ASSERT_EQ(e.Abrir(u"INV"_s), Apertura::Abierto);
    ASSERT_EQ(e.Escribir(Formato::QT740), Paso::Escrito);
    // Inventory 9 arrives between two writes. The selection was fixed by Seleccionar, so the
    // export still ends after two documents, and the deletion must go by what was written rather
    // than by the whole table.
    db.Execute(
        u"INSERT INTO INVE_CAB (NUMINV, FECHA, GRUPO) VALUES (9, '2025-06-10 00:00:00', 7)"_s);
    db.Execute(
        u"INSERT INTO INVE_LIN (NUMINV, SECCION, CODIGO, UNIDS, PESO) VALUES (9, 2, 40, 1, 0)"_s);
    ASSERT_EQ(e.Escribir(Formato::QT740), Paso::Escrito);
    ASSERT_EQ(e.Escribir(Formato::QT740), Paso::Fin);
    ASSERT_TRUE(e.Cerrar());
    e.BorrarEscritos();
    EXPECT_EQ(filas(u"SELECT NUMINV FROM INVE_CAB"_s), QStringList{u"9"_s});
    EXPECT_EQ(filas(u"SELECT NUMINV FROM INVE_LIN"_s), QStringList{u"9"_s});

    Exportacion a(Clase::Albaranes);
    exportar(a, u"ALB"_s, Formato::QTM);
    // The trigger blocks the deletion of note 2 only. Both headers and all three lines must
    // survive, so whatever had been deleted before the error has to be rolled back.
    db.Execute(u"CREATE TRIGGER t BEFORE DELETE ON ALBA_CAB WHEN OLD.NUMALB = 2 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    EXPECT_THROW(a.BorrarEscritos(), ErrorBD);
    // The error must not leave a transaction open, or later work would run inside it.
    EXPECT_EQ(DBEngine::NivelTransaccion(), 0);
    EXPECT_EQ(valor(u"SELECT count(*) FROM ALBA_CAB"_s).toInt(), 2);
    EXPECT_EQ(valor(u"SELECT count(*) FROM ALBA_LIN"_s).toInt(), 3);
}

// A value wider than its field stops the export before its document.
TEST_F(Exportar, DatoQueNoCabeDetieneLaExportacion)
{
    struct Caso
    {
        Clase clase;
        Formato formato;
        const char16_t *cambio;
    };
    const Caso casos[] = {
        {Clase::Albaranes, Formato::QT740, u"UPDATE ALBA_LIN SET PESO = 100000 WHERE NUMALB = 1"},
        {Clase::Albaranes, Formato::QTM, u"UPDATE ALBA_LIN SET CODIGO = 12345 WHERE CODIGO = 99"},
        {Clase::Albaranes, Formato::QTM, u"UPDATE ALBA_CAB SET PROVEE = -1 WHERE NUMALB = 1"},
        {Clase::Inventarios, Formato::QTM, u"UPDATE INVE_CAB SET GRUPO = 100 WHERE NUMINV = 3"},
        {Clase::Pedidos, Formato::QT740, u"UPDATE PEDI_LIN SET SERV_PES = 100000 WHERE NUMPED = 5"},
    };
    for (const Caso &c : casos) {
        // Never committed, so leaving the scope rolls it back and the next case starts from the
        // SetUp rows.
        Transaccion tr; // the change is undone after the case
        db.Execute(QString::fromUtf16(c.cambio));
        Exportacion e(c.clase);
        e.Seleccionar({});
        ASSERT_EQ(e.Abrir(u"X"_s), Apertura::Abierto);
        Paso p = Paso::Escrito;
        while ((p = e.Escribir(c.formato)) == Paso::Escrito) {
        }
        EXPECT_EQ(p, Paso::NoCabe) << QString::fromUtf16(c.cambio).toStdString();
        // After NoCabe the export still knows the number of the document that stopped it, and that
        // number must not be among the written ones, or BorrarEscritos would delete a document
        // that never reached the file.
        EXPECT_NE(e.NumeroPendiente(), 0);
        EXPECT_TRUE(e.Escritos().isEmpty() || !e.Escritos().contains(e.NumeroPendiente()));
        e.Cerrar();
    }
}

TEST(ExportarLineas, Campos)
{
    // Null counts as 0 and is padded with zeros to the full width.
    EXPECT_EQ(ExportacionStock::Campo(QVariant(), 8), u"00000000"_s);
    // Halves go to the even neighbour: 2.5 becomes 02 and 3.5 becomes 04.
    EXPECT_EQ(ExportacionStock::Campo(2.5, 2), u"02"_s);
    EXPECT_EQ(ExportacionStock::Campo(3.5, 2), u"04"_s);
    EXPECT_EQ(ExportacionStock::Campo(99, 2), u"99"_s);
    // Two digits hold 0 to 99. Anything wider, or negative, gives no value instead of being cut.
    EXPECT_FALSE(ExportacionStock::Campo(100, 2));
    EXPECT_FALSE(ExportacionStock::Campo(-1, 2));
    // 5,000,000,000 is beyond 32 bits, so the conversion has to stay in 64 bits.
    EXPECT_EQ(ExportacionStock::Campo(qint64(5000000000), 10), u"5000000000"_s);
}

} // namespace
