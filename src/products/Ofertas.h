#pragma once
// Offers: one row of OFERTAS per group, section and PLU code, with three
// prices, optional first and last days, and the marks enviado (the group's
// scales hold it) and borrado (deleted while the scales held it). Here are
// the rules every writer keeps, without windows: when an offer is current,
// the offers browser's list and date filter, the same offer in other groups
// (section, code and both days, Null matching Null), deleting, copying to
// the other groups, one date for the listed offers, a corrected grid row and
// the new-offer write. Values always enter statements bound, never spliced.

#include "db/BaseDatos.h"

#include <QDate>
#include <QList>
#include <QVariant>

#include <array>
#include <optional>

namespace Ofertas {

// The day of a stored date (a date, a moment or its database text); an
// invalid date for Null.
QDate Dia(const QVariant &v);
// On day dia: -1 not started yet, 0 current, 1 ended. Both ends inclusive,
// a Null end open.
int Estado(const QVariant &inicio, const QVariant &fin, const QDate &dia);
inline bool Vigente(const QVariant &inicio, const QVariant &fin, const QDate &dia)
{
    return Estado(inicio, fin, dia) == 0;
}

// A typed day: a valid date, an invalid one for an empty text, nullopt
// when the text is no date.
std::optional<QDate> FechaTecleada(const QString &texto);
// A day in the system's short date format; empty for an invalid date.
QString TextoFecha(const QDate &dia);

// A day as the offers hold it (midnight), Null for an invalid date.
QVariant ValorFecha(const QDate &dia);

// The browser's list of group grupo: not borrado, starting on or after
// desde and ending on or before hasta (each when valid), with the PLU's
// name (empty when the PLU is gone). Columns: GRUPO, borrado, SECCION,
// enviado, CODIGO, NOMPLU, PRECIO_0-2, FECHA_INI, FECHA_FIN.
QString Consulta(const QDate &desde, const QDate &hasta, QVariantList &valores, int grupo);

// One offer as the same offer in any group.
struct Clave
{
    int seccion = 0;
    qint32 codigo = 0;
    QVariant inicio;
    QVariant fin;
};
// Rows matching any of the keys, of every group, borrado ones included.
qint32 Contar(const BaseDatos &Db, const QList<Clave> &claves);
// In group grupo only (answer 1), or in every group (answer 2): sent rows
// are marked borrado, the others deleted. One transaction.
void BorrarEnGrupo(const BaseDatos &Db, int grupo, const QList<Clave> &claves);
void BorrarEnTodos(const BaseDatos &Db, const QList<Clave> &claves);

using Precios = std::array<qint64, 3>;
// Prices and days of PLU (seccion, codigo) copied to its offers in every
// other group of the section; a row whose prices change is no longer sent.
void SincronizarGrupos(const BaseDatos &Db,
                       int seccion,
                       qint32 codigo,
                       int grupo,
                       const Precios &precios,
                       const QVariant &inicio,
                       const QVariant &fin);
// columna (FECHA_INI or FECHA_FIN) := valor for the listed offers: those of
// grupo by the filter, or with todos those codes in every group of the
// section (rows marked borrado never change).
void FijarFecha(const BaseDatos &Db,
                const QString &columna,
                const QVariant &valor,
                int grupo,
                const QDate &desde,
                const QDate &hasta,
                bool todos,
                int seccion,
                const QList<qint32> &codigos);

// A grid row corrected: offer (grupo, seccion, viejo) gets code, prices and
// days; a changed price or code clears enviado, and a changed code clears
// the old code's Cross marks so the PLU goes back to its own prices. Engine
// errors (a code that has an offer in the group) reach the caller.
void GuardarFila(const BaseDatos &Db,
                 int grupo,
                 int seccion,
                 qint32 viejo,
                 qint32 codigo,
                 const Precios &precios,
                 const QVariant &inicio,
                 const QVariant &fin);

// The offer of a PLU in a group: none, or whether it is marked borrado.
std::optional<bool> Existente(const BaseDatos &Db, int grupo, int seccion, qint32 codigo);
// Writes the offer from the new-offer entry: a new row is unsent; an
// existing one stays sent only when it was and its three prices are the
// same; borrado is cleared.
void Escribir(const BaseDatos &Db,
              int grupo,
              int seccion,
              qint32 codigo,
              const Precios &precios,
              const QVariant &inicio,
              const QVariant &fin);

} // namespace Ofertas
