#pragma once
// A drop-down list bound to the database: its rows come from a query of the
// recordset layer (its record source), it shows one column (the list field)
// and stands for the value of another (the bound column), read and written as
// text (BoundText). This is how windows choose a section, a warehouse or a
// group by its number. The list is read again only when Refresh is called.

#include <QComboBox>
#include <QVariantList>

class DBCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit DBCombo(QWidget *parent = nullptr);

    // A table name, a stored query's name or SQL text, with the values bound
    // to its parameters.
    void setRecordSource(const QString &origen, const QVariantList &parametros = {});
    QString RecordSource() const { return m_origen; }
    void setBoundColumn(const QString &columna) { m_columna = columna; }
    void setListField(const QString &campo) { m_campo = campo; }

    // Reads the rows of the record source again; the bound value stays
    // chosen while a row still holds it. Engine errors reach the caller
    // (ErrorEjecucion) and leave the list as it was.
    void Refresh();

    // The bound column's value of the chosen row as text; "" with none.
    QString BoundText() const;
    // Chooses the row whose bound value is that text, or that number when
    // both are numbers ("005" chooses 5); no row is chosen when none has it.
    void setBoundText(const QString &texto);

    // The bound column of every row, in the order of the record source.
    const QVariantList &ValoresLigados() const { return m_valores; }

signals:
    // The user chose a row.
    void Click();
    // The bound value changed, by the user or by the program.
    void Change();

private:
    void avisarCambio();

    QString m_origen;
    QVariantList m_parametros;
    QString m_columna;
    QString m_campo;
    QVariantList m_valores;
    QString m_ultimo; // the bound value Change was last raised for
};
