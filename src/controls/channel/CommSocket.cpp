#include "CommSocket.h"

#include "PuertoSerie.h"
#include "Tools.h"

#include <QTcpSocket>

using TOOLS::Decrementa;
using TOOLS::Incrementa;

namespace {

constexpr char CR = '\r';

// Intervals of the state machine, in milliseconds.
constexpr int TickCorto = 5;       // line-check samples, aborts, closing
constexpr int VentanaInicial = 10; // ticks of the first line-check window
constexpr int VentanaSiguiente = 100;

QString nombre(const char *n)
{
    return QString::fromLatin1(n);
}

} // namespace

int CommSocket::EsperaAsentado = 500;

CommSocket::CommSocket(QObject *parent)
    : CommSocket(std::make_unique<PuertoSerie>(), std::make_unique<TemporizadorQt>(), parent)
{}

CommSocket::CommSocket(std::unique_ptr<LineaSerie> linea,
                       std::unique_ptr<Temporizador> temporizador,
                       QObject *parent)
    : QObject(parent)
    , m_linea(std::move(linea))
    , m_tim(std::move(temporizador))
    , m_socket(std::make_unique<QTcpSocket>())
{
    connect(m_tim.get(), &Temporizador::Timer, this, &CommSocket::alTick);
    connect(m_linea.get(), &LineaSerie::llegada, this, &CommSocket::alLlegarSerie);
    connect(m_linea.get(), &LineaSerie::cambioCD, this, &CommSocket::alCambiarCD);
    connect(m_linea.get(), &LineaSerie::perdida, this, &CommSocket::alPerderLinea);
    prepararSocket();
    iniciar();
}

CommSocket::~CommSocket()
{
    // Nothing reaches the host any more: the line, the socket and the timer
    // are silenced before everything is closed.
    m_tim->disconnect(this);
    m_linea->disconnect(this);
    m_socket->disconnect(this);
    m_tim->setEnabled(false);
    CerrarTodo();
}

// Creation assigns the defaults through the properties, in the saving order.
void CommSocket::iniciar()
{
    setCanal(DefCanal);
    setSettings(nombre(DefSettings));
    setInicializacion(nombre(DefInicializacion));
    setDial(nombre(DefDial));
    setNumTelefono({});
    setIntentos(DefIntentos);
    setTmOutMdm(DefTmOutMdm);
    setTmOutCnx(DefTmOutCnx);
    setTmOutHang(DefTmOutHang);
    setMskDTRRTS(DefMskDTRRTS);
    m_Estado = sckCERRADO;
    m_Error = sckOK;
    m_Paso = PasoMaquina::Reposo;
}

// --- Properties ---------------------------------------------------------------

template<typename T> void CommSocket::poner(T &campo, const T &valor, const char *nombreProp)
{
    campo = valor;
    emit PropertyChanged(nombre(nombreProp));
}

bool CommSocket::setCanal(qint16 valor)
{
    if (valor < CanalMinimo || valor > CanalMaximo)
        return false;
    if (m_linea->abierta() && valor != m_Canal)
        return false;
    poner(m_Canal, valor, "Canal");
    return true;
}

bool CommSocket::setSettings(const QString &valor)
{
    const std::optional<AjustesSerie> a = AjustesSerie::leer(valor);
    if (!a)
        return false;
    if (!m_linea->ajustar(*a))
        return false;
    m_ajustes = *a;
    poner(m_Settings, valor, "Settings");
    return true;
}

void CommSocket::setHost(const QString &valor)
{
    poner(m_Host, valor, "Host");
}

void CommSocket::setPort(qint16 valor)
{
    poner(m_Port, valor, "Port");
}

// Reading rebuilds the text from the pairs: CR reads back as "[Cr]" and LF as
// "[Lf]" (so CR LF as "[Cr][Lf]"), with no separator after the last pair.
QString CommSocket::Inicializacion() const
{
    QStringList partes;
    for (qsizetype i = 0; i < m_Comandos.size(); ++i) {
        for (QString t : {m_Comandos[i], m_Respuestas[i]}) {
            TOOLS::Reemplaza(QStringLiteral("\r"), QStringLiteral("[Cr]"), t);
            TOOLS::Reemplaza(QStringLiteral("\n"), QStringLiteral("[Lf]"), t);
            partes.append(t);
        }
    }
    return partes.join(QLatin1Char('|'));
}

