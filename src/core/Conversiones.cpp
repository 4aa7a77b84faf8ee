/*
 * Converts between variants, numbers, texts and dates, and shows values under format masks. Val
 * and NumeroRegional rebuild a typed number in C form and leave the reading to leerDouble, while
 * CInt and CLng on variants go through CDbl and then RedondeoBancario. Dates also travel as serial
 * numbers, days since DiaCero with the time as a fraction. Format tries the named formats first,
 * then classes the mask as number or date, cuts it into pieces and fills them in. Regional
 * settings come from the default QLocale at each call.
 */
#include "Conversiones.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace Conversiones {
namespace {

// Only the ASCII digits count, so a caller may narrow the character to char without loss.
bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool esBlancoVal(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// from_chars ignores the regional settings and takes no leading blank or "+". The whole text must
// be consumed, so trailing characters, a value out of range and "inf" all come back as nothing.
std::optional<double> leerDouble(const std::string &s)
{
    double r = 0;
    const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), r);
    if (ec != std::errc() || fin != s.data() + s.size() || !std::isfinite(r))
        return std::nullopt;
    return r;
}

// "&H1F", "&O17" (or "&17"): the digits after the prefix, as far as they go.
double valBase(QStringView t, qsizetype i, bool *ok)
{
    // Octal is the base unless a letter says otherwise, so "&17" gives 15.
    int base = 8;
    if (i < t.size() && (t[i] == u'H' || t[i] == u'h')) {
        base = 16;
        ++i;
    } else if (i < t.size() && (t[i] == u'O' || t[i] == u'o')) {
        ++i;
    }
    quint64 valor = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        const int d = (c >= u'0' && c <= u'9')   ? c - u'0'
                      : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                      : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                                 : -1;
        if (d < 0 || d >= base)
            break;
        valor = valor * base + quint64(d);
        // Checked after each digit, so the 64-bit accumulator stays far from its own limit.
        if (valor > 0xFFFFFFFFull) {
            if (ok)
                *ok = false;
            return 0;
        }
    }
    // Values up to 16 bits are read as signed 16-bit and larger ones as signed 32-bit: &HFFFF is
    // -1, &H8000 is -32768, &H10000 is 65536 and &HFFFFFFFF is -1 again.
    if (valor <= 0xFFFF)
        return double(qint16(quint16(valor)));
    return double(qint32(quint32(valor)));
}

bool esEntero(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool esFechaHora(int id)
{
    return id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime;
}

// A bare time is put on day zero, so SerialFecha turns it into a pure fraction of a day.
QDateTime momentoDe(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(DiaCero(), v.toTime());
    default:
        return v.toDateTime();
    }
}

// Numbers as CStr writes them: up to `cifras` significant digits, exponent
// written "E+15", the regional decimal separator.
QString textoNumero(double x, int cifras)
{
    if (x == 0)
        return QStringLiteral("0");
    // "g" drops trailing zeros and turns to an exponent when there are more integer digits than
    // cifras: with 15, 1e15 gives "1E+15" while 1e14 is written out in full.
    QString s = QString::number(x, 'g', cifras);
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0)
        s[e] = u'E';
    return s.replace(u'.', QLocale().decimalPoint());
}

// Declared ahead because CDate needs it before the masks are defined.
QString mascaraFechaCorta();

} // namespace

// ---- Empty and Null ---------------------------------------------------------

bool EsVacio(const QVariant &v)
{
    return !v.isValid();
}

// Null is a valid variant that holds nothing, whereas Empty is an invalid one. The difference
// matters in CDbl: Empty counts as 0, Null is a failure.
bool EsNulo(const QVariant &v)
{
    return v.isValid() && v.isNull();
}

QVariant Nulo()
{
    return QVariant::fromValue(nullptr);
}

// ---- Numbers ----------------------------------------------------------------

double Val(QStringView t, bool *ok)
{
    // Only a number out of range clears ok: a text without any number gives 0 and still counts as
    // read.
    if (ok)
        *ok = true;
    const qsizetype n = t.size();
    qsizetype i = 0;
    const auto saltar = [&] {
        while (i < n && esBlancoVal(t[i]))
            ++i;
    };
    saltar();
    if (i < n && t[i] == u'&')
        return valBase(t, i + 1, ok);

    // The number is copied into C form and read at the end. Blanks are skipped between digits and
    // only the point is a decimal mark, so " 1 2.5 kg" gives 12.5 and "2,5" gives 2.
    std::string cifras;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            cifras += '-';
        ++i;
    }
    bool hayDigitos = false;
    bool hayPunto = false;
    for (;;) {
        saltar();
        if (i >= n)
            break;
        const QChar c = t[i];
        if (esDigito(c)) {
            cifras += char(c.unicode());
            hayDigitos = true;
        } else if (c == u'.' && !hayPunto) {
            cifras += '.';
            hayPunto = true;
        } else {
            break;
        }
        ++i;
    }
    if (!hayDigitos)
        return 0;

    // The exponent counts only when digits follow its letter: "12.5e" is 12.5.
    if (i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        ++i;
        // The letter "d" is accepted as well, but from_chars knows only "e", so the exponent is
        // rebuilt under that letter.
        std::string exponente = "e";
        saltar();
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            exponente += char(t[i].unicode());
            ++i;
        }
        bool digitosExp = false;
        for (;;) {
            saltar();
            if (i >= n || !esDigito(t[i]))
                break;
            exponente += char(t[i].unicode());
            digitosExp = true;
            ++i;
        }
        // Without digits the letter is dropped; left in, it would make leerDouble refuse the whole
        // text.
        if (digitosExp)
            cifras += exponente;
    }
    if (const auto r = leerDouble(cifras))
        return *r;
    if (ok)
        *ok = false;
    return 0;
}

