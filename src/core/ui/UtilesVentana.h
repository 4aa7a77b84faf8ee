#pragma once
// The helpers of module Utiles that work on windows: text selection and
// window geometry. Geometry is in pixels, the unit of the widgets;
// TwipsPixelX/Y remain for code that still converts twips.

class QAbstractButton;
class QHeaderView;
class QWidget;

namespace Utiles {

// Selects the whole text of a text box (line edit, spin box, editable combo
// box, text edit), so that the next key typed replaces it.
void SelTexto(QWidget *caja);

// Bottom edge (top + height) and right edge (left + width) of a widget
// inside its parent, in pixels.
int BordeInf(const QWidget *c);
int BordeDer(const QWidget *c);

// Twips per screen pixel (15 on a standard 96 dpi screen), read afresh at
// each call from the primary screen.
double TwipsPixelX();
double TwipsPixelY();

// Centres the widget horizontally in a container of the given width.
void AjustaHoriz(int anchoContenedor, QWidget *control);
// Brings a window wholly onto the available area of its screen: moved
// inside it, and with modo 1 also shrunk when it is larger than the area.
void AjustaVentana(QWidget *ventana, int modo);

// The width of a table column: the width asked (the layout's, a minimum)
// or, when wider, what its title needs to show whole in the header's font.
int AnchoColumna(const QHeaderView *cabecera, int columna, int ancho);

// Makes the button the cancelling button of its window: Esc there clicks it
// while it is visible and enabled, so the window's own cancel or close runs.
void CancelarConEscape(QAbstractButton *boton);

// Shows a modeless window over its opener: made its child (keeping its own
// window flags) when there is one, then shown, raised and activated.
void MostrarSobre(QWidget *ventana, QWidget *padre);

} // namespace Utiles
