#pragma once
// What the scale-group editor does without a window: the group it edits,
// its change flags, loading a stored group or starting a new one, the rules
// of its device slots and the key and value rules of its fields. The editor
// window (EdiGrupo) draws and asks; everything it decides is here.

#include "Balanza.h"
#include "EdicionBase.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class EdicionGrupo : public EdicionBase
{
public:
    // The checks before a save, in order: the code is not 0 (10016), no
    // other stored group has it (10012), the name is not empty (10761), the
    // group has a device (10767), a section is chosen (10762), and a modem,
    // TCP/IP or connector group has its number, address or link name
    // (10763). Every failing check adds its line, joined by LF; empty when
    // all pass. Codigo, Nombre and Seccion are the texts of the code box,
    // the name box and the section list's bound value. Database errors
    // reach the caller.
    QString
    ValidarGrupo(const QString &Codigo, const QString &Nombre, const QString &Seccion) const;

    // The device of a slot (0-9), or null.
    Balanza *BalanzaEn(int Slot) const;
    // Removes the device of a slot; false when the slot was empty.
    bool QuitarBalanza(int Slot);

    enum class Puesta {
        Rechazada,      // of another group type: nothing changed
        Hecha,          // put into the slot
        PrimeraBalanza, // put, and the group type now comes from it
    };
    // Puts a device into a slot, replacing what the slot held. A device of
    // another group type than the devices already there is refused. The
    // first device of a group sets its type (model 7 gives 2, 8 gives 4,
    // any other 1).
    Puesta PonerBalanza(int Slot, std::unique_ptr<Balanza> Bza);

    // The device a drop onto slot Destino puts there: a new device of the
    // palette model, a copy of another slot's device, or the device of a
    // scale clipboard text. Null when the drop does nothing (a slot onto
    // itself or an empty one, a text that is not a scale's, or one the
    // model refuses after its own message).
    std::unique_ptr<Balanza>
    BalanzaSoltada(Origen origen, int Indice, int Destino, const QString &Portapapeles) const;
    // The clipboard text of a slot's device; empty for an empty slot.
    QString TextoDe(int Slot) const;
    // True when the text begins with the scale header and its line end.
    static bool EsTextoBalanza(const QString &texto);

    // Palette index to model and back: 0 to 8 map to themselves, anything
    // else to 0 (the empty slot).
    static qint32 ModeloDeIcono(int Indice);
    static int IconoDeModelo(qint32 Modelo);
    // Where the cable meets the device of the first slot, as a part of the
    // slot's height: 0.4 for an empty slot or model 5, 0.9 for models 1, 2,
    // 3, 7 and 8; none (the cable stays) for the others.
    static std::optional<double> AlturaCable(qint32 Modelo);

    // The preferred baud rate list: an empty entry, then 300 doubled to 9600.
    static QStringList ListaBaudios();
    // The entry showing the rate; 0 (the empty entry) when none does.
    static int EntradaBaudios(qint32 Baudios);

    // RS-485 number: a number key that would make it greater than 15 is
    // dropped; antes and despues are the texts left and right of the
    // selection it would replace.
    static void TeclaRS485(int &KeyAscii, const QString &antes, const QString &despues)
    {
        TeclaNumeroHasta(KeyAscii, antes, despues, 15);
    }
    // Preferred baud rate chosen.
    void CambioBaudios(const QString &entrada);
    // RS-485 number typed: no change flag.
    void CambioRS485(const QString &texto);
};
