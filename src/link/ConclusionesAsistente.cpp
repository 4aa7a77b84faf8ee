/*
 * Turns the port states of an exploration into counts, and the counts into the closing texts of
 * the wizard. Contar runs first and its Recuento feeds Resumir, which sees nothing else of the
 * exploration. CreaGrupos is the one rule for which groups count, so the number promised to the
 * user follows it.
 */
#include "ConclusionesAsistente.h"

#include "ExploracionPuertos.h"
#include "Glob740Marcas.h"
#include "Glob740Textos.h"
#include "Utiles.h"

namespace ConclusionesAsistente {
namespace {

// Texts of the summary.
constexpr int kSinCanales = 10801;
constexpr int kCanales = 10802;
constexpr int kModem = 10803;
constexpr int kSoloModems = 10804;
constexpr int kNada = 10805;
constexpr int kConGrupos = 10806;
constexpr int kImposible = 10807;
constexpr int kSeConfigura = 10808;
constexpr int kSeCrean = 10809;
constexpr int kPorTelefono = 10810;
constexpr int kAvanzado = 10812;

QString texto(int id, int n)
{
    QString t = GLOB740::CargaTexto(id);
    GLOB740::Plural(t, n);
    return t;
}

} // namespace

bool CreaGrupos(int estado)
{
    return estado == ExploracionPuertos::GruposKLD;
}

qint16 TipoCanal(int estado)
{
    switch (estado) {
    case ExploracionPuertos::Modem:
        return 1;
    case ExploracionPuertos::GruposKLD:
    // A TORVA port is still a line with scales, although CreaGrupos turns its groups down.
    case ExploracionPuertos::GruposTorva:
        return 2;
    default:
        return 0;
    }
}

Recuento Contar(const ExploracionPuertos &e)
{
    Recuento r;
    for (int p = 1; p <= ExploracionPuertos::Puertos; ++p) {
        const int estado = e.EstadoPuerto(p);
        // A range test, so it depends on the order in which the port states are declared.
        if (estado >= ExploracionPuertos::Desenchufado && estado <= ExploracionPuertos::GruposTorva)
            ++r.canales;
        if (estado == ExploracionPuertos::Modem)
            ++r.modems;
        // The group total is the number of addresses recorded on the port, not the number of
        // scales.
        if (CreaGrupos(estado))
            r.grupos += int(e.DireccionesPuerto(p).size());
    }
    return r;
}

bool Resumir(const Recuento &r, QString &resumen, QString &consecuencia)
{
    if (r.canales == 0) {
        resumen = GLOB740::CargaTexto(kSinCanales);
        consecuencia = GLOB740::CargaTexto(kImposible);
        return false;
    }
    bool resultado = true;
    // Stands in for "@M@"; it is emptied below when groups were found but no modem.
    QString modem = GLOB740::CargaTexto(kModem);
    if (r.grupos > 0) {
        resumen = GLOB740::CargaTexto(kConGrupos);
        if (r.modems == 0)
            modem.clear();
        // With 3 channels, 1 modem and 2 groups, the consequence joins the set-up text, the groups
        // text fitted to 2 and the telephone text, and the result is true.
        consecuencia = GLOB740::CargaTexto(kSeConfigura) + texto(kSeCrean, r.grupos);
        if (r.modems > 0)
            consecuencia += GLOB740::CargaTexto(kPorTelefono);
    } else if (r.modems > 0) {
        resumen = GLOB740::CargaTexto(kSoloModems);
        consecuencia = GLOB740::CargaTexto(kSeConfigura) + GLOB740::CargaTexto(kPorTelefono);
    } else {
        resumen = GLOB740::CargaTexto(kNada);
        // Ports opened but nothing usable answered, so the set-up cannot go on.
        consecuencia = GLOB740::CargaTexto(kImposible) + GLOB740::CargaTexto(kAvanzado);
        resultado = false;
    }
    // The channels go in first, with their own count; the group count is
    // the only "#" left after them.
    Utiles::Reemplaza(QStringLiteral("@C@"), texto(kCanales, r.canales), resumen);
    Utiles::Reemplaza(QStringLiteral("@M@"), modem, resumen);
    GLOB740::Plural(resumen, r.grupos);
    return resultado;
}

} // namespace ConclusionesAsistente
