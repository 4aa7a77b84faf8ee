// Reading PLU files: the two line layouts, the line ends, and the steps of
// the reading with their states.

#include "ImportacionPLU.h"

#include "BasePLUs.h"
#include "Cp1252.h"
#include "FinesDeLinea.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Cross.h"
#include "Glob740Textos.h"
#include "PLU.h"
#include "db/DBEngine.h"

#include <QFile>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace ImportacionPLU;

namespace {

// A layout A line: section 001, code 0000125, the name, unit 0, cost 150,
// price field i holding 100 + i, department 03, format 01, 8 free bytes.
QByteArray lineaA(const QByteArray &nombre = "SALCHICHON IBERICO  ",
                  const QByteArray &libre = "XYZ#@!  ")
{
    QByteArray l = "0010000125" + nombre + "0000150";
    for (int i = 0; i < 24; ++i)
        l += QByteArray::number(100 + i).rightJustified(6, '0');
    return l + "0301" + libre;
}

// A layout B line for section 2, code 150, price 1 of tariff 0 = 999.
QByteArray lineaB()
{
    QByteArray l = "020150POLLO DE CORRAL     " + QByteArray(10, '-') + "2000400000999" +
                   QByteArray(4, ' ') + "07" + QByteArray(21, ' ');
    return l;
}

TEST(LineaPLU, LayoutA)
{
    const QByteArray l = lineaA();
    ASSERT_EQ(l.size(), LargoA);
    const auto r = LeerLinea(l);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->layoutA);
    EXPECT_EQ(r->seccion, 1);
    EXPECT_EQ(r->codigo, 125);
    EXPECT_EQ(r->nombre, u"SALCHICHON IBERICO  "_s);
    EXPECT_EQ(r->cada, 0);
    EXPECT_EQ(r->coste, 150);
    EXPECT_EQ(r->precios[1], 101); // positions 44-49: price 1 of tariff 1
    EXPECT_EQ(r->precios[8], 108); // positions 86-91: PRECIO_10
    EXPECT_EQ(r->precios[23], 123);
    EXPECT_EQ(r->depto, 3);
    EXPECT_EQ(r->formato, 1);
}

TEST(LineaPLU, NumerosConCerosOBlancosYTextoCp1252)
{
    for (const QByteArray &coste :
         {QByteArray("000125"), QByteArray("   125"), QByteArray("125   "), QByteArray(" 1 2 5")}) {
        QByteArray l = lineaA();
        l.replace(31, 6, coste);
        EXPECT_EQ(LeerLinea(l)->coste, 125) << coste.constData();
    }
    QByteArray l = lineaA("A\xD1O \x80 5             ");
    EXPECT_EQ(LeerLinea(l)->nombre, u"AÑO € 5             "_s);
}

TEST(LineaPLU, LayoutBYLargosQueNoSon)
{
    const auto r = LeerLinea(lineaB());
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->layoutA);
    EXPECT_EQ(r->seccion, 2);
    EXPECT_EQ(r->codigo, 150);
    EXPECT_EQ(r->cada, 2);
    EXPECT_EQ(r->coste, 400);
    EXPECT_EQ(r->precios[0], 999);
    EXPECT_EQ(r->depto, 7);
    EXPECT_EQ(r->formato, 1);
    for (int largo : {0, 75, 77, 192, 194})
        EXPECT_FALSE(LeerLinea(QByteArray(largo, '0'))) << largo;
}

class Importar : public BasePLUs
{
protected:
    // The sections marked for sending start and end empty.
    void SetUp() override
    {
        BasePLUs::SetUp();
        GLOB740::SeccionesCambiadas = QVariant();
    }
    void TearDown() override
    {
        GLOB740::SeccionesCambiadas = QVariant();
        BasePLUs::TearDown();
    }
    void escribir(const QByteArray &contenido)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    // Opens the file and ticks to the end.
    void leerTodo(int presupuesto = 20)
    {
        imp.presupuestoMs = presupuesto;
        imp.AbrirFichero(ruta);
        ASSERT_EQ(imp.Estado(), 1);
        ASSERT_TRUE(imp.Haz());
        for (int i = 0; i < 10000 && imp.Tick(); ++i) {
        }
    }
    PLU leer(int s, qint32 c)
    {
        Recordset rs =
            db.OpenRecordset(u"SELECT * FROM PLUSES WHERE SECCION=? AND CODPLU=?"_s, {s, c});
        EXPECT_FALSE(rs.Eof());
        return PLU::DeFila(rs);
    }

