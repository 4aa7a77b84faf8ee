// The capture window end to end: the simulated device on each carrier sends
// transaction records through the link, the window and the store into the
// database.

#include "AplicarDocumentos.h"
#include "ArranqueCapturas.h"
#include "CarpetaPrueba.h"
#include "DispositivoSimulado.h"
#include "Espera.h"
#include "EstadoProceso.h"
#include "GestOnLine.h"
#include "Glob740Ajustes.h"
#include "Glob740Ventanas.h"
#include "GrpDlg.h"
#include "Guion.h"
#include "Main7401.h"
#include "Modal.h"
#include "OnLine.h"
#include "PortalEnLinea.h"
#include "Reloj.h"
#include "Utiles.h"
#include "combzIP.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kAhora(QDate(2024, 3, 15), QTime(10, 30));

// One transaction record as the scale sends it.
QByteArray registro(int tipo, int plu, int opera, int impor = 100, int numTK = 0)
{
    const auto n = [](qint64 v, int w) { return Utiles::PadCeros(v, w).toLatin1(); };
    return n(tipo, 2) + n(plu, 7) + n(1, 5) + n(impor, 9) + n(numTK, 5) + n(opera, 2) + n(1, 2) +
           n(impor, 9) + "00" + "15032024" + "103000";
}

enum class Via { Serie, Servidor, Conector };

const char *nombreVia(Via v)
{
    switch (v) {
    case Via::Serie:
        return "Serie";
    case Via::Servidor:
        return "Servidor";
    case Via::Conector:
        return "Conector";
    }
    return "";
}

// Names the carrier where GoogleTest and CTest list it.
void PrintTo(Via v, std::ostream *os)
{
    *os << nombreVia(v);
}

class Captura : public ::testing::Test
{
protected:
    CarpetaPrueba carpeta;
    Guion guion;
    BaseDatos db;
    std::unique_ptr<DispositivoSimulado> equipo;
    QTimer latido;

    void SetUp() override
    {
        latido.start(20);
        ajustes();
        ASSERT_TRUE(Upgrader::CrearBaseVacia());
        ASSERT_TRUE(Upgrader::AbrirBaseDatos());
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        GLOB740::Enlaces = QList<QPointer<combzIP>>(4);
        OnLine::IntervaloReintento = 100;
    }
    void ajustes()
    {
        Reloj::fijar(kAhora);
        MAIN7401::PonerValoresPorDefecto();
        GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
        GLOB740::TiempoACK = 1000;
        GLOB740::TiempoLimite = 3000;
    }
    void TearDown() override
    {
        for (const QPointer<QWidget> &w : GLOB740::CapturasActivas.values())
            delete w.data();
        GLOB740::CapturasActivas.clear();
        for (const QPointer<combzIP> &e : std::as_const(GLOB740::Enlaces))
            delete e.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        equipo.reset();
        OnLine::IntervaloReintento = 3000;
        db.Close();
        EXPECT_EQ(GestOnLine::UsosEnLinea, 0);
    }

