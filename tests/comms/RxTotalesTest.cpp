// Totals receptions from KLD scale groups end to end: the manager on a
// stepped tick, a real link to a simulated scale that keeps sales totals,
// and the real totals store writing the inbox and the session.

#include "BaseComm.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Base.h"
#include "ImportacionTotales.h"
#include "Reloj.h"
#include "Totales.h"
#include "TotalesBalanza.h"
#include "TotalesComunicacion.h"
#include "db/DBEngine.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using Registro = DispositivoSimulado::Registro;
using Fallo = DispositivoSimulado::Fallo;
using T = TotalesBalanza::Totales;

namespace {

class RxTotales : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
        GESTTOT::ServirComunicaciones();
        db.Execute(u"DELETE FROM PLUSES"_s);
    }

    // A scale group g on channel n reached by via, with its totals.
    std::unique_ptr<DispositivoSimulado> escala(int g, int n, const char *via)
    {
        auto d = equipo(g, n, via);
        balanzas.push_back(std::make_unique<TotalesBalanza>(*d));
        return d;
    }
    TotalesBalanza &totales(int k = 0) { return *balanzas.at(k); }

    void pluEnBase(qint32 codigo)
    {
        db.Execute(
            u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CodBarExt) VALUES (1, ?, ?, NULL)"_s,
            {codigo, u"PLU %1"_s.arg(codigo)});
    }
    void operador(int g, int slot, int codigo)
    {
        db.Execute(u"UPDATE GRUPOS SET OP%1_C=? WHERE CODGPO=?"_s.arg(slot, 2, 10, QChar(u'0')),
                   {codigo, g});
    }
    // A row already waiting in the inbox, and one of another period.
    void filaVieja(const QString &tabla, int g)
    {
        db.Execute(u"INSERT INTO %1 (LINK, GRUPO, CODI, IMP) VALUES (0, ?, 99, 1)"_s.arg(tabla),
                   {g});
        db.Execute(u"INSERT INTO %1 (LINK, GRUPO, CODI, IMP) VALUES (5, ?, 99, 1)"_s.arg(tabla),
                   {g});
    }

    void recibir(int g, int kind, const QVariant &todos = true)
    {
        ASSERT_EQ(nueva(g, kind, todos), 0);
        ASSERT_TRUE(ticsHasta([this] {
            return gestor().NumTareas() == 0 || estado(0) == EstadoDeTarea::Interrumpida;
        }));
        ASSERT_EQ(gestor().NumTareas(), 0) << tarea(0).CodError;
    }

    // The inbox rows of a kind for group g, "CODI[/hHORA] IMP PES CON SCO".
    QStringList bandeja(int kind, int g = 1)
    {
        const QString tabla = GESTTOT::TablaTotal(kind);
        const bool porHora = kind == 21;
        QStringList r;
        Recordset rs =
            db.OpenRecordset(u"SELECT * FROM %1 WHERE LINK=0 AND GRUPO=? ORDER BY CODI%2"_s.arg(
                                 tabla, porHora ? u", HORA"_s : QString()),
                             {g});
        for (; !rs.Eof(); rs.MoveNext()) {
            QString s = QString::number(rs[u"CODI"].toLongLong());
            if (porHora)
                s += u"/h%1"_s.arg(rs[u"HORA"].toInt());
            r << s + u" %1 %2 %3 %4"_s.arg(rs[u"IMP"].toLongLong())
                         .arg(rs[u"PES"].toLongLong())
                         .arg(rs[u"CON"].toLongLong())
                         .arg(rs[u"SCO"].toLongLong());
        }
        return r;
    }
    int otrosPeriodos(int kind)
    {
        return valor(u"SELECT COUNT(*) FROM %1 WHERE LINK<>0"_s.arg(GESTTOT::TablaTotal(kind)))
            .toInt();
    }
    // The group's reception of a kind as Sesiones notes it.
    bool anotada(int kind, int g = 1)
    {
        const QVariant ht = valor(
            u"SELECT %1 FROM Sesiones WHERE CODGPO=?"_s.arg(GESTTOT::ColumnaHasta(kind)), {g});
        const QVariant ss = valor(
            u"SELECT %1 FROM Sesiones WHERE CODGPO=?"_s.arg(GESTTOT::ColumnaSesion(kind)), {g});
        return !ht.isNull() && ss.toBool();
    }

    std::vector<std::unique_ptr<TotalesBalanza>> balanzas;
};