    QString ruta = carpeta.ruta(u"ARTIC.PLU"_s);
    Importacion imp;
};

TEST_F(Importar, UnPLUNuevoDelLayoutA)
{
    escribir(lineaA() + "\r\n\r\n");
    leerTodo();
    EXPECT_EQ(imp.Estado(), 5);
    EXPECT_EQ(imp.Procesados(), 1);
    // The new PLU goes out when the browser closes: its section is marked.
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{1});
    const PLU p = leer(1, 125);
    EXPECT_EQ(p.NomPLU, u"SALCHICHON IBERICO  "_s);
    EXPECT_EQ(p.Cada, 0);
    EXPECT_EQ(p.Coste, 150);
    EXPECT_EQ(p.Depto, 3);
    EXPECT_EQ(p.Formato, 1);
    EXPECT_EQ(p.Tara, 1);
    EXPECT_EQ(p.Barras, 1);
    EXPECT_EQ(p.PfxBar, u"0"_s);
    EXPECT_EQ(p.Precio(0, 1), 101);
    EXPECT_EQ(p.Precio(1, 0), 108);
    EXPECT_EQ(p.Precio(2, 7), 123);
}

TEST_F(Importar, LayoutBSobreUnoQueExisteYConservarlo)
{
    db.Execute(u"UPDATE PLUSES SET PFX_BAR='22', TEXTO_ETQ='T', NUMDIAS_1=5, FORMATO=3 "
               "WHERE SECCION=2 AND CODPLU=150"_s);
    db.Execute(u"INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES (21, 2, 150, 0)"_s);

    imp.sobreescribir = false;
    escribir(lineaB() + "\r");
    leerTodo();
    EXPECT_EQ(imp.Estado(), 5);
    EXPECT_EQ(imp.Procesados(), 1);
    EXPECT_EQ(leer(2, 150).NomPLU, u"POLLO"_s);
    EXPECT_EQ(marcas(2, 150), QStringList({u"21:0"_s}));
    // Kept as it was: nothing of it to send.
    EXPECT_FALSE(GLOB740::SeccionesCambiadas.toList().contains(2));

    imp.sobreescribir = true;
    imp.Haz();
    leerTodo();
    EXPECT_EQ(imp.Estado(), 5);
    const PLU p = leer(2, 150);
    EXPECT_EQ(p.NomPLU, u"POLLO DE CORRAL     "_s);
    EXPECT_EQ(p.Precio(0, 0), 999);
    for (int i = 1; i < 24; ++i)
        EXPECT_EQ(p.Precios[i], 0) << i;
    EXPECT_EQ(p.Formato, 1);
    EXPECT_EQ(p.PfxBar, u"22"_s);
    EXPECT_EQ(p.TextoEtq, u"T"_s);
    EXPECT_EQ(p.NumDias1, 5);
    // The new prices must go out: the marks are gone.
    EXPECT_EQ(marcas(2, 150), QStringList());
}

