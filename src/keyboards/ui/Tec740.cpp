#include "Tec740.h"

#include "DibujosTeclado.h"

ModeloTeclado Tec740::Modelo()
{
    ModeloTeclado m;
    m.elemento = 1;
    m.columnas = 14;
    m.filas = 9;
    m.teclasPorColumna = 9;
    m.imagenPx = {420, 270};
    m.imagenTw = {120, 720};
    m.teclaAncha = true;
    m.esperaMs = 250;
    return m;
}

Tec740::Tec740()
    : EditorTeclas(Modelo(), QStringLiteral("Tec740"))
{}

void Tec740::Registrar()
{
    VentanasTeclado::Registrar(VentanasTeclado::Editor::Tec740,
                               [] { return VentanaUnica<Tec740>(); });
}

QPixmap Tec740::DibujoTeclado() const
{
    // Grey keys, an orange block top right (an "F" on its first cap) and a
    // green numeric block bottom right with one wide PRINT cap.
    static const char *const numeros[4][3] = {
        {"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", "PRINT", ""}};
    return DibujosTeclado::Teclado(14, 9, 30, [](int col, int fila) {
        DibujosTeclado::Tapa t;
        if (col <= 10) {
            t.color = QColor(0xC0, 0xC0, 0xC0);
        } else if (fila <= 4) {
            t.color = QColor(0xFF, 0xA0, 0x40);
            if (col == 11 && fila == 0)
                t.rotulo = QStringLiteral("F");
        } else if (fila == 8 && col == 13) {
            t.color = QColor(); // under the wide cap
        } else {
            t.color = QColor(0x60, 0xC0, 0x60);
            t.rotulo = QString::fromLatin1(numeros[fila - 5][col - 11]);
            if (fila == 8 && col == 12)
                t.celdas = 2;
        }
        return t;
    });
}