    void grupo(int codigo, int modo, const QVariant &acceso, bool enLinea = true)
    {
        db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, remoto, TELEF, CANAL, EnLinea) "
                   "VALUES (?, ?, 1, ?, ?, ?, ?)"_s,
                   {codigo,
                    u"G%1"_s.arg(codigo),
                    modo,
                    modo == 2 ? QVariant() : acceso,
                    modo == 2 ? acceso : QVariant(1),
                    enLinea});
    }

    // Starts the capture of the group's row.
    OnLine *iniciar(int codigo, bool *iniciada = nullptr)
    {
        Recordset rs = db.OpenRecordset(u"SELECT * FROM GRUPOS WHERE CODGPO = ?"_s, {codigo});
        OnLine *frm = nullptr;
        const bool ok = GestOnLine::IniciarCapturaGrupo(frm, rs);
        if (iniciada)
            *iniciada = ok;
        rs.Close();
        return frm;
    }

    // The device on that carrier, and a group of mode and access that reaches it.
    void preparar(Via via, int codigo = 7)
    {
        equipo = std::make_unique<DispositivoSimulado>();
        switch (via) {
        case Via::Serie:
            ASSERT_TRUE(equipo->enPty());
            equipo->prepararCanal(2);
            grupo(codigo, 2, 2);
            break;
        case Via::Servidor:
            ASSERT_TRUE(equipo->enServidor());
            grupo(codigo, 3, equipo->prepararCanal(2));
            break;
        case Via::Conector: {
            static int n = 0;
            ASSERT_TRUE(equipo->comoConector(
                u"CAPTURA %1-%2"_s.arg(QCoreApplication::applicationPid()).arg(++n)));
            grupo(codigo, 4, equipo->prepararCanal(5));
            break;
        }
        }
    }

    // The program ends: its captures are suspended and it waits for them.
    void terminarPrograma()
    {
        for (const QPointer<QWidget> &p : GLOB740::CapturasActivas.values())
            if (auto *o = qobject_cast<OnLine *>(p.data()))
                o->SuspenderCaptura(false);
        ASSERT_TRUE(esperarHasta([] { return GLOB740::CapturasEnMarcha() == 0; }, 10000));
    }
    // ... and starts again on the same file, a fresh process in all but the
    // device on the line.
    void reiniciarPrograma()
    {
        terminarPrograma();
        db.Close();
        EstadoProceso::Reiniciar();
        ajustes();
        ASSERT_TRUE(Upgrader::AbrirBaseDatos());
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        equipo->prepararCanal(2);
    }

    // PLU codes of the open lines of group 7, operator 1, in line order.
    QList<int> plusAbiertos()
    {
        QList<int> r;
        for (const QString &f :
             filas(u"SELECT cdPLU FROM TikAbier WHERE grupo = 7 AND opera = 1 ORDER BY linea"_s))
            r << f.toInt();
        return r;
    }

    qint64 cuenta(const QString &sql)
    {
        Recordset rs = db.OpenRecordset(sql);
        const qint64 n = rs.Fields(0).Value().toLongLong();
        rs.Close();
        return n;
    }
    QStringList filas(const QString &sql)
    {
        QStringList r;
        Recordset rs = db.OpenRecordset(sql);
        while (!rs.Eof()) {
            QStringList c;
            for (int i = 0; i < rs.FieldCount(); ++i)
                c << rs.Fields(i).Value().toString();
            r << c.join(u'|');
            rs.MoveNext();
        }
        rs.Close();
        return r;
    }
    QStringList abiertas()
    {
        return filas(u"SELECT grupo, opera, linea, tipoT, cdPLU, impor FROM TikAbier "
                     "ORDER BY grupo, opera, linea"_s);
    }
    QStringList cerradas()
    {
        return filas(u"SELECT docID, linea, grupo, opera, numTK, tipoT, cdPLU, impor "
                     "FROM Transacs ORDER BY docID, linea"_s);
    }
};

// Each of three operators: four sales, one cancelled, a close, a reopening,
// one more sale and a close again, and two sales left open.
QList<QByteArray> jornada()
{
    QList<QByteArray> r;
    for (int paso = 0; paso < 11; ++paso)
        for (int op = 1; op <= 3; ++op) {
            const int base = op * 100;
            switch (paso) {
            case 0:
            case 1:
            case 2:
            case 3:
                r << registro(1, base + paso, op, 100 + paso);
                break;
            case 4:
                r << registro(8, base + 2, op, 102); // cancels the third sale
                break;
            case 5:
                r << registro(15, 0, op, 0, op * 10 + 1);
                break;
            case 6:
                r << registro(16, 0, op);
                break;
            case 7:
                r << registro(1, base + 7, op, 107);
                break;
            case 8:
                r << registro(15, 0, op, 0, op * 10 + 2);
                break;
            default:
                r << registro(1, base + paso, op, 100 + paso);
                break;
            }
        }
    return r;
}

class PorPortador : public Captura, public ::testing::WithParamInterface<Via>
{
};

class ConCaida : public Captura, public ::testing::WithParamInterface<Via>
{
};

// A direct line on a pseudo-terminal and a device server on loopback TCP.
class PorLinea : public Captura, public ::testing::WithParamInterface<Via>
{
};

