// PLU tasks end to end: the manager on a stepped tick, a real link on a
// pseudo-terminal and a simulated scale that keeps the PLUs it is sent.

#include "BaseComm.h"
#include "DispositivoSimulado.h"
#include "Glob740AjustesComm.h"
#include "Glob740Base.h"
#include "Glob740Comm.h"
#include "Ofertas.h"
#include "PLU.h"
#include "PLUsBalanza.h"
#include "Reloj.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using Registro = DispositivoSimulado::Registro;
using Fallo = DispositivoSimulado::Fallo;

namespace {

class TxPLU : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
        equipo = std::make_unique<DispositivoSimulado>();
        ASSERT_TRUE(equipo->enPty());
        equipo->prepararCanal(1);
        balanza = std::make_unique<PLUsBalanza>(*equipo);
    }

    void grupoDeTipo(int tipo, int tarifa = 0)
    {
        grupo(1, tipo, 2, QVariant(), 1);
        db.Execute(u"UPDATE GRUPOS SET tarifa=? WHERE CODGPO=1"_s, {tarifa});
    }

    // PLU c of section 1: price p of tariff t is c * 100 + p * 10 + t.
    void plu(qint32 c, const std::function<void(PLU &)> &cambio = {})
    {
        PLU p(1, c, 1);
        p.NomPLU = u"PLU %1"_s.arg(c);
        for (int k = 0; k < 3; ++k)
            for (int t = 0; t < 8; ++t)
                p.setPrecio(k, t, c * 100 + k * 10 + t);
        if (cambio)
            cambio(p);
        p.Guardar(db);
    }
    void cross(qint32 c, bool borra)
    {
        db.Execute(u"INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES (1, 1, ?, ?)"_s,
                   {c, borra});
    }
    // An offer for PLU c: prices 9000 + c * 10 + k; days relative to today.
    void oferta(qint32 c, const QVariant &ini, const QVariant &fin, bool enviado, bool borrado)
    {
        db.Execute(
            u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0, PRECIO_1, PRECIO_2,"
            " FECHA_INI, FECHA_FIN, Enviado, borrado) VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {c, 9000 + c * 10, 9001 + c * 10, 9002 + c * 10, ini, fin, enviado, borrado});
    }
    static QVariant dia(int d) { return QDateTime(QDate(2026, 3, 14).addDays(d), QTime(0, 0)); }

    // Queues the task and runs the queue until it is empty or the task is
    // interrupted.
    void enviar(int kind, bool todos, const QVariant &dd = {}, const QVariant &ht = {})
    {
        int res = 0;
        gestor().NuevaTarea(1, res, todos, dd, ht, kind);
        ASSERT_EQ(res, 0);
        ASSERT_TRUE(ticsHasta([this] {
            return gestor().NumTareas() == 0 || estado(0) == EstadoDeTarea::Interrumpida;
        }));
    }

    // What the scale got: record code and PLU code (7 digits at 21 for
    // record 100, at the start otherwise).
    QList<std::pair<int, int>> registros() const
    {
        QList<std::pair<int, int>> r;
        for (const Registro &x : equipo->recibidos())
            r.append({x.tk, (x.tk == 100 ? x.dat.mid(20, 7) : x.dat.left(7)).toInt()});
        return r;
    }
    // PLU c's prices as the scale holds them.
    PreciosRegistro precios(qint32 c) const
    {
        const QByteArray r = balanza->plus.value(c);
        return {r.mid(27, 6).toLongLong(), r.mid(72, 6).toLongLong(), r.mid(83, 6).toLongLong()};
    }
    // Two columns of rows: code -> flag.
    QMap<int, bool> banderas(const QString &sql)
    {
        QMap<int, bool> m;
        for (Recordset rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
            m.insert(rs.Fields(0).toInt(), rs.Fields(1).toBool());
        return m;
    }
    // Cross rows of group 1: code -> borra.
    QMap<int, bool> marcas() { return banderas(u"SELECT plu, borra FROM Cross WHERE Grupo=1"_s); }
    // Offer rows of group 1: code -> Enviado.
    QMap<int, bool> ofertas()
    {
        return banderas(u"SELECT CODIGO, Enviado FROM OFERTAS WHERE GRUPO=1"_s);
    }
    QList<int> plusDeLaBalanza() const { return balanza->plus.keys(); }

    std::unique_ptr<DispositivoSimulado> equipo;
    std::unique_ptr<PLUsBalanza> balanza;
};

using Pares = QList<std::pair<int, int>>;

// A VRN group renewed whole: the scale's PLUs and the section's are walked
// together; it ends holding exactly the section's.
TEST_F(TxPLU, RenovacionVRN)
{
    grupoDeTipo(4);
    plu(3);
    plu(5);
    for (qint32 c : {3, 4, 7})
        balanza->poner(c);
    enviar(1, true, 1);
    EXPECT_EQ(gestor().NumTareas(), 0);
    EXPECT_EQ(registros(),
              (Pares{{100, 3}, {101, 4}, {120, 4}, {100, 5}, {101, 6}, {120, 7}, {101, 8}}));
    EXPECT_EQ(plusDeLaBalanza(), (QList<int>{3, 5}));
    EXPECT_EQ(marcas(), (QMap<int, bool>{{3, false}, {5, false}}));
}

TEST_F(TxPLU, RenovacionVRNConLaBalanzaOLaSeccionVacias)
{
    grupoDeTipo(4);
    plu(3);
    plu(8);
    enviar(1, true);
    EXPECT_EQ(registros(), (Pares{{100, 3}, {101, 4}, {100, 8}}));
    EXPECT_EQ(plusDeLaBalanza(), (QList<int>{3, 8}));

    // Every PLU of the section gone: the scale's are deleted one by one.
    db.Execute(u"DELETE FROM PLUSES WHERE SECCION=1 AND CODPLU>2"_s);
    const qsizetype antes = equipo->recibidos().size();
    enviar(1, true);
    EXPECT_EQ(registros().mid(antes), (Pares{{101, 3}, {120, 3}, {101, 4}, {120, 8}, {101, 9}}));
    EXPECT_TRUE(plusDeLaBalanza().isEmpty());
    EXPECT_TRUE(marcas().isEmpty());
}

// The listing of a scale's PLUs asks from each code it is told, and ends at
// "ERR05".
TEST_F(TxPLU, ListaDeLaBalanza)
{
    grupoDeTipo(1);
    for (qint32 c : {3, 4, 7})
        balanza->poner(c);
    enviar(24, true);
    EXPECT_EQ(gestor().NumTareas(), 0);
    EXPECT_EQ(registros(), (Pares{{101, 1}, {101, 4}, {101, 5}, {101, 8}}));
}

// Changed PLUs only, by their marks and offers, at tariff 0 and 7: exactly
// those the group lacks go, with the offer's prices while it is in force;
// then the deletions. The marks and the offer flags follow the
// acknowledgements.
class CambiadosPorTarifa : public TxPLU, public ::testing::WithParamInterface<int>
{
};

TEST_P(CambiadosPorTarifa, EligeYPrecios)
{
    const int tarifa = GetParam();
    grupoDeTipo(1, tarifa);
    for (qint32 c = 10; c <= 19; ++c)
        plu(c);
    cross(11, false); // held as it stands
    cross(12, true);  // to be deleted, but there again
    cross(13, false); // offer in force, not sent yet
    oferta(13, dia(0), dia(0), false, false);
    cross(14, false); // offer in force, sent
    oferta(14, QVariant(), QVariant(), true, false);
    cross(15, false); // offer expired, sent
    oferta(15, dia(-3), dia(-1), true, false);
    cross(16, false); // offer expired, withdrawn
    oferta(16, dia(-3), dia(-1), false, false);
    cross(17, false); // offer from tomorrow
    oferta(17, dia(1), dia(3), false, false);
    cross(18, false); // offer deleted
    oferta(18, dia(0), dia(3), true, true);
    oferta(19, dia(-1), QVariant(), true, false); // no mark, offer in force
    cross(50, true);                              // deleted from the section
    enviar(1, false);

    EXPECT_EQ(gestor().NumTareas(), 0);
    EXPECT_EQ(registros(),
              (Pares{{100, 10}, {100, 12}, {100, 13}, {100, 15}, {100, 18}, {100, 19}, {120, 50}}));
    const auto tarifaDe = [tarifa](qint32 c) {
        return PreciosRegistro{c * 100 + tarifa, c * 100 + 10 + tarifa, c * 100 + 20 + tarifa};
    };
    const auto ofertaDe = [](qint32 c) {
        return PreciosRegistro{9000 + c * 10, 9001 + c * 10, 9002 + c * 10};
    };
    for (qint32 c : {10, 12, 15, 18})
        EXPECT_EQ(precios(c), tarifaDe(c)) << c;
    for (qint32 c : {13, 19})
        EXPECT_EQ(precios(c), ofertaDe(c)) << c;

    QMap<int, bool> esperadas;
    for (qint32 c = 10; c <= 18; ++c)
        esperadas.insert(c, false);
    esperadas.insert(19, false);
    EXPECT_EQ(marcas(), esperadas);
    EXPECT_EQ(ofertas(),
              (QMap<int, bool>{
                  {13, true}, {14, true}, {15, false}, {16, false}, {17, false}, {19, true}}));
}

INSTANTIATE_TEST_SUITE_P(TxPLU, CambiadosPorTarifa, ::testing::Values(0, 7));

// Every field of a PLU with none at its default reaches the scale: the
// record is the one the whole row makes, with the group's tariff.
TEST_F(TxPLU, RegistroDeLaFilaEntera)
{
    grupoDeTipo(1, 3);
    plu(10, [](PLU &p) {
        p.NomPLU = u"SALCHICHON IBERICO"_s;
        p.Cada = 2;
        p.Minimo = 250;
        p.MdfPre = false;
        p.Hasta1 = 1500;
        p.Hasta2 = 3500;
        p.Depto = 4;
        p.Barras = 0;
        p.PfxBar = u"24"_s;
        p.CodBarExt = u"8412345678905"_s;
        p.Descto = 1200;
        p.Formato = 7;
        p.NumDias1 = 12;
        p.NumDias2 = 45;
        p.TextoEtq = u"Curado\r\nLote 7"_s;
        p.Tara = 3;
        p.Coste = 800;
        p.StkMax = 90;
        p.StkMin = 10;
    });
    enviar(1, false);
    ASSERT_EQ(gestor().NumTareas(), 0);
    Recordset rs = db.OpenRecordset(u"SELECT * FROM PLUSES WHERE SECCION=1 AND CODPLU=10"_s);
    const PLU fila = PLU::DeFila(rs);
    const std::optional<QByteArray> esperado =
        RegistroPLU(1, fila, {fila.Precio(0, 3), fila.Precio(1, 3), fila.Precio(2, 3)});
    ASSERT_TRUE(esperado);
    EXPECT_EQ(balanza->plus.value(10), *esperado);
}

// A PLU's offers in other groups and other sections are not the group's:
// each PLU goes with its own group's offer on its own section, or with the
// tariff, and only that offer's flag follows the acknowledgement.
TEST_F(TxPLU, SoloLaOfertaDelGrupoYLaSeccion)
{
    grupoDeTipo(1);
    plu(10);
    plu(11);
    plu(12);
    const auto otra = [this](int grupo, int seccion, qint32 c, qint64 precio) {
        db.Execute(u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0, PRECIO_1, PRECIO_2,"
                   " FECHA_INI, FECHA_FIN, Enviado, borrado) VALUES (?, ?, ?, ?, ?, ?, NULL,"
                   " NULL, 0, 0)"_s,
                   {grupo, seccion, c, precio, precio + 1, precio + 2});
    };
    otra(2, 1, 10, 7000);
    otra(1, 2, 10, 7100);
    oferta(11, dia(-1), dia(1), false, false);
    otra(2, 1, 11, 7200);
    otra(1, 2, 11, 7300);
    otra(2, 1, 12, 7400); // PLU 12 has no offer in group 1 nor a mark
    enviar(1, false);
    EXPECT_EQ(gestor().NumTareas(), 0);
    EXPECT_EQ(registros(), (Pares{{100, 10}, {100, 11}, {100, 12}}));
    EXPECT_EQ(precios(10), (PreciosRegistro{1000, 1010, 1020}));
    EXPECT_EQ(precios(11), (PreciosRegistro{9110, 9111, 9112}));
    EXPECT_EQ(precios(12), (PreciosRegistro{1200, 1210, 1220}));
    EXPECT_EQ(banderas(u"SELECT CODIGO, Enviado FROM OFERTAS WHERE GRUPO=1 AND SECCION=1"_s),
              (QMap<int, bool>{{11, true}}));
    EXPECT_EQ(
        db.OpenRecordset(u"SELECT count(*) FROM OFERTAS WHERE Enviado<>0"_s).Fields(0).toInt(), 1);
}

// The offer's prices change while its record is on the way: the scale got
// the old ones, so the acknowledgement leaves the offer unsent, and the next
// send of the changed PLUs takes it the new ones.
TEST_F(TxPLU, OfertaCambiadaMientrasSeEnvia)
{
    grupoDeTipo(1);
    plu(10);
    plu(11);
    plu(12);
    oferta(11, dia(0), QVariant(), false, false);
    bool cambiada = false;
    QObject::connect(
        equipo.get(), &DispositivoSimulado::registroRecibido, equipo.get(), [&](const Registro &r) {
            if (!cambiada && r.tk == 100 && r.dat.mid(20, 7).toInt() == 11) {
                cambiada = true;
                Ofertas::GuardarFila(db, 1, 1, 11, 11, {500, 400, 300}, dia(0), QVariant());
            }
        });
    enviar(1, false);
    ASSERT_TRUE(cambiada);
    EXPECT_EQ(gestor().NumTareas(), 0);
    EXPECT_EQ(precios(11), (PreciosRegistro{9110, 9111, 9112}));
    esperar([] { return false; }, 150); // the batched marks are written
    EXPECT_EQ(ofertas(), (QMap<int, bool>{{11, false}}));

    const qsizetype antes = equipo->recibidos().size();
    enviar(1, false);
    EXPECT_EQ(registros().mid(antes), (Pares{{100, 11}}));
    EXPECT_EQ(precios(11), (PreciosRegistro{500, 400, 300}));
    esperar([] { return false; }, 150);
    EXPECT_EQ(ofertas(), (QMap<int, bool>{{11, true}}));
}

// With nothing changed and nothing in the range, a task goes straight to the
// deletions.
TEST_F(TxPLU, SinPLUsSoloBorrados)
{
    grupoDeTipo(1);
    plu(10);
    cross(10, false);
    cross(60, true);
    enviar(1, false);
    enviar(1, true, 100, 200);
    EXPECT_EQ(registros(), (Pares{{120, 60}}));
    EXPECT_EQ(marcas(), (QMap<int, bool>{{10, false}}));
}

// A deletion mark on a PLU the section still holds deletes nothing at the
// scale, whichever way the PLUs go: only a code no longer in the section
// is deleted. A PLU sent whole loses its mark; prices alone leave it.
TEST_F(TxPLU, MarcaDeBorradoDeUnPLUQueExisteNoBorra)
{
    const struct
    {
        int kind;
        bool todos;
        bool marcaQueda;
    } casos[] = {{11, true, true}, {11, false, true}, {1, true, false}, {1, false, false}};
    grupoDeTipo(1);
    plu(10);
    plu(11);
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.todos ? " all" : " changed"));
        db.Execute(u"DELETE FROM Cross"_s);
        cross(10, true);
        cross(60, true);
        const qsizetype antes = equipo->recibidos().size();
        enviar(c.kind, c.todos);
        EXPECT_EQ(gestor().NumTareas(), 0);
        Pares borrados;
        for (const Registro &r : equipo->recibidos().mid(antes))
            if (r.tk == 120)
                borrados.append({120, r.dat.left(7).toInt()});
        EXPECT_EQ(borrados, (Pares{{120, 60}}));
        // The batched marks are written.
        esperar([this] { return !marcas().contains(60); }, 2000);
        EXPECT_EQ(marcas().value(10, false), c.marcaQueda);
        EXPECT_FALSE(marcas().contains(60));
    }
}

