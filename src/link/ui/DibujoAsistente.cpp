#include "DibujoAsistente.h"

#include "ConclusionesAsistente.h"
#include "ExploracionPuertos.h"
#include "Utiles.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The design of the boxes, in pixels. A channel box: the connector at the
// left, the cable leaving it to the right under the pictures (which stand
// at the top), the link to the box below going down from the cable, and
// "COM" with the first group's address under them. A further box: the link
// from above coming down to its own cable, the link to the next box going
// on down, the address beside it.
constexpr int kConector = 24;
constexpr int kGrueso = 3;
constexpr int kAltoCable = DibujoAsistente::Lado + 1;
constexpr int kAnchoInicial = 80;
constexpr int kXCable = kConector;
constexpr int kXTopo = 36;
constexpr int kAltoTexto = 16;
constexpr int kAnchoTexto = 40;

const QColor kTinta(40, 60, 110);
const QColor kCobre(70, 70, 70);

enum class Figura { Desenchufado, Conector, Modem, NoReconocido, BalanzaKLD, BalanzaTorva };

QPen trazo(const QColor &c, qreal ancho = 1.5)
{
    return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A serial plug seen from the side, its pins to the right; apart, a gap
// and the loose end of the cable.
void conector(QPainter &p, bool enchufado)
{
    p.setPen(trazo(kTinta));
    p.setBrush(QColor(210, 215, 230));
    p.drawRect(QRectF(1.5, 6.5, 9, 11));
    p.setBrush(kTinta);
    for (const qreal y : {9.0, 12.0, 15.0})
        p.drawLine(QPointF(10.5, y), QPointF(14, y));
    if (enchufado) {
        p.setBrush(QColor(150, 160, 185));
        p.drawRect(QRectF(14.5, 7.5, 9, 9));
    } else {
        p.setPen(trazo(QColor(170, 40, 40), 2));
        p.drawLine(QPointF(17, 4), QPointF(23, 20));
    }
}

void modem(QPainter &p)
{
    p.setPen(trazo(kTinta));
    p.setBrush(QColor(210, 215, 230));
    p.drawRoundedRect(QRectF(3.5, 18.5, 29, 13), 3, 3);
    p.setBrush(QColor(40, 180, 60));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(10 + i * 5.5, 25), 1.6, 1.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(trazo(kTinta, 2.5));
    p.drawArc(QRectF(8, 4, 20, 16), 0, 180 * 16);
}

void noReconocido(QPainter &p)
{
    p.setPen(trazo(QColor(120, 120, 120)));
    p.setBrush(QColor(225, 225, 225));
    p.drawRoundedRect(QRectF(5.5, 8.5, 25, 22), 3, 3);
    QFont f = p.font();
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(170, 40, 40));
    p.drawText(QRectF(5.5, 8.5, 25, 22), Qt::AlignCenter, QStringLiteral("?"));
}

// A scale: the pan on its column over a body with a display. The KLD line
// is blue with a flat pan; the TORVA line green with a tower display.
void balanza(QPainter &p, bool kld)
{
    const QColor tono = kld ? QColor(63, 127, 191) : QColor(70, 150, 90);
    p.setPen(trazo(tono.darker(170)));
    p.setBrush(QColor(216, 220, 224));
    p.drawRoundedRect(QRectF(4.5, 9.5, 27, 5), 2, 2);
    p.drawLine(QPointF(18, 14.5), QPointF(18, 19.5));
    if (!kld) {
        p.setBrush(tono.lighter(130));
        p.drawRect(QRectF(24.5, 2.5, 8, 6));
    }
    p.setBrush(tono);
    p.drawRoundedRect(QRectF(3.5, 19.5, 29, 13), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(29, 51, 42));
    p.drawRect(QRectF(8, 23, 20, 5));
}

