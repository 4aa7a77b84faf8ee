/*
 * Paints the pictures of the keyboard editors at run time with QPainter. The helper tira lays out
 * a sheet of equal cells and calls a small painter for each one; Tipos, Numeros and Funciones
 * build their sheets through it and keep them in function-local statics, so a sheet is painted
 * once, on the first call, and a QGuiApplication must exist by then. Cells are counted row by row
 * from 0, both when a sheet is painted and when Celda cuts one out. Teclado, Marco and Cursor
 * paint a new pixmap on every call.
 */
#include "DibujosTeclado.h"

#include "DibujosEdiGrupo.h"

#include <QPainter>

namespace DibujosTeclado {

namespace {

const QColor kGris(0xC0, 0xC0, 0xC0);
const QColor kGrisOscuro(0x80, 0x80, 0x80);

// A raised cap with a short legend.
void tapa(QPainter &p, const QRect &r, const QColor &color, const QString &rotulo)
{
    p.fillRect(r, color);
    // Light lines on the top and left, dark ones on the bottom and right, give the raised look.
    // The dark lines come second and so take the two corners they share with the light ones.
    p.setPen(color.lighter(150));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(color.darker(170));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (rotulo.isEmpty())
        return;
    QFont f = p.font();
    // Four characters or more get the small font: "VOID" and "ON LINE" are drawn at 7 pixels,
    // "TOT" and "000" at 9.
    f.setPixelSize(rotulo.size() > 3 ? 7 : 9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, rotulo);
}

// The cell painter gets a rectangle one pixel inside the cell, which leaves a grey border around
// it. Cell 9 of a sheet of 6 columns and 24-pixel cells is column 3, row 1: it starts at (72, 24)
// and its painter gets 22 x 22 pixels at (73, 25).
Tira tira(int columnas,
          int filas,
          int lado,
          const std::function<void(QPainter &, QRect, int)> &celda)
{
    Tira t;
    t.columnas = columnas;
    t.filas = filas;
    t.dibujo = QPixmap(columnas * lado, filas * lado);
    t.dibujo.fill(kGris);
    QPainter p(&t.dibujo);
    for (int i = 0; i < columnas * filas; ++i)
        celda(
            p,
            QRect((i % columnas) * lado, (i / columnas) * lado, lado, lado).adjusted(1, 1, -1, -1),
            i);
    return t;
}

// The legends of the function sheet, in palette order.
QStringList rotulosFunciones(bool espanol, bool cambioPrecio)
{
    QStringList r{QStringLiteral("TOT"), QStringLiteral("C"),
                  QStringLiteral("X"),   espanol ? QStringLiteral("DEV") : QStringLiteral("VOID"),
                  QStringLiteral("PLU"), QStringLiteral("T"),
                  QStringLiteral("F"),   QStringLiteral("AV"),
                  QStringLiteral(">0<"), QStringLiteral("PE"),
                  QStringLiteral("PL"),  QStringLiteral("PB"),
                  QStringLiteral("BT"),  QStringLiteral("EF"),
                  QStringLiteral("CH"),  QStringLiteral("TC"),
                  QStringLiteral("TK"),  QStringLiteral("RT"),
                  QStringLiteral("(-)"), espanol ? QStringLiteral("DES") : QStringLiteral("SCO"),
                  QStringLiteral("TM")};
    // The 21 legends above and these three make 24, one for each cell of the 6 x 4 sheet.
    // Funciones reads a legend for every cell, so a shorter list needs an empty string in the free
    // place.
    if (espanol)
        r << QStringLiteral("CAD") << QStringLiteral("EUR") << QStringLiteral("CP");
    else if (cambioPrecio)
        r << QStringLiteral("EUR") << QStringLiteral("CP") << QStringLiteral("ON LINE");
    else
        r << QStringLiteral("EUR") << QStringLiteral("ON LINE") << QString();
    return r;
}

} // namespace

// The copy includes the cell's grey border. The index is not checked: it must be below columnas *
// filas.
QPixmap Tira::Celda(int i) const
{
    const int w = dibujo.width() / columnas;
    const int h = dibujo.height() / filas;
    return dibujo.copy((i % columnas) * w, (i / columnas) * h, w, h);
}

const Tira &Tipos()
{
    static const Tira t = tira(7, 1, 16, [](QPainter &p, QRect r, int i) {
        static const QColor colores[] = {QColor(0xE0, 0xE0, 0xE0),
                                         QColor(0x00, 0x80, 0x00),
                                         QColor(0x00, 0x00, 0xFF),
                                         QColor(0xFF, 0x00, 0x00),
                                         QColor(0xFF, 0x00, 0xFF),
                                         QColor(0x40, 0x40, 0x40),
                                         QColor(0xFF, 0xA0, 0x00)};
        static const char *const rotulos[] = {"1", "PLU", "", "T", "D", "TOT", "F"};
        p.fillRect(r, colores[i]);
        QFont f = p.font();
        // Cells 1 and 5 carry three letters in 16 pixels and need the smaller font. Cell 5 also
        // has a face, drawn 3 pixels lower than that of cell 2 to leave room for its text at the
        // top.
        f.setPixelSize(i == 1 || i == 5 ? 6 : 10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(i == 0 ? Qt::black : Qt::white);
        if (i == 2 || i == 5) {
            // An operator's face.
            p.setBrush(Qt::yellow);
            p.drawEllipse(QRect(r.left() + 4, r.top() + (i == 5 ? 6 : 3), 7, 7));
            p.setBrush(Qt::NoBrush);
        }
        p.drawText(r,
                   i == 5 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter,
                   QString::fromLatin1(rotulos[i]));
    });
    return t;
}

const Tira &Numeros()
{
    static const Tira t = tira(4, 3, 24, [](QPainter &p, QRect r, int i) {
        tapa(p,
             r,
             QColor(0x80, 0xC0, 0x80),
             i == 10   ? QStringLiteral("00")
             : i == 11 ? QStringLiteral("000")
                       : QString::number(i));
    });
    return t;
}

const Tira &Funciones(bool espanol, bool cambioPrecio)
{
    static const auto hacer = [](bool es, bool cp) {
        const QStringList rotulos = rotulosFunciones(es, cp);
        return tira(6, 4, 24, [rotulos](QPainter &p, QRect r, int i) {
            if (rotulos.at(i).isEmpty())
                return; // the blank last cell of the other countries' sheet
            tapa(p, r, QColor(0xFF, 0xC0, 0x60), rotulos.at(i));
        });
    };
    // The first call paints all three sheets, whichever is asked for. Spain's sheet takes
    // precedence: cambioPrecio has no effect on it.
    static const Tira es = hacer(true, false);
    static const Tira otros = hacer(false, false);
    static const Tira otrosCp = hacer(false, true);
    return espanol ? es : cambioPrecio ? otrosCp : otros;
}

QPixmap Teclado(int columnas, int filas, int lado, const std::function<Tapa(int, int)> &tapaDe)
{
    QPixmap img(columnas * lado, filas * lado);
    img.fill(kGrisOscuro);
    QPainter p(&img);
    // Columns are painted from left to right, so a wide cap is already there when its right
    // neighbour is asked for. tapaDe must give that neighbour an invalid colour, or its cap covers
    // part of the wide one.
    for (int c = 0; c < columnas; ++c)
        for (int f = 0; f < filas; ++f) {
            const Tapa t = tapaDe(c, f);
            if (!t.color.isValid())
                continue;
            tapa(p,
                 QRect(c * lado, f * lado, t.celdas * lado, lado).marginsRemoved(t.hueco),
                 t.color,
                 t.rotulo);
        }
    return img;
}

QPixmap Papelera(bool transparente)
{
    // The group editor's trash can, on grey unless it is to be transparent.
    const QPixmap cubo = DibujosEdiGrupo::Papelera();
    if (transparente)
        return cubo;
    QPixmap img(cubo.size());
    img.fill(kGris);
    // The temporary painter ends with this statement, before the pixmap is returned.
    QPainter(&img).drawPixmap(0, 0, cubo);
    return img;
}

QPixmap Marco(int lado)
{
    QPixmap img(lado, lado);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QPen(Qt::yellow, 3));
    // The 3-pixel pen reaches one pixel to each side of its line, so the inset keeps the frame
    // whole: with lado 40 the lines run at 1 and 38 and cover pixels 0 to 2 and 37 to 39.
    p.drawRect(QRect(1, 1, lado - 3, lado - 3));
    return img;
}

QPixmap Cursor(int lado)
{
    QPixmap img(lado + 2, lado + 2);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QPen(Qt::red, 2));
    // With lado 24 the picture is 26 pixels wide, one more than the cell on each side; whoever
    // places it has to start one pixel up and to the left of the cell.
    p.drawRect(QRect(1, 1, lado, lado));
    return img;
}

} // namespace DibujosTeclado
