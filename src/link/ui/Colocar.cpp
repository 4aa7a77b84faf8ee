/*
 * Sizes a dialog to its contents and places it over its opener; a null pointer for either one does
 * nothing.
 */
#include "Colocar.h"

#include "Utiles.h"

#include <QWidget>

void ColocarSobre(QWidget *ventana, const QWidget *opener)
{
    if (!ventana || !opener)
        return;
    ventana->ensurePolished();
    ventana->adjustSize();
    const QRect o = opener->frameGeometry();
    ventana->move(o.left() + o.width() / 3,
                  o.top() + (o.height() - ventana->frameGeometry().height()) / 2);
    Utiles::AjustaVentana(ventana, 0);
}
