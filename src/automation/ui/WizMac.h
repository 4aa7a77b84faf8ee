#pragma once
// The macro wizard: a new automatic process built from a few choices on
// five pages (the name, the data to send, the totals to receive, what to do
// with them, when to run) and written as a macro file in the home folder.

#include <QDialog>
#include <QList>

#include <array>

class DBCombo;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimeEdit;

class WizMac : public QDialog
{
    Q_OBJECT
public:
    explicit WizMac(QWidget *parent = nullptr);

    // Shows the wizard modally; true, with Ruta the written file's path,
    // when the user finished it; false (Ruta untouched) when cancelled.
    static bool Hacerlo(QString &Ruta);

    // The text of the process the choices make, CR LF after each line.
    QString TextoProceso() const;

    // Shows page n.
    void MostrarPagina(int n);
    int Pagina() const { return m_pagina; }

    QStackedWidget *Paginas;
    std::array<QFrame *, 5> panWiz{};
    // 0
    QLabel *lbNombre1;
    QLabel *lbNombre2;
    QLineEdit *txNombre;
    // 1
    QLabel *lbTx;
    QListWidget *LstTx;
    QLabel *lbAplicarT;
    QRadioButton *TodosT;
    QRadioButton *UnoSoloT;
    DBCombo *LstGpoT;
    // 2
    QLabel *lbRx;
    QListWidget *LstRx;
    QFrame *frGrupoR;
    QLabel *lbAplicarR;
    QRadioButton *TodosR;
    QRadioButton *UnoSoloR;
    DBCombo *LstGpoR;
    QFrame *frOpcionRx;
    QRadioButton *opCompleta;
    QRadioButton *opOptimizada;
    // 3
    QLabel *lbTotales;
    QLabel *lbDescrPer;
    QComboBox *DescrPer;
    QGroupBox *frAcumular;
    QCheckBox *AcuSem;
    QCheckBox *AcuMen;
    QCheckBox *AcuAnu;
    QCheckBox *StockSi;
    QCheckBox *XporSi;
    QFrame *frXporNom;
    QLabel *lbXporNom;
    QLineEdit *txXporNom;
    // 4
    QLabel *lbCuando;
    QRadioButton *Inmediata;
    QRadioButton *Programada;
    QFrame *frProgramada;
    QLabel *lbHora;
    QTimeEdit *HoraProg;
    std::array<QCheckBox *, 7> dia{};
    std::array<QLabel *, 7> LbDia{};

    QPushButton *Anterior;
    QPushButton *Siguiente;
    QPushButton *Cancelar;
    QLabel *lbSiguien;
    QLabel *lbTermin;

public slots:
    // The close box and Escape cancel.
    void reject() override;

protected:
    void changeEvent(QEvent *e) override;

private:
    void CrearPaginas();
    void Llenar();
    void Siguiente_Click();
    void Anterior_Click();
    void Cancelar_Click();
    void Visibilidad();
    void Terminar();

    int m_pagina = 0;
    bool m_resultado = false;
    QString m_ruta;
    QList<int> m_tiposTx;
    QList<int> m_tiposRx;
};
