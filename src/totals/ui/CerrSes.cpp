/*
 * Lets the user memorize or discard a session of received totals from a small window that reports
 * the work as it goes. The clicks and outside callers go through LaSesion, which hands the typed
 * description to m_cierre; m_cierre holds this window as its VistaCierre and can answer through
 * Bandeja, Periodo, Estado and Progreso. The controls must therefore exist before m_cierre is put
 * to work. One timer drives both the glide towards DestinoLeft and DestinoTop and the countdown in
 * CuentaAtras, so the click methods set those fields and leave the moving and closing to
 * timer_Timer.
 */
#include "CerrSes.h"
#include "Nombrados.h"

#include "Dialogos.h"
#include "FormDetalles.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Periodos.h"
#include "UtilesVentana.h"
#include "VentanaCerrSes.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLado = 64;
// With the 10 ms interval set in crearControles this leaves about one second between the click and
// the closing.
constexpr int kTicksAlCerrar = 100;

// The inbox tray, drawn in code: empty, or holding a pile of tickets.
QPixmap bandeja(bool llena)
{
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The sheets go first so that the tray, painted afterwards, covers their lower part: the last
    // sheet spans y 25 to 47 and the tray begins at y 36.
    if (llena) {
        g.setPen(QPen(QColor(90, 90, 90), 1));
        for (int i = 0; i < 4; ++i) {
            const QRectF hoja(14 + i * 2, 10 + i * 5, 34, 22);
            g.setBrush(i % 2 ? QColor(250, 250, 235) : Qt::white);
            g.drawRect(hoja);
            g.drawLine(hoja.topLeft() + QPointF(5, 7), hoja.topRight() + QPointF(-5, 7));
        }
    }
    QPainterPath bandeja;
    bandeja.moveTo(4, 36);
    bandeja.lineTo(60, 36);
    bandeja.lineTo(54, 56);
    bandeja.lineTo(10, 56);
    bandeja.closeSubpath();
    g.setPen(QPen(QColor(40, 60, 110), 2));
    g.setBrush(QColor(110, 140, 200));
    g.drawPath(bandeja);
    g.setBrush(QColor(70, 100, 170));
    g.drawRect(QRectF(22, 40, 20, 6));
    return p;
}

} // namespace

PanelEstado::PanelEstado(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    m_texto = new QLabel(this);
    m_flood = new QProgressBar(this);
    m_flood->setRange(0, 100);
    m_flood->setTextVisible(false);
    m_flood->setMaximumWidth(140);
    m_flood->hide();
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(m_texto, 1);
    l->addWidget(m_flood);
}

void PanelEstado::setCaption(const QString &Texto)
{
    m_texto->setText(Texto);
}

QString PanelEstado::caption() const
{
    return m_texto->text();
}

void PanelEstado::setFlood(int Porcentaje)
{
    // A negative value hides the bar and resets it to 0; a value above the range is cut, so 150
    // shows as 100.
    m_flood->setVisible(Porcentaje >= 0);
    m_flood->setValue(qBound(0, Porcentaje, 100));
}

int PanelEstado::flood() const
{
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // window is not on screen, and a percentage set before showing would read back as -1.
    return m_flood->isHidden() ? -1 : m_flood->value();
}

QPointer<CerrSes> CerrSes::s_instancia;

CerrSes *CerrSes::Instancia()
{
    // The window deletes itself on closing, which empties the QPointer, so the next call builds a
    // new one instead of returning a dangling pointer.
    if (!s_instancia)
        s_instancia = new CerrSes;
    return s_instancia;
}

CerrSes *CerrSes::Existente()
{
    return s_instancia;
}

void CerrSes::Registrar()
{
    // The callback looks the instance up on each call rather than keeping a pointer, because the
    // window may have been closed and deleted in between.
    VentanaCerrSes::Registrar([](QWidget *duenno) { CerrSes::Instancia()->Mostrar(duenno); });
}

