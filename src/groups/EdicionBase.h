#pragma once
// What both group editors (scale groups and cash-register groups) keep and
// decide alike without a window: the group being edited, its stored code,
// the change flags and the order they are sent in, loading a stored group
// or starting a new one, the key rules of the code, tariff and number
// fields, the changes of the group's own fields, and the checks on the code
// and the name before a save.

#include "EnvioCambios.h"
#include "Grupo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class EdicionBase
{
public:
    EdicionBase();
    virtual ~EdicionBase();
    EdicionBase(const EdicionBase &) = delete;
    EdicionBase &operator=(const EdicionBase &) = delete;

    // The group being edited; a fresh one until CargarGrupo or GrupoDefault.
    std::unique_ptr<Grupo> ElGrupo;
    // The code the group had in GRUPOS when loaded; empty for a new group.
    QVariant CodigoOriginal;
    bool Nuevo() const { return CodigoOriginal.isNull() || !CodigoOriginal.isValid(); }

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
    // empty table); all group types share the numbering.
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

    // The dialogs the device menu opens on one device.
    enum class Dialogo { Teclado, Ticket, Cassettes, Opciones, Publicidad };
    // A device dialog closed; cambio when it stored something: the group is
    // changed and the areas the dialog touches are to be sent (cassettes
    // carry the label formats too).
    void CambioDialogo(Dialogo d, bool cambio);

    // Where a dragged device comes from.
    enum class Origen { Icono, Casilla, Portapapeles };

    // Key rules: KeyAscii becomes 0 when the field does not take the key.
    // Code: digits and Backspace only.
    static void TeclaCodigo(int &KeyAscii);
    // Tariff: "0" to "7" and Backspace.
    static void TeclaTarifa(int &KeyAscii);
    // A small number: digits only, and a digit that would make it greater
    // than maximo is dropped; antes and despues are the texts left and right
    // of the selection the key would replace.
    static void
    TeclaNumeroHasta(int &KeyAscii, const QString &antes, const QString &despues, double maximo);
    // The code field after it is left: four digits with leading zeros.
    static QString CodigoAlSalir(const QString &texto);

    // Field changes, each written into the group at once.
    void CambioCodigo() { HayCambios = true; }
    void CambioNombre() { HayCambios = true; }
    void CambioTarifa(const QString &texto);
    void CambioSeccion(const QString &boundText);
    void CambioAlmacen(const QString &boundText);
    void CambioAcceso(const QVariant &acceso);
    // A communication mode chosen from the menu: none, a text (the phone
    // box's) or a serial port (the list's entry + 1).
    void ElegirModo(int modo, const QString &telefono, int entradaCom);

protected:
    // The first checks of a save: the code is not 0 (10016), no other
    // stored group has it (10012), the name is not empty (10761).
    void ValidarCabecera(const QString &Codigo, const QString &Nombre, QStringList &lineas) const;
};
