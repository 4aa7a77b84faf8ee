#pragma once
// Closing the session of received totals: the analysis of the inbox (the
// totals rows with LINK 0 of the groups and kinds flagged in Sesiones), the
// period each received (group, kind) belongs to, the memorizing of the
// inbox into one period or into each entry's own, and the session state's
// transitions. The window CerrSes shows this; the automatic processes drive
// it alone.
//
// Memorizing into a period that exists already takes its accumulations
// into week, month and year and its stock back first, replaces (OverWr) or
// adds to the rows of the groups and kinds memorized, and applies the
// accumulations again and the stock once. The whole memorizing is one
// transaction: when it fails nothing is written and the session keeps its
// received totals (state 2).

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace GESTTOT {

// One received (group, total kind) and the period it deduces.
struct EntradaSesion
{
    int Grupo = 0;
    int TipoTotal = 0;   // 16 to 21
    int TipoPeriodo = 5; // 1 day ... 4 year, 5 other
    QDateTime Desde;
    QDateTime Hasta;
};

// A proposed period and how many entries deduce it.
struct IntervaloSesion
{
    int Tipo = 5;
    QDateTime Desde;
    QDateTime Hasta;
    int Cuenta = 0;
};

// The period numbers a closing made, or none.
using ListaPeriodos = std::optional<QList<qint32>>;

// What a window shows of the closing; every member does nothing by default.
class VistaCierre
{
public:
    virtual ~VistaCierre() = default;
    // The inbox holds received totals (the full view) or not.
    virtual void Bandeja(bool Llena) { Q_UNUSED(Llena) }
    // The proposed period's description.
    virtual void Periodo(const QString &Texto) { Q_UNUSED(Texto) }
    // The status line's caption.
    virtual void Estado(const QString &Texto) { Q_UNUSED(Texto) }
    // The progress of a memorizing in percent; -1 switches it off.
    virtual void Progreso(int Porcentaje) { Q_UNUSED(Porcentaje) }
};

class CierreSesion
{
public:
    explicit CierreSesion(VistaCierre *Vista = nullptr);

    // The window's load: shows the present state; when the analysis finds
    // nothing received although the state said so, the empty state is
    // saved and shown.
    void Cargar();

    // Moves the session to Estado: accepted when it is the present state,
    // or 0 to 1, 1 to 2 or 0, 2 to 0. From 2 to 0 with Memorizar true the
    // inbox is memorized first (TodoAUno: into the chosen interval's
    // period; otherwise each entry into its own). Periodos: with TodoAUno a
    // list with the period made (0 when none was made in this call),
    // otherwise the periods of the closing (one per entry); none when the
    // transition was refused or the memorizing failed, which keeps state 2.
    // Then the view is refreshed and the communication manager, when
    // loaded, told the state.
    void LaSesion(bool Memorizar, ListaPeriodos &Periodos, int Estado);

    // Builds ListaSesiones from Sesiones and Intervalos from it. An empty
    // start of interval is written as 1 January 2000; an entry with no end
    // is left out.
    void AnalizarScratch();
    // Sorts ListaSesiones by period kind, start and end, and counts each
    // distinct period into Intervalos.
    void AgruparIntervalos();
    // The interval with the most entries (the first of a tie): becomes
    // IntervaloElegido; its kind and dates. Nothing when there is none.
    void IntervaloDominante(int &Tipo, QDateTime &Desde, QDateTime &Hasta);

    // Memorizes every received entry into the period of IntervaloElegido,
    // found or made. Ok false (and Link 0) when TodoAUno is off, no
    // interval is chosen, or the memorizing failed and was rolled back.
    void CerrarLaSesionAUna(bool &Ok, qint32 &Link);
    // Memorizes each received entry into its own deduced period, found or
    // made; Periodos lists the period of each entry in turn ({0} when
    // there was none), or none when the memorizing failed.
    void CerrarLaSesionSepara(ListaPeriodos &Periodos);

    // Copies group Grupo's inbox rows of total kind Tipo into period Link:
    // replacing the counters of rows it has already (OverWr) or adding to
    // them. The inbox rows stay. The rows copied.
    qint64 MoverBandeja(int Grupo, int Tipo, qint32 Link);
    // The inbox rows of every received entry.
    qint64 ContarBandeja();

    QList<EntradaSesion> ListaSesiones;
    QList<IntervaloSesion> Intervalos;
    bool OverWr = true;
    bool TodoAUno = true;
    int IntervaloElegido = -1;
    // The description of new periods, with the marks of ExpandirMacros.
    QString Descrip;
    qint64 TotalFilas = 0;
    qint64 FilasHechas = 0;

private:
    struct Recibida;
    struct Destino;

    // What each received entry is memorized into.
    using Reparto = std::function<QList<Destino>(const QList<Recibida> &)>;

    QList<Recibida> recibidas() const;
    Destino destino(int Tipo, QDateTime Desde, QDateTime Hasta) const;
    // The received entries memorized into the destinations Repartir gives
    // them, in one transaction with the progress shown; false, and all
    // rolled back, when that failed (reported).
    bool memorizarRecibidas(const Reparto &Repartir);
    void memorizar(const QList<Destino> &Destinos);
    void Avanzar(qint64 Filas);
    void refrescar();

    VistaCierre m_nula;
    VistaCierre *m_vista;
};

} // namespace GESTTOT
