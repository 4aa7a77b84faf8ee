/*
 * Holds both ends of a pseudo-terminal and moves bytes over the master without blocking. Incoming
 * bytes pass through leer() into m_recibido and the datos signal; outgoing ones queue in
 * m_pendiente until vaciar() gets them written. The notifiers behind both paths need a running
 * event loop. Hanging up replaces the pair but keeps m_recibido and both byte counts.
 */
#include "Pty.h"

#include "Espera.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

Pty::Pty(QObject *parent)
    : QObject(parent)
{
    abrir();
}

bool Pty::abrir()
{
    char nombre[256] = {};
    if (::openpty(&m_maestro, &m_esclavo, nombre, nullptr, nullptr) != 0) {
        // Negative descriptors make ok() false and tell cerrar() there is nothing to close.
        m_maestro = m_esclavo = -1;
        return false;
    }
    m_rutaEsclavo = QString::fromLocal8Bit(nombre);
    // Raw from the start: no echo or line editing before the program opens it.
    termios t{};
    if (::tcgetattr(m_esclavo, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(m_esclavo, TCSANOW, &t);
    }
    ::fcntl(m_maestro, F_SETFL, ::fcntl(m_maestro, F_GETFL) | O_NONBLOCK);
    // Our slave descriptor stays open (and never read) so the master never
    // sees a hang-up while the program closes and reopens the port.
    m_lectura = new QSocketNotifier(m_maestro, QSocketNotifier::Read, this);
    connect(m_lectura, &QSocketNotifier::activated, this, &Pty::leer);
    m_escritura = new QSocketNotifier(m_maestro, QSocketNotifier::Write, this);
    // A terminal with room is always writable, so this notifier would fire without pause; vaciar()
    // enables it just while bytes wait.
    m_escritura->setEnabled(false);
    connect(m_escritura, &QSocketNotifier::activated, this, &Pty::vaciar);
    return true;
}

void Pty::cerrar()
{
    // The notifiers go before the descriptors close, so that none is left watching a number the
    // system may hand out again.
    delete m_lectura;
    delete m_escritura;
    m_lectura = m_escritura = nullptr;
    if (m_maestro >= 0)
        ::close(m_maestro);
    if (m_esclavo >= 0)
        ::close(m_esclavo);
    m_maestro = m_esclavo = -1;
    // Bytes still queued for the old pair must not come out on the next one.
    m_pendiente.clear();
}

Pty::~Pty()
{
    cerrar();
}

bool Pty::colgar()
{
    cerrar();
    if (!abrir())
        return false;
    return m_enlace.isEmpty() || enlazar(m_enlace);
}

bool Pty::enlazar(const QString &ruta) const
{
    // Remembered before the link is attempted, so colgar() knows the path even if this attempt
    // fails. It is mutable because the method is const.
    m_enlace = ruta;
    // QFile::link does not overwrite, so an older link at this path has to go first.
    QFile::remove(ruta);
    return QFile::link(m_rutaEsclavo, ruta);
}

QString Pty::ajustes() const
{
    termios t{};
    // Line settings belong to the terminal, not to a descriptor, so our own slave descriptor shows
    // what the program set.
    if (m_esclavo < 0 || ::tcgetattr(m_esclavo, &t) != 0)
        return {};
    struct Velocidad
    {
        speed_t codigo;
        int baudios;
    };
    static const Velocidad velocidades[] = {
        {B50, 50},       {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
        {B200, 200},     {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
        {B2400, 2400},   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
        {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800},
    };
    // Stays 0 when the speed is not in the table.
    int baudios = 0;
    for (const Velocidad &v : velocidades)
        if (::cfgetospeed(&t) == v.codigo)
            baudios = v.baudios;
    QChar paridad = QLatin1Char('N');
    if (t.c_cflag & PARENB) {
        // CMSPAR makes the parity bit constant, and PARODD then chooses mark or space instead of
        // odd or even.
        if (t.c_cflag & CMSPAR)
            paridad = QLatin1Char((t.c_cflag & PARODD) ? 'M' : 'S');
        else
            paridad = QLatin1Char((t.c_cflag & PARODD) ? 'O' : 'E');
    }
    int bits = 8;
    switch (t.c_cflag & CSIZE) {
    case CS5:
        bits = 5;
        break;
    case CS6:
        bits = 6;
        break;
    case CS7:
        bits = 7;
        break;
    default:
        bits = 8;
        break;
    }
    return QStringLiteral("%1,%2,%3,%4")
        .arg(baudios)
        .arg(paridad)
        .arg(bits)
        .arg((t.c_cflag & CSTOPB) ? 2 : 1);
}

void Pty::escribir(const QByteArray &datos)
{
    // New bytes join the end of the queue even when the device has room, which keeps them behind
    // earlier ones still waiting.
    m_pendiente += datos;
    vaciar();
}

void Pty::vaciar()
{
    while (!m_pendiente.isEmpty()) {
        const ssize_t n = ::write(m_maestro, m_pendiente.constData(), size_t(m_pendiente.size()));
        if (n > 0) {
            // A write may take just part: with 10 bytes queued and 4 accepted, 6 stay and
            // m_escritos grows by 4.
            m_pendiente.remove(0, n);
            m_escritos += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // full: go on when it drains
    }
    m_escritura->setEnabled(!m_pendiente.isEmpty());
}

void Pty::leer()
{
    char buf[16384];
    QByteArray trozo;
    // Reads until the non-blocking master has no more, so one datos signal can carry several
    // buffers' worth.
    for (;;) {
        const ssize_t n = ::read(m_maestro, buf, sizeof buf);
        if (n > 0) {
            trozo.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (trozo.isEmpty())
        return;
    // The buffer and the count are updated before the signal, so a slot already sees this piece in
    // recibido() and leidos().
    m_recibido += trozo;
    m_leidos += trozo.size();
    emit datos(trozo);
}

QByteArray Pty::tomar()
{
    QByteArray r;
    r.swap(m_recibido);
    return r;
}

// Dropped bytes remain counted in m_escritos, which a test comparing both sides must allow for.
void Pty::descartarHaciaPrograma()
{
    ::tcflush(m_esclavo, TCIFLUSH);
}

bool Pty::esperarBytes(qsizetype n, int ms)
{
    // Counts what m_recibido holds now; bytes already removed by tomar() do not help reach n.
    return esperarHasta([&] { return m_recibido.size() >= n; }, ms);
}
