/*
 * Turns what is typed in the advanced options into values and the timetable into matrix rows.
 * HorarioDeMatriz reads each cell as text through LeerHoraTecleada and stops at the first one that
 * fails. No function keeps results between calls.
 */
#include "OpcionesAvanzadas.h"

#include "Conversiones.h"

#include <QRegularExpression>

namespace OpcionesAvanzadas {

namespace {
const QString kLetras = QStringLiteral("CKIBPSOQR");
}

QChar FiltrarMascara(QChar c)
{
    if (c.unicode() == 8)
        return c;
    const QChar m = c.toUpper();
    return kLetras.contains(m) ? m : QChar();
}

bool EsMascara(const QString &texto)
{
    // An empty text passes, as it has no character to fail.
    for (QChar c : texto)
        if (!kLetras.contains(c))
            return false;
    return true;
}

qint16 NumeroInicial(const QString &texto)
{
    return Conversiones::CInt(Conversiones::Val(texto));
}

QVariantList MatrizHorario(const std::optional<GESTTOT::Horario> &h)
{
    QVariantList m;
    for (std::size_t r = 0; r < 7; ++r) {
        if (h && (*h)[r])
            m << QVariant(QVariantList{(*h)[r]->apertura, (*h)[r]->cierre});
        else
            m << QVariant(QVariantList{QString(), QString()});
    }
    return m;
}

std::optional<QTime> LeerHoraTecleada(const QString &texto)
{
    // For "830" the first group takes "83", finds too few digits left for the minutes and gives
    // one back, which leaves 8 and 30.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):?(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern only counts digits, so "25:70" gets this far and is refused by isValid.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

LecturaHorario HorarioDeMatriz(const QVariant &m)
{
    LecturaHorario l;
    const QVariantList filas = m.toList();
    for (std::size_t r = 0; r < l.horario.size(); ++r) {
        // Rows missing from the matrix count as empty, and so do missing cells, because value()
        // gives an invalid QVariant past the end.
        const QVariantList fila =
            r < std::size_t(filas.size()) ? filas[qsizetype(r)].toList() : QVariantList();
        std::optional<QTime> horas[2];
        for (int c = 0; c < 2; ++c) {
            const QString texto = fila.value(c).toString();
            if (texto.trimmed().isEmpty())
                continue;
            horas[c] = LeerHoraTecleada(texto);
            if (!horas[c]) {
                l.fila = int(r);
                l.columna = c;
                // The days before this row are already filled in, so the caller has to look at
                // fila before using horario.
                return l;
            }
        }
        if (horas[0] && horas[1])
            l.horario[r] = GESTTOT::Franja{*horas[0], *horas[1]};
    }
    return l;
}

} // namespace OpcionesAvanzadas
