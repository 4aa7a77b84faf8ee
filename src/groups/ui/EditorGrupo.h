#pragma once
// What the group tree asks of a group editor: the scale-group editor
// `EdiGrupo` and the cash-register group editor `EdiCajas` both implement it
// and register a maker here, so the tree opens them without knowing them.
// Each opening makes a new editor; without a maker nothing is opened.

#include <QString>

#include <functional>

class QWidget;

class EditorGrupo
{
public:
    virtual ~EditorGrupo();

    // Starts on a new group: defaults, the number after the highest stored
    // one, not bound to a stored row; the editor counts as unchanged.
    virtual void GrupoDefault() = 0;
    // Loads the stored group of that number (an empty group 0 when none has
    // it); the editor counts as unchanged.
    virtual void CargarGrupo(qint16 Numero) = 0;
    // Marks the editor as having no pending change.
    virtual void ClearCambios() = 0;
    // The window that opened the editor, called back on close and after a
    // save while it is a loaded group tree (BrowGruposIf).
    virtual void setPadre(QWidget *Padre) = 0;
    // Sets the bound value of the section list LstSec ("005"), which selects
    // that section as the group's.
    virtual void setLstSecBoundText(const QString &Seccion) = 0;
    // Shows the editor modeless, owned by Duenno.
    virtual void Mostrar(QWidget *Duenno) = 0;

    // The two editors: cash-register groups (type 3) and scale groups (any
    // other type).
    enum class Clase { Balanzas, Cajas };
    static Clase ClaseDeTipo(int TipoGrupo)
    {
        return TipoGrupo == 3 ? Clase::Cajas : Clase::Balanzas;
    }

    using Fabrica = std::function<EditorGrupo *()>;
    // Registers (or with an empty function removes) the maker of a class.
    static void Registrar(Clase clase, Fabrica fabrica);
    // A new editor of that class, or nullptr when none is registered.
    static EditorGrupo *Crear(Clase clase);
};
