#pragma once
// The pictures of the period browser's buttons and of the totals viewers'
// currency flags, drawn in code.

#include <QIcon>
#include <QPixmap>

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

// The flag of currency moneda, 30 by 20 pixels: the national one (red,
// yellow, red) for 0, the euro's (twelve yellow stars in a ring on blue)
// for 1.
QPixmap Bandera(int moneda);

} // namespace IconosPeriodos
