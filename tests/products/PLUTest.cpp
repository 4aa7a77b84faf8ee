// The PLU row: what a new PLU holds, how Nulls read, the barcode and prefix
// columns, and a renumbering that keeps the PLU's stock rows.

#include "PLU.h"
#include <gtest/gtest.h>

#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Guion.h"
#include "db/DBEngine.h"
#include "schema/Esquema.h"
#include "schema/Upgrader.h"

using namespace Qt::StringLiterals;

namespace {

// Saves, reads and renumbers PLU rows in a real database file and checks both the values and the
// error numbers that come back. Every test starts from a fresh base with section 2 and its
// departments 7 and 4. Rows go in through Guardar, or by plain SQL when a test needs a state that
// Guardar would not leave, and come back through leer or a query on the column itself.
class PLUs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the base is made: CrearBaseVacia takes no path, and the open below must reach
        // the same file.
        GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (2, 'CARNES')"_s);
        // Department 7 goes in before 4, so NuevoYSusValores can tell the lowest number from the
        // first row inserted.
        db.Execute(
            u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (2, 7, 'A'), (2, 4, 'B')"_s);
    }

    PLU leer(int seccion, qint32 codigo)
    {
        Recordset rs = db.OpenRecordset(u"SELECT * FROM PLUSES WHERE SECCION=? AND CODPLU=?"_s,
                                        {seccion, codigo});
        EXPECT_FALSE(rs.Eof());
        return PLU::DeFila(rs);
    }

    // Turns the ErrorBD that Guardar throws into its number, with 0 for a save that went through;
    // other exceptions pass on to the test.
    int errorAlGuardar(const PLU &p)
    {
        try {
            p.Guardar(db);
        } catch (const ErrorBD &e) {
            return e.numero();
        }
        return 0;
    }

    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
};

TEST_F(PLUs, NuevoYSusValores)
{
    const PLU p = PLU::Nuevo(db, 2, 150);
    EXPECT_EQ(p.Depto, 4) << "the lowest department of the section";
    EXPECT_EQ(PLU::Nuevo(db, 2, 150, 7).Depto, 7);
    EXPECT_EQ(PLU::Nuevo(db, 9, 150).Depto, 0) << "a section without departments";
    p.Guardar(db);
    const PLU q = leer(2, 150);
    EXPECT_EQ(q.Cada, 0);
    EXPECT_TRUE(q.MdfPre);
    EXPECT_EQ(q.Barras, 1);
    EXPECT_EQ(q.PfxBar, u"0"_s);
    EXPECT_EQ(q.Formato, 1);
    EXPECT_EQ(q.Tara, 1);
    EXPECT_EQ(q.Precios, p.Precios);
    // Asked of the column itself, because a PLU reads a Null text as an empty string and could not
    // show the difference.
    EXPECT_TRUE(
        db.OpenRecordset(u"SELECT CodBarExt FROM PLUSES WHERE CODPLU=150"_s).Fields(0).isNull());
}

// Price p of tariff t is element t + 8 p, and lands in its own column.
TEST_F(PLUs, MatrizDePrecios)
{
    PLU p(2, 10);
    p.setPrecio(1, 3, 1300);
    p.setPrecio(2, 7, 2700);
    EXPECT_EQ(p.Precios[3 + 8], 1300);
    p.Guardar(db);
    // The column name puts the price before the tariff: price 1 of tariff 3 is PRECIO_13, element
    // 3 + 8 = 11, and price 2 of tariff 7 is PRECIO_27, element 7 + 16 = 23.
    Recordset rs = db.OpenRecordset(u"SELECT PRECIO_13, PRECIO_27 FROM PLUSES WHERE CODPLU=10"_s);
    EXPECT_EQ(rs.Fields(0).toLongLong(), 1300);
    EXPECT_EQ(rs.Fields(1).toLongLong(), 2700);
    EXPECT_EQ(leer(2, 10).Precio(2, 7), 2700);
}

