/*
 * Rules for the registers in a group's slots. A slot number turned into text is the key in
 * LasBalanzas, and CajaEn is the way from a slot to its register. CajaSoltada builds a detached
 * register from a drop; PonerCaja can take it over, give it an address and raise the change flags.
 * ValidarGrupo and PrimeraDireccionLibre read addresses through the same helper, so both see an
 * empty address as none rather than as 0.
 */
#include "EdicionCajas.h"

#include "Conversiones.h"
#include "Glob740Textos.h"
#include "TextoDispositivo.h"
#include "Utiles.h"

#include <array>
#include <optional>

using Conversiones::CInt;
using Conversiones::Val;

namespace {

constexpr int kSlots = 10;
constexpr int kBackspace = 8;
constexpr int kMsgSinCajas = 10934;
constexpr int kMsgSinSeccion = 10762;
constexpr int kMsgSinTelefono = 10763;
constexpr int kMsgDireccionMala = 10935;
constexpr int kMsgDireccionRepetida = 10936;

// The address a register holds, or none when empty.
std::optional<qint64> direccion(const Registradora &r)
{
    // Empty is kept apart from 0, since 0 is accepted for a lone register and an empty address is
    // not.
    if (r.Direccion.isNull() || !r.Direccion.isValid())
        return std::nullopt;
    return qint64(Val(r.Direccion.toString()));
}

} // namespace

QString EdicionCajas::ValidarGrupo(const QString &Codigo,
                                   const QString &Nombre,
                                   const QString &Seccion) const
{
    QStringList lineas;
    ValidarCabecera(Codigo, Nombre, lineas);
    const Dispositivos &cajas = ElGrupo->LasBalanzas;
    if (cajas.Count() == 0)
        lineas << GLOB740::CargaTexto(kMsgSinCajas);
    if (Val(Seccion) == 0)
        lineas << GLOB740::CargaTexto(kMsgSinSeccion);
    // Only a text can be a missing phone number: ElegirModo stores a number for a serial port and
    // an empty variant for no access, and both pass here.
    if (ElGrupo->Acceso.typeId() == QMetaType::QString && ElGrupo->Acceso.toString().isEmpty())
        lineas << GLOB740::CargaTexto(kMsgSinTelefono);
    std::array<bool, kMaxDireccion + 1> usada{};
    for (const Dispositivo &d : cajas) {
        const auto *r = dynamic_cast<const Registradora *>(&d);
        // A device that is not a register counts as having no address and is reported as a bad
        // one.
        const auto a = r ? direccion(*r) : std::nullopt;
        // Beyond 16 there is no station on the line to reach.
        if (!a || *a < 0 || *a > kMaxDireccion || (*a == 0 && cajas.Count() > 1)) {
            // With two registers at 0 and 3, the one at 0 ends here because the group holds more
            // than one; alone it would pass.
            lineas << GLOB740::CargaTexto(kMsgDireccionMala);
        } else if (usada[std::size_t(*a)]) {
            // The branch above has already limited the address to 0 to 16, so it can index the
            // array. For addresses 1, 1 and 2 only the second register adds this line.
            lineas << GLOB740::CargaTexto(kMsgDireccionRepetida);
        } else {
            usada[std::size_t(*a)] = true;
        }
    }
    return lineas.join(u'\n');
}

Registradora *EdicionCajas::CajaEn(int Slot) const
{
    // The cast also gives null for a device of another class, so one null test covers both cases.
    return dynamic_cast<Registradora *>(ElGrupo->LasBalanzas.Item(Utiles::IntTexto(Slot)));
}

qint32 EdicionCajas::TipoDeCaja(int Slot) const
{
    const Registradora *r = CajaEn(Slot);
    return r ? r->tipo() : 0;
}

bool EdicionCajas::QuitarCaja(int Slot)
{
    if (!ElGrupo->LasBalanzas.Remove(Utiles::IntTexto(Slot)))
        return false;
    HayCambios = true;
    return true;
}

