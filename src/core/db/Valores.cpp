/*
 * Carries values between QVariant and SQLite, guided by a column's declared type. tipoDeclarado
 * turns the declaration into a TipoCampo; convertirParaCampo checks and converts a value for such
 * a field, enlazar binds a value to a statement, and leerColumna reads one back. Both writing
 * functions deal with Null before looking at the type. A value that does not fit is thrown as
 * ErrorBD, while enlazar returns SQLite's result code for its caller to check.
 */
#include "Valores.h"

#include "Conversiones.h"
#include "ErrorBD.h"

#include <cmath>
#include <sqlite3.h>

namespace BdInterno {

TipoCampo tipoDeclarado(QStringView declarado)
{
    // The engine's own affinity rules, in its order.
    TipoCampo t;
    const QString d = declarado.toString().toUpper();
    // The order decides when several words match: a type holding both INT and CHAR is Entero.
    // BOOLEAN and DATETIME match none of the words and end as Numerica, which is why the two flags
    // below are needed.
    if (d.contains(u"INT"))
        t.afinidad = Afinidad::Entero;
    else if (d.contains(u"CHAR") || d.contains(u"CLOB") || d.contains(u"TEXT"))
        t.afinidad = Afinidad::Texto;
    else if (d.isEmpty() || d.contains(u"BLOB"))
        t.afinidad = Afinidad::Ninguna;
    else if (d.contains(u"REAL") || d.contains(u"FLOA") || d.contains(u"DOUB"))
        t.afinidad = Afinidad::Real;
    else
        t.afinidad = Afinidad::Numerica;
    t.booleano = d.contains(u"BOOL") || d.contains(u"YESNO") || d == u"BIT";
    // Boolean wins over date, so the two flags are not set together.
    t.fecha = !t.booleano && (d.contains(u"DATE") || d.contains(u"TIME"));
    if (t.afinidad == Afinidad::Texto) {
        // For VARCHAR(50), a is 7 and c is 10, so mid(8, 2) gives 50. Contents that are not one
        // whole number give 0, which convertirParaCampo takes as no limit.
        const qsizetype a = d.indexOf(u'(');
        const qsizetype c = d.indexOf(u')', a + 1);
        if (a >= 0 && c > a)
            t.tamano = d.mid(a + 1, c - a - 1).trimmed().toInt();
    }
    return t;
}

// Takes a date of exactly 10 characters, or a date and time of 16 or more; 11 to 15 are refused.
// Seconds are read only from 19 characters on, so with 17 or 18 they stay 0, and whatever follows
// the nineteenth is not looked at. Failure is an invalid QDateTime.
QDateTime leerFecha(QStringView s)
{
    // Does not check bounds, so the size must be tested before each call. Only ASCII digits pass,
    // and out is written only on success.
    auto num = [&](qsizetype desde, qsizetype largo, int &out) {
        int n = 0;
        for (qsizetype i = desde; i < desde + largo; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            n = n * 10 + (c - u'0');
        }
        out = n;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-' || !num(0, 4, y) || !num(5, 2, mo) ||
        !num(8, 2, d))
        return {};
    if (s.size() >= 16) {
        if ((s[10] != u' ' && s[10] != u'T') || s[13] != u':' || !num(11, 2, h) || !num(14, 2, mi))
            return {};
        if (s.size() >= 19 && (s[16] != u':' || !num(17, 2, se)))
            return {};
    } else if (s.size() != 10) {
        return {};
    }
    const QDate fecha(y, mo, d);
    const QTime hora(h, mi, se);
    // Digits alone do not make a date: 2024-02-30 or an hour of 25 gets this far and is refused
    // here.
    if (!fecha.isValid() || !hora.isValid())
        return {};
    return QDateTime(fecha, hora);
}

namespace {

// The whole number a variant of an integer type holds, read in place:
// QVariant's own conversions go through the general converter each time.
template<class T> qint64 en(const QVariant &v)
{
    // T must be exactly the type v holds, because the storage is read through a cast with no
    // check; the switch in leerEntero pairs them.
    return qint64(*static_cast<const T *>(v.constData()));
}

// Returns false and leaves n untouched for any type not listed, Double and QString included.
bool leerEntero(const QVariant &v, qint64 &n)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        n = en<qlonglong>(v);
        return true;
    case QMetaType::Int:
        n = en<int>(v);
        return true;
    case QMetaType::Bool:
        n = *static_cast<const bool *>(v.constData()) ? 1 : 0;
        return true;
    case QMetaType::UInt:
        n = en<uint>(v);
        return true;
    case QMetaType::Long:
        n = en<long>(v);
        return true;
    case QMetaType::ULong:
        n = en<ulong>(v);
        return true;
    case QMetaType::ULongLong:
        n = en<qulonglong>(v);
        return true;
    case QMetaType::Short:
        n = en<short>(v);
        return true;
    case QMetaType::UShort:
        n = en<ushort>(v);
        return true;
    case QMetaType::Char:
        n = en<char>(v);
        return true;
    case QMetaType::SChar:
        n = en<signed char>(v);
        return true;
    case QMetaType::UChar:
        n = en<uchar>(v);
        return true;
    default:
        return false;
    }
}

} // namespace