// Every kind against seeded totals, on a pseudo-terminal and on the device
// server: exactly the scale's rows replace the kind's inbox, and the
// reception is noted in an open session.
class RxPorVia : public RxTotales, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(RxPorVia, CadaTipoDejaSusFilasYUnaNota)
{
    auto d = escala(1, 1, GetParam());
    TotalesBalanza &b = totales();
    for (qint32 c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        pluEnBase(c);
    b.plus[3] = T{1500, 250, 2, 0};
    b.plus[7] = T{-150, 300, 1, 20};
    b.plus[40] = T{999, 0, 1, 0}; // sold at the scale, not in the database
    b.granTotal = T{123456, 7890, 99999, 5};
    operador(1, 1, 5);
    operador(1, 2, 5);
    operador(1, 3, 8);
    b.operadores[1] = T{100, 0, 1, 7};
    b.operadores[2] = T{250, 0, 2, 0};
    b.operadores[3] = T{-40, 0, 1, 0};
    b.departamentos[2] = T{600, 100, 3, 0};
    b.horas[0] = T{10, 0, 1, 0};
    b.horas[23] = T{20, 5, 2, 0};
    b.operadorHora[{1, 9}] = T{300, 50, 2, 0};
    b.operadorHora[{1, 10}] = T{400, 0, 1, 0};
    b.operadorHora[{3, 17}] = T{-200, -100, 1, 0}; // a refund hour
    for (int kind = 16; kind <= 21; ++kind)
        filaVieja(GESTTOT::TablaTotal(kind), 1);

    // Block requests: only PLUs with sales come back.
    recibir(1, 16, false);
    EXPECT_EQ(bandeja(16),
              (QStringList{u"3 1500 250 2 0"_s, u"7 -150 -300 1 20"_s, u"40 999 0 1 0"_s}));
    QList<QByteArray> pedidos;
    for (const Registro &r : d->recibidos())
        if (r.tk == 835)
            pedidos << r.dat;
    EXPECT_EQ(pedidos, (QList<QByteArray>{"00000010300", "00000040300", "00000080300"}));
    EXPECT_TRUE(anotada(16));
    EXPECT_EQ(GLOB740::EstadoSesion, 2);

    // Every PLU asked for by its code.
    recibir(1, 16, true);
    QStringList todos;
    for (int c = 1; c <= 10; ++c)
        todos << (c == 3   ? u"3 1500 250 2 0"_s
                  : c == 7 ? u"7 -150 -300 1 20"_s
                           : u"%1 0 0 0 0"_s.arg(c));
    EXPECT_EQ(bandeja(16), todos);

    recibir(1, 17);
    EXPECT_EQ(bandeja(17), QStringList{u"1 123456 7890 99999 0"_s});

    // Slots without an operator code store under code 0; two slots of one
    // operator add up.
    recibir(1, 18);
    EXPECT_EQ(bandeja(18), (QStringList{u"0 0 0 0 0"_s, u"5 350 0 3 7"_s, u"8 -40 0 1 0"_s}));

    recibir(1, 19);
    QStringList deps;
    for (int n = 1; n <= 10; ++n)
        deps << (n == 2 ? u"2 600 100 3 0"_s : u"%1 0 0 0 0"_s.arg(n));
    EXPECT_EQ(bandeja(19), deps);

    recibir(1, 20);
    const QStringList horas = bandeja(20);
    ASSERT_EQ(horas.size(), 24);
    EXPECT_EQ(horas.first(), u"0 10 0 1 0"_s);
    EXPECT_EQ(horas.last(), u"23 20 5 2 0"_s);

    // Each answer names the slot and hour to go on from.
    recibir(1, 21);
    EXPECT_EQ(bandeja(21),
              (QStringList{u"5/h9 300 50 2 0"_s, u"5/h10 400 0 1 0"_s, u"8/h17 -200 -100 1 0"_s}));
    int pedidas = 0;
    for (const Registro &r : d->recibidos())
        pedidas += r.tk == 820;
    EXPECT_EQ(pedidas, 4);

    for (int kind = 16; kind <= 21; ++kind) {
        EXPECT_TRUE(anotada(kind)) << kind;
        EXPECT_EQ(otrosPeriodos(kind), 1) << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Vias, RxPorVia, ::testing::Values("pty", "servidor"));

// A VRN scale answers the grand total of record 860 with a second amount.
TEST_F(RxTotales, GranTotalDeGrupoVRN)
{
    auto d = escala(1, 1, "pty");
    db.Execute(u"UPDATE GRUPOS SET TIPO=4 WHERE CODGPO=1"_s);
    totales().granTotal = T{500, 10, 1, 30};
    totales().sco2 = 12;
    recibir(1, 17);
    EXPECT_EQ(bandeja(17), QStringList{u"1 500 10 1 42"_s});
    EXPECT_EQ(d->recibidos().last().tk, 860);
}

// A group without sales: the kind's inbox is emptied and Sesiones is left
// alone.
TEST_F(RxTotales, GrupoSinVentasNoAnotaNada)
{
    auto d = escala(1, 1, "pty");
    pluEnBase(1);
    pluEnBase(2);
    for (int kind : {16, 21}) {
        filaVieja(GESTTOT::TablaTotal(kind), 1);
        recibir(1, kind, false);
        EXPECT_TRUE(bandeja(kind).isEmpty()) << kind;
        EXPECT_FALSE(anotada(kind)) << kind;
    }
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
}

// Two receptions on two channels at once each note their own: the second
// one's start, while the first waits for an answer, takes nothing from it.
TEST_F(RxTotales, DosCanalesDosNotas)
{
    auto uno = escala(1, 1, "pty");
    auto dos = escala(2, 2, "servidor");
    operador(1, 1, 4);
    operador(2, 2, 6);
    totales(0).operadorHora[{1, 8}] = T{100, 0, 1, 0};
    totales(0).operadorHora[{1, 9}] = T{50, 0, 1, 0};
    totales(1).operadorHora[{2, 12}] = T{200, 0, 2, 0};
    // The first scale is slow to say it has no more: the second reception
    // starts, and ends, while the first waits for that answer.
    uno->setRetraso(400);
    bool tardia = false;
    QObject::connect(uno.get(),
                     &DispositivoSimulado::registroRecibido,
                     uno.get(),
                     [&uno, &tardia](const Registro &r) {
                         if (r.tk == 820 && r.dat == "0110") {
                             uno->inyectar(Fallo::RespuestaTardia);
                             tardia = true;
                         }
                     });
    ASSERT_EQ(nueva(1, 21), 0);
    ASSERT_TRUE(ticsHasta([&] { return tardia; }));
    ASSERT_EQ(nueva(2, 21), 0);
    bool juntas = false;
    ASSERT_TRUE(ticsHasta([&] {
        juntas =
            juntas || (gestor().NumTareas() == 2 && estado(0) == EstadoDeTarea::Transfiriendo &&
                       estado(1) == EstadoDeTarea::Terminada);
        return gestor().NumTareas() == 0;
    }));
    EXPECT_TRUE(juntas);
    EXPECT_EQ(bandeja(21, 1), (QStringList{u"4/h8 100 0 1 0"_s, u"4/h9 50 0 1 0"_s}));
    EXPECT_EQ(bandeja(21, 2), QStringList{u"6/h12 200 0 2 0"_s});
    EXPECT_TRUE(anotada(21, 1));
    EXPECT_TRUE(anotada(21, 2));
}

// A reception given up after the line dropped keeps none of what it got and
// notes nothing; its group's zeroing is then refused so no totals are lost.
TEST_F(RxTotales, AbandonadaTrasCaidaNoDejaNada)
{
    auto d = escala(1, 1, "pty");
    QObject::connect(
        d.get(), &DispositivoSimulado::registroRecibido, d.get(), [this, &d](const Registro &r) {
            if (r.tk == 840 && r.dat == "05")
                caerLinea(*d);
        });
    for (int h = 0; h < 24; ++h)
        totales().horas[h] = T{h + 1, 0, 1, 0};
    gestor().VigilaProcesos(0, true, &vigilante);
    ASSERT_EQ(nueva(1, 20), 0);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }));
    EXPECT_TRUE(bandeja(20).isEmpty());
    EXPECT_FALSE(anotada(20));
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    ASSERT_FALSE(vigilante.informes.isEmpty());
    EXPECT_TRUE(vigilante.informes.last().problema);

    ASSERT_EQ(nueva(1, 6), 0);
    tic(1);
    EXPECT_EQ(gestor().NumTareas(), 0);
    EXPECT_EQ(vigilante.informes.last().tsk, 6);
    EXPECT_EQ(vigilante.informes.last().err, 22);
}

