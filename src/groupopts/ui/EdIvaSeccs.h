#pragma once
// EdIvaSeccs: the five VAT rates of a section and the VAT type of each of
// its departments, read from and written to SECCS and DEPTS. Opened from the
// group tree on a section; it reports nothing back.

#include "IvaSeccion.h"

#include <QWidget>

class QPushButton;
class QTableWidget;
class RejillasIva;

class EdIvaSeccs : public QWidget
{
    Q_OBJECT
public:
    explicit EdIvaSeccs(QWidget *dueno = nullptr);

    // Shows the section's VAT, modeless and owned by dad; a section without
    // departments opens nothing (nullptr).
    static EdIvaSeccs *editar(int sec, QWidget *dad);

    RejillasIva *Rejillas;
    QTableWidget *GrdTpos;
    QTableWidget *GrdDeps;
    QPushButton *Aceptar, *Cancelar;

private:
    void Cargar(const IvaSeccion::Seccion &s);
    void AceptarClick();

    IvaSeccion::Seccion m_sec;
    QString m_titulo;
};
