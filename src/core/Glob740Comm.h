#pragma once
// Texts shared between the program and its devices: the texts of the error
// code a communication task ends with, and the devices' character set.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace GLOB740 {

// The heading, explanation and possible causes of a communication error
// code: 1 to 31 the link and channel errors, 32 a database error under a
// task, 33 a PLU left unsent because a value did not fit its record, 100 to 199 the code the
// devices answered (code - 100), 200 and above the code the modem answered (code - 200). Texts a
// code does not name are "".
void TextoErrorComm(int Codigo, QString &Titulo, QString &Texto, QString &Causa);

// Replaces every Viejo in Texto by Nuevo.
void CambiarCaracter(QChar Viejo, QChar Nuevo, QString &Texto);

// Texto as the devices of group type TipoGrupo print it: the national letters
// each device type places elsewhere ("Ñ" "ñ" "Ç" "ç" "¿"), accented vowels as
// plain vowels, loose accent marks as blanks, "ª" "º" "¡" as "a" "o" "!" and
// the euro sign as byte 127; then the bytes, one per character
// (Windows-1252; a character it lacks becomes "?").
QByteArray TextoParaBalanza(int TipoGrupo, const QString &Texto);

} // namespace GLOB740
