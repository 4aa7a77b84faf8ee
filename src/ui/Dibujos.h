#pragma once
// The pictures of the main window and of the program's dialogs, drawn by code
// so they stay sharp at any size and need no image files: the menu icons,
// the logo, the exit and hide buttons and the background; and the colours
// and fonts of the texts over them.

#include <QFont>
#include <QPixmap>

class QPainter;
class QRect;
class QWidget;

namespace Dibujos {

enum class Figura {
    Balanza,
    Articulo,
    Operador,
    EnviarRecibir,
    Totales,
    Etiqueta,
    Almacen,
    Avanzado,
    Oferta,
    AlbaranCompra,
    Traspaso,
    Pedido,
    Inventario,
    GestionAlmacen,
    Automatico,
    EnLinea,
    Configuracion,
    Personal,
    Salir,
    Ocultar,
    Logo,
};

// Tile colours: one family per menu panel, so a sub-panel reads as a set.
enum class Tono { Principal, Almacen, Avanzado, Personal, Neutro };

// A square picture of lado pixels (device-independent), drawn for the
// screen's pixel ratio.
QPixmap Icono(Figura figura, Tono tono, int lado, qreal ratio = 1.0);

// The background picture, stretched over the rectangle.
void PintarFondo(QPainter &p, const QRect &r);

// The mark of the control that has the keyboard's focus (a menu entry, a
// button of the main window): a light frame with a faint fill, drawn over
// the rectangle's edge, so the control's texts and pictures stay as they are.
void PintarFoco(QPainter &p, const QRect &r);

// A text in colour c on the window's dark background; greyed when disabled.
void ColorTexto(QWidget *w, const QColor &c);
// The widget's font at that size and weight.
QFont Fuente(const QWidget *w, qreal puntos, QFont::Weight peso);

} // namespace Dibujos
