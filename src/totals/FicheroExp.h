#pragma once
// Totals exchange files (".EXP"): sections of one period each, two header
// lines ("*" and the description, "*" and the limits) followed by one line
// per totals row, kind after kind. Two line layouts: the program's own, 50
// characters, and "QTM", 42 characters, the layout of the maker's older
// product. Every field is decimal digits zero-filled to its width (a
// negative value with "-" in its first character); the
// counter block (IMP 10, SCO 10, PES 8, CON 6) closes both layouts.
//
// The reader takes the "QTM" key of operators ("03") and departments ("04")
// from other columns than the writer puts it in, as the older product's
// files have it; such files must keep reading as they always did.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace FicheroExp {

// One totals row as the file carries it.
struct FilaTotal
{
    int Tipo = 0; // total kind 16 to 21
    qint64 Grupo = 0;
    qint64 Seccion = 0;
    qint64 Codi = 0;
    qint64 Hora = 0; // kind 21 only
    qint64 Imp = 0;
    qint64 Sco = 0;
    qint64 Pes = 0;
    qint64 Con = 0;
};

// The line of a row without its line end, in the "QTM" layout when Qtm is
// true. A negative value is "-" and its digits zero-filled to the field's
// width. False, and Linea left alone, when a value does not fit its field:
// such a line would be of a wrong length, and the reader would refuse it
// half-way through the file.
bool TextoLinea(const FilaTotal &Fila, bool Qtm, QString &Linea);

// The limits of a period as a header writes them, "dd/mm/yyyy hh:nn:ss"
// with "/" and ":" whatever the regional settings, and read back by position
// (an invalid QDateTime when the 19 characters are not such a moment).
QString TextoLimite(const QDateTime &Momento);
QDateTime LeerLimite(QStringView Texto);

// The two header lines of a period: "*", the description and, except for
// kind 5, "-" and FechaMostrada (the start in the kind's date format); "*",
// the start, two blanks and the end.
QStringList EscribirCabecera(int TipoPeriodo,
                             const QString &Descr,
                             const QString &FechaMostrada,
                             const QDateTime &Desde,
                             const QDateTime &Hasta);

struct Cabecera
{
    QString Descr;
    QDateTime Desde;
    QDateTime Hasta;
};

// Reads one header: Linea is a line already read (emptied once used) or
// empty, then Siguiente gives the following lines of the file (false at its
// end). Lines before the first header line are skipped; limits and
// description may come in either order but nothing may stand between them.
// True when both were read.
bool LeerCabecera(QString &Linea, const std::function<bool(QString &)> &Siguiente, Cabecera &Cab);

// The period kind of a header's limits: the smallest of 1 (day) to 4 (year)
// whose period holding Desde has exactly these limits, else 5 (other).
int TipoDeLimites(const QDateTime &Desde, const QDateTime &Hasta);

// Reads one totals line: 50 characters in the own layout, 42 in "QTM",
// whose code is that of a kind from PrimerRx to UltimoRx. False for any
// other line. The own layout's section is not read back. Each field is read
// as a number (decimals and an exponent too) and rounded to a whole one, a
// half to the even neighbour; whether the values fit is Cabe's to say.
bool LeerLinea(QStringView Linea, FilaTotal &Fila);

// The largest magnitude of each value a period may hold: what its column
// holds (16 bits for GRUPO and HORA, 32 for the rest) and its field of the
// own layout can write again.
inline constexpr qint64 kMaxGrupo = 9999;
inline constexpr qint64 kMaxCodi = 9999999;
inline constexpr qint64 kMaxCodiHora = 99999; // kind 21
inline constexpr qint64 kMaxHora = 99;
inline constexpr qint64 kMaxImp = 2147483647;
inline constexpr qint64 kMaxSco = 2147483647;
inline constexpr qint64 kMaxPes = 99999999;
inline constexpr qint64 kMaxCon = 999999;

// True when every value of a row read is within those limits.
bool Cabe(const FilaTotal &Fila);

// The width the code of a line read is shown in.
int AnchoCodigo(QStringView Linea, int Tipo);

// A stored counter (Null or a number) plus a value from a file: the value
// itself when nothing was stored.
qint64 SumarValor(const QVariant &Guardado, qint64 Valor);

} // namespace FicheroExp
