/*
 * Sets up an EditorTeclas window for a 12 x 8 keyboard whose caps are all alike, with its own
 * places for the controls below the taller picture.
 */
#include "TecPRX.h"

#include "DibujosTeclado.h"

ModeloTeclado TecPRX::Modelo()
{
    ModeloTeclado m;
    m.elemento = 2;
    m.columnas = 12;
    m.filas = 8;
    m.teclasPorColumna = 8;
    m.imagenPx = {432, 288};
    m.imagenTw = {120, 720};
    m.esperaMs = 500;
    return m;
}

TecPRX::TecPRX()
    : EditorTeclas(Modelo(), QStringLiteral("TecPRX"))
{}

void TecPRX::Registrar()
{
    VentanasTeclado::Registrar(VentanasTeclado::Editor::TecPRX,
                               [] { return VentanaUnica<TecPRX>(); });
}

QPixmap TecPRX::DibujoTeclado() const
{
    // Cells of 36 pixels fill the 432 x 288 picture given in Modelo(); the cap ignores its
    // position.
    return DibujosTeclado::Teclado(12, 8, 36, [](int, int) {
        return DibujosTeclado::Tapa{QColor(Qt::white), {}, 1};
    });
}

EditorTeclas::Disposicion TecPRX::ColocarControles() const
{
    // The taller picture takes a taller lists panel.
    return {4575, 1620, 2160, 2760, 3000, 3960};
}