// The line drops under the third PLU: the marks are exactly those
// acknowledged; the retry goes on with the PLU that did not get through.
TEST_F(TxPLU, CaidaYReanudacion)
{
    grupoDeTipo(1);
    for (qint32 c = 10; c <= 14; ++c)
        plu(c);
    int vistos = 0;
    QObject::connect(equipo.get(), &DispositivoSimulado::registroRecibido, equipo.get(), [&] {
        if (++vistos == 2)
            caerLinea(*equipo);
    });
    gestor().VigilaProcesos(5, false, &vigilante);
    const int abiertas = GLOB740::TablasAbiertas;
    enviar(1, false);
    ASSERT_EQ(gestor().NumTareas(), 1);
    EXPECT_EQ(marcas(), (QMap<int, bool>{{10, false}, {11, false}}));
    reponerLinea(*equipo);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }));
    EXPECT_EQ(registros(), (Pares{{100, 10}, {100, 11}, {100, 12}, {100, 13}, {100, 14}}));
    EXPECT_EQ(marcas().size(), 5);
    EXPECT_EQ(GLOB740::TablasAbiertas, abiertas);
}

// Another component's transaction that lets events run opens under the
// third PLU and is then rolled back: the marks of every PLU acknowledged,
// before it and after it, stay.
TEST_F(TxPLU, MarcasDuranteUnaTransaccionLargaDeshecha)
{
    grupoDeTipo(1);
    for (qint32 c = 10; c <= 14; ++c)
        plu(c);
    std::unique_ptr<TransaccionLarga> larga;
    std::unique_ptr<Transaccion> tr;
    int vistos = 0;
    QObject::connect(equipo.get(), &DispositivoSimulado::registroRecibido, equipo.get(), [&] {
        if (++vistos == 3) {
            larga = std::make_unique<TransaccionLarga>();
            tr = std::make_unique<Transaccion>();
        }
    });
    int res = 0;
    gestor().NuevaTarea(1, res, false, {}, {}, 1);
    ASSERT_EQ(res, 0);
    ASSERT_TRUE(ticsHasta([&] { return tr != nullptr; }));
    // Long enough for the batched marks to be due.
    esperar([] { return false; }, 300);
    tr.reset();
    larga.reset();
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }));
    const QMap<int, bool> todas{{10, false}, {11, false}, {12, false}, {13, false}, {14, false}};
    esperar([&] { return marcas() == todas; }, 2000); // the batched marks are written
    EXPECT_EQ(registros(), (Pares{{100, 10}, {100, 11}, {100, 12}, {100, 13}, {100, 14}}));
    EXPECT_EQ(marcas(), todas);
}

