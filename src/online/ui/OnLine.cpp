/*
 * Runs a group's capture as a state machine: 0 idle, 1 no link free, 2 opening, 3 on line, 4
 * closing, 5 failed, 6 about to end. IniciarCaptura picks a slot of the shared list
 * GLOB740::Enlaces, takes a use of the store and opens the link, which answers through
 * Abrir_Evento and Cerrar_Evento; records come in through the two KLD events and end in guardar.
 * The timer tim drives the retries and the end, and Alarma drives the background colour.
 * DatosGrupo and SetAcceso must come before IniciarCaptura, which works with the group and access
 * they set.
 */
#include "OnLine.h"

#include "CapturaOnLine.h"
#include "GestOnLine.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Traducir.h"
#include "Glob740Ventanas.h"
#include "Nombrados.h"
#include "PortalEnLinea.h"
#include "Utiles.h"
#include "VentanaPrincipal.h"
#include "VisoresCaptura.h"
#include "combzIP.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QStyle>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcOnLine, "qt740.online.ventana")

int OnLine::IntervaloReintento = 3000;
int OnLine::IntervaloAlarma = 500;

namespace {

struct TextoEstado
{
    QString texto;
    qint32 color;
};

// The rows stand in the order of the state numbers, so a new state needs its row at its own index.
// The index is not checked: estado must be 0 to 6.
const TextoEstado &textoEstado(int estado)
{
    static const TextoEstado textos[] = {
        {QString(), OnLine::Verde},
        {u"Todo Ocupado"_s, OnLine::Rojo},
        {u"Conectando"_s, OnLine::Verde},
        {u"En Línea"_s, OnLine::Verde},
        {u"Desconectando"_s, OnLine::Verde},
        {u"Error conexión"_s, OnLine::Rojo},
        {u"ZOMBI"_s, OnLine::Rojo},
    };
    return textos[estado];
}

// The lowest byte is red and the third is blue: Azul, 0xFF0000, gives (0, 0, 255), and Verde,
// 0x8000, gives (0, 128, 0).
QColor colorBGR(qint32 c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QLabel *imagen(QWidget *padre, const QString &nombre, QStyle::StandardPixmap cual)
{
    auto *l = Nombrados::Control<QLabel>(padre, nombre);
    l->setPixmap(padre->style()->standardIcon(cual).pixmap(24, 24));
    l->setVisible(false);
    return l;
}

// The counters live in the labels themselves; a text that is no number counts as 0.
int numero(const QLabel *l)
{
    return l->text().toInt();
}

// The group's key in GLOB740::CapturasActivas. Whatever registers a window there must build the
// key in the same form, or the removals here will not find it.
QString clave(qint16 codigo)
{
    return Utiles::PadCeros(codigo, 4);
}

} // namespace

OnLine::OnLine(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"OnLine"_s);
    setWindowTitle(u"TXT9100"_s);
    lbGrupo = Nombrados::Control<QLabel>(this, u"lbGrupo"_s);
    Label1 = Nombrados::Control<QLabel>(this, u"Label1"_s, u"TXT9101"_s);
    lbCanal = Nombrados::Control<QLabel>(this, u"lbCanal"_s);
    lbTelf = Nombrados::Control<QLabel>(this, u"lbTelf"_s);
    imgTel = imagen(this, u"imgTel"_s, QStyle::SP_DriveNetIcon);
    imgDir = imagen(this, u"imgDir"_s, QStyle::SP_ComputerIcon);
    ImgActv = imagen(this, u"ImgActv"_s, QStyle::SP_DriveCDIcon);
    lbEstado = Nombrados::Control<QLabel>(this, u"lbEstado"_s);
    Label2 = Nombrados::Control<QLabel>(this, u"Label2"_s, u"TXT9103"_s);
    lbAbier = Nombrados::Control<QLabel>(this, u"lbAbier"_s, u"0"_s);
    Label4 = Nombrados::Control<QLabel>(this, u"Label4"_s, u"TXT9104"_s);
    lbTrans = Nombrados::Control<QLabel>(this, u"lbTrans"_s, u"0"_s);
    Label5 = Nombrados::Control<QLabel>(this, u"Label5"_s, u"TXT9105"_s);
    lbTicks = Nombrados::Control<QLabel>(this, u"lbTicks"_s, u"0"_s);
    suspender = Nombrados::Control<QCheckBox>(this, u"suspender"_s, u"TXT9102"_s);
    // A check box shown as a button: pressed while the capture runs.
    suspender->setStyleSheet(u"QCheckBox::indicator { width: 0; height: 0; }"_s);
    suspender->setChecked(true);

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(lbGrupo, 0, 0, 1, 3);
    auto *conexion = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label1, lbCanal, lbTelf, imgTel, imgDir, ImgActv})
        conexion->addWidget(w);
    conexion->addStretch();
    rejilla->addLayout(conexion, 1, 0, 1, 3);
    rejilla->addWidget(lbEstado, 2, 0, 1, 3);
    rejilla->addWidget(Label2, 3, 0);
    rejilla->addWidget(lbAbier, 3, 1);
    rejilla->addWidget(Label4, 4, 0);
    rejilla->addWidget(lbTrans, 4, 1);
    rejilla->addWidget(Label5, 5, 0);
    rejilla->addWidget(lbTicks, 5, 1);
    rejilla->addWidget(suspender, 3, 2, 3, 1);

    tim = new QTimer(this);

    tim->setObjectName(u"tim"_s);
    tim->setInterval(IntervaloReintento);
    Alarma = new QTimer(this);
    Alarma->setObjectName(u"Alarma"_s);
    Alarma->setInterval(IntervaloAlarma);
    connect(tim, &QTimer::timeout, this, &OnLine::alTim);
    connect(Alarma, &QTimer::timeout, this, &OnLine::alAlarma);
    connect(suspender, &QCheckBox::clicked, this, &OnLine::alSuspender);

    GLOB740::TraducirForm(this);
    // State 0 also starts tim, but its ticks do nothing until the state becomes 1, 5 or 6.
    PonerEstado(0);
    Alarma->start();
}

