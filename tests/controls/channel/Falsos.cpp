/*
 * Lets a test drive a CommSocket with no hardware and no real waiting. Bytes and carrier changes
 * pushed into the line raise its signals, and whatever is written to it accumulates for checking.
 * Time moves only when the test steps the clock, which raises due ticks inside that call. The
 * control's signals become text entries stamped from the same clock.
 */
#include "Falsos.h"

bool LineaFalsa::abrir(const QString &disp, const AjustesSerie &a)
{
    // As the platform's port: opening one that is already open fails.
    if (fallarApertura || m_abierta)
        return false;
    m_abierta = true;
    ++aperturas;
    dispositivo = disp;
    ajustes = a;
    // Closing keeps unread bytes, so they are dropped here.
    m_entrada.clear();
    return true;
}

bool LineaFalsa::ajustar(const AjustesSerie &a)
{
    ajustes = a;
    return true;
}

void LineaFalsa::escribir(const QByteArray &datos)
{
    escrito += datos;
    if (alEscribir)
        alEscribir(datos);
}

QByteArray LineaFalsa::leer()
{
    QByteArray r;
    r.swap(m_entrada);
    return r;
}

void LineaFalsa::recibir(const QByteArray &datos)
{
    if (!m_abierta)
        return;
    m_entrada += datos;
    emit llegada();
}

void LineaFalsa::ponerCD(bool valor)
{
    const bool cambia = cd != valor;
    // Stored before the signal so a handler reads the new level; a closed line changes silently.
    cd = valor;
    if (cambia && m_abierta)
        emit cambioCD();
}

void TemporizadorManual::setInterval(int ms)
{
    m_intervalo = ms;
    // A running wait restarts from now: at 300, an interval of 500 falls due at 800.
    if (m_activo)
        m_vence = m_ahora + ms;
}

void TemporizadorManual::setEnabled(bool activo)
{
    if (activo && !m_activo)
        m_vence = m_ahora + m_intervalo;
    m_activo = activo;
}

void TemporizadorManual::avanzar(qint64 ms)
{
    const qint64 destino = m_ahora + ms;
    while (m_activo && m_vence <= destino) {
        m_ahora = m_vence;
        // Each tick is one-shot. Switching off first lets a handler re-arm from the due time:
        // re-arming 400 during avanzar(1000) from 0 ticks at 400 and 800.
        m_activo = false;
        emit Timer();
    }
    m_ahora = destino;
}

bool TemporizadorManual::siguiente()
{
    if (!m_activo)
        return false;
    m_ahora = m_vence;
    m_activo = false;
    emit Timer();
    return true;
}

Registro::Registro(CommSocket &sock, std::function<qint64()> reloj)
    : m_reloj(std::move(reloj))
{
    QObject::connect(&sock, &CommSocket::CambioEstado, [this](CommSocket::sckEstado e, qint16 n) {
        anotar(QStringLiteral("CE(%1,%2)").arg(int(e)).arg(n));
    });
    QObject::connect(
        &sock, &CommSocket::Conexion, [this](CommSocket::sckEstado e, CommSocket::sckError err) {
            anotar(QStringLiteral("CX(%1,%2)").arg(int(e)).arg(int(err)));
        });
    QObject::connect(
        &sock, &CommSocket::Desconexion, [this](CommSocket::sckEstado e, CommSocket::sckError err) {
            anotar(QStringLiteral("DX(%1,%2)").arg(int(e)).arg(int(err)));
        });
}

void Registro::anotar(const QString &e)
{
    m_eventos << e;
    m_conTiempos << (m_reloj ? QStringLiteral("%1@%2").arg(e).arg(m_reloj()) : e);
}

QStringList Registro::desde(qint64 t0) const
{
    QStringList r;
    for (const QString &e : m_conTiempos) {
        const qsizetype a = e.indexOf(u'@');
        // With t0 at 20, "CE(2,1)@50" becomes "CE(2,1)@30"; entries need a clock's time.
        r << e.left(a + 1) + QString::number(e.mid(a + 1).toLongLong() - t0);
    }
    return r;
}

void Registro::limpiar()
{
    m_eventos.clear();
    m_conTiempos.clear();
}

Maquina::Maquina()
    : Maquina(new LineaFalsa, new TemporizadorManual)
{}

// The socket takes ownership; linea and tim only borrow.
Maquina::Maquina(LineaFalsa *l, TemporizadorManual *t)
    : linea(l)
    , tim(t)
    , sock(std::unique_ptr<LineaSerie>(l), std::unique_ptr<Temporizador>(t))
    , reg(sock, [t] { return t->ahora(); })
{}
