#pragma once
// The print options of an item's history: the item, the period kind and the
// currency come from the history viewer; the user may limit the report to a
// range of dates (a day for day and week periods, a month or a year for
// month and year periods) and prints the kind's report. Modal; it stays
// open after printing.

#include "Informe.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class ImpUnaFila : public QDialog
{
    Q_OBJECT
public:
    explicit ImpUnaFila(QWidget *parent = nullptr);

    qint16 Seccion = 0;
    qint32 Codigo = 0;
    QString Nombre;

    // The total kind of the item (16 to 19): the report and its texts.
    void setMision(int n);
    // The period kind (1 to 4): the date controls.
    void setTipo(int n);
    void UsoMoneda(int n);

    // The limits: the number 1 while a box is clear (no limit); the day, the
    // first day of the month or of the year chosen; empty for another kind.
    QVariant FechaDesde() const;
    QVariant FechaHasta() const;

    // The report template of the item's kind; "" for another kind.
    static QString NombreInforme(int mision);
    static QString ConsultaInforme(int mision);

    void Imprimir_Click();

    QGroupBox *frIntervalo;
    QCheckBox *ckDesde;
    QCheckBox *ckHasta;
    QDateEdit *pkDesde;
    QDateEdit *pkHasta;
    QFrame *frDd;
    QFrame *frHt;
    QSpinBox *updnDd;
    QSpinBox *updnHt;
    QLabel *lbMesDd;
    QLabel *lbMesHt;
    QLabel *lbAnoDd;
    QLabel *lbAnoHt;
    QPushButton *Imprimir;
    QPushButton *Salir;
    // The report control: tests send it to a file.
    Informe rep;

private:
    void casillas();
    void paso(QSpinBox *updn, QLabel *mes, QLabel *anno);
    QVariant fecha(bool marcada, QDateEdit *pk, QSpinBox *updn, QLabel *anno) const;

    int m_mision = 0;
    int m_tipo = 0;
    int m_moneda = 0;
    double m_factor = 1;
    bool m_ocupado = false;
};