void CommSocket::setInicializacion(const QString &valor)
{
    const auto sinEscapes = [](QString t) {
        TOOLS::Reemplaza(QStringLiteral("[Cr]"), QStringLiteral("\r"), t);
        TOOLS::Reemplaza(QStringLiteral("[Lf]"), QStringLiteral("\n"), t);
        TOOLS::Reemplaza(QStringLiteral("[CrLf]"), QStringLiteral("\r\n"), t);
        return t;
    };
    m_Comandos.clear();
    m_Respuestas.clear();
    QString resto = valor;
    const QString sep = QStringLiteral("|");
    while (!resto.isEmpty()) {
        TOOLS::AgregaElem(m_Comandos, sinEscapes(TOOLS::TomaToken(resto, sep)));
        TOOLS::AgregaElem(m_Respuestas, sinEscapes(TOOLS::TomaToken(resto, sep)));
    }
    emit PropertyChanged(QStringLiteral("Inicializacion"));
}

void CommSocket::setNumTelefono(const QString &valor)
{
    poner(m_NumTelefono, valor, "NumTelefono");
}

void CommSocket::setDial(const QString &valor)
{
    poner(m_Dial, valor, "Dial");
}

void CommSocket::setIntentos(qint16 valor)
{
    poner(m_Intentos, valor, "Intentos");
}

void CommSocket::setTmOutMdm(qint16 valor)
{
    poner(m_TmOutMdm, valor, "TmOutMdm");
}

void CommSocket::setTmOutCnx(qint16 valor)
{
    poner(m_TmOutCnx, valor, "TmOutCnx");
}

void CommSocket::setTmOutHang(qint16 valor)
{
    poner(m_TmOutHang, valor, "TmOutHang");
}

void CommSocket::setMskDTRRTS(qint16 valor)
{
    poner(m_MskDTRRTS, valor, "MskDTRRTS");
}

// --- Saving with the host -------------------------------------------------------

void CommSocket::WriteProperties(QVariantMap &bolsa) const
{
    const auto guardar = [&bolsa](const char *clave, const QVariant &valor, const QVariant &def) {
        if (valor != def)
            bolsa.insert(nombre(clave), valor);
    };
    guardar("Canal", m_Canal, DefCanal);
    guardar("Settings", m_Settings, nombre(DefSettings));
    guardar("Inicializacion", Inicializacion(), nombre(DefInicializacion));
    guardar("Dial", m_Dial, nombre(DefDial));
    guardar("NumTelefono", m_NumTelefono, QString());
    guardar("Intentos", m_Intentos, DefIntentos);
    guardar("TmOutMdm", m_TmOutMdm, DefTmOutMdm);
    guardar("TmOutCnx", m_TmOutCnx, DefTmOutCnx);
    guardar("TmOutHang", m_TmOutHang, DefTmOutHang);
    guardar("MskDTRRTS", m_MskDTRRTS, DefMskDTRRTS);
    guardar("Host", m_Host, QString());
    guardar("Port", m_Port, qint16(0));
}

void CommSocket::ReadProperties(const QVariantMap &bolsa)
{
    const auto texto = [&bolsa](const char *clave, const QString &def) {
        return bolsa.value(nombre(clave), def).toString();
    };
    const auto entero = [&bolsa](const char *clave, qint16 def) {
        bool ok = false;
        const int v = bolsa.value(nombre(clave), def).toInt(&ok);
        return ok && v >= -32768 && v <= 32767 ? qint16(v) : def;
    };
    // A stored port or settings that the line refuses leaves the value the
    // control had.
    setCanal(entero("Canal", DefCanal));
    setSettings(texto("Settings", nombre(DefSettings)));
    setInicializacion(texto("Inicializacion", nombre(DefInicializacion)));
    setDial(texto("Dial", nombre(DefDial)));
    setNumTelefono(texto("NumTelefono", {}));
    setIntentos(entero("Intentos", DefIntentos));
    setTmOutMdm(entero("TmOutMdm", DefTmOutMdm));
    setTmOutCnx(entero("TmOutCnx", DefTmOutCnx));
    setTmOutHang(entero("TmOutHang", DefTmOutHang));
    setMskDTRRTS(entero("MskDTRRTS", DefMskDTRRTS));
    setHost(texto("Host", {}));
    setPort(entero("Port", 0));
}