// The PLU codes of the records the device saw acknowledged.
QList<int> plusConfirmados(const DispositivoSimulado &d)
{
    QList<int> r;
    for (const DispositivoSimulado::Registro &x : d.confirmados())
        r << x.dat.mid(2, 7).toInt();
    return r;
}

// Another program holds the write lock of the database file.
class BloqueoBase
{
public:
    BloqueoBase()
    {
        if (sqlite3_open(GLOB740::RutaBD.toUtf8().constData(), &otra) == SQLITE_OK)
            ok = sqlite3_exec(otra, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~BloqueoBase()
    {
        sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(otra);
    }
    bool ok = false;

private:
    sqlite3 *otra = nullptr;
};

} // namespace

TEST_P(PorPortador, RecordsReachTheStoreAndTheCounters)
{
    preparar(GetParam());
    OnLine *w = iniciar(7);
    ASSERT_TRUE(w);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000))
        << w->lbEstado->text().toStdString();
    EXPECT_EQ(w->lbEstado->text(), u"En Línea"_s);
    EXPECT_EQ(GestOnLine::UsosEnLinea, 1);

    const QList<QByteArray> datos = jornada();
    for (int i = 0; i < datos.size(); ++i) {
        if (i % 10 == 3)
            equipo->inyectar(DispositivoSimulado::Fallo::TramaRepetida);
        equipo->enviar({1, 995, datos[i]});
    }
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 30000));

    QStringList esperadasAbiertas, esperadasCerradas;
    for (int op = 1; op <= 3; ++op) {
        const int b = op * 100;
        esperadasAbiertas << u"7|%1|1|1|%2|109"_s.arg(op).arg(b + 9)
                          << u"7|%1|2|1|%2|110"_s.arg(op).arg(b + 10);
    }
    // The reopened first tickets are gone; each second ticket holds the
    // three sales left, the one after the reopening and its closing line.
    for (int op = 1; op <= 3; ++op) {
        const int b = op * 100;
        const int doc = op;
        // Lines keep their numbers: the cancelled third leaves a gap.
        esperadasCerradas << u"%1|1|7|%2|%3|1|%4|100"_s.arg(doc).arg(op).arg(op * 10 + 2).arg(b)
                          << u"%1|2|7|%2|%3|1|%4|101"_s.arg(doc).arg(op).arg(op * 10 + 2).arg(b + 1)
                          << u"%1|4|7|%2|%3|1|%4|103"_s.arg(doc).arg(op).arg(op * 10 + 2).arg(b + 3)
                          << u"%1|5|7|%2|%3|1|%4|107"_s.arg(doc).arg(op).arg(op * 10 + 2).arg(b + 7)
                          << u"%1|6|7|%2|%3|15|0|0"_s.arg(doc).arg(op).arg(op * 10 + 2);
    }
    EXPECT_TRUE(esperarHasta([&] { return abiertas() == esperadasAbiertas; }, 5000))
        << abiertas().join(u' ').toStdString();
    EXPECT_EQ(cerradas(), esperadasCerradas);
    EXPECT_EQ(w->lbAbier->text(), u"6"_s);
    EXPECT_EQ(w->lbTicks->text(), u"3"_s);  // three closes, one reopening, three closes
    EXPECT_EQ(w->lbTrans->text(), u"12"_s); // 3 x (3 closed - 3 back + 4 closed)

    // Suspended while on line: it ends when the link reports its close.
    w->SuspenderCaptura(false);
    EXPECT_EQ(w->EstadoCaptura(), 4);
    EXPECT_TRUE(esperarHasta([] { return GLOB740::CapturasEnMarcha() == 0; }, 10000));
    EXPECT_EQ(GestOnLine::UsosEnLinea, 0);
}

INSTANTIATE_TEST_SUITE_P(Portadores,
                         PorPortador,
                         ::testing::Values(Via::Serie, Via::Servidor, Via::Conector),
                         [](const ::testing::TestParamInfo<Via> &i) {
                             return std::string(nombreVia(i.param));
                         });

