#pragma once
// The data a task works on, by kind: selected when its transfer starts, or
// starts over (never over an earlier selection), with the task at its first
// step. PLU tasks take their share of the offer table and the group's marks,
// keyboard, header and configuration tasks their first line, documents a new
// order or inventory, receptions their inbox table (emptied).

#include "ConversacionFamilia.h"

class ConversacionDocumentos;
class ConversacionGrupo;
class ConversacionPLU;

class SeleccionDatos
{
public:
    SeleccionDatos(ContextoConversacion &ctx,
                   ConversacionPLU &plu,
                   ConversacionGrupo &grupo,
                   ConversacionDocumentos &documentos)
        : m_ctx(ctx)
        , m_plu(plu)
        , m_grupo(grupo)
        , m_documentos(documentos)
    {}

    // Selects task i's data: the task lets go of what it held first.
    void Seleccionar(int i);
    // A held task goes on where it was: nothing to select anew.
    void Preparar(int i);

private:
    void SeleccionarOfertas(int i);

    ContextoConversacion &m_ctx;
    ConversacionPLU &m_plu;
    ConversacionGrupo &m_grupo;
    ConversacionDocumentos &m_documentos;
};
