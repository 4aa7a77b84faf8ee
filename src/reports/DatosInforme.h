#pragma once
// A report ready to be drawn: its template, the values of its formulas by
// name, and the rows its query gave. It no longer needs the database, so a
// preview can draw it again (another printer, another page size) at will.

#include "Plantilla.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct DatosInforme
{
    PlantillaInforme::Plantilla plantilla;
    // Formula values by name in lower case.
    QHash<QString, QVariant> formulas;
    QStringList columnas;
    QList<QVariantList> filas;
    // The moment the report was made ({#fecha}).
    QDateTime momento;

    QVariant formula(const QString &nombre) const { return formulas.value(nombre.toLower()); }
    // Position of a column of the result (any case), -1 when absent.
    int columna(const QString &nombre) const;
};
