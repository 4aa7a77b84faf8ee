#pragma once
// The label formats a scale may hold in its positions 11 to 20, as the
// cassette window offers them: every format of the database with its text
// set, and the rule that keeps the formats of one scale on one text set.

#include <QString>
#include <QStringList>

#include <vector>

namespace FormatosEtiqueta {

struct Formato
{
    QString numero; // NUMETQ as text
    QString juego;  // SETTXT as text; empty when it has none
};

// Every row of ETIQUETAS in the order of its index NUMETQ, read through a
// connection of its own to the database file (RutaBD).
std::vector<Formato> Leer();

// The text set in use: that of the format in the last non-empty cell of the
// positions; empty when no cell holds a format, or its number is not listed.
QString JuegoEnUso(const QStringList &celdas, const std::vector<Formato> &lista);

// The format numbers to choose from, in list order: those of the text set in
// use, or every one when no cell holds a format.
QStringList Elegibles(const QStringList &celdas, const std::vector<Formato> &lista);

} // namespace FormatosEtiqueta