// --- Helpers of the state machine ---------------------------------------------------

bool CommSocket::EsTCP() const
{
    return !m_Host.isEmpty() && m_Port > 0;
}

bool CommSocket::EsModem() const
{
    return !EsTCP() && !m_NumTelefono.isEmpty();
}

void CommSocket::irA(PasoMaquina paso)
{
    m_Paso = paso;
    ++m_movidas;
}

void CommSocket::temporizar(int ms)
{
    m_tim->setInterval(ms);
    m_tim->setEnabled(true);
}

void CommSocket::pararTimer()
{
    m_tim->setEnabled(false);
}

// Raises one event; false when a handler moved the machine on or deleted the
// control.
template<typename Emitir> bool CommSocket::sigueTras(Emitir emitir)
{
    const QPointer<CommSocket> yo(this);
    const quint64 antes = m_movidas;
    emitir();
    return yo && m_movidas == antes;
}

bool CommSocket::avisarCambio(sckEstado est, qint16 intento)
{
    return sigueTras([&] { emit CambioEstado(est, intento); });
}

bool CommSocket::avisarConexion(sckEstado est, sckError err)
{
    return sigueTras([&] { emit Conexion(est, err); });
}

bool CommSocket::avisarDesconexion(sckEstado est, sckError err)
{
    return sigueTras([&] { emit Desconexion(est, err); });
}

bool CommSocket::avisarRecepcion()
{
    return sigueTras([&] { emit Recepcion(m_Recibido); });
}

// Delivery while connected; at step 11 the forced delivery is no longer due.
void CommSocket::Entregar()
{
    if (m_Paso == PasoMaquina::EntregaForzada) {
        pararTimer();
        irA(PasoMaquina::Conectado);
    }
    avisarRecepcion();
}

// --- Shared operations ------------------------------------------------------------

void CommSocket::CerrarTodo()
{
    cerrarSocket();
    m_linea->setDTR(false);
    m_linea->setRTS(false);
    m_linea->cerrar();
}

void CommSocket::Fallo(sckError err)
{
    pararTimer();
    CerrarTodo();
    irA(PasoMaquina::Reposo);
    m_Error = err;
    m_Estado = sckCERRADO;
    m_en8N1 = false;
    if (avisarCambio(sckCERRADO, m_NumIntento))
        avisarConexion(sckCERRADO, err);
}

void CommSocket::FinDesconexion()
{
    pararTimer();
    CerrarTodo();
    m_Error = sckOK;
    irA(PasoMaquina::Reposo);
    m_Estado = sckCERRADO;
    m_en8N1 = false;
    if (avisarCambio(sckCERRADO, m_NumIntento))
        avisarDesconexion(sckCERRADO, sckOK);
}

void CommSocket::Conectado()
{
    irA(PasoMaquina::Conectado);
    m_Error = sckOK;
    m_Estado = sckCONECTADO;
    // A serial line has carried only the line check and the modem's answers
    // so far. A device server's answer is gone already, and what the device
    // sent after it is its first words, kept for the host.
    if (!EsTCP())
        Flush();
    if (!avisarCambio(sckCONECTADO, m_NumIntento))
        return;
    if (!avisarConexion(sckCONECTADO, sckOK))
        return;
    if (EsModem())
        RevisarPortadora();
    else if (EsTCP() && !m_Recibido.isEmpty())
        avisarRecepcion();
}

// An established connection dropped: reported by CambioEstado alone; the host
// ends it with Desconectar.
void CommSocket::Caida()
{
    pararTimer();
    if (EsTCP())
        cerrarSocket();
    irA(PasoMaquina::Caido);
    m_Estado = sckCAIDO;
    m_Error = sckCAIDAPORTADORA;
    avisarCambio(sckCAIDO, m_NumIntento);
}