int enlazar(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (esNulo(v))
        return sqlite3_bind_null(st, i);
    if (qint64 n; leerEntero(v, n))
        return sqlite3_bind_int64(st, i, n);
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // b dies when this function returns, so SQLITE_TRANSIENT has SQLite take its own copy
        // during the call.
        return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default:
        break;
    }
    QString texto;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        texto = Conversiones::TextoFechaBD(v.toDateTime());
        break;
    case QMetaType::QDate:
        // A date alone is written as midnight of that day.
        texto = Conversiones::TextoFechaBD(QDateTime(v.toDate(), QTime(0, 0)));
        break;
    case QMetaType::QTime:
        // A time alone lies on the engine's day zero, as the original stored it.
        texto = Conversiones::TextoFechaBD(QDateTime(Conversiones::DiaCero(), v.toTime()));
        break;
    default:
        texto = v.toString();
        break;
    }
    const QByteArray u = texto.toUtf8();
    // The length is in UTF-8 bytes, not characters: "ñ" counts as two. The copy is needed here
    // too, as u is local.
    return sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

QVariant leerColumna(sqlite3_stmt *st, int i, const TipoCampo &tipo)
{
    // SQLite types each value, not the column, so the stored value's own type leads and tipo only
    // refines it. It has to be asked before the text is fetched, since a conversion would make the
    // answer undefined.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_column_int64(st, i);
        if (tipo.booleano)
            return QVariant(n != 0);
        return QVariant(qlonglong(n));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        // The bytes are counted after sqlite3_column_text, so they measure the UTF-8 form.
        // fromUtf8 copies them, as SQLite's pointer does not outlive the next step.
        const QString s = QString::fromUtf8(p, sqlite3_column_bytes(st, i));
        if (tipo.fecha) {
            // Text in a date column that does not read as a date is returned as plain text instead
            // of being lost.
            const QDateTime f = leerFecha(s);
            if (f.isValid())
                return QVariant(f);
        }
        return QVariant(s);
    }
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(st, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    default:
        return {};
    }
}

namespace {

[[noreturn]] void errorConversion(const QString &campo)
{
    throw ErrorBD(
        ErrorBD::ConversionTipo,
        QStringLiteral("Error de conversión de tipo de datos en el campo '%1'.").arg(campo));
}

// The types of leerEntero plus Double and Float. The lists must agree: entero ignores leerEntero's
// result, so an integer type added only here would be stored as 0.
bool esNumero(int t)
{
    switch (t) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool esReal(int t)
{
    return t == QMetaType::Double || t == QMetaType::Float;
}

// A number read from text as the engine read it: whole when it has no
// decimals, else real; nothing when the text is not a number.
QVariant numeroDeTexto(const QString &s)
{
    const QString t = s.trimmed();
    bool ok = false;
    // Whole numbers are tried first, to keep digits a double would lose. "12" gives the integer
    // 12, while "12.0" and "1e3" fail here and become reals.
    const qlonglong n = t.toLongLong(&ok);
    if (ok)
        return QVariant(n);
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d))
        return QVariant(d);
    return {};
}

