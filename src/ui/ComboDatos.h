#pragma once
// A drop-down list fed from the database: its rows come from a record
// source (a table, a stored query or SQL text) read through the recordset
// layer, each row showing its list field and standing for the value of its
// bound column. The bound value of the chosen row is read and written as
// text (BoundText), which is how the windows select a section, a warehouse
// or a group by its number.

#include <QComboBox>
#include <QStringList>

class ComboDatos : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboDatos(QWidget *parent = nullptr);

    // Where the rows come from; nothing is read until Refresh.
    void setRecordSource(const QString &origen) { m_origen = origen; }
    void setListField(const QString &campo) { m_campoLista = campo; }
    void setBoundColumn(const QString &campo) { m_campoEnlace = campo; }

    // Reads the rows again; the bound value stays selected while a row
    // still holds it. Database errors reach the caller (ErrorEjecucion)
    // and leave the list as it was.
    void Refresh();

    // The bound value of the chosen row; empty when no row is chosen.
    QString BoundText() const;
    // Chooses the row whose bound value is that text, or that number when
    // both are numbers ("005" chooses 5); no row is chosen when none has it.
    void setBoundText(const QString &valor);

signals:
    // The user chose a row.
    void Click();
    // The bound value changed, by the user or by the program.
    void Change();

private:
    void avisarCambio();

    QString m_origen;
    QString m_campoLista;
    QString m_campoEnlace;
    QStringList m_valores; // bound value of each row
    QString m_ultimo;      // the bound value Change was last raised for
};