// The serial line went away under an established connection (the device
// hung up or was unplugged): a drop, as a lost carrier is. Anywhere else the
// step under way finds the port closed.
void CommSocket::alPerderLinea()
{
    if (EsTCP())
        return; // the port is never used by a TCP channel
    if (m_Paso == PasoMaquina::Conectado || m_Paso == PasoMaquina::EntregaForzada)
        Caida();
}

bool CommSocket::AbrirPuerto()
{
    m_linea->setDTR(true);
    m_linea->setRTS(true);
    return m_linea->abrir(Nodrax::dispositivoPuerto(m_Canal), m_ajustes);
}

bool CommSocket::LineaPreparada() const
{
    bool ok = true;
    if (m_MskDTRRTS & 1)
        ok = m_linea->CTS();
    if (m_MskDTRRTS & 2)
        ok = ok && m_linea->DSR();
    return ok;
}

// --- Methods ------------------------------------------------------------------------

void CommSocket::Conectar()
{
    if (m_Estado != sckCERRADO && m_Estado != sckCAIDO)
        return;
    pararTimer();
    m_Estado = sckABRIENDO;
    m_Error = sckOK;
    irA(PasoMaquina::Abriendo);
    m_NumIntento = 1;
    m_PortadoraVista = false;
    m_en8N1 = false;
    // A handler that called Desconectar has already moved the machine to its
    // abort: the start must not run over it.
    if (!avisarCambio(sckABRIENDO, 1))
        return;
    if (EsTCP())
        InicioTCP();
    else
        InicioSerie();
}

void CommSocket::InicioSerie()
{
    m_Cuenta = VentanaInicial;
    m_tim->setInterval(TickCorto);
    // After a drop the port is still open: close it, or it cannot be opened again.
    CerrarTodo();
    if (AbrirPuerto()) {
        m_LineaOK = true;
        irA(PasoMaquina::ComprobandoLinea);
    }
    m_tim->setEnabled(true);
}

void CommSocket::Desconectar()
{
    switch (m_Paso) {
    case PasoMaquina::Abriendo:
    case PasoMaquina::ComprobandoLinea:
    case PasoMaquina::Iniciando:
    case PasoMaquina::ConectandoSocket:
    case PasoMaquina::EsperandoServidor:
    case PasoMaquina::PausaRemarcado:
        pararTimer();
        irA(PasoMaquina::Abortando);
        temporizar(TickCorto);
        break;
    case PasoMaquina::Marcando:
        // CR stops the modem's dialling; the dial tick (or its answer) ends the attempt.
        irA(PasoMaquina::Abortando);
        escribirSerie(QByteArray(1, CR));
        break;
    case PasoMaquina::Asentando:
    case PasoMaquina::Conectado:
    case PasoMaquina::EntregaForzada:
        pararTimer();
        m_NumIntento = 1;
        m_Estado = sckDESCONECTANDO;
        m_Error = sckOK;
        if (EsModem()) {
            m_tim->setInterval(1100); // guard time before the escape
            irA(PasoMaquina::GuardaEscape);
        } else {
            m_tim->setInterval(TickCorto);
            irA(PasoMaquina::Cerrando);
        }
        m_tim->setEnabled(true);
        avisarCambio(sckDESCONECTANDO, 1);
        break;
    case PasoMaquina::Caido:
        irA(PasoMaquina::Cerrando);
        temporizar(TickCorto);
        break;
    default: // idle, aborting, or hanging up already
        break;
    }
}

void CommSocket::Enviar(const QByteArray &tx)
{
    if (EsTCP()) {
        if (socketConectado())
            m_socket->write(tx);
    } else {
        escribirSerie(tx);
    }
}

void CommSocket::Flush()
{
    if (socketConectado())
        m_socket->readAll();
    m_Recibido.clear();
    if (m_linea->abierta())
        m_linea->descartarEntrada();
}

void CommSocket::ForzarEvento()
{
    if (m_Paso != PasoMaquina::Conectado)
        return;
    irA(PasoMaquina::EntregaForzada);
    temporizar(TickCorto);
}

void CommSocket::escribirSerie(const QByteArray &datos)
{
    if (m_linea->abierta())
        m_linea->escribir(datos);
}

// --- Timer ticks ----------------------------------------------------------------------

