// What the PLU browser writes without its window: the amounts its grids
// show, the checks of a row of the list, the rows and prices it writes with
// their marks for the scales, and the sending of the changed sections.

#include "BasePLUs.h"

#include "EdicionPLUs.h"
#include "EnvioSecciones.h"
#include "FormatoRejilla.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740Cross.h"
#include "Glob740Ini.h"
#include "ModeloPLUs.h"

using namespace Qt::StringLiterals;

namespace {

TEST(PrecioRejilla, Tabla)
{
    struct Caso
    {
        qint64 valor;
        int decimales;
        QString sep;
        QString esperado;
    } casos[] = {
        {1234, 2, u","_s, u"12,34"_s},
        {5, 2, u","_s, u"0,05"_s},
        {0, 2, u","_s, u"0,00"_s},
        {1234, 2, u"."_s, u"12.34"_s},
        {5, 2, u"."_s, u"0.05"_s},
        {1234, 0, u","_s, u"1234"_s},
        {5, 0, u"."_s, u"5"_s},
        {0, 0, u","_s, QString()},
        {-5, 2, u","_s, u"-0,05"_s},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PrecioRejilla(c.valor, c.decimales, c.sep), c.esperado)
            << c.valor << " D=" << c.decimales;
}

TEST(ComprobarFila, Tabla)
{
    struct Caso
    {
        qint32 codigo;
        int depto;
        int formato;
        int error;
        int deptoFinal;
    } casos[] = {
        {5, 1, 1, 0, 1},
        {5, 40, 20, 0, 40},
        {5, 0, 1, 10031, 0},
        {5, 41, 1, 10031, 41},
        {2, 0, 1, 0, 1},   // the reserved PLUs get department 1
        {1, 99, 99, 0, 1}, // and their format is not looked at
        {5, 3, 21, 10032, 3},
        {5, 3, 0, 10032, 3},
    };
    for (const Caso &c : casos) {
        EdicionPLUs::ValoresFila v{c.codigo, u"N"_s, 0, c.depto, c.formato};
        EXPECT_EQ(EdicionPLUs::ComprobarFila(v), c.error) << c.codigo << "/" << c.depto;
        EXPECT_EQ(v.depto, c.deptoFinal) << c.codigo << "/" << c.depto;
    }
    EdicionPLUs::ValoresFila largo{5, u"ABCDEFGHIJKLMNOPQRSTUVWXY"_s, 0, 1, 1};
    EXPECT_EQ(EdicionPLUs::ComprobarFila(largo), 0);
    EXPECT_EQ(largo.nombre, u"ABCDEFGHIJKLMNOPQRST"_s);
}

using EdicionLista = BasePLUs;

TEST_F(EdicionLista, PrecioTecleado)
{
    EXPECT_EQ(EdicionPLUs::PrecioTecleado(u"12,34"_s), 1234);
    EXPECT_EQ(EdicionPLUs::PrecioTecleado(u""_s), 0) << "an empty cell still means 0";
    EXPECT_EQ(EdicionPLUs::PrecioTecleado(u"abc"_s), std::nullopt);
    EXPECT_EQ(EdicionPLUs::PrecioTecleado(u"12x"_s), std::nullopt);
}

// 150 becomes 151: the row is edited in place (its stock rows follow), 151
// counts as changed everywhere, 150 is to be deleted in the groups of type
// 1 and 4 of section 2, and section 2 is noted.
TEST_F(EdicionLista, RenumerarEnLaLista)
{
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (1, 'A')"_s);
    db.Execute(u"INSERT INTO MovsAlm (CODALM, SECCION, CODIGO) VALUES (1, 2, 150)"_s);
    GLOB740::MarcarCross(2, 151, false); // left over from an earlier 151
    ASSERT_EQ(marcas(2, 151), (QStringList{u"21:0"_s, u"24:0"_s}));

    EdicionPLUs::ValoresFila v{151, u"POLLO"_s, 1500, 1, 1};
    ASSERT_TRUE(EdicionPLUs::GuardarFila(db, 2, 150, v));
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=151"_s), u"POLLO"_s);
    EXPECT_FALSE(valor(u"SELECT 1 FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s).isValid());
    EXPECT_EQ(valor(u"SELECT CODIGO FROM MovsAlm WHERE SECCION=2"_s).toInt(), 151);
    EXPECT_TRUE(marcas(2, 151).isEmpty());
    EXPECT_EQ(marcas(2, 150), (QStringList{u"21:1"_s, u"24:1"_s}));
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});
}

TEST_F(EdicionLista, SoloElNombre)
{
    GLOB740::MarcarCross(2, 160, false);
    EdicionPLUs::ValoresFila v{160, u"ALAS"_s, 1600, 4, 1};
    ASSERT_TRUE(EdicionPLUs::GuardarFila(db, 2, 160, v));
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=160"_s), u"ALAS"_s);
    EXPECT_TRUE(marcas(2, 160).isEmpty());
    EXPECT_TRUE(marcas(2, 150).isEmpty()) << "no deletion without a new code";
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});
}

