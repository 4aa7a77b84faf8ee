// Sending 10,000 changed PLUs of one section to a scale group of type 1
// through the whole stack: the manager's queue and tick, the link, the
// channel control and its serial port on a pseudo-terminal, with the
// simulated scale at the far end answering at once, and the database a file
// on disk. One PLU in ten has an offer in force; none is held by the group.
// Then the totals of the same 10,000 PLUs received back from the scale, one
// request (record 830) per PLU, into the inbox of the totals store.
//
// The baseline of each is the link alone exchanging the same records with
// the same device: no manager, no database. Printed for each: both rates,
// their ratio, the target, and the share of the time the manager spends
// from an answer's arrival to the next frame written.
//
// Most of either run is the kernel's work on the pseudo-terminal, which
// swings from run to run with what else the machine does. The send is
// therefore run five times, each followed by its baseline, and each side
// is judged on its fastest run (the median ratio is printed beside it).
//
//   build/bench/qt740_bench_txplu

#include "DispositivoSimulado.h"
#include "GestComm.h"
#include "Glob740Ajustes.h"
#include "Glob740Base.h"
#include "Main7401.h"
#include "Medida.h"
#include "PLUsBalanza.h"
#include "Reloj.h"
#include "TotalesBalanza.h"
#include "TotalesComunicacion.h"
#include "Utiles.h"
#include "combzIP.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int NumPLUs = 10000;
constexpr double Objetivo = 2000;     // records per second
constexpr double ObjetivoParte = 0.7; // of the link alone's speed

// The manager, timing its part of each good answer: decoding, the marks,
// the next record and its frame.
class GestCommMedido : public GestComm
{
public:
    using GestComm::GestComm;
    qint64 nsGestor = 0;
    void EnvioKLD_Evento(int c,
                         std::optional<int> bz,
                         std::optional<int> tk,
                         std::optional<QByteArray> dat,
                         int res) override
    {
        QElapsedTimer t;
        t.start();
        GestComm::EnvioKLD_Evento(c, bz, tk, dat, res);
        nsGestor += t.nsecsElapsed();
    }
};

// Sends its records one after the other, each when the one before was
// answered.
class SoloEnlace : public AmoEnlace
{
public:
    QList<QByteArray> registros;
    int codigo = 100;
    int enviados = 0;
    bool acabado = false;
    QPointer<combzIP> enlace;

    void siguiente()
    {
        if (enviados == registros.size()) {
            acabado = true;
            return;
        }
        enlace->Enviar(0, codigo, registros[enviados++]);
    }
    void Abrir_Evento(int, int res) override
    {
        if (res == 0)
            siguiente();
        else
            acabado = true;
    }
    void Cerrar_Evento(int, int) override {}
    void EnvioKLD_Evento(
        int, std::optional<int>, std::optional<int>, std::optional<QByteArray>, int res) override
    {
        if (res != 0)
            acabado = true;
        else
            siguiente();
    }
    void ReciboKLD_Evento(
        int, std::optional<int>, std::optional<int>, std::optional<QByteArray>, int) override
    {}
};

// Waits in the event loop until cond holds, at most ms. The wait sleeps
// between events: a loop that spun meanwhile would add its own CPU time to
// what is measured.
bool esperar(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    QTimer despertador; // bounds each sleep
    despertador.start(50);
    while (!cond() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return cond();
}

void llenarBase()
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(QStringLiteral("DELETE FROM GRUPOS"));
    db.Execute(QStringLiteral("DELETE FROM BZAS"));
    db.Execute(QStringLiteral("DELETE FROM Sesiones"));
    db.Execute(
        QStringLiteral("INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, tarifa, TIPO, ADDR,"
                       " remoto, TELEF, CANAL, Baudios) VALUES (1,'TIENDA',1,0,1,0,2,NULL,1,0)"));
    db.Execute(QStringLiteral("INSERT INTO BZAS (SUGPO, NMBZA, TIPO, ADDR) VALUES (1,0,1,0)"));
    db.Execute(QStringLiteral("INSERT INTO Sesiones (CODGPO) VALUES (1)"));
    DBEngine::BeginTrans();
    const QStringList nombres{QStringLiteral("JAMON SERRANO"),
                              QStringLiteral("QUESO MANCHEGO CURADO"),
                              QStringLiteral("LOMO EMBUCHADO"),
                              QStringLiteral("CHORIZO DULCE"),
                              QStringLiteral("PECHUGA DE PAVO")};
    for (int c = 3; c < 3 + NumPLUs; ++c) {
        db.Execute(
            QStringLiteral("INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA, DEPTO, FORMATO,"
                           " PRECIO_00, PRECIO_10, PRECIO_20, PFX_BAR, BARRAS, NUMDIAS_1,"
                           " NUMDIAS_2, TEXTO_ETQ, TARA, MDF_PRE, minimo, DESCTO, HASTA_1,"
                           " HASTA_2) VALUES (1,?,?,0,1,1,?,?,?,'20',1,7,30,?,1,1,0,0,1000,"
                           "5000)"),
            {c,
             nombres[c % nombres.size()],
             1000 + c % 9000,
             900 + c % 9000,
             800 + c % 9000,
             QStringLiteral("Ingredientes: carne de cerdo, sal, pimenton.\r\nConservar en "
                            "lugar fresco y seco.")});
        if (c % 10 == 0)
            db.Execute(QStringLiteral("INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0,"
                                      " PRECIO_1, PRECIO_2, FECHA_INI, FECHA_FIN, Enviado, borrado)"
                                      " VALUES (1,1,?,500,400,300,NULL,NULL,0,0)"),
                       {c});
    }
    DBEngine::CommitTrans();
}

