/*
 * Runs whole reports, from a template in the test folder to a PDF, and reads the text of the PDF
 * back line by line. The fixture stores four PLUs and prepares one report; each test alters it as
 * needed and then calls Action(1). The formulas serve twice: as values bound to the query, such as
 * :Seccion, and as fields to print, such as {@Titulo}. When a report fails, the recorded message
 * to the user is checked instead of the PDF.
 */
#include "BaseInformes.h"

#include "Glob740AjustesRutas.h"
#include "Informe.h"
#include "Reloj.h"
#include "Renderizador.h"
#include "TextoPDF.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Groups by department with counts and sums, a page header with a formula
// and a fixed text, a page footer with the page number.
const QString kPorDepartamentos = uR"([Informe]
letra = 9
[Consulta]
SELECT DEPTO, CODPLU, NOMPLU, PRECIO_00 AS PRECIO FROM PLUSES
 WHERE SECCION = :Seccion AND NOMPLU <> :Fuera
[CabeceraPagina]
campo 0 120 izquierda {@Titulo} " / " {@RPT00} " / " {#fecha}
raya
[CabeceraGrupo DEPTO]
linea negrita
campo 0 60 izquierda "Dep " {DEPTO:00}
[Detalle]
campo 0 20 izquierda {CODPLU:0000000}
campo 25 50 izquierda {NOMPLU}
campo 80 30 derecha {PRECIO:importe(@Ndec)}
[PieGrupo DEPTO]
campo 0 40 izquierda "Cuenta " {#cuenta}
campo 80 30 derecha {#suma(PRECIO):importe(@Ndec)}
[PieInforme]
campo 0 40 izquierda "Total " {#cuenta}
campo 80 30 derecha {#suma(PRECIO):importe(@Ndec)}
[PiePagina]
campo 0 30 izquierda "Pag " {#pagina}
)"_s;

} // namespace

class InformeTest : public BaseInformes
{
protected:
    void SetUp() override
    {
        BaseInformes::SetUp();
        // The clock is fixed because the page header prints the date, expected as 05/03/2026.
        Reloj::fijar(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        // The departments go in mixed, 4, 1, 4, 1, so printing them in the order of insertion
        // would split the groups.
        plu(160, u"X' OR '1'='1"_s, 1600, 4);
        plu(3, u"CERDO"_s, 300, 1);
        plu(12, u"TERNERA"_s, 1250, 4);
        plu(150, u"POLLO"_s, 1500, 1);
        plantilla(u"DEPTOS.RPT"_s, kPorDepartamentos);
        rep.ReportFileName = Informe::RutaPlantilla(u"DEPTOS.RPT"_s);
        rep.setDataFiles(0, GLOB740::RutaBD);
        rep.Destination = Informe::Fichero;
        rep.PrintFileName = carpeta.ruta(u"salida.pdf"_s);
        rep.setFormulas(0, u"Seccion= 2"_s);
        // The value is the very name of PLU 160, with its single quotes. Only the outer double
        // quotes are removed, so the query's NOMPLU <> :Fuera leaves out exactly that row.
        rep.setFormulas(1, u"Fuera= \"X' OR '1'='1\""_s);
        // The number of decimals for importe(@Ndec): 1250 prints as 12,50.
        rep.setFormulas(2, u"Ndec= 2"_s);
        rep.setFormulas(3, u"Titulo= 'Prueba \"uno\"'"_s);
        rep.Tag = u"204"_s;
        // The formulas set above take slots 0 to 3, and RPT00, which the page header prints, is
        // not one of them.
        rep.TextosInforme(4);
    }
    void TearDown() override
    {
        // Releases the clock, so that the fixed date does not carry over to later tests.
        Reloj::soltar();
        BaseInformes::TearDown();
    }
    QStringList imprimir()
    {
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        // The recorded messages are added to explain a failure.
        EXPECT_TRUE(rep.Action(1)) << guion.textos().join(u'\n').toStdString();
        return LineasTexto(TextoPDF(rep.PrintFileName));
    }

    Informe rep;
};

TEST_F(InformeTest, GruposCuentasSumasYFormulasEnElPDF)
{
    const QStringList l = imprimir();
    // Counts and sums start again with each department: 300 + 1500 gives 18,00 and 1250 gives
    // 12,50, while the report footer runs over all three rows to 30,50.
    const QStringList esperadas{
        u"Prueba \"uno\" / QT740 - Listado de Artículos / 05/03/2026"_s,
        u"Dep 01"_s,
        u"0000003 CERDO 3,00"_s,
        u"0000150 POLLO 15,00"_s,
        u"Cuenta 2 18,00"_s,
        u"Dep 04"_s,
        u"0000012 TERNERA 12,50"_s,
        u"Cuenta 1 12,50"_s,
        u"Total 3 30,50"_s,
        u"Pag 1"_s,
    };
    // The PLU whose name would have widened the query if it were spliced
    // is left out, as its bound value says.
    EXPECT_EQ(l, esperadas) << l.join(u'\n').toStdString();
}

TEST_F(InformeTest, SeleccionYOrdenSobreElResultado)
{
    // The selection works on the columns the query returns and comes on top of its own WHERE. The
    // totals follow the rows that remain, 2 and 18,00, and the descending code puts 150 directly
    // before 3.
    rep.SelectionFormula = u"{PLUSES.DEPTO}= 1"_s;
    rep.setSortFields(0, u"-{PLUSES.CODPLU}"_s);
    const QStringList l = imprimir();
    const qsizetype a = l.indexOf(u"0000150 POLLO 15,00"_s);
    const qsizetype b = l.indexOf(u"0000003 CERDO 3,00"_s);
    ASSERT_GE(a, 0) << l.join(u'\n').toStdString();
    EXPECT_EQ(b, a + 1);
    EXPECT_FALSE(l.join(u'\n').contains(u"TERNERA"_s));
    EXPECT_TRUE(l.contains(u"Total 2 18,00"_s));
}

TEST_F(InformeTest, PaginasConSuCabeceraYSuPie)
{
    for (int i = 0; i < 200; ++i)
        plu(1000 + i, u"ART%1"_s.arg(i), 100, 1);
    ASSERT_TRUE(rep.Action(1));
    const QString texto = TextoPDF(rep.PrintFileName);
    // The extracted text has a form feed between pages. Blank pieces are skipped without being
    // counted, so n stays equal to the number printed in the footer.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 3);
    int n = 0;
    for (const QString &p : paginas) {
        if (p.trimmed().isEmpty())
            continue;
        ++n;
        const QStringList l = LineasTexto(p);
        EXPECT_TRUE(l.first().startsWith(u"Prueba"_s)) << n;
        EXPECT_EQ(l.last(), u"Pag %1"_s.arg(n));
    }
    // Every PLU once, in one run of rows.
    EXPECT_EQ(texto.count(QRegularExpression(u"\\bART\\d+\\b"_s)), 200);
    // The 200 added here and the three of the fixture that the query lets through.
    EXPECT_TRUE(texto.contains(u"Total 203"_s));
}

TEST_F(InformeTest, SinFilasSaleLaPaginaConSusTotales)
{
    // Replaces formula 0 with a section that has no PLUs. An empty result is not a failure: the
    // page still comes out, with a count of 0 and a sum of 0,00.
    rep.setFormulas(0, u"Seccion= 9"_s);
    const QStringList l = imprimir();
    EXPECT_TRUE(l.contains(u"Total 0 0,00"_s)) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(u"Pag 1"_s));
}

TEST_F(InformeTest, FallosQueSeDicenAlUsuario)
{
    struct Caso
    {
        const char *que;
        std::function<void(Informe &)> preparar;
        QString mensaje;
    };
    const QString sinPlantilla =
        u"No se pudo preparar el informe: falta la plantilla %1 o no es válida"_s;
    // Each case spoils one thing in a report that otherwise works. Some are found on reading the
    // template, others only once the query is run: a template asking for {B} reads well, but its
    // query returns only A.
    const QList<Caso> casos{
        {"no template",
         [](Informe &r) { r.ReportFileName = Informe::RutaPlantilla(u"NADA.RPT"_s); },
         sinPlantilla.arg(u"NADA.RPT"_s)},
        {"bad template",
         [this](Informe &r) {
             plantilla(u"MALA.RPT"_s, u"[Consulta]\nSELECT 1\n[Detalle]\nfoo\n"_s);
             r.ReportFileName = Informe::RutaPlantilla(u"MALA.RPT"_s);
         },
         sinPlantilla.arg(u"MALA.RPT"_s)},
        {"query on no table",
         [this](Informe &r) {
             plantilla(u"TABLA.RPT"_s, u"[Consulta]\nSELECT * FROM NOHAY\n"_s);
             r.ReportFileName = Informe::RutaPlantilla(u"TABLA.RPT"_s);
         },
         sinPlantilla.arg(u"TABLA.RPT"_s)},
        {"field on no column",
         [this](Informe &r) {
             plantilla(u"COL.RPT"_s, u"[Consulta]\nSELECT 1 AS A\n[Detalle]\ncampo 0 9 i {B}\n"_s);
             r.ReportFileName = Informe::RutaPlantilla(u"COL.RPT"_s);
         },
         sinPlantilla.arg(u"COL.RPT"_s)},
        {"bad selection",
         [](Informe &r) { r.SelectionFormula = u"{PLUSES.DEPTO}= 1 OR 1=1"_s; },
         sinPlantilla.arg(u"DEPTOS.RPT"_s)},
        {"file not writable",
         [this](Informe &r) { r.PrintFileName = carpeta.ruta(u"no/hay/carpeta.pdf"_s); },
         u"No se pudo escribir el informe en %1"_s.arg(carpeta.ruta(u"no/hay/carpeta.pdf"_s))},
        {"database error",
         [this](Informe &r) { r.setDataFiles(0, carpeta.ruta(u"no/hay/BASE.MDB"_s)); },
         QString()},
    };
    for (const Caso &c : casos) {
        // A copy for each case, so that what one spoils does not reach the next.
        Informe r = rep;
        c.preparar(r);
        // Clears the way for the last check of the loop: a PDF found there can then only have been
        // written by the failed run.
        QFile::remove(r.PrintFileName);
        const qsizetype antes = guion.preguntas().size();
        EXPECT_FALSE(r.Action(1)) << c.que;
        // Each failure is told exactly once, neither silently nor twice. ASSERT stops here if
        // nothing was recorded, since last() needs an entry.
        ASSERT_EQ(guion.preguntas().size(), antes + 1) << c.que;
        const auto &p = guion.preguntas().last();
        // An empty expected message stands for a text that comes from the database. It is only
        // required to exist and not to blame the template.
        if (!c.mensaje.isEmpty())
            EXPECT_EQ(p.texto, c.mensaje) << c.que;
        else
            EXPECT_FALSE(p.texto.isEmpty() || p.texto.startsWith(u"No se pudo preparar"_s))
                << c.que << p.texto.toStdString();
        EXPECT_FALSE(QFile::exists(carpeta.ruta(u"salida.pdf"_s))) << c.que;
    }
}

TEST_F(InformeTest, LaPlantillaDelDirectorioDeTrabajoMandaSobreLaCompilada)
{
    plantilla(u"LISTOFR.RPT"_s,
              u"[Consulta]\nSELECT 'PROPIA' AS T\n[Detalle]\ncampo 0 50 i {T}\n"_s);
    // A compiled template with this same name exists too, so the single line PROPIA can come only
    // from the file just written.
    rep.ReportFileName = Informe::RutaPlantilla(u"LISTOFR.RPT"_s);
    EXPECT_EQ(imprimir(), QStringList{u"PROPIA"_s});
}
