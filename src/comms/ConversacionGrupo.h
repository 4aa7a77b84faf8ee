#pragma once
// The steps of the transfers that send a scale group its keyboards (kind 2),
// ticket headers (3), group configuration (4), scale configuration (5) and
// label formats with their texts (8): the record each step sends and the
// move to the next step once the device has answered. Keyboards and headers
// serve every group type, the rest KLD groups.

#include "ConversacionFamilia.h"

class ConversacionGrupo : public ConversacionFamilia
{
public:
    using ConversacionFamilia::ConversacionFamilia;

    void Trama(int i, int c, combzIP &e) override;
    void Avanzar(int i) override;

    // Data selection: the first keyboard line, header line, or the texts of
    // the group's configuration, of the task's selected row.
    void PrepararTeclado(int i);
    void PrepararCabecera(int i);
    void PrepararConfiguracion(int i);

private:
    void TramaTeclado(int i, combzIP &e);
    void TramaCabecera(int i, combzIP &e);
    void TramaConfigGrupo(int i, combzIP &e);
    void TramaConfigBalanza(int i, combzIP &e);
    void TramaEtiquetas(int i, combzIP &e);
    void AvanzarTeclado(int i);
    void AvanzarCabecera(int i);
    void AvanzarConfigGrupo(int i);
    void AvanzarConfigBalanza(int i);
    void AvanzarEtiquetas(int i);
    // The first keyboard line of the current scale row.
    void EmpezarTeclado(int i);
    // Reads the next line of the current scale's ticket header.
    void SiguienteLineaCabecera(int i);
    // The labels of the current scale row are sent: on to the next one.
    void SiguienteBalanzaEtiquetas(int i);
};