// Half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Infinities and NaN
// pass through, so a caller has to check the range before casting.
double RedondeoBancario(double x)
{
    if (!std::isfinite(x))
        return x;
    const double abajo = std::floor(x);
    const double resto = x - abajo;
    if (resto > 0.5)
        return abajo + 1;
    if (resto < 0.5)
        return abajo;
    return std::fmod(abajo, 2.0) == 0 ? abajo : abajo + 1;
}

namespace {
template<typename T> T entero(double x, bool *ok)
{
    // The range is judged after rounding: for 16 bits, 32767.4 fits as 32767, while 32767.5 rounds
    // to 32768 and fails. The cast waits for that test because an out-of-range cast is undefined.
    const double r = RedondeoBancario(x);
    const bool cabe = std::isfinite(r) && r >= double(std::numeric_limits<T>::min()) &&
                      r <= double(std::numeric_limits<T>::max());
    if (ok)
        *ok = cabe;
    return cabe ? T(r) : T(0);
}
} // namespace

qint16 CInt(double x, bool *ok)
{
    return entero<qint16>(x, ok);
}

qint32 CLng(double x, bool *ok)
{
    return entero<qint32>(x, ok);
}

double CDbl(const QVariant &v, bool *ok)
{
    if (ok)
        *ok = true;
    if (EsVacio(v))
        return 0;
    const auto fallo = [ok] {
        if (ok)
            *ok = false;
        return 0.0;
    };
    if (EsNulo(v))
        return fallo();
    const int id = v.typeId();
    // True is -1, not 1, so code that tests the number should compare it with 0.
    if (id == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (esFechaHora(id))
        return SerialFecha(momentoDe(v));
    if (id == QMetaType::QString || id == QMetaType::QChar || id == QMetaType::QByteArray) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return fallo();
        // The "&" prefixes are left to Val, which knows them; QLocale does not.
        if (s.startsWith(u'&')) {
            bool bien = true;
            const double r = Val(s, &bien);
            return bien ? r : fallo();
        }
        bool bien = false;
        // The regional reading wins whenever it succeeds; the C form is a second try for text the
        // regional rules refuse.
        double r = QLocale().toDouble(s, &bien);
        if (!bien)
            r = QLocale::c().toDouble(s, &bien);
        // QLocale also reads "inf" and "nan"; these are failures here.
        return bien && std::isfinite(r) ? r : fallo();
    }
    bool bien = false;
    const double r = v.toDouble(&bien);
    return bien ? r : fallo();
}

// Reads a typed number strictly: sign, grouped digits, decimals and exponent are taken in turn
// while i moves along t, and whatever is left over makes it fail. Where "." groups thousands and
// "," is the decimal mark, "1.500,25" gives 1500.25 and "1.500.25" fails.
double NumeroRegional(const QString &texto, bool *ok)
{
    const auto fallo = [ok] {
        if (ok)
            *ok = false;
        return 0.0;
    };
    const QLocale loc;
    const QString decimal = loc.decimalPoint();
    const QString grupo = loc.groupSeparator();
    // Some locales group with a special blank such as the no-break space; any blank then stands
    // for it, so "1 500" typed with a plain space gives 1500.
    const bool grupoEsBlanco = grupo.size() == 1 && grupo[0].isSpace();
    const QString t = texto.trimmed();
    qsizetype i = 0;
    const auto es = [&](const QString &sep) {
        return !sep.isEmpty() && QStringView(t).sliced(i).startsWith(sep);
    };
    const auto largoGrupo = [&]() -> qsizetype {
        if (grupoEsBlanco)
            return i < t.size() && t[i].isSpace() ? 1 : 0;
        return es(grupo) ? grupo.size() : 0;
    };
    const auto cifrasDesde = [&](qsizetype j) {
        qsizetype n = 0;
        while (j + n < t.size() && esDigito(t[j + n]))
            ++n;
        return n;
    };

    // The number is rebuilt in the C form and read from there.
    std::string c;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        c += char(t[i++].unicode());
    // Counts integer and decimal digits together, so ".5" is a number while "." or a lone sign is
    // not.
    int cifras = 0;
    const auto tomarCifras = [&] {
        while (i < t.size() && esDigito(t[i])) {
            c += char(t[i++].unicode());
            ++cifras;
        }
    };
    tomarCifras();
    // A grouping separator stands only where thousands are grouped: after one
    // to three digits that do not start with 0 and before exactly three
    // digits, group after group. Anywhere else a "," or a "." is the decimal
    // mark, whichever the regional one is: "2.5" and "2,5" are both two and a
    // half, "1.500" is fifteen hundred where "." groups thousands.
    const int primerGrupo = cifras;
    // The test for at least one digit comes first so that the index stays inside t. A leading 0
    // rules grouping out: "0.500" is a half even where "." groups thousands.
    const bool agrupable = primerGrupo >= 1 && primerGrupo <= 3 && t[i - primerGrupo] != u'0';
    bool agrupado = false;
    while (agrupable && i < t.size() && !es(decimal)) {
        const qsizetype g = largoGrupo();
        // Looks ahead before moving i: "1.5000" has four digits after the mark, so the loop ends
        // with i still on it and the decimal branch reads 1.5.
        if (g == 0 || cifrasDesde(i + g) != 3)
            break;
        i += g;
        tomarCifras();
        agrupado = true;
    }
    // After one real group, a further grouping separator cannot turn into a decimal mark; it is
    // left unread and the text fails below.
    const bool otraMarca =
        i < t.size() && (t[i] == u'.' || t[i] == u',') && !(agrupado && largoGrupo() > 0);
    if (es(decimal) || otraMarca) {
        i += es(decimal) ? decimal.size() : 1;
        c += '.';
        tomarCifras();
    }
    if (cifras == 0)
        return fallo();
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        // j tries the exponent ahead and i follows only when digits are found. "12e" therefore
        // stops at the letter and fails, where Val would give 12.
        qsizetype j = i + 1;
        std::string e = "e";
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+'))
            e += char(t[j++].unicode());
        if (j < t.size() && esDigito(t[j])) {
            while (j < t.size() && esDigito(t[j]))
                e += char(t[j++].unicode());
            c += e;
            i = j;
        }
    }
    if (i != t.size())
        return fallo();
    // from_chars takes no "+" sign.
    if (c.front() == '+')
        c.erase(0, 1);
    const auto r = leerDouble(c);
    if (!r)
        return fallo();
    if (ok)
        *ok = true;
    return *r;
}

