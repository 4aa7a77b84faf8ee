#pragma once
// Pieces the totals windows share: the currency options with their two
// stacked flags (the current currency's in front; a double click on a flag
// chooses the other currency), and the four sum labels placed under the
// grid's counter columns.

#include "db/Recordset.h"

#include <QFrame>
#include <QStringList>

#include <array>

class NavegadorRegistros;
class QAbstractItemModel;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

class PanelMoneda : public QFrame
{
    Q_OBJECT
public:
    // Etiqueta is the language tag of the options and flags ("" to show
    // them in every language).
    PanelMoneda(const QString &Etiqueta, QWidget *parent);

    // Captions from the currency names; the flag of Moneda to the front.
    void Nombres();
    void Frente(int Moneda);

    std::array<QRadioButton *, 2> OpcionMoneda{};
    std::array<QLabel *, 2> bande{};

signals:
    // The user chose currency Moneda (an option clicked, or the other
    // currency's flag double-clicked).
    void Elegida(int Moneda);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

// The four sums of columns Primera to Primera + 3 of a grid.
class SumasRejilla
{
public:
    std::array<QLabel *, 4> Sumas{};

    // Makes the four labels on Banda, named Sumas_0 to Sumas_3, hidden.
    void Crear(QWidget *Banda);
    // Shows the sums of Rs's current row (fields 0 to 3), each with its
    // mask, when Visibles; hides them otherwise.
    void Mostrar(const Recordset &Rs, bool Visibles, const QStringList &Mascaras);
    void Ocultar();
    // Places each label under its column of Grid (Primera on).
    void Colocar(const QTableView *Grid, int Primera);
};

// The group navigator's caption: the code in four digits, three blanks and
// the name, on white; empty on the button-face colour without a group.
void CaptionGrupo(NavegadorRegistros *DbGrp);
// A read-only grid of whole rows over Modelo, its columns not resizable.
void PrepararRejilla(QTableView *Grid, QAbstractItemModel *Modelo);
// The print and close buttons of a totals window.
QPushButton *BotonImprime(QWidget *padre);
QPushButton *BotonSalir(QWidget *padre);
