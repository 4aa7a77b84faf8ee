#pragma once
// Received orders (kind 22) and inventories (kind 23): the new document a
// task numbers when it selects its data, the KLD records that ask for its
// lines, and the lines the KLD and TORVA records carry. A task leaves at
// most one document, and only a whole one.

#include "ConversacionFamilia.h"

class ConversacionDocumentos : public ConversacionFamilia
{
public:
    using ConversacionFamilia::ConversacionFamilia;

    // The KLD request of the step: the next line, or the closing record.
    void Trama(int i, int c, combzIP &e) override;
    // The KLD answer: its lines, or the document whole.
    void Decodificar(int i, int tk, const QByteArray &dat) override;
    // The document of a task that did not complete it goes, lines and all.
    void Soltar(TareaCom &t) override;

    // Data selection: task i starts a new order or inventory.
    void Abrir(int i, bool EsPedido);
    // The lines of a TORVA order record.
    void LineasPedidoTVO(int i, const QByteArray &dat);
};
