// Keyboards, ticket headers, group and scale configuration and label formats
// end to end: the manager on its stepped tick, a real link on a
// pseudo-terminal and the simulated scale group at its far end, a group of
// a base-line scale (model 1, number 0) and a VRN scale (model 8, number 1).

#include "BaseComm.h"
#include "DispositivoSimulado.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Idioma.h"
#include "RegistrosGrupo.h"
#include "Utiles.h"

#include <QMap>

using namespace Qt::StringLiterals;
using Registro = DispositivoSimulado::Registro;
using Fallo = DispositivoSimulado::Fallo;

namespace {

QByteArray rellena(const QByteArray &b, int n)
{
    return b + QByteArray(n - int(b.size()), ' ');
}

QByteArray cifras(int n, int ancho)
{
    return Utiles::PadCeros(n, ancho).toLatin1();
}

const QByteArray formato5 = "0010020000000000\r\n01001002003004\r\n02005006007008";
const QByteArray formato6 = "01009010011012";

class DatosGrupo : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        idioma = GLOB740::Idioma;
        textos = GLOB740::TextosFijos;
        GLOB740::FijarIdioma(0);
        for (int n = 21; n <= 40; ++n)
            GLOB740::TextosFijos[n] = u"Fijo %1"_s.arg(n);
        equipo = std::make_unique<DispositivoSimulado>();
        ASSERT_TRUE(equipo->enPty());
        equipo->prepararCanal(1);
        for (int tk : {0,   40, 70, 300, 310, 330, 240, 90,  80,  210, 220, 260, 340,
                       270, 30, 20, 250, 320, 230, 200, 360, 420, 400, 410, 440})
            equipo->responderCon(tk, [](const Registro &r) {
                return QList<Registro>{{0, r.tk, QByteArray()}};
            });
    }

    void TearDown() override
    {
        GLOB740::FijarIdioma(idioma);
        GLOB740::TextosFijos = textos;
        BaseComm::TearDown();
    }

    // Group 1 of type tipo on channel 1 with its two scales, their
    // keyboards, headers, options and formats, its operators and VAT.
    void preparar(int tipo = 1)
    {
        grupo(1, tipo, 2, QVariant(), 1, {0, 0});
        db.Execute(u"UPDATE GRUPOS SET TK_FLAGS='10101110', TK_CPIA=2, TK_TCOP=5, IVA01=2100, "
                   "IVA02=750, IVD01=3, OP01_C=7, OP02_C=8, OP02_T=1, TOTE=5 WHERE CODGPO=1"_s);
        db.Execute(u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (7, 'Ana'), (8, 'Luis')"_s);
        db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (1, 1, 'Frutas')"_s);
        db.Execute(u"UPDATE BZAS SET TIPO=1, HARDPLU=?, TARASME=?, Teclado=?, RZSOCIAL=?, "
                   "MESSAG='Oferta', MESS_R=10, MESS_T=1, P_LIBRE=1, HABIL_BC=1, TIPO_BC=2, "
                   "FIJO_BC=20, FORMA_BC='CCCCCCKIIIII', DIGIT_PLU=1, FIJO_PLU=0, MODAL01=1, "
                   "OPERA01=2, HABIL_DEP=1, ETQ11=5, ETQ13=6 WHERE NMBZA=0"_s,
                   {u"001:0000071\r\n002:0000072"_s,
                    u"01:0500"_s,
                    u"001:045\r\n002:046\r\n005:047"_s,
                    u"C:2:MI TIENDA\r\nP:0:Calle Mayor, 1"_s});
        db.Execute(u"UPDATE BZAS SET TIPO=8, Teclado='003:010', MESSAG='Pan' WHERE NMBZA=1"_s);
        db.Execute(
            u"INSERT INTO ETIQUETAS (NUMETQ, CAMPOS, SETTXT) VALUES (5, ?, 'A'), (6, ?, 'A')"_s,
            {QString::fromLatin1(formato5), QString::fromLatin1(formato6)});
        db.Execute(u"INSERT INTO TEXTOSETQ (CODSET, Texto) VALUES ('A', ?)"_s, {u"Uno\r\nDos"_s});
    }

    // Runs a task of kind for group 1 until the queue is empty.
    void enviar(int kind)
    {
        ASSERT_EQ(nueva(1, kind), 0);
        ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 400));
    }

    // The records each kind leaves in the device, for the group preparar
    // made.
    static QList<Registro> teclado()
    {
        QList<Registro> r{{1, 0, "0010000071"}, {1, 0, "0020000072"}, {1, 40, "010500"}};
        auto teclas = [&r](int bz, int n, const QMap<int, QByteArray> &codigos) {
            for (int k = 1; k <= n; ++k)
                r.append({bz, 70, cifras(k, 3) + codigos.value(k, "999")});
        };
        teclas(1, 125, {{1, "045"}, {2, "046"}, {5, "047"}});
        teclas(2, 66, {{3, "010"}});
        return r;
    }

    static QList<Registro> cabeceras()
    {
        QList<Registro> r{{1, 300, "1\x10" + rellena("MI TIENDA", 27) + "1"},
                          {1, 300, "2\x0E" + rellena("Calle Mayor, 1", 27) + "2"}};
        for (int n = 3; n <= 6; ++n)
            r.append({1, 300, cifras(n, 1) + "\x0E" + rellena({}, 27) + "0"});
        for (int n = 1; n <= 6; ++n)
            r.append({2, 300, cifras(n, 1) + "\x0E" + rellena({}, 27) + "0"});
        return r;
    }

    static QList<Registro> configGrupo(int tipo)
    {
        QList<Registro> r{{0, 310, tipo == 4 ? "10101110" : "10101"},
                          {0, 330, "205"},
                          {0, 240, QByteArray(38, '0')},
                          {0, 90, "10021"},
                          {0, 90, "20750"}};
        for (int n = 3; n <= 5; ++n)
            r.append({0, 90, cifras(n, 1) + "0000"});
        for (int n = 1; n <= (tipo == 4 ? 20 : 10); ++n) {
            QByteArray d = cifras(n, 2) + (n == 1 ? "3" : "0");
            if (tipo == 4)
                d += rellena(n == 1 ? "Frutas" : "", 20);
            r.append({0, 80, d});
        }
        r.append({{0, 210, "05"}, {0, 220, "00"}, {0, 260, "0"}, {0, 340, "0"}, {0, 270, "0"}});
        for (int n = 1; n <= 20; ++n)
            r.append({0,
                      30,
                      cifras(n, 2) +
                          rellena(n == 1   ? "Ana"
                                  : n == 2 ? "Luis"
                                           : "",
                                  16) +
                          (n == 2 ? "1" : "0")});
        return r;
    }

    static QList<Registro> configBalanzas()
    {
        const bool conDepartamentos = GLOB740::Idioma != 0;
        QList<Registro> r{{1, 20, rellena("Oferta\x13", 200) + "101"},
                          {1, 250, "10000"},
                          {1,
                           320,
                           "1\x17"
                           "0000020CCCCCCKIIIIICKIIIII"},
                          {1, 230, "100000"},
                          {1, 200, "102000000"}};
        if (conDepartamentos)
            r.append({1, 360, "1"});
        r.append({{2, 20, rellena("Pan\r", 200) + "000"},
                  {2, 250, "00000"},
                  {2, 320, "0\x15" + QByteArray(26, '0')},
                  {2, 230, "000000"},
                  {2, 200, "000000000"}});
        if (conDepartamentos)
            r.append({2, 360, "0"});
        return r;
    }

    static QList<Registro> etiquetas(int tipo)
    {
        QList<Registro> r{{1, 420, "01"},
                          {1,
                           400,
                           "01100200001"
                           "01001002003004"},
                          {1,
                           400,
                           "01100200002"
                           "02005006007008"},
                          {1, 420, "02"},
                          {1, 420, "03"},
                          {1, 400, "03191000001" + formato6}};
        for (int n = 4; n <= 10; ++n)
            r.append({1, 420, cifras(n, 2)});
        auto textos = [&](int bz, const std::optional<QString> &juego) {
            if (GLOB740::Idioma != 0)
                return;
            for (int n = 1; n <= RegistrosGrupo::CuantosTextosEtiqueta(tipo); ++n)
                r.append({bz,
                          RegistrosGrupo::CodigoTextoEtiqueta(tipo),
                          RegistrosGrupo::TextoEtiqueta(tipo, n, juego)});
        };
        textos(1, u"Uno\r\nDos"_s);
        // The second scale has no formats: ten slots cleared, and the
        // fixed texts, not the set of the scale before.
        for (int n = 1; n <= 10; ++n)
            r.append({2, 420, cifras(n, 2)});
        textos(2, std::nullopt);
        return r;
    }

    static QList<Registro> esperados(int kind)
    {
        switch (kind) {
        case 2:
            return teclado();
        case 3:
            return cabeceras();
        case 4:
            return configGrupo(1);
        case 5:
            return configBalanzas();
        default:
            return etiquetas(1);
        }
    }

    std::unique_ptr<DispositivoSimulado> equipo;
    int idioma = 0;
    std::array<QString, 41> textos;
};

