// The PLU browser on a section of 100,000 PLUs over 20 departments,
// offscreen, against a plain prepared SQLite statement that reads every row
// of the same list query on the same connection, in the same run. Cases:
// opening until the grid has painted its first rows; scrolling to the last
// row; a code search near the end; one department (LetDept); switching to
// name order; and the fast modification window opened on the same section
// until its grid has painted its first rows, and its reorder by name
// (against a plain read of every column of its own query). Each is the median of several runs; the
// ratio to the plain read of the same query is printed, in wall and CPU time, with the target
// (at most 3x CPU).

#include "BrowPLUs.h"
#include "DBCombo.h"
#include "FastModf.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Medida.h"
#include "ModeloPLUs.h"
#include "RejillaEditable.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPLUs = 100000;
constexpr int kRepeticiones = 5;

// The median time of a run of f; antes and despues are not measured.
Tiempo medir(const std::function<void()> &antes,
             const std::function<void()> &f,
             const std::function<void()> &despues)
{
    std::vector<Tiempo> t;
    for (int i = 0; i < kRepeticiones; ++i) {
        antes();
        const Cronometro reloj;
        f();
        t.push_back(reloj.transcurrido());
        despues();
    }
    return mediana(t);
}

// Every row of the list's query read through a plain prepared statement.
Tiempo crudo(const BaseDatos &db, bool conDepto, bool porCodigo)
{
    const QByteArray sql = ModeloPLUs::Consulta(conDepto, porCodigo).toUtf8();
    auto leer = [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db.motor(), sql.constData(), -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 1);
        if (conDepto)
            sqlite3_bind_int(st, 2, 7);
        qint64 suma = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < ModeloPLUs::NumColumnas; ++c)
                if (c == 2 || c == 4)
                    suma += sqlite3_column_bytes(st, c);
                else
                    suma += sqlite3_column_int64(st, c);
        }
        sqlite3_finalize(st);
        if (suma == -1)
            std::puts("");
    };
    return medir([] {}, leer, [] {});
}

// Every row and column of the fast modification's query.
Tiempo crudoRapido(const BaseDatos &db, bool porNombre)
{
    const QByteArray sql = ModificacionRapida::ModeloRapido::Consulta(porNombre).toUtf8();
    auto leer = [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db.motor(), sql.constData(), -1, &st, nullptr);
        sqlite3_bind_int(st, 1, 1);
        qint64 suma = 0;
        const int columnas = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < columnas; ++c)
                suma += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c)
                                                                  : sqlite3_column_int64(st, c);
        sqlite3_finalize(st);
        if (suma == -1)
            std::puts("");
    };
    return medir([] {}, leer, [] {});
}

FastModf *rapida = nullptr;

void abrirRapida()
{
    FastModf::Orden = 0;
    rapida = new FastModf;
    rapida->LstSec->setBoundText(u"1"_s);
    rapida->show();
    rapida->grd->viewport()->grab();
}

void cerrarRapida()
{
    delete rapida;
    rapida = nullptr;
}

BrowPLUs *abrir()
{
    BrowPLUs *b = BrowPLUs::Instancia();
    b->timer->stop();
    b->show();
    b->LetSeccion(1);
    b->Grid->viewport()->grab();
    return b;
}

void cerrar()
{
    if (BrowPLUs *b = BrowPLUs::Existente()) {
        b->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void informe(const char *caso, const Tiempo &capa, const Tiempo &base)
{
    imprimirRazon(caso, capa, base, 3.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::EnviarPLUs = 0;
    QTemporaryDir carpeta;
    GLOB740::DirTrabajo = carpeta.path();
    GLOB740::RutaBD = carpeta.filePath(u"QT740.MDB"_s);
    if (!Upgrader::AbrirBaseDatos())
        return 1;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(u"DELETE FROM SECCS"_s);
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (1, 'UNA')"_s);
    DBEngine::BeginTrans();
    db.Execute(u"WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA, DEPTO, FORMATO, PRECIO_00) "
               "SELECT 1, i, printf('P%07d', (i * 7919) % 1000003), i % 3, 1 + i % 20, 1, i "
               "FROM n"_s,
               {kPLUs + 2});
    DBEngine::CommitTrans();

    const Tiempo base = crudo(db, false, true);
    const Tiempo baseDepto = crudo(db, true, true);
    const Tiempo baseNombre = crudo(db, false, false);

    const Tiempo apertura = medir([] {}, [] { abrir(); }, cerrar);
    const Tiempo final = medir([] { abrir(); },
                               [] {
                                   BrowPLUs *b = BrowPLUs::Existente();
                                   while (b->Lista()->canFetchMore({})) {
                                       b->Grid->scrollToBottom();
                                       QCoreApplication::processEvents();
                                   }
                                   b->Grid->irAFila(b->Lista()->rowCount() - 1);
                                   b->Grid->viewport()->grab();
                               },
                               cerrar);
    const Tiempo busqueda = medir([] { abrir(); },
                                  [] {
                                      BrowPLUs *b = BrowPLUs::Existente();
                                      b->EntBus->setFocus();
                                      b->EntBus->setText(u"99990"_s);
                                      QTest::keyClick(b->EntBus, Qt::Key_Return);
                                      b->Grid->viewport()->grab();
                                  },
                                  cerrar);
    const Tiempo depto = medir([] { abrir(); },
                               [] {
                                   BrowPLUs *b = BrowPLUs::Existente();
                                   b->LetDept(7);
                                   b->Grid->viewport()->grab();
                               },
                               cerrar);
    const Tiempo nombre = medir([] { abrir(); },
                                [] {
                                    BrowPLUs *b = BrowPLUs::Existente();
                                    b->ModoNom->click();
                                    b->Grid->viewport()->grab();
                                },
                                cerrar);

    const Tiempo baseRapida = crudoRapido(db, false);
    const Tiempo baseRapidaNombre = crudoRapido(db, true);
    const Tiempo rapidaAbierta = medir([] {}, abrirRapida, cerrarRapida);
    const Tiempo rapidaNombre = medir(
        abrirRapida,
        [] {
            emit rapida->grd->horizontalHeader()->sectionClicked(*rapida->ColNombre);
            rapida->grd->viewport()->grab();
        },
        cerrarRapida);

    std::printf(
        "\nPLU browser, %d PLUs in one section over 20 departments, medians against a plain "
        "read of the same query:\n",
        kPLUs);
    informe("opening until the first rows are painted", apertura, base);
    informe("scrolling to the last row", final, base);
    informe("code search near the end", busqueda, base);
    informe("LetDept on one department", depto, baseDepto);
    informe("switching to name order", nombre, baseNombre);
    informe("fast modification opened, first rows painted", rapidaAbierta, baseRapida);
    informe("fast modification reordered by name", rapidaNombre, baseRapidaNombre);
    return 0;
}
