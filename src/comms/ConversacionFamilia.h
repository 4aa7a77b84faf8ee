#pragma once
// The conversation of a task is driven in one place (GestComm: the links'
// callbacks, the start and end of each step, failures and progress); what
// each family of task kinds sends and makes of the answers lives in a class
// of its own behind ConversacionFamilia: PLUs, KLD totals, TORVA groups, cash
// registers, received documents, and the group data (keyboards, headers,
// configuration, labels). ContextoConversacion is what a family asks of the
// driver. Everything runs on the program's one thread.

#include "TareaCom.h"

#include <QByteArray>

#include <optional>

class combzIP;

// The driver's side, as the families see it.
class ContextoConversacion
{
public:
    virtual ~ContextoConversacion() = default;
    // Task i of the queue.
    virtual TareaCom &Tarea(int i) = 0;
    // The link of channel c; none when it has gone.
    virtual combzIP *Enlace(int c) const = 0;
    // The task's equipment and trace cells are to show its step.
    virtual void MostrarProgreso(int i) = 0;
    // The task has no step left.
    virtual bool TareaAcabada(int i) = 0;
    // The next step of task i on channel c: its record, or its end.
    virtual void SiguienteTrama(int i, int c) = 0;
    // A good answer: on to the next step, whatever the family.
    virtual void AvanzarPaso(int i) = 0;
    // The transfer failed with code res: the task is interrupted.
    virtual void FalloTransfer(int i, int c, int res) = 0;
    // The end of the task's data: the session notes, and its data let go.
    virtual void CerrarDatosTarea(int i) = 0;
    // The task lets go of its data, in every family.
    virtual void LiberarDatos(TareaCom &t) = 0;
};

// One family's part of the conversation, as the driver calls it.
class ConversacionFamilia
{
public:
    explicit ConversacionFamilia(ContextoConversacion &ctx)
        : m_ctx(ctx)
    {}
    virtual ~ConversacionFamilia() = default;
    ConversacionFamilia(const ConversacionFamilia &) = delete;
    ConversacionFamilia &operator=(const ConversacionFamilia &) = delete;

    // The record of task i's current step, sent on link e of channel c.
    virtual void Trama(int i, int c, combzIP &e) = 0;
    // The device acknowledged or answered the step's record with dat (of
    // code tk, where the link reports one).
    virtual void Decodificar(int, int, const QByteArray &) {}
    // After a good answer: the task's next step.
    virtual void Avanzar(int) {}
    // The task lets go of its data: whatever this family holds for it goes.
    virtual void Soltar(TareaCom &) {}

    // A record that goes to every register of a cash register group in turn:
    // true once the last one got it (the first one is next again).
    static bool FinListaEquipos(TareaCom &t);
    // The operator code of slot n in the group's row (the task's selected
    // GRUPOS row): none when the slot lies outside the group's slots or holds
    // no operator.
    static std::optional<qint32> CodigoOperador(const TareaCom &t, int n);
    // Whether kind is a reception (totals, orders, inventories).
    static bool EsRecepcion(int kind);

protected:
    TareaCom &tarea(int i) const { return m_ctx.Tarea(i); }
    ContextoConversacion &m_ctx;
};