qint16 CInt(const QVariant &v, bool *ok)
{
    bool bien = true;
    const double x = CDbl(v, &bien);
    // Returning here matters: CInt(x, ok) would set ok back to true for the 0 that a failed CDbl
    // gives.
    if (!bien) {
        if (ok)
            *ok = false;
        return 0;
    }
    return CInt(x, ok);
}

qint32 CLng(const QVariant &v, bool *ok)
{
    bool bien = true;
    const double x = CDbl(v, &bien);
    // As in CInt, the failure is reported before the numeric overload can reset ok.
    if (!bien) {
        if (ok)
            *ok = false;
        return 0;
    }
    return CLng(x, ok);
}

QString CStr(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const int id = v.typeId();
    if (id == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Unsigned types go apart because a 64-bit unsigned value may exceed what toLongLong can hold.
    if (id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt)
        return QString::number(v.toULongLong());
    if (esEntero(id))
        return QString::number(v.toLongLong());
    // Fifteen digits hide the binary tail of a double, so 0.1 + 0.2 shows 0.3; a float keeps
    // seven, or 0.1 would show as 0.100000001490116.
    if (id == QMetaType::Double)
        return textoNumero(v.toDouble(), 15);
    if (id == QMetaType::Float)
        return textoNumero(v.toDouble(), 7);
    // Format calls CStr only for an empty mask and CStr calls Format only with this name, so the
    // two cannot loop.
    if (esFechaHora(id))
        return Format(v, QStringLiteral("General Date"));
    return v.toString();
}

// ---- Dates ------------------------------------------------------------------

QDate DiaCero()
{
    // This is serial 0, and serial 1 is 31 December 1899. A moment on this day stands for a time
    // without a date in fechaGeneral and leerFecha.
    return QDate(1899, 12, 30);
}

// Before day zero the fraction is taken away from the day count: 29 December 1899 at 06:00 is
// -1.25, and FechaSerial turns it back the same way. An invalid moment gives 0, the same as day
// zero at midnight.
double SerialFecha(const QDateTime &momento)
{
    if (!momento.isValid())
        return 0;
    const qint64 dias = DiaCero().daysTo(momento.date());
    const double fraccion = momento.time().msecsSinceStartOfDay() / 86400000.0;
    return dias >= 0 ? double(dias) + fraccion : double(dias) - fraccion;
}

double SerialFecha(const QDate &dia)
{
    return dia.isValid() ? double(DiaCero().daysTo(dia)) : 0;
}

double SerialFecha(const QTime &hora)
{
    return hora.isValid() ? hora.msecsSinceStartOfDay() / 86400000.0 : 0;
}

QDateTime FechaSerial(double serial)
{
    // The bound keeps the conversion to an integer in range; the year test below sets the real
    // limits, 100 to 9999.
    if (!std::isfinite(serial) || std::fabs(serial) > 3000000)
        return {};
    const double entera = std::trunc(serial);
    // The time comes from the size of the fraction, which also suits negative serials. Rounding to
    // whole seconds can reach 86400: 0.999999 gives 86399.9, rounds up and becomes day 1 at
    // midnight, since QTime has no 24:00.
    qint64 segundos = std::llround(std::fabs(serial - entera) * 86400.0);
    QDate dia = DiaCero().addDays(qint64(entera));
    if (segundos >= 86400) {
        dia = dia.addDays(1);
        segundos -= 86400;
    }
    if (dia.year() < 100 || dia.year() > 9999)
        return {};
    return QDateTime(dia, QTime(0, 0).addSecs(int(segundos)));
}

// Month and day may lie outside their range and carry over: month 13 of 2023 is January 2024,
// month 0 of 2024 is December 2023, and day 0 of March 2024 is 29 February. Years 0 to 29 mean
// 2000 to 2029 and 30 to 99 mean 1930 to 1999.
QDate DateSerial(int anio, int mes, int dia)
{
    if (anio >= 0 && anio <= 29)
        anio += 2000;
    else if (anio >= 30 && anio <= 99)
        anio += 1900;
    const qint64 meses = qint64(anio) * 12 + (mes - 1);
    // Division truncates towards zero, so negative counts are shifted by 11 to round down and m
    // stays between 1 and 12.
    const qint64 a = meses >= 0 ? meses / 12 : (meses - 11) / 12;
    const int m = int(meses - a * 12) + 1;
    if (a < 100 || a > 9999)
        return {};
    const QDate r = QDate(int(a), m, 1).addDays(qint64(dia) - 1);
    if (!r.isValid() || r.year() < 100 || r.year() > 9999)
        return {};
    return r;
}

int PrimerDiaSistema()
{
    // Qt counts Monday 1 .. Sunday 7; the codes count Sunday 1 .. Saturday 7.
    return int(QLocale().firstDayOfWeek()) % 7 + 1;
}

int Weekday(const QDate &dia, int primerDia)
{
    if (primerDia == vbUseSystemDayOfWeek)
        primerDia = PrimerDiaSistema();
    // Both days are on the scale where Sunday is 1, and adding 7 keeps the remainder from going
    // negative. With Monday (2) as first day, a Sunday gives (1 - 2 + 7) % 7 + 1 = 7.
    const int domingoUno = dia.dayOfWeek() % 7 + 1;
    return (domingoUno - primerDia + 7) % 7 + 1;
}

QString WeekdayName(int dia, bool abreviado, int primerDia)
{
    if (dia < 1 || dia > 7)
        return {};
    if (primerDia == vbUseSystemDayOfWeek)
        primerDia = PrimerDiaSistema();
    // The inverse of Weekday: position 1 with first day 2 gives 2, a Monday, which Qt numbers 1.
    const int domingoUno = (dia - 1 + primerDia - 1) % 7 + 1;
    const int diaQt = domingoUno == 1 ? 7 : domingoUno - 1;
    return QLocale().dayName(diaQt, abreviado ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString TextoFechaBD(const QDateTime &momento)
{
    if (!momento.isValid())
        return {};
    const QDate d = momento.date();
    const QTime t = momento.time();
    // The fixed widths matter: FechaDeTextoBD goes by a length of 10 or 19 characters.
    // Milliseconds are dropped.
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QDateTime FechaDeTextoBD(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    if (t.size() != 19)
        return {};
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime h = QTime::fromString(t.mid(11), QStringLiteral("HH:mm:ss"));
    // The length test above makes t[10] a valid index; only a blank is accepted there, so a "T" is
    // refused.
    if (!d.isValid() || !h.isValid() || t[10] != u' ')
        return {};
    return QDateTime(d, h);
}

namespace {

// CDate in the order of day, month and year that `orden` gives ("dmy",
// "mdy" or "ymd").
QDateTime leerFecha(const QString &texto, const QString &orden, bool *ok)
{
    const auto resultado = [ok](const QDateTime &m) {
        if (ok)
            *ok = m.isValid();
        return m;
    };
    const QString t = texto.trimmed();
    if (const QDateTime bd = FechaDeTextoBD(t); bd.isValid())
        return resultado(bd);

    static const QRegularExpression forma(
        QStringLiteral(R"(^(?:(\d{1,4})[/.-](\d{1,2})[/.-](\d{1,4}))?\s*)"
                       R"((?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(AM|PM|A|P)?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(t);
    if (t.isEmpty() || !m.hasMatch())
        return resultado({});

    // Stays on day zero when the text has only a time. The pattern makes both halves optional,
    // hence the separate test for an empty text above.
    QDate dia = DiaCero();
    if (m.capturedLength(1) > 0) {
        const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
        int d = a, mes = b, anio = c;
        // More than two digits in front can only be a year, so "2024/5/6" is 6 May under any
        // order. Otherwise the first letter of orden decides.
        if (m.capturedLength(1) > 2 || orden.startsWith(u'y')) {
            anio = a;
            mes = b;
            d = c;
        } else if (orden.startsWith(u'm')) {
            mes = a;
            d = b;
        }
        // DateSerial carries excess months and days over, so the ranges are checked here and the
        // day against its month below; otherwise 30/2 would pass as a day in March.
        if (mes < 1 || mes > 12 || d < 1 || d > 31)
            return resultado({});
        dia = DateSerial(anio, mes, 1);
        if (!dia.isValid() || d > dia.daysInMonth())
            return resultado({});
        dia = dia.addDays(d - 1);
    }
    QTime hora(0, 0);
    if (m.capturedLength(4) > 0) {
        int h = m.captured(4).toInt();
        const QString ampm = m.captured(7).toUpper();
        if (!ampm.isEmpty()) {
            if (h < 1 || h > 12)
                return resultado({});
            // 12 is the zero of the twelve-hour clock: 12 AM gives 0, 12 PM gives 12 and 1 PM
            // gives 13.
            h = h % 12 + (ampm.startsWith(u'P') ? 12 : 0);
        }
        hora = QTime(h, m.captured(5).toInt(), m.captured(6).toInt());
        if (!hora.isValid())
            return resultado({});
    }
    return resultado(QDateTime(dia, hora));
}

} // namespace

QDateTime CDate(const QString &texto, bool *ok)
{
    // The regional order of day, month and year.
    const QString orden = mascaraFechaCorta().remove(u'\\').remove(u'/').remove(u'.').remove(u'-');
    // The mask leaves a text like "ddmmyyyy" rather than "dmy"; leerFecha looks only at the first
    // letter, so both work alike.
    return leerFecha(texto, orden, ok);
}

QDateTime CDateDiaMes(const QString &texto, bool *ok)
{
    return leerFecha(texto, QStringLiteral("dmy"), ok);
}

// ---- Format -----------------------------------------------------------------

namespace {

struct SiNo
{
    QLocale::Language idioma;
    const char16_t *si;
    const char16_t *no;
};

// The words the "Yes/No" format has in each language the program speaks.
const SiNo kSiNo[] = {
    {QLocale::Spanish, u"Sí", u"No"},
    {QLocale::Italian, u"Sì", u"No"},
    {QLocale::French, u"Oui", u"Non"},
    {QLocale::Polish, u"Tak", u"Nie"},
    {QLocale::Portuguese, u"Sim", u"Não"},
    {QLocale::English, u"Yes", u"No"},
};

const SiNo &siNoActual()
{
    const QLocale::Language idioma = QLocale().language();
    for (const SiNo &p : kSiNo)
        if (p.idioma == idioma)
            return p;
    // The last row is the fallback for other languages, so English has to stay at the end.
    return kSiNo[std::size(kSiNo) - 1];
}

// Splits a mask at ";" outside quotes and escapes.
QStringList secciones(const QString &mascara)
{
    QStringList r;
    QString actual;
    bool comillas = false;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u'"') {
            comillas = !comillas;
        } else if (c == u'\\' && !comillas && i + 1 < mascara.size()) {
            // The escaped pair is copied whole, so an escaped ";" does not split. Quotes and
            // backslashes stay in the sections because piezasNumero reads them again.
            actual += c;
            actual += mascara[++i];
            continue;
        } else if (c == u';' && !comillas) {
            r << actual;
            actual.clear();
            continue;
        }
        actual += c;
    }
    r << actual;
    return r;
}

// What kind of mask: digit places make it a number mask, date letters a date
// mask; otherwise it only writes its literal characters.
enum class ClaseMascara { Numero, Fecha, Literal };

ClaseMascara claseDe(const QString &mascara)
{
    bool fecha = false;
    bool comillas = false;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u'"') {
            comillas = !comillas;
            continue;
        }
        if (comillas)
            continue;
        if (c == u'\\') {
            ++i;
            continue;
        }
        // One digit place decides at once, even after date letters, which are only noted until the
        // end.
        if (c == u'0' || c == u'#')
            return ClaseMascara::Numero;
        if (QStringView(u"dmyhnswqctDMYHNSWQCTaApP").contains(c))
            fecha = true;
    }
    return fecha ? ClaseMascara::Fecha : ClaseMascara::Literal;
}

// x >= 0 rounded half away from zero to k decimals, on its 15 significant
// digits: the integer digits (no leading zeros, "" for zero) and exactly k
// decimal digits.
void redondearDecimal(double x, int k, QString &entera, QString &decimales)
{
    entera.clear();
    decimales = QString(k, u'0');
    // Written so that NaN leaves here too, along with zero, with the k zeros already in place.
    if (!(x > 0))
        return;
    // Working on decimal digits avoids the binary tail: 1.005 is slightly less as a double, but
    // its 15 digits are 100500000000000 with p 1. With k 2, three digits are kept, the next is 5,
    // and the result is "1" and "01".
    const QString s = QString::number(x, 'e', 14); // d.dddddddddddddde±XX
    const qsizetype e = s.indexOf(u'e');
    QString cifras = s.left(1) + s.mid(2, e - 2);
    int p = s.mid(e + 1).toInt() + 1; // digits before the point
    // Negative when the value lies too far below the last decimal to round up: 0.0004 with k 2 has
    // p -3 and stays at zero. With no digit kept the first one still decides: 0.006 has p -2,
    // rounds up and gives "01".
    const int conservar = p + k;
    if (conservar < 0)
        return;
    if (cifras.size() < conservar)
        cifras += QString(conservar - cifras.size(), u'0');
    const bool subir = conservar < cifras.size() && cifras[conservar] >= u'5';
    QString kept = cifras.left(conservar);
    if (subir) {
        // The carry runs left through the nines. When nothing stops it, a new first digit moves
        // the point: 9.996 with k 2 keeps "999", turns into "1000" with p 2 and gives "10" and
        // "00".
        qsizetype j = kept.size() - 1;
        while (j >= 0 && kept[j] == u'9')
            kept[j--] = u'0';
        if (j >= 0) {
            kept[j] = QChar(kept[j].unicode() + 1);
        } else {
            kept.prepend(u'1');
            ++p;
        }
    }
    if (p > 0) {
        entera = kept.left(p);
        decimales = kept.mid(p);
    } else {
        decimales = QString(-p, u'0') + kept;
    }
    decimales = decimales.left(k);
    if (decimales.size() < k)
        decimales += QString(k - decimales.size(), u'0');
    while (entera.startsWith(u'0'))
        entera.remove(0, 1);
}

// One element of a number mask. Only a Literal carries text; the digit places "0" and "#" differ
// in whether a missing digit shows as 0.
struct PiezaNum
{
    enum Tipo { Cero, Almohadilla, Punto, Coma, Literal } tipo;
    QString texto;
    bool esHueco() const { return tipo == Cero || tipo == Almohadilla; }
};

QList<PiezaNum> piezasNumero(const QString &sec)
{
    QList<PiezaNum> r;
    bool punto = false;
    for (qsizetype i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (c == u'"') {
            const qsizetype fin = sec.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the section.
            const qsizetype hasta = fin < 0 ? sec.size() : fin;
            r.append(PiezaNum{PiezaNum::Literal, sec.mid(i + 1, hasta - i - 1)});
            i = hasta;
        } else if (c == u'\\') {
            if (i + 1 < sec.size())
                r.append(PiezaNum{PiezaNum::Literal, QString(sec[++i])});
        } else if (c == u'0') {
            r.append(PiezaNum{PiezaNum::Cero, {}});
        } else if (c == u'#') {
            r.append(PiezaNum{PiezaNum::Almohadilla, {}});
        } else if (c == u'.' && !punto) {
            // Only the first point is the decimal mark; later points, and commas after it, are
            // literal.
            punto = true;
            r.append(PiezaNum{PiezaNum::Punto, {}});
        } else if (c == u',' && !punto) {
            r.append(PiezaNum{PiezaNum::Coma, {}});
        } else {
            r.append(PiezaNum{PiezaNum::Literal, QString(c)});
        }
    }
    return r;
}

// One section of a number mask applied to a value that is not negative.
QString formatoSeccion(double x, const QString &sec)
{
    QList<PiezaNum> piezas = piezasNumero(sec);
    const QLocale loc;

    // Commas in the integer part: between digit places they ask for grouping;
    // after the last digit place of the integer part each divides by 1000.
    qsizetype ip = -1;
    for (qsizetype i = 0; i < piezas.size(); ++i)
        if (piezas[i].tipo == PiezaNum::Punto)
            ip = i;
    const qsizetype finEntera = ip < 0 ? piezas.size() : ip;
    bool agrupar = false;
    double escala = 1;
    for (qsizetype i = 0; i < finEntera; ++i) {
        if (piezas[i].tipo != PiezaNum::Coma)
            continue;
        // Looks for digit places on both sides of the comma within the integer part: "#,##0"
        // groups, while "0," shows 12345 as 12 because the comma divides by 1000. A comma before
        // the first digit place is plain text.
        bool antes = false, despues = false;
        for (qsizetype j = 0; j < i; ++j)
            antes = antes || piezas[j].esHueco();
        for (qsizetype j = i + 1; j < finEntera; ++j)
            despues = despues || piezas[j].esHueco();
        if (antes && despues)
            agrupar = true;
        else if (antes)
            escala *= 1000;
        else
            piezas[i] = {PiezaNum::Literal, QStringLiteral(",")};
    }
    // A percent sign scales the value as well as being written: 0.25 under "0%" gives "25%".
    for (const PiezaNum &p : piezas)
        if (p.tipo == PiezaNum::Literal && p.texto == u"%")
            x *= 100;
    x /= escala;

    // Decimals are kept up to the last "0" after the point, and the "#" places beyond it lose
    // their trailing zeros. "0.0##" has three decimal places with the last "0" at 1, so the
    // decimals of 1.5 start as "500" and are cut to "5".
    int huecosEnteros = 0, huecosDecimales = 0, minimoEntero = 0, ultimoCeroDecimal = 0;
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        if (!piezas[i].esHueco())
            continue;
        if (i < finEntera) {
            ++huecosEnteros;
        } else {
            ++huecosDecimales;
            if (piezas[i].tipo == PiezaNum::Cero)
                ultimoCeroDecimal = huecosDecimales;
        }
    }
    {
        // The leftmost "0" sets the least number of digits, whatever follows it: "0##" asks for
        // three, so 7 gives "007".
        int desdeDerecha = 0;
        for (qsizetype i = finEntera - 1; i >= 0; --i) {
            if (!piezas[i].esHueco())
                continue;
            ++desdeDerecha;
            if (piezas[i].tipo == PiezaNum::Cero)
                minimoEntero = desdeDerecha;
        }
    }
    if (huecosEnteros == 0 && huecosDecimales == 0) {
        QString r;
        for (const PiezaNum &p : piezas)
            if (p.tipo == PiezaNum::Literal)
                r += p.texto;
        return r;
    }

    QString entera, decimales;
    redondearDecimal(x, huecosDecimales, entera, decimales);
    // Zero has no integer digits so far, so under "#" it shows nothing and under "0" a single 0.
    if (entera.size() < minimoEntero)
        entera.prepend(QString(minimoEntero - entera.size(), u'0'));
    while (decimales.size() > ultimoCeroDecimal && decimales.endsWith(u'0'))
        decimales.chop(1);

    // Integer digits from the right, each carrying the grouping separator
    // that follows it; the leftmost digit place takes every digit left over.
    QStringList unidades;
    for (qsizetype k = 0; k < entera.size(); ++k) {
        QString u(entera[entera.size() - 1 - k]);
        if (agrupar && k > 0 && k % 3 == 0)
            u += loc.groupSeparator();
        unidades << u;
    }
    QString parteEntera;
    qsizetype usadas = 0;
    int huecosRestantes = huecosEnteros;
    // Goes from right to left so that literals keep their place among the digits: 5551234 under
    // "000-0000" gives "555-1234", and 1234567 under "##-##" gives "12345-67" because the last
    // place reached takes the rest.
    for (qsizetype i = finEntera - 1; i >= 0; --i) {
        const PiezaNum &p = piezas[i];
        if (p.tipo == PiezaNum::Literal) {
            parteEntera.prepend(p.texto);
        } else if (p.esHueco()) {
            --huecosRestantes;
            const qsizetype toma = huecosRestantes == 0
                                       ? unidades.size() - usadas
                                       : qMin<qsizetype>(1, unidades.size() - usadas);
            for (qsizetype k = 0; k < toma; ++k)
                parteEntera.prepend(unidades[usadas++]);
        }
    }
    QString resto;
    qsizetype siguiente = 0;
    for (qsizetype i = finEntera; i < piezas.size(); ++i) {
        const PiezaNum &p = piezas[i];
        if (p.tipo == PiezaNum::Punto) {
            // With no integer digit places the integer digits stand before the point.
            if (huecosEnteros == 0)
                for (qsizetype k = usadas; k < unidades.size(); ++k)
                    resto.prepend(unidades[k]);
            resto += loc.decimalPoint();
        } else if (p.esHueco()) {
            // The count goes on even when the decimals have run out, so unused "#" places write
            // nothing. The point is written in any case: 3 under "0.##" gives a 3 followed by the
            // point.
            if (siguiente < decimales.size())
                resto += decimales[siguiente];
            ++siguiente;
        } else if (p.tipo == PiezaNum::Literal) {
            resto += p.texto;
        }
    }
    return parteEntera + resto;
}

QString formatoNumero(const QVariant &valor, double x, const QString &mascara)
{
    // The sections are for positive, negative, zero and missing values, in that order. An empty or
    // absent second or third one falls back on the first; an absent fourth gives an empty text.
    const QStringList secs = secciones(mascara);
    const auto seccion = [&](qsizetype i) { return i < secs.size() ? secs[i] : QString(); };
    if (!valor.isValid() || valor.isNull())
        return secs.size() >= 4 ? formatoSeccion(0, secs[3]) : QString();
    if (x == 0 && secs.size() >= 3 && !secs[2].isEmpty())
        return formatoSeccion(0, secs[2]);
    if (x < 0) {
        // The second section gets the bare size and writes its own sign: -5 under "0;(0)" gives
        // "(5)".
        if (secs.size() >= 2 && !secs[1].isEmpty())
            return formatoSeccion(-x, secs[1]);
        const QString r = formatoSeccion(-x, seccion(0));
        // A value that rounds to nothing but zeros carries no sign.
        for (QChar c : r)
            if (c >= u'1' && c <= u'9')
                return u'-' + r;
        return r;
    }
    return formatoSeccion(x, seccion(0));
}

// The regional short date as a mask: two-digit day and month, four-digit
// year, in the regional order, with the regional separator when it is one of
// "/", "." or "-".
QString mascaraFechaCorta()
{
    const QString f = QLocale().dateFormat(QLocale::ShortFormat);
    QString orden;
    QChar sep = u'/';
    bool sepVisto = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i].toLower();
        if ((c == u'd' || c == u'm' || c == u'y') && !orden.contains(c))
            orden += c;
        else if (!sepVisto && orden.size() == 1 && QStringView(u"/.-").contains(f[i])) {
            sep = f[i];
            sepVisto = true;
        }
    }
    if (orden.size() != 3)
        orden = QStringLiteral("dmy");
    QString r;
    for (QChar c : orden) {
        // Escaped, so the separator is written as it stands; CDate strips both characters to get
        // at the order.
        if (!r.isEmpty())
            r += u'\\' + QString(sep);
        r += c == u'd'   ? QStringLiteral("dd")
             : c == u'm' ? QStringLiteral("mm")
                         : QStringLiteral("yyyy");
    }
    return r;
}

