#pragma once
// Small text helpers shared by the keyboard texts and the default layouts:
// fixed-width numbers, CR LF lines and the two ways the keyboard texts read a
// number (a whole field that must be numeric, and a leading number).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace LecturaTeclado {

// The lines of a text cut at CR LF. A text ending in CR LF has no empty last
// line; an empty text has no lines.
QStringList Lineas(const QString &texto);

// s without leading and trailing blanks (spaces only, as the scales' texts
// are padded).
QStringView Recortar(QStringView s);

// The value of a field that is a number as a whole: blanks around it, an
// optional sign, digits with an optional decimal part and exponent. A
// fraction is rounded to the nearest whole number, a half to the even one.
// Nothing when the field is not such a number or is too large to matter.
std::optional<qint64> ValorNumerico(QStringView s);

// The leading number of a text as the original's Val reads it (blanks
// skipped, stops at the first character that cannot continue the number,
// 0 when there is none), rounded as above; a huge value saturates.
qint64 ValInicial(QStringView s);

} // namespace LecturaTeclado
