// Scale groups of type 2 end to end: the manager on its stepped tick, a real
// TORVA link on a pseudo-terminal or through the loopback device server, the
// simulated group at station address 7, and the totals store behind the
// manager. Also a KLD scale handing over its order and inventory.

#include "BaseComm.h"
#include "DispositivoSimulado.h"
#include "Espera.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesVarios.h"
#include "GrupoSimulado.h"
#include "PLU.h"
#include "PedidoTorva.h"
#include "RegistrosPLU.h"
#include "Reloj.h"
#include "Sesion.h"
#include "Totales.h"
#include "TotalesCom.h"
#include "TotalesComunicacion.h"
#include "Utiles.h"

using namespace Qt::StringLiterals;
using Registro = DispositivoSimulado::Registro;
using Fallo = DispositivoSimulado::Fallo;
using Filas = QList<QList<qint64>>;

namespace {

constexpr int Direccion = 7;

// Items of the group's totals records.
const QByteArray op00 = "00"
                        "0000001000"
                        "0000000050"
                        "00000200"
                        "000003";
const QByteArray op01 = "01"
                        "0000000500"
                        "0000000000"
                        "00000000"
                        "000001";
const QByteArray op00b = "00"
                         "0000000100"
                         "0000000005"
                         "00000020"
                         "000001";
const QByteArray op15 = "15"
                        "0000009999"
                        "0000000000"
                        "00000000"
                        "000001";
const QByteArray pluA = "0012"
                        "00000150"
                        "00000300"
                        "000001";
const QByteArray pluB = "0034"
                        "-0000250"
                        "00000500"
                        "000002";

class Torva : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
        GESTTOT::ServirComunicaciones();
    }

    // The TORVA group `codigo` (operators 11, 12 and 15 in slots 1, 2 and 5)
    // on channel n, reached by via ("pty" or "servidor").
    std::unique_ptr<DispositivoSimulado> torva(int codigo, int n, const char *via)
    {
        auto d = std::make_unique<DispositivoSimulado>(DispositivoSimulado::TORVA);
        d->setDireccion(Direccion);
        const bool pty = QByteArray(via) == "pty";
        EXPECT_TRUE(pty ? d->enPty() : d->enServidor());
        const QString tel = d->prepararCanal(n);
        if (pty)
            grupo(codigo, 2, 2, QVariant(), n);
        else
            grupo(codigo, 2, 3, tel, QVariant());
        db.Execute(u"UPDATE GRUPOS SET OP01_C=11, OP02_C=12, OP05_C=15 WHERE CODGPO=?"_s, {codigo});
        return d;
    }

    bool colaVacia() { return gestor().NumTareas() == 0; }

    Filas filas(const QString &sql)
    {
        Filas r;
        Recordset rs = db.OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            QList<qint64> f;
            for (int k = 0; k < rs.FieldCount(); ++k)
                f.append(qint64(rs.Fields(k).toDouble()));
            r.append(f);
        }
        return r;
    }

    int cuenta(const QString &tabla) { return valor(u"SELECT COUNT(*) FROM "_s + tabla).toInt(); }
};

// PLUs, ticket header and keyboard go to the group's address with their
// commands; acknowledged PLUs are marked as held by the group.
TEST_F(Torva, Envios)
{
    auto d = torva(1, 1, "pty");
    db.Execute(u"UPDATE BZAS SET RZSOCIAL=NULL, Teclado='02 P 000012' WHERE SUGPO=1"_s);
    QList<Registro> plus;
    for (qint32 c : {10, 11}) {
        PLU p(1, c, 1);
        p.NomPLU = u"PLU %1"_s.arg(c);
        for (int k = 0; k < 3; ++k)
            p.setPrecio(k, 0, c * 100 + k);
        p.Guardar(db);
        plus.append({-1, 32, *RegistroPLU(2, p, {c * 100, c * 100 + 1, c * 100 + 2})});
    }
    int res = 0;
    gestor().NuevaTarea(1, res, true, QVariant(), QVariant(), 1);
    ASSERT_EQ(res, 0);
    ASSERT_EQ(nueva(1, 3), 0);
    ASSERT_EQ(nueva(1, 2), 0);
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }, 600));

    QList<Registro> esperado = plus;
    for (int n = 1; n <= 5; ++n)
        esperado.append({-1, 33, "00" + QByteArray::number(n) + "0P" + QByteArray(32, ' ')});
    for (int k = 1; k <= GLOB740::TeclasModelo[7]; ++k)
        esperado.append(
            {-1,
             38,
             k == 2 ? "000020000012" : "00" + Utiles::PadCeros(k, 3).toLatin1() + "0000000"});
    EXPECT_EQ(d->recibidos(), esperado);
    EXPECT_EQ(filas(u"SELECT plu, borra FROM Cross WHERE Grupo=1 ORDER BY plu"_s),
              (Filas{{10, 0}, {11, 0}}));
}

