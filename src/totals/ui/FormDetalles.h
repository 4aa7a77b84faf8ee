#pragma once
// The details of the received totals, shown before they are memorized: one
// line per received group and total kind with the period it deduces, and
// the choice of how to memorize: all into one of the proposed periods or
// each into its own, an existing period replaced or added to. One
// instance, shown modally by ver and hidden, not destroyed, when it closes.

#include "CierreSesion.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

class FormDetalles : public QDialog
{
    Q_OBJECT
public:
    static FormDetalles *Instancia();

    // Shows the entries and the proposed periods. Indice comes in as the
    // proposed period's index (-1: one period per entry). When the user
    // accepts, Reemplazar says whether an existing period is replaced and
    // Indice is the chosen period's index, or -1 for one period per entry;
    // on a cancel both are left alone. Ok: accepted.
    void ver(const QList<GESTTOT::EntradaSesion> &Sesiones,
             const QList<GESTTOT::IntervaloSesion> &Propuestos,
             bool &Reemplazar,
             int &Indice,
             bool &Ok);

    QList<GESTTOT::EntradaSesion> ListaSesiones;
    QList<GESTTOT::IntervaloSesion> Intervalos;
    bool Aceptado = false;

    QTableWidget *Grid;
    QGroupBox *PanModo;
    QRadioButton *OverWr;
    QRadioButton *Acumu;
    QGroupBox *PanAnal;
    QRadioButton *TodoAUno;
    QRadioButton *CadaUno;
    QComboBox *LstPer;
    QPushButton *Memorizar;
    QPushButton *Cancelar;

public slots:
    // Closing by the title bar or Escape is a cancel.
    void reject() override;

private:
    explicit FormDetalles(QWidget *parent = nullptr);
    void Rellenar();
    void Opcion_Click();
    void Memorizar_Click();
};