QPixmap dibujar(Figura f, qreal ratio)
{
    const int lado =
        f == Figura::Desenchufado || f == Figura::Conector ? kConector : DibujoAsistente::Lado;
    QPixmap px(QSize(lado, lado) * ratio);
    px.setDevicePixelRatio(ratio);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    switch (f) {
    case Figura::Desenchufado:
    case Figura::Conector:
        conector(p, f == Figura::Conector);
        break;
    case Figura::Modem:
        modem(p);
        break;
    case Figura::NoReconocido:
        noReconocido(p);
        break;
    case Figura::BalanzaKLD:
    case Figura::BalanzaTorva:
        balanza(p, f == Figura::BalanzaKLD);
        break;
    }
    if (lado == DibujoAsistente::Lado) {
        // The device's lead down to the cable under it.
        p.setPen(QPen(kCobre, kGrueso - 1));
        p.drawLine(QPointF(lado / 2.0, lado - 4), QPointF(lado / 2.0, lado));
    }
    return px;
}

QString conClave(const char *nombre, int k)
{
    return QLatin1String(nombre) + u'_' + QString::number(k);
}

template<class W> W *nuevo(std::map<int, QPointer<W>> &a, const char *nombre, int k, QWidget *padre)
{
    auto *w = new W(padre);
    w->setObjectName(conClave(nombre, k));
    a[k] = w;
    return w;
}

// A copy that does not exist is removed without a word.
template<class W> void quitar(std::map<int, QPointer<W>> &a, int k)
{
    const auto x = a.find(k);
    if (x == a.end())
        return;
    delete x->second.data();
    a.erase(x);
}

QLabel *
imagen(std::map<int, QPointer<QLabel>> &a, const char *nombre, int k, QWidget *padre, Figura f)
{
    QLabel *l = nuevo(a, nombre, k, padre);
    const QPixmap px = dibujar(f, padre->devicePixelRatioF());
    l->setPixmap(px);
    l->resize(px.deviceIndependentSize().toSize());
    return l;
}

// A copy placed and shown.
template<class W>
W *colocado(std::map<int, QPointer<W>> &a, const char *nombre, int k, QWidget *padre, QRect r)
{
    W *w = nuevo(a, nombre, k, padre);
    w->setGeometry(r);
    w->show();
    return w;
}

// A line of the drawing (a cable or a link between boxes).
QFrame *
linea(std::map<int, QPointer<QFrame>> &a, const char *nombre, int k, QWidget *padre, QRect r)
{
    QFrame *f = colocado(a, nombre, k, padre, r);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, kCobre);
    f->setPalette(pal);
    return f;
}

QFrame *
caja(std::map<int, QPointer<QFrame>> &a, const char *nombre, int k, QWidget *padre, int alto)
{
    QFrame *f = nuevo(a, nombre, k, padre);
    f->setGeometry(DibujoAsistente::Izquierda, 0, kAnchoInicial, alto);
    return f;
}

} // namespace

DibujoAsistente::DibujoAsistente(QFrame *frmTot)
    : m_frmTot(frmTot)
{
    frmTot->installEventFilter(this);
}

DibujoAsistente::~DibujoAsistente()
{
    LimpiarTopologia();
}

void DibujoAsistente::LimpiarTopologia()
{
    // The boxes take everything drawn inside them along.
    for (auto *a : {&m_frmCan, &m_frmAdi})
        for (auto &[k, w] : *a)
            delete w.data();
    for (auto *a : {&m_frmCan, &m_frmAdi, &m_Cable, &m_Topo, &m_CableA1, &m_CableA2, &m_TopoA})
        a->clear();
    for (auto *a : {&m_UnPlug,
                    &m_canon,
                    &m_lbCom,
                    &m_lbAdd,
                    &m_lbAddA,
                    &m_imgMdm,
                    &m_imgNoS,
                    &m_img740,
                    &m_imgQtm})
        a->clear();
    m_altoOcupado = 0;
    m_arrastrando = false;
    if (m_frmTot)
        m_frmTot->resize(m_frmTot->width(), 0);
}

