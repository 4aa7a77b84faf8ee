/*
 * Converts a week of opening hours between its stored text and seven optional day entries.
 * LeerHorario cuts the text day by day with cortar and passes both halves of each day to LeerHora;
 * TextoHorario writes the same layout back. A day is known only by its position, so both
 * directions must keep the place of closed days.
 */
#include "Horario.h"

#include <QRegularExpression>

namespace GESTTOT {

namespace {

const QString kSepDia = QStringLiteral("||");
const QString kSepHora = QStringLiteral("|");

// The text up to the first separator; the rest (after it) stays in texto.
// Without a separator the whole text is taken and texto becomes empty.
QString cortar(QString &texto, const QString &sep)
{
    const qsizetype p = texto.indexOf(sep);
    if (p < 0) {
        QString todo = texto;
        texto.clear();
        return todo;
    }
    QString trozo = texto.left(p);
    texto.remove(0, p + sep.size());
    return trozo;
}

} // namespace

std::optional<QTime> LeerHora(const QString &texto)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    // Absent seconds are captured as empty text, which toInt turns into 0. The pattern lets 24:00
    // or 12:60 through; isValid turns them away.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

Horario LeerHorario(const QString &texto)
{
    Horario h;
    QString resto = texto;
    for (auto &dia : h) {
        // From "08:00|20:00||||09:00|14:00" the first cut leaves "||09:00|14:00", so day 2 is
        // empty and day 3 gets 09:00 to 14:00. Once the text runs out, the remaining days stay
        // closed.
        QString campo = cortar(resto, kSepDia);
        const auto apertura = LeerHora(cortar(campo, kSepHora));
        const auto cierre = LeerHora(campo);
        if (apertura && cierre)
            dia = Franja{*apertura, *cierre};
    }
    return h;
}

QString TextoHorario(const std::optional<Horario> &horario)
{
    if (!horario)
        return {};
    QString s;
    for (std::size_t i = 0; i < horario->size(); ++i) {
        if (const auto &dia = (*horario)[i]) {
            // Seconds are dropped here: an opening time read as 08:00:30 is written as 08:00.
            s += dia->apertura.toString(QStringLiteral("hh:mm")) + kSepHora +
                 dia->cierre.toString(QStringLiteral("hh:mm"));
        }
        if (i + 1 < horario->size())
            s += kSepDia;
    }
    return s;
}

} // namespace GESTTOT
