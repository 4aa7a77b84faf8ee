#pragma once
// The run-time questions of an automatic process, asked through the dialog
// service as request kinds of their own: the prompt window registers itself
// for them, and tests answer them with a script. A number comes back as its
// decimal text, a text as it is, a date range as two dates (TextoFechas).

#include <QDateTime>
#include <QString>

namespace PeticionesMacro {

inline const QString kPromptNum = QStringLiteral("EnParMac.PromptNum");
inline const QString kPromptStr = QStringLiteral("EnParMac.PromptStr");
inline const QString kPromptFch = QStringLiteral("EnParMac.PromptFch");

// Each asks the question and returns whether the user confirmed; the answer
// is set only then.
bool PromptNum(const QString &Pregunta, qint32 &Valor);
bool PromptStr(const QString &Pregunta, QString &Texto);
bool PromptFch(const QString &Pregunta, QDateTime &Desde, QDateTime &Hasta);

// A date range as an answer carries it ("dd/mm/yyyy|dd/mm/yyyy"), and back;
// false when the text is not two dates.
QString TextoFechas(const QDateTime &Desde, const QDateTime &Hasta);
bool LeerFechas(const QString &Texto, QDateTime &Desde, QDateTime &Hasta);

} // namespace PeticionesMacro