// A refusal holds the PLU: no mark, no offer flag; the retry sends it again
// with a new selection of its own, and the shared tables close at the end.
TEST_F(TxPLU, RechazoYReintento)
{
    grupoDeTipo(1);
    plu(10);
    plu(11);
    oferta(11, dia(0), QVariant(), false, false);
    balanza->errores.insert(11, "ERR04");
    const int abiertas = GLOB740::TablasAbiertas;
    enviar(1, false);
    ASSERT_EQ(estado(0), EstadoDeTarea::Interrumpida);
    EXPECT_EQ(tarea(0).CodError, 104);
    EXPECT_EQ(marcas(), (QMap<int, bool>{{10, false}}));
    EXPECT_EQ(ofertas(), (QMap<int, bool>{{11, false}})) << "not acknowledged: not sent";

    balanza->errores.clear();
    GLOB740::ReintentosManual = 3;
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }));
    EXPECT_EQ(registros(), (Pares{{100, 10}, {100, 11}, {100, 11}}));
    EXPECT_EQ(ofertas(), (QMap<int, bool>{{11, true}}));
    EXPECT_EQ(GLOB740::TablasAbiertas, abiertas);
}

// A task removed while interrupted gives back its share of the shared
// tables.
TEST_F(TxPLU, TareaQuitadaCierraSusTablas)
{
    grupoDeTipo(1);
    plu(10);
    balanza->errores.insert(10, "ERR04");
    const int abiertas = GLOB740::TablasAbiertas;
    gestor().CambioAModo(false);
    int res = 0;
    gestor().NuevaTarea(1, res, false, QVariant(), QVariant(), 1);
    gestor().LanzarTarea(0);
    ASSERT_TRUE(esperar([this] { return estado(0) == EstadoDeTarea::Interrumpida; }));
    EXPECT_GT(GLOB740::TablasAbiertas, abiertas);
    gestor().AbortarTarea(0);
    EXPECT_EQ(GLOB740::TablasAbiertas, abiertas);
}

