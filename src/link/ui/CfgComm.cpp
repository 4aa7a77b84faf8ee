/*
 * Edits the protocol values and the four channels and writes them to the GLOB740 globals only when
 * the user accepts and every protocol value parses. The constructor copies the channels into
 * m_copia; the double-click on a picture, the port editor and the modem dialog each change one
 * entry of it. Validar_Click then stores everything, saves it and announces the change, while
 * cancelling leaves the globals as they were. As the window deletes itself on closing, the next
 * Instancia() builds a new one from the current globals.
 */
#include "CfgComm.h"

#include "ATModf.h"
#include "AjustesComm.h"
#include "Controles.h"
#include "Dialogos.h"
#include "EdiParms.h"
#include "GestCommIf.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "HerramientasPortal.h"
#include "UtilesVentana.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

// A QPointer turns null by itself when the window is destroyed, which is how Instancia knows to
// build another and Existente can return nullptr.
QPointer<CfgComm> CfgComm::s_instancia;

using VentanasCanal::Boton;
using VentanasCanal::CampoTexto;
using VentanasCanal::ColocarSobre;

namespace {

// Message: the protocol values cannot be stored.
constexpr int kMsgValoresIncorrectos = 10540;
constexpr int kLadoUso = 48;
constexpr int kTiposUso = 4;

// The picture of a device kind: 0 not used, 1 modem, 2 direct serial line,
// 3 serial device server on the network.
QPixmap dibujoUso(int k, qreal ratio)
{
    // The pixmap has real screen pixels while the drawing keeps to 48 by 48 units: at a ratio of 2
    // it is 96 pixels wide, and the coordinates below stay the same.
    QPixmap px(QSize(kLadoUso, kLadoUso) * ratio);
    px.setDevicePixelRatio(ratio);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tinta(40, 60, 110);
    p.setPen(QPen(tinta, 2));
    switch (k) {
    case 1: // a modem: a flat box with its lights and a handset line
        p.setBrush(QColor(210, 215, 230));
        p.drawRoundedRect(QRectF(6, 22, 36, 16), 3, 3);
        p.setBrush(QColor(40, 180, 60));
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(13 + i * 7, 30), 2, 2);
        p.setBrush(Qt::NoBrush);
        // Qt measures arc angles in sixteenths of a degree, so this is the upper half of the
        // ellipse.
        p.drawArc(QRectF(12, 6, 24, 18), 0, 180 * 16);
        break;
    case 2: // a serial plug: the trapezoid with its pins
        p.setBrush(QColor(210, 215, 230));
        p.drawPolygon(QPolygonF({{6, 16}, {42, 16}, {37, 34}, {11, 34}}));
        p.setBrush(tinta);
        // Five pins at x 12 to 36 in steps of 6, then four in the row below at 15 to 33, set
        // between them.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(12 + i * 6, 22), 1.5, 1.5);
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(15 + i * 6, 28), 1.5, 1.5);
        break;
    case 3: // a device server: a box on a network line
        p.setBrush(QColor(210, 215, 230));
        p.drawRect(QRectF(12, 8, 24, 18));
        p.drawLine(QPointF(24, 26), QPointF(24, 36));
        p.drawLine(QPointF(6, 36), QPointF(42, 36));
        for (const qreal x : {10.0, 24.0, 38.0})
            p.drawEllipse(QPointF(x, 40), 3, 3);
        break;
    default: // not used: an empty, crossed frame
        p.setPen(QPen(QColor(150, 150, 150), 2, Qt::DashLine));
        p.drawRect(QRectF(8, 8, 32, 32));
        p.setPen(QPen(QColor(170, 40, 40), 2));
        p.drawLine(QPointF(14, 14), QPointF(34, 34));
        p.drawLine(QPointF(34, 14), QPointF(14, 34));
        break;
    }
    return px;
}

// For example "ParmRS" and 3 give "ParmRS_3", used as object name.
QString conIndice(const char *nombre, int n)
{
    return QLatin1String(nombre) + u'_' + QString::number(n);
}

// The caption with the channel number in place of its "#".
void ponerCanal(QWidget *ventana, int n)
{
    // Works on the caption as it stands at the call, so it must follow the dialog's constructor,
    // which sets the title. A caption without "#" stays unchanged.
    ventana->setWindowTitle(ventana->windowTitle().replace(u'#', QString::number(n)));
}

} // namespace

