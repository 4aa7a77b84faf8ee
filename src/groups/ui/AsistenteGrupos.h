#pragma once
// What the set-up wizard does with its findings in this program: it draws
// and sums them up (DibujoAsistente) and turns them into the channel kinds
// and the scale groups of the database.

#include "DibujoAsistente.h"

class AsistenteGrupos : public DibujoAsistente
{
    Q_OBJECT
public:
    using DibujoAsistente::DibujoAsistente;

    // Gives every channel the kind of device found on its port and, when
    // scale groups that can be created were found, replaces the groups of
    // the database by them once the user has agreed to lose the groups
    // stored. Declined, or failed on the database (the error shown), it
    // changes nothing.
    void CrearGrupos(const ExploracionPuertos &e) override;

    // Makes the wizard use this for its findings (called by main()).
    static void Registrar();
};
