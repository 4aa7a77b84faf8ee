#pragma once
// Test bench of the link: a clock stepped by hand, timers on that clock, a
// carrier whose far end the test scripts, and owners that write down every
// callback.

#include "AmoEnlace.h"
#include "Glob740Ajustes.h"
#include "Portador.h"
#include "TemporizadorEnlace.h"
#include "TramaKLD.h"
#include "TramaTorva.h"
#include "combzIP.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <ostream>

// States and kinds by number in test failures.
inline void PrintTo(EstadoEnlace estado, std::ostream *os)
{
    *os << "estado " << int(estado);
}
inline void PrintTo(TipoEnlace tipo, std::ostream *os)
{
    *os << "tipo " << int(tipo);
}

class RelojManual
{
public:
    qint64 ahora = 0;

    int programar(qint64 retraso, std::function<void()> f)
    {
        const int id = ++ultimo;
        eventos[{ahora + retraso, id}] = std::move(f);
        return id;
    }
    void cancelar(int id)
    {
        for (auto it = eventos.begin(); it != eventos.end(); ++it)
            if (it->first.second == id) {
                eventos.erase(it);
                return;
            }
    }
    // Runs, in time order, everything due up to now + ms.
    void avanzar(qint64 ms)
    {
        const qint64 hasta = ahora + ms;
        while (!eventos.empty() && eventos.begin()->first.first <= hasta) {
            auto it = eventos.begin();
            ahora = it->first.first;
            auto f = std::move(it->second);
            eventos.erase(it);
            f();
        }
        ahora = hasta;
    }

private:
    int ultimo = 0;
    std::map<std::pair<qint64, int>, std::function<void()>> eventos;
};

class TemporizadorManual : public TemporizadorEnlace
{
public:
    explicit TemporizadorManual(RelojManual &r)
        : reloj(r)
    {}
    ~TemporizadorManual() override { stop(); }
    void setInterval(int ms) override { intervalo = ms; }
    int interval() const override { return intervalo; }
    void start() override
    {
        stop();
        id = reloj.programar(intervalo, [this] {
            id = 0;
            if (alVencer)
                alVencer();
        });
    }
    void stop() override
    {
        if (id)
            reloj.cancelar(id);
        id = 0;
    }
    bool isActive() const override { return id != 0; }

private:
    RelojManual &reloj;
    int intervalo = 0;
    int id = 0;
};

// The far end is the test: what the link writes lands in `enviados` (and goes
// to `alEnviar`), what the device says is queued with `responder`.
class PortadorFalso : public Portador
{
public:
    explicit PortadorFalso(RelojManual &r)
        : reloj(r)
    {}

    int resultadoConectar = 0;
    QList<int> conectado; // can of each Conectar
    QList<QByteArray> enviados;
    int desconexiones = 0;
    int vaciados = 0;
    bool cerrado = true;
    QByteArray buffer;
    std::function<void(const QByteArray &)> alEnviar;

    int Conectar(int can, qint32, const QString &) override
    {
        conectado << can;
        return resultadoConectar;
    }
    void Desconectar() override { ++desconexiones; }
    void Enviar(const QByteArray &bytes) override
    {
        enviados << bytes;
        if (alEnviar)
            alEnviar(bytes);
    }
    void Flush() override
    {
        ++vaciados;
        buffer.clear();
    }
    void ForzarEvento() override
    {
        reloj.programar(5, [p = QPointer<PortadorFalso>(this)] {
            if (p)
                emit p->Recepcion(p->buffer);
        });
    }
    bool Cerrado() const override { return cerrado; }

    // The device's bytes arrive now, as one read.
    void llegan(const QByteArray &bytes)
    {
        buffer += bytes;
        emit Recepcion(buffer);
    }
    // The device's bytes arrive after `retraso` ms.
    void responder(const QByteArray &bytes, qint64 retraso = 1)
    {
        reloj.programar(retraso, [p = QPointer<PortadorFalso>(this), bytes] {
            if (p)
                p->llegan(bytes);
        });
    }
    // Frames the link wrote, acknowledgements left out.
    QList<QByteArray> tramas() const
    {
        QList<QByteArray> t;
        for (const QByteArray &e : enviados)
            if (e != QByteArray(1, TramaKLD::ACK))
                t << e;
        return t;
    }
    int acks() const { return int(enviados.count(QByteArray(1, TramaKLD::ACK))); }

private:
    RelojManual &reloj;
};

