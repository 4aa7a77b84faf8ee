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

    // Counts of bytes since creation: handed to the system towards the program,
    // and read here from the program. A test that also counts the program's
    // side knows exactly when nothing is in flight (the system passes bytes
    // between the two sides a moment after they are written, so its queues
    // alone cannot tell).
    qint64 escritos() const { return m_escritos; }
    qint64 leidos() const { return m_leidos; }
    // Bytes of ours not yet handed to the system.
    qsizetype pendientes() const { return m_pendiente.size(); }
    // Drops what waits in the slave side unread (while the program's port is
    // closed, so that it does not find stale input when it opens again).
    void descartarHaciaPrograma();

    // Waits until at least n bytes have been received.
    bool esperarBytes(qsizetype n, int ms);

    // Hangs up: the pair closes, as a cable pulled out of a port that then
    // reads its end of line, and a new pair takes its place behind the link
    // last made with enlazar() (esclavo() changes). False when no new pair
    // could be made.
    bool colgar();

signals:
    // Bytes from the program, as they arrive.
    void datos(const QByteArray &trozo);

private:
    void leer();
    void vaciar();
    bool abrir();
    void cerrar();

    int m_maestro = -1;
    int m_esclavo = -1;
    QString m_rutaEsclavo;
    QSocketNotifier *m_lectura = nullptr;
    QSocketNotifier *m_escritura = nullptr;
    QByteArray m_pendiente;
    QByteArray m_recibido;
    qint64 m_escritos = 0;
    qint64 m_leidos = 0;
    mutable QString m_enlace; // the last link made to the slave
};
