#pragma once
// The cells of a table whose text its column cuts: each visible cell's text
// measured in the table's font, with an item's margins (the focus frame's
// margin and one pixel on each side), against its column's width. Only the
// columns given, or every visible one.

#include <QAbstractItemModel>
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
            const QString t = m->index(f, c).data().toString();
            const int w = vista->fontMetrics().horizontalAdvance(t) + 2 * margen;
            if (!t.isEmpty() && w > vista->columnWidth(c))
                fuera << QStringLiteral("%1,%2 \"%3\" %4>%5")
                             .arg(f)
                             .arg(c)
                             .arg(t)
                             .arg(w)
                             .arg(vista->columnWidth(c));
        }
    }
    return fuera;
}
