#pragma once
// The advertising message of one device (scale or cash register): the text
// that scrolls on its display, the scroll mode and the time between steps.
// A plain value holder; the device stores it in MESSAG, MESS_T and MESS_R.

#include <QString>

class obPublici
{
public:
    QString mensaje;
    qint16 Modo = 0;    // 0 to the left, 1 to the right, 2 by lines
    qint16 mTiempo = 0; // tenths of a second between two steps

    // No range check here: MESS_R accepts 0 to 100 and refuses the rest when
    // the device is stored, which rolls the group's save back.
    qint16 Tiempo() const { return mTiempo; }
    void setTiempo(qint16 v) { mTiempo = v; }

    friend bool operator==(const obPublici &, const obPublici &) = default;
};
