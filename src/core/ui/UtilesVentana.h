#pragma once
// The helpers of module Utiles that work on windows: text selection and
// window geometry. Geometry is in pixels, the unit of the widgets;
// TwipsPixelX/Y remain for code that still converts twips.

#include <QtCore/qmargins.h>
#include <QtCore/qnamespace.h>

class QAbstractButton;
class QFont;
class QString;
class QHeaderView;
class QLineEdit;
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

// The room the window system's frame takes around a window's client area:
// the frame it has, or before it has one (not shown yet, or a platform that
// draws none) an estimate from the style's title bar height and borders.
// A widget that is no framed window has none.
QMargins MarcoVentana(const QWidget *ventana);
// The client height of a window whose frame is to fill alto pixels.
int AltoSinMarco(const QWidget *ventana, int alto);

// Centres the widget horizontally in a container of the given width.
void AjustaHoriz(int anchoContenedor, QWidget *control);
// Brings a window wholly onto the available area of its screen: moved
// inside it, and with modo 1 also shrunk when it is larger than the area.
void AjustaVentana(QWidget *ventana, int modo);

// The width of a table column: the width asked (the layout's, a minimum)
// or, when wider, what its title needs to show whole in the header's font.
int AnchoColumna(const QHeaderView *cabecera, int columna, int ancho);
// The same, also at least what the widest text of its cells (muestra, such
// as "0000000" for a code or "00/00/0000" for a date) needs in the font of
// the table, with the cell's margins and grid line.
int AnchoColumna(const QHeaderView *cabecera, int columna, int ancho, const QString &muestra);
// The width a cell needs to show texto whole in the font of the table vista,
// or in the cell's own font when given.
int AnchoCelda(const QWidget *vista, const QString &texto, const QFont *fuente = nullptr);
// The height of a table's rows: the height asked (the layout's, a minimum)
// or, when taller, what a line of the table vista's font needs with the
// cell's margins.
int AltoFila(const QWidget *vista, int alto);
// The width a text box needs to show muestra (its widest value, such as
// "0000" for a group code) whole in its font, frame and margins included;
// never less than its present width.
int AnchoCaja(const QLineEdit *caja, const QString &muestra);

// Makes the button the cancelling button of its window: Esc there clicks it
// while it is visible and enabled, so the window's own cancel or close runs.
void CancelarConEscape(QAbstractButton *boton);

// The flags of a window owned by another, from its own: a plain window
// becomes a dialog-type one, the kind a window system keeps above its owner
// (X11 marks only such windows transient for their owner, never a plain
// one), with the minimise, maximise and close buttons of a plain window;
// the other flags stay, and a window of another kind (a dialog) is left as
// it is.
Qt::WindowFlags FlagsPropia(Qt::WindowFlags flags);
// Makes ventana a window owned by duenno (with FlagsPropia), so it stays
// above it. Without an owner nothing changes.
void HacerPropia(QWidget *ventana, QWidget *duenno);
// Shows a modeless window over its opener: owned by it (HacerPropia) when
// there is one, then shown with its frame on the available area of its
// screen, raised and activated. The window's position is taken as its
// frame's, so one that fits stays where it was put; one that does not is
// moved left and up only as far as needed, and shrunk only when larger
// than the area.
void MostrarSobre(QWidget *ventana, QWidget *padre);

} // namespace Utiles
