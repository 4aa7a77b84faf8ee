#pragma once
// The node model of the group tree, apart from its window: the kinds of
// node, their keys and labels, the reading of an edited label, and the
// storing of an edited label in the node's row. A label reads "(number) name",
// the number zero-filled to the width of its kind's key; the widths bound the
// numbers the tree can tell apart.

#include "db/BaseDatos.h"
#include "db/ErrorBD.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class Recordset;

namespace NodosArbol {

// Kinds of node; 0 is no node at all.
enum Tipo : int { Ninguno = 0, Seccion = 1, GrupoBalanzas = 2, GrupoCajas = 3, Departamento = 4 };

// Digits of the number in a label: 3 sections, 4 groups, 2 departments; 0
// for any other kind.
int AnchoNumero(int tipo);
// The highest number a kind's key holds (999, 9999, 99); 0 for any other kind.
int MaximoNumero(int tipo);
// Text 10770 for a number past the highest of its kind.
QString TextoFueraDeRango(int tipo);

// "S" + 3 digits, "G" / "C" + 4 digits, "D" + 5 digits (section × 100 +
// department) for kinds 1 to 4; "" for any other kind.
QString ClaveNodo(int tipo, qint64 numero);
// "(" + numero zero-filled to ancho + ") " + nombre.
QString TextoEtiqueta(qint64 numero, int ancho, const QString &nombre);

// An edited label. With a number, nombre is the text after its ")" trimmed;
// without one, nombre is the whole text.
struct Etiqueta
{
    std::optional<int> numero;
    QString nombre;
};

// Reads "(n) name": "(" first, the first ")" at position 6 or before, and
// one to four digits between them. Anything else is all name.
Etiqueta LeerEtiqueta(const QString &texto);
// The label as a node of that kind takes it, or nothing when the edit is
// refused: an empty text, a number without a name, or a number past the
// kind's highest.
std::optional<Etiqueta> EtiquetaAceptable(int tipo, const QString &texto);

// Where a node's label is stored: the row found on tabla by indice with
// clave, its number and name columns.
struct FilaNodo
{
    int tipo = Ninguno;
    QString tabla;
    QString indice;
    QVariantList clave;
    QString campoNumero;
    QString campoNombre;
};

// Carries a renumbering into the rows that name the old number; runs inside
// the renaming's transaction, and an error it raises undoes the whole edit.
using Arrastre = std::function<void(BaseDatos &Db, int Viejo, int Nuevo)>;

struct Renombre
{
    bool aceptado = false;
    QString texto;                // the node's new label when accepted
    int numero = 0;               // the row's number after the edit
    std::optional<ErrorBD> error; // a write the database refused
    QString aviso;                // why the edit was refused, to tell the user
};

// Stores an accepted label in the node's row, in one transaction with the
// carrying of a new number. A row that is not there refuses the edit; an
// engine error rolls everything back and comes back in error.
Renombre RenombrarFila(BaseDatos &Db,
                       const FilaNodo &Fila,
                       const Etiqueta &e,
                       const Arrastre &arrastre = {});

// Every field of destino's pending row takes the value of the same position
// in origen's current row (two recordsets on one table).
void CopiarCampos(Recordset &destino, const Recordset &origen);

} // namespace NodosArbol
