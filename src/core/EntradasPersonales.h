#pragma once
// The personal entries of the main window, kept in GLOB740::MenuPersonal:
// no list, or a list of {title, file} pairs in the order of the panel (an
// entry the settings file left out is an Empty element). The file is the
// bare name of an automatic-process or schedule file of the home folder.

#include <QString>
#include <QVariantList>

class QWidget;

namespace EntradasPersonales {

// The entries; empty when there is no list.
QVariantList Lista();
// Stores the entries; no entries leave no list.
void Guardar(const QVariantList &lista);

// The position of the first entry with exactly that title, -1 for none.
int Buscar(const QString &Titulo);

// Puts a new entry at Posicion (kept between 0 and the number of entries),
// the entries from there on moving one place on.
void Insertar(int Posicion, const QString &Titulo, const QString &Fichero);
// Stores the entry at k and then moves it to p one neighbour at a time, the
// entries between moving one place towards k. Nothing for a k out of range.
void Modificar(int k, int p, const QString &Titulo, const QString &Fichero);
// Removes the entry at k; nothing for a k out of range.
void Eliminar(int k);

// Runs the entry with that title through the automatic processes: its
// ".AUT" file in the home folder with schedule lines goes to the scheduler,
// one without to the runner (shown owned by Duenno); a file that does not
// load as ".AUT" is tried as the ".CRO" schedule. True when the scheduler
// has taken over and the main window must close.
bool Ejecutar(const QString &Titulo, QWidget *Duenno);

} // namespace EntradasPersonales
