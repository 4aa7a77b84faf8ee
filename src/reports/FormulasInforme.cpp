/*
 * Turns the short texts that set up a report into values, and refuses those it cannot read. Leer
 * and LeerSeleccion share leerValor, which tries a date, then a quoted text, then a number;
 * LeerSeleccion and LeerOrden share campoEntreLlaves for field names. Each function works on its
 * argument alone, so no order of calls is needed.
 */
#include "FormulasInforme.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace FormulasInforme {
namespace {

// "Date(y,m,d)" with any spacing; the three numbers, or nothing when the
// text is not of that form.
std::optional<QVariant> leerFecha(const QString &v)
{
    static const QRegularExpression re(
        u"^date\\s*\\(\\s*(-?\\d+)\\s*,\\s*(-?\\d+)\\s*,\\s*(-?\\d+)\\s*\\)$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(v);
    if (!m.hasMatch())
        return std::nullopt;
    // Three numbers do not make a real day: Date(2026,2,30) fits the pattern but fails isValid, so
    // it becomes a null date, still a date value and not a text.
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return QVariant(d.isValid() ? d : QDate());
}

std::optional<QVariant> leerNumero(const QString &v)
{
    static const QRegularExpression entero(u"^[+-]?\\s*\\d+$"_s);
    static const QRegularExpression decimal(u"^[+-]?\\s*(\\d+\\.\\d*|\\.\\d+)$"_s);
    QString limpio = v;
    limpio.remove(u' ');
    // The pattern is tested on v, spaces included, so "1 2" is no number although limpio holds 12.
    // "- 5" passes and converts to -5.
    if (entero.match(v).hasMatch()) {
        bool ok = false;
        const qint64 n = limpio.toLongLong(&ok);
        if (ok)
            return QVariant(n);
    }
    // A whole number too large for qint64 is caught here: 9223372036854775808 fails toLongLong and
    // is returned as a double.
    if (decimal.match(v).hasMatch() || entero.match(v).hasMatch()) {
        bool ok = false;
        const double x = limpio.toDouble(&ok);
        if (ok)
            return QVariant(x);
    }
    return std::nullopt;
}

QVariant leerValor(const QString &texto)
{
    const QString v = texto.trimmed();
    if (auto f = leerFecha(v))
        return *f;
    // Quotes are looked for before numbers, so a quoted "0012" stays a text with its zeros. The
    // quote that comes first sets the kind: in "D'OR" the apostrophe belongs to the value.
    const qsizetype dobles = v.indexOf(u'"');
    const qsizetype simples = v.indexOf(u'\'');
    qsizetype primera = dobles;
    if (primera < 0 || (simples >= 0 && simples < primera))
        primera = simples;
    if (primera >= 0) {
        const QChar comilla = v.at(primera);
        const qsizetype ultima = v.lastIndexOf(comilla);
        if (ultima > primera)
            return v.mid(primera + 1, ultima - primera - 1);
        return v.mid(primera + 1);
    }
    if (auto n = leerNumero(v))
        return *n;
    return v;
}

// "{TABLE.FIELD}" or "{FIELD}": the field.
std::optional<QString> campoEntreLlaves(const QString &texto)
{
    static const QRegularExpression re(u"^\\{\\s*(?:[^{}.]*\\.)?\\s*([^{}.]+?)\\s*\\}$"_s);
    const auto m = re.match(texto.trimmed());
    // Informe::Preparar writes this name between double quotes in its SQL, so a name holding a
    // quote or a blank is refused here.
    if (!m.hasMatch() || !EsIdentificador(m.captured(1)))
        return std::nullopt;
    return m.captured(1);
}

} // namespace

QString Str(qint64 n)
{
    return n < 0 ? QString::number(n) : u" "_s + QString::number(n);
}

bool EsIdentificador(const QString &nombre)
{
    static const QRegularExpression re(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return re.match(nombre).hasMatch();
}

std::optional<Formula> Leer(const QString &texto)
{
    const qsizetype igual = texto.indexOf(u'=');
    if (igual < 0)
        return std::nullopt;
    const QString nombre = texto.left(igual).trimmed();
    if (nombre.isEmpty())
        return std::nullopt;
    return Formula{nombre, leerValor(texto.mid(igual + 1))};
}

std::optional<QList<Condicion>> LeerSeleccion(const QString &texto)
{
    QList<Condicion> r;
    if (texto.trimmed().isEmpty())
        return r;
    static const QRegularExpression y(u"\\s+AND\\s+"_s, QRegularExpression::CaseInsensitiveOption);
    for (const QString &termino : texto.split(y)) {
        const qsizetype igual = termino.indexOf(u'=');
        if (igual < 0)
            return std::nullopt;
        const auto campo = campoEntreLlaves(termino.left(igual));
        if (!campo)
            return std::nullopt;
        // Only a value stands on the right: a number, a quoted text or a
        // date; anything else is not a term of ours.
        const QString derecha = termino.mid(igual + 1).trimmed();
        const QVariant valor = leerValor(derecha);
        const bool entreComillas = derecha.startsWith(u'"') || derecha.startsWith(u'\'');
        // leerValor hands unknown words back as text, so a text without an opening quote means the
        // right side is not a value, as in {A.B}= C.
        if (valor.typeId() == QMetaType::QString && !entreComillas)
            return std::nullopt;
        r.append({*campo, valor});
    }
    return r;
}

std::optional<Orden> LeerOrden(const QString &texto)
{
    QString t = texto.trimmed();
    bool descendente = false;
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        descendente = t.startsWith(u'-');
        t = t.mid(1);
    }
    const auto campo = campoEntreLlaves(t);
    if (!campo)
        return std::nullopt;
    return Orden{*campo, descendente};
}

} // namespace FormulasInforme
