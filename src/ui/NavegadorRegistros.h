#pragma once
// A record navigator: four arrow buttons (first, previous, next, last) and a
// caption between them, over a recordset of the recordset layer. It stands
// where a window picks one row of a table or query by stepping through it
// (a destination section, an offer, a period). The owner gives it the
// recordset, listens to Reposition (raised whenever the current row
// changes, also when a recordset is first given) and sets the caption from
// the row. Moving past either end stays on the end row.

#include "db/Recordset.h"

#include <QWidget>

class QLabel;
class QToolButton;

class NavegadorRegistros : public QWidget
{
    Q_OBJECT
public:
    explicit NavegadorRegistros(QWidget *parent = nullptr);

    // Takes the rows to walk and shows the first (Reposition follows, also
    // for an empty recordset).
    void setRecordset(Recordset rs);
    // The rows walked; the owner may read the current row's fields. A
    // closed recordset while none was given.
    Recordset &recordset() { return m_rs; }
    // Whether there is a current row.
    bool HayFila() const;

    QString Caption() const;
    void setCaption(const QString &texto);

    // Seeks the key on the table recordset's current index and shows the
    // row found; a key not found stays on the row it was on. Reposition
    // follows either way. True when found.
    bool Seek(const QVariantList &clave);

    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();

    QToolButton *Primero;
    QToolButton *Anterior;
    QToolButton *Siguiente;
    QToolButton *Ultimo;
    QLabel *Texto;

signals:
    // The current row changed (or the rows were given).
    void Reposition();

private:
    Recordset m_rs;
};
