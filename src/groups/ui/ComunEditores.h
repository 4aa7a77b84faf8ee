#pragma once
// The steps both group editor windows take alike: saving after their
// checks, closing with the question on unsaved changes, and the grand
// totals of the group.

#include "Glob740VerFils.h"

#include <QPointer>
#include <QString>

#include <functional>

class EdicionBase;
class QCloseEvent;
class QWidget;

namespace ComunEditores {

// Saving: the problems validar finds are shown in one box and nothing is
// stored; otherwise the group is stored under the code and name, the tree
// that opened the editor is refreshed and the changes are sent. False when
// nothing was stored (problems, or a database error, shown): the editor
// stays open with its edits.
bool Guardar(QWidget *Editor,
             QWidget *Padre,
             EdicionBase &e,
             const QString &Codigo,
             const QString &Nombre,
             const std::function<QString()> &validar);

// Closing: with unsaved changes asks 10006; false when the user cancels
// (the window stays).
bool PuedeCerrar(QWidget *Editor, bool HayCambios);
// The window goes: the windows it owns close with it, the tree that opened
// it is told and gets the focus back, and Padre is let go.
void Despedir(QWidget *Editor, QPointer<QWidget> &Padre);

// False for a group never stored, or when a grand-totals window of it is
// open from this editor.
bool TotalesSinAbrir(const GLOB740::ListaFilas &Lista, const EdicionBase &e);
// Opens the group's grand totals owned by the editor (when TotalesSinAbrir).
void AbrirTotales(QWidget *Editor,
                  GLOB740::ListaFilas &Lista,
                  const EdicionBase &e,
                  const QString &Nombre);

} // namespace ComunEditores