// A code already taken: the engine refuses it and nothing is marked.
TEST_F(EdicionLista, CodigoDuplicadoSinMarcas)
{
    EdicionPLUs::ValoresFila v{160, u"POLLO"_s, 1500, 1, 1};
    int numero = 0;
    try {
        EdicionPLUs::GuardarFila(db, 2, 150, v);
    } catch (const ErrorBD &e) {
        numero = e.numero();
    }
    EXPECT_EQ(numero, ErrorBD::ClaveDuplicada);
    EXPECT_TRUE(marcas(2, 150).isEmpty());
    EXPECT_FALSE(GLOB740::SeccionesCambiadas.isValid());
}

// The price grid writes only when a price differs, and then the PLU loses
// its marks so that a transmission of changes sends it.
TEST_F(EdicionLista, PreciosDeLaRejilla)
{
    GLOB740::MarcarCross(2, 150, false);
    std::array<qint64, 8> precios;
    precios.fill(1500);
    EXPECT_FALSE(EdicionPLUs::EscribirPrecios(db, 2, 150, precios));
    EXPECT_EQ(marcas(2, 150).size(), 2) << "nothing differs, nothing is written";
    EXPECT_FALSE(GLOB740::SeccionesCambiadas.isValid());

    precios[5] = 1250;
    EXPECT_TRUE(EdicionPLUs::EscribirPrecios(db, 2, 150, precios));
    EXPECT_EQ(valor(u"SELECT PRECIO_05 FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s).toInt(),
              1250);
    EXPECT_EQ(valor(u"SELECT PRECIO_04 FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s).toInt(),
              1500);
    EXPECT_TRUE(marcas(2, 150).isEmpty());
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});
}

// The list reads rows as asked, and a search counts in the list's own order.
TEST_F(EdicionLista, ModeloYBusquedas)
{
    for (int c = 1000; c < 1000 + 3 * ModeloPLUs::kLote; ++c)
        plu(2, c, u"Z%1"_s.arg(c), c, 4);
    ModeloPLUs m;
    m.Cargar(db, 2, std::nullopt, true);
    EXPECT_LE(m.rowCount(), ModeloPLUs::kLote) << "not the whole section at once";
    EXPECT_TRUE(m.canFetchMore({}));
    EXPECT_EQ(m.BuscarCodigo(12), 1);
    EXPECT_EQ(m.BuscarCodigo(1700), 4 + 700);
    EXPECT_EQ(m.Fila(704).codigo, 1700);
    EXPECT_EQ(m.BuscarCodigo(9999), std::nullopt);
    EXPECT_EQ(m.index(0, ModeloPLUs::ColCodigo).data().toString(), u"0000003"_s);
    EXPECT_EQ(m.index(0, ModeloPLUs::ColPrecio).data().toString(), u"3,00"_s);
    EXPECT_EQ(m.index(0, ModeloPLUs::ColUnidad).data().toString(), u"K"_s);

    m.Cargar(db, 2, 4, false);
    const std::optional<int> comillas = m.BuscarNombre(u"\"ESPECIAL\" TERNERA"_s);
    ASSERT_TRUE(comillas);
    EXPECT_EQ(m.Fila(*comillas).codigo, 12) << "a name with double quotes is found as it is";
    EXPECT_EQ(m.BuscarNombre(u"B"_s), 2);
    EXPECT_EQ(m.Fila(2).codigo, 1000);
}