bool horaDoceHoras()
{
    return QLocale().timeFormat(QLocale::ShortFormat).contains(u'A', Qt::CaseInsensitive);
}

QString mascaraHoraLarga()
{
    // Minutes are written "nn", which cannot be taken for the month.
    return horaDoceHoras() ? QStringLiteral("h:nn:ss AMPM") : QStringLiteral("hh:nn:ss");
}

struct PiezaFecha
{
    QChar letra; // lower-case letter, or 0 for a literal, or 'p' for AM/PM
    int cuenta = 0;
    QString texto; // literal text, or the AM/PM form
};

QList<PiezaFecha> piezasFecha(const QString &m)
{
    QList<PiezaFecha> r;
    const auto literal = [&r](const QString &t) { r.append(PiezaFecha{QChar(), 0, t}); };
    for (qsizetype i = 0; i < m.size();) {
        const QChar c = m[i];
        if (c == u'"') {
            const qsizetype fin = m.indexOf(u'"', i + 1);
            const qsizetype hasta = fin < 0 ? m.size() : fin;
            literal(m.mid(i + 1, hasta - i - 1));
            i = hasta + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < m.size())
                literal(QString(m[i + 1]));
            i += 2;
            continue;
        }
        bool ampm = false;
        // Tested before the single letters, or the "m" in "AM/PM" would be read as a month or
        // minutes. The mask's own letter case is kept for formatoFecha.
        for (const char16_t *forma : {u"AM/PM", u"A/P", u"AMPM"}) {
            const QStringView f(forma);
            if (QStringView(m).mid(i, f.size()).compare(f, Qt::CaseInsensitive) == 0) {
                r.append(PiezaFecha{u'p', 0, m.mid(i, f.size())});
                i += f.size();
                ampm = true;
                break;
            }
        }
        if (ampm)
            continue;
        const QChar l = c.toLower();
        if (QStringView(u"dmyhnswqct").contains(l)) {
            // A run of one letter, in either case, is one piece whose length selects the form; "t"
            // has a meaning only as "ttttt" and is literal otherwise.
            qsizetype j = i;
            while (j < m.size() && m[j].toLower() == l)
                ++j;
            const int n = int(j - i);
            if (l == u't' && n != 5)
                literal(m.mid(i, n));
            else
                r.append(PiezaFecha{l, n, {}});
            i = j;
            continue;
        }
        literal(QString(c));
        ++i;
    }
    return r;
}