// A totals import holds its transaction open from tick to tick, and the
// manager's events run in between. A reception that goes on meanwhile and
// the import then stopped: the import's rollback takes nothing of the
// reception, which waits for the import and then completes.
TEST_F(RxTotales, RecepcionDuranteUnaImportacionDetenida)
{
    auto d = escala(1, 1, "pty");
    for (int h = 0; h < 24; ++h)
        totales().horas[h] = T{h + 1, 0, 1, 0};
    carpeta.escribir(u"i.EXP"_s,
                     "*importado\r\n*15/03/2024 00:00:00  15/03/2024 23:59:59\r\n"
                     "01000100100012340000150000000000000000002500000003\r\n");
    ImportacionTotales im;
    im.AbrirFichero(carpeta.ruta(u"i.EXP"_s));
    ASSERT_EQ(im.Estado(), 1);
    // The import's section opens halfway through the reception.
    QObject::connect(
        d.get(), &DispositivoSimulado::registroRecibido, d.get(), [&im](const Registro &r) {
            if (r.tk == 840 && r.dat == "05")
                im.Haz();
        });
    ASSERT_EQ(nueva(1, 20), 0);
    ASSERT_TRUE(ticsHasta([&] { return im.Estado() == 2; }));
    EXPECT_FALSE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 20));

    im.Alto();
    im.Tick(0);
    ASSERT_EQ(im.Estado(), 4);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM COLUMNA WHERE DESCR = 'importado'"_s).toInt(), 0);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }));
    const QStringList horas = bandeja(20);
    ASSERT_EQ(horas.size(), 24);
    EXPECT_EQ(horas.at(5), u"5 6 0 1 0"_s);
    EXPECT_TRUE(anotada(20));
}

