#include "Tec795.h"

#include "DibujosTeclado.h"

namespace {

constexpr int kLado = 44; // a cap's cell, pixels

// The printed pad: columns 3 to 6 of rows 5 to 7, and the clear key.
const char *const kTeclado[3][4] = {
    {"7", "8", "9", "0"}, {"4", "5", "6", "00"}, {"1", "2", "3", "000"}};
constexpr QPoint kBorrar(7, 7);

} // namespace

ModeloTeclado Tec795::Modelo()
{
    ModeloTeclado m;
    m.elemento = 3;
    m.columnas = 10;
    m.filas = 8;
    m.teclasPorColumna = 8;
    m.imagenPx = {10 * kLado, 8 * kLado};
    m.imagenTw = {120, 720};
    m.esperaMs = 500;
    m.margen = {75, 75, 135, 135};
    for (int col = 3; col <= 6; ++col)
        for (int fila = 5; fila <= 7; ++fila)
            m.celdasFijas << QPoint(col, fila);
    m.celdasFijas << kBorrar;
    return m;
}

Tec795::Tec795()
    : EditorTeclas(Modelo(), QStringLiteral("Tec795"))
{}

void Tec795::Registrar()
{
    VentanasTeclado::Registrar(VentanasTeclado::Editor::Tec795,
                               [] { return VentanaUnica<Tec795>(); });
}

QPixmap Tec795::DibujoTeclado() const
{
    // White faces 5 pixels in from a cell's left and top and 9 from its
    // right and bottom: the keys' active area. The fixed cells are grey and
    // carry their legends.
    return DibujosTeclado::Teclado(10, 8, kLado, [](int col, int fila) {
        DibujosTeclado::Tapa t;
        t.hueco = {5, 5, 9, 9};
        t.color = QColor(Qt::white);
        if (col >= 3 && col <= 6 && fila >= 5) {
            t.color = QColor(0xC0, 0xC0, 0xC0);
            t.rotulo = QString::fromLatin1(kTeclado[fila - 5][col - 3]);
        } else if (QPoint(col, fila) == kBorrar) {
            t.color = QColor(0xFF, 0xA0, 0x40);
            t.rotulo = QStringLiteral("CL");
        }
        return t;
    });
}

EditorTeclas::Disposicion Tec795::ColocarControles() const
{
    // The taller picture takes a taller lists panel; the direct-PLU list
    // takes the height gained.
    return {5565, 2655, 3150, 3870, 4110, 5070};
}
