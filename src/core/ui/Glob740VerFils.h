#pragma once
// Helpers of module GLOB740 that hold or change windows: the registry of
// the item-history windows a browser keeps open, and the selected entry of
// a list.

#include "Glob740Varios.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QListWidget;

namespace GLOB740 {

// A browser's list of its open item-history windows, keyed by total kind
// (three digits) and item code (seven digits). A window that is destroyed
// drops out of the list by itself.
struct ListaFilas
{
    QHash<QString, QPointer<QWidget>> ventanas;
};

// Makes a new item-history window; the window that implements it registers
// the maker at start-up.
using FabricaVerFils = std::function<QWidget *()>;
void RegistrarFabricaVerFils(FabricaVerFils fabrica);

void NuevaListaFilas(ListaFilas &lista);
QWidget *BuscarVerFils(const ListaFilas &lista, int tipo, qint32 codigo);
// The window of that key, made (not shown) when the list has none;
// nullptr when no maker is registered.
QWidget *AbrirVerFils(ListaFilas &lista, int tipo, qint32 codigo);
void QuitarVerFils(ListaFilas &lista, int tipo, qint32 codigo);
// Closes and destroys every window of the list.
void CerrarVerFils(ListaFilas &lista);

// Replaces the text of the selected entry; nothing when none is selected.
void CambiarSeleccion(QListWidget *lista, const QString &texto);

} // namespace GLOB740