// A reception the user stopped midway, after it had written a first batch
// of rows, is removed by the tick with all its rows.
TEST_F(RxTotales, DetenidaNoDejaFilas)
{
    auto d = escala(1, 1, "pty");
    {
        Transaccion tr;
        for (qint32 c = 1; c <= 600; ++c) {
            pluEnBase(c);
            totales().plus[c] = T{c, 0, 1, 0};
        }
        tr.CommitTrans();
    }
    QObject::connect(
        d.get(), &DispositivoSimulado::registroRecibido, d.get(), [this](const Registro &r) {
            if (r.tk == 830 && r.dat == "0000550")
                gestor().DetenerTarea(0);
        });
    ASSERT_EQ(nueva(1, 16), 0);
    ASSERT_TRUE(ticsHasta(
        [this] { return gestor().NumTareas() == 0 || estado(0) == EstadoDeTarea::Detenida; }));
    ASSERT_EQ(gestor().NumTareas(), 1);
    ASSERT_GE(bandeja(16).size(), 500);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }));
    EXPECT_TRUE(bandeja(16).isEmpty());
    EXPECT_FALSE(anotada(16));
}

// The database refusing a row: the task ends interrupted with the database
// code, none of the rows written with that one stays, and the retry asks the
// scale again from the start.
TEST_F(RxTotales, ErrorDeBaseDatosAlGuardar)
{
    auto d = escala(1, 1, "pty");
    for (int n = 1; n <= 10; ++n)
        totales().departamentos[n] = T{n * 10, n, 1, 0};
    db.Execute(u"CREATE TRIGGER NoDep3 BEFORE INSERT ON TOTDEP WHEN NEW.CODI=3"
               " BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    ASSERT_EQ(nueva(1, 19), 0);
    ASSERT_TRUE(ticsHasta([this] { return estado(0) == EstadoDeTarea::Interrumpida; }));
    EXPECT_EQ(tarea(0).CodError, GestComm::ErrorBaseDatos);
    EXPECT_TRUE(bandeja(19).isEmpty());
    EXPECT_FALSE(anotada(19));

    db.Execute(u"DROP TRIGGER NoDep3"_s);
    GLOB740::ReintentosManual = 3;
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }));
    EXPECT_EQ(bandeja(19).size(), 10);
    EXPECT_EQ(bandeja(19).at(2), u"3 30 3 1 0"_s);
    EXPECT_TRUE(anotada(19));
}

