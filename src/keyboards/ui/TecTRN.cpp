/*
 * Sets up an EditorTeclas window whose 14 x 8 grid has more cells than the model has keys.
 */
#include "TecTRN.h"

#include "DibujosTeclado.h"

ModeloTeclado TecTRN::Modelo()
{
    ModeloTeclado m;
    m.elemento = 4;
    m.columnas = 14;
    m.filas = 8;
    m.teclasPorColumna = 8;
    m.imagenPx = {420, 240};
    m.imagenTw = {120, 720};
    m.esperaMs = 500;
    return m;
}

TecTRN::TecTRN()
    : EditorTeclas(Modelo(), QStringLiteral("TecTRN"))
{}

QPixmap TecTRN::DibujoTeclado() const
{
    const ModeloTeclado m = Modelo();
    const int teclas = m.numTeclas();
    // With 110 keys, column 13 row 5 gives 109 and gets a cap; row 6 gives 110 and stays bare.
    return DibujosTeclado::Teclado(14, 8, 30, [teclas](int col, int fila) {
        DibujosTeclado::Tapa t;
        // Cells past the last key show no cap.
        if (col * 8 + fila < teclas)
            t.color = QColor(0xC0, 0xC0, 0xC0);
        return t;
    });
}
