#pragma once
// The small interface between the period browser and the totals viewers it
// opens, one per period. The browser creates a viewer, tells it who opened
// it (Padre), the period's kind, dates and description (UpdateCaption) and
// the total kind and period number to show (IntvHandle), then shows it. A
// viewer that unloads hands its period number back to the window that keeps
// it (Descargo), so that window drops it from its list, and gives the focus
// to Padre.

#include <QDateTime>
#include <QString>

class QWidget;

// The window that keeps the viewers (the period browser).
class PadreVisores
{
public:
    virtual ~PadreVisores();
    // The viewer of period Link is unloading.
    virtual void Descargo(qint32 &Link) = 0;
};

// A totals viewer of one period. The implementing class is a window
// (a QWidget); the browser shows and closes it as one.
class VisorPeriodo
{
public:
    virtual ~VisorPeriodo();
    // The window that opened the viewer; it gets the focus back when the
    // viewer closes, and when it is a PadreVisores it is told by Descargo.
    virtual void Padre(QWidget *Duenno) = 0;
    // The currency shown: 0 national, 1 euro. Does not reload the view.
    virtual void UsoMoneda(int Moneda) = 0;
    // The period's kind and dates, and its description, for the caption.
    virtual void UpdateCaption(int Tipo,
                               const QDateTime &Desde,
                               const QDateTime &Hasta,
                               const QString &Descr) = 0;
    // The total kind (16 to 21) of period Link to show.
    virtual void IntvHandle(int TipoTotal, qint32 Link) = 0;
};