EdicionCajas::Puesta EdicionCajas::PonerCaja(int Slot, std::unique_ptr<Registradora> Caja)
{
    // The register is owned by this call, so a refused one is destroyed on return.
    if (!Caja || Slot < 0 || Slot >= kSlots)
        return Puesta::Rechazada;
    Grupo &g = *ElGrupo;
    // The register already in the target slot counts too: replacing the only one with a register
    // of a type other than 1 is refused.
    if (g.LasBalanzas.Count() > 0 && Caja->tipo() != 1)
        return Puesta::Rechazada;
    // Whatever holds the key is removed first so that Add can use it.
    g.LasBalanzas.Remove(Utiles::IntTexto(Slot));
    auto *r =
        static_cast<Registradora *>(g.LasBalanzas.Add(std::move(Caja), Utiles::IntTexto(Slot)));
    r->Numero = Slot;
    // Called after Add, so the address the register arrived with is taken: one coming with address
    // 1 into an empty group gets 2.
    r->Direccion = PrimeraDireccionLibre();
    // A register new to the group reaches it only with every area.
    MarcarTodo();
    // The count is 1 also when the group's only register was just replaced, and the group type is
    // then set again.
    if (g.LasBalanzas.Count() != 1)
        return Puesta::Hecha;
    // Grupo::LetValues builds registers instead of scales for this type.
    g.tipo = 3;
    return Puesta::PrimeraCaja;
}

int EdicionCajas::PrimeraDireccionLibre() const
{
    std::array<bool, kMaxDireccion + 1> usada{};
    for (const Dispositivo &d : ElGrupo->LasBalanzas)
        if (const auto *r = dynamic_cast<const Registradora *>(&d))
            if (const auto a = direccion(*r); a && *a >= 0 && *a <= kMaxDireccion)
                usada[std::size_t(*a)] = true;
    // Starts at 1 because 0 is only good for a lone register. With 1, 2 and 4 taken the result is
    // 3.
    for (int a = 1; a <= kMaxDireccion; ++a)
        if (!usada[std::size_t(a)])
            return a;
    // ValidarGrupo refuses this address, so a group holding it does not pass the check.
    return kMaxDireccion + 1;
}

std::unique_ptr<Registradora>
EdicionCajas::CajaSoltada(Origen origen, int Indice, int Destino, const QString &Portapapeles) const
{
    auto r = std::make_unique<Registradora>();
    switch (origen) {
    case Origen::Icono:
        r->setTipo(TipoDeIcono(Indice));
        return r;
    case Origen::Casilla: {
        const Registradora *de = CajaEn(Indice);
        // The copy is made through the clipboard text, so it is a separate object from the
        // register it comes from.
        if (Indice == Destino || !de || !r->setTexto(de->Texto()))
            return nullptr;
        return r;
    }
    case Origen::Portapapeles:
        if (!EsTextoCaja(Portapapeles) || !r->setTexto(Portapapeles))
            return nullptr;
        return r;
    }
    return nullptr;
}

QString EdicionCajas::TextoDe(int Slot) const
{
    const Registradora *r = CajaEn(Slot);
    return r ? r->Texto() : QString();
}

bool EdicionCajas::EsTextoCaja(const QString &texto)
{
    return texto.startsWith(Registradora::Cabecera + TextoDispositivo::CRLF);
}

void EdicionCajas::CambioDireccion(int Slot, const QString &texto)
{
    Registradora *r = CajaEn(Slot);
    if (!r)
        return;
    // Stored as typed, without a range check; ValidarGrupo judges it before the save.
    r->Direccion = CInt(Val(texto));
    HayCambios = true;
    CambioBalanzas = true;
}

void EdicionCajas::TeclaTelefono(int &KeyAscii)
{
    if (KeyAscii == 'w' || KeyAscii == 'W')
        KeyAscii = 'W';
    else if (!(KeyAscii >= '0' && KeyAscii <= '9') && KeyAscii != ',' && KeyAscii != kBackspace)
        KeyAscii = 0;
}

int EdicionCajas::ModoVisible(int ModoAcc)
{
    switch (ModoAcc) {
    case 1:
    case 3:
    case 4:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}