void DibujoAsistente::apilar(QFrame *c)
{
    c->move(c->x(), m_altoOcupado);
    m_altoOcupado += c->height();
    if (m_frmTot)
        m_frmTot->resize(m_frmTot->width(), c->geometry().bottom() + 1);
    c->show();
}

void DibujoAsistente::DibujarCanal(int p)
{
    if (!m_frmTot)
        return;
    quitar(m_frmCan, p);
    QFrame *c = caja(m_frmCan, "frmCan", p, m_frmTot, AltoCanal);
    const int yConector = kAltoCable + kGrueso / 2 - kConector / 2;
    imagen(m_UnPlug, "UnPlug", p, c, Figura::Desenchufado)->move(0, yConector);
    linea(m_Cable, "Cable", p, c, QRect(kXCable, kAltoCable, kXTopo + kGrueso - kXCable, kGrueso));
    imagen(m_canon, "canon", p, c, Figura::Conector)->move(0, yConector);
    linea(m_Topo, "Topo", p, c, QRect(kXTopo, kAltoCable, kGrueso, AltoCanal - kAltoCable))
        ->raise();
    for (QLabel *l : {UnPlug(p), canon(p)})
        l->show();
    colocado(m_lbCom, "lbCom", p, c, QRect(0, AltoCanal - kAltoTexto, kAnchoTexto, kAltoTexto))
        ->setText(QStringLiteral("COM") + Utiles::IntTexto(p));
    colocado(m_lbAdd,
             "lbAdd",
             p,
             c,
             QRect(kXTopo + kGrueso + 4, AltoCanal - kAltoTexto, kAnchoTexto, kAltoTexto));
    apilar(c);
}

QLabel *DibujoAsistente::crearImagen(int estado, int p, int k, QWidget *c)
{
    switch (estado) {
    case ExploracionPuertos::Desconocido:
        quitar(m_imgNoS, p);
        return imagen(m_imgNoS, "imgNoS", p, c, Figura::NoReconocido);
    case ExploracionPuertos::Modem:
        quitar(m_imgMdm, p);
        return imagen(m_imgMdm, "imgMdm", p, c, Figura::Modem);
    case ExploracionPuertos::GruposKLD:
        return imagen(m_img740, "img740", k, c, Figura::BalanzaKLD);
    case ExploracionPuertos::GruposTorva:
        return imagen(m_imgQtm, "imgQtm", k, c, Figura::BalanzaTorva);
    default:
        return nullptr;
    }
}

void DibujoAsistente::colocar(QLabel *img, int i, QFrame *cable, QFrame *c)
{
    const int w = img->width();
    img->move(cable->x() + i * w - w / 2, 0);
    img->raise();
    img->show();
    cable->resize(w / 2 + img->x() - cable->x(), cable->height());
    c->resize(img->x() + w, c->height());
}

void DibujoAsistente::DibujarEstado(int p, int estado, const QList<QList<bool>> &grupos)
{
    QFrame *c = frmCan(p);
    if (!c)
        return;
    const bool conectado =
        estado >= ExploracionPuertos::Desconocido && estado <= ExploracionPuertos::GruposTorva;
    UnPlug(p)->setVisible(!conectado);
    canon(p)->setVisible(conectado);
    Cable(p)->setVisible(conectado);
    if (grupos.size() <= 1)
        Topo(p)->hide();

    // The first group is drawn anew: what stood for the port before (the
    // picture of a scan in progress, a device no longer listed) goes.
    quitar(m_imgMdm, p);
    quitar(m_imgNoS, p);
    for (int i = 1; i <= Posiciones; ++i) {
        quitar(m_img740, p * 100 + i);
        quitar(m_imgQtm, p * 100 + i);
    }
    const QList<bool> lista = grupos.isEmpty() ? QList<bool>{true} : grupos.first();
    for (int i = 1; i <= std::min(int(lista.size()), Posiciones); ++i) {
        if (!lista[i - 1])
            continue;
        if (QLabel *img = crearImagen(estado, p, p * 100 + i, c))
            colocar(img, i, Cable(p), c);
    }
}