// A drop right after a frame went out, its acknowledgement lost, then the
// line back. The connector reports it: the capture waits in state 5 and
// opens a new link at its next tick. On the direct line the link stays
// open. Either way the frame the device sends again is stored once.
TEST_P(ConCaida, ADroppedLineLosesNothingAndStoresNothingTwice)
{
    preparar(GetParam());
    OnLine *w = iniciar(7);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    equipo->enviar({1, 995, registro(1, 11, 1)});
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));

    OnLine::IntervaloReintento = 300;
    equipo->inyectar(DispositivoSimulado::Fallo::CaidaTrasTrama);
    equipo->enviar({1, 995, registro(1, 12, 1)});
    ASSERT_TRUE(esperarHasta([&] { return equipo->lineaCaida(); }, 10000));
    if (GetParam() == Via::Conector) {
        ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 5; }, 10000))
            << w->EstadoCaptura();
        EXPECT_EQ(w->lbEstado->text(), u"Error conexión"_s);
    } else {
        EXPECT_EQ(w->EstadoCaptura(), 3);
    }
    EXPECT_TRUE(GLOB740::CapturasActivas.values().contains(w));
    EXPECT_EQ(GestOnLine::UsosEnLinea, 1);
    equipo->reponerLinea();
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    equipo->enviar({1, 995, registro(1, 13, 1)});
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));
    const QStringList esperadas{u"7|1|1|1|11|100"_s, u"7|1|2|1|12|100"_s, u"7|1|3|1|13|100"_s};
    EXPECT_TRUE(esperarHasta([&] { return abiertas() == esperadas; }, 5000))
        << abiertas().join(u' ').toStdString();
    EXPECT_EQ(w->lbAbier->text(), u"3"_s);
    EXPECT_EQ(GestOnLine::UsosEnLinea, 1);
}

INSTANTIATE_TEST_SUITE_P(Portadores,
                         ConCaida,
                         ::testing::Values(Via::Serie, Via::Conector),
                         [](const ::testing::TestParamInfo<Via> &i) {
                             return std::string(nombreVia(i.param));
                         });

// A record the store refuses is not acknowledged: the window flashes red,
// the device sends the record again, and the resend is stored once the store
// takes it.
TEST_F(Captura, ARefusedRecordIsStoredWhenTheDeviceSendsItAgain)
{
    preparar(Via::Serie);
    equipo->setEsperaACK(1000);
    // Flashes short enough to show between the device's resends.
    const int alarma = std::exchange(OnLine::IntervaloAlarma, 50);
    const auto restaurar = qScopeGuard([&] { OnLine::IntervaloAlarma = alarma; });
    OnLine *w = iniciar(7);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    db.Execute(u"CREATE TABLE Rechazo (n INTEGER)"_s);
    db.Execute(u"INSERT INTO Rechazo VALUES (1)"_s);
    db.Execute(u"CREATE TRIGGER RechazoUno BEFORE INSERT ON TikAbier "
               "WHEN NEW.cdPLU = 12 AND (SELECT n FROM Rechazo) = 1 "
               "BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    equipo->enviar({1, 995, registro(1, 11, 1)});
    equipo->enviar({1, 995, registro(1, 12, 1)});
    ASSERT_TRUE(esperarHasta([&] { return w->Rechazo(); }, 5000));
    EXPECT_TRUE(esperarHasta([&] { return w->Fondo() == OnLine::Rojo; }, 1000));
    EXPECT_EQ(abiertas(), QStringList{u"7|1|1|1|11|100"_s});
    EXPECT_EQ(plusConfirmados(*equipo), QList<int>{11});

    // The store takes it again before the device gives it up.
    db.Execute(u"UPDATE Rechazo SET n = 0"_s);
    equipo->enviar({1, 995, registro(1, 13, 1)});
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));
    EXPECT_FALSE(w->Rechazo());
    EXPECT_EQ(abiertas(),
              (QStringList{u"7|1|1|1|11|100"_s, u"7|1|2|1|12|100"_s, u"7|1|3|1|13|100"_s}));
    EXPECT_EQ(plusConfirmados(*equipo), (QList<int>{11, 12, 13}));
    EXPECT_EQ(w->lbAbier->text(), u"3"_s);
}

