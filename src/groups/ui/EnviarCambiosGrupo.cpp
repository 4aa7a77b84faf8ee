/*
 * Passes the save on to EnvioCambios::Enviar, choosing the owner window once and handing over the
 * question as a lambda that keeps Editor, which must still exist when asked.
 */
#include "EnviarCambiosGrupo.h"

#include "QueHacemos.h"
#include "VentanaPrincipal.h"

void EnviarCambiosGrupo(QWidget *Editor,
                        QWidget *MiPadre,
                        int Codigo,
                        bool Nuevo,
                        const EnvioCambios::Banderas &banderas,
                        bool &HayCambios)
{
    QWidget *duenno = MiPadre ? MiPadre : VentanaPrincipal::Existente();
    EnvioCambios::Enviar(Codigo, Nuevo, banderas, HayCambios, duenno, [Editor](bool &NoPreguntar) {
        return QueHacemos::Pregunta(NoPreguntar, Editor);
    });
}
