#pragma once
// The keyboard of a grid editor as arithmetic: which cell holds which key,
// which key the mouse is on and where a key's marks go. Everything is in
// twips, measured from the top-left corner of the keyboard picture; the
// windows add the picture's place and convert to pixels.
//
// A model description (ModeloTeclado) tells the editors of the grid family
// apart: the element of GLOB740::TeclasModelo that holds the key count (read
// at every use), the picture's size and place, how many cells it has across
// and down, how many keys run down one column, whether the bottom-right cap
// is one wide key over two cells, and the hold time before a key drags.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QSize>

struct ModeloTeclado
{
    int elemento = 1;          // element of TeclasModelo: the key count
    int columnas = 14;         // cells across the picture
    int filas = 9;             // cells down the picture
    int teclasPorColumna = 9;  // keys numbered down one column
    QSize imagenPx{420, 270};  // the picture, in pixels
    QPoint imagenTw{120, 720}; // its place in the window, in twips
    // The bottom-right cell belongs to its left neighbour's key (one wide
    // key over the two cells).
    bool teclaAncha = false;
    int esperaMs = 250; // hold before a pressed key starts to drag
    // Lines of a keyboard text for keys after the last one up to this
    // element's key count are kept as they came and written back after the
    // keys (0: none kept).
    int conservarHasta = 0;
    // The border of a cell that counts as outside its key (left, top,
    // right, bottom), twips: the marks sit on the inner area's edges.
    QMargins margen{60, 60, 60, 60};
    // Cells printed on the keyboard that hold no key to edit (column, row).
    QList<QPoint> celdasFijas;

    // The key count, read from TeclasModelo now.
    int numTeclas() const;
};

// Where the mouse is on the keyboard picture.
struct PosicionRaton
{
    int col = -1;
    int fila = -1;
    int dx = 0; // offset inside the cell, twips
    int dy = 0;
    bool dentro = false; // well inside a key (not in its border margin)
};

class RejillaTeclado
{
public:
    // anchoTw, altoTw: the picture's size in twips (pixels times TwipsPixelX/Y).
    RejillaTeclado(const ModeloTeclado &m, int anchoTw, int altoTw);

    const ModeloTeclado &modelo() const { return m_m; }
    int AnchoCelda() const { return m_ancho; }
    int AltoCelda() const { return m_alto; }

    // Cell of the 0-based key index k, and the key number of a cell.
    int ColumnaTecla(int k) const { return k / m_m.teclasPorColumna; }
    int FilaTecla(int k) const { return k % m_m.teclasPorColumna; }
    int NumeroTecla(int col, int fila) const { return col * m_m.teclasPorColumna + fila + 1; }
    // True when the cell is on the picture and holds one of the keys that
    // can be edited (not a fixed cell).
    bool TeclaUsable(int col, int fila) const;
    // True when a point (dx, dy) of a cell lies in its inner area, clear of
    // the model's margins.
    bool EnZonaActiva(double dx, double dy) const;

    // The hit test of a mouse position over the picture.
    PosicionRaton SeguirRaton(double x, double y) const;

    // Top-left corner of a key's cell.
    QPoint Celda(int n) const;
    // The type picture of a numbered key: at the top-left corner of the
    // cell's inner area.
    QPoint PonIcono(int n) const;
    // The number label (size tam): at the inner area's bottom-right corner.
    QPoint PonNumero(int n, QSize tam) const;
    // A picture of size tam centred in the cell's inner area; the wide key
    // is centred over its two cells.
    QPoint CentrarImagen(int n, QSize tam) const;

private:
    ModeloTeclado m_m;
    int m_ancho;
    int m_alto;
};
