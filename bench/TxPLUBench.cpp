// Sending 10,000 changed PLUs of one section to a scale group of type 1
// through the whole stack: the manager's queue and tick, the link, the
// channel control and its serial port on a pseudo-terminal, with the
// simulated scale at the far end answering at once, and the database a file
// on disk. One PLU in ten has an offer in force; none is held by the group.
//
// The baseline is the link alone exchanging the same records with the same
// device: no manager, no database. Printed: both rates, their ratio, the
// target, and the share of the time the manager spends from an answer's
// arrival to the next frame written.
//
//   build/bench/qt740_bench_txplu

#include "DispositivoSimulado.h"
#include "GestComm.h"
#include "Glob740Ajustes.h"
#include "Glob740Base.h"
#include "Main7401.h"
#include "PLUsBalanza.h"
#include "Reloj.h"
#include "combzIP.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int NumPLUs = 10000;
constexpr double Objetivo = 2000; // records per second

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
    int enviados = 0;
    bool acabado = false;
    QPointer<combzIP> enlace;

    void siguiente()
    {
        if (enviados == registros.size()) {
            acabado = true;
            return;
        }
        enlace->Enviar(0, 100, registros[enviados++]);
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

bool esperar(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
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

    // The whole stack.
    DispositivoSimulado balanza;
    if (!balanza.enPty())
        return 1;
    balanza.prepararCanal(1);
    PLUsBalanza plus(balanza);
    QElapsedTimer reloj;
    qint64 primero = -1;
    QObject::connect(&balanza, &DispositivoSimulado::registroRecibido, &balanza, [&] {
        if (primero < 0)
            primero = reloj.nsecsElapsed();
    });
    reloj.start();
    auto gestor = std::make_unique<GestCommMedido>();
    int res = 0;
    gestor->NuevaTarea(1, res, false, QVariant(), QVariant(), 1);
    if (!esperar(
            [&] {
                return gestor->NumTareas() == 0 ||
                       gestor->Tareas()[0].Situacion == EstadoDeTarea::Interrumpida;
            },
            600000)) {
        std::fprintf(stderr, "the task did not end\n");
        return 1;
    }
    const qint64 total = reloj.nsecsElapsed() - primero;
    const qsizetype registros = balanza.recibidos().size();
    const double porSegundo = registros / (total / 1e9);
    const double parteGestor = double(gestor->nsGestor) / double(total);
    if (gestor->NumTareas() != 0 || plus.plus.size() != NumPLUs) {
        std::fprintf(stderr, "the task failed: %d PLUs in the scale\n", int(plus.plus.size()));
        return 1;
    }
    gestor.reset();

    // The link alone, the same records.
    DispositivoSimulado sola;
    if (!sola.enPty())
        return 1;
    sola.prepararCanal(2);
    sola.responderCon(100, [](const DispositivoSimulado::Registro &) {
        return QList<DispositivoSimulado::Registro>{{0, 100, {}}};
    });
    SoloEnlace amo;
    amo.registros = plus.plus.values();
    auto *enlace = new combzIP();
    amo.enlace = enlace;
    QElapsedTimer base;
    base.start();
    if (enlace->AbrirEnlace(TipoEnlace::GestorKLD, 1, 0, QString(), &amo) != 0 ||
        !esperar([&] { return amo.acabado; }, 600000) || amo.enviados != NumPLUs) {
        std::fprintf(stderr, "the link alone failed\n");
        return 1;
    }
    const double porSegundoBase = amo.enviados / (base.nsecsElapsed() / 1e9);
    enlace->CerrarEnlace();
    esperar([&] { return enlace == nullptr || amo.enlace.isNull(); }, 2000);

    std::printf("PLU task, whole stack: %lld records in %.2f s = %.0f records/s\n",
                static_cast<long long>(registros),
                total / 1e9,
                porSegundo);
    std::printf(
        "link alone (baseline): %d records = %.0f records/s\n", amo.enviados, porSegundoBase);
    std::printf("ratio whole stack / link alone: %.2f\n", porSegundo / porSegundoBase);
    std::printf(
        "target: %.0f records/s: %s\n", Objetivo, porSegundo >= Objetivo ? "met" : "NOT met");
    std::printf("manager's share (answer arrived -> next frame written): %.0f %%\n",
                parteGestor * 100);
    return 0;
}
