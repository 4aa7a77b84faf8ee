#pragma once
// The parts of the scale-group editor's drawing: pictures that can be
// dragged and dropped on (the device slots, the palette, the clipboard and
// the trash) and the plain lines of the cable and the bus. Both are placed
// in twips, the unit the drawing is laid out in.

#include <QByteArray>
#include <QLabel>

class QMimeData;

// Twips to pixels at the drawing's 15 twips per pixel.
constexpr int Pixeles(double twips)
{
    return int(twips / 15.0 + 0.5);
}

class PiezaDibujo : public QLabel
{
    Q_OBJECT
public:
    PiezaDibujo(const QString &nombre, int indice, QWidget *parent);

    // The control array index (the slot or the palette position); -1 alone.
    int Indice() const { return m_indice; }
    // The palette picture shown (IconoDeModelo), for the slots.
    int Imagen = 0;

    // Left and top in twips; every part is 480 by 480.
    void colocar(int left, int top);
    // A left-button drag carries this payload under the editor's MIME type;
    // an empty payload does not drag.
    void setArrastre(const QByteArray &carga, const QString &formato);
    bool arrastrable() const { return !m_carga.isEmpty(); }
    // Drops of this MIME type are taken.
    void setAceptaFormato(const QString &formato);

signals:
    void pulsada(Qt::MouseButton boton);
    void soltado(const QMimeData *datos);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    int m_indice;
    QByteArray m_carga;
    QString m_formato;
    QString m_acepta;
    QPoint m_inicio;
};

// A vertical or horizontal line from (X1, Y1) to (X2, Y2), in twips inside
// its parent.
class Linea : public QWidget
{
    Q_OBJECT
public:
    Linea(const QString &nombre, int x1, int y1, int x2, int y2, QWidget *parent);

    int X1() const { return m_x1; }
    int Y1() const { return m_y1; }
    int X2() const { return m_x2; }
    int Y2() const { return m_y2; }
    void setY1(int y1);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void situar();

    int m_x1, m_y1, m_x2, m_y2;
};

class QAction;
class QKeyEvent;
class QMenu;

// What the group windows (the tree and both group editors) build and move
// alike.
namespace PiezasEditor {

// The drawing both editors share: ten slots of square pieces, in twips.
constexpr int kSlots = 10;
constexpr int kLadoPieza = 480;
constexpr int kTopSlots = 480;
// The message shown when a device does not fit the group.
constexpr int kMsgIncompatibles = 10760;

// The character code a key press hands to the editing rules: backspace as
// 8, otherwise the first character typed. The event must carry text.
int codigoTecla(const QKeyEvent *k);

// A control named as the window's member, placed in twips.
template<class W> W *colocar(W *w, const QString &nombre, int left, int top, int ancho, int alto)
{
    w->setObjectName(nombre);
    w->setGeometry(Pixeles(left), Pixeles(top), Pixeles(ancho), Pixeles(alto));
    return w;
}

// What an editor's drags carry: the editor, the source's name and its
// index. An editor reads back only the drags it started itself.
QByteArray cargaArrastre(const void *editor, const QString &origen, int indice);
bool leerOrigen(const void *editor,
                const QString &formato,
                const QMimeData *datos,
                QString &origen,
                int &indice);

// One tick of the window glide: 80 % of the way left to (x, y), so the
// window eases into place.
void deslizar(QWidget *ventana, double x, double y);

} // namespace PiezasEditor
