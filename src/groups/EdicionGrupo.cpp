/*
 * Rules for the scales in a group's slots and for the values of the editor's fields. A drop
 * becomes a detached scale in BalanzaSoltada, and PonerBalanza can then take ownership, file it in
 * LasBalanzas under the slot number as text and mark every area as changed. The first scale put in
 * fixes the group type, and that type decides which scales may follow. ValidarGrupo adds the scale
 * checks to those of the base class.
 */
#include "EdicionGrupo.h"

#include "Conversiones.h"
#include "Glob740Textos.h"
#include "TextoDispositivo.h"
#include "Utiles.h"

using Conversiones::CInt;
using Conversiones::CLng;
using Conversiones::Val;

namespace {

constexpr int kSlots = 10;
constexpr int kMsgSinBalanzas = 10767;
constexpr int kMsgSinSeccion = 10762;
constexpr int kMsgSinTelefono = 10763;

} // namespace

QString EdicionGrupo::ValidarGrupo(const QString &Codigo,
                                   const QString &Nombre,
                                   const QString &Seccion) const
{
    QStringList lineas;
    ValidarCabecera(Codigo, Nombre, lineas);
    if (ElGrupo->LasBalanzas.Count() == 0)
        lineas << GLOB740::CargaTexto(kMsgSinBalanzas);
    if (Val(Seccion) == 0)
        lineas << GLOB740::CargaTexto(kMsgSinSeccion);
    const int modo = ElGrupo->ModoAcc;
    // Decided by the mode and not by the type of Acceso: mode 2 holds a port number and mode 0
    // nothing, so neither is asked for a text.
    if ((modo == 1 || modo == 3 || modo == 4) && Utiles::VarTexto(ElGrupo->Acceso).isEmpty())
        lineas << GLOB740::CargaTexto(kMsgSinTelefono);
    return lineas.join(u'\n');
}

Balanza *EdicionGrupo::BalanzaEn(int Slot) const
{
    // A device of another class gives null like an empty slot.
    return dynamic_cast<Balanza *>(ElGrupo->LasBalanzas.Item(Utiles::IntTexto(Slot)));
}

bool EdicionGrupo::QuitarBalanza(int Slot)
{
    if (!ElGrupo->LasBalanzas.Remove(Utiles::IntTexto(Slot)))
        return false;
    HayCambios = true;
    return true;
}

EdicionGrupo::Puesta EdicionGrupo::PonerBalanza(int Slot, std::unique_ptr<Balanza> Bza)
{
    if (!Bza || Slot < 0 || Slot >= kSlots)
        return Puesta::Rechazada;
    Grupo &g = *ElGrupo;
    // The type is compared only while the group holds devices, as an empty group takes its type
    // from the first one. The device about to be replaced still counts, so a lone scale cannot be
    // swapped for one of another group type.
    if (g.LasBalanzas.Count() > 0 && g.tipo != Bza->TipoDeGrupo())
        return Puesta::Rechazada;
    // Read now because Bza is null once it has been moved into the collection.
    const qint32 modelo = Bza->tipo();
    ElGrupo->LasBalanzas.Remove(Utiles::IntTexto(Slot));
    // The slot is kept twice, as the device's Numero and as its key; Grupo::LetValues builds the
    // key from the stored number, so the two have to agree.
    Bza->Numero = Slot;
    g.LasBalanzas.Add(std::move(Bza), Utiles::IntTexto(Slot));
    // The scale reaches the devices only when every area is sent with it.
    MarcarTodo();
    if (g.LasBalanzas.Count() != 1)
        return Puesta::Hecha;
    // Type 3 does not come from here; EdicionCajas::PonerCaja sets it for registers.
    g.tipo = modelo == 7 ? 2 : modelo == 8 ? 4 : 1;
    return Puesta::PrimeraBalanza;
}

std::unique_ptr<Balanza> EdicionGrupo::BalanzaSoltada(Origen origen,
                                                      int Indice,
                                                      int Destino,
                                                      const QString &Portapapeles) const
{
    auto b = std::make_unique<Balanza>();
    switch (origen) {
    case Origen::Icono:
        b->setTipo(ModeloDeIcono(Indice));
        return b;
    case Origen::Casilla: {
        const Balanza *de = BalanzaEn(Indice);
        // Copying through the text gives the target slot its own object.
        if (Indice == Destino || !de || !b->setTexto(de->Texto()))
            return nullptr;
        return b;
    }
    case Origen::Portapapeles:
        // The header is tested first, so a foreign text is dropped before setTexto sees it.
        if (!EsTextoBalanza(Portapapeles) || !b->setTexto(Portapapeles))
            return nullptr;
        return b;
    }
    return nullptr;
}

QString EdicionGrupo::TextoDe(int Slot) const
{
    const Balanza *b = BalanzaEn(Slot);
    return b ? b->Texto() : QString();
}

bool EdicionGrupo::EsTextoBalanza(const QString &texto)
{
    return texto.startsWith(Balanza::Cabecera + TextoDispositivo::CRLF);
}

qint32 EdicionGrupo::ModeloDeIcono(int Indice)
{
    return Indice >= 0 && Indice <= 8 ? Indice : 0;
}

int EdicionGrupo::IconoDeModelo(qint32 Modelo)
{
    return Modelo >= 0 && Modelo <= 8 ? int(Modelo) : 0;
}

std::optional<double> EdicionGrupo::AlturaCable(qint32 Modelo)
{
    // Models 4 and 6 have no case and give no height, as does any number outside 0 to 8.
    switch (Modelo) {
    case 0:
    case 5:
        return 0.4;
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
        return 0.9;
    default:
        return std::nullopt;
    }
}

QStringList EdicionGrupo::ListaBaudios()
{
    QStringList l{QString()};
    // Gives 300, 600, 1200, 2400, 4800 and 9600; the next doubling, 19200, ends the loop.
    for (int b = 300; b <= 9600; b *= 2)
        l << Utiles::IntTexto(b);
    return l;
}

int EdicionGrupo::EntradaBaudios(qint32 Baudios)
{
    const QStringList l = ListaBaudios();
    // 2400 is found at entry 4, after the empty one, 300, 600 and 1200; 19200 is in no entry and
    // gives 0.
    for (int i = 0; i < l.size(); ++i)
        if (Val(l[i]) == Baudios)
            return i;
    return 0;
}

void EdicionGrupo::CambioBaudios(const QString &entrada)
{
    ElGrupo->Baudios = CLng(Val(entrada));
    HayCambios = true;
}

void EdicionGrupo::CambioRS485(const QString &texto)
{
    // SaveAs writes this to the ADDR column.
    ElGrupo->NumGpo = CInt(Val(texto));
}
