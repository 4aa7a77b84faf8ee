#pragma once
// Stand-ins for the channel control's outside parts: a serial line whose
// modem signals the test sets, a manually stepped clock, and a recorder of the
// control's events.

#include "CommSocket.h"
#include "LineaSerie.h"
#include "Temporizador.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <ostream>

// Steps by number in test failures.
inline void PrintTo(CommSocket::PasoMaquina paso, std::ostream *os)
{
    *os << "paso " << int(paso);
}

class LineaFalsa : public LineaSerie
{
    Q_OBJECT
public:
    bool abrir(const QString &dispositivo, const AjustesSerie &ajustes) override;
    void cerrar() override { m_abierta = false; }
    bool abierta() const override { return m_abierta; }
    bool ajustar(const AjustesSerie &ajustes) override;
    void setDTR(bool activa) override { dtr = activa; }
    void setRTS(bool activa) override { rts = activa; }
    bool CTS() const override { return cts; }
    bool DSR() const override { return dsr; }
    bool CD() const override { return cd; }
    void escribir(const QByteArray &datos) override;
    QByteArray leer() override;
    void descartarEntrada() override { m_entrada.clear(); }

    // The device sends bytes (raises llegada when the line is open).
    void recibir(const QByteArray &datos);
    // The carrier detect input changes (raises cambioCD when open).
    void ponerCD(bool valor);

    bool fallarApertura = false;
    bool cts = true;
    bool dsr = true;
    bool cd = false;
    bool dtr = false;
    bool rts = false;
    int aperturas = 0;
    QString dispositivo;
    AjustesSerie ajustes;
    QByteArray escrito;
    // Called with every write, after it is recorded (a scripted peer answers here).
    std::function<void(const QByteArray &)> alEscribir;

private:
    bool m_abierta = false;
    QByteArray m_entrada;
};

class TemporizadorManual : public Temporizador
{
    Q_OBJECT
public:
    void setInterval(int ms) override;
    int interval() const override { return m_intervalo; }
    void setEnabled(bool activo) override;
    bool enabled() const override { return m_activo; }

    qint64 ahora() const { return m_ahora; }
    // Moves the clock on by ms, raising every tick that falls due on the way.
    void avanzar(qint64 ms);
    // Moves the clock to the next tick and raises it; false when off.
    bool siguiente();

private:
    qint64 m_ahora = 0;
    qint64 m_vence = 0;
    int m_intervalo = 0;
    bool m_activo = false;
};

// Records the events that end or change states as "CE(2,1)", "CX(5,0)", "DX(1,0)",
// each also with the clock's time as "CE(2,1)@50".
class Registro
{
public:
    Registro(CommSocket &sock, std::function<qint64()> reloj = {});

    QStringList eventos() const { return m_eventos; }
    QStringList conTiempos() const { return m_conTiempos; }
    // The events with their times counted from t0.
    QStringList desde(qint64 t0) const;
    void limpiar();

private:
    void anotar(const QString &e);

    std::function<qint64()> m_reloj;
    QStringList m_eventos;
    QStringList m_conTiempos;
};

// A control on a fake line and a manual clock.
struct Maquina
{
    Maquina();
    Maquina(LineaFalsa *l, TemporizadorManual *t);

    LineaFalsa *linea;
    TemporizadorManual *tim;
    CommSocket sock;
    Registro reg;
};
