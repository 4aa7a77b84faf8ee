#pragma once
// Scale groups of type 2 (TORVA frames): the frame of each kind and step,
// the advance after an acknowledgement, the waits for the group's records,
// and the totals and order lines those records carry. PLU records, totals
// rows and order lines go through their own families.

#include "ConversacionFamilia.h"
#include "InformeRecibido.h"

#include <map>

class ConversacionDocumentos;
class ConversacionPLU;
class ConversacionTotalesKLD;

class ConversacionTVO : public ConversacionFamilia
{
public:
    ConversacionTVO(ContextoConversacion &ctx,
                    ConversacionPLU &plu,
                    ConversacionTotalesKLD &totales,
                    ConversacionDocumentos &documentos)
        : ConversacionFamilia(ctx)
        , m_plu(plu)
        , m_totales(totales)
        , m_documentos(documentos)
    {}

    void Trama(int i, int c, combzIP &e) override;
    // A record of the group (tk its command; 0 for an acknowledgement).
    void Decodificar(int i, int tk, const QByteArray &dat) override;
    void Avanzar(int i) override;
    void Soltar(TareaCom &t) override;
    // A reception or a delete-all starts again from its first request.
    void Reiniciar(int i);

private:
    void GuardarTotales(int i, const QByteArray &dat);

    ConversacionPLU &m_plu;
    ConversacionTotalesKLD &m_totales;
    ConversacionDocumentos &m_documentos;
    // The report of each reception's current request (by task number), so
    // that a second copy of it is not stored.
    std::map<qint32, InformeRecibido> m_informes;
};