// An answer of another record code is the late answer to some earlier
// request: acknowledged, dropped, and the wait goes on for the right one.
TEST_F(RxTotales, RespuestaDeOtroCodigoSeDescarta)
{
    auto d = escala(1, 1, "pty");
    totales().departamentos[1] = T{70, 0, 1, 0};
    // Ahead of its answer to department 1 the scale sends an hour's.
    d->responderCon(810, [](const Registro &r) {
        QList<Registro> l;
        if (r.dat == "01")
            l << Registro{0, 840, TotalesBalanza::registroNumero(1, T{5555, 0, 9, 0})};
        const int n = r.dat.toInt();
        l << Registro{0, 810, TotalesBalanza::registroNumero(n, n == 1 ? T{70, 0, 1, 0} : T{})};
        return l;
    });
    recibir(1, 19);
    const QStringList filas = bandeja(19);
    ASSERT_EQ(filas.size(), 10);
    EXPECT_EQ(filas.first(), u"1 70 0 1 0"_s);
}

// A scale that answers 100 ms past the answer wait: the grand total request
// fails, and its answer, arriving under the department request that follows,
// is not stored as a department.
TEST_F(RxTotales, RespuestaTardiaNoSeGuardaBajoOtraPeticion)
{
    auto d = escala(1, 1, "pty");
    totales().granTotal = T{5555, 0, 9, 0};
    const qint32 espera = GLOB740::TiempoLimite;
    GLOB740::TiempoLimite = 500;
    d->setRetraso(600);
    d->inyectar(Fallo::RespuestaTardia);
    ASSERT_EQ(nueva(1, 17), 0);
    // On a loaded machine the task may already have been given up and gone.
    ASSERT_TRUE(ticsHasta(
        [this] { return gestor().NumTareas() == 0 || estado(0) == EstadoDeTarea::Interrumpida; }));
    if (gestor().NumTareas() > 0)
        gestor().AbortarTarea(0);
    GLOB740::TiempoLimite = espera;
    ASSERT_EQ(nueva(1, 19), 0);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 400));
    const QStringList filas = bandeja(19);
    ASSERT_EQ(filas.size(), 10);
    for (const QString &f : filas)
        EXPECT_TRUE(f.endsWith(u" 0 0 0 0"_s)) << f.toStdString();
    EXPECT_TRUE(bandeja(17).isEmpty());
}

} // namespace
