#pragma once
// Export of delivery notes to a ".ALB" file, chosen by two dates (each with
// a "no date" check) and a supplier.

#include "VentanaExportacion.h"

class CajaFecha;
class QLineEdit;

class XporAlb : public VentanaExportacion
{
public:
    explicit XporAlb(QWidget *parent = nullptr);
    // Shows the window modally.
    static void Mostrar(QWidget *padre);

    CajaFecha *TxtF1;
    CajaFecha *TxtFf;
    QLineEdit *TxtPrv;

protected:
    ExportacionStock::Filtro filtro() const override;
};