// Needed ahead because fechaGeneral and formatoFecha call each other. The masks of these inner
// calls hold no "c", "ddddd" or "ttttt", so the recursion stops there.
QString formatoFecha(const QDateTime &momento, const QString &mascara);

QString fechaGeneral(const QDateTime &momento)
{
    // Day zero at midnight passes both tests and shows as a date.
    const bool sinDia = momento.date() == DiaCero();
    const bool sinHora = momento.time() == QTime(0, 0);
    if (sinDia && !sinHora)
        return formatoFecha(momento, mascaraHoraLarga());
    if (sinHora)
        return formatoFecha(momento, mascaraFechaCorta());
    return formatoFecha(momento, mascaraFechaCorta() + u' ' + mascaraHoraLarga());
}

QString formatoFecha(const QDateTime &momento, const QString &mascara)
{
    const QLocale loc;
    const QDate d = momento.date();
    const QTime t = momento.time();
    const QList<PiezaFecha> piezas = piezasFecha(mascara);
    // Found before anything is written, since AM/PM may come after the hour that it changes.
    bool doce = false;
    for (const PiezaFecha &p : piezas)
        doce = doce || p.letra == u'p';
    const auto dos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };

    QString r;
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        const PiezaFecha &p = piezas[i];
        const int n = p.cuenta;
        switch (p.letra.unicode()) {
        case 0:
            r += p.texto;
            break;
        case u'd':
            // On the 6th, "d" gives 6 and "dd" 06; three and four letters give the short and long
            // day name, five the regional short date, six or more the long date.
            if (n <= 2)
                r += n == 1 ? QString::number(d.day()) : dos(d.day());
            else if (n <= 4)
                r +=
                    loc.dayName(d.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            else if (n == 5)
                r += formatoFecha(momento, mascaraFechaCorta());
            else
                r += loc.toString(d, QLocale::LongFormat);
            break;
        case u'm': {
            // After an hour, or before seconds, "m" and "mm" are minutes.
            bool minutos = false;
            // Literals are skipped in looking for the nearest field on each side: in "hh:mm dd/mm"
            // the first "mm" follows an hour and is minutes, the second follows a day and is the
            // month.
            if (n <= 2) {
                for (qsizetype j = i - 1; j >= 0; --j)
                    if (piezas[j].letra != QChar()) {
                        minutos = piezas[j].letra == u'h';
                        break;
                    }
                for (qsizetype j = i + 1; j < piezas.size() && !minutos; ++j)
                    if (piezas[j].letra != QChar()) {
                        minutos = piezas[j].letra == u's';
                        break;
                    }
            }
            if (minutos)
                r += n == 1 ? QString::number(t.minute()) : dos(t.minute());
            else if (n <= 2)
                r += n == 1 ? QString::number(d.month()) : dos(d.month());
            else
                r += loc.monthName(d.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        }
        case u'y':
            // A single "y" is the day of the year; "yy" and "yyy" both give the last two digits.
            if (n == 1)
                r += QString::number(d.dayOfYear());
            else if (n <= 3)
                r += dos(d.year() % 100);
            else
                r += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case u'h': {
            int h = t.hour();
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (doce)
                h = h % 12 == 0 ? 12 : h % 12;
            r += n == 1 ? QString::number(h) : dos(h);
            break;
        }
        case u'n':
            r += n == 1 ? QString::number(t.minute()) : dos(t.minute());
            break;
        case u's':
            r += n == 1 ? QString::number(t.second()) : dos(t.second());
            break;
        case u'w':
            if (n == 1) {
                r += QString::number(Weekday(d));
            } else {
                // Week 1 is the week of 1 January, weeks starting on Sunday.
                const QDate enero(d.year(), 1, 1);
                // 1 January 2024 is a Monday, Weekday 2: Saturday 6 January gives (5 + 2 - 1) / 7
                // + 1 = 1 and Sunday 7 January gives 2.
                r += QString::number((enero.daysTo(d) + Weekday(enero) - 1) / 7 + 1);
            }
            break;
        case u'q':
            r += QString::number((d.month() - 1) / 3 + 1);
            break;
        case u'c':
            r += fechaGeneral(momento);
            break;
        case u't':
            r += formatoFecha(momento, mascaraHoraLarga());
            break;
        case u'p': {
            const bool pm = t.hour() >= 12;
            const QString &f = p.texto;
            // "AMPM" takes the regional words; the other forms are cut from the mask's text, so
            // "am/pm" gives "pm" in small letters.
            if (f.compare(u"AMPM", Qt::CaseInsensitive) == 0)
                r += pm ? loc.pmText() : loc.amText();
            else if (f.size() == 3) // A/P
                r += f[pm ? 2 : 0];
            else // AM/PM in the letter case of the mask
                r += pm ? f.mid(3, 2) : f.left(2);
            break;
        }
        default:
            break;
        }
    }
    return r;
}

