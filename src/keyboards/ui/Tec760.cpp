/*
 * Sets up an EditorTeclas window for 84 keys: Modelo() gives the constructor its grid,
 * DibujoTeclado() paints a matching picture, and Registrar() leaves VentanasTeclado a factory that
 * gets the window through VentanaUnica.
 */
#include "Tec760.h"

#include "DibujosTeclado.h"

ModeloTeclado Tec760::Modelo()
{
    ModeloTeclado m;
    m.elemento = 5;
    m.columnas = 14;
    m.filas = 6;
    m.teclasPorColumna = 6;
    // 14 columns and 6 rows of 30-pixel cells, the cell size DibujoTeclado() passes; change the
    // two together or the caps drift from the keys.
    m.imagenPx = {420, 180};
    m.imagenTw = {120, 1560};
    m.esperaMs = 500;
    m.conservarHasta = 4;
    return m;
}

Tec760::Tec760()
    : EditorTeclas(Modelo(), QStringLiteral("Tec760"))
{}

void Tec760::Registrar()
{
    VentanasTeclado::Registrar(VentanasTeclado::Editor::Tec760,
                               [] { return VentanaUnica<Tec760>(); });
}

QPixmap Tec760::DibujoTeclado() const
{
    // Grey caps, a blue column of operators, an orange column and block of
    // functions and a green numeric block.
    static const char *const naranja10[6] = {"^", "T", "VOID", "PB", "PLU", "C"};
    static const char *const derecha[6][3] = {{"-/x", "+/x", "F"},
                                              {"FIX", "SP", "PT"},
                                              {"7", "8", "9"},
                                              {"4", "5", "6"},
                                              {"1", "2", "3"},
                                              {"0", "00", "PRN"}};
    // Both legend tables are static, so the lambda reads them without a capture. Columns 11 to 13
    // index `derecha` from 0: column 13, row 5 reads derecha[5][2], "PRN".
    return DibujosTeclado::Teclado(14, 6, 30, [](int col, int fila) {
        DibujosTeclado::Tapa t;
        if (col <= 8) {
            t.color = QColor(0xC0, 0xC0, 0xC0);
        } else if (col == 9) {
            t.color = QColor(0x60, 0x80, 0xFF);
            t.rotulo = QStringLiteral("Op%1").arg(fila + 1);
        } else if (col == 10) {
            t.color = QColor(0xFF, 0xA0, 0x40);
            t.rotulo = QString::fromLatin1(naranja10[fila]);
        } else {
            t.color = fila <= 1 ? QColor(0xFF, 0xA0, 0x40) : QColor(0x60, 0xC0, 0x60);
            t.rotulo = QString::fromLatin1(derecha[fila][col - 11]);
        }
        return t;
    });
}

EditorTeclas::Disposicion Tec760::ColocarControles() const
{
    return {3855, 1035, 1560, 2040, 2280, 3240};
}