CfgComm *CfgComm::Instancia()
{
    if (!s_instancia)
        s_instancia = new CfgComm;
    return s_instancia;
}

CfgComm *CfgComm::Existente()
{
    return s_instancia;
}

void CfgComm::Registrar()
{
    // Only the callback is handed over here; the window is not built until the callback runs.
    HerramientasPortal::Registro().Registrar(HerramientasPortal::Canales,
                                             [](QWidget *Duenno) { Instancia()->Mostrar(Duenno); });
}

CfgComm::CfgComm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CfgComm"));
    setWindowTitle(QStringLiteral("TXT2500"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto *canales = new QWidget;
    canales->setObjectName(QStringLiteral("tabCanales"));
    auto *rejillaCanales = new QGridLayout(canales);
    const qreal ratio = devicePixelRatioF();
    for (int k = 0; k < kTiposUso; ++k) {
        // These labels are never shown. They keep one picture for each kind, and MostrarUso copies
        // from them, so they must be filled before its first call.
        icouso[std::size_t(k)] = new QLabel(this);
        icouso[std::size_t(k)]->setObjectName(conIndice("icouso", k));
        icouso[std::size_t(k)]->setPixmap(dibujoUso(k, ratio));
        icouso[std::size_t(k)]->hide();
    }
    for (int n = 1; n <= 4; ++n) {
        const std::size_t i = std::size_t(n);
        canal[i] = new QGroupBox(canales);
        canal[i]->setObjectName(conIndice("canal", n));
        NmCan[i] = new QLabel(canal[i]);
        NmCan[i]->setObjectName(conIndice("NmCan", n));
        NmCan[i]->setAlignment(Qt::AlignCenter);
        QFont grande = NmCan[i]->font();
        grande.setBold(true);
        grande.setPointSizeF(grande.pointSizeF() * 1.5);
        NmCan[i]->setFont(grande);
        UsoImg[i] = new QLabel(canal[i]);
        UsoImg[i]->setObjectName(conIndice("UsoImg", n));
        UsoImg[i]->setAlignment(Qt::AlignCenter);
        // QLabel has no double-click signal, so eventFilter catches the event for the picture.
        UsoImg[i]->installEventFilter(this);
        ParmRS[i] = Boton(canal[i], conIndice("ParmRS", n), {});
        ATini[i] = Boton(canal[i], conIndice("ATini", n), QStringLiteral("AT..."));
        auto *l = new QVBoxLayout(canal[i]);
        l->addWidget(NmCan[i]);
        l->addWidget(UsoImg[i]);
        l->addWidget(ParmRS[i]);
        l->addWidget(ATini[i]);
        rejillaCanales->addWidget(canal[i], 0, n - 1);
        // n is captured by value because the connection outlives the loop.
        connect(ParmRS[i], &QPushButton::clicked, this, [this, n] { ParmRS_Click(n); });
        connect(ATini[i], &QPushButton::clicked, this, [this, n] { ATini_Click(n); });
    }
    SSTab1->addTab(canales, QStringLiteral("TXT2501"));

    auto *protocolo = new QWidget;
    protocolo->setObjectName(QStringLiteral("tabProtocolo"));
    auto *rejilla = new QGridLayout(protocolo);
    txTmOut = CampoTexto(protocolo, QStringLiteral("txTmOut"));
    txFTVO = CampoTexto(protocolo, QStringLiteral("txFTVO"));
    txCero = CampoTexto(protocolo, QStringLiteral("txCero"));
    txRetMan = CampoTexto(protocolo, QStringLiteral("txRetMan"));
    txACK = CampoTexto(protocolo, QStringLiteral("txACK"));
    // Each pair gives one row, a field and the caption tag of its label. A field added here must
    // also be loaded at the end of the constructor and checked and stored in Validar_Click.
    const std::pair<QLineEdit *, const char *> campos[] = {{txTmOut, "TXT2503"},
                                                           {txFTVO, "TXT2504"},
                                                           {txCero, "TXT2505"},
                                                           {txRetMan, "TXT2506"},
                                                           {txACK, "TXT2507"}};
    int fila = 0;
    for (const auto &[c, tag] : campos) {
        auto *lb = new QLabel(QLatin1String(tag), protocolo);
        lb->setObjectName(QStringLiteral("lb") + c->objectName());
        lb->setBuddy(c);
        rejilla->addWidget(lb, fila, 0);
        // fila advances only here, after the label has used it, so label and field share a row.
        rejilla->addWidget(c, fila++, 1);
    }
    // fila is now 5, one past the last field; that empty row takes the spare height and keeps the
    // fields together at the top.
    rejilla->setRowStretch(fila, 1);
    SSTab1->addTab(protocolo, QStringLiteral("TXT2502"));

    Validar = Boton(this, QStringLiteral("Validar"), QStringLiteral("TXT0002"));
    // Enter in any field accepts, as the window's default button.
    Validar->setDefault(true);
    Cancelar = Boton(this, QStringLiteral("Cancelar"), QStringLiteral("TXT0003"));
    connect(Validar, &QPushButton::clicked, this, &CfgComm::Validar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &CfgComm::reject);

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(SSTab1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Validar);
    botones->addWidget(Cancelar);
    todo->addLayout(botones);

    // Runs once all captions are in place, and before the ports, serial settings and protocol
    // values are filled in, so it sees only the captions.
    GLOB740::TraducirForm(this);
    SSTab1->setCurrentIndex(0);
    for (int n = 1; n <= 4; ++n) {
        const std::size_t i = std::size_t(n);
        // From here on the window works on its own copy; the globals are not written again until
        // Validar_Click.
        m_copia[i] = GLOB740::Canales[i];
        NmCan[i]->setText(QString::number(m_copia[i].Puerto));
        // Passing the stored kind back in leaves it as it was, but sets the picture and enables
        // the buttons to match.
        MostrarUso(n, m_copia[i].Device);
        ParmRS[i]->setText(m_copia[i].RS232);
    }
    txTmOut->setText(QString::number(GLOB740::TiempoLimite));
    txFTVO->setText(QString::number(GLOB740::FactorTVO));
    txCero->setText(QString::number(GLOB740::TiempoCero));
    txRetMan->setText(QString::number(GLOB740::ReintentosManual));
    txACK->setText(QString::number(GLOB740::TiempoACK));
}

void CfgComm::Mostrar(QWidget *Padre)
{
    // Kept as a QPointer, so an opener destroyed in the meantime is simply skipped in done.
    m_padre = Padre;
    Utiles::MostrarSobre(this, Padre);
}

void CfgComm::done(int r)
{
    // On unload the opener gets the focus back and is forgotten.
    const QPointer<QWidget> padre = m_padre;
    m_padre = nullptr;
    // accept and reject both end here. The opener is held in a local so that no member is needed
    // after this call, which closes a window that deletes itself.
    QDialog::done(r);
    if (padre)
        padre->activateWindow();
}

bool CfgComm::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick)
        for (int n = 1; n <= 4; ++n)
            if (objeto == UsoImg[std::size_t(n)]) {
                // The event is consumed once the kind has changed; other events go on to QDialog.
                UsoImg_DblClick(n);
                return true;
            }
    return QDialog::eventFilter(objeto, evento);
}

