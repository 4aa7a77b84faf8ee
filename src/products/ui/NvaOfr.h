#pragma once
// New offers entry: PLU after PLU of the offers browser's section, found by
// code or by name, with three prices and optional first and last days,
// written for the browser's group or for every group of the section.

#include "db/BaseDatos.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class NvaOfr : public QWidget
{
    Q_OBJECT
public:
    // The browser's section, its name and group, for the next window.
    static void WhoAmI(int seccion, const QString &nombreSeccion, int grupo);

    // A modeless child window of the offers browser.
    explicit NvaOfr(QWidget *browser);
    ~NvaOfr() override;

    // Checks the entry and writes the offer for every target group; true
    // when the checks passed, whatever the answers to its questions.
    bool Guardar();
    void tim_Timer();

    int SeccionElegida = 0;
    QString NombreSeccionElegida;
    int GrupoElegido = 0;
    bool PLUEncontrado = false;

    QLabel *LblCS;
    QLabel *LblNS;
    QLabel *LblGrp;
    QCheckBox *todos;
    QGroupBox *Frame1;
    QRadioButton *PorCod;
    QRadioButton *PorNom;
    QLineEdit *Entra;
    QLabel *Codigox;
    QLabel *Nombrex;
    QLineEdit *Precio1;
    QLineEdit *Precio2;
    QLineEdit *Precio3;
    QLineEdit *Fecha_1;
    QLineEdit *Fecha_F;
    QPushButton *SalvBoton;
    QPushButton *Salir;
    QTimer *tim;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buscar();
    void limpiarPLU();
    QList<int> gruposDestino() const;

    BaseDatos m_db;
    QPointer<QWidget> m_browser;
    int m_paso = 0;
    bool m_cerrado = false;
};
