/*
 * Turns the result of a port scan into database groups and channel kinds. The groups come first,
 * since a refusal or a database error leaves before the channels are touched. The new channel
 * kinds are announced last.
 */
#include "AsistenteGrupos.h"

#include "ConclusionesAsistente.h"
#include "Dialogos.h"
#include "ExploracionPuertos.h"
#include "GestCommIf.h"
#include "Glob740AjustesComm.h"
#include "Glob740Base.h"
#include "Glob740Marcas.h"
#include "Glob740Textos.h"
#include "GruposAsistente.h"
#include "WizInicio.h"
#include "db/ErrorBD.h"

namespace {
// Question: the groups stored are replaced by those found.
constexpr int kPreguntaReemplazar = 10814;
} // namespace

void AsistenteGrupos::CrearGrupos(const ExploracionPuertos &e)
{
    QList<GruposAsistente::GrupoHallado> grupos;
    for (int p = 1; p <= ExploracionPuertos::Puertos; ++p) {
        if (!ConclusionesAsistente::CreaGrupos(e.EstadoPuerto(p)))
            continue;
        const QList<int> &direcciones = e.DireccionesPuerto(p);
        const QList<QList<bool>> &presentes = e.GruposPuerto(p);
        // The two lists run in parallel, address i with its presence flags i; the shorter one
        // bounds the loop, so 3 addresses with 2 flag lists give 2 groups.
        for (qsizetype i = 0; i < direcciones.size() && i < presentes.size(); ++i)
            grupos.append({p, direcciones[i], presentes[i]});
    }
    // With nothing found the stored groups stay and no question is asked, but the channel kinds
    // are still updated.
    if (!grupos.isEmpty()) {
        try {
            if (GruposAsistente::HayGrupos()) {
                QString pregunta = GLOB740::CargaTexto(kPreguntaReemplazar);
                GLOB740::Plural(pregunta, int(grupos.size()));
                // No is the default button, so pressing Enter by habit keeps the stored groups.
                if (Dialogos::MsgBox(pregunta,
                                     Dialogos::vbYesNo + Dialogos::vbQuestion +
                                         Dialogos::vbDefaultButton2) != Dialogos::vbYes)
                    return;
            }
            GruposAsistente::Reemplazar(grupos);
        } catch (const ErrorBD &error) {
            GLOB740::MensajeErrorBD(error);
            return;
        }
    }
    // The settings file gets them when the settings are next written.
    for (int p = 1; p <= ExploracionPuertos::Puertos; ++p)
        GLOB740::Canales[std::size_t(p)].Device =
            ConclusionesAsistente::TipoCanal(e.EstadoPuerto(p));
    GestCommIf::AvisarCanalesCambiados();
}

void AsistenteGrupos::Registrar()
{
    WizInicio::RegistrarHallazgos(
        [](WizInicio *w) { return std::make_unique<AsistenteGrupos>(w->frmTot); });
}