OnLine::~OnLine()
{
    // A window destroyed some other way still gives its use of the store
    // back and leaves the running captures.
    soltarUso();
    // The entry goes only if this window is still among the captures. After terminar it is gone
    // already, and the same key may by then belong to a newer window of the group.
    if (!terminado && GLOB740::CapturasActivas.values().contains(this))
        GLOB740::CapturasActivas.remove(clave(codigoGrupo));
}

// ---- Setting up ---------------------------------------------------------------

void OnLine::DatosGrupo(const QString &nombre, qint16 codigo)
{
    codigoGrupo = codigo;
    lbGrupo->setText(u"("_s + clave(codigo) + u")  "_s + nombre);
}

void OnLine::SetAcceso(qint16 modo, const QVariant &acceso)
{
    modoAcceso = modo;
    accesoValor = acceso;
    // Modes 1 and 3 leave the channel empty here because it is known only once IniciarCaptura has
    // chosen a link; mode 2 names its channel from the start.
    switch (modo) {
    case 0:
        lbCanal->clear();
        lbTelf->clear();
        break;
    case 1:
    case 3:
    case 4:
        lbCanal->clear();
        lbTelf->setText(u"("_s + acceso.toString() + u")"_s);
        break;
    case 2:
        lbCanal->setText(u"COM"_s + QString::number(acceso.toInt()));
        lbTelf->clear();
        break;
    default:
        break;
    }
    imgTel->setVisible(modo == 1);
    imgDir->setVisible(modo == 2);
    ImgActv->setVisible(modo == 4);
}

// ---- States -------------------------------------------------------------------

void OnLine::PonerEstado(int nuevo)
{
    estado = nuevo;
    const TextoEstado &t = textoEstado(nuevo);
    lbEstado->setText(t.texto);
    QPalette p = lbEstado->palette();
    p.setColor(QPalette::WindowText, colorBGR(t.color));
    lbEstado->setPalette(p);
    // States 2, 4 and 6 leave the alarm as it was. A capture that retries from 5 through 2
    // therefore goes on flashing until it reaches 3.
    if (nuevo == 1 || nuevo == 5)
        alarmaActiva = true;
    else if (nuevo == 0 || nuevo == 3)
        alarmaActiva = false;
    // Restarting tim makes a full interval run from this change of state. State 6 waits just 10
    // ms, so that the window ends from the timer and not inside the call that set the state.
    tim->stop();
    tim->setInterval(nuevo == 6 ? 10 : IntervaloReintento);
    tim->start();
}

