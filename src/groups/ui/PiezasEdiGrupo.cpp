/*
 * Turns mouse and drag events on picture labels into signals, paints straight lines as thin filled
 * widgets, and packs and reads the text a drag carries. A piece sends the payload that setArrastre
 * stored; the piece dropped on checks the MIME type alone and emits soltado. Whether the drag came
 * from the same editor is settled later by leerOrigen, which compares the address written by
 * cargaArrastre.
 */
#include "PiezasEdiGrupo.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

using PiezasEditor::kLadoPieza;

PiezaDibujo::PiezaDibujo(const QString &nombre, int indice, QWidget *parent)
    : QLabel(parent)
    , m_indice(indice)
{
    setObjectName(nombre);
    setAlignment(Qt::AlignCenter);
}

void PiezaDibujo::colocar(int left, int top)
{
    setGeometry(Pixeles(left), Pixeles(top), Pixeles(kLadoPieza), Pixeles(kLadoPieza));
}

void PiezaDibujo::setArrastre(const QByteArray &carga, const QString &formato)
{
    m_carga = carga;
    m_formato = formato;
}

void PiezaDibujo::setAceptaFormato(const QString &formato)
{
    m_acepta = formato;
    setAcceptDrops(!formato.isEmpty());
}

void PiezaDibujo::mousePressEvent(QMouseEvent *e)
{
    m_inicio = e->position().toPoint();
    // A picture that drags takes the left button for the drag alone.
    if (!(e->button() == Qt::LeftButton && arrastrable()))
        emit pulsada(e->button());
    e->accept();
}

void PiezaDibujo::mouseMoveEvent(QMouseEvent *e)
{
    // The press position is kept so that a small tremble of the hand, shorter than the platform's
    // drag distance, starts no drag.
    if (!(e->buttons() & Qt::LeftButton) || !arrastrable() ||
        (e->position().toPoint() - m_inicio).manhattanLength() < QApplication::startDragDistance())
        return;
    auto *drag = new QDrag(this);
    auto *datos = new QMimeData;
    datos->setData(m_formato, m_carga);
    // The drag takes ownership of the data and Qt disposes of the drag itself, so neither is
    // deleted here.
    drag->setMimeData(datos);
    drag->setPixmap(pixmap());
    drag->setHotSpot(rect().center());
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void PiezaDibujo::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasFormat(m_acepta))
        e->acceptProposedAction();
}

void PiezaDibujo::dragMoveEvent(QDragMoveEvent *e)
{
    if (e->mimeData()->hasFormat(m_acepta))
        e->acceptProposedAction();
}

void PiezaDibujo::dropEvent(QDropEvent *e)
{
    if (!e->mimeData()->hasFormat(m_acepta))
        return;
    e->acceptProposedAction();
    emit soltado(e->mimeData());
}

Linea::Linea(const QString &nombre, int x1, int y1, int x2, int y2, QWidget *parent)
    : QWidget(parent)
    , m_x1(x1)
    , m_y1(y1)
    , m_x2(x2)
    , m_y2(y2)
{
    setObjectName(nombre);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    situar();
}

void Linea::setY1(int y1)
{
    m_y1 = y1;
    situar();
}

void Linea::situar()
{
    // Both ends are rounded first and the last pixel is included: from 480 to 960 twips covers
    // pixels 32 to 64, a length of 33, and equal ends still give 1.
    const int x = Pixeles(qMin(m_x1, m_x2));
    const int y = Pixeles(qMin(m_y1, m_y2));
    setGeometry(x,
                y,
                qMax(1, Pixeles(qMax(m_x1, m_x2)) - x + 1),
                qMax(1, Pixeles(qMax(m_y1, m_y2)) - y + 1));
    update();
}

void Linea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::WindowText));
}

namespace PiezasEditor {

QByteArray cargaArrastre(const void *editor, const QString &origen, int indice)
{
    // The source name must hold no space, because leerOrigen splits on spaces and wants exactly
    // three parts, such as address, "ico" and 2.
    return QStringLiteral("%1 %2 %3").arg(quintptr(editor)).arg(origen).arg(indice).toLatin1();
}

bool leerOrigen(const void *editor,
                const QString &formato,
                const QMimeData *datos,
                QString &origen,
                int &indice)
{
    if (!datos || !datos->hasFormat(formato))
        return false;
    const QStringList partes = QString::fromLatin1(datos->data(formato)).split(u' ');
    // A drag from another editor is a source of no kind here.
    if (partes.size() != 3 || partes[0] != QString::number(quintptr(editor)))
        return false;
    bool ok = false;
    // Both outputs are written even when the index is no number, so they count only if the result
    // is true.
    indice = partes[2].toInt(&ok);
    origen = partes[1];
    return ok;
}

void deslizar(QWidget *ventana, double x, double y)
{
    const QPoint p = ventana->pos();
    // Towards 200 from 100 the ticks give 180, 196 and 199; once truncation yields the same point,
    // move is no longer called.
    const int nx = int(p.x() + 0.8 * (x - p.x()));
    const int ny = int(p.y() + 0.8 * (y - p.y()));
    if (QPoint(nx, ny) != p)
        ventana->move(nx, ny);
}

int codigoTecla(const QKeyEvent *k)
{
    constexpr int kBackspace = 8;
    return k->key() == Qt::Key_Backspace ? kBackspace : k->text().at(0).unicode();
}

} // namespace PiezasEditor