// A sale that arrives while an inventory is applied, and the user then
// cancels the inventory: the run lets events in while its transaction is
// open, and the sale must not go with that transaction's rollback. The store
// keeps its hands off until the run ends; the device, unanswered, sends the
// sale again and it is stored then.
TEST_F(Captura, ASaleDuringACancelledInventoryIsKept)
{
    preparar(Via::Serie);
    equipo->setEsperaACK(1000);
    OnLine *w = iniciar(7);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (1, 'Central')"_s);
    db.Execute(u"UPDATE GRUPOS SET Almacen = 1 WHERE CODGPO = 7"_s);
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA) VALUES (1, 20, 'HUEVOS', 2)"_s);
    db.Execute(u"INSERT INTO INVE_CAB (NUMINV, FECHA, GRUPO, OBSERVA, stkADO) "
               "VALUES (57, '2024-03-15 00:00:00', 7, '', 0)"_s);
    db.Execute(u"INSERT INTO INVE_LIN (NUMINV, SECCION, CODIGO, UNIDS, PESO) "
               "VALUES (57, 1, 20, 5, 0)"_s);

    // The sale reached the capture: stored or held back.
    const auto atendida = [&] { return w->Rechazo() || !plusConfirmados(*equipo).isEmpty(); };
    // At the check point after the inventory's line is written, the sale
    // comes; the user cancels once the capture has dealt with it.
    AplicarDocumentos::Seguimiento s;
    int puntos = 0;
    const auto punto = AplicarDocumentos::PuntoControl(atendida);
    s.seguir = [&] {
        if (++puntos == 1)
            return true;
        equipo->enviar({1, 995, registro(1, 12, 1)});
        QElapsedTimer limite;
        limite.start();
        while (punto() && limite.elapsed() < 5000) {
        }
        return false;
    };
    EXPECT_EQ(
        AplicarDocumentos::Inventarios({57}, AplicarDocumentos::ModoInventario::Inicializar, s),
        AplicarDocumentos::Resultado::Cancelado);
    EXPECT_EQ(puntos, 2);
    EXPECT_TRUE(atendida());
    // The inventory's own work is undone.
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM MovsAlm"_s), 0);
    EXPECT_EQ(cuenta(u"SELECT stkADO FROM INVE_CAB WHERE NUMINV = 57"_s), 0);

    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));
    EXPECT_EQ(plusConfirmados(*equipo), QList<int>{12});
    EXPECT_EQ(abiertas(), QStringList{u"7|1|1|1|12|100"_s});
    EXPECT_EQ(w->lbAbier->text(), u"1"_s);
}

// The store locked by another program while sales arrive: a sale it refuses
// goes unacknowledged and the device sends it again, stored once the lock
// goes. The program ended while the store is locked, then started again:
// every sale the device saw acknowledged is in the store.
TEST_P(PorLinea, EverySaleAcknowledgedIsInTheStore)
{
    preparar(GetParam());
    // One resend after the lock goes: a second one, crossing our ACK of the
    // first on a slow machine, would take an ACK meant for it as that of
    // the next record (an ACK names no frame).
    equipo->setEsperaACK(1000);
    DBEngine::setEsperaBloqueo(20);
    OnLine *w = iniciar(7);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    for (int plu = 1; plu <= 3; ++plu)
        equipo->enviar({1, 995, registro(1, plu, 1)});
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));
    {
        BloqueoBase bloqueo;
        ASSERT_TRUE(bloqueo.ok);
        equipo->enviar({1, 995, registro(1, 4, 1)});
        ASSERT_TRUE(esperarHasta([&] { return w->Rechazo(); }, 5000));
    }
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));
    EXPECT_EQ(plusAbiertos(), (QList<int>{1, 2, 3, 4}));
    {
        BloqueoBase bloqueo;
        ASSERT_TRUE(bloqueo.ok);
        equipo->setEsperaACK(100);
        equipo->enviar({1, 995, registro(1, 5, 1)});
        equipo->enviar({1, 995, registro(1, 6, 1)});
        // The device gives both up.
        ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));
        terminarPrograma();
    }
    reiniciarPrograma();
    EXPECT_EQ(plusAbiertos(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(plusConfirmados(*equipo), plusAbiertos());
}

// The line cut after record 40 of 60 (a pseudo-terminal hung up, the
// device server's connection closed): the capture shows the drop and opens a
// new link; every record reaches the store once, in order, after the line is
// back.
TEST_P(PorLinea, TheLineCutAfterRecord40LosesNothing)
{
    preparar(GetParam());
    OnLine *w = iniciar(7);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    QList<int> todos;
    for (int plu = 1; plu <= 60; ++plu)
        todos << plu;
    for (int plu = 1; plu <= 40; ++plu)
        equipo->enviar({1, 995, registro(1, plu, 1)});
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 30000));
    equipo->colgarLinea();
    for (int plu = 41; plu <= 60; ++plu)
        equipo->enviar({1, 995, registro(1, plu, 1)});
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 5; }, 10000)) << w->EstadoCaptura();
    EXPECT_EQ(w->lbEstado->text(), u"Error conexión"_s);
    EXPECT_TRUE(PortalEnLinea::Cargado());
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000)) << w->EstadoCaptura();
    equipo->reponerLinea();
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 30000));
    EXPECT_TRUE(esperarHasta([&] { return plusAbiertos() == todos; }, 20000))
        << plusAbiertos().size();
    EXPECT_EQ(plusConfirmados(*equipo), todos);
    EXPECT_EQ(GestOnLine::UsosEnLinea, 1);
}

