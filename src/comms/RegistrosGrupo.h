#pragma once
// The records a scale group receives besides its PLUs: the group and scale
// configuration, the operators and departments, the ticket header lines, the
// label formats and label texts, and the keyboards; with the small routines
// the manager reads those texts with, and the PLU selection of a PLU-totals
// reception.
//
// The record builders are pure: each takes the values it encodes and gives
// the record's data as the devices take it (Windows-1252 bytes). Texts that
// the manager keeps folded for the devices (operator lines, header lines)
// are held as the Windows-1252 text of the folded bytes, so they go out
// byte for byte. A text longer than its field is cut to it; a Null field
// reads as 0 or the empty text.

#include "db/Recordset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>

namespace RegistrosGrupo {

// A row's field by name (a Null field as an invalid QVariant).
using Fila = std::function<QVariant(const QString &campo)>;
// The fields of the current row of a recordset (valid while it lives).
Fila FilaDe(const Recordset &rs);

// ---- Group configuration (KLD, address 0) ------------------------------------

// The record code of each step 1 to 11.
inline constexpr std::array<int, 12> CodigosConfigGrupo{
    0, 310, 330, 240, 90, 80, 210, 220, 260, 340, 270, 30};
// The data of step paso (1 to 11) from the group's GRUPOS row. Contador is
// the VAT rate (step 4), department (5) or operator slot (11); Departamentos
// the department names (index 0 for department 1); LineaOperador the line of
// the operator text for step 11.
QByteArray ConfigGrupo(int Paso,
                       int Contador,
                       int TipoGrupo,
                       const Fila &Grupo,
                       const QStringList &Departamentos,
                       const QString &LineaOperador);

// ---- Scale configuration (KLD, address NMBZA + 1) ---------------------------

inline constexpr std::array<int, 7> CodigosConfigBalanza{0, 20, 250, 320, 230, 200, 360};
// The data of step paso (1 to 6) from the scale's BZAS row.
QByteArray ConfigBalanza(int Paso, const Fila &Balanza);

// ---- Operators and departments ------------------------------------------------

// One line of the operator text: the name folded as base-line scales print
// it and fitted to 16 characters, then "1" for an apprentice or "0".
QString LineaOperador(const QVariant &Nombre, const QVariant &Aprendiz);
// The operator text of a GRUPOS row: one line per slot 1 to 20 (an empty or
// unknown slot as 16 blanks and its flag), each closed by CR LF. Reads OPERS.
void TextoOperadores(QString &Texto, const Fila &Grupo);
// The names of the group's departments 1 to its department count, from
// DEPTS of the group's section, as stored; "" for a missing one.
void NombresDepartamentos(const Fila &Grupo, QStringList &Nombres);

// ---- Ticket header ---------------------------------------------------------------

// KLD record 300: line Contador of the header as the line "C:2:text"
// (already folded), for a group of type 1 or 4.
QByteArray CabeceraKLD(int TipoGrupo, int Contador, const QString &Linea);
// TORVA command 33: the same line for scale NumBalanza of a group of type 2.
QByteArray CabeceraTVO(int NumBalanza, int Contador, const QString &Linea);

// ---- Label formats and texts ------------------------------------------------------

// Record 420: clears format slot Numero.
QByteArray BorrarFormato(int Numero);
// Record 400: line Linea of the format in slot Numero; Formato is the whole
// format text, whose "00" line gives the characters 3 to 9 every line
// repeats; Contador counts the lines.
QByteArray LineaFormato(int Numero, const QString &Formato, int Contador, const QString &Linea);
// The "00" line a format is sent with when it has none.
QString CabeceraFormato();
// The first line of a format that is not a "00" line.
bool SinCabecera(const QString &PrimeraLinea);
// Record 410 (group type 1; Contador 1 to 20) or 440 (group type 4;
// Contador 1 to 81, nine texts under each of nine groups): label text
// Contador + 20 (21 to 29 for type 4) of the text set Textos, or of the
// fixed texts when there is none.
int CodigoTextoEtiqueta(int TipoGrupo);
int CuantosTextosEtiqueta(int TipoGrupo);
QByteArray TextoEtiqueta(int TipoGrupo, int Contador, const std::optional<QString> &Textos);
// The format text of label format NumEtq ("" when it is Null or has none);
// JuegoTextos becomes the code of its text set ("" for none). Reads
// ETIQUETAS.
QString TextoFormato(const QVariant &NumEtq, QString &JuegoTextos);
// The texts of the set, nothing when JuegoTextos is empty or names no set.
// Reads TEXTOSETQ.
std::optional<QString> TextosJuego(const QString &JuegoTextos);

// ---- Keyboards -----------------------------------------------------------------------

// Widths of the keyboard texts' lines.
inline constexpr int AnchoHardPLU = 11;
inline constexpr int AnchoTaras = 7;
int AnchoTeclado(int TipoGrupo);
// The next line of Texto from Linea (moved past it), trimmed and, when
// shorter than Ancho, filled with "0" on the left; false when it is empty.
bool SiguienteLineaRellena(int &Linea, const QString &Texto, int Ancho, QString &Resultado);
// KLD record of step Paso: 0 (direct PLU key), 40 (tare) or 70 (key
// Contador of the layout, "999" when the line is for a later key or none).
inline constexpr std::array<int, 4> CodigosTeclado{0, 0, 40, 70};
QByteArray TeclaKLD(int Paso, int Contador, const QString &Linea);
// TORVA command 38: key Contador of scale NumBalanza of a group of type 2.
// Nothing when the line's number does not fit its five digits.
std::optional<QByteArray> TeclaTVO(int NumBalanza, int Contador, const QString &Linea);

// ---- Record routines ---------------------------------------------------------------------

// Whether a record received from a cash register ends its data.
bool FinDatosCaja(int Codigo, const QByteArray &Datos);

// A selection and the values bound to it.
struct Consulta
{
    QString sql;
    QVariantList parametros;
};
// The PLUs of the section whose totals a PLU-totals reception asks for:
// types 1 and 4 the code range; type 3 the same range in the numeric order of
// each PLU's barcode (the external one, else prefix and six-digit code), each
// row carrying it in column "bar"; type 2 nothing (an empty text).
Consulta ConsultaPorBarras(int TipoGrupo, int Seccion, qint32 Desde, qint32 Hasta);

} // namespace RegistrosGrupo
