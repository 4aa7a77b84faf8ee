// Orders and inventories as headers and lines: numbering, lines, deletion.

#include "DocumentosStock.h"
#include "CarpetaPrueba.h"
#include "Glob740Ajustes.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "db/Recordset.h"
#include "schema/Upgrader.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks DocumentosStock on a new, empty database in a temporary folder, mostly with the same
// steps for orders and inventories, chosen by the flag pedido. Documents are created through
// NuevoDocumento, lines are added by the helper lineas, and the outcome is read back with plain
// SQL through valor. The last number given travels through a variable that NuevoDocumento updates,
// so consecutive calls must share it.
class Documentos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MAIN7401::PonerValoresPorDefecto();
        // The path has to be set before the database is created and opened, since the Upgrader
        // calls take no path and OpenDatabase reads it here. A failed ASSERT in SetUp keeps the
        // test body from running.
        GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        ASSERT_TRUE(Upgrader::AbrirBaseDatos());
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    }

    QVariant valor(const QString &sql, const QVariantList &p = {})
    {
        Recordset rs = db.OpenRecordset(sql, p);
        // No row gives an invalid QVariant, whose toInt() is also 0.
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }

    void lineas(bool pedido, qint32 n, int cuantas)
    {
        Recordset rs = db.OpenRecordset(DocumentosStock::TablaLineas(pedido));
        // Codes run from 101 upward, all in section 1 with 1500 in PESO, so three lines get 101,
        // 102 and 103.
        for (int k = 1; k <= cuantas; ++k)
            DocumentosStock::AnadirLinea(rs, pedido, n, {1, 100 + k, 1500, k});
    }

    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
};

// One above the larger of the setting and the table's highest number; the
// setting takes the new number.
TEST_F(Documentos, Numeracion)
{
    struct
    {
        qint32 ultimo;
        QVariant mayor; // highest number in the table, Null for an empty one
        qint32 nuevo;
    } casos[] = {{40, 57, 58}, {60, 57, 61}, {0, QVariant(), 1}};
    for (bool pedido : {true, false}) {
        for (const auto &c : casos) {
            const QString cab = DocumentosStock::TablaCabecera(pedido);
            const QString col = DocumentosStock::ColumnaNumero(pedido);
            db.Execute(u"DELETE FROM %1"_s.arg(cab));
            // The highest number goes in first and 3 after it, so taking the last row inserted
            // instead of the maximum would give a wrong number.
            if (c.mayor.isValid())
                for (qint32 n : {c.mayor.toInt(), 3})
                    db.Execute(u"INSERT INTO %1 (%2, GRUPO) VALUES (?, 9)"_s.arg(cab, col), {n});
            // A copy, because NuevoDocumento writes the new number back into its argument and the
            // case is const.
            qint32 ultimo = c.ultimo;
            const qint32 n = DocumentosStock::NuevoDocumento(pedido, 4, QDate(2026, 3, 14), ultimo);
            EXPECT_EQ(n, c.nuevo) << pedido << c.ultimo;
            EXPECT_EQ(ultimo, c.nuevo);
            // The two-argument arg() fills %1 and %2 and leaves %3 open for the column names
            // below.
            const QString sql = u"SELECT %3 FROM %1 WHERE %2 = ?"_s.arg(cab, col);
            // The rows inserted above carry group 9, so a 4 can come only from the new document.
            EXPECT_EQ(valor(sql.arg(u"GRUPO"_s), {n}).toInt(), 4);
            EXPECT_EQ(valor(sql.arg(u"stkADO"_s), {n}).toInt(), 0);
            EXPECT_EQ(valor(sql.arg(u"OBSERVA"_s), {n}), QVariant(QString()));
            EXPECT_EQ(valor(sql.arg(u"FECHA"_s), {n}).toDateTime(),
                      QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
        }
    }
}

TEST_F(Documentos, LineaDePedidoSinServir)
{
    // No header is created for number 7: AnadirLinea writes to the lines table by itself. An order
    // line starts with nothing served, whatever was ordered.
    lineas(true, 7, 1);
    EXPECT_EQ(valor(u"SELECT SERV_UNI FROM PEDI_LIN WHERE NUMPED = 7"_s).toInt(), 0);
    EXPECT_EQ(valor(u"SELECT SERV_PES FROM PEDI_LIN WHERE NUMPED = 7"_s).toDouble(), 0.0);
    EXPECT_EQ(valor(u"SELECT PESO FROM PEDI_LIN WHERE NUMPED = 7"_s).toInt(), 1500);
    lineas(false, 7, 1);
    EXPECT_EQ(valor(u"SELECT CODIGO FROM INVE_LIN WHERE NUMINV = 7"_s).toInt(), 101);
}

// A document goes with every line of its own number, and with nothing else.
TEST_F(Documentos, BorrarConSusLineas)
{
    for (bool pedido : {true, false}) {
        qint32 ultimo = 0;
        const qint32 a = DocumentosStock::NuevoDocumento(pedido, 1, QDate(2026, 3, 14), ultimo);
        // ultimo still holds a's number here, so b gets a higher one.
        const qint32 b = DocumentosStock::NuevoDocumento(pedido, 1, QDate(2026, 3, 14), ultimo);
        lineas(pedido, a, 3);
        lineas(pedido, b, 2);
        DocumentosStock::BorrarDocumento(pedido, a);
        const QString col = DocumentosStock::ColumnaNumero(pedido);
        const QString cuenta = u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s;
        // The number column has the same name in the header and lines tables, so one query text
        // serves both. For b it counts one header and two lines, hence the check for more than 0.
        for (const QString &t :
             {DocumentosStock::TablaCabecera(pedido), DocumentosStock::TablaLineas(pedido)}) {
            EXPECT_EQ(valor(cuenta.arg(t, col), {a}).toInt(), 0) << t.toStdString();
            EXPECT_GT(valor(cuenta.arg(t, col), {b}).toInt(), 0) << t.toStdString();
        }
    }
}

// An inventory renumbered carries its lines; a taken number changes nothing;
// hand-made numbers leave the last number given alone.
TEST_F(Documentos, RenumerarInventarioConSusLineas)
{
    qint32 ultimo = 0;
    const qint32 a = DocumentosStock::NuevoDocumento(false, 1, QDate(2026, 3, 14), ultimo);
    const qint32 b = DocumentosStock::NuevoDocumento(false, 1, QDate(2026, 3, 14), ultimo);
    lineas(false, a, 3);
    lineas(false, b, 1);
    // Holds b's number from here on, so the final check would notice if 57 were stored as the last
    // number given.
    GLOB740::UltimoInventario = ultimo;
    DocumentosStock::RenumerarInventario(a, 57);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM INVE_LIN WHERE NUMINV = 57"_s).toInt(), 3);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM INVE_CAB WHERE NUMINV = 57"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM INVE_LIN WHERE NUMINV = ?"_s, {a}).toInt(), 0);
    EXPECT_THROW(DocumentosStock::RenumerarInventario(b, 57), ErrorBD);
    // Still 3, not 4: the refused renumbering has not moved b's line over to 57.
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM INVE_LIN WHERE NUMINV = 57"_s).toInt(), 3);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM INVE_LIN WHERE NUMINV = ?"_s, {b}).toInt(), 1);
    EXPECT_EQ(GLOB740::UltimoInventario, ultimo);
}

} // namespace