// Every PLU of the section changed again and every offer not yet sent: the
// next send does what the first did.
void volverACambiar()
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(QStringLiteral("DELETE FROM Cross"));
    db.Execute(QStringLiteral("UPDATE OFERTAS SET Enviado=0"));
}

struct Medida
{
    qsizetype registros = 0;
    Tiempo tiempo; // from the first record the device got to the end
    double parteGestor = 0;
};

// Task kind of group 1 through the whole stack, timed from the first record
// the scale got to the end of the task (the tick that takes the ended task
// off the queue comes up to 500 ms later, and is not the task's work).
bool pilaCompleta(DispositivoSimulado &balanza, int kind, bool todos, Medida &m)
{
    std::optional<Tiempo> primero;
    const qsizetype antes = balanza.recibidos().size();
    const QMetaObject::Connection con =
        QObject::connect(&balanza, &DispositivoSimulado::registroRecibido, &balanza, [&] {
            if (!primero)
                primero = ahora();
        });
    auto gestor = std::make_unique<GestCommMedido>();
    int res = 0;
    gestor->NuevaTarea(1, res, todos, QVariant(), QVariant(), kind);
    const auto acabada = [&] {
        return gestor->NumTareas() == 0 ||
               gestor->Tareas()[0].Situacion == EstadoDeTarea::Terminada ||
               gestor->Tareas()[0].Situacion == EstadoDeTarea::Interrumpida;
    };
    const bool fin = esperar(acabada, 600000);
    const Tiempo final = ahora();
    QObject::disconnect(con);
    if (!fin || !esperar([&] { return gestor->NumTareas() == 0; }, 2000)) {
        std::fprintf(stderr, "task %d did not end well\n", kind);
        return false;
    }
    m.tiempo = final - primero.value_or(final);
    m.registros = balanza.recibidos().size() - antes;
    m.parteGestor = double(gestor->nsGestor) / 1e9 / m.tiempo.pared;
    return true;
}

// The same records over the link alone, to a device on channel index canal.
bool enlaceSolo(DispositivoSimulado &sola,
                int canal,
                int codigo,
                const QList<QByteArray> &registros,
                Tiempo &tiempo)
{
    SoloEnlace amo;
    amo.registros = registros;
    amo.codigo = codigo;
    auto *enlace = new combzIP();
    amo.enlace = enlace;
    // Timed as the whole stack is: from the first record the device got.
    std::optional<Tiempo> primero;
    const QMetaObject::Connection con =
        QObject::connect(&sola, &DispositivoSimulado::registroRecibido, &sola, [&] {
            if (!primero)
                primero = ahora();
        });
    const qsizetype antes = sola.recibidos().size();
    const bool bien = enlace->AbrirEnlace(TipoEnlace::GestorKLD, canal, 0, QString(), &amo) == 0 &&
                      esperar([&] { return amo.acabado; }, 600000);
    const Tiempo final = ahora();
    QObject::disconnect(con);
    if (!bien || amo.enviados != registros.size() ||
        sola.recibidos().size() - antes != registros.size()) {
        std::fprintf(stderr, "the link alone failed\n");
        return false;
    }
    tiempo = final - primero.value_or(final);
    enlace->CerrarEnlace();
    esperar([&] { return amo.enlace.isNull(); }, 2000);
    return true;
}

