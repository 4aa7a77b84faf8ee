/*
 * Makes the named fields and buttons of the settings windows and places their dialogs.
 */
#include "Controles.h"

#include "Nombrados.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace VentanasCanal {

QLineEdit *CampoTexto(QWidget *padre, const QString &nombre)
{
    return Nombrados::Control<QLineEdit>(padre, nombre);
}

QPushButton *Boton(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = Nombrados::Control<QPushButton>(padre, nombre, texto);
    // Qt makes push buttons inside a dialog auto-default unless told otherwise.
    b->setAutoDefault(false);
    return b;
}

void ColocarSobre(QWidget *ventana, const QWidget *opener)
{
    if (!ventana || !opener)
        return;
    // The size must be settled before the height is used for centring.
    ventana->ensurePolished();
    ventana->adjustSize();
    const QRect o = opener->frameGeometry();
    ventana->move(o.left() + o.width() / 3,
                  o.top() + (o.height() - ventana->frameGeometry().height()) / 2);
    Utiles::AjustaVentana(ventana, 0);
}

} // namespace VentanasCanal
