#pragma once
// What the cash-register group editor does without a window: the registers
// of its ten slots, their station addresses on the register line, the
// register clipboard texts, the phone box's keys and the checks before a
// save. The editor window (EdiCajas) draws and asks; what it decides is here.

#include "EdicionBase.h"
#include "Registradora.h"

#include <QString>

#include <memory>

class EdicionCajas : public EdicionBase
{
public:
    // The highest station address on the register line.
    static constexpr int kMaxDireccion = 16;

    // The checks before a save, in order: those of every group editor
    // (10016, 10012, 10761), a register in the group (10934), a section
    // chosen (10762), a phone number for a modem group (10763), then per
    // register in collection order a usable address (10935: empty, above
    // 16, or 0 while the group holds more than one) not used by an earlier
    // register (10936). Every failing check adds its line, joined by LF;
    // empty when all pass. Database errors reach the caller.
    QString
    ValidarGrupo(const QString &Codigo, const QString &Nombre, const QString &Seccion) const;

    // The register of a slot (0-9), or null; its type, 0 for an empty slot.
    Registradora *CajaEn(int Slot) const;
    qint32 TipoDeCaja(int Slot) const;
    // Removes the register of a slot; false (and no change) when it was empty.
    bool QuitarCaja(int Slot);

    enum class Puesta {
        Rechazada,   // of another type than 1 into a group holding registers
        Hecha,       // put into the slot
        PrimeraCaja, // put, and the group is now a cash-register group
    };
    // Puts a register into a slot, replacing what the slot held, with the
    // lowest free address (its own old one counting as taken). A register
    // put needs every area sent.
    Puesta PonerCaja(int Slot, std::unique_ptr<Registradora> Caja);
    // The lowest address 1 to 16 no register holds; 17 when all are taken.
    // Addresses outside 0 to 16 take none.
    int PrimeraDireccionLibre() const;

    // The register a drop onto slot Destino puts there: a new one of the
    // palette type, a copy of another slot's register, or the register of a
    // clipboard text. Null when the drop does nothing (a slot onto itself or
    // an empty one, a text that is not a register's, or one the model
    // refuses after its own message).
    std::unique_ptr<Registradora>
    CajaSoltada(Origen origen, int Indice, int Destino, const QString &Portapapeles) const;
    // The clipboard text of a slot's register; empty for an empty slot.
    QString TextoDe(int Slot) const;
    // True when the text begins with the register header and its line end.
    static bool EsTextoCaja(const QString &texto);

    // The palette picture of a type (1 for type 1, else 0) and the type of
    // a palette picture (1 for 1, else 0).
    static int IconoDeTipo(qint32 Tipo) { return Tipo == 1 ? 1 : 0; }
    static qint32 TipoDeIcono(int Indice) { return Indice == 1 ? 1 : 0; }

    // The address typed for a slot's register: the group changed, and the
    // registers are to be sent. Nothing for an empty slot.
    void CambioDireccion(int Slot, const QString &texto);

    // Address: digits only, none making it greater than 16.
    static void TeclaDireccion(int &KeyAscii, const QString &antes, const QString &despues)
    {
        TeclaNumeroHasta(KeyAscii, antes, despues, kMaxDireccion);
    }
    // Phone: digits, "," and Backspace; "w" and "W" become "W".
    static void TeclaTelefono(int &KeyAscii);

    // The mode the access controls show: a stored TCP/IP or connector code
    // (3, 4) carries a text and shows as modem (1).
    static int ModoVisible(int ModoAcc);
};
