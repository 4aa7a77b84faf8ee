#pragma once
// What the database fixtures read back to compare: the rows of a query as
// texts, and a query's first value.

#include "db/BaseDatos.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace Consultas {

// One text per row, its fields joined by "|", a Null shown as "-".
QStringList Filas(BaseDatos &db, const QString &sql, const QVariantList &param = {});
// The first field of the first row; an invalid QVariant when there is none.
QVariant Valor(BaseDatos &db, const QString &sql, const QVariantList &param = {});

} // namespace Consultas