// "ERR05" means "no further PLU" only to a question; to a PLU or a deletion
// it is a refusal, and the PLU stays pending.
TEST_F(TxPLU, ERR05EsRechazoSalvoAUnaPregunta)
{
    grupoDeTipo(1);
    plu(10);
    balanza->errores.insert(10, "ERR05");
    enviar(1, false);
    ASSERT_EQ(estado(0), EstadoDeTarea::Interrumpida);
    EXPECT_EQ(tarea(0).CodError, 105);
    EXPECT_TRUE(marcas().isEmpty());
    gestor().AbortarTarea(0);

    cross(10, false);
    cross(60, true);
    balanza->errores.insert(60, "ERR05");
    enviar(1, false);
    ASSERT_EQ(estado(0), EstadoDeTarea::Interrumpida);
    EXPECT_EQ(tarea(0).CodError, 105);
    EXPECT_EQ(marcas(), (QMap<int, bool>{{10, false}, {60, true}}));
}

// Prices only: the scale's PLU takes the prices, and the PLU's other changes
// stay pending.
TEST_F(TxPLU, SoloPreciosDejaLasMarcas)
{
    grupoDeTipo(1);
    plu(10);
    plu(11);
    cross(11, false);
    balanza->poner(10);
    enviar(11, false);
    EXPECT_EQ(gestor().NumTareas(), 0);
    ASSERT_EQ(equipo->recibidos().size(), 1);
    EXPECT_EQ(equipo->recibidos()[0], (Registro{0, 101, "0000010001000001010001020"}));
    EXPECT_EQ(marcas(), (QMap<int, bool>{{11, false}}));
}

