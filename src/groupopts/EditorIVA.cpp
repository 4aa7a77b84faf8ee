/*
 * Applies keystrokes to the rate cells and department types, both held as text. A half-typed rate
 * therefore stays as typed until salirTasas passes all five through LeerTasa and TextoTasa.
 * m_tecleando decides whether a digit replaces or extends a cell; teclaTasa does not notice a
 * change of cell, so entrarTasa has to be called each time.
 */
#include "EditorIVA.h"

#include "Glob740Idioma.h"

#include <QLocale>

QString EditorIVA::TextoTasa(double v)
{
    QString t = QString::number(v, 'f', 2);
    return t.replace(u'.', GLOB740::SepDecimal);
}

double EditorIVA::LeerTasa(const QString &texto, bool *ok)
{
    QString t = texto.trimmed();
    t.replace(GLOB740::SepDecimal, QStringLiteral("."));
    QLocale c = QLocale::c();
    // The C locale's group separator is the comma, so without this "1,234" could be read as 1234
    // on a system whose decimal separator is the point.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool bien = false;
    double v = c.toDouble(t, &bien);
    if (!bien)
        v = 0;
    if (ok)
        *ok = bien;
    return v;
}

QString EditorIVA::tasa(int i) const
{
    return enRango(i) ? m_tasas[std::size_t(i - 1)] : QString();
}

void EditorIVA::setTasa(int i, double v)
{
    if (enRango(i))
        m_tasas[std::size_t(i - 1)] = TextoTasa(v);
}

double EditorIVA::valorTasa(int i) const
{
    return LeerTasa(tasa(i));
}

void EditorIVA::setTipos(const std::vector<int> &tipos)
{
    m_tipos.clear();
    for (int t : tipos)
        m_tipos.push_back(t == 0 ? QString() : QString::number(t));
}

QString EditorIVA::tipo(int d) const
{
    return d >= 0 && d < departamentos() ? m_tipos[std::size_t(d)] : QString();
}

int EditorIVA::valorTipo(int d) const
{
    bool ok = false;
    const int t = tipo(d).toInt(&ok);
    return ok ? t : 0;
}

QString EditorIVA::tasaDepartamento(int d) const
{
    // A stored type such as 7 stays visible in its cell but has no rate to show.
    const int t = valorTipo(d);
    return enRango(t) ? tasa(t) : QString();
}

void EditorIVA::entrarTasa()
{
    m_tecleando = false;
}

void EditorIVA::teclaTasa(int i, QChar c)
{
    if (!enRango(i))
        return;
    QString &celda = m_tasas[std::size_t(i - 1)];
    const QString &sep = GLOB740::SepDecimal;
    if (c.isDigit() && c.unicode() < 128) {
        if (!m_tecleando) {
            celda = QString(c);
            m_tecleando = true;
            return;
        }
        // The limit is tested on the whole new text before the cell changes: "10" plus "0" gives
        // 100 and is kept, "21" plus "0" gives 210 and is dropped.
        const QString nuevo = celda + c;
        if (LeerTasa(nuevo) > 100)
            return;
        const qsizetype p = celda.indexOf(sep);
        // For "21,50" p is 2, and 5 - (2 + 1) leaves 2 decimals, so another digit is refused.
        if (p >= 0 && celda.size() - (p + sep.size()) >= 2)
            return; // two decimals at most
        celda = nuevo;
    } else if (c.unicode() == 8) {
        if (!celda.isEmpty()) {
            // Backspace counts as typing, so the next digit extends what is left instead of
            // replacing it.
            celda.chop(1);
            m_tecleando = true;
        }
    } else if (c == u'.' || c == u',') {
        if (!celda.contains(sep))
            celda += sep;
    }
}

void EditorIVA::suprimirTasa(int i)
{
    if (enRango(i))
        m_tasas[std::size_t(i - 1)].clear();
}

void EditorIVA::salirTasas()
{
    for (int i = 1; i <= kTipos; ++i)
        setTasa(i, valorTasa(i));
}

bool EditorIVA::teclaDepartamento(int d, QChar c)
{
    if (d < 0 || d >= departamentos() || c < u'1' || c > u'5')
        return false;
    m_tipos[std::size_t(d)] = QString(c);
    return true;
}