// Every reception kind: the request as the group gets it, each record it
// sends acknowledged, and what the inbox holds after the end record.
TEST_F(Torva, Recepciones)
{
    struct
    {
        const char *nombre;
        int kind;
        Registro peticion;
        QList<QByteArray> registros;
        int espera; // units of an 08 wait before the records
        QString tabla;
        Filas esperado;
    } casos[] = {
        {"gran total",
         17,
         {-1, 64, {}},
         {"123456789012345678"
          "0000012345"
          "0000000010"
          "00002000"
          "000009"},
         0,
         u"TOTGRT"_s,
         {{1, 12345, 2000, 9, 10}}},
        // Operators add, an index beyond the group's slots stores nothing.
        {"operadores",
         18,
         {-1, 65, {}},
         {"xx" + op00 + op01, "xx" + op00b + op15},
         2,
         u"TOTOPE"_s,
         {{11, 1100, 220, 4, 55}, {12, 500, 0, 1, 0}}},
        // Departments replace.
        {"departamentos",
         19,
         {-1, 66, {}},
         {"xx" + op00 + op01, "xx" + op00b},
         0,
         u"TOTDEP"_s,
         {{1, 100, 20, 1, 5}, {2, 500, 0, 1, 0}}},
        {"operador y hora",
         21,
         {-1, 75, {}},
         {"xx"
          "0514"
          "0000000700"
          "9999999999"
          "00000100"
          "000004"
          "0109"
          "0000000300"
          "0000000000"
          "00000050"
          "000002"
          "0514000000"},
         0,
         u"TOTOPHOR"_s,
         {{11, 300, 50, 2, 0}, {15, 700, 100, 4, 0}}},
        // The default range goes out in four digits each.
        {"PLUs",
         16,
         {-1, 67, "9900009999"},
         {"xx" + pluA + pluB + "12345678"},
         1,
         u"TOTPLU"_s,
         {{12, 150, 300, 1, 0}, {34, -250, -500, 2, 0}}},
    };
    auto d = torva(1, 1, "pty");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        GrupoSimulado::TotalesTorva(*d, c.peticion.tk, c.registros, c.espera);
        const qsizetype antes = d->recibidos().size();
        const int acks = d->acks();
        ASSERT_EQ(nueva(1, c.kind), 0);
        ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
        EXPECT_EQ(d->recibidos().mid(antes), QList<Registro>{c.peticion});
        EXPECT_EQ(d->acks() - acks,
                  GrupoSimulado::FlujoTorva(c.peticion.tk, c.registros, c.espera).size());
        EXPECT_EQ(filas(u"SELECT CODI, IMP, PES, CON, SCO FROM %1 WHERE LINK=0 AND GRUPO=1"
                        " ORDER BY CODI"_s.arg(c.tabla)),
                  c.esperado);
        EXPECT_FALSE(
            valor(u"SELECT %1 FROM Sesiones WHERE CODGPO=1"_s.arg(GESTTOT::ColumnaHasta(c.kind)))
                .isNull());
    }
}

// Operations that send one frame, and those that then wait for the group to
// say it is done.
TEST_F(Torva, Operaciones)
{
    auto d = torva(1, 1, "servidor");
    GrupoSimulado::TotalesTorva(*d, 71, {});
    GrupoSimulado::TotalesTorva(*d, 73, {});
    for (int kind : {7, 9, 6, 10})
        ASSERT_EQ(nueva(1, kind), 0) << kind;
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
    EXPECT_EQ(
        d->recibidos(),
        (QList<Registro>{{-1, 36, "14032026092605"}, {-1, 39, "99"}, {-1, 71, {}}, {-1, 73, {}}}));
    EXPECT_EQ(valor(u"SELECT PZERO FROM Sesiones WHERE CODGPO=1"_s).toDateTime(), Reloj::ahora());
}

