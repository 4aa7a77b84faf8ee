#pragma once
// A pseudo-terminal pair for serial-line tests. The program opens the slave
// side (esclavo(), or a COM<N> link made with enlazar()) as its serial port;
// the test, or a simulated peer, speaks on the master side through this
// object. The slave starts in raw mode, so nothing is echoed or translated
// before the program opens it. Pseudo-terminals have no modem lines (CTS, DSR,
// carrier detect read as absent).

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

class Pty : public QObject
{
    Q_OBJECT
public:
    explicit Pty(QObject *parent = nullptr);
    ~Pty() override;

    bool ok() const { return m_maestro >= 0; }
    // Path of the slave device, e.g. /dev/pts/7.
    QString esclavo() const { return m_rutaEsclavo; }
    // Makes a symbolic link at ruta pointing at the slave (for a COM<N> entry).
    bool enlazar(const QString &ruta) const;

    // The line settings the program gave the port, as "9600,E,7,1" (empty when
    // they cannot be read).
    QString ajustes() const;

    // Sends bytes to the program's side; what the device does not take at once
    // is sent as it drains.
    void escribir(const QByteArray &datos);
    // Everything received from the program so far.
    const QByteArray &recibido() const { return m_recibido; }
    // Takes what was received and forgets it.
    QByteArray tomar();

    // True when no byte is in flight in either direction: all of ours was
    // written and read by the program, and all the program wrote was read here.
    bool enReposo() const;

    // Waits until at least n bytes have been received.
    bool esperarBytes(qsizetype n, int ms);

signals:
    // Bytes from the program, as they arrive.
    void datos(const QByteArray &trozo);

private:
    void leer();
    void vaciar();

    int m_maestro = -1;
    int m_esclavo = -1;
    QString m_rutaEsclavo;
    QSocketNotifier *m_lectura = nullptr;
    QSocketNotifier *m_escritura = nullptr;
    QByteArray m_pendiente;
    QByteArray m_recibido;
};