TEST_F(Importar, UnaLineaMalaDetieneConLasAnterioresGuardadas)
{
    const QByteArray otra = lineaA().replace(3, 7, "0000126");
    const QByteArray cortada = lineaA().replace(3, 7, "0000127").chopped(1);
    struct Caso
    {
        const char *que;
        QByteArray contenido;
        qint64 procesados;
    };
    const QList<Caso> casos{
        {"192", lineaA() + "\r\n" + cortada + "\r\n" + otra, 1},
        {"194", lineaA() + "\r\n" + lineaA() + " \r\n", 1},
        // A lone LF ends a line as CR LF does: one cutting a line leaves two
        // of the wrong length.
        {"LF inside a line", lineaA().replace(20, 1, "\n") + "\r\n" + otra + "\r\n", 0},
        // A section or a price too large for its column.
        {"seccion", otra + "\r\n" + lineaA().replace(0, 3, "1e6"), 1},
        {"precio", otra + "\r\n" + lineaA().replace(37, 6, "9e10  "), 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        db.Execute(u"DELETE FROM PLUSES WHERE SECCION <> 2"_s);
        escribir(c.contenido);
        leerTodo(0);
        EXPECT_EQ(imp.Estado(), 6);
        EXPECT_EQ(imp.Procesados(), c.procesados);
        EXPECT_EQ(valor(u"SELECT count(*) FROM PLUSES WHERE CODPLU >= 125"_s).toInt(),
                  c.procesados + 2); // 150 and 160 of section 2
        imp.Haz();
        EXPECT_EQ(imp.Estado(), 0);
    }
}

// Every line end reads alike; empty lines are skipped.
TEST_F(Importar, CualquierFinDeLinea)
{
    const QStringList lineas{QString::fromLatin1(lineaA()),
                             QString::fromLatin1(lineaB()),
                             QString::fromLatin1(lineaA().replace(3, 7, "0000126"))};
    for (const FinesDeLinea::Caso &c : FinesDeLinea::Casos(lineas)) {
        SCOPED_TRACE(c.nombre.toStdString());
        db.Execute(u"DELETE FROM PLUSES WHERE SECCION = 1 AND CODPLU IN (125, 126)"_s);
        escribir(c.bytes);
        for (const int presupuesto : {0, 20}) {
            leerTodo(presupuesto);
            EXPECT_EQ(imp.Estado(), 5);
            EXPECT_EQ(imp.Procesados(), 3);
            EXPECT_EQ(
                valor(u"SELECT count(*) FROM PLUSES WHERE SECCION = 1 AND CODPLU IN (125, 126)"_s)
                    .toInt(),
                2);
            EXPECT_EQ(leer(2, 150).NomPLU, u"POLLO DE CORRAL     "_s);
            imp.Haz();
        }
    }
}

TEST_F(Importar, FicheroVacioOQueNoSeAbre)
{
    escribir("\r\n\r\n");
    leerTodo();
    EXPECT_EQ(imp.Estado(), 5);
    EXPECT_EQ(imp.Procesados(), 0);
    imp.AbrirFichero(carpeta.ruta(u"NOESTA.PLU"_s));
    EXPECT_EQ(imp.Estado(), 6);
    imp.AbrirFichero(QString());
    EXPECT_EQ(imp.Estado(), 6);
}

TEST_F(Importar, AltoEntreTicksConservaLaCuenta)
{
    QByteArray todo;
    for (int c = 200; c < 205; ++c)
        todo += lineaA().replace(3, 7, QByteArray::number(c).rightJustified(7, '0')) + "\r\n";
    escribir(todo);
    imp.presupuestoMs = 0;
    imp.AbrirFichero(ruta);
    ASSERT_TRUE(imp.Haz());
    EXPECT_TRUE(imp.Tick());
    EXPECT_TRUE(imp.Tick());
    EXPECT_FALSE(imp.Haz()); // ignored while reading
    EXPECT_EQ(imp.Estado(), 2);
    imp.Alto();
    imp.Alto(); // a second stop changes nothing
    EXPECT_EQ(imp.Estado(), 3);
    EXPECT_FALSE(imp.Haz());
    EXPECT_EQ(imp.Estado(), 3);
    EXPECT_FALSE(imp.Tick());
    EXPECT_EQ(imp.Estado(), 4);
    EXPECT_EQ(imp.Procesados(), 2);
    EXPECT_EQ(valor(u"SELECT count(*) FROM PLUSES WHERE SECCION=1 AND CODPLU >= 200"_s).toInt(), 2);
    imp.Alto();
    EXPECT_EQ(imp.Estado(), 0);
    EXPECT_EQ(imp.Procesados(), 0);
}

} // namespace

// A reading stopped by the database (locked by another program here) says
// so with the engine's text; a line that is not recognised has no such
// cause.
TEST_F(Importar, UnaBaseBloqueadaNoEsUnaLineaMala)
{
    escribir(lineaA() + "\r\n");
    DBEngine::setEsperaBloqueo(50);
    sqlite3 *otra = nullptr;
    ASSERT_EQ(sqlite3_open(GLOB740::RutaBD.toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    leerTodo(0);
    sqlite3_close(otra);
    EXPECT_EQ(imp.Estado(), 6);
    EXPECT_EQ(imp.Procesados(), 0);
    EXPECT_EQ(imp.Causa(), GLOB740::CargaTexto(10015));
    imp.Haz();
    EXPECT_EQ(imp.Causa(), QString());

    escribir(lineaA().chopped(1) + "\r\n");
    leerTodo(0);
    EXPECT_EQ(imp.Estado(), 6);
    EXPECT_EQ(imp.Causa(), QString());
}
