/*
 * Keeps a pointer to the main window and the function that makes it, so other windows can reach it
 * without owning it.
 */
#include "VentanaPrincipal.h"

#include "Registrado.h"

#include <QPointer>
#include <QWidget>

namespace VentanaPrincipal {
namespace {

struct Principal
{
    // Becomes null when the window is destroyed, after which Instancia makes a new one.
    QPointer<QWidget> ventana;
    std::function<QWidget *()> crear;
};

Principal &principal()
{
    static Registrado<Principal> p;
    return *p;
}

} // namespace

QWidget *Existente()
{
    return principal().ventana;
}

QWidget *Instancia()
{
    Principal &p = principal();
    if (!p.ventana && p.crear)
        p.ventana = p.crear();
    return p.ventana;
}

void Poner(QWidget *ventana)
{
    principal().ventana = ventana;
}

void RegistrarFabrica(std::function<QWidget *()> crear)
{
    principal().crear = std::move(crear);
}

} // namespace VentanaPrincipal
