#pragma once
// A communication manager that is loaded and does nothing: the tests' stand-
// ins derive from it and override only what their test watches.

#include "GestCommIf.h"

class GestorQuieto : public GestCommIf
{
public:
    bool Cargado() const override { return true; }
    void Descargar() override {}
    void Mostrar(QWidget *) override {}
    void NuevaTarea(int, int &, const QVariant &, const QVariant &, const QVariant &, int) override
    {}
    void TerminaCuandoPuedas() override {}
    void LaSesion(const QVariant &, int) override {}
    void CambioAModo(bool) override {}
    void VigilaProcesos(int, bool, VigilanteIf *) override {}
    int CuantosQuedan(int &v, int &m) override
    {
        v = m = 0;
        return 0;
    }
    void terminator() override {}
};
