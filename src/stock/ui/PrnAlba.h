#pragma once
// The purchases listing: the purchase lines of a date range and a section
// (or all), through the template ALBPLU.RPT. Opened modeless by the
// purchase browser, which it tells when it opens and closes (PrnCarga) and
// which closes it when it closes itself. One at a time.

#include "Informe.h"

#include <QDialog>
#include <QPointer>

class CajaFecha;
class NavegadorDocumentos;
class QComboBox;
class QLabel;
class QPushButton;

class PrnAlba : public QDialog
{
public:
    // Shows the listing for navegador (brought forward when it is open).
    static void Mostrar(NavegadorDocumentos *navegador);
    static PrnAlba *Existente();

    explicit PrnAlba(NavegadorDocumentos *navegador);

    // Fills rep from the choices (formulas 0-4, texts from 5) and runs it.
    void Imprimir_Click();

    Informe rep;
    QLabel *Label1;
    QComboBox *LstSec;
    QLabel *Label2;
    CajaFecha *FchDes;
    QLabel *Label3;
    CajaFecha *FchHas;
    QPushButton *Imprimir;
    QPushButton *Salir;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void Form_Load();
    QPointer<NavegadorDocumentos> m_navegador;
};