// Nothing returned means that the text is not a name, and Format goes on to read it as a mask.
// Number and date names go back to Format with a mask that is not itself a name, so the recursion
// ends.
std::optional<QString> formatoNombrado(const QVariant &valor, QString nombre)
{
    nombre = nombre.toLower();
    const auto num = [&](const QString &m) { return Format(valor, m); };
    if (nombre == u"general number")
        return num({});
    if (nombre == u"fixed")
        return num(QStringLiteral("0.00"));
    if (nombre == u"standard")
        return num(QStringLiteral("#,##0.00"));
    if (nombre == u"percent")
        return num(QStringLiteral("0.00%"));
    if (nombre == u"short date")
        return num(mascaraFechaCorta());
    if (nombre == u"long date")
        return num(QStringLiteral("dddddd"));
    if (nombre == u"medium date")
        return num(QStringLiteral("dd-mmm-yy"));
    if (nombre == u"long time")
        return num(mascaraHoraLarga());
    if (nombre == u"medium time")
        return num(QStringLiteral("hh:nn AM/PM"));
    if (nombre == u"short time")
        return num(QStringLiteral("hh:nn"));
    if (nombre == u"general date")
        return num(QStringLiteral("c"));

    const bool palabras = nombre == u"yes/no" || nombre == u"true/false" || nombre == u"on/off";
    if (!palabras && nombre != u"scientific" && nombre != u"currency")
        return std::nullopt;
    // Tested before CDbl, which would turn Empty into 0 and show it as a real value.
    if (!valor.isValid() || valor.isNull())
        return QString();
    bool ok = true;
    const double x = CDbl(valor, &ok);
    if (!ok)
        return valor.toString();
    if (nombre == u"yes/no")
        return PalabraSiNo(x != 0);
    if (nombre == u"true/false")
        return x != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (nombre == u"on/off")
        return x != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    if (nombre == u"currency")
        return QLocale().toCurrencyString(x);
    // Two decimals and an exponent: 12345 gives "1.23E+04" with a point as decimal separator.
    QString s = QString::number(x, 'E', 2);
    return s.replace(u'.', QLocale().decimalPoint());
}

} // namespace

