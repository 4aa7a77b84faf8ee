#include "OpcionesAvanzadas.h"

#include "Conversiones.h"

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

GESTTOT::Horario HorarioDeMatriz(const QVariant &m)
{
    GESTTOT::Horario h;
    const QVariantList filas = m.toList();
    for (std::size_t r = 0; r < h.size(); ++r) {
        const QVariantList fila =
            r < std::size_t(filas.size()) ? filas[qsizetype(r)].toList() : QVariantList();
        const auto apertura = GESTTOT::LeerHora(fila.value(0).toString());
        const auto cierre = GESTTOT::LeerHora(fila.value(1).toString());
        if (apertura && cierre)
            h[r] = GESTTOT::Franja{*apertura, *cierre};
    }
    return h;
}

} // namespace OpcionesAvanzadas
