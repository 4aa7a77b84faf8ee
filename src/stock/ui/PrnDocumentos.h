#pragma once
// The listings of inventories (PrnInve, INVPLU.RPT) and of replenishment
// orders (PrnPedi, PEDPLU.RPT): a range of dates and a group, each press of
// Imprimir a report in the preview. Modeless, one at a time; the browser
// that opened it (amo) is told through PrnCarga when it opens and closes.

#include "Informe.h"

#include <QPointer>
#include <QWidget>

class CajaFecha;
class QComboBox;
class QLabel;
class QPushButton;

class PrnDocumentos : public QWidget
{
public:
    ~PrnDocumentos() override;

    QLabel *Label1;
    CajaFecha *FchDes;
    QLabel *Label2;
    CajaFecha *FchHas;
    QLabel *Label3;
    QComboBox *LstGrp;
    QPushButton *Imprimir;
    QPushButton *Salir;

    // The report of the last press.
    Informe rep;

    void Imprimir_Click();

protected:
    PrnDocumentos(QWidget *amo, const QString &nombre, int titulo, QString plantilla);
    void closeEvent(QCloseEvent *e) override;

    QPointer<QWidget> amo;

private:
    void avisar(bool cargado);
    QString m_plantilla;
    bool m_avisado = false;
};

class PrnInve : public PrnDocumentos
{
public:
    // Shows the single listing over amo (the inventory browser).
    static PrnInve *Mostrar(QWidget *duenno);
    static PrnInve *Nuevo(QWidget *duenno) { return new PrnInve(duenno); }

private:
    explicit PrnInve(QWidget *duenno);
};

class PrnPedi : public PrnDocumentos
{
public:
    static PrnPedi *Mostrar(QWidget *duenno);
    static PrnPedi *Nuevo(QWidget *duenno) { return new PrnPedi(duenno); }

private:
    explicit PrnPedi(QWidget *duenno);
};