// A ticket close whose acknowledgement is lost, then both the program and
// the device start again and the device sends the close anew (a new
// sequence number): acknowledged, and stored once.
TEST_P(PorLinea, AResentTicketCloseIsStoredOnce)
{
    preparar(GetParam());
    OnLine *w = iniciar(7);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    equipo->enviar({1, 995, registro(1, 11, 1)});
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));
    equipo->inyectar(DispositivoSimulado::Fallo::CaidaTrasTrama);
    equipo->enviar({1, 995, registro(15, 0, 1, 0, 41)});
    ASSERT_TRUE(esperarHasta([&] { return equipo->lineaCaida(); }, 10000));
    ASSERT_TRUE(esperarHasta(
        [&] { return cuenta(u"SELECT COUNT(*) FROM Transacs WHERE tipoT = 15"_s) == 1; }, 10000));

    reiniciarPrograma();
    w = iniciar(7);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    equipo->reiniciar();
    equipo->reponerLinea();
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));
    EXPECT_EQ(plusConfirmados(*equipo), (QList<int>{11, 0}));
    EXPECT_EQ(cerradas(), (QStringList{u"1|1|7|1|41|1|11|100"_s, u"1|2|7|1|41|15|0|0"_s}));
    EXPECT_EQ(abiertas(), QStringList{});
    EXPECT_EQ(w->lbTicks->text(), u"0"_s);
}

INSTANTIATE_TEST_SUITE_P(Lineas,
                         PorLinea,
                         ::testing::Values(Via::Serie, Via::Servidor),
                         [](const ::testing::TestParamInfo<Via> &i) {
                             return std::string(nombreVia(i.param));
                         });

// Which link a capture takes.
TEST_F(Captura, LinkChoice)
{
    // A manager's KLD link on the group's channel is shared.
    preparar(Via::Serie);
    auto *gestor = new combzIP;
    GLOB740::Enlaces[1] = gestor;
    struct Nada : AmoEnlace
    {
        void Abrir_Evento(int, int) override {}
        void Cerrar_Evento(int, int) override {}
    } amo;
    ASSERT_EQ(gestor->AbrirEnlace(TipoEnlace::GestorKLD, 1, 0, QString(), &amo), 0);
    ASSERT_TRUE(esperarHasta([&] { return gestor->estado() == EstadoEnlace::Libre; }, 10000));
    OnLine *w = iniciar(7);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    EXPECT_EQ(GLOB740::Enlaces[1], gestor);
    EXPECT_EQ(gestor->AbiertoPara(), TipoEnlace::Compartido);
    // The second group on that channel finds it taken.
    grupo(8, 2, 2);
    OnLine *otro = iniciar(8);
    EXPECT_EQ(otro->EstadoCaptura(), 1);
    EXPECT_EQ(otro->lbEstado->text(), u"Todo Ocupado"_s);
    EXPECT_TRUE(otro->AlarmaActiva());

    // Connector links take the first free slot from 4 on, growing the list.
    auto *a = new combzIP, *b = new combzIP, *c = new combzIP;
    GLOB740::Enlaces << a << b << c;
    grupo(9, 4, u"NADIE"_s);
    OnLine *conector = iniciar(9);
    EXPECT_EQ(conector->IndiceEnlace(), 7);
    EXPECT_EQ(GLOB740::Enlaces.size(), 8);
}

