#pragma once
// Module GESTTOT, what the period editor does without its window: reading
// a period's kind and dates from what the user typed, the manual entries of
// totals collected before a save (one list per total kind 16 to 21), their
// checks, and the save of the period with its entries.
//
// Entries use the units of received totals when written: the count as
// typed, weights in kilograms stored as grams, amounts and discounts as
// typed times 100 when the storage currency is the euro (ixMonedaNativa 1),
// as typed otherwise.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace GESTTOT {

// One manual entry, its values already multiplied by the sign of the
// operation (+1 add, -1 subtract).
struct EntradaManual
{
    int Grupo = 0;
    // The item code; none for a grand total, whose row takes the group's
    // code.
    std::optional<qint32> Codigo;
    int Hora = 0; // operator per hour band only
    double Con = 0;
    double Pes = 0; // kilograms
    double Imp = 0;
    double Dct = 0;
};

// The entries typed since the editor opened, by total kind, in the order
// they were entered.
class EntradasPendientes
{
public:
    void Agregar(int TipoTotal, const EntradaManual &Entrada);
    const QList<EntradaManual> &Lista(int TipoTotal) const;
    bool Vacias() const;

private:
    std::array<QList<EntradaManual>, 6> m_listas;
};

// What the entry area holds when an entry is added. Codigo is the PLU code
// box, the text of the chosen operator or department entry (up to its first
// blank), the hour box, or the operator of an operator-per-hour entry; it is
// empty when no list entry is chosen. Hora is the hour box of an
// operator-per-hour entry.
struct TextosEntrada
{
    int Grupo = 0; // 0: no group chosen
    QString Codigo;
    QString Hora;
    QString Con;
    QString Pes;
    QString Imp;
    QString Dct;
};

// Reads one entry of total kind TipoTotal (16 to 21) times Signo into
// Entrada. The result is 0, or the number of the message that refuses it:
// 10771 no group, 10772 no PLU, 10773 no operator, 10774 no department,
// 10775 no hour from 0 to 23, 10776 no operator or no hour.
int LeerEntrada(int TipoTotal, const TextosEntrada &Textos, int Signo, EntradaManual &Entrada);

// Adds the entries of one kind to period Link in list order: a row is made
// with zero counters where the key (LINK, GRUPO, CODI, and HORA for kind
// 21) has none, and a row left with every counter at 0 is deleted. Engine
// errors reach the caller as ErrorBD; the caller's transaction holds the
// writes.
void GrabarEntradas(int TipoTotal, const QList<EntradaManual> &Lista, qint32 Link);

// The period's dates from the texts of the start and end boxes: kinds 1 to
// 4 widened from the start to their whole period, kind 5 the two dates as
// typed, any other kind both the start. The result is 0, or 10334 when a
// date needed cannot be read, 10338 when a kind-5 start is not before its
// end.
int FechasPeriodo(
    int Tipo, const QString &Inicio, const QString &Fin, QDateTime &Desde, QDateTime &Hasta);

// Saves a period and every pending entry in one transaction. Link below 1
// creates a new period (not for stock, no description); otherwise period
// Link gets the kind and dates, taken back first out of its week, month,
// year and stock and put back into them afterwards, so those keep its new
// figures. Returns the period's number; -1 when nothing was saved: an
// engine error (reported), a period that could not be made (reported, and
// message 10343), a period that no longer exists, or a take-back or
// re-application that did not complete (reported).
qint32 GrabarPeriodo(int Tipo,
                     const QDateTime &Desde,
                     const QDateTime &Hasta,
                     qint32 Link,
                     const EntradasPendientes &Entradas);

// The groups by code, as (code, name).
QList<QPair<int, QString>> Grupos();
// Group Grupo's type and section; false when it does not exist.
bool DatosGrupo(int Grupo, int &Tipo, int &Seccion);
// The group's operators in slot order, "0012  NAME" (an operator missing
// from OPERS has an empty name); empty slots are passed over.
QStringList OperadoresGrupo(int Grupo);
// The departments of a section, "04  NAME".
QStringList DepartamentosSeccion(int Seccion);
// The PLUs of a section by code, as (code, name).
QList<QPair<qint32, QString>> PlusSeccion(int Seccion);

} // namespace GESTTOT