void CfgComm::MostrarUso(int n, int k)
{
    const std::size_t i = std::size_t(n);
    // The kind is stored even when it lies outside 0 to 3, so an unknown value loaded from the
    // settings survives until the user changes it; it just shows no picture.
    m_copia[i].Device = qint16(k);
    if (k >= 0 && k < kTiposUso)
        UsoImg[i]->setPixmap(icouso[std::size_t(k)]->pixmap());
    else
        UsoImg[i]->clear();
    // Any kind but 0 has port settings, while the modem commands need kind 1. A direct serial line
    // (2) therefore enables ParmRS and disables ATini.
    ParmRS[i]->setEnabled(k != 0);
    ATini[i]->setEnabled(k == 1);
}

void CfgComm::UsoImg_DblClick(int n)
{
    const int k = m_copia[std::size_t(n)].Device;
    // Steps 0, 1, 2, 3 and back to 0. A value outside that range also goes to 0.
    MostrarUso(n, k >= 0 && k < kTiposUso - 1 ? k + 1 : 0);
}

void CfgComm::ParmRS_Click(int n)
{
    GLOB740::CanalCom &c = m_copia[std::size_t(n)];
    EdiParms w(this);
    ponerCanal(&w, n);
    // The editor works on these locals, so a cancelled edit leaves the working copy untouched.
    qint16 puerto = c.Puerto;
    QString settings = c.RS232;
    qint16 mascara = c.ControlLinea;
    if (!w.Edito(this, puerto, settings, mascara))
        return;
    c.Puerto = puerto;
    c.RS232 = settings;
    c.ControlLinea = mascara;
    NmCan[std::size_t(n)]->setText(QString::number(puerto));
    ParmRS[std::size_t(n)]->setText(settings);
}

