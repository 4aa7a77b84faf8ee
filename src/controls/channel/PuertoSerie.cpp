#include "PuertoSerie.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

namespace {

// Our own reads never hold more than this; the control gathers the rest.
constexpr qint64 TamLectura = 64 * 1024;

bool aplicar(QSerialPort &p, const AjustesSerie &a)
{
    bool ok = p.setBaudRate(a.baudios);
    ok = p.setDataBits(static_cast<QSerialPort::DataBits>(a.bitsDatos)) && ok;
    QSerialPort::Parity paridad = QSerialPort::NoParity;
    switch (a.paridad) {
    case AjustesSerie::Ninguna:
        paridad = QSerialPort::NoParity;
        break;
    case AjustesSerie::Par:
        paridad = QSerialPort::EvenParity;
        break;
    case AjustesSerie::Impar:
        paridad = QSerialPort::OddParity;
        break;
    case AjustesSerie::Marca:
        paridad = QSerialPort::MarkParity;
        break;
    case AjustesSerie::Espacio:
        paridad = QSerialPort::SpaceParity;
        break;
    }
    ok = p.setParity(paridad) && ok;
    // Linux has no 1.5 stop bits setting: the UART sends 1.5 stop bits when
    // asked for 2 with 5 data bits, the only size where 1.5 is valid.
    ok = p.setStopBits(a.parada == AjustesSerie::Uno ? QSerialPort::OneStop
                                                     : QSerialPort::TwoStop) &&
         ok;
    return ok;
}

// A pseudo-terminal slave (major numbers 136 to 143). It carries bytes with no
// framing at all: the system keeps it at 8 data bits without parity whatever is
// asked, so a refused parity or size there is no fault of the settings.
bool esPseudoTerminal(int descriptor)
{
    struct stat st
    {
    };
    if (::fstat(descriptor, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned mayor = major(st.st_rdev);
    return mayor >= 136 && mayor <= 143;
}

} // namespace

PuertoSerie::PuertoSerie(QObject *parent)
    : LineaSerie(parent)
{
    m_puerto.setReadBufferSize(TamLectura);
    m_sondeo.setInterval(IntervaloSondeo);
    connect(&m_sondeo, &QTimer::timeout, this, &PuertoSerie::sondear);
    connect(&m_puerto, &QSerialPort::readyRead, this, &LineaSerie::llegada);
    connect(&m_puerto, &QSerialPort::errorOccurred, this, &PuertoSerie::alFallar);
}

PuertoSerie::~PuertoSerie()
{
    cerrar();
}

bool PuertoSerie::abrir(const QString &dispositivo, const AjustesSerie &ajustes)
{
    if (m_puerto.isOpen())
        return false;
    m_ajustes = ajustes;
    m_puerto.setPortName(dispositivo);
    if (!aplicar(m_puerto, ajustes))
        return false;
    if (!m_puerto.open(QIODevice::ReadWrite))
        return false;
    // Opening may have refused the settings without failing.
    if (!aplicar(m_puerto, ajustes) && !esPseudoTerminal(m_puerto.handle())) {
        m_puerto.close();
        return false;
    }
    ponerSalida(TIOCM_DTR, m_dtr);
    ponerSalida(TIOCM_RTS, m_rts);
    const int e = entradas();
    m_cd = e >= 0 && (e & TIOCM_CAR);
    if (e >= 0)
        m_sondeo.start();
    return true;
}

void PuertoSerie::cerrar()
{
    m_sondeo.stop();
    if (m_puerto.isOpen())
        m_puerto.close();
    m_cd = false;
}

bool PuertoSerie::abierta() const
{
    return m_puerto.isOpen();
}

bool PuertoSerie::ajustar(const AjustesSerie &ajustes)
{
    if (!m_puerto.isOpen()) {
        m_ajustes = ajustes;
        return true;
    }
    if (!aplicar(m_puerto, ajustes) && !esPseudoTerminal(m_puerto.handle())) {
        aplicar(m_puerto, m_ajustes);
        return false;
    }
    m_ajustes = ajustes;
    return true;
}

void PuertoSerie::setDTR(bool activa)
{
    m_dtr = activa;
    ponerSalida(TIOCM_DTR, activa);
}

void PuertoSerie::setRTS(bool activa)
{
    m_rts = activa;
    ponerSalida(TIOCM_RTS, activa);
}

// The modem lines go through the descriptor directly: QSerialPort reports a
// line without them as an error, which here is only an absent signal.
void PuertoSerie::ponerSalida(int bit, bool activa)
{
    if (!m_puerto.isOpen())
        return;
    ::ioctl(m_puerto.handle(), activa ? TIOCMBIS : TIOCMBIC, &bit);
}

int PuertoSerie::entradas() const
{
    if (!m_puerto.isOpen())
        return -1;
    int bits = 0;
    if (::ioctl(m_puerto.handle(), TIOCMGET, &bits) == -1)
        return -1;
    return bits;
}

bool PuertoSerie::CTS() const
{
    const int e = entradas();
    return e >= 0 && (e & TIOCM_CTS);
}

bool PuertoSerie::DSR() const
{
    const int e = entradas();
    return e >= 0 && (e & TIOCM_DSR);
}

bool PuertoSerie::CD() const
{
    const int e = entradas();
    return e >= 0 && (e & TIOCM_CAR);
}

void PuertoSerie::sondear()
{
    const int e = entradas();
    if (e < 0) {
        m_sondeo.stop();
        return;
    }
    const bool cd = e & TIOCM_CAR;
    if (cd != m_cd) {
        m_cd = cd;
        emit cambioCD();
    }
}

// A read that fails for good (a hung-up or unplugged device: the system
// answers every read with an error) would otherwise be retried at once, for
// ever, and nobody would hear of it. The port is closed and the loss told.
void PuertoSerie::alFallar(QSerialPort::SerialPortError error)
{
    if (!m_puerto.isOpen() ||
        (error != QSerialPort::ReadError && error != QSerialPort::ResourceError))
        return;
    cerrar();
    emit perdida();
}

void PuertoSerie::escribir(const QByteArray &datos)
{
    if (m_puerto.isOpen())
        m_puerto.write(datos);
}

QByteArray PuertoSerie::leer()
{
    if (!m_puerto.isOpen())
        return {};
    return m_puerto.readAll();
}

void PuertoSerie::descartarEntrada()
{
    if (!m_puerto.isOpen())
        return;
    m_puerto.clear(QSerialPort::Input);
}

qint64 PuertoSerie::porEscribir() const
{
    return m_puerto.isOpen() ? m_puerto.bytesToWrite() : 0;
}
