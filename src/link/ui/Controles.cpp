#include "Controles.h"

#include "Utiles.h"
#include "UtilesVentana.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace VentanasCanal {

QLineEdit *CampoTexto(QWidget *padre, const QString &nombre)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(nombre);
    return c;
}

QPushButton *Boton(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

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

} // namespace VentanasCanal
