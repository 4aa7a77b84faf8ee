#pragma once
// Marks inside texts: counts with plural endings ("#", "+es", "+s", "+n"),
// names of groups and sections ("#G12", "#S3") and parts of a date ("#D",
// "#M", "#A", "#H"); and the fixed texts a report receives as formulas.

#include "db/BaseDatos.h"
#include <QDate>
#include <QList>

#include <QString>

#include <functional>
#include <optional>

namespace GLOB740 {

// "#" becomes n; "+es", "+s" and "+n" become "es", "s" and "n" when n is 2 or
// more and vanish otherwise (so 0 and 1 both read singular).
void Plural(QString &Texto, int n);

// Reads field Campo of the row whose key on index Indice of table Tabla is
// Codigo. std::nullopt when there is no such row (or the table cannot be
// read); a Null field reads as "".
using BuscaNombre = std::function<std::optional<QString>(
    const QString &Tabla, const QString &Indice, const QString &Campo, qint64 Codigo)>;

// Replaces every Marca followed by its whole run of digits (none reads as 0)
// with the name found under that code. One pass over the text as given: a
// mark is never read as the prefix of a longer one ("#G1" leaves "#G12"
// alone) and the names put in are not searched again, so a name holding a
// mark cannot make the replacement run on. A code with no row keeps its mark
// as written.
void SustituirMarca(const BuscaNombre &Db,
                    const QString &Marca,
                    const QString &Tabla,
                    const QString &Indice,
                    const QString &Campo,
                    QString &Texto);

// The text with its group names ("#G", table GRUPOS by CODGPO, field NOMGPO),
// section names ("#S", SECCS by NMSECC, NOMSEC), day "#D" and month "#M" (two
// digits), year "#A" (four digits) and week number "#H" (two digits, see
// NumeroSemana) of Fecha. All marks are found in one pass over the text as
// given.
QString ExpandirMacros(const QString &Texto, QDate Fecha, const BuscaNombre &Db);
// The same with the names read from the database at RutaBD.
QString ExpandirMacros(const QString &Texto, QDate Fecha);

// Names read from an open database: the table opened on its index, the code
// sought, the field read.
BuscaNombre NombresDeBase(const BaseDatos &Db);

// Week number of Fecha: week 1 ends on the first last-day-of-week of the year
// (the first day of the week as the regional settings say); a date after the
// year's last such day belongs to week 1 of the next year. The caller's date
// is left as it was.
int NumeroSemana(QDate Fecha);

// One fixed text of a report: formula number Indice, named Nombre ("RPT" and
// two digits), holding Texto.
struct FormulaInforme
{
    int Indice = 0;
    QString Nombre;
    QString Texto;
    // The formula as the report takes it: RPT00="text".
    QString Formula() const;
};

// The fixed texts of a report: the block is the number at the start of the
// report's tag (0 when it has none) times 100; entries Block, Block + 1 ...
// (one final "'" removed) up to the first missing or empty one become
// formulas Primera, Primera + 1 ... named RPT00, RPT01 ... The formulas below
// Primera belong to the caller.
QList<FormulaInforme> TextosInforme(int Primera, const QString &TagInforme);

} // namespace GLOB740