class CadaTarea : public DatosGrupo, public ::testing::WithParamInterface<int>
{
};

TEST_P(CadaTarea, DejaEnLaBalanzaSusRegistrosEnOrden)
{
    preparar();
    ASSERT_NO_FATAL_FAILURE(enviar(GetParam()));
    EXPECT_EQ(equipo->recibidos(), esperados(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Tareas, CadaTarea, ::testing::Values(2, 3, 4, 5, 8));

// Outside the Spanish edition each scale also gets its department flag, and
// no label texts follow the formats.
TEST_F(DatosGrupo, FueraDeLaEdicionEspanola)
{
    GLOB740::FijarIdioma(1);
    preparar();
    ASSERT_NO_FATAL_FAILURE(enviar(5));
    EXPECT_EQ(equipo->recibidos(), configBalanzas());
    ASSERT_NO_FATAL_FAILURE(enviar(8));
    EXPECT_EQ(equipo->recibidos().mid(configBalanzas().size()), etiquetas(1));
    for (const Registro &r : equipo->recibidos())
        EXPECT_TRUE(r.tk != 410 && r.tk != 440) << r.dat.toStdString();
}

// A VRN group: every ticket flag, departments 1 to 20 with their names, 81
// label texts.
TEST_F(DatosGrupo, GrupoVRN)
{
    preparar(4);
    ASSERT_NO_FATAL_FAILURE(enviar(4));
    EXPECT_EQ(equipo->recibidos(), configGrupo(4));
    const qsizetype antes = equipo->recibidos().size();
    ASSERT_NO_FATAL_FAILURE(enviar(8));
    EXPECT_EQ(equipo->recibidos().mid(antes), etiquetas(4));
}

// One scale only (Todos false): the scale named, and nothing of the other.
TEST_F(DatosGrupo, UnaSolaBalanza)
{
    preparar();
    int res = 0;
    gestor().NuevaTarea(1, res, false, 1, QVariant(), 3);
    ASSERT_EQ(res, 0);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 400));
    EXPECT_EQ(equipo->recibidos(), cabeceras().mid(6));
}

