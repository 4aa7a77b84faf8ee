#pragma once
// The serial line on a real port, through QSerialPort. QSerialPort tells
// nothing when the carrier detect input changes, so while the port is open
// its modem inputs are sampled every few milliseconds and cambioCD() is
// raised on each change. Lines with no modem inputs (pseudo-terminals, some
// virtual ports) read them as absent and are not sampled. A pseudo-terminal
// takes any settings: it has no framing, and the system keeps it at 8N1.

#include "LineaSerie.h"

#include <QSerialPort>
#include <QTimer>

class NODRAX_EXPORT PuertoSerie : public LineaSerie
{
    Q_OBJECT
public:
    explicit PuertoSerie(QObject *parent = nullptr);
    ~PuertoSerie() override;

    bool abrir(const QString &dispositivo, const AjustesSerie &ajustes) override;
    void cerrar() override;
    bool abierta() const override;
    bool ajustar(const AjustesSerie &ajustes) override;
    void setDTR(bool activa) override;
    void setRTS(bool activa) override;
    bool CTS() const override;
    bool DSR() const override;
    bool CD() const override;
    void escribir(const QByteArray &datos) override;
    QByteArray leer() override;
    void descartarEntrada() override;

    // Bytes written and not yet handed to the device.
    qint64 porEscribir() const;

    // How often the modem inputs are sampled while the port is open.
    static constexpr int IntervaloSondeo = 20;

private:
    // The modem input bits (TIOCM_*), or -1 when the line has none.
    int entradas() const;
    void sondear();
    void alFallar(QSerialPort::SerialPortError error);
    void ponerSalida(int bit, bool activa);

    QSerialPort m_puerto;
    QTimer m_sondeo;
    AjustesSerie m_ajustes;
    bool m_dtr = false;
    bool m_rts = false;
    bool m_cd = false;
};
