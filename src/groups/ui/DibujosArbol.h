#pragma once
// The pictures of the group tree, drawn by code: one per node picture key
// ("scc", "sec", "gpo", "e4t", "vrn", "cja", "dpt") and one per button of
// its panel ("Totales", "Borrar", "Copia", "Nuevo", "Salir").

#include <QIcon>
#include <QString>

namespace DibujosArbol {

// The node picture of that key; a null icon for an unknown key.
QIcon IconoNodo(const QString &clave);
// The picture of the button of that name; a null icon for an unknown name.
QIcon IconoBoton(const QString &boton);

} // namespace DibujosArbol
