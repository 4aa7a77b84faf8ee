#pragma once
// What the destination dialogs of the manager share: their list of the
// groups a task kind may go to, and their place beside the manager window.

#include <QList>

#include <utility>

class DBCombo;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;

namespace ListaGrupos {

// The frame frmGpo with the list lstGpo and the box Todas under it, in
// padre, captioned by the two tags.
struct Marco
{
    QGroupBox *frmGpo;
    DBCombo *lstGpo;
    QCheckBox *Todas;
};
Marco CrearMarco(QWidget *padre, const char *tagMarco, const char *tagTodas);

// The buttons Acepto and cancelo, in padre.
std::pair<QPushButton *, QPushButton *> CrearBotones(QWidget *padre);

// Makes the list a data-bound list of the groups the kind allows (bound to
// CODGPO, showing "0000  name"), in code order, with the first one chosen.
void Cargar(DBCombo *lista, int tarea);

// Every group code of the list, in its order.
QList<int> Codigos(const DBCombo *lista);

// Moves the dialog so that its right edge lines up with the right edge of
// the manager window, which is created, hidden, when there is none.
void AlinearConGestor(QWidget *dialogo);

} // namespace ListaGrupos
