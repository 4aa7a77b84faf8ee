#pragma once
// A drag that enters a widget and is dropped on it, as the user's mouse
// would deliver it; the data is deleted afterwards.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

inline void soltarEn(QWidget *destino, QMimeData *datos)
{
    QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &entra);
    QDropEvent suelta(QPointF(5, 5), Qt::CopyAction, datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &suelta);
    delete datos;
}
