#pragma once
// The delivery notes: lists of purchase and transfer notes for the browsers,
// a note by number, a new note with the next number and deletion. The
// collection holds its own handle on the database and lends it to every note
// it makes. Nothing is kept between calls. Database errors reach the caller.

#include "Albaran.h"

#include <QList>

#include <memory>
#include <optional>

// One note of a list. A purchase list leaves the origin 0 and its name "";
// a transfer list leaves the supplier 0 (its place is empty there).
struct FilaAlbaran
{
    qint32 numero = 0;
    QDateTime fecha;
    qint32 proveedor = 0;
    QString observacion;
    qint16 stkAdo = 0;
    qint32 almacen = 0;
    QString nomAlmacen; // "" when the note has no warehouse or it is gone
    qint32 origen = 0;
    QString nomOrigen;
};

// A filter argument as a browser passes it: std::nullopt is a missing
// argument; otherwise Empty (an invalid QVariant), Null, a number, a date or
// a text. Missing, Null and a text that is no date or number set no
// condition; Empty counts as the number 0 where a number is read.
using FiltroAlbaran = std::optional<QVariant>;

class Albaranes
{
public:
    // Opens the handle on the database file RutaBD.
    Albaranes();

    // Purchase notes (no origin) in number order: from dde, up to hta
    // (dates), of supplier prv, in warehouse alm (0 or below: in none).
    QList<FilaAlbaran> ListaCompras(const FiltroAlbaran &dde = std::nullopt,
                                    const FiltroAlbaran &hta = std::nullopt,
                                    const FiltroAlbaran &prv = std::nullopt,
                                    const FiltroAlbaran &alm = std::nullopt);
    // Transfer notes, with the filters above and org: missing, Null, Empty or
    // 0 or below, every transfer note; above 0, those from that warehouse; a
    // text that is no number, every note whatever its origin.
    QList<FilaAlbaran> ListaTraspasos(const FiltroAlbaran &dde = std::nullopt,
                                      const FiltroAlbaran &hta = std::nullopt,
                                      const FiltroAlbaran &prv = std::nullopt,
                                      const FiltroAlbaran &alm = std::nullopt,
                                      const FiltroAlbaran &org = std::nullopt);
    // Note num with its lines; nothing when there is none.
    std::unique_ptr<::Albaran> Albaran(qint32 num);
    // A new purchase note numbered one above the highest, not in stock;
    // nothing when the number was taken meanwhile.
    std::unique_ptr<::Albaran> Nuevo(const QDateTime &fch, qint32 prv, const QString &obs);
    // Deletes note num; its lines go with it. True when a note was deleted.
    bool Eliminar(qint32 num);

private:
    qint32 Siguiente();
    QList<FilaAlbaran> Lista(const FiltroAlbaran &dde,
                             const FiltroAlbaran &hta,
                             const FiltroAlbaran &prv,
                             const FiltroAlbaran &alm,
                             const QVariant &org,
                             bool traspasos);

    BaseDatos m_db;
};