void CommSocket::alTick()
{
    pararTimer();
    switch (m_Paso) {
    case PasoMaquina::Abriendo:
        Fallo(sckCANALNODISPONIBLE);
        break;
    case PasoMaquina::ComprobandoLinea:
        ComprobarLinea();
        break;
    case PasoMaquina::Iniciando:
        TickInicio();
        break;
    case PasoMaquina::Marcando:
        TickMarcado();
        break;
    case PasoMaquina::ConectandoSocket:
        // The connection did not come within TmOutCnx seconds.
        Fallo(sckCANALNODISPONIBLE);
        break;
    case PasoMaquina::EsperandoServidor:
        Fallo(sckCANALNODISPONIBLE);
        break;
    case PasoMaquina::PausaRemarcado:
        IniciarModem();
        break;
    case PasoMaquina::Asentando:
        if (!EsTCP())
            RestaurarSettings();
        Conectado();
        break;
    case PasoMaquina::Abortando:
        Fallo(sckABORTADO);
        break;
    case PasoMaquina::EntregaForzada:
        irA(PasoMaquina::Conectado);
        if (!m_Recibido.isEmpty())
            avisarRecepcion();
        break;
    case PasoMaquina::GuardaEscape:
        Escapar();
        break;
    case PasoMaquina::EscapeEnviado:
        EscapeFallido();
        break;
    case PasoMaquina::ColgandoATH:
        TickColgado();
        break;
    case PasoMaquina::Cerrando:
        FinDesconexion();
        break;
    default: // idle, connected, dropped: no timer runs
        break;
    }
}

// Each window samples the required signals at every tick but its last; one
// missing sample fails the window.
void CommSocket::ComprobarLinea()
{
    Decrementa(m_Cuenta);
    if (m_Cuenta != 0) {
        m_LineaOK = m_LineaOK && LineaPreparada();
        m_tim->setEnabled(true);
        return;
    }
    if (m_LineaOK) {
        if (EsModem()) {
            Ajustar8N1();
            IniciarModem();
        } else {
            Conectado();
        }
        return;
    }
    if (m_NumIntento >= m_Intentos) {
        Fallo(sckNOHAYLINEA);
        return;
    }
    Incrementa(m_NumIntento);
    m_Cuenta = VentanaSiguiente;
    m_LineaOK = true;
    m_tim->setEnabled(true);
    avisarCambio(m_Estado, m_NumIntento);
}

// --- Received text --------------------------------------------------------------------

bool CommSocket::acumular(const QByteArray &datos)
{
    m_Recibido += datos;
    if (m_Recibido.size() <= TamMaxRecibido)
        return true;
    // The host is not consuming what it receives. A connection in use ends as a
    // drop; anywhere else the text was never going to be delivered.
    if (m_Paso == PasoMaquina::Conectado || m_Paso == PasoMaquina::EntregaForzada) {
        Flush();
        Caida();
    } else {
        Flush();
    }
    return false;
}

void CommSocket::alLlegarSerie()
{
    if (!m_linea->abierta())
        return;
    const QByteArray datos = m_linea->leer();
    if (EsTCP())
        return; // the port is never used by a TCP channel
    if (!acumular(datos))
        return;
    if (!m_Recibido.isEmpty())
        TratarDatos();
}

void CommSocket::TratarDatos()
{
    switch (m_Paso) {
    case PasoMaquina::Iniciando:
        DatosInicio();
        break;
    case PasoMaquina::Marcando:
        DatosMarcado();
        break;
    case PasoMaquina::EscapeEnviado:
        DatosEscape();
        break;
    case PasoMaquina::ColgandoATH:
        DatosColgado();
        break;
    case PasoMaquina::PausaRemarcado:
    case PasoMaquina::Asentando:
    case PasoMaquina::GuardaEscape:
    case PasoMaquina::Cerrando:
        Flush();
        break;
    case PasoMaquina::Abortando:
        Fallo(sckABORTADO);
        break;
    case PasoMaquina::Conectado:
    case PasoMaquina::EntregaForzada:
        Entregar();
        break;
    default: // idle, opening, checking the line, TCP set-up, dropped: kept
        break;
    }
}
