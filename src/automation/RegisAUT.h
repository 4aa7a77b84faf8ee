#pragma once
// Module RegisAUT: the ".AUT" file type associated with the program on the
// desktop, so that a macro file opened there starts the program with the
// file as its argument (which runs it), and an edit verb that opens the
// file in the user's text editor.
//
// On the desktop the association is a MIME type of the program's,
// "application/x-macro-qt740" (package Macro_QT740, pattern "*.AUT" in any
// letter case), whose default application is the run entry (named with text
// 10795); the edit entry (text 10794) runs the command of the default
// text/plain application and is offered beside it, only when there is one.

#include <QString>

namespace RegisAUT {

// 0 absent (the type has no default application), 1 this program's (the
// run entry), -1 another program's.
int EstadoRegistro();

// Registers the association for Programa (this process's executable when
// empty); another program's is left untouched. True when the type's
// default application is the run entry afterwards.
bool RegistrarAUT(const QString &Programa = {});

// Removes this program's association (only in state 1). True when no
// association of this program's is left.
bool BorrarRegistroAUT();

// The MIME type whose default application's command the edit verb copies,
// and the desktop entries of the edit and run verbs.
QString ClaveAbrir();
QString ClaveModificar();
QString ClaveEjecutar();

// The run command: the program's path quoted by the Desktop Entry rules
// and the file argument.
QString ComandoEjecutar(const QString &Programa);

inline const QString kTipoMime = QStringLiteral("application/x-macro-qt740");
inline const QString kPaquete = QStringLiteral("Macro_QT740");

} // namespace RegisAUT
