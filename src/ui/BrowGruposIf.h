#pragma once
// What the windows a group tree opens (group editors, the PLU browser, the
// totals windows) ask of it: the tree `BrowGrupos` lives in a library above
// theirs and implements this. A child calls its tree back only while the
// tree is loaded: a tree closed first is left alone.

class QWidget;

class BrowGruposIf
{
public:
    virtual ~BrowGruposIf();

    // True from the end of the tree's load to its unload.
    virtual bool Cargado() const = 0;
    // Rebuilds the tree from the database (a group editor has saved).
    virtual void RefrescoArbol() = 0;
    // One child window fewer: the last one sends the tree back to its place.
    virtual void UnHijoMenos() = 0;

    // The loaded group tree Padre is, or nullptr when Padre is no tree or
    // the tree has unloaded.
    static BrowGruposIf *ArbolCargado(QWidget *Padre);
    // A child closes: UnHijoMenos on Padre when it is a loaded tree.
    static void AvisarCierre(QWidget *Padre);
    // A group editor has saved: RefrescoArbol on Padre when it is a loaded tree.
    static void AvisarGuardado(QWidget *Padre);
};
