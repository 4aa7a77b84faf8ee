/*
 * Stateless conversions stand here beside access to the numbered label texts. TextoFijo and
 * PonerTextoFijo share one mapping and must change together: numbers 21 to 40 use the given set
 * when there is one, and the other valid numbers use the global TextosFijos.
 */
#include "Glob740Varios.h"

#include "Conversiones.h"
#include "Glob740AjustesVarios.h"

#include <QDate>
#include <QDateTime>

namespace GLOB740 {
QString ClaveVerFils(int tipo, qint32 codigo)
{
    // Zero padding makes kind 16 with code 42 "0160000042"; a longer number is not cut and widens
    // the key.
    return QStringLiteral("%1%2")
        .arg(tipo, 3, 10, QLatin1Char('0'))
        .arg(codigo, 7, 10, QLatin1Char('0'));
}

void QuitarIzquierda(QString &texto, int n)
{
    // A negative n counts as 0 and leaves the text whole.
    texto = n < texto.size() ? texto.mid(qMax(n, 0)) : QString();
}

void SiguienteLinea(int &pos, QString &linea, const QString &texto)
{
    const qsizetype desde = qMax(pos, 1) - 1;
    const qsizetype fin = texto.indexOf(QStringLiteral("\r\n"), desde);
    if (fin < 0) {
        linea = texto.mid(desde);
        pos = int(texto.size()) + 1;
    } else {
        linea = texto.mid(desde, fin - desde);
        // Two for the CR LF and one for the 1-based count: in "ab\r\ncd" fin is 2 and pos becomes
        // 5, the "c".
        pos = int(fin) + 3;
    }
}

QString MascaraCodigo(int tipo)
{
    switch (tipo) {
    case 16:
        return QStringLiteral("0000000");
    case 17:
    case 18:
    case 21:
        return QStringLiteral("0000");
    case 19:
    case 20:
        return QStringLiteral("00");
    default:
        return {};
    }
}

QString FechaInforme(const QVariant &fecha)
{
    QDate d;
    // The stored type decides, so a string that spells a date still gives the zero date.
    if (fecha.typeId() == QMetaType::QDate)
        d = fecha.toDate();
    else if (fecha.typeId() == QMetaType::QDateTime)
        d = fecha.toDateTime().date();
    if (!d.isValid())
        return QStringLiteral("Date(0,0,0)");
    return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

double ValorTexto(const QString &texto)
{
    bool ok = false;
    const double v = Conversiones::NumeroRegional(texto, &ok);
    return ok ? v : 0.0;
}

QString BitTexto(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return QStringLiteral("0");
    return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
}

QString NombreFuente(int n)
{
    static const char *const nombres[] = {"5x7", "5x12", "5x18", "7x18", "7x23"};
    return (n >= 0 && n < 5) ? QString::fromLatin1(nombres[n]) : QString();
}

QString NombreTamLetra(int n)
{
    if (n == 0)
        return QStringLiteral("DOBLE");
    if (n == 1)
        return QStringLiteral("NORMAL");
    return {};
}

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString TextoFijo(int num, const std::optional<QString> &juego)
{
    // A line missing from the set gives "" and does not fall back to TextosFijos.
    if (num >= 21 && num <= 40 && juego)
        return juego->split(kCrLf).value(num - 21);
    if (num >= 1 && num <= 40)
        return TextosFijos[num];
    return {};
}

void PonerTextoFijo(int num, const QString &texto, std::optional<QString> *juego)
{
    if (num >= 21 && num <= 40 && juego && juego->has_value()) {
        QStringList lineas = (*juego)->split(kCrLf);
        // Padding first keeps the index below valid: with three lines and num 25, the set grows to
        // twenty and index 4 is written. Lines past the twentieth are lost.
        while (lineas.size() < 20)
            lineas << QString();
        lineas = lineas.mid(0, 20);
        lineas[num - 21] = texto;
        *juego = lineas.join(kCrLf);
    } else if (num >= 1 && num <= 40) {
        TextosFijos[num] = texto;
    }
}

} // namespace GLOB740
