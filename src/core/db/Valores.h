#pragma once
// Conversions between the program's values (QVariant) and the engine's.
// Null is an invalid QVariant. Dates are stored as text "YYYY-MM-DD HH:MM:SS"
// and read back as QDateTime; yes/no fields are stored as 0/1 and read back
// as bool. Internal to the database layer.

#include <QDateTime>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace BdInterno {

enum class Afinidad : quint8 { Entero, Real, Numerica, Texto, Ninguna };

// What a field's declared type says about its values.
struct TipoCampo
{
    Afinidad afinidad = Afinidad::Ninguna;
    bool booleano = false; // yes/no
    bool fecha = false;    // date/time
    int tamano = 0;        // most characters of a text field; 0: no limit
};

TipoCampo tipoDeclarado(QStringView declarado);

// Dates are written in the form of Conversiones::TextoFechaBD. Reading is more
// lenient: "YYYY-MM-DD[ HH:MM[:SS]]"; an invalid QDateTime when it does not fit.
QDateTime leerFecha(QStringView texto);

// Null is an invalid QVariant (or one holding nullptr); an empty QString is
// an empty text, not Null.
inline bool esNulo(const QVariant &v)
{
    return !v.isValid() || v.typeId() == QMetaType::Nullptr;
}

// Binds v to parameter i (from 1); returns the engine's result code.
int enlazar(sqlite3_stmt *st, int i, const QVariant &v);

// The value of column i of the current row.
QVariant leerColumna(sqlite3_stmt *st, int i, const TipoCampo &tipo);

// The value a field of that type stores when v is assigned to it, as the
// engine converted on assignment: numbers from numeric text, text from
// numbers. Throws ErrorBD 3421 when v cannot be converted and 3163 when a
// text is longer than the field.
QVariant convertirParaCampo(const QVariant &v, const TipoCampo &tipo, const QString &campo);

} // namespace BdInterno
