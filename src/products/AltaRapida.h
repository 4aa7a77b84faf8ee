#pragma once
// Fast PLU creation without its window: the settings it works with (field
// modes, remembered values, code prefix, size of the price grid), the code
// composed from the prefix, the checks of its fields, what a key does to a
// price cell, and the new PLU stored with its stock rows.
//
// Secondary fields are numbered as the settings keep them: 0 unit of sale
// (a list position, -1 for none), 1 department, 2 label format, 3 barcode
// prefix, 4 days 1, 5 days 2 (texts).

#include "PLU.h"
#include "db/BaseDatos.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace AltaRapida {

inline constexpr int NumCampos = 6;
inline constexpr int LargoCodigo = 7;

enum Campo : int { Unidad = 0, Depto, Formato, Barras, Dias1, Dias2 };
// What a secondary field does after each PLU.
enum Modo : int { Limpiar = 0, Mantener = 1, Fijar = 2 };

// ---- Settings ------------------------------------------------------------------

// The modes of CamposAltaModo, six of them; a missing one is Limpiar.
std::array<int, NumCampos> Modos();
void PonerModos(const std::array<int, NumCampos> &modos);
// The remembered unit: a list position 0 to 2, or -1 (also for a value
// that is no list position).
int UnidadRecordada();
// The remembered text of field i (1 to 5).
QString TextoRecordado(int i);
// Remembers the value of field i: the unit's position (-1 for none) or a
// field's text.
void RecordarCampo(int i, const QVariant &valor);

// ---- The code ------------------------------------------------------------------

// How many digits the user types after the prefix.
int LargoTecleado(const QString &prefijo);
// The 7-digit code text of what the code field holds: a text of 7 digits
// that begins with the prefix is already a code and stays as it is; any
// other run of digits is the number typed after the prefix, written with
// zeros to fill the code. None when the text is empty, holds anything but
// digits, or its number does not fit after the prefix.
std::optional<QString> CodigoCompuesto(const QString &prefijo, const QString &texto);
// A composed code above 2 (codes 1 and 2 are the scales' own).
bool CodigoValido(const QString &prefijo, const QString &texto);

// ---- Field checks ------------------------------------------------------------

// The text is a number (an empty text is not).
bool EsNumero(const QString &texto);
// A label format from 1 to 20.
bool FormatoValido(const QString &texto);
// The section has that department.
bool DeptoExiste(BaseDatos &Db, int seccion, const QString &depto);
// A department or label format as it stands after leaving its field: two
// digits, "00" for an empty field.
QString DosDigitos(const QString &texto);

// ---- The price grid ------------------------------------------------------------

inline constexpr int LargoCelda = 8;

// What a key does to a price cell: the cell's new text, or none when the key
// is not taken (the cell and its started flag stay as they are). tecla is a
// Qt key code, car the character typed. A taken key starts the cell; while
// the cell is not started, a digit replaces its content. "." and "," add the
// decimal separator sep once, only when the currency has decimals.
std::optional<QString> TeclaCelda(const QString &celda,
                                  bool iniciada,
                                  int tecla,
                                  QChar car,
                                  const QString &sep,
                                  bool conDecimales);

// ---- Storing -------------------------------------------------------------------

// What the window holds for one new PLU.
struct Articulo
{
    int seccion = 0;
    QString prefijo;
    QString codigo;
    QString nombre;
    // precios[t][p]: the cell of tariff t and price p, as typed.
    QList<QStringList> precios;
    int unidad = -1;
    QString depto;
    QString formato;
    QString barras;
    QString dias1;
    QString dias2;
};

// The new row: the defaults of a new PLU, then the window's values. Only
// prices inside the grid of numPrecios x numTarifas are taken; every other
// price, and an empty or non-numeric cell, is 0.
PLU FilaNueva(const Articulo &a, int numPrecios, int numTarifas);

// Stores the new PLU and a zero stock row in every warehouse, all in one
// transaction: on any error (3022 for a code the section already has)
// nothing is stored and the error reaches the caller.
void Alta(BaseDatos &Db, const PLU &p);
// A stock row with zero counters for the PLU in every warehouse.
void CrearStock(BaseDatos &Db, int seccion, qint32 codigo);

} // namespace AltaRapida