// ---- Choosing and opening a link ----------------------------------------------

bool OnLine::EnlaceCompartible(int indice) const
{
    // Only a link held open for GestorKLD can be shared, and only on the same access, compared as
    // text. An index past the list gives null and so false.
    const combzIP *e = GLOB740::Enlaces.value(indice);
    return e && e->AbiertoPara() == TipoEnlace::GestorKLD &&
           e->Acceso().toString() == accesoValor.toString();
}

// The index of Enlaces the capture may use, or -1.
int OnLine::elegirEnlace(QString &tel)
{
    // Slots 0 to 3 stand for channels 1 to 4, and those from 4 on serve mode 4. The list is grown
    // to four first because libre indexes it directly.
    QList<QPointer<combzIP>> &enlaces = GLOB740::Enlaces;
    if (enlaces.size() < 4)
        enlaces.resize(4);
    const auto libre = [&](int k) { return enlaces[k].isNull() || EnlaceCompartible(k); };
    switch (modoAcceso) {
    case 1:
    case 3:
        tel = accesoValor.toString();
        // Canales counts from 1 and the slots from 0. If channels 2 and 3 have the wanted Device
        // and slot 1 is busy, the search gives slot 2.
        for (int k = 0; k < 4; ++k)
            if (GLOB740::Canales[k + 1].Device == modoAcceso && libre(k))
                return k;
        return -1;
    case 2: {
        tel.clear();
        // A channel that is empty or no channel of the PC has no link.
        bool ok = false;
        const int n = accesoValor.isNull() ? 0 : accesoValor.toInt(&ok);
        if (!ok || n < 1 || n > 4)
            return -1;
        // The access names one fixed channel, so no other is tried: channel 3 gives slot 2, or -1
        // while that slot is busy.
        return libre(n - 1) ? n - 1 : -1;
    }
    case 4:
        tel = accesoValor.toString();
        // Mode 4 is not bound to the four channels: when no slot from 4 on is free, a new one is
        // added, so this mode does not run out of links.
        for (int k = 4; k < enlaces.size(); ++k)
            if (libre(k))
                return k;
        enlaces.append(nullptr);
        return int(enlaces.size()) - 1;
    default:
        return -1;
    }
}

void OnLine::IniciarCaptura()
{
    // A capture that is opening, on line or closing already has its link; a second opening would
    // take another one.
    if (terminado || estado == 2 || estado == 3 || estado == 4)
        return;
    QString tel;
    const int k = elegirEnlace(tel);
    if (k < 0) {
        PonerEstado(1);
        return;
    }
    QList<QPointer<combzIP>> &enlaces = GLOB740::Enlaces;
    // Remembers whether the link was created here. Only then may a failure below delete it; a
    // shared link belongs to its other user too.
    const bool nuevo = enlaces[k].isNull();
    if (nuevo)
        enlaces[k] = new combzIP;
    QPointer<combzIP> enlace = enlaces[k];
    indiceEnlace = k;
    if (modoAcceso == 1 || modoAcceso == 3)
        lbCanal->setText(u"COM"_s + QString::number(k + 1));
    // The store comes before the link, since records may arrive as soon as the link is open. On a
    // retry the use is already held and this does nothing.
    tomarUso();
    if (!usoTomado) {
        // The store cannot be opened: no link is opened either.
        if (nuevo) {
            enlaces[k] = nullptr;
            delete enlace.data();
        }
        PonerEstado(5);
        return;
    }
    // The state is set first: the link may answer before it returns.
    PonerEstado(2);
    const int res = enlace->AbrirEnlace(TipoEnlace::Captura, k, parametro, tel, this);
    // State 2 is checked again because an event may have come during AbrirEnlace and already dealt
    // with the result.
    if (res != 0 && estado == 2 && !terminado) {
        // Refused at once: no event follows; it counts as a failed opening.
        qCInfo(lcOnLine) << "group" << codigoGrupo << "link" << k << "refused" << res;
        // The QPointer tells whether the link still exists after the call. The slot is emptied
        // only if it still holds this link, and deleteLater lets calls still running in the link
        // finish first.
        if (nuevo && enlace) {
            if (enlaces.value(k) == enlace)
                enlaces[k] = nullptr;
            enlace->deleteLater();
        }
        PonerEstado(5);
    }
}