// Both rates, and the whole stack's speed as a share of the link's alone on
// the same number of records, in wall and CPU time.
void informe(const char *que, const Medida &m, const Tiempo &base, qsizetype registrosBase)
{
    const double porSegundo = m.registros / m.tiempo.pared;
    std::printf("%s, whole stack: %lld records = %.0f records/s (target %.0f records/s: %s)\n",
                que,
                static_cast<long long>(m.registros),
                porSegundo,
                Objetivo,
                porSegundo >= Objetivo ? "met" : "NOT met");
    std::printf("%s, link alone (baseline): %.0f records/s\n", que, registrosBase / base.pared);
    const double f = double(registrosBase) / double(m.registros);
    imprimirRazon("  whole stack's speed as a share of the link's alone",
                  {m.tiempo.pared * f, m.tiempo.cpu * f},
                  base,
                  ObjetivoParte,
                  true);
    std::printf("%s, manager's share (answer arrived -> next frame written): %.0f %%\n",
                que,
                m.parteGestor * 100);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir carpeta;
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::TiempoACK = 300;
    GLOB740::TiempoLimite = 2000;
    GLOB740::Enlaces = QList<QPointer<combzIP>>(4);
    GLOB740::RutaBD = carpeta.filePath(QStringLiteral("QT740.MDB"));
    if (!Upgrader::CrearBaseVacia() || !Upgrader::AbrirBaseDatos()) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    llenarBase();
    GESTTOT::ServirComunicaciones();

    // The PLUs sent (then the same by the link alone), five times over; then
    // their totals received.
    DispositivoSimulado balanza;
    DispositivoSimulado sola;
    if (!balanza.enPty() || !sola.enPty())
        return 1;
    balanza.prepararCanal(1);
    sola.prepararCanal(2);
    sola.responderCon(100, [](const DispositivoSimulado::Registro &) {
        return QList<DispositivoSimulado::Registro>{{0, 100, {}}};
    });
    PLUsBalanza plus(balanza);
    TotalesBalanza ventas(balanza);
    constexpr int Rondas = 5;
    std::vector<Tiempo> pila;
    std::vector<Tiempo> solo;
    std::vector<double> partes;
    Medida envio;
    for (int r = 0; r < Rondas; ++r) {
        if (r > 0)
            volverACambiar();
        Medida m;
        if (!pilaCompleta(balanza, 1, false, m))
            return 1;
        if (plus.plus.size() != NumPLUs || m.registros != NumPLUs) {
            std::fprintf(stderr, "the task failed: %d PLUs in the scale\n", int(plus.plus.size()));
            return 1;
        }
        Tiempo t;
        if (!enlaceSolo(sola, 1, 100, plus.plus.values(), t))
            return 1;
        pila.push_back(m.tiempo);
        solo.push_back(t);
        partes.push_back(m.parteGestor);
        envio.registros = m.registros;
    }
    envio.tiempo = minimo(pila);
    std::sort(partes.begin(), partes.end());
    envio.parteGestor = partes[partes.size() / 2];
    const Tiempo baseEnvio = minimo(solo);

    QList<QByteArray> pedidos;
    for (qint32 c : plus.plus.keys()) {
        ventas.plus[c] = TotalesBalanza::Totales{c * 10, c % 700, 1 + c % 5, 0};
        pedidos << Utiles::PadCeros(c, 7).toLatin1();
    }
    Medida recepcion;
    if (!pilaCompleta(balanza, 16, true, recepcion))
        return 1;
    // Every PLU of the section has its row, those the scale sold and the
    // database's own ones alike.
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    const auto contar = [&db](const QString &sql) {
        return db.OpenRecordset(sql, {}).Fields(0).Value().toInt();
    };
    const int filas = contar(QStringLiteral("SELECT COUNT(*) FROM TOTPLU WHERE LINK=0"));
    if (filas != contar(QStringLiteral("SELECT COUNT(*) FROM PLUSES WHERE SECCION=1"))) {
        std::fprintf(stderr, "the reception failed: %d rows\n", filas);
        return 1;
    }

    // The link alone, the same requests.
    TotalesBalanza ventasSola(sola);
    ventasSola.plus = ventas.plus;
    Tiempo baseRecepcion;
    if (!enlaceSolo(sola, 1, 830, pedidos, baseRecepcion))
        return 1;

    informe("PLU task (fastest of five runs each)", envio, baseEnvio, plus.plus.size());
    const Tiempo pilaMediana = mediana(pila);
    const Tiempo soloMediana = mediana(solo);
    std::printf("  median ratio over the five runs: %.2fx wall, %.2fx CPU\n",
                soloMediana.pared / pilaMediana.pared,
                soloMediana.cpu / pilaMediana.cpu);
    informe("PLU totals reception", recepcion, baseRecepcion, pedidos.size());
    return 0;
}
