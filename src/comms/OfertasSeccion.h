#pragma once
// The offers of one group on one section, read in one query when a PLU task
// selects its rows. The task looks at each PLU once, to choose it and to
// price its record, so one read does what a seek per PLU did; an offer
// written meanwhile (the offers window) waits for the next send, as a
// changed mark does.

#include "RegistrosPLU.h"

#include <QHash>
#include <QVariant>

struct OfertaPLU
{
    bool borrado = false;
    bool enviado = false;
    QVariant inicio; // FECHA_INI as stored (Null: open)
    QVariant fin;    // FECHA_FIN as stored (Null: open)
    PreciosRegistro precios{};
};

class OfertasSeccion
{
public:
    // The offers of group grupo on section seccion, those before dropped.
    void Leer(int grupo, int seccion);
    void Vaciar();
    // The offer of PLU (seccion, codigo); none when it has none, or when it
    // is of a section other than the one read.
    const OfertaPLU *Buscar(int seccion, qint32 codigo) const;

private:
    int m_seccion = 0;
    QHash<qint32, OfertaPLU> m_ofertas;
};
