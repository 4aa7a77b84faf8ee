#pragma once
// What the scale-group editor does without a window: the group it edits,
// its change flags, loading a stored group or starting a new one, the rules
// of its device slots and the key and value rules of its fields. The editor
// window (EdiGrupo) draws and asks; everything it decides is here.

#include "Balanza.h"
#include "EnvioCambios.h"
#include "Grupo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class EdicionGrupo
{
public:
    EdicionGrupo();
    ~EdicionGrupo();

    // The group being edited; a fresh one until CargarGrupo or GrupoDefault.
    std::unique_ptr<Grupo> ElGrupo;
    // The code the group had in GRUPOS when loaded; empty for a new group.
    QVariant CodigoOriginal;

    // A change not yet saved: closing asks before discarding it.
    bool HayCambios = false;
    // Areas to send again after a save (task kinds 1, 2, 3, 4, 5 and 8).
    bool CambioPLUs = false;
    bool CambioTeclados = false;
    bool CambioTicket = false;
    bool CambioOpciones = false;
    bool CambioBalanzas = false;
    bool CambioEtiquetas = false;

    // Code and name to show after loading.
    struct Cabecera
    {
        qint16 codigo = 0;
        QString nombre;
    };
    // Loads the stored group of that code into a new ElGrupo; a code no row
    // has gives group 0 with an empty name on a fresh group, not stored.
    // Database errors reach the caller (ErrorEjecucion).
    Cabecera CargarGrupo(qint16 Codigo);
    // A new group under the code after the highest stored one (1 for an
    // empty table).
    Cabecera GrupoDefault();

    // HayCambios only; the change flags stay.
    void ClearCambios() { HayCambios = false; }
    // An option window of the group closed; cambio when it was accepted.
    void QuitarHijo(bool cambio);
    // Sets every change flag: a group holding a device it did not have
    // needs everything a new group gets.
    void MarcarTodo();
    // The change flags in the order their tasks are queued after a save.
    EnvioCambios::Banderas Banderas();

    // The dialogs the device menu opens on one scale.
    enum class Dialogo { Teclado, Ticket, Cassettes, Opciones, Publicidad };
    // A device dialog closed; cambio when it stored something: the group is
    // changed and the areas the dialog touches are to be sent (cassettes
    // carry the label formats too).
    void CambioDialogo(Dialogo d, bool cambio);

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

    // Where a dragged device comes from.
    enum class Origen { Icono, Casilla, Portapapeles };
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

    // Key rules: KeyAscii becomes 0 when the field does not take the key.
    // Code: digits and Backspace only.
    static void TeclaCodigo(int &KeyAscii);
    // Tariff: "0" to "7" and Backspace.
    static void TeclaTarifa(int &KeyAscii);
    // RS-485 number: a number key that would make it greater than 15 is
    // dropped; antes and despues are the texts left and right of the
    // selection it would replace.
    static void TeclaRS485(int &KeyAscii, const QString &antes, const QString &despues);
    // The code field after it is left: four digits with leading zeros.
    static QString CodigoAlSalir(const QString &texto);

    // Field changes, each written into the group at once.
    void CambioCodigo() { HayCambios = true; }
    void CambioNombre() { HayCambios = true; }
    void CambioTarifa(const QString &texto);
    void CambioSeccion(const QString &boundText);
    void CambioAlmacen(const QString &boundText);
    void CambioBaudios(const QString &entrada);
    void CambioAcceso(const QVariant &acceso);
    // RS-485 number typed: no change flag.
    void CambioRS485(const QString &texto);
};