// A PLU with a value wider than its field is passed over: the others go,
// it stays pending, and the task ends interrupted with a code of its own.
TEST_F(TxPLU, ValorQueNoCabe)
{
    grupoDeTipo(1);
    plu(10);
    plu(11, [](PLU &p) { p.setPrecio(0, 0, 1000000); });
    plu(12);
    plu(13, [](PLU &p) { p.Tara = 100; });
    enviar(1, false);
    ASSERT_EQ(gestor().NumTareas(), 1);
    EXPECT_EQ(estado(0), EstadoDeTarea::Interrumpida);
    EXPECT_EQ(tarea(0).CodError, GestComm::ErrorPLUNoCabe);
    EXPECT_EQ(tarea(0).FallosTransfer, 1);
    EXPECT_EQ(registros(), (Pares{{100, 10}, {100, 12}}));
    EXPECT_EQ(marcas(), (QMap<int, bool>{{10, false}, {12, false}}));
    QString titulo, texto, causa;
    GLOB740::TextoErrorComm(tarea(0).CodError, titulo, texto, causa);
    EXPECT_FALSE(texto.isEmpty());
}

// The line drops under a transfer through a device server and the next
// connection is refused: the retry that finally connects selects its data
// anew, sends what the scale still lacks, and the shared tables close again.
TEST_F(TxPLU, ReintentoTrasUnaConexionFallida)
{
    DispositivoSimulado red;
    ASSERT_TRUE(red.enServidor());
    PLUsBalanza balanzaRed(red);
    grupo(1, 1, 3, red.prepararCanal(2), QVariant());
    for (qint32 c = 10; c <= 14; ++c)
        plu(c);
    int vistos = 0;
    QObject::connect(&red, &DispositivoSimulado::registroRecibido, &red, [&] {
        if (++vistos == 2)
            caerLinea(red);
    });
    gestor().VigilaProcesos(5, false, &vigilante);
    const int abiertas = GLOB740::TablasAbiertas;
    int res = 0;
    gestor().NuevaTarea(1, res, false, QVariant(), QVariant(), 1);
    ASSERT_TRUE(ticsHasta([this] { return estado(0) == EstadoDeTarea::Interrumpida; }));
    red.servidor()->responder("ERROR\r\n");
    reponerLinea(red);
    ASSERT_TRUE(ticsHasta([this] { return estado(0) == EstadoDeTarea::FalloConexion; }, 400));
    red.servidor()->responder("OK\r\n");
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 400));
    EXPECT_EQ(balanzaRed.plus.keys(), (QList<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(marcas().size(), 5);
    EXPECT_EQ(GLOB740::TablasAbiertas, abiertas);
}

} // namespace
