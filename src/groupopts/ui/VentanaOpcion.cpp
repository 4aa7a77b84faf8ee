#include "VentanaOpcion.h"

#include "Utiles.h"
#include "UtilesVentana.h"

#include <QCloseEvent>

VentanaOpcion::VentanaOpcion(QWidget *dueno)
    : QWidget(dueno, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void VentanaOpcion::Mostrar(PadreOpciones &dad)
{
    m_dad = &dad;
    if (m_titulo.isEmpty())
        m_titulo = windowTitle();
    QString titulo = m_titulo;
    Utiles::Reemplaza(QStringLiteral("#N"), dad.txNombre(), titulo);
    setWindowTitle(titulo);
    adjustSize();
    move(dad.Left() + (dad.Width() - width()) / 2, dad.Top() + dad.LasBzasTop() + 48);
    show();
    // Centred on a narrow editor at the screen's edge, it would start off
    // the screen until its activation brings it back: it is kept inside at once.
    Utiles::AjustaVentana(this, 1);
    raise();
}

void VentanaOpcion::Terminar(bool cambio)
{
    if (m_terminada)
        return;
    m_terminada = true;
    if (m_dad) {
        m_dad->QuitarHijo(this, cambio);
        m_dad->SetFocus();
    }
    close();
}

void VentanaOpcion::closeEvent(QCloseEvent *ev)
{
    if (!m_terminada)
        Terminar(false);
    ev->accept();
}

void VentanaOpcion::changeEvent(QEvent *ev)
{
    if (ev->type() == QEvent::ActivationChange && isActiveWindow())
        Utiles::AjustaVentana(this, 1);
    QWidget::changeEvent(ev);
}