// A refusal in place of a record interrupts the reception with code 19.
TEST_F(Torva, RechazoEnLaEspera)
{
    auto d = torva(1, 1, "pty");
    d->responder(64, {{-1, 7, {}}});
    ASSERT_EQ(nueva(1, 17), 0);
    ASSERT_TRUE(ticsHasta([this] { return estado(0) == EstadoDeTarea::Interrumpida; }));
    EXPECT_EQ(tarea(0).CodError, 19);
    EXPECT_EQ(cuenta(u"TOTGRT"_s), 0);
}

// An acknowledgement that comes while the records are awaited is no record:
// a group without sales leaves no grand-total row.
TEST_F(Torva, AcuseTardioNoEsUnRegistro)
{
    auto d = torva(1, 1, "pty");
    GrupoSimulado::TotalesTorva(*d, 64, {});
    d->setRetraso(400);
    d->inyectar(Fallo::RespuestaTardia);
    ASSERT_EQ(nueva(1, 17), 0);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 1 && tarea(0).Paso == 2; }));
    gestor().ReciboTVO_Evento(tarea(0).NumCanal, 6, QByteArray(), 0);
    EXPECT_EQ(tarea(0).Paso, 2);
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
    EXPECT_EQ(cuenta(u"TOTGRT"_s), 0);
}

// An order: its lines, command 77 once between the two streams, one whole
// document; weights kept in grams.
TEST_F(Torva, Pedido)
{
    GLOB740::UltimoPedido = 40;
    auto d = torva(1, 1, "pty");
    GrupoSimulado::PedidoTorva(*d, {kTresLineasPedido}, {"xx"});
    ASSERT_EQ(nueva(1, 22), 0);
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
    EXPECT_EQ(d->recibidos(), (QList<Registro>{{-1, 76, {}}, {-1, 77, {}}}));
    EXPECT_EQ(filas(u"SELECT NUMPED, GRUPO, stkADO FROM PEDI_CAB"_s), (Filas{{41, 1, 0}}));
    EXPECT_EQ(valor(u"SELECT OBSERVA FROM PEDI_CAB"_s).toString(), QString());
    EXPECT_EQ(
        filas(u"SELECT NUMPED, SECCION, CODIGO, PESO, UNIDS, SERV_UNI, SERV_PES"
              " FROM PEDI_LIN ORDER BY CODIGO"_s),
        (Filas{{41, 1, 101, 1500, 0, 0, 0}, {41, 1, 102, 0, 4, 0, 0}, {41, 1, 103, 250, 1, 0, 0}}));
    EXPECT_EQ(GLOB740::UltimoPedido, 41);
}

// An order whose end never comes is given up: it leaves no document, not
// even the lines that did arrive.
TEST_F(Torva, PedidoAbandonado)
{
    GLOB740::TiempoLimite = 300;
    auto d = torva(1, 1, "pty");
    d->responder(76, {{-1, 76, kTresLineasPedido}});
    gestor().VigilaProcesos(1, true, &vigilante);
    ASSERT_EQ(nueva(1, 22), 0);
    ASSERT_TRUE(ticsHasta([this] { return cuenta(u"PEDI_LIN"_s) == 3; }));
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }, 400));
    EXPECT_EQ(vigilante.problemas(), 1);
    EXPECT_EQ(cuenta(u"PEDI_CAB"_s), 0);
    EXPECT_EQ(cuenta(u"PEDI_LIN"_s), 0);
}

