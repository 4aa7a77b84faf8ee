#pragma once
// The keyboard of one device: the key assignments, the direct-PLU list and
// the direct-tare list, each a text of CR LF lines. A plain value holder;
// the device stores the texts in Teclado, HARDPLU and TARASME.

#include <QString>

class obTeclado
{
public:
    QString TeclasStr;
    QString HardPLUsStr;
    QString HardTaraStr;

    // Stores the model and replaces all three texts by that model's defaults,
    // also when the model is the same as before: edited texts are lost.
    void setTipo(qint32 m);

    // Only the three texts matter to the rest of the program.
    friend bool operator==(const obTeclado &a, const obTeclado &b)
    {
        return a.TeclasStr == b.TeclasStr && a.HardPLUsStr == b.HardPLUsStr &&
               a.HardTaraStr == b.HardTaraStr;
    }

private:
    qint32 m_tipo = 0;
};
