/*
 * Turns a value into the text a matrix cell shows under its column's pattern. formatear picks the
 * route: a pattern with date letters goes through aFechaHora and conFecha, one with digit marks
 * through aNumero and conNumero, and any other is itself the text. Reading the value and writing
 * it are separate steps, so an unreadable value is reported through ok before any text is built.
 */
#include "Formato.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace Pixoral {

namespace {

// One such letter anywhere is enough, and formatear asks this before esPatronNumero, so a pattern
// with both "0" and "h" is a date pattern.
bool esPatronFecha(const QString &p)
{
    for (QChar c : p) {
        const QChar l = c.toLower();
        if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u'n' || l == u's')
            return true;
    }
    return false;
}

bool esPatronNumero(const QString &p)
{
    return p.contains(u'0') || p.contains(u'#');
}

// The value as a date and time: dates, times, texts such as "9:00" or
// "2024-05-01 09:00:00", and numbers as day serials from 1899-12-30.
bool aFechaHora(const QVariant &v, QDateTime &dt)
{
    const QDate origen(1899, 12, 30);
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        dt = v.toDateTime();
        return dt.isValid();
    case QMetaType::QDate:
        dt = QDateTime(v.toDate(), QTime(0, 0));
        return v.toDate().isValid();
    case QMetaType::QTime:
        dt = QDateTime(origen, v.toTime());
        return v.toTime().isValid();
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        // Times are tried before dates and fall on the origin day: "9:00" becomes 1899-12-30
        // 09:00.
        for (const QString &f : {QStringLiteral("H:mm"), QStringLiteral("H:mm:ss")}) {
            const QTime h = QTime::fromString(t, f);
            if (h.isValid()) {
                dt = QDateTime(origen, h);
                return true;
            }
        }
        for (const QString &f :
             {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
            dt = QDateTime::fromString(t, f);
            if (dt.isValid())
                return true;
        }
        return false;
    }
    default:
        break;
    }
    bool ok = false;
    const double serie = v.toDouble(&ok);
    // Also keeps the casts to qint64 below within range.
    if (!ok || !std::isfinite(serie) || std::fabs(serie) > 3e6)
        return false;
    // floor makes the fraction count forward from midnight for negative serials too: -1.25 is day
    // -2 plus 0.75, that is 1899-12-28 18:00.
    const double dias = std::floor(serie);
    const auto ms = qint64(std::llround((serie - dias) * 86400000.0));
    dt = QDateTime(origen.addDays(qint64(dias)), QTime(0, 0)).addMSecs(ms);
    return true;
}

// Works through runs of one letter in either case: 1 May 2024 under "dd/mm/yyyy" gives
// "01/05/2024". "m" is always the month and minutes are "n"; a year run shorter than four gives
// two digits.
QString conFecha(const QDateTime &dt, const QString &p)
{
    QString r;
    for (qsizetype i = 0; i < p.size();) {
        const QChar l = p[i].toLower();
        qsizetype n = 1;
        while (i + n < p.size() && p[i + n].toLower() == l)
            ++n;
        const auto dos = [&](int x) {
            return n >= 2 ? QString::number(x).rightJustified(2, u'0') : QString::number(x);
        };
        if (l == u'y')
            r += n >= 4 ? QString::number(dt.date().year())
                        : QString::number(dt.date().year() % 100).rightJustified(2, u'0');
        else if (l == u'm')
            r += dos(dt.date().month());
        else if (l == u'd')
            r += dos(dt.date().day());
        else if (l == u'h')
            r += dos(dt.time().hour());
        else if (l == u'n')
            r += dos(dt.time().minute());
        else if (l == u's')
            r += dos(dt.time().second());
        else
            r += QString(n, p[i]);
        i += n;
    }
    return r;
}

// Texts are read with the system's settings first and then in the plain form with a point.
// Infinite and not-a-number values are refused.
bool aNumero(const QVariant &v, double &d)
{
    bool ok = false;
    if (v.metaType().id() == QMetaType::QString) {
        d = QLocale().toDouble(v.toString().trimmed(), &ok);
        if (!ok)
            d = v.toString().trimmed().toDouble(&ok);
    } else if (v.canConvert<double>())
        d = v.toDouble(&ok);
    return ok && std::isfinite(d);
}

// The marks after the point fix the number of decimals, and the zeros before it the least number
// of integer digits: 3.14159 under "00.00" gives "03.14".
QString conNumero(double d, const QString &p)
{
    const qsizetype punto = p.indexOf(u'.');
    const QString entera = punto < 0 ? p : p.left(punto);
    const QString decimal = punto < 0 ? QString() : p.mid(punto + 1);
    int decimales = 0, ceros = 0;
    for (QChar c : decimal)
        if (c == u'0' || c == u'#')
            ++decimales;
    for (QChar c : entera)
        if (c == u'0')
            ++ceros;
    QString t = QString::number(std::fabs(d), 'f', decimales);
    const qsizetype pt = t.indexOf(u'.');
    QString ent = pt < 0 ? t : t.left(pt);
    const QString dec = pt < 0 ? QString() : t.mid(pt + 1);
    // Without a zero before the point a lone 0 is not shown: 0.5 under "#.00" gives ".50".
    if (ent == QStringLiteral("0") && ceros == 0)
        ent.clear();
    ent = ent.rightJustified(ceros, u'0');
    QString r = ent;
    if (decimales > 0)
        r += QLocale().decimalPoint() + dec;
    // The sign is judged after rounding: under "0.00", -0.004 gives "0.00" and -0.006 gives
    // "-0.01".
    const bool negativo = d < 0 && std::round(d * std::pow(10.0, decimales)) != 0;
    return negativo ? QStringLiteral("-") + r : r;
}

} // namespace

QString formatear(const QVariant &valor, const QString &patron, bool *ok)
{
    bool dummy = false;
    // An empty result can be a proper text or a failure, and only ok tells them apart: setMatriz
    // leaves the cell alone on false, and celdaCambiada falls back on the typed text.
    bool &bien = ok ? *ok : dummy;
    bien = false;
    if (!valor.isValid() || valor.isNull())
        return {};
    // An empty text shows empty under any pattern: an empty cell is put
    // that way, and stays empty.
    if (valor.metaType().id() == QMetaType::QString && valor.toString().isEmpty()) {
        bien = true;
        return {};
    }
    if (patron.isEmpty()) {
        bien = true;
        switch (valor.metaType().id()) {
        case QMetaType::QTime:
            return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::QDateTime:
            return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::Double:
        case QMetaType::Float: {
            // Fifteen significant digits hide binary residue: 0.1 + 0.2 shows as 0.3, with the
            // system's decimal mark.
            QString t = QString::number(valor.toDouble(), 'g', 15);
            return t.replace(u'.', QLocale().decimalPoint());
        }
        default:
            return valor.toString();
        }
    }
    if (esPatronFecha(patron)) {
        QDateTime dt;
        if (!aFechaHora(valor, dt))
            return {};
        bien = true;
        return conFecha(dt, patron);
    }
    if (esPatronNumero(patron)) {
        double d = 0;
        if (!aNumero(valor, d))
            return {};
        bien = true;
        return conNumero(d, patron);
    }
    // A pattern without date letters or digit marks replaces the value whatever it is.
    bien = true;
    return patron;
}

} // namespace Pixoral
