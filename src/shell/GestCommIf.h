#pragma once
// What the main window asks of the communication manager `gestcomm`, whose
// window lives in a library above this one and registers itself here.

class GestCommIf
{
public:
    virtual ~GestCommIf() = default;

    // True from the manager window's load to its unload; asking never loads it.
    virtual bool Cargado() const = 0;
    // Unloads the manager window. The manager refuses (and tells the user)
    // while it still has tasks in progress; Cargado() then stays true.
    virtual void Descargar() = 0;

    // The program's manager; nullptr (the default) while there is none.
    static void Registrar(GestCommIf *gestor);
    static GestCommIf *Actual();
};