TEST_F(PLUs, NulosAlLeer)
{
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU) VALUES (2, 20)"_s);
    const PLU p = leer(2, 20);
    EXPECT_EQ(p.NomPLU, QString());
    EXPECT_EQ(p.Tara, 1) << "a Null tare is tare 1";
    EXPECT_FALSE(p.MdfPre);
    EXPECT_EQ(p.Depto, 0);
    EXPECT_EQ(p.Precio(0, 0), 0);
    EXPECT_EQ(p.NumDias1, 0);
    EXPECT_EQ(p.PfxBar, QString());
    EXPECT_EQ(p.TextoEtq, QString());
}

// Two PLUs of a section without barcode are fine; two with the same one are
// refused as a duplicate.
TEST_F(PLUs, CodigosDeBarrasEnUnaSeccion)
{
    PLU a(2, 30), b(2, 31);
    EXPECT_EQ(errorAlGuardar(a), 0);
    EXPECT_EQ(errorAlGuardar(b), 0);
    a.CodBarExt = u"8412345678905"_s;
    b.CodBarExt = a.CodBarExt;
    // Both rows exist by now, so these saves edit them: a takes the barcode first and b is the one
    // refused.
    EXPECT_EQ(errorAlGuardar(a), 0);
    EXPECT_EQ(errorAlGuardar(b), int(ErrorBD::ClaveDuplicada));
    PLU otra(3, 31);
    otra.CodBarExt = a.CodBarExt;
    EXPECT_EQ(errorAlGuardar(otra), 0) << "another section";
}

// A prefix of 7 digits fits a new file and one whose column was made for 2.
TEST_F(PLUs, PrefijoDeSieteCifras)
{
    PLU p(2, 40);
    p.PfxBar = u"1234567"_s;
    EXPECT_EQ(errorAlGuardar(p), 0);
    EXPECT_EQ(leer(2, 40).PfxBar, u"1234567"_s);

    Esquema::DefTabla t = Esquema::leerTabla(db, u"PLUSES"_s);
    t.columna(u"PFX_BAR")->definicion = u"VARCHAR(2)"_s;
    Esquema::reconstruir(db, t);
    // PLU 40 was saved with 7 digits, so it is cut to what a column of 2 could have held.
    db.Execute(u"UPDATE PLUSES SET PFX_BAR='20' WHERE CODPLU=40"_s);
    PLU q(2, 41);
    q.PfxBar = u"2000001"_s;
    EXPECT_EQ(errorAlGuardar(q), int(ErrorBD::CampoDemasiadoPequeno));

    // Closed so that the upgrader opens the file without this connection; db is then opened again
    // because Guardar and leer work through it.
    db.Close();
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    EXPECT_EQ(errorAlGuardar(q), 0);
    EXPECT_EQ(leer(2, 41).PfxBar, u"2000001"_s);
    EXPECT_EQ(leer(2, 40).PfxBar, u"20"_s) << "the rows are kept";
}

// A renumbering edits the row, so the stock rows move with it.
TEST_F(PLUs, RenumerarConservaElStock)
{
    const int almacen = db.OpenRecordset(u"SELECT MIN(CODALM) FROM ALMACEN"_s).Fields(0).toInt();
    PLU(2, 150).Guardar(db);
    db.Execute(u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Venta) VALUES (?, 2, 150, 900)"_s,
               {almacen});
    EXPECT_TRUE(PLU::Renumerar(db, 2, 150, 151));
    EXPECT_EQ(db.OpenRecordset(u"SELECT Venta FROM MovsAlm WHERE SECCION=2 AND CODIGO=151"_s)
                  .Fields(0)
                  .toInt(),
              900);
    // Nothing left under 150 shows that the stock row was moved, not copied.
    EXPECT_TRUE(db.OpenRecordset(u"SELECT * FROM MovsAlm WHERE CODIGO=150"_s).Eof());
    EXPECT_FALSE(PLU::Renumerar(db, 2, 150, 152)) << "no PLU 150 any more";
    PLU(2, 152).Guardar(db);
    try {
        // A missing PLU gives false, but a taken code throws, so the line after this call runs
        // only if the refusal did not come.
        PLU::Renumerar(db, 2, 151, 152);
        ADD_FAILURE() << "a code already taken";
    } catch (const ErrorBD &e) {
        EXPECT_EQ(e.numero(), int(ErrorBD::ClaveDuplicada));
    }
}

} // namespace
