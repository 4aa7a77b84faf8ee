/*
 * Keeps the tasks in a vector and repeats each addition, removal and state change in the grid
 * model, so that index i means the same task in both. Indices shift when a task is removed, while
 * its number does not, and Indice turns a number back into the current index.
 */
#include "ColaTareas.h"

#include "Literal.h"
#include "Utiles.h"

qint32 ColaTareas::UltimoId = 0;

int ColaTareas::Anadir(TareaCom t, const QString &destino)
{
    // Read before t is moved into the vector.
    const int kind = t.Tarea;
    t.Id = ++UltimoId;
    m_tareas.push_back(std::move(t));
    const int fila = Num() - 1;
    m_modelo.anadirFila(Utiles::PadCeros(UltimoId, 3), LITERAL::NombreCortoTarea(kind), destino);
    // Comes last because it needs both the task and its grid row in place.
    PonerEstado(fila, EstadoDeTarea::EnEspera);
    return fila;
}

void ColaTareas::Quitar(int i)
{
    if (!Valida(i))
        return;
    m_tareas.erase(m_tareas.begin() + i);
    m_modelo.quitarFila(i);
}

void ColaTareas::PonerEstado(int i, EstadoDeTarea estado)
{
    if (!Valida(i))
        return;
    m_tareas[std::size_t(i)].Situacion = estado;
    m_modelo.ponerEstado(i, int(estado));
}

void ColaTareas::PonerCelda(const QString &valor, int i, int columna)
{
    m_modelo.ponerCelda(valor, i, columna);
}

int ColaTareas::Indice(qint32 id) const
{
    if (id < 0)
        return -1;
    for (int i = 0; i < Num(); ++i)
        if (m_tareas[std::size_t(i)].Id == id)
            return i;
    return -1;
}

bool ColaTareas::EnCurso() const
{
    for (const TareaCom &t : m_tareas) {
        switch (t.Situacion) {
        case EstadoDeTarea::Conectando:
        case EstadoDeTarea::Transfiriendo:
        case EstadoDeTarea::Retenida:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Lists the finished states and treats the rest as pending, so a newly added state would count as
// pending, whereas EnCurso would ignore it.
bool ColaTareas::Pendientes() const
{
    for (const TareaCom &t : m_tareas) {
        switch (t.Situacion) {
        case EstadoDeTarea::Terminada:
        case EstadoDeTarea::Rechazada:
        case EstadoDeTarea::Detenida:
            break;
        default:
            return true;
        }
    }
    return false;
}

void ColaTareas::Contar(int &v, int &m) const
{
    v = 0;
    m = 0;
    for (const TareaCom &t : m_tareas) {
        switch (t.Situacion) {
        case EstadoDeTarea::EnEspera:
        case EstadoDeTarea::Conectando:
        case EstadoDeTarea::Transfiriendo:
        case EstadoDeTarea::Terminada:
            ++v;
            break;
        default:
            ++m;
            break;
        }
    }
}

// With n = 3, "7" becomes "007" and "12345" becomes "345".
void ColaTareas::AjustarCeros(const QString &s, int n, QString &resultado)
{
    resultado = s.size() <= n ? QString(n - s.size(), u'0') + s : s.right(n);
}
