#pragma once
// What the windows the PLU browser opens (the PLU editor, the price
// calculator) ask of it. BrowPLUs implements it; its children keep a
// QPointer to it and reach it through Cargado(), which gives nothing once the
// browser has gone or unloaded, so a child never calls a closed browser.
// Reposition is a signal of the browser's AvisosBrowPLUs: the current PLU
// whenever the list moves to another row, or none when it stands on no row.

#include "PLU.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QWidget;

class AvisosBrowPLUs : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void Reposition(const std::optional<PLU> &actual);
};

class BrowPLUsIf
{
public:
    virtual ~BrowPLUsIf();

    // True from the browser's load to its unload.
    virtual bool Cargado() const = 0;
    // One child window more (true) or fewer (false); only while loaded.
    virtual void UnHijoMas(bool x) = 0;
    // A child saved PLU c named n: the list is read again and c (code order)
    // or n (name order) made current; the PLU grid takes the focus unless
    // nofoco.
    virtual void RefrescoRemoto(qint32 c, bool nofoco, const QString &n) = 0;
    // The section s becomes the selected one (nothing when there is none).
    virtual void LetSeccion(int s) = 0;
    // The selected section; 0 with none.
    virtual int GetSeccion() const = 0;
    // Only department d, or every department with 0.
    virtual void LetDept(int d) = 0;
    // The opener, told when the browser closes.
    virtual void Padre(QWidget *f) = 0;
    // The current PLU's 3 x 8 prices (price by tariff); nothing unless pre
    // has 3 rows of 8. Written with no mark and no section noted.
    virtual void CambioPrecios(const QList<QList<qint64>> &pre) = 0;
    // Previous and next PLU (staying on the first and the last); a pending
    // edit of the price grid is written first.
    virtual void SaltoPagUp() = 0;
    virtual void SaltoPagDn() = 0;

    virtual AvisosBrowPLUs *Avisos() = 0;

    // The browser behind w when it is loaded, else nullptr.
    static BrowPLUsIf *Cargado(QObject *w);
};