void CfgComm::ATini_Click(int n)
{
    GLOB740::CanalCom &c = m_copia[std::size_t(n)];
    ATModf w(this);
    // Slot 0 is the first command and the further ones start at slot 1, so list row i - 1 belongs
    // to slot i.
    w.ini0->setText(c.IniMdm[0]);
    // The count is capped at the number of slots the dialog allows; a count of 0 leaves the list
    // empty.
    for (int i = 1; i <= std::min<int>(c.NumIniMdm, ATModf::kMaxComandos); ++i)
        w.inix->addItem(c.IniMdm[std::size_t(i)]);
    w.Pfijo->setText(c.PfxDial);
    w.Espe->setText(QString::number(c.Espera));
    w.try_->setText(QString::number(c.Intentos));
    w.txHang->setText(QString::number(c.ATHang));
    ColocarSobre(&w, this);
    ponerCanal(&w, n);
    // Nothing has been written to the working copy so far, so returning here discards the whole
    // edit.
    if (w.exec() != QDialog::Accepted)
        return;
    c.IniMdm[0] = w.ini0->text();
    // Counts the further commands only, not slot 0. The dialog starts with at most eight and
    // refuses to add a ninth, so the loop below stays within slots 1 to 8. After going from five
    // commands to three, slots 4 and 5 keep their old text, but the count keeps them from being
    // loaded again.
    c.NumIniMdm = qint16(w.inix->count());
    for (int i = 1; i <= w.inix->count(); ++i)
        c.IniMdm[std::size_t(i)] = w.inix->item(i - 1)->text();
    c.PfxDial = w.Pfijo->text();
    // The three getters parse the text again; an accepted dialog has already checked it, so their
    // fallback of 0 does not come into play.
    c.Espera = w.Espera();
    c.Intentos = w.Intentos();
    c.ATHang = w.ATHang();
}

void CfgComm::Validar_Click()
{
    // A value that is no number, is negative or does not fit its setting
    // stores nothing at all, not even the channels.
    constexpr qint32 max32 = std::numeric_limits<qint32>::max();
    constexpr qint32 max16 = std::numeric_limits<qint16>::max();
    const auto tmOut = AjustesComm::Entero(txTmOut->text(), max32);
    const auto ftvo = AjustesComm::Entero(txFTVO->text(), max32);
    const auto cero = AjustesComm::Entero(txCero->text(), max32);
    // Stored as qint16, hence the smaller limit: 40000 retries are refused, though the other four
    // fields would take that number.
    const auto retMan = AjustesComm::Entero(txRetMan->text(), max16);
    const auto ack = AjustesComm::Entero(txACK->text(), max32);
    // All five are parsed before the first one is stored, so one bad field cannot leave the
    // settings half changed. The window stays open with the typed text.
    if (!tmOut || !ftvo || !cero || !retMan || !ack) {
        Dialogos::MsgBox(GLOB740::CargaTexto(kMsgValoresIncorrectos), Dialogos::vbCritical);
        return;
    }
    GLOB740::TiempoLimite = *tmOut;
    GLOB740::FactorTVO = *ftvo;
    GLOB740::TiempoCero = *cero;
    GLOB740::ReintentosManual = qint16(*retMan);
    GLOB740::TiempoACK = *ack;
    // Element 0 is not a channel, so the global one is left alone.
    for (std::size_t n = 1; n <= 4; ++n)
        GLOB740::Canales[n] = m_copia[n];
    // The order matters: GrabarIni takes no arguments and needs the globals already set, the
    // notice goes out when the new values can be read, and accept comes last because it closes the
    // window.
    GLOB740::GrabarIni();
    GestCommIf::AvisarCanalesCambiados();
    accept();
}
