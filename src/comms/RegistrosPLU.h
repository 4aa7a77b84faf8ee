#pragma once
// The records that carry PLUs to the devices, the state of an offer on the
// clock, and the signed number fields of the devices' answers.
//
// A record is fixed columns: a value wider than its field would shift every
// later field and the device would read the PLU wrong, so an encoder gives no
// record (std::nullopt) for a PLU with such a value; names are cut to their
// field.

#include "PLU.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// Price 0, 1 and 2 as a PLU record carries them.
using PreciosRegistro = std::array<qint64, 3>;

// The PLU record for group type TipoGrupo: 1 and 4 (KLD record 100), 2
// (TORVA command 32) and 3 (cash-register record 4003). Any other type gives
// an empty record.
std::optional<QByteArray>
RegistroPLU(int TipoGrupo, const PLU &Plu, const PreciosRegistro &Precios);
// The prices-only record (KLD record 101): code and three prices.
std::optional<QByteArray> RegistroPrecios(const PLU &Plu, const PreciosRegistro &Precios);
// The columns of PLUSES the records of a PLU take, with the three prices of
// tariff Tarifa (none outside 0-7): a task that walks a whole section reads
// no more of each row than its records need.
QString ColumnasRegistro(int Tarifa);
// The barcode prefix: the text trimmed and filled with "0" on the left to 7
// characters (a longer one as it is).
QString Prefijo7(const QString &PfxBar);

// The state of an offer now (Reloj): -1 not started, 0 in force, 1 expired.
// Both dates count whole days; a Null date leaves its side open.
int EstadoOferta(const QVariant &FechaIni, const QVariant &FechaFin);

// The signed decimal field of width w at 1-based position p of an answer:
// "000-1234" and "-0001234" read -1234, "00001234" 1234, "12-34" 0; a field
// cut short reads what there is.
double LeerCampoSigno(QByteArrayView dat, int p, int w);
// The same field read as a plain decimal number.
double LeerNumero(QByteArrayView dat, int p, int w);
