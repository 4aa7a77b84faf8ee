#include "BaseComm.h"

#include "CommSocket.h"
#include "Consultas.h"
#include "Espera.h"
#include "Glob740Ajustes.h"
#include "Glob740Base.h"
#include "Reloj.h"
#include "TotalesCom.h"
#include "combzIP.h"
#include "schema/Upgrader.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

// In order of task type, from 16 to 21. The table names in instalarTotales follow the same order,
// so the two lists must change together.
const QStringList sufijos{QStringLiteral("PLU"),
                          QStringLiteral("GRT"),
                          QStringLiteral("OPE"),
                          QStringLiteral("DEP"),
                          QStringLiteral("HOR"),
                          QStringLiteral("OPH")};

// Type 18 gives position 2, OPE. A type outside 16 to 21 gives an empty string, which the callers
// take as having no totals.
QString sufijo(int tipo)
{
    return tipo >= 16 && tipo <= 21 ? sufijos[tipo - 16] : QString();
}

// Just enough of the totals store for the manager's calls.
void instalarTotales()
{
    TotalesCom::Servicios &t = TotalesCom::Totales();
    t.TablaTotal = [](int tipo) {
        static const QStringList tablas{QStringLiteral("TOTPLU"),
                                        QStringLiteral("TOTGRT"),
                                        QStringLiteral("TOTOPE"),
                                        QStringLiteral("TOTDEP"),
                                        QStringLiteral("TOTHOR"),
                                        QStringLiteral("TOTOPHOR")};
        return tipo >= 16 && tipo <= 21 ? tablas[tipo - 16] : QString();
    };
    t.ColumnaHasta = [](int tipo) {
        return sufijo(tipo).isEmpty() ? QString() : QStringLiteral("HT_") + sufijo(tipo);
    };
    t.ColumnaSesion = [](int tipo) {
        return sufijo(tipo).isEmpty() ? QString() : QStringLiteral("SS_") + sufijo(tipo);
    };
    // Captures a copy of the services as they are at this point, so TablaTotal must already be
    // assigned above. A TablaTotal replaced later would not be used here.
    t.BorrarTotales = [t](int link, int grupo, int tipo) {
        const QString tabla = t.TablaTotal(tipo);
        // A type without a table deletes nothing. The table name goes in through arg because SQL
        // parameters can stand only for values.
        if (!tabla.isEmpty())
            DBEngine::OpenDatabase(GLOB740::RutaBD)
                .Execute(QStringLiteral("DELETE FROM %1 WHERE LINK=? AND GRUPO=?").arg(tabla),
                         {link, grupo});
    };
    t.AbrirSesion = [](bool &ok) {
        // Opening succeeds only from state 0. A second opening before CerrarSesion gives false and
        // leaves the state at 1.
        ok = GLOB740::EstadoSesion == 0;
        if (ok)
            GLOB740::EstadoSesion = 1;
    };
    t.CerrarSesion = [] { GLOB740::EstadoSesion = 0; };
    t.AnotarSesion = [](int grupo, int tipo) {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        const QString ahora = Reloj::ahora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Type 6 is noted in PZERO and types 16 to 21 in their own HT_ column, so 17 writes
        // HT_GRT; other types write nothing. Being updates, they need the row that grupo()
        // inserts.
        if (tipo == 6)
            db.Execute(QStringLiteral("UPDATE Sesiones SET PZERO=? WHERE CODGPO=?"),
                       {ahora, grupo});
        else if (!sufijo(tipo).isEmpty())
            db.Execute(
                QStringLiteral("UPDATE Sesiones SET HT_%1=? WHERE CODGPO=?").arg(sufijo(tipo)),
                {ahora, grupo});
    };
}

} // namespace

int Vigilante::retries() const
{
    return int(std::count_if(
        informes.begin(), informes.end(), [](const Informe &i) { return !i.problema; }));
}

// Every report is either a retry or a problem, so the problems are what remains after the retries.
int Vigilante::problemas() const
{
    return int(informes.size()) - retries();
}

