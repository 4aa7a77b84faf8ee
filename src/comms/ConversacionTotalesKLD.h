#pragma once
// Totals receptions from KLD scale groups (kinds 16 to 21): the request of
// each step, whether an answer is the one awaited, the move to the next
// step, and the rows the answers leave. It also keeps the rows every totals
// reception (KLD, TORVA, cash registers) has received and not yet written.

#include "ConversacionFamilia.h"
#include "RegistrosTotales.h"

#include <map>
#include <vector>

class ConversacionTotalesKLD : public ConversacionFamilia
{
public:
    using ConversacionFamilia::ConversacionFamilia;

    void Trama(int i, int c, combzIP &e) override;
    void Decodificar(int i, int tk, const QByteArray &dat) override;
    void Avanzar(int i) override;
    // Drops the rows the task has not yet written.
    void Soltar(TareaCom &t) override;

    // Whether dat (of record code tk) answers the task's current request; an
    // answer to an earlier one is to be dropped.
    bool Respuesta(int i, std::optional<int> tk, const QByteArray &dat) const;
    // A row received for task i: kept with the others, written when many
    // gathered (the task counts as having received).
    void GuardarTotal(int i, const RegistrosTotales::FilaTotal &f);
    // Writes the rows task i has gathered; on a database error none is, the
    // task lets go of its data and the error goes on.
    void GuardarFilas(int i);
    // The rows task id gathered go unwritten.
    void Descartar(qint32 id);

private:
    // The rows each reception (by task number) has received and not yet
    // written: one write per row would wait for the disk each time, so they
    // go in batches, and the last one when the task ends.
    std::map<qint32, std::vector<RegistrosTotales::FilaTotal>> m_filasTotales;
};
