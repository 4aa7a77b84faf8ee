// Copying and moving PLUs between sections on the fixture's database.

#include "CopiaPLUs.h"

#include "BasePLUs.h"
#include "Glob740Base.h"
#include "Glob740Cross.h"
#include "Glob740Textos.h"
#include "PLU.h"

using namespace Qt::StringLiterals;

namespace {

// Runs CopiaPLUs::Ejecutar on lists of {section, code} pairs towards one destination section, then
// checks the count it returns, the rows in PLUSES, the messages, the marks for the scales and
// GLOB740::SeccionesCambiadas. SetUp leaves code 150 in use in section 3, so a collision with
// section 2 is at hand. Two kinds of failure end differently: a code already present is passed
// over with a message, while a database error stops the list and keeps what was already done.
class Copia : public BasePLUs
{
protected:
    void SetUp() override
    {
        BasePLUs::SetUp();
        // Marks are held per group, so section 3 needs a group of its own; without one the checks
        // for empty marks there would prove nothing.
        db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES (31, 'G3', 1, 3)"_s);
        plu(3, 150, u"YA ESTA"_s, 9);
    }
    int filas(int seccion, qint32 codigo)
    {
        return valor(u"SELECT count(*) FROM PLUSES WHERE SECCION=? AND CODPLU=?"_s,
                     {seccion, codigo})
            .toInt();
    }
    QStringList mensajes() const { return guion.textos(); }
};

TEST_F(Copia, UnCodigoYaPresenteSeRechazaYLosDemasSiguen)
{
    const QString duplicado = GLOB740::CargaTexto(10012);
    for (auto op : {CopiaPLUs::Copiar, CopiaPLUs::Mover}) {
        SCOPED_TRACE(int(op));
        // Clears what the previous pass wrote, or 3 and 12 would be refused as well. Copiar has to
        // run first, because Mover takes both codes out of section 2.
        db.Execute(u"DELETE FROM PLUSES WHERE SECCION=3 AND CODPLU IN (3, 12)"_s);
        EXPECT_EQ(CopiaPLUs::Ejecutar(op, 3, {{2, 3}, {2, 150}, {2, 12}}), 2);
        EXPECT_EQ(filas(3, 3), 1);
        EXPECT_EQ(filas(3, 12), 1);
        EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=3 AND CODPLU=150"_s),
                  u"YA ESTA"_s);
        EXPECT_EQ(filas(2, 3), op == CopiaPLUs::Copiar ? 1 : 0);
        // A refused code keeps its source row even in a move.
        EXPECT_EQ(filas(2, 150), 1);
    }
    EXPECT_EQ(mensajes(), QStringList({duplicado, duplicado}));
}

TEST_F(Copia, EnLaMismaSeccionTodoSeRechaza)
{
    for (auto op : {CopiaPLUs::Copiar, CopiaPLUs::Mover})
        EXPECT_EQ(CopiaPLUs::Ejecutar(op, 2, {{2, 3}, {2, 12}}), 0);
    // Two operations times two codes, each colliding with its own row, give 4 messages.
    EXPECT_EQ(mensajes().size(), 4);
    EXPECT_EQ(valor(u"SELECT count(*) FROM PLUSES WHERE SECCION=2"_s).toInt(), 4);
}

TEST_F(Copia, SinSeleccionNadaCambia)
{
    EXPECT_EQ(CopiaPLUs::Ejecutar(CopiaPLUs::Mover, 3, {}), 0);
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(Copia, LaCopiaEsIgualSalvoLaSeccionYSeAnotaEnElDestino)
{
    PLU p(2, 77, 4);
    p.NomPLU = u"JAMON"_s;
    for (int i = 0; i < 24; ++i)
        p.Precios[i] = 100 + i;
    p.Coste = 55;
    p.CodBarExt = u"8412345678905"_s;
    p.TextoEtq = u"CURADO"_s;
    p.PfxBar = u"1234567"_s;
    p.NumDias1 = 9;
    p.Guardar(db);
    GLOB740::MarcarCross(3, 77, false); // sent once as another PLU of that code
    // Emptied so that the list read at the end holds just what the copy notes.
    GLOB740::SeccionesCambiadas = QVariant();
    EXPECT_EQ(CopiaPLUs::Ejecutar(CopiaPLUs::Copiar, 3, {{2, 77}}), 1);

    Recordset a = db.OpenRecordset(u"SELECT * FROM PLUSES WHERE SECCION=2 AND CODPLU=77"_s);
    Recordset b = db.OpenRecordset(u"SELECT * FROM PLUSES WHERE SECCION=3 AND CODPLU=77"_s);
    ASSERT_FALSE(b.Eof());
    // Goes through the columns by name, so a column added to the table is compared without
    // touching this test.
    for (int i = 0; i < a.FieldCount(); ++i) {
        const QString n = a.Fields(i).Name();
        if (n != u"SECCION"_s) {
            EXPECT_EQ(a[n].Value(), b[n].Value()) << n.toStdString();
        }
    }
    EXPECT_EQ(marcas(3, 77), QStringList());
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList({3}));
}

TEST_F(Copia, ElMovimientoLlevaSusExistenciasYMarcaAmbasSecciones)
{
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (1, 'A')"_s);
    db.Execute(u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO, Venta) VALUES (1, 2, 160, 700)"_s);
    GLOB740::MarcarCross(2, 160, false); // on sale at section 2's scales
    GLOB740::MarcarCross(3, 160, false);
    EXPECT_EQ(CopiaPLUs::Ejecutar(CopiaPLUs::Mover, 3, {{2, 160}}), 1);
    EXPECT_EQ(valor(u"SELECT SECCION FROM MovsAlm WHERE CODIGO=160"_s).toInt(), 3);
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=3 AND CODPLU=160"_s), u"ALITAS"_s);
    // Groups 21 and 24 of section 2 are told to delete 160 (borra 1), while section 3 loses its
    // old mark so that the PLU counts as unsent there.
    EXPECT_EQ(marcas(2, 160), QStringList({u"21:1"_s, u"24:1"_s}));
    EXPECT_EQ(marcas(3, 160), QStringList());
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList({3}));
}

TEST_F(Copia, UnErrorDeLaBaseSeAvisaYDetieneElTrabajo)
{
    // A barcode used twice in the destination: the second copy is refused by
    // the table, the first stays done and the third is not tried.
    db.Execute(u"UPDATE PLUSES SET CodBarExt='8412345678905' WHERE SECCION=2 AND CODPLU=3"_s);
    plu(3, 999, u"OTRO"_s);
    db.Execute(u"UPDATE PLUSES SET CodBarExt='8412345678905' WHERE SECCION=3 AND CODPLU=999"_s);
    // The order of the list matters: 12 is done, 3 fails on the barcode held by 999, and 160 is
    // not reached, hence 1.
    EXPECT_EQ(CopiaPLUs::Ejecutar(CopiaPLUs::Copiar, 3, {{2, 12}, {2, 3}, {2, 160}}), 1);
    EXPECT_EQ(filas(3, 12), 1);
    EXPECT_EQ(filas(3, 3), 0);
    EXPECT_EQ(filas(3, 160), 0);
    EXPECT_EQ(mensajes().size(), 1);
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

} // namespace