void BaseComm::SetUp()
{
    latido.start(20);
    // Comes before the assignments below, so that the short waits of the tests are the ones that
    // stand.
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::TiempoACK = 300;
    GLOB740::TiempoLimite = 2000;
    GLOB740::TiempoCero = 3000;
    combzIP::EsperaRepeticion = 500;
    CommSocket::EsperaAsentado = 20;
    GLOB740::EstadoSesion = 0;
    // Four empty link slots. Being QPointers, they go back to null by themselves when a link is
    // destroyed.
    GLOB740::Enlaces = QList<QPointer<combzIP>>(4);
    GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
    ASSERT_TRUE(Upgrader::CrearBaseVacia());
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(QStringLiteral("DELETE FROM BZAS"));
    db.Execute(QStringLiteral("DELETE FROM Sesiones"));
    db.Execute(QStringLiteral("DELETE FROM GRUPOS"));
    instalarTotales();
}

void BaseComm::TearDown()
{
    // The manager goes first, while the links it may still use exist. The loop then deletes the
    // links that remain; a slot whose link is already gone is null, and deleting null does
    // nothing.
    m_gestor.reset();
    for (QPointer<combzIP> &e : GLOB740::Enlaces)
        delete e.data();
    GLOB740::Enlaces = QList<QPointer<combzIP>>(4);
    // Objects released with deleteLater would otherwise wait for an event loop that may not run
    // again before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TotalesCom::Totales() = {};
    Reloj::soltar();
    combzIP::EsperaRepeticion = esperaRepeticion;
    CommSocket::EsperaAsentado = esperaAsentado;
}

void BaseComm::grupo(int codigo,
                     int tipo,
                     int remoto,
                     const QVariant &telef,
                     const QVariant &canal,
                     const QList<int> &equipos)
{
    db.Execute(QStringLiteral("INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, tarifa, TIPO, ADDR,"
                              " remoto, TELEF, CANAL, Baudios) VALUES (?,?,1,0,?,?,?,?,?,0)"),
               {codigo, QStringLiteral("GRUPO %1").arg(codigo), tipo, 7, remoto, telef, canal});
    // The position in the list becomes the device number: addresses {3, 8} give device 0 at
    // address 3 and device 1 at address 8.
    for (int n = 0; n < equipos.size(); ++n)
        db.Execute(QStringLiteral("INSERT INTO BZAS (SUGPO, NMBZA, TIPO, ADDR) VALUES (?,?,1,?)"),
                   {codigo, n, equipos[n]});
    // sesion() and AnotarSesion only update, so without this row their writes would be lost with
    // no error.
    db.Execute(QStringLiteral("INSERT INTO Sesiones (CODGPO) VALUES (?)"), {codigo});
}

std::unique_ptr<DispositivoSimulado> BaseComm::equipo(int codigo, int n, const char *via)
{
    auto d = std::make_unique<DispositivoSimulado>();
    const QByteArray v(via);
    // Any other value of via is taken as the connector.
    const bool ok = v == "pty"        ? d->enPty()
                    : v == "servidor" ? d->enServidor()
                    : v == "modem"    ? d->trasModem()
                                      : d->comoConector(nombreConector());
    EXPECT_TRUE(ok);
    const QString tel = d->prepararCanal(n);
    // A pty is found by its channel number, so TELEF stays null; the other ways are found by the
    // text prepararCanal returned, so CANAL stays null.
    if (v == "pty")
        grupo(codigo, 1, 2, QVariant(), n);
    else
        grupo(codigo, 1, v == "servidor" ? 3 : v == "modem" ? 1 : 4, tel, QVariant());
    for (int tk : {10, 910, 915})
        d->responderCon(tk, [](const DispositivoSimulado::Registro &r) {
            return QList<DispositivoSimulado::Registro>{{0, r.tk, QByteArray()}};
        });
    return d;
}

