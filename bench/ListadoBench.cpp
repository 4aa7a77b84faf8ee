// The PLU listing of a section of 100,000 PLUs written to PDF: the listing
// window's report run (formulas, template, query with bound values, every
// page drawn by QPdfWriter), offscreen, against a plain prepared SQLite
// statement reading the same rows and columns, in the same run. Prints rows
// per second of both, the ratio and the target (at least 10,000 rows per
// second through the listing), and checks that every row reached the PDF.

#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Informe.h"
#include "Medida.h"
#include "PrnPLU.h"
#include "Renderizador.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPLUs = 100000;
constexpr int kSeccion = 5;

void llenar(BaseDatos &db)
{
    db.Execute(u"DELETE FROM SECCS"_s);
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (?, 'SECCION GRANDE')"_s, {kSeccion});
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (?, 1, 'UNO'), (?, 2, 'DOS')"_s,
               {kSeccion, kSeccion});
    DBEngine::BeginTrans();
    db.Execute(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, DEPTO, PRECIO_00, PRECIO_10, PRECIO_20) "
        "SELECT ?, i, 'ARTICULO ' || i, 1 + i % 2, i % 5000, i % 3000, i % 1000 FROM n"_s,
        {kPLUs, kSeccion});
    DBEngine::CommitTrans();
}

// The same rows and columns through one plain prepared statement.
qint64 base(sqlite3 *m, Tiempo &tiempo)
{
    const Cronometro t;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(m,
                       "SELECT CODPLU, NOMPLU, DEPTO, PRECIO_00, PRECIO_10, PRECIO_20 FROM PLUSES "
                       "WHERE SECCION = ?1 ORDER BY CODPLU",
                       -1,
                       &st,
                       nullptr);
    sqlite3_bind_int(st, 1, kSeccion);
    qint64 filas = 0, suma = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++filas;
        suma +=
            sqlite3_column_int64(st, 0) + sqlite3_column_bytes(st, 1) + sqlite3_column_int64(st, 3);
    }
    sqlite3_finalize(st);
    tiempo = t.transcurrido();
    return suma > 0 ? filas : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::DirTrabajo = dir.path();
    GLOB740::RutaBD = dir.filePath(u"QT740.MDB"_s);
    GLOB740::ixMonedaNativa = 1;
    if (!Upgrader::AbrirBaseDatos()) {
        std::fprintf(stderr, "the start-up check refused the new file\n");
        return 1;
    }
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    llenar(db);

    Tiempo tBase;
    const qint64 filasBase = base(db.motor(), tBase);

    const QString pdf = dir.filePath(u"LISTPLU.pdf"_s);
    qint64 filas = 0;
    Informe::RegistrarVista([&](std::shared_ptr<const DatosInforme> d, const Informe &) {
        filas = d->filas.size();
        return Renderizador::EscribirPDF(*d, pdf);
    });
    const Cronometro t;
    {
        PrnPLU w;
        w.Preparar(kSeccion, {}, true);
        w.Imprimir_Click();
    }
    const Tiempo tListado = t.transcurrido();
    // Of which reading: the same report prepared again, without drawing.
    double sLectura = 0;
    {
        PrnPLU w;
        w.Preparar(kSeccion, {}, true);
        w.Imprimir_Click();
        const Cronometro l;
        const auto d = w.rep.Preparar();
        sLectura = l.transcurrido().pared;
        if (!d || d->filas.size() != kPLUs)
            return 1;
    }
    const double porSegundo = filas / tListado.pared;
    std::printf("PLU listing to PDF: %lld rows in %.2f s, %.0f rows/s (%lld bytes); target at "
                "least 10,000 rows/s: %s\n",
                static_cast<long long>(filas),
                tListado.pared,
                porSegundo,
                static_cast<long long>(QFile(pdf).size()),
                porSegundo >= 10000 ? "met" : "NOT met");
    std::printf("  of which reading the rows through the report's query: %.2f s\n", sLectura);
    std::printf("plain prepared SELECT: %lld rows in %.3f s, %.0f rows/s\n",
                static_cast<long long>(filasBase),
                tBase.pared,
                filasBase / tBase.pared);
    imprimirRazon("the listing against the plain SELECT", tListado, tBase, 0);
    return filas == kPLUs && filasBase == kPLUs && QFile(pdf).size() > 0 ? 0 : 1;
}
