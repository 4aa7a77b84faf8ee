/*
 * Mirrors the query's rows in two parallel lists: texts in the combo and bound values in
 * m_valores, looked up by row index. Refresh reads everything before touching either, then
 * restores the former value with signals blocked and announces at most one Change through
 * avisarCambio.
 */
#include "DBCombo.h"

#include "Glob740Base.h"
#include "Utiles.h"

#include <QSignalBlocker>

DBCombo::DBCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DBCombo::Click);
    connect(this, &QComboBox::currentIndexChanged, this, &DBCombo::avisarCambio);
}

void DBCombo::setRecordSource(const QString &origen, const QVariantList &parametros)
{
    m_origen = origen;
    m_parametros = parametros;
}

void DBCombo::Refresh()
{
    QStringList textos;
    QVariantList valores;
    // With no record source nothing is opened, and the list ends up empty.
    if (!m_origen.isEmpty()) {
        Recordset rs;
        GLOB740::AbrirConsulta(rs, m_origen, m_parametros);
        // Closes the recordset on both the normal and the error path. Declared after rs, it is
        // destroyed before it.
        struct Cierre
        {
            Recordset &rs;
            ~Cierre() { GLOB740::CerrarTabla(rs); }
        } cierre{rs};
        for (; !rs.Eof(); rs.MoveNext()) {
            // Stored with its database type for ValoresLigados; BoundText converts it to text when
            // asked.
            valores.append(rs[m_columna].Value());
            textos.append(Utiles::VarTexto(rs[m_campo].Value()));
        }
    }

    const QString antes = BoundText();
    {
        const QSignalBlocker bloqueo(this);
        clear();
        m_valores = valores;
        addItems(textos);
        setCurrentIndex(-1);
        if (!antes.isEmpty())
            setBoundText(antes);
    }
    avisarCambio();
}

void DBCombo::avisarCambio()
{
    const QString v = BoundText();
    // Choosing another row with the same bound value is not a change.
    if (v == m_ultimo)
        return;
    m_ultimo = v;
    emit Change();
}

QString DBCombo::BoundText() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_valores.size() ? Utiles::VarTexto(m_valores[i]) : QString();
}

void DBCombo::setBoundText(const QString &texto)
{
    bool esNumero = false;
    const qint64 n = texto.trimmed().toLongLong(&esNumero);
    int fila = -1;
    // The exact text is tried over all rows before any number, and the first match wins. " 7" then
    // finds a row holding 7 through the second loop, while "7a" is no number and leaves fila at
    // -1, which clears the choice.
    for (int i = 0; fila < 0 && i < m_valores.size(); ++i)
        if (Utiles::VarTexto(m_valores[i]) == texto)
            fila = i;
    for (int i = 0; fila < 0 && esNumero && i < m_valores.size(); ++i) {
        bool ok = false;
        if (Utiles::VarTexto(m_valores[i]).trimmed().toLongLong(&ok) == n && ok)
            fila = i;
    }
    setCurrentIndex(fila);
    // A row chosen while signals were blocked still counts as a change.
    if (!signalsBlocked())
        avisarCambio();
}
