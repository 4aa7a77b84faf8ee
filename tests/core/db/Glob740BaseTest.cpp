/*
 * Tests the global helpers that open and close recordsets over one shared database, count rows,
 * turn engine errors into messages and set up the single section. Successful opens raise a global
 * counter and closes lower it; the shared database closes when it returns to zero. Path, counter
 * and database are globals, so the fixture sets them up before each test and clears them after it.
 */
#include "Glob740Base.h"
#include "BasePrueba.h"
#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Guion.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class LaBaseCompartida : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The helpers open whatever file this global names, so it must point to the test's own
        // folder before any of them runs.
        GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
        BaseDatos db = DBEngine::CreateDatabase(GLOB740::RutaBD);
        db.Execute(
            u"CREATE TABLE SECCS (NMSECC INTEGER NOT NULL, NOMSEC VARCHAR(30), IVAs VARCHAR(30))"_s);
        db.Execute(u"CREATE UNIQUE INDEX \"SECCS:NMSECC\" ON SECCS (NMSECC)"_s);
        GLOB740::TablasAbiertas = 0;
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave tables open, so the shared database is
        // closed and the counter reset here and not left to the test body.
        GLOB740::LaBase.Close();
        GLOB740::TablasAbiertas = 0;
    }
    CarpetaPrueba carpeta;
};

TEST_F(LaBaseCompartida, SeAbreConElPrimeroYSeCierraConElUltimo)
{
    Recordset a, b, c;
    GLOB740::AbrirTabla(a, u"SECCS"_s, u"NMSECC"_s);
    GLOB740::AbrirRecordset(b, u"SELECT * FROM SECCS WHERE NMSECC > ?"_s, {0});
    EXPECT_EQ(GLOB740::TablasAbiertas, 2);
    GLOB740::CerrarTabla(a);
    EXPECT_TRUE(GLOB740::LaBase.isOpen());
    EXPECT_FALSE(a.isOpen());
    GLOB740::CerrarTabla(a); // twice: counts nothing
    EXPECT_EQ(GLOB740::TablasAbiertas, 1);
    GLOB740::CerrarTabla(b);
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
    EXPECT_FALSE(GLOB740::LaBase.isOpen());
    GLOB740::AbrirConsulta(c, u"SECCS"_s);
    EXPECT_TRUE(GLOB740::LaBase.isOpen());
    EXPECT_EQ(c.Index(), QString()) << "no index asked, none set";
    GLOB740::CerrarTabla(c);
    EXPECT_FALSE(GLOB740::LaBase.isOpen());
}

TEST_F(LaBaseCompartida, UnaAperturaFallidaNoCuenta)
{
    Recordset a, b;
    // Nothing else is open here, so the failed open must leave the database closed as well as the
    // count at zero.
    EXPECT_EQ(numeroDeError([&] { GLOB740::AbrirTabla(a, u"NOHAY"_s, {}); }), 3078);
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
    EXPECT_FALSE(GLOB740::LaBase.isOpen());
    GLOB740::AbrirTabla(a, u"SECCS"_s, {});
    // The table exists and only the index is missing, so the error can come when the table is
    // already open. The count still has to stay at the 1 that belongs to a.
    EXPECT_EQ(numeroDeError([&] { GLOB740::AbrirTabla(b, u"SECCS"_s, u"NOHAY"_s); }), 3265);
    EXPECT_EQ(numeroDeError([&] { GLOB740::AbrirConsulta(b, u"SELECT * FROM NADA"_s); }), 3078);
    EXPECT_EQ(GLOB740::TablasAbiertas, 1);
    GLOB740::CerrarTabla(a);
    EXPECT_FALSE(GLOB740::LaBase.isOpen()) << "the failed opens did not keep it open";

    // The database was closed just above, so the next open has to go to this new path, where no
    // file was created, and fails with 3024.
    GLOB740::RutaBD = carpeta.ruta(u"OTRA.MDB"_s);
    EXPECT_EQ(numeroDeError([&] { GLOB740::AbrirRecordset(a, u"SECCS"_s); }), 3024);
    EXPECT_EQ(GLOB740::TablasAbiertas, 0);
}

TEST_F(LaBaseCompartida, ContarRegistros)
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    EXPECT_EQ(GLOB740::ContarRegistros(db, u"SECCS"_s), 0);
    Transaccion t;
    for (int i = 1; i <= 250; ++i)
        db.Execute(u"INSERT INTO SECCS (NMSECC) VALUES (?)"_s, {i});
    t.CommitTrans();
    EXPECT_EQ(GLOB740::ContarRegistros(db, u"SECCS"_s), 250);
    // The bound 200 leaves sections 201 to 250, which makes 50.
    EXPECT_EQ(GLOB740::ContarRegistros(db, u"SELECT * FROM SECCS WHERE NMSECC > ?"_s, {200}), 50);
}

TEST_F(LaBaseCompartida, MensajeErrorBDPorNumero)
{
    struct Caso
    {
        int numero;
        QString texto;
    };
    const Caso casos[] = {
        {3188, u"El registro ya se está editando en esta máquina"_s},
        {7, u"Memoria insuficiente: Debe cerrar ventanas"_s},
        {3022, u"El código de registro ya existe: No debe duplicarse"_s},
        {3260, u"La página de datos está bloqueada por otra máquina"_s},
        {3021, u"( 3021)-No hay ningún registro activo."_s},
    };
    for (const Caso &c : casos) {
        // A new Guion for each case keeps the record of questions down to the one just shown.
        Guion guion;
        GLOB740::MensajeErrorBD(ErrorBD(c.numero, u"No hay ningún registro activo."_s));
        ASSERT_EQ(guion.preguntas().size(), 1);
        EXPECT_EQ(guion.preguntas().at(0).texto, c.texto);
        EXPECT_EQ(guion.preguntas().at(0).estilo, Dialogos::vbOKOnly);
        EXPECT_EQ(guion.preguntas().at(0).titulo, QString());
    }
    // An engine error on saving, reported as the program does.
    Recordset rs;
    GLOB740::AbrirTabla(rs, u"SECCS"_s, u"NMSECC"_s);
    GLOB740::CrearSeccionUnica(rs);
    Guion guion;
    try {
        // The section already exists from the call above and NMSECC is unique, so this one raises
        // 3022. If nothing were thrown, the list of texts would be empty and the check below would
        // fail.
        GLOB740::CrearSeccionUnica(rs);
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
    }
    EXPECT_EQ(guion.textos(),
              QStringList{u"El código de registro ya existe: No debe duplicarse"_s});
    GLOB740::CerrarTabla(rs);
}

TEST_F(LaBaseCompartida, PrepararSeccionesDejaLaSeccionUnica)
{
    Recordset datos;
    // The table starts empty, so this first call adds the section; the second call finds it and
    // adds nothing.
    GLOB740::PrepararSecciones(datos);
    ASSERT_FALSE(datos.Eof());
    EXPECT_EQ(datos[u"NMSECC"].toInt(), 1);
    EXPECT_EQ(datos[u"NOMSEC"].toString(), u"SECCIÓN ÚNICA"_s);
    EXPECT_EQ(datos.RecordCount(), 1);
    datos.Close();
    GLOB740::PrepararSecciones(datos);
    EXPECT_EQ(datos.RecordCount(), 1) << "a table with sections gets none added";
    EXPECT_EQ(datos.Index(), u"NMSECC"_s);
}

} // namespace
