#pragma once
// The manager's queue of transfer tasks: the tasks in order, their numbers,
// their states, and the task grid (`ModeloTareas`) that mirrors them row for
// row. It knows nothing of links or channels: the manager decides what
// happens to a task and tells the queue.

#include "ModeloTareas.h"
#include "TareaCom.h"

#include <vector>

class ColaTareas
{
public:
    // The last task number given; it carries on over new queues.
    static qint32 UltimoId;

    const std::vector<TareaCom> &Tareas() const { return m_tareas; }
    int Num() const { return int(m_tareas.size()); }
    bool Vacia() const { return m_tareas.empty(); }
    bool Valida(int i) const { return i >= 0 && i < Num(); }
    TareaCom &operator[](int i) { return m_tareas[std::size_t(i)]; }
    const TareaCom &operator[](int i) const { return m_tareas[std::size_t(i)]; }
    std::vector<TareaCom>::iterator begin() { return m_tareas.begin(); }
    std::vector<TareaCom>::iterator end() { return m_tareas.end(); }
    ModeloTareas &Modelo() { return m_modelo; }

    // Appends t with the next task number, waiting, and its grid row (its
    // kind's short name and its destination's name); returns its index.
    int Anadir(TareaCom t, const QString &destino);
    // Removes task i and its row.
    void Quitar(int i);
    // Task i's state, in the grid too.
    void PonerEstado(int i, EstadoDeTarea estado);
    // A cell of task i's grid row.
    void PonerCelda(const QString &valor, int i, int columna);
    // The index of the task numbered id; -1 when none is.
    int Indice(qint32 id) const;
    // Some task is at work: connecting, transferring or held (states 1, 3,
    // 7).
    bool EnCurso() const;
    // Some task still has work to do: waiting, connecting, to be retried,
    // transferring, interrupted or held (states 0, 1, 2, 3, 6, 7).
    bool Pendientes() const;
    // The tasks waiting, at work or done (v), and the others (m).
    void Contar(int &v, int &m) const;

    // s in n characters, zeros on the left or its first ones cut.
    static void AjustarCeros(const QString &s, int n, QString &resultado);

private:
    std::vector<TareaCom> m_tareas;
    ModeloTareas m_modelo;
};
