#pragma once
// The alphabetic PLU search: the PLUs of a section whose name, upper-cased,
// begins with the typed text upper-cased (Unicode case, so "ñ" finds "Ñ";
// blanks kept, every character taken as itself), ordered by name. The text
// is bound as a value, never part of the query.

#include "db/BaseDatos.h"

#include <QList>
#include <QString>

namespace BusquedaAlfa {

struct Entrada
{
    qint32 codigo = 0;
    QString nombre; // "" for a Null name
};

// Nothing for a text of blanks only.
QList<Entrada> Buscar(BaseDatos &Db, int seccion, const QString &texto);

// The list's text of an entry: the code in seven digits, two blanks, the
// name; and the code back from such a text (the number before the first
// blank).
QString TextoEntrada(const Entrada &e);
qint32 CodigoDe(const QString &texto);

} // namespace BusquedaAlfa