// No link at all: mode 0 and channels outside the PC's four wait in state 1
// and retry without taking the store; suspending ends them within a tick.
TEST_F(Captura, WithoutALinkTheCaptureWaitsAndSuspendsAtOnce)
{
    grupo(3, 0, QVariant());
    grupo(4, 2, 0);
    grupo(5, 2, 9);
    OnLine *v[] = {iniciar(3), iniciar(4), iniciar(5)};
    for (OnLine *w : v) {
        EXPECT_EQ(w->EstadoCaptura(), 1);
        EXPECT_EQ(w->tim->interval(), OnLine::IntervaloReintento);
    }
    EXPECT_TRUE(esperarHasta([&] { return v[0]->Fondo() == OnLine::Rojo; }, 5000));
    EXPECT_EQ(GLOB740::CapturasEnMarcha(), 3);
    EXPECT_EQ(GestOnLine::UsosEnLinea, 0);
    bool iniciada = true;
    EXPECT_EQ(iniciar(3, &iniciada), nullptr);
    EXPECT_FALSE(iniciada);
    EXPECT_TRUE(GestOnLine::CapturaActiva(3));

    v[0]->suspender->click(); // left unchecked: for good
    v[1]->SuspenderCaptura(false);
    v[2]->SuspenderCaptura(false);
    EXPECT_EQ(v[0]->EstadoCaptura(), 6);
    EXPECT_EQ(v[0]->lbEstado->text(), u"ZOMBI"_s);
    EXPECT_EQ(v[0]->tim->interval(), 10);
    EXPECT_TRUE(esperarHasta([] { return GLOB740::CapturasEnMarcha() == 0; }, 2000));
    EXPECT_FALSE(GestOnLine::CapturaActiva(3));
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM GRUPOS WHERE EnLinea <> 0"_s), 2);
}

// Failed openings retry with one use of the store at most; at the start
// every group marked on line gets its window.
TEST_F(Captura, StartUpAndRetries)
{
    GLOB740::Canales[1].Device = 3; // nothing listens on that port
    grupo(3, 3, u"127.0.0.1:1,2"_s);
    grupo(4, 0, QVariant());
    grupo(5, 0, QVariant(), false);
    GestOnLine::ArrancarCapturas();
    EXPECT_EQ(GLOB740::CapturasEnMarcha(), 2);
    EXPECT_TRUE(GestOnLine::CapturaActiva(3));
    EXPECT_TRUE(GestOnLine::CapturaActiva(4));
    EXPECT_FALSE(GestOnLine::CapturaActiva(5));
    OnLine *w = nullptr;
    for (const QPointer<QWidget> &p : GLOB740::CapturasActivas.values())
        if (auto *o = qobject_cast<OnLine *>(p.data()); o && o->CodigoGrupo() == 3)
            w = o;
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lbGrupo->text(), u"(0003)  G3"_s);
    EXPECT_EQ(w->lbCanal->text(), u"COM1"_s);
    EXPECT_EQ(w->lbTelf->text(), u"(127.0.0.1:1,2)"_s);
    EXPECT_FALSE(w->imgTel->isVisibleTo(w));
    // A failed opening, its retry and a second failure.
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 5; }, 10000));
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() != 5; }, 10000));
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 5; }, 10000));
    EXPECT_EQ(w->lbEstado->text(), u"Error conexión"_s);
    EXPECT_EQ(GestOnLine::UsosEnLinea, 1);
    for (const QPointer<QWidget> &p : GLOB740::CapturasActivas.values())
        qobject_cast<OnLine *>(p.data())->SuspenderCaptura(false);
    EXPECT_TRUE(esperarHasta([] { return GLOB740::CapturasEnMarcha() == 0; }, 10000));
    EXPECT_EQ(GestOnLine::UsosEnLinea, 0);
}