QString PalabraSiNo(bool valor)
{
    const SiNo &p = siNoActual();
    return QString::fromUtf16(valor ? p.si : p.no);
}

bool EsPalabraSi(const QString &texto)
{
    return ValorPalabraSiNo(texto, Qt::CaseInsensitive) == 1;
}

// Searches the words of every language in the table, not only the current one: 1 for yes, 0 for
// no, -1 for neither.
int ValorPalabraSiNo(const QString &texto, Qt::CaseSensitivity cs)
{
    for (const SiNo &p : kSiNo) {
        if (texto.compare(QString::fromUtf16(p.si), cs) == 0)
            return 1;
        if (texto.compare(QString::fromUtf16(p.no), cs) == 0)
            return 0;
    }
    return -1;
}

// Names go before the classing of the mask, since "Fixed" or "Standard" hold date letters and
// would be taken for date masks. A value that cannot be turned into a number comes back as its own
// text.
QString Format(const QVariant &valor, const QString &mascara)
{
    if (mascara.isEmpty())
        return CStr(valor);
    if (const auto r = formatoNombrado(valor, mascara))
        return *r;

    const ClaseMascara clase = claseDe(mascara);
    const bool vacio = !valor.isValid() || valor.isNull();
    if (clase == ClaseMascara::Fecha) {
        if (vacio)
            return {};
        if (esFechaHora(valor.typeId()))
            return formatoFecha(momentoDe(valor), mascara);
        bool ok = true;
        const double x = CDbl(valor, &ok);
        if (!ok)
            return valor.toString();
        // A number under a date mask is a serial: 0.5 under "hh:nn" gives "12:00". One outside the
        // range of FechaSerial is shown as it is.
        const QDateTime momento = FechaSerial(x);
        return momento.isValid() ? formatoFecha(momento, mascara) : valor.toString();
    }
    double x = 0;
    if (valor.typeId() == QMetaType::Float) {
        // A single-precision value shows its own 7 significant digits, not
        // the binary tail of its double (166.386 stays 166.386000).
        x = QString::number(valor.toFloat(), 'g', 7).toDouble();
    } else if (!vacio) {
        bool ok = true;
        x = CDbl(valor, &ok);
        if (!ok)
            return valor.toString();
    }
    // Empty and Null arrive with x at 0; valor goes along so that formatoNumero can tell them from
    // a real zero.
    return formatoNumero(valor, x, mascara);
}

} // namespace Conversiones
