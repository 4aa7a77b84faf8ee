#pragma once
// The small formatter of the matrix editor: shows a value with a column's
// format pattern.
//
// Patterns: "" shows the value as it is. Date and time patterns use "yyyy",
// "yy", "mm"/"m" (month), "dd"/"d", "hh"/"h", "nn"/"n" (minutes), "ss"/"s";
// any other character stands for itself ("hh:nn" gives "09:05"). Number
// patterns are made of "0", "#", "." and literal characters: the digits after
// the point give the decimals, the zeros before it the least integer digits,
// and the point shows as the decimal separator of the system's settings.

#include "PixoralGlobal.h"

#include <QString>
#include <QVariant>

namespace Pixoral {

// The value's text under the pattern; ok false when the pattern cannot show
// the value (no value, a text that is not a time for a time pattern, ...).
// An empty text is shown empty under any pattern.
PIXORAL_EXPORT QString formatear(const QVariant &valor, const QString &patron, bool *ok = nullptr);

} // namespace Pixoral
