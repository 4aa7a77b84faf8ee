#pragma once
// The operator-per-hour viewer: one period's totals of kind 21, one row per
// section, group, operator and hour band, with the period totals viewer's
// navigators, currency switch, sums and resizing, and its own operator
// filter: every operator, or one of the operators of the current group's
// slots (of every operator while all groups are shown).

#include "VisorTotales.h"

#include "db/Recordset.h"

class QComboBox;

class V_ColOpH : public VisorTotales
{
    Q_OBJECT
public:
    explicit V_ColOpH(QWidget *parent = nullptr);

    // Only the period is taken: the window always shows kind 21.
    void IntvHandle(int TipoTotal, qint32 Link) override;
    void Imprimir() override;

    QLabel *Label2;
    QComboBox *ListOpe;
    QCheckBox *AllOpe;

protected:
    void CargarVista() override;
    void GrupoMovido() override;
    void TodasSecciones() override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The code of the operator selected while AllOpe is clear.
    std::optional<qint32> operador() const;
    QString entrada(qint32 codigo);

    BaseDatos m_db;
    Recordset m_opers;
};
