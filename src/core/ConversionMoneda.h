#pragma once
// Conversion of every stored price of the PLUs and offers between the
// national currency and the euro, and the arithmetic of one amount.

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class BaseDatos;

namespace ConversionMoneda {

enum class Sentido {
    AEuro, // national amounts into euro cents
    APtas, // euro cents into national amounts
};

// The rate typed by the user: its leading number read with the point as the
// decimal separator must not be 0, and the whole text must be a number by
// the regional rules, which gives the rate. Nothing otherwise.
std::optional<float> LeerCambio(const QString &texto);

// The rounding step typed by the user: when the text is a number by the
// regional rules, its leading number read with the point, rounded half to
// even; 0 (no step) otherwise.
qint64 LeerPaso(const QString &texto);

// One stored amount v converted with k national units per euro, nacional
// being the decimals of the national currency, then brought to the nearest
// multiple of paso when paso > 0 (a value halfway goes up). Nothing when the
// result does not fit in 32 bits.
std::optional<qint32> ConvertirCampo(double v, Sentido sentido, float k, int nacional, qint64 paso);

struct Resultado
{
    qint64 filas = 0;      // PLUs converted
    QString pluDesbordado; // set when a PLU's amount did not fit: nothing converted
};

// Converts the 24 prices and the cost of every PLU, in the order of the key,
// and the three prices of every offer, in one transaction committed before
// returning. A null amount stays null. When any amount would not fit in 32
// bits nothing is changed and the PLU ("section/code name") is named.
// progreso is told the first 20 characters of each PLU's name as it goes.
// Database errors as ErrorBD, with nothing changed.
Resultado Convertir(BaseDatos &db,
                    Sentido sentido,
                    float k,
                    int nacional,
                    qint64 paso,
                    const std::function<void(const QString &nombre)> &progreso = {});

} // namespace ConversionMoneda
