#pragma once
// The ticket header text of a device (RazonSo): lines ended by CR LF, each
// "position:size:text", position "C" for a line printed above the ticket
// body and "P" below it, the top lines always first. What the size field
// means and how many lines and characters there are depends on the family
// of the device's printer:
//
//   Soc   base-line scales and cash registers: 6 lines, size = printer font
//         0 to 4; 27 characters in fonts 0 to 2, 21 in fonts 3 and 4.
//   Vrn   VRN scales: 6 lines, size = style 0 normal, 1 double height,
//         2 double width, 3 both; 37 characters in styles 0 and 1, 18 in 2, 3.
//   S4TM  4TM devices: 5 lines, size 1 normal or 0 double height; 26
//         characters.
//
// Reading never refuses a text: sizes, texts and missing or extra lines are
// brought into the family's range, and building always gives the family's
// exact line count.

#include <QString>

#include <vector>

namespace CabeceraTicket {

enum class Familia { Soc, Vrn, S4TM };

struct Linea
{
    qint16 tam = 0; // the family's size value
    QString texto;
    friend bool operator==(const Linea &, const Linea &) = default;
};

struct Cabecera
{
    int lineasArriba = 0;      // lines printed above the body, 0 to the line count
    std::vector<Linea> lineas; // exactly the family's line count
};

int numLineas(Familia f);

// Characters that fit a line of that size.
int capacidad(Familia f, int tam);

// The size a stored size field reads as: its numeric value (0 when it is no
// number) brought to the family's range. Soc: fonts outside 0 to 4 read 0;
// Vrn: 0, 1 and 2 stay, anything else is style 3; S4TM: 1 stays, anything
// else is double height (0).
qint16 tamLeido(Familia f, const QString &campo);

// The size that follows tam when the user steps it (Alt+F): the next font or
// style, back to the first after the last; S4TM toggles.
qint16 tamSiguiente(Familia f, qint16 tam);

// The family's header read from a stored text. The top-line count is the
// position of the last line whose position field is exactly "C"; lines
// beyond the family's count are dropped, missing ones are empty lines of
// size 0 (S4TM: double height, as a stored "0"); texts are cut to the line's
// capacity; only the first two colons of a line separate fields.
Cabecera leer(Familia f, const QString &texto);

// The stored text: the family's count of lines, the first lineasArriba of
// them "C", the rest "P", sizes as decimal digits, texts cut to capacity.
QString construir(Familia f, const Cabecera &c);

} // namespace CabeceraTicket
