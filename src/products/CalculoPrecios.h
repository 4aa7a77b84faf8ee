#pragma once
// The price calculator's arithmetic, apart from its window: the texts of its
// entry fields turned into stored amounts and back, the chain from the net
// cost to the rounded retail price, the backward steps from a margin amount,
// a net sale price or a computed price to the margin percentage, and the VAT
// rate of a department. Stored amounts are signed 32-bit whole numbers in the
// smallest unit of the storage currency; an amount or a sum that leaves that
// range is refused (nullopt / false) and nothing changes.

#include <QString>
#include <QVariant>

#include <optional>

namespace CalculoPrecios {

// The value of a text read by the regional settings; 0 when it is no number.
double ValorTexto(const QString &texto);
// True when the text is a number by the regional settings.
bool EsNumero(const QString &texto);

// A typed amount in stored form for storage currency moneda (0 national,
// 1 euro): the national currency rounds half to even, the euro rounds
// halves up (floor(v x 100 + 0.5)); a text that is no number gives 0, and
// any other currency 0. nullopt when the result leaves 32 bits.
std::optional<qint32> LeerImporte(const QString &texto, int moneda);
// A stored amount shown with the currency's mask.
QString TextoImporte(qint64 a, int moneda);
// floor(a x p / 100 + 0.5), p the value of the percentage text.
qint64 Porcentaje(const QString &p, qint64 a);
// P raised to the next multiple of paso when it leaves a positive
// remainder; 0, negative prices and multiples stay.
qint64 Redondear(qint64 p, int paso);
// The rounding step of its text: a number rounded to the nearest whole
// number, anything else 0 (no rounding).
int PasoRedondeo(const QString &texto);
// A margin percentage as the window shows it ("#0.00").
QString TextoMargen(double m);

// Element posicion (1-based) of a section's VAT list "7@16@4": each piece
// read by its leading number with "." as the decimal point; Null lists
// count as "0"; a position outside the list gives 0.
float IvaDeLista(const QVariant &lista, const QVariant &posicion);
// The VAT rate of department depto of section seccion on the program's
// database, through the section's list; 0 when there is no such
// department. Engine errors reach the caller.
float IvaDepartamento(int seccion, int depto);

// The calculator's fields as texts, and its margin percentage.
struct Calculadora
{
    int moneda = 1;
    bool detallado = true; // VAT detailed (false: VAT included)
    double margen = 0;     // percent, never rounded
    QString costeN, pciva, IvaS, CosteB, pcMarg, Margen, VentaN, IvaR, Calcu, redon, PVP;

    // The forward chain from costeN and the margin to PVP.
    bool Recalcular();
    // The margin percentage from the margin amount, or from the net sale
    // price; 0 with no cost. pcMarg shows it.
    bool MargenDesdeImporte();
    bool MargenDesdeVenta();
    // The net sale price from the computed one, then MargenDesdeVenta.
    bool VentaDesdeCalculado();
    // A price cell loaded with cost c and price p: the cost (the price when
    // there is none), the sale price, the margin and the chain.
    bool CargarPrecio(qint64 c, qint64 p);
    // PVP shows p raised to the rounding step of redon.
    bool AplicarRedondeo(qint64 p);
    // The price that redon rounds: VentaN with VAT included, Calcu else.
    std::optional<qint32> PrecioActual() const;

    // The effects of leaving an edited field, each false (and nothing
    // changed) when an amount leaves 32 bits.
    bool ValidarCoste();
    bool ValidarIva();
    bool ValidarPcMargen();
    bool ValidarMargen();
    bool ValidarVenta();
    bool ValidarCalculado();
    bool ValidarRedondeo();

private:
    bool cargar(qint64 c, qint64 p);
};

} // namespace CalculoPrecios