// EnviarPLUs 1 asks only when something changed; a "no more" tick is stored
// in the settings file at once.
TEST_F(EdicionLista, EnviarSecciones)
{
    struct Caso
    {
        int enviar;
        bool cambios;
        bool pregunta;     // asked
        bool si;           // the answer
        bool noMas;        // the box ticked
        bool envia;        // tasks queued
        int enviarDespues; // the setting afterwards
    } casos[] = {
        {1, false, false, false, false, false, 1},
        {1, true, true, false, false, false, 1},
        {1, true, true, true, false, true, 1},
        {1, true, true, true, true, true, 2},
        {1, true, true, false, true, false, 0},
        {2, true, false, false, false, true, 2},
        {2, false, false, false, false, false, 2},
        {0, true, false, false, false, false, 0},
        {7, true, false, false, false, false, 7},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "EnviarPLUs " << c.enviar << " cambios " << c.cambios
                                        << " si " << c.si << " noMas " << c.noMas);
        GLOB740::EnviarPLUs = qint16(c.enviar);
        GLOB740::SeccionesCambiadas = QVariant();
        if (c.cambios)
            GLOB740::AnotarSeccion(2);
        GestorGrabador g;
        int preguntas = 0;
        EnvioSecciones::EnviarSecciones(&g, nullptr, [&](bool &noMas) {
            ++preguntas;
            noMas = c.noMas;
            return c.si;
        });
        EXPECT_EQ(preguntas, c.pregunta ? 1 : 0);
        EXPECT_EQ(!g.llamadas.isEmpty(), c.envia);
        EXPECT_EQ(GLOB740::EnviarPLUs, c.enviarDespues);
        EXPECT_FALSE(GLOB740::SeccionesCambiadas.isValid());
        if (c.noMas) {
            GLOB740::EnviarPLUs = 1;
            ASSERT_TRUE(GLOB740::LeerIniDe(GLOB740::RutaIni()));
            EXPECT_EQ(GLOB740::EnviarPLUs, c.enviarDespues) << "read back from QT740.INI";
        }
    }
}

// Sections 3 then 1: every group of each, in that order, whatever its type,
// between Mostrar and TerminaCuandoPuedas; a refused task is passed over.
TEST_F(EdicionLista, TareasPorSeccionEnOrden)
{
    db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES "
               "(10, 'A', 1, 3), (11, 'CAJAS', 3, 3), (20, 'C', 2, 1)"_s);
    GLOB740::EnviarPLUs = 2;
    GLOB740::AnotarSeccion(3);
    GLOB740::AnotarSeccion(1);
    GestorGrabador g;
    EXPECT_TRUE(EnvioSecciones::EnviarSecciones(&g, nullptr, {}));
    EXPECT_EQ(g.llamadas,
              (QStringList{u"Mostrar"_s,
                           u"NuevaTarea 1 10 0"_s,
                           u"NuevaTarea 1 11 0"_s,
                           u"NuevaTarea 1 20 0"_s,
                           u"TerminaCuandoPuedas"_s}));
}

// Groups that cannot be read are reported, section by section; the manager
// is still told to close when done and the list is emptied.
TEST_F(EdicionLista, ErrorAlLeerGrupos)
{
    GLOB740::EnviarPLUs = 2;
    GLOB740::AnotarSeccion(3);
    GLOB740::AnotarSeccion(1);
    db.Execute(u"ALTER TABLE GRUPOS RENAME TO GRUPOS_"_s);
    GestorGrabador g;
    EnvioSecciones::EnviarSecciones(&g, nullptr, {});
    EXPECT_EQ(g.llamadas, (QStringList{u"Mostrar"_s, u"TerminaCuandoPuedas"_s}));
    EXPECT_EQ(guion.preguntas().size(), 2) << "one message per section";
    EXPECT_FALSE(GLOB740::SeccionesCambiadas.isValid());
}

} // namespace