// Writes each callback down as one line.
class AmoGrabador : public AmoEnlace
{
public:
    QStringList log;
    std::function<void()> despues; // run after each callback is written down

    void Abrir_Evento(int c, int res) override
    {
        apunta(QStringLiteral("Abrir %1 %2").arg(c).arg(res));
    }
    void Cerrar_Evento(int c, int res) override
    {
        apunta(QStringLiteral("Cerrar %1 %2").arg(c).arg(res));
    }
    void EnvioKLD_Evento(int c,
                         std::optional<int> bz,
                         std::optional<int> tk,
                         std::optional<QByteArray> dat,
                         int res) override
    {
        apunta(QStringLiteral("EnvioKLD %1%2 %3").arg(c).arg(registro(bz, tk, dat)).arg(res));
    }
    void ReciboKLD_Evento(int c,
                          std::optional<int> bz,
                          std::optional<int> tk,
                          std::optional<QByteArray> dat,
                          int res) override
    {
        apunta(QStringLiteral("ReciboKLD %1%2 %3").arg(c).arg(registro(bz, tk, dat)).arg(res));
    }
    // A capture that stores the sale or not, as the test says.
    bool guardar = true;
    bool CapturaKLD_Evento(int c, int bz, const QByteArray &dat) override
    {
        ReciboKLD_Evento(c, bz, 995, dat, 0);
        return guardar;
    }
    void EnvioTVO_Evento(int c, int res) override
    {
        apunta(QStringLiteral("EnvioTVO %1 %2").arg(c).arg(res));
    }
    void
    ReciboTVO_Evento(int c, std::optional<int> tk, std::optional<QByteArray> dat, int res) override
    {
        apunta(QStringLiteral("ReciboTVO %1%2 %3")
                   .arg(c)
                   .arg(registro(std::nullopt, tk, dat))
                   .arg(res));
    }

private:
    static QString
    registro(std::optional<int> bz, std::optional<int> tk, std::optional<QByteArray> dat)
    {
        QString s;
        if (bz)
            s += QStringLiteral(" bz=%1").arg(*bz);
        if (tk)
            s += QStringLiteral(" tk=%1").arg(*tk);
        if (dat)
            s += QStringLiteral(" '%1'").arg(QString::fromLatin1(*dat));
        return s;
    }
    void apunta(const QString &linea)
    {
        log << linea;
        if (despues)
            despues();
    }
};

// KLD frame as a device sends it.
inline QByteArray kld(int seq, int bz, int tk, const QByteArray &dat, int dno = 0)
{
    return TramaKLD::Construir(seq, dno, TramaKLD::Cuerpo(bz, tk, dat));
}

class BancoEnlace : public ::testing::Test
{
protected:
    RelojManual reloj;
    QPointer<PortadorFalso> sock;
    QPointer<combzIP> enlace;
    AmoGrabador gestor;
    AmoGrabador captura;
    int conectarDevuelve = 0; // what the next carrier answers to Conectar
    static constexpr int ACK = 2000;
    static constexpr int Limite = 10000;

    void SetUp() override
    {
        MAIN7401::PonerValoresPorDefecto();
        GLOB740::Enlaces = QList<QPointer<combzIP>>(4);
        enlace = nuevoEnlace();
    }
    void TearDown() override
    {
        delete enlace.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    combzIP *nuevoEnlace()
    {
        return new combzIP(
            [this](int) {
                auto p = std::make_unique<PortadorFalso>(reloj);
                p->resultadoConectar = conectarDevuelve;
                sock = p.get();
                return std::unique_ptr<Portador>(std::move(p));
            },
            std::make_unique<TemporizadorManual>(reloj));
    }

    // Opens the link of kind `tpo` on channel index `can` and lets it connect.
    void abierto(TipoEnlace tpo, int can = 0, const QString &tel = QString())
    {
        GLOB740::Enlaces[can] = enlace;
        AmoGrabador &amo = tpo == TipoEnlace::Captura ? captura : gestor;
        ASSERT_EQ(enlace->AbrirEnlace(tpo, can, 0, tel, &amo), 0);
        sock->cerrado = false;
        emit sock->Conexion(0);
        ASSERT_EQ(amo.log.takeLast(), QStringLiteral("Abrir %1 0").arg(can));
        sock->enviados.clear();
    }

    // The sequence number of the last frame the link wrote.
    int ultimaSecuencia() const { return sock->tramas().last().mid(1, 2).toInt(); }
};
