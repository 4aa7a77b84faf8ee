#pragma once
// Small helpers shared by many windows: code masks, font and print-size
// names, line reading and a few conversions. The registry of open
// item-history windows and the list helpers are in Glob740VerFils.h of the
// UI library.

#include <QString>
#include <QVariant>

#include <optional>

namespace GLOB740 {

// The key of an item-history window: total kind (three digits) and item
// code (seven digits).
QString ClaveVerFils(int tipo, qint32 codigo);

// Drops the first n characters; "" when n is not below the length.
void QuitarIzquierda(QString &texto, int n);
// Reads the line that starts at pos (1-based) up to the next CR LF and moves
// pos past it; without a CR LF takes the rest and sets pos to length + 1.
void SiguienteLinea(int &pos, QString &linea, const QString &texto);

QString MascaraCodigo(int tipo);
// "Date(y,m,d)" for a report selection formula, "Date(0,0,0)" when no date.
QString FechaInforme(const QVariant &fecha);
// The number a text holds by the regional rules (Conversiones::NumeroRegional),
// 0 when none.
double ValorTexto(const QString &texto);
// "1" when the value is true, "0" otherwise (empty and null give "0").
QString BitTexto(const QVariant &valor);
QString NombreFuente(int n);

// Label text num (1..40). Texts 21 to 40 come from the text set juego (line
// num - 20, "" when missing) when one is given, else from TextosFijos.
QString TextoFijo(int num, const std::optional<QString> &juego = std::nullopt);
// Stores text num: in line num - 20 of the set (rebuilt as exactly twenty
// lines joined by CR LF) when num is 21..40 and a set is given, else in
// TextosFijos.
void PonerTextoFijo(int num, const QString &texto, std::optional<QString> *juego = nullptr);
QString NombreTamLetra(int n);

} // namespace GLOB740