// ---- The portal -------------------------------------------------------------------

namespace {

// The group picker of the portal: all groups, or Cancel.
void elegirGrupos(bool todos)
{
    alAbrirse([todos](QDialog *d) {
        auto *g = qobject_cast<GrpDlg *>(d);
        ASSERT_TRUE(g);
        if (!todos) {
            g->cancelo->click();
            return;
        }
        g->Todas->setChecked(true);
        g->Acepto->click();
    });
}

QStringList capturados()
{
    QStringList r;
    for (const QPointer<QWidget> &p : GLOB740::CapturasActivas.values())
        if (auto *o = qobject_cast<OnLine *>(p.data()))
            r << QString::number(o->CodigoGrupo());
    return r;
}

} // namespace

TEST_F(Captura, PortalStartsTheGroupsNotCapturedInCodeOrder)
{
    OnLine::IntervaloReintento = 60000; // no link: they wait
    grupo(8, 0, QVariant(), false);
    grupo(5, 0, QVariant(), false);
    grupo(6, 0, QVariant(), false);
    OnLine *cinco = iniciar(5);
    ASSERT_TRUE(cinco);
    PortalEnLinea *p = PortalEnLinea::Instancia();
    p->Mostrar(nullptr);
    EXPECT_EQ(cinco->parentWidget(), p);
    // Shown again, it adopts nothing again.
    cinco->hide();
    p->Mostrar(nullptr);
    EXPECT_FALSE(cinco->isVisible());

    elegirGrupos(false);
    p->Iniciar->click();
    EXPECT_EQ(capturados(), QStringList{u"5"_s});

    elegirGrupos(true);
    p->Iniciar->click();
    EXPECT_EQ(capturados(), (QStringList{u"5"_s, u"6"_s, u"8"_s}));
    for (const QPointer<QWidget> &w : GLOB740::CapturasActivas.values())
        EXPECT_EQ(w->parentWidget(), p);
    EXPECT_EQ(filas(u"SELECT CODGPO FROM GRUPOS WHERE EnLinea <> 0 ORDER BY CODGPO"_s),
              (QStringList{u"6"_s, u"8"_s}));

    PortalEnLinea::ActivarGrupo(99);
    PortalEnLinea::ActivarGrupo(5);
    EXPECT_EQ(filas(u"SELECT CODGPO FROM GRUPOS WHERE EnLinea <> 0 ORDER BY CODGPO"_s),
              (QStringList{u"5"_s, u"6"_s, u"8"_s}));
    EXPECT_EQ(capturados().size(), 3);
}

TEST_F(Captura, AfterSalirTheCapturesGoOnAndAnErrorBringsThePortalBack)
{
    preparar(Via::Serie);
    OnLine *w = iniciar(7);
    ASSERT_TRUE(esperarHasta([&] { return w->EstadoCaptura() == 3; }, 10000));
    PortalEnLinea *p = PortalEnLinea::Instancia();
    p->Mostrar(nullptr);
    EXPECT_TRUE(w->isVisible());
    p->Salir->click();
    EXPECT_FALSE(PortalEnLinea::Cargado());
    EXPECT_FALSE(w->isVisible());
    EXPECT_NE(w->parentWidget(), p);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(GLOB740::CapturasActivas.values().contains(w));
    equipo->enviar({1, 995, registro(1, 11, 1)});
    ASSERT_TRUE(esperarHasta([&] { return !equipo->ocupado(); }, 10000));
    EXPECT_TRUE(esperarHasta([&] { return abiertas().size() == 1; }, 5000));

    // A capture without a link retries and shows the portal with itself.
    grupo(3, 0, QVariant());
    OnLine *sin = iniciar(3);
    ASSERT_TRUE(esperarHasta([] { return PortalEnLinea::Cargado(); }, 5000));
    EXPECT_EQ(sin->parentWidget(), PortalEnLinea::Existente());
    EXPECT_TRUE(sin->isVisible());
}
