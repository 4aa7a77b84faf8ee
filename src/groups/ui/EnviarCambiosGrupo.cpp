#include "EnviarCambiosGrupo.h"

#include "Main740.h"
#include "QueHacemos.h"

void EnviarCambiosGrupo(QWidget *Editor,
                        QWidget *MiPadre,
                        int Codigo,
                        bool Nuevo,
                        const EnvioCambios::Banderas &banderas,
                        bool &HayCambios)
{
    QWidget *duenno = MiPadre ? MiPadre : static_cast<QWidget *>(Main740::Existente());
    EnvioCambios::Enviar(Codigo, Nuevo, banderas, HayCambios, duenno, [Editor](bool &NoPreguntar) {
        return QueHacemos::Pregunta(NoPreguntar, Editor);
    });
}