// Whole numbers round half to even, as the original's conversions did.
QVariant entero(const QVariant &v, const QString &campo)
{
    if (esReal(v.typeId())) {
        const double d = v.toDouble();
        // The limit lies just below the largest qlonglong, about 9.22e18; casting a double beyond
        // the range would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            errorConversion(campo);
        // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
        return QVariant(qlonglong(std::nearbyint(d)));
    }
    qint64 n = 0;
    leerEntero(v, n);
    return QVariant(qlonglong(n));
}

} // namespace

// The flags are tested before the affinity, because a BOOLEAN or DATETIME column has Numerica
// affinity and would otherwise take any number. Each path returns a value, throws ConversionTipo,
// or breaks out of the last switch to the size error at the end.
QVariant convertirParaCampo(const QVariant &v, const TipoCampo &tipo, const QString &campo)
{
    if (esNulo(v))
        return {};
    const int t = v.typeId();
    if (tipo.booleano) {
        if (t == QMetaType::Bool)
            return v;
        if (esNumero(t))
            return QVariant(v.toDouble() != 0);
        if (t == QMetaType::QString) {
            const QVariant n = numeroDeTexto(v.toString());
            if (n.isValid())
                return QVariant(n.toDouble() != 0);
        }
        errorConversion(campo);
    }
    if (tipo.fecha) {
        switch (t) {
        case QMetaType::QDateTime:
        case QMetaType::QDate:
        case QMetaType::QTime:
            // A date or time alone passes unchanged; enlazar supplies the other half when it
            // binds. Numbers are refused for date fields.
            return v;
        case QMetaType::QString: {
            const QDateTime f = leerFecha(v.toString().trimmed());
            if (f.isValid())
                return QVariant(f);
            break;
        }
        default:
            break;
        }
        errorConversion(campo);
    }
    switch (tipo.afinidad) {
    case Afinidad::Entero:
        if (t == QMetaType::LongLong)
            return v;
        if (esNumero(t))
            return entero(v, campo);
        if (t == QMetaType::QString) {
            const QVariant n = numeroDeTexto(v.toString());
            if (n.isValid())
                return entero(n, campo);
        }
        // errorConversion never returns, so control does not fall into the next case.
        errorConversion(campo);
    case Afinidad::Real:
    case Afinidad::Numerica:
        if (esNumero(t)) {
            if (t == QMetaType::Bool)
                return QVariant(qlonglong(v.toBool() ? 1 : 0));
            return v;
        }
        if (t == QMetaType::QString) {
            const QVariant n = numeroDeTexto(v.toString());
            if (n.isValid())
                return n;
        }
        errorConversion(campo);
    case Afinidad::Texto: {
        if (t == QMetaType::QString) {
            // The size counts UTF-16 units, and a text of exactly that size fits: with
            // VARCHAR(10), 10 pass and 11 break to the throw below.
            if (tipo.tamano > 0 && v.toString().size() > tipo.tamano)
                break;
            return v;
        }
        QString s;
        if (t == QMetaType::QDateTime)
            s = Conversiones::TextoFechaBD(v.toDateTime());
        else if (v.canConvert<QString>())
            s = v.toString();
        else
            errorConversion(campo);
        if (tipo.tamano > 0 && s.size() > tipo.tamano)
            break;
        return QVariant(s);
    }
    case Afinidad::Ninguna:
        return v;
    }
    throw ErrorBD(ErrorBD::CampoDemasiadoPequeno,
                  QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de "
                                 "datos que intentó agregar.")
                      .arg(campo));
}

} // namespace BdInterno
