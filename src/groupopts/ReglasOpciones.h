#pragma once
// The entry rules of a device's barcode and PLU options.
//
// A PLU code has 7 digits: the operator keys PL_digEn of them (2 to 7) and
// the device puts the fixed part, the other 7 - PL_digEn digits, in front.

#include <QString>
#include <QVariant>

namespace ReglasOpciones {

constexpr int DigitosPlu = 7;
constexpr int MinDigitos = 2;

// Characters of the barcode format mask for EAN-13 and EAN-8.
constexpr int LargoFormatoEan13 = 12;
constexpr int LargoFormatoEan8 = 7;

// The digit count brought into 2 to 7.
int DigitosValidos(int digitos);

// The fixed part shown for a stored PL_pFija (a number, or empty for none)
// and a digit count: zero-filled to 7 - digitos characters.
QString ParteFijaInicial(const QVariant &pFija, int digitos);

// The fixed-part text after the digit count changed to digitos: a longer
// text keeps its first 7 - digitos characters, a shorter one becomes its
// numeric value zero-filled to that width; none when the width is 0.
QString AjustarParteFija(const QString &texto, int digitos);

// The stored PL_pFija of a fixed-part text: empty for an empty text, else
// its numeric value.
QVariant ParteFijaGuardada(const QString &texto);

// A typed character of the format mask: its upper case when that is one of
// C, K, I, B, S, O, Q; a null character (the key is dropped) otherwise.
QChar LetraFormato(QChar c);

} // namespace ReglasOpciones
