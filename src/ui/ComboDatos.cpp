/*
 * Keeps the bound values in a list parallel to the combo's rows, so the current index finds the
 * value. Refresh and setBoundText both end in avisarCambio, which raises Change only when the
 * value differs from the last one announced.
 */
#include "ComboDatos.h"

#include "Glob740Base.h"
#include "Utiles.h"

#include <QSignalBlocker>

ComboDatos::ComboDatos(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &ComboDatos::Click);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboDatos::avisarCambio);
}

void ComboDatos::Refresh()
{
    // Rows are gathered in local lists first, so an error while reading leaves the combo
    // untouched.
    QStringList textos;
    QStringList valores;
    Recordset rs;
    GLOB740::AbrirRecordset(rs, m_origen);
    try {
        for (; !rs.Eof(); rs.MoveNext()) {
            textos << Utiles::VarTexto(rs[m_campoLista]);
            valores << Utiles::VarTexto(rs[m_campoEnlace]);
        }
    } catch (...) {
        GLOB740::CerrarTabla(rs);
        throw;
    }
    GLOB740::CerrarTabla(rs);

    const QString antes = BoundText();
    {
        // clear and addItems move the index while m_valores still holds the old rows. Blocked, a
        // reload that keeps "5" raises no Change instead of one for "" and another for "5".
        const QSignalBlocker bloqueo(this);
        clear();
        addItems(textos);
        m_valores = valores;
        setCurrentIndex(-1);
        if (!antes.isEmpty())
            setBoundText(antes);
    }
    avisarCambio();
}

void ComboDatos::avisarCambio()
{
    const QString v = BoundText();
    if (v == m_ultimo)
        return;
    m_ultimo = v;
    emit Change();
}

QString ComboDatos::BoundText() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_valores.size() ? m_valores[i] : QString();
}

void ComboDatos::setBoundText(const QString &valor)
{
    bool esNumero = false;
    const qint64 n = valor.trimmed().toLongLong(&esNumero);
    // Exact text wins: with rows "5" and "005", "005" picks the second. Only without such a row
    // are numbers compared.
    int fila = int(m_valores.indexOf(valor));
    for (int i = 0; fila < 0 && esNumero && i < m_valores.size(); ++i) {
        bool ok = false;
        if (m_valores[i].trimmed().toLongLong(&ok) == n && ok)
            fila = i;
    }
    setCurrentIndex(fila);
    // A row chosen while signals were blocked still counts as a change.
    if (!signalsBlocked())
        avisarCambio();
}
