#pragma once
// What the field dialog decides without its window: the rows it shows for
// each kind, the twelve values it exchanges with the editor, and the ranges
// the values of the shown boxes must keep so that the field's line of the
// CAMPOS text (the text the scales receive) has its fixed width.

#include "CampoEtq.h"

#include <QString>
#include <QVariantList>

#include <array>

namespace Etiquetas {

// The twelve values, in their order.
enum IndiceDato : int {
    dTipo,
    dX,
    dY,
    dFuente,
    dRotacion,
    dNumTexto,
    dAltura,
    dLongitud,
    dEspesor,
    dX2,
    dY2,
    dNumLinea,
    kNumDatos
};

// The dialog's rows besides kind and position.
enum class FilaCampo {
    Fuente,
    Rotacion,
    NumTexto,
    Altura,
    Longitud,
    Espesor,
    NumLinea,
    SegundaEsquina
};
bool FilaVisible(int tipo, FilaCampo fila);

// The twelve values of a record, as numbers.
QVariantList DatosDe(const CampoEtq &campo);
// The record of twelve values the dialog gave back (texts of its boxes):
// each converted to a number, the leading number of a text, 0 when none.
CampoEtq CampoDe(const QVariantList &datos);

// Checks the texts of the boxes a kind shows: each must be a whole number
// within its range (X 0-191, Y 0-465, height 0-465, length 1-500, line
// thickness 1-50, rectangle thickness 1-9, second corner within the label
// and not left of or above the first). False at the first that is not:
// indice is its value's index and rango reads " min ..max]".
bool ComprobarRangos(int tipo,
                     const std::array<QString, kNumDatos> &textos,
                     int &indice,
                     QString &rango);

} // namespace Etiquetas