void OnLine::Abrir_Evento(int c, int res)
{
    Q_UNUSED(c)
    if (terminado)
        return;
    if (res == 0) {
        // A close asked for while opening is still to come.
        if (estado != 4)
            PonerEstado(3);
        // The count is only for show: if it cannot be read, the capture stays on line and the
        // label keeps its old number.
        try {
            lbAbier->setNum(int(GestOnLine::ContarAbiertas(codigoGrupo)));
        } catch (const ErrorEjecucion &e) {
            qCWarning(lcOnLine) << "group" << codigoGrupo << e.what();
        }
    } else if (res == combzIP::Interrumpida || estado == 4) {
        // An opening that fails after a close was asked for, or that was interrupted, ends the
        // capture: no retry and no wait for a close event.
        soltarUso();
        terminar();
    } else {
        PonerEstado(5);
        MostrarEnPortal();
    }
}

void OnLine::Cerrar_Evento(int c, int res)
{
    Q_UNUSED(c)
    Q_UNUSED(res)
    if (terminado)
        return;
    if (estado == 2 || estado == 3) {
        // The line dropped: the capture was not asked to end, so it shows
        // the failure and opens a new link at its next tick, keeping its use
        // of the store, until it is suspended.
        qCWarning(lcOnLine) << "group" << codigoGrupo << "line dropped, code" << res
                            << "- connecting again";
        PonerEstado(5);
        MostrarEnPortal();
        return;
    }
    // In every state but 2 and 3 the close ends the capture for good. The store is given back now,
    // without waiting for the deferred deletion.
    soltarUso();
    terminar();
}

void OnLine::SuspenderCaptura(bool parasiempre)
{
    switch (estado) {
    case 2:
    case 3: {
        combzIP *e = GLOB740::Enlaces.value(indiceEnlace);
        if (e) {
            // State 4 must be set before the close is asked for. If Cerrar_Evento came with the
            // state still at 2 or 3, it would take the close for a dropped line and connect again.
            PonerEstado(4);
            e->CerrarEnlace(TipoEnlace::Captura);
            break;
        }
        // The link is gone already: nothing to wait for.
        soltarUso();
        PonerEstado(6);
        break;
    }
    case 4:
        break;
    // Without an opening or open link there is no close event to wait for, so the use of the store
    // is returned and state 6 ends the window shortly.
    default:
        soltarUso();
        PonerEstado(6);
        break;
    }
    // Runs in every state, even when a close is already under way. Without it the group's EnLinea
    // field stays as it was.
    if (parasiempre) {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(u"UPDATE GRUPOS SET EnLinea = 0 WHERE CODGPO = ?"_s, {codigoGrupo});
        db.Close();
    }
}

// ---- Records ------------------------------------------------------------------

void OnLine::ReciboKLD_Evento(
    int c, std::optional<int> bz, std::optional<int> tk, std::optional<QByteArray> dat, int res)
{
    Q_UNUSED(c)
    Q_UNUSED(bz)
    Q_UNUSED(tk)
    if (res != 0 || !dat)
        return;
    // The result is dropped, since this event returns nothing to the link; CapturaKLD_Evento is
    // the one that reports whether the record was stored.
    guardar(*dat);
}

bool OnLine::CapturaKLD_Evento(int c, int bz, const QByteArray &dat)
{
    Q_UNUSED(c)
    Q_UNUSED(bz)
    return guardar(dat);
}