// Layout lines out of order or twice for one key: a line waits for its key
// and, once that key has passed, goes out at the next position with its own
// key number, which that position then lacks.
TEST_F(DatosGrupo, TeclasDesordenadasORepetidas)
{
    preparar();
    db.Execute(u"UPDATE BZAS SET TIPO=7, HARDPLU=NULL, TARASME=NULL, Teclado=? WHERE NMBZA=0"_s,
               {u"005:047\r\n002:046\r\n009:001\r\n009:002"_s});
    int res = 0;
    gestor().NuevaTarea(1, res, false, 0, QVariant(), 2);
    ASSERT_EQ(res, 0);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 400));
    QList<Registro> esperado;
    const QMap<int, QByteArray> enviadas{
        {5, "005047"}, {6, "002046"}, {9, "009001"}, {10, "009002"}};
    for (int k = 1; k <= 28; ++k)
        esperado.append({1, 70, enviadas.value(k, cifras(k, 3) + "999")});
    EXPECT_EQ(equipo->recibidos(), esperado);
}

struct Caida
{
    int tarea;
    int tk;
    QByteArray prefijo; // the line drops at the record after this one
};

void PrintTo(const Caida &c, std::ostream *os)
{
    *os << "kind " << c.tarea << " after " << c.tk << " " << c.prefijo.toStdString();
}

class CaidaDeLinea : public DatosGrupo, public ::testing::WithParamInterface<Caida>
{
};

// The line drops in the middle of a transfer and comes back: the task goes
// on from the record that was lost, so the scale holds each record once and
// in order, as if nothing had happened.
TEST_P(CaidaDeLinea, ReanudaEnElMismoRegistro)
{
    const Caida &c = GetParam();
    preparar();
    bool armada = false;
    QObject::connect(equipo.get(), &DispositivoSimulado::registroRecibido, [&](const Registro &r) {
        if (!armada && r.tk == c.tk && r.dat.startsWith(c.prefijo)) {
            armada = true;
            caerLinea(*equipo);
        }
    });
    gestor().VigilaProcesos(5, false, &vigilante);
    ASSERT_EQ(nueva(1, c.tarea), 0);
    ASSERT_TRUE(ticsHasta([this] { return estado(0) == EstadoDeTarea::Interrumpida; }, 400));
    reponerLinea(*equipo);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 400));
    EXPECT_EQ(equipo->recibidos(), esperados(c.tarea));
    EXPECT_GE(vigilante.retries(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tareas,
                         CaidaDeLinea,
                         ::testing::Values(Caida{2, 70, "050"},
                                           Caida{2, 0, "001"},
                                           Caida{3, 300, "3"},
                                           Caida{4, 30, "05"},
                                           Caida{5, 320, "1"},
                                           Caida{8, 400, "011002000"},
                                           Caida{8, 410, "05"}));

} // namespace
