/*
 * Turns the change flags of a saved group into tasks for the communication manager. Enviar first
 * settles the flags, lets Decidir weigh the setting and the user's answer, queues the tasks and
 * then clears the caller's flags through their pointers.
 */
#include "EnvioCambios.h"

#include "GestCommIf.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740Ini.h"

#include <algorithm>

namespace EnvioCambios {

namespace {

constexpr int kArticulos = 1;

} // namespace

bool Decidir(bool Alguno, const Pregunta &pregunta)
{
    switch (GLOB740::EnviarGrupos) {
    case 2:
        return Alguno;
    case 1: {
        // An empty std::function throws when called, so a missing question counts as no.
        if (!Alguno || !pregunta)
            return false;
        bool noMas = false;
        const bool si = pregunta(noMas);
        if (noMas) {
            // The answer becomes the setting for later saves and still decides this one below.
            GLOB740::EnviarGrupos = si ? 2 : 0;
            GLOB740::GrabarIni();
        }
        return si;
    }
    default:
        return false;
    }
}

void Enviar(int Codigo,
            bool Nuevo,
            const Banderas &banderas,
            bool &HayCambios,
            QWidget *Duenno,
            const Pregunta &pregunta)
{
    // Done before the flags are examined, so a new group has something to send even if none was
    // raised.
    if (Nuevo)
        for (bool *b : banderas)
            *b = true;
    const bool alguno = std::any_of(banderas.begin(), banderas.end(), [](bool *b) { return *b; });
    if (Decidir(alguno, pregunta)) {
        if (GestCommIf *g = GestCommIf::PorDefecto()) {
            g->Mostrar(Duenno);
            for (std::size_t i = 0; i < banderas.size(); ++i) {
                if (!*banderas[i])
                    continue;
                // What the manager answers is not looked at: a task it
                // cannot make for this group is simply not queued.
                int res = 0;
                if (kTareas[i] == kArticulos)
                    g->NuevaTarea(Codigo, res, false, QVariant(), QVariant(), kTareas[i]);
                else
                    g->NuevaTarea(Codigo, res, kTareas[i]);
            }
            g->TerminaCuandoPuedas();
        }
    }
    // Reached after a refusal too, so changes not sent now are not offered again at the next save.
    HayCambios = false;
    for (bool *b : banderas)
        *b = false;
}

} // namespace EnvioCambios
