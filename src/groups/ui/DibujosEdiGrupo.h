#pragma once
// The pictures of the scale-group editor, drawn by code at 32 by 32 pixels:
// the model icons under their resource numbers (1001 to 1007 for models 1
// to 7, 1009 for model 8), the empty slot, the clipboard and the trash, the
// five communication-mode pictures and the save and leave buttons.

#include <QPixmap>

namespace DibujosEdiGrupo {

// The model icon of resource number recurso, the cash register for 1008;
// a null picture for any other.
QPixmap Recurso(int recurso);
// The resource number of a model's icon (model 8 is 1009); 0 for none.
int RecursoDeModelo(int modelo);

QPixmap CasillaVacia();
QPixmap Portapapeles();
QPixmap Papelera();
// Mode 0 none, 1 modem, 2 direct line, 3 TCP/IP, 4 connector.
QPixmap Modo(int modo);
QPixmap Guardar();
QPixmap Abandonar();

} // namespace DibujosEdiGrupo