CerrSes::CerrSes(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_cierre(this)
{
    setObjectName(u"CerrSes"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    crearControles();
    GLOB740::TraducirForm(this);
    adjustSize();

    // Centrar works from the window's size, so it has to follow the translation of the texts and
    // adjustSize.
    Centrar();
    // It starts above its place and glides down into it.
    m_left = DestinoLeft;
    m_top = 0;
    move(int(m_left), int(m_top));
    // The overrides of VistaCierre write to the labels and buttons, so this call must stay after
    // crearControles.
    m_cierre.Cargar();
    CuentaAtras = 0;
    timer->start();
}

CerrSes::~CerrSes() = default;

void CerrSes::crearControles()
{
    setWindowTitle(u"TXT2400"_s);

    ImgLlena = Nombrados::Control<QLabel>(this, u"ImgLlena"_s);
    ImgLlena->setPixmap(bandeja(true));
    imgVacia = Nombrados::Control<QLabel>(this, u"imgVacia"_s);
    imgVacia->setPixmap(bandeja(false));

    frLlena = Nombrados::Control<QFrame>(this, u"frLlena"_s);
    Label2 = Nombrados::Control<QLabel>(frLlena, u"Label2"_s, u"TXT2413"_s);
    Label2->setWordWrap(true);
    Label3 = Nombrados::Control<QLabel>(frLlena, u"Label3"_s, u"TXT2414"_s);
    lbPerio = Nombrados::Control<QLabel>(frLlena, u"lbPerio"_s);
    QFont negrita = lbPerio->font();
    negrita.setBold(true);
    lbPerio->setFont(negrita);
    Label4 = Nombrados::Control<QLabel>(frLlena, u"Label4"_s, u"TXT2415"_s);
    Descrip = Nombrados::Control<QLineEdit>(frLlena, u"Descrip"_s);
    Descrip->setMaxLength(50);
    auto *lleno = new QVBoxLayout(frLlena);
    lleno->setContentsMargins(0, 0, 0, 0);
    lleno->addWidget(Label2);
    lleno->addWidget(Label3);
    lleno->addWidget(lbPerio);
    lleno->addWidget(Label4);
    lleno->addWidget(Descrip);
    Label1 = Nombrados::Control<QLabel>(this, u"Label1"_s, u"TXT2416"_s);

    Guardar = Nombrados::Control<QPushButton>(this, u"Guardar"_s, u"TXT2401"_s);
    Olvidar = Nombrados::Control<QPushButton>(this, u"Olvidar"_s, u"TXT2403"_s);
    detalles = Nombrados::Control<QPushButton>(this, u"detalles"_s, u"TXT2404"_s);
    Cancelar = Nombrados::Control<QPushButton>(this, u"Cancelar"_s, u"TXT2405"_s);
    // A plain QWidget does not close on Escape as a QDialog does, hence the helper for this
    // button.
    Utiles::CancelarConEscape(Cancelar);
    StusPan = Nombrados::Control<PanelEstado>(this, u"StusPan"_s);

    auto *imagenes = new QVBoxLayout;
    imagenes->addWidget(ImgLlena);
    imagenes->addWidget(imgVacia);
    imagenes->addStretch();
    auto *textos = new QVBoxLayout;
    textos->addWidget(frLlena);
    textos->addWidget(Label1);
    textos->addStretch();
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(imagenes);
    arriba->addLayout(textos, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Guardar);
    botones->addWidget(Olvidar);
    botones->addWidget(detalles);
    botones->addStretch();
    botones->addWidget(Cancelar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(arriba, 1);
    l->addLayout(botones);
    l->addWidget(StusPan);
    setMinimumWidth(460);

    timer = new QTimer(this);

    timer->setObjectName(u"timer"_s);
    // The interval is set here but the timer starts at the end of the constructor, when the
    // position and the destination are known.
    timer->setInterval(10);

    connect(Guardar, &QPushButton::clicked, this, &CerrSes::Guardar_Click);
    connect(Olvidar, &QPushButton::clicked, this, &CerrSes::Olvidar_Click);
    connect(detalles, &QPushButton::clicked, this, &CerrSes::detalles_Click);
    connect(Cancelar, &QPushButton::clicked, this, &CerrSes::close);
    connect(timer, &QTimer::timeout, this, &CerrSes::timer_Timer);
}

void CerrSes::Mostrar(QWidget *Duenno)
{
    // Reparenting ties the window's life to Duenno, which deletes it as a child. The flags must be
    // passed along, or setParent would turn the window into an embedded child, and since setParent
    // hides the widget, show has to come after it. A null Duenno leaves the present parent in
    // place.
    Propietario = Duenno;
    if (Duenno && parentWidget() != Duenno)
        setParent(Duenno, windowFlags() | Qt::Window);
    show();
    raise();
    activateWindow();
}

void CerrSes::LaSesion(bool Memorizar, GESTTOT::ListaPeriodos &Periodos, int Estado)
{
    // The description is copied at the moment of the call, so text typed up to the click is
    // included; the two closing methods below do the same.
    m_cierre.Descrip = Descrip->text();
    m_cierre.LaSesion(Memorizar, Periodos, Estado);
}

void CerrSes::AnalizarScratch()
{
    // A database error ends here as a message; the caller gets no result that would tell it.
    try {
        m_cierre.AnalizarScratch();
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

void CerrSes::CerrarLaSesionAUna(bool &Ok, qint32 &Link)
{
    m_cierre.Descrip = Descrip->text();
    m_cierre.CerrarLaSesionAUna(Ok, Link);
}

void CerrSes::CerrarLaSesionSepara(GESTTOT::ListaPeriodos &Periodos)
{
    m_cierre.Descrip = Descrip->text();
    m_cierre.CerrarLaSesionSepara(Periodos);
}

void CerrSes::Centrar()
{
    // Sets the destination only; the timer does the moving. On a 1920 x 1080 screen a window of
    // 460 x 260 gets left 730 and top 410.
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect r = pantalla ? pantalla->geometry() : QRect(0, 0, 800, 600);
    DestinoLeft = (r.width() - width()) / 2.0;
    DestinoTop = (r.height() - height()) / 2.0;
}

void CerrSes::timer_Timer()
{
    // The steps shrink with the distance: from 0 towards 400 the position goes 40, 76, 108.4. The
    // fraction must be kept, since in whole pixels a remaining distance of 4 would give a step of
    // 0.4, round to nothing and stall. In the countdown 0 means no closing is due; from 100,
    // ninety-nine ticks bring it down to 1 and the next one closes.
    m_left += (DestinoLeft - m_left) * 0.1;
    m_top += (DestinoTop - m_top) * 0.1;
    move(qRound(m_left), qRound(m_top));
    if (CuentaAtras == 1)
        close();
    else if (CuentaAtras > 1)
        --CuentaAtras;
}

void CerrSes::Guardar_Click()
{
    // LaSesion returns nothing, so the outcome is read from the global EstadoSesion; the list of
    // periods is not needed here.
    GESTTOT::ListaPeriodos p;
    LaSesion(true, p, 0);
    // A memorizing that failed keeps the received totals on show.
    if (GLOB740::EstadoSesion == 0)
        CuentaAtras = kTicksAlCerrar;
}

void CerrSes::Olvidar_Click()
{
    if (Dialogos::MsgBox(GLOB740::CargaTexto(10310),
                         Dialogos::vbOKCancel | Dialogos::vbExclamation) != Dialogos::vbOK)
        return;
    GESTTOT::ListaPeriodos p;
    LaSesion(false, p, 0);
    CuentaAtras = kTicksAlCerrar;
}

void CerrSes::detalles_Click()
{
    // Out of the way to the top left corner while the details are open.
    DestinoLeft = 0;
    DestinoTop = 0;
    // The dialog works on copies, so a cancelled one leaves m_cierre as it was.
    bool reemplazar = m_cierre.OverWr;
    int indice = m_cierre.IntervaloElegido;
    bool aceptado = false;
    FormDetalles::Instancia()->ver(
        m_cierre.ListaSesiones, m_cierre.Intervalos, reemplazar, indice, aceptado);
    if (aceptado) {
        m_cierre.OverWr = reemplazar;
        m_cierre.TodoAUno = indice >= 0;
        m_cierre.IntervaloElegido = indice;
        if (indice < 0 || indice >= m_cierre.Intervalos.size()) {
            lbPerio->setText(GLOB740::CargaTexto(10751));
        } else {
            const GESTTOT::IntervaloSesion &iv = m_cierre.Intervalos[indice];
            lbPerio->setText(GESTTOT::DescribirPeriodo(iv.Tipo, iv.Desde, iv.Hasta));
        }
        // Painted at once, because LaSesion runs before control returns to the event loop.
        lbPerio->repaint();
        GESTTOT::ListaPeriodos p;
        LaSesion(true, p, 0);
    }
    // Sends the window back to the middle, whether the details were accepted or not.
    Centrar();
}

void CerrSes::closeEvent(QCloseEvent *event)
{
    // Without the stop, a tick could still move the closed window before it is deleted.
    timer->stop();
    Propietario = nullptr;
    event->accept();
}

void CerrSes::Bandeja(bool Llena)
{
    ImgLlena->setVisible(Llena);
    frLlena->setVisible(Llena);
    imgVacia->setVisible(!Llena);
    Label1->setVisible(!Llena);
    // The three actions need received totals; Cancelar stays enabled so that an empty tray can
    // still be closed.
    Guardar->setEnabled(Llena);
    Olvidar->setEnabled(Llena);
    detalles->setEnabled(Llena);
}

void CerrSes::Periodo(const QString &Texto)
{
    lbPerio->setText(Texto);
}

void CerrSes::Estado(const QString &Texto)
{
    StusPan->setCaption(Texto);
    // Repaints immediately so the text shows even while the reporting work keeps the event loop
    // waiting.
    StusPan->repaint();
}

void CerrSes::Progreso(int Porcentaje)
{
    StusPan->setFlood(Porcentaje);
}