// The operators' stream stops short the first time: the reception asks
// again from the start and nothing is counted twice. Through the device
// server the link drops and opens again; on the direct line the wait runs
// out and the task is retried on the open link.
class ReinicioTVO : public Torva, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(ReinicioTVO, SinDoblar)
{
    const bool servidor = QByteArray(GetParam()) == "servidor";
    GLOB740::TiempoLimite = 400;
    auto d = torva(1, 1, GetParam());
    int pedidas = 0;
    d->responderCon(65, [&pedidas](const Registro &) {
        const QByteArray r = "xx" + op00 + op01;
        return ++pedidas == 1 ? QList<Registro>{{-1, 65, r}} : GrupoSimulado::FlujoTorva(65, {r});
    });
    gestor().VigilaProcesos(5, false, &vigilante);
    ASSERT_EQ(nueva(1, 18), 0);
    // The short stream is in (its rows wait in the task's batch, unwritten).
    ASSERT_TRUE(ticsHasta([&] { return pedidas == 1 && !d->ocupado(); }));
    if (servidor)
        d->servidor()->cerrarCliente();
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }, 400));
    EXPECT_EQ(pedidas, 2);
    if (servidor) {
        EXPECT_EQ(d->servidor()->conexiones(), 2);
    }
    EXPECT_EQ(filas(u"SELECT CODI, IMP, PES, CON, SCO FROM TOTOPE ORDER BY CODI"_s),
              (Filas{{11, 1000, 200, 3, 50}, {12, 500, 0, 1, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Torva, ReinicioTVO, ::testing::Values("servidor", "pty"));

// The line drops under a KLD order through a device server and the next
// connection is refused: the retry that connects numbers the order anew, and
// the first number leaves nothing behind.
TEST_F(Torva, PedidoKLDTrasUnaConexionFallida)
{
    DispositivoSimulado red;
    ASSERT_TRUE(red.enServidor());
    grupo(1, 1, 3, red.prepararCanal(2), QVariant());
    GrupoSimulado::DocumentosKLD(red, {{101, 1500, 0}, {102, 0, 3}}, {});
    int vistos = 0;
    QObject::connect(&red, &DispositivoSimulado::registroRecibido, &red, [&] {
        if (++vistos == 2)
            caerLinea(red);
    });
    gestor().VigilaProcesos(5, false, &vigilante);
    ASSERT_EQ(nueva(1, 22), 0);
    ASSERT_TRUE(ticsHasta([this] { return estado(0) == EstadoDeTarea::Interrumpida; }));
    EXPECT_EQ(cuenta(u"PEDI_LIN"_s), 2);
    red.servidor()->responder("ERROR\r\n");
    reponerLinea(red);
    ASSERT_TRUE(ticsHasta([this] { return estado(0) == EstadoDeTarea::FalloConexion; }, 400));
    red.servidor()->responder("OK\r\n");
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }, 400));
    EXPECT_EQ(filas(u"SELECT NUMPED FROM PEDI_CAB"_s), (Filas{{2}}));
    EXPECT_EQ(filas(u"SELECT NUMPED, CODIGO FROM PEDI_LIN ORDER BY CODIGO"_s),
              (Filas{{2, 101}, {2, 102}}));
}

// A KLD scale hands over its order and its inventory line by line.
TEST_F(Torva, PedidoEInventarioKLD)
{
    auto d = equipo(1, 1, "pty");
    GrupoSimulado::DocumentosKLD(*d, {{101, 1500, 0}, {102, 0, 3}}, {{201, 0, 7}});
    db.Execute(u"INSERT INTO INVE_CAB (NUMINV, GRUPO) VALUES (9, 2)"_s);
    ASSERT_EQ(nueva(1, 22), 0);
    ASSERT_EQ(nueva(1, 23), 0);
    ASSERT_TRUE(ticsHasta([this] { return colaVacia(); }));
    EXPECT_EQ(d->recibidos(),
              (QList<Registro>{{0, 610, "0000"},
                               {0, 610, "0010"},
                               {0, 610, "0020"},
                               {0, 880, "0"},
                               {0, 610, "0001"},
                               {0, 610, "0011"},
                               {0, 880, "1"}}));
    EXPECT_EQ(filas(u"SELECT NUMPED, CODIGO, PESO, UNIDS FROM PEDI_LIN ORDER BY CODIGO"_s),
              (Filas{{1, 101, 1500, 0}, {1, 102, 0, 3}}));
    EXPECT_EQ(filas(u"SELECT NUMINV, GRUPO, stkADO FROM INVE_CAB ORDER BY NUMINV"_s),
              (Filas{{9, 2, 0}, {10, 1, 0}}));
    EXPECT_EQ(filas(u"SELECT NUMINV, CODIGO, PESO, UNIDS FROM INVE_LIN"_s),
              (Filas{{10, 201, 0, 7}}));
}

} // namespace
