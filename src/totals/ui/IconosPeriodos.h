#pragma once
// The pictures of the period browser's buttons, drawn in code.

#include <QIcon>

namespace IconosPeriodos {

enum class Figura {
    Nuevo,
    Cambiar,
    Borrar,
    Acumular,
    Desacumular,
    Sumar,
    Stock,
    DesStock,
    Ver,
    Importar,
    Exportar,
    Salir,
};

// A square picture of lado pixels.
QIcon Icono(Figura figura, int lado = 28);

} // namespace IconosPeriodos