void DibujoAsistente::DibujarGrupoAdicional(int p, int n)
{
    if (!m_frmTot)
        return;
    const int k = p * 10 + n;
    quitar(m_frmAdi, k);
    QFrame *c = caja(m_frmAdi, "frmAdi", k, m_frmTot, AltoAdicional);
    linea(m_CableA1, "CableA1", k, c, QRect(kXTopo, 0, kGrueso, kAltoCable + kGrueso));
    linea(m_CableA2, "CableA2", k, c, QRect(kXTopo, kAltoCable, kGrueso, kGrueso));
    linea(m_TopoA, "TopoA", k, c, QRect(kXTopo, kAltoCable, kGrueso, AltoAdicional - kAltoCable))
        ->raise();
    colocado(m_lbAddA,
             "lbAddA",
             k,
             c,
             QRect(kXTopo + kGrueso + 4, AltoAdicional - kAltoTexto, kAnchoTexto, kAltoTexto));
    apilar(c);
}

void DibujoAsistente::DibujarBalanzasAdicional(int p,
                                               int n,
                                               int estado,
                                               const QList<QList<bool>> &grupos)
{
    const int k = p * 10 + n;
    QFrame *c = frmAdi(k);
    if (!c)
        return;
    const QList<bool> lista = n < grupos.size() ? grupos[n] : QList<bool>{true};
    if (QFrame *arriba = n == 1 ? Topo(p) : TopoA(k - 1))
        arriba->show();
    TopoA(k)->hide();
    for (int i = 1; i <= std::min(int(lista.size()), Posiciones); ++i) {
        if (!lista[i - 1])
            continue;
        const int clave = p * 100 + n * 10 + i;
        quitar(m_img740, clave);
        quitar(m_imgQtm, clave);
        if (estado != ExploracionPuertos::GruposKLD && estado != ExploracionPuertos::GruposTorva)
            return;
        // The cable and the box follow every picture, so they end at the
        // last one drawn whatever the list holds after it.
        colocar(crearImagen(estado, p, clave, c), i, CableA2(k), c);
    }
}

void DibujoAsistente::MostrarDireccion(int p, int n, const QString &t)
{
    if (QLabel *l = n == 0 ? lbAdd(p) : lbAddA(p * 10 + n))
        l->setText(t);
}

QLabel *DibujoAsistente::imagenParpadeo(int p, Imagen imagen) const
{
    switch (imagen) {
    case Imagen::Modem:
        return imgMdm(p);
    case Imagen::BalanzaKLD:
        return img740(p * 100 + 1);
    case Imagen::BalanzaTorva:
        return imgQtm(p * 100 + 1);
    }
    return nullptr;
}

void DibujoAsistente::MostrarImagen(int p, Imagen imagen)
{
    if (QLabel *l = imagenParpadeo(p, imagen))
        l->show();
}

void DibujoAsistente::InvertirImagen(int p, Imagen imagen)
{
    if (QLabel *l = imagenParpadeo(p, imagen))
        l->setVisible(l->isHidden());
}

bool DibujoAsistente::ResumirExploracion(const ExploracionPuertos &e,
                                         QString &resumen,
                                         QString &consecuencia)
{
    return ConclusionesAsistente::Resumir(ConclusionesAsistente::Contar(e), resumen, consecuencia);
}

bool DibujoAsistente::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != m_frmTot)
        return false;
    // A press starts the drag at the pointer's height; every move shifts the
    // area by how far the pointer went from there; the release ends it.
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        m_arrastrando = true;
        m_ancla = int(static_cast<QMouseEvent *>(evento)->position().y());
        return true;
    case QEvent::MouseMove:
        if (m_arrastrando) {
            const int y = int(static_cast<QMouseEvent *>(evento)->position().y());
            m_frmTot->move(m_frmTot->x(), m_frmTot->y() + y - m_ancla);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        m_arrastrando = false;
        return true;
    default:
        return false;
    }
}
