#pragma once
// The group editors' last step after a save (EnvioCambios::Enviar with the
// windows filled in): the question is asked over the editor, and the
// communication manager is shown owned by the editor's opener, or by the
// main window when the editor has none.

#include "EnvioCambios.h"

class QWidget;

void EnviarCambiosGrupo(QWidget *Editor,
                        QWidget *MiPadre,
                        int Codigo,
                        bool Nuevo,
                        const EnvioCambios::Banderas &banderas,
                        bool &HayCambios);
