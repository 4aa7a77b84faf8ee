/*
 * Both notices pass through ArbolCargado, whose runtime cast and load check turn a null parent,
 * another kind of window or an unloaded tree into no call.
 */
#include "BrowGruposIf.h"

#include <QWidget>

BrowGruposIf::~BrowGruposIf() = default;

BrowGruposIf *BrowGruposIf::ArbolCargado(QWidget *Padre)
{
    auto *arbol = dynamic_cast<BrowGruposIf *>(Padre);
    return arbol && arbol->Cargado() ? arbol : nullptr;
}

void BrowGruposIf::AvisarCierre(QWidget *Padre)
{
    if (BrowGruposIf *arbol = ArbolCargado(Padre))
        arbol->UnHijoMenos();
}

void BrowGruposIf::AvisarGuardado(QWidget *Padre)
{
    if (BrowGruposIf *arbol = ArbolCargado(Padre))
        arbol->RefrescoArbol();
}
