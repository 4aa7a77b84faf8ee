#pragma once
// The cells of a table whose text its column or row cuts: each visible
// cell's text measured in the table's font, with an item's margins (the
// focus frame's margin and one pixel on each side) in the table's font or
// the cell's own, against its column's width, and a line of that font
// against its row's height. Only the columns given, or every visible one.

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableView>

inline QStringList CeldasRecortadas(const QTableView *vista, const QList<int> &columnas = {})
{
    constexpr int filasMax = 50;
    QStringList fuera;
    const QAbstractItemModel *m = vista->model();
    const int margen =
        vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (vista->isColumnHidden(c) || (!columnas.isEmpty() && !columnas.contains(c)))
            continue;
        for (int f = 0; f < std::min(m->rowCount(), filasMax); ++f) {
            const QModelIndex i = m->index(f, c);
            const QString t = i.data().toString();
            const QVariant fuente = i.data(Qt::FontRole);
            const QFontMetrics fm =
                fuente.isValid() ? QFontMetrics(fuente.value<QFont>()) : vista->fontMetrics();
            const int w = fm.horizontalAdvance(t) + 2 * margen;
            if (!t.isEmpty() && w > vista->columnWidth(c))
                fuera << QStringLiteral("%1,%2 \"%3\" %4>%5")
                             .arg(f)
                             .arg(c)
                             .arg(t)
                             .arg(w)
                             .arg(vista->columnWidth(c));
            if (!t.isEmpty() && !vista->isRowHidden(f) && fm.height() > vista->rowHeight(f))
                fuera << QStringLiteral("%1,%2 \"%3\" height %4>%5")
                             .arg(f)
                             .arg(c)
                             .arg(t)
                             .arg(fm.height())
                             .arg(vista->rowHeight(f));
        }
    }
    return fuera;
}