// Stores one record. A refusal leaves nothing behind and nothing here: the
// record is not acknowledged, so the scale sends it again.
bool OnLine::guardar(const QByteArray &dat)
{
    // Comes before the storing, so the window turns blue for a refused record too.
    MarcarRecepcion();
    const CapturaOnLine::ResultadoRegistro r = CapturaOnLine::ReciboRegistro(codigoGrupo, dat);
    if (!r.guardado) {
        // Only the first refusal of a run is logged; the same record may come back many times
        // until the store takes it.
        if (!rechazo)
            qCWarning(lcOnLine) << "group" << codigoGrupo
                                << "record refused by the store; the scale sends it again";
        rechazo = true; // the window flashes red
        return false;
    }
    rechazo = false;
    // Only closing or reopening changes the ticket and transaction totals, by the amounts the
    // store reports: a label at 12 with r.tickets at 1 shows 13. The open count is replaced
    // instead, for every stored record.
    if (r.accion == CapturaOnLine::Accion::Cerrado ||
        r.accion == CapturaOnLine::Accion::Reabierto) {
        lbTicks->setNum(numero(lbTicks) + r.tickets);
        VisoresCaptura::RefrescarCerrados();
        lbTrans->setNum(numero(lbTrans) + r.transacciones);
    }
    lbAbier->setNum(int(r.despues));
    VisoresCaptura::RefrescarAbiertas();
    return true;
}

// A connection problem shows the portal, when it is not loaded, with this
// window as one of its own.
void OnLine::MostrarEnPortal()
{
    if (terminado || PortalEnLinea::Cargado())
        return;
    PortalEnLinea *p = PortalEnLinea::Instancia();
    p->Mostrar(VentanaPrincipal::Existente());
    p->Adoptar(this);
}

void OnLine::MarcarRecepcion()
{
    // Restarting the timer gives the blue a full interval, however close the next tick was.
    Alarma->stop();
    ponerFondo(Azul);
    Alarma->start(IntervaloAlarma);
}

// ---- Store use, end -----------------------------------------------------------

void OnLine::tomarUso()
{
    // The flag keeps AbrirEnLinea and CerrarEnLinea in pairs, however often the capture retries.
    // When opening throws, it stays false and the caller must check it.
    if (usoTomado)
        return;
    try {
        GestOnLine::AbrirEnLinea();
        usoTomado = true;
    } catch (const ErrorEjecucion &e) {
        qCWarning(lcOnLine) << "group" << codigoGrupo << "store not opened:" << e.what();
    }
}

void OnLine::soltarUso()
{
    if (!usoTomado)
        return;
    // The flag is cleared before the call, so that a second call cannot give the same use back
    // twice.
    usoTomado = false;
    GestOnLine::CerrarEnLinea();
}

void OnLine::terminar()
{
    // From here on the link's events return at once. The window lives on until the event loop
    // deletes it, because this may run inside a call from the link or from its own timer.
    terminado = true;
    estado = 0;
    tim->stop();
    Alarma->stop();
    GLOB740::CapturasActivas.remove(clave(codigoGrupo));
    hide();
    deleteLater();
}

// ---- Timers and button --------------------------------------------------------

void OnLine::alTim()
{
    switch (estado) {
    case 1:
    case 5:
        // This may move the state on to 2 or even 3; the portal is shown in either case, unless it
        // is loaded already.
        IniciarCaptura();
        MostrarEnPortal();
        break;
    case 6:
        terminar();
        break;
    default:
        break;
    }
}

void OnLine::ponerFondo(qint32 color)
{
    fondo = color;
    QPalette p = palette();
    p.setColor(QPalette::Window,
               color == CaraBoton ? QApplication::palette().color(QPalette::Button)
                                  : colorBGR(color));
    setPalette(p);
    setAutoFillBackground(true);
}

void OnLine::alAlarma()
{
    // Red and button face take turns, so at 500 ms a tick the full cycle lasts one second. Blue
    // turns red at the next tick while there is an alarm, and otherwise goes back to the button
    // face.
    if (alarmaActiva || rechazo)
        ponerFondo(fondo == Rojo ? CaraBoton : Rojo);
    else if (fondo == Rojo || fondo == Azul)
        ponerFondo(CaraBoton);
}

void OnLine::alSuspender(bool marcado)
{
    // Releasing the button passes true and so also clears the group's EnLinea field; pressing it
    // passes false.
    SuspenderCaptura(!marcado);
}
