#pragma once
// What a report receives from the program as texts, read into values: the
// formulas ("Desde= 0000012", "DesdeStr = \"POLLO\"", "FchDd= Date(2026,3,5)"),
// the selection formula ("{QNFDEP.TIPO}= 1 AND {QNFDEP.CODI}= 42") and the
// sort fields ("+{PLUSES.CODPLU}"). Each formula becomes a named value that
// the template's query binds by name and its fields print; nothing the user
// typed ever becomes query text.

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace FormulasInforme {

struct Formula
{
    QString nombre;
    // A whole number (qint64), a decimal number (double), a text, or a date
    // (QDate; an invalid one for Date(0,0,0), bound as Null).
    QVariant valor;
};

// The name is the text before the first "=", trimmed. The value, trimmed:
// Date(y,m,d) (any case and spacing; 0,0,0 or a day that does not exist is
// no date); a text between the first quote (" or ') and the last quote of
// the same kind, so a quote inside a typed name stays in the value; a number
// with an optional sign ("." as the decimal point); anything else as the
// text it is. No "=" or an empty name: no formula.
std::optional<Formula> Leer(const QString &texto);

// One "{TABLE.FIELD}= value" term of a selection formula: the field (the
// table's name is dropped, since the report reads one result) and its value.
struct Condicion
{
    QString campo;
    QVariant valor;
};
// Terms joined by AND (any case), each a plain field, "=" and a number, a
// quoted text or a date. std::nullopt when a term is not of that form; an
// empty text is no condition at all.
std::optional<QList<Condicion>> LeerSeleccion(const QString &texto);

// "+{TABLE.FIELD}" ascending, "-{TABLE.FIELD}" descending (no sign:
// ascending). std::nullopt when it names no plain field.
struct Orden
{
    QString campo;
    bool descendente = false;
};
std::optional<Orden> LeerOrden(const QString &texto);

// A number as the formulas carry it: one blank in front of a value that is
// not negative, "-" in front of a negative one (" 5", "-5").
QString Str(qint64 n);

// A plain column name: a letter or "_", then letters, digits or "_".
bool EsIdentificador(const QString &nombre);

} // namespace FormulasInforme
