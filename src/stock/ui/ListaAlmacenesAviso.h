#pragma once
// The warehouse lists of the delivery-note dialogs. Each item shows the
// entry's text and carries the warehouse code as its data, so two
// warehouses whose names differ only in letter case are told apart.
// Warehouse 0, the unnamed one an upgrade may leave, is never offered: no
// note can go into or come out of it.

#include <QStringList>

class QBoxLayout;
class QComboBox;
class QDialog;
class QPushButton;

namespace ListaAlmacenesAviso {

// The code at the start of a browser's entry ("0003  Norte"): the number
// before the first blank.
qint32 CodigoEntrada(const QString &entrada);

// Fills lista from a browser's list, whose last two entries are no
// warehouse: with fewer than 4 entries only entry 0, the list disabled;
// otherwise entries 0 to count - 3. Selects the last entry of code
// recordado, else the first.
void Llenar(QComboBox *lista, const QStringList &entradas, qint32 recordado);

// The code of the selected item; 0 when nothing is selected.
qint32 Elegido(const QComboBox *lista);

// The ok and no buttons of a confirmation, added to layout: ok accepts
// only with a warehouse chosen in lista (9505 otherwise), setting aceptado;
// no rejects, clearing it.
void Botones(QDialog *d,
             QBoxLayout *layout,
             QComboBox *lista,
             bool &aceptado,
             QPushButton *&ok,
             QPushButton *&no);

} // namespace ListaAlmacenesAviso
