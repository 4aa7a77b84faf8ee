/*
 * Keeps a bound code and the list's current row in step: user moves change the code and emit
 * Change, while moves made by the code itself run under m_propio and are ignored.
 */
#include "ListaJuegos.h"

#include <QKeyEvent>

ListaJuegos::ListaJuegos(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *actual) {
        if (!m_propio && actual)
            setBoundText(actual->text());
    });
}

void ListaJuegos::Enlazar(const QStringList &codigos)
{
    m_propio = true;
    clear();
    addItems(codigos);
    m_propio = false;
    // The bound code survives a refill without Change, even if no row now matches it.
    seleccionar();
}

void ListaJuegos::setBoundText(const QString &codigo)
{
    if (codigo == m_codigo)
        return;
    m_codigo = codigo;
    seleccionar();
    emit Change();
}

void ListaJuegos::seleccionar()
{
    m_propio = true;
    const QList<QListWidgetItem *> hay = findItems(m_codigo, Qt::MatchExactly);
    if (hay.isEmpty() || m_codigo.isEmpty()) {
        // No row matches, so none stays current; m_codigo is kept.
        setCurrentItem(nullptr);
        clearSelection();
    } else {
        setCurrentItem(hay.first());
    }
    m_propio = false;
}

void ListaJuegos::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete) {
        // Delete binds "0" whether or not such a row exists.
        setBoundText(QStringLiteral("0"));
        return;
    }
    QListWidget::keyPressEvent(e);
}

void ListaJuegos::focusInEvent(QFocusEvent *e)
{
    // A list without a current row makes its first row current when it gets
    // the focus; that would choose a code nobody chose.
    m_propio = true;
    QListWidget::focusInEvent(e);
    m_propio = false;
    // Restores the row of m_codigo.
    seleccionar();
}
