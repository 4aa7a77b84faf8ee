#pragma once
// The two grids of the VAT windows, a group's and a section's: the rate of
// each VAT type (GrdTpos) and the type of each department with the rate it
// gives (GrdDeps), both driven by one EditorIVA. The windows differ only in
// the department grid: a group's shows the department names.

#include "EditorIVA.h"

#include <QObject>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// A grid of fixed rows and columns edited by keys, without cell editors.
QTableWidget *NuevaRejilla(QWidget *ventana, const char *nombre);
// The cell, made when missing: shown, selectable, not editable.
QTableWidgetItem *Celda(QTableWidget *g, int r, int c);

class RejillasIva : public QObject
{
    Q_OBJECT
public:
    // Builds both grids, the department heading and the two buttons on the
    // window and lays them out. With nombres, the department grid has a
    // name column before the type.
    RejillasIva(QWidget *ventana, bool nombres, int filasVisibles);

    // Fills the grids: five rates, and per department its label in the
    // fixed column, its stored type and (with names) its name.
    void Cargar(const std::array<double, EditorIVA::kTipos> &tasas,
                const QStringList &etiquetas,
                const std::vector<int> &tipos,
                const QStringList &nombres = {});

    EditorIVA editor;
    QTableWidget *GrdTpos;
    QTableWidget *GrdDeps;
    QLabel *lbDept;
    QPushButton *Aceptar, *Cancelar;

protected:
    bool eventFilter(QObject *o, QEvent *ev) override;

private:
    // Shows the editor's rates, types and the rate of each department.
    void Pintar();
    int colTipo() const { return m_nombres ? 1 : 0; }

    bool m_nombres;
    int m_filasVisibles; // department rows shown at once; 0 for all
};