QString BaseComm::nombreConector()
{
    static int n = 0;
    // The process number keeps test programs running at the same time apart, and the counter keeps
    // apart the links within one.
    return QStringLiteral("GESTCOMM %1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
}

void BaseComm::sesion(int codigo, const QVariant &pzero, const QVariant &htPlu, bool ssPlu)
{
    db.Execute(QStringLiteral("UPDATE Sesiones SET PZERO=?, HT_PLU=?, SS_PLU=? WHERE CODGPO=?"),
               {pzero, htPlu, ssPlu, codigo});
}

QVariant BaseComm::valor(const QString &sql, const QVariantList &param)
{
    return Consultas::Valor(db, sql, param);
}

void BaseComm::caerLinea(DispositivoSimulado &d)
{
    d.inyectar(DispositivoSimulado::Fallo::CaidaLinea);
    // Saved only at the first drop. With 300 in force, a second drop before the line is back would
    // otherwise save the shortened 50 as the usual wait.
    if (!esperaACK)
        esperaACK = GLOB740::TiempoACK;
    GLOB740::TiempoACK = EsperaACKCaida;
}

void BaseComm::reponerLinea(DispositivoSimulado &d)
{
    // Taking the value out also empties it, so a call with no drop before it leaves TiempoACK as
    // it is.
    if (esperaACK)
        GLOB740::TiempoACK = *std::exchange(esperaACK, std::nullopt);
    d.reponerLinea();
}

GestComm &BaseComm::gestor()
{
    // Created on first use, so that a test can put its groups in the database beforehand.
    if (!m_gestor)
        rehacer();
    return *m_gestor;
}

void BaseComm::rehacer()
{
    // Destroys the old manager before the new one is built; the assignment alone would have both
    // alive for a moment.
    m_gestor.reset();
    m_gestor = std::make_unique<GestComm>(std::make_unique<TicManual>());
}

int BaseComm::nueva(int dno, int kind, const QVariant &toos)
{
    int res = 0;
    gestor().NuevaTarea(dno, res, toos, QVariant(), QVariant(), kind);
    return res;
}

void BaseComm::tic(int ms)
{
    tick();
    // The condition never holds, so this runs the event loop for the whole time given.
    esperarHasta([] { return false; }, ms);
}

void BaseComm::tick()
{
    gestor().Tick();
    const QList<UsoCanal> &canales = gestor().UsoCanales();
    // The list follows the number of channels, and a new channel starts at 0. Below, the count
    // grows while the channel waits to reconnect and returns to 0 on any other state.
    ticsReconexion.resize(canales.size());
    for (qsizetype k = 0; k < canales.size(); ++k)
        ticsReconexion[k] =
            canales[k].EstadoCanal == EstadoDeCanal::EsperaReconexion ? ticsReconexion[k] + 1 : 0;
}

bool BaseComm::soloCuentaAtras() const
{
    const QList<UsoCanal> &canales = m_gestor->UsoCanales();
    // A task at work is only waiting when its link is the one to be opened
    // again.
    for (const TareaCom &t : m_gestor->Tareas())
        if ((t.Situacion == EstadoDeTarea::Conectando ||
             t.Situacion == EstadoDeTarea::Transfiriendo) &&
            std::none_of(canales.begin(), canales.end(), [&t](const UsoCanal &u) {
                return u.EstadoCanal == EstadoDeCanal::EsperaReconexion && u.IdTarea == t.Id;
            }))
            return false;
    // At least one channel must be counting down. With all of them idle the answer is false, and
    // ticsHasta keeps its usual pause.
    bool cuenta = false;
    for (qsizetype k = 0; k < canales.size(); ++k) {
        switch (canales[k].EstadoCanal) {
        case EstadoDeCanal::NoConfigurado:
        case EstadoDeCanal::Libre:
        case EstadoDeCanal::FalloApertura:
            break;
        case EstadoDeCanal::EsperaReconexion:
            // The first ticks of the wait go at the usual pace, for the
            // dropped link to unload and its far end to see it go; so does
            // the one that opens the link again.
            if (ticsReconexion.value(k) < TicsAlPaso || canales[k].EsperaMs <= GestComm::Intervalo)
                return false;
            cuenta = true;
            break;
        default:
            return false;
        }
    }
    return cuenta && DispositivoSimulado::todosQuietos();
}

bool BaseComm::ticsHasta(const std::function<bool()> &cond, int n)
{
    // The condition is looked at before each tick and once more after the last, so n = 0 only
    // checks it. With the default 200 ticks and a pause of 30 ms, the limit is about six seconds.
    for (int k = 0; k < n; ++k) {
        if (cond())
            return true;
        tick();
        if (soloCuentaAtras())
            QCoreApplication::processEvents();
        else
            esperarHasta([] { return false; }, PausaTic);
    }
    return cond();
}

bool BaseComm::esperar(const std::function<bool()> &cond, int ms)
{
    // No tick is given here, so whatever moves only with the manager's Tick stands still during
    // this wait; ticsHasta is the one for that.
    return esperarHasta(cond, ms);
}
