#pragma once
// A stand-in for the manager's conversation driver: it holds the tasks the
// families and the data selection work on, counts what they ask of it, and
// has no link.

#include "ConversacionFamilia.h"

#include <vector>

class Conductor : public ContextoConversacion
{
public:
    std::vector<TareaCom> tareas;
    int progresos = 0;
    int liberadas = 0;

    TareaCom &Tarea(int i) override { return tareas.at(std::size_t(i)); }
    combzIP *Enlace(int) const override { return nullptr; }
    void MostrarProgreso(int) override { ++progresos; }
    bool TareaAcabada(int) override { return false; }
    void SiguienteTrama(int, int) override {}
    void AvanzarPaso(int) override {}
    void FalloTransfer(int, int, int) override {}
    void CerrarDatosTarea(int) override {}
    void LiberarDatos(TareaCom &) override { ++liberadas; }

    TareaCom &nueva(int kind, int tipoGrupo, int paso)
    {
        TareaCom t;
        t.Id = qint32(tareas.size()) + 1;
        t.Tarea = kind;
        t.TipoGrupo = tipoGrupo;
        t.Paso = paso;
        tareas.push_back(std::move(t));
        return tareas.back();
    }
};
