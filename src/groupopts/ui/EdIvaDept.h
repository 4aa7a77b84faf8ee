#pragma once
// EdIvaDept: the five VAT rates of a group and the VAT type of each of its
// departments. It edits the group object of the editor that opens it and
// writes nothing to the database.

#include "VentanaOpcion.h"

class Grupo;
class QPushButton;
class QTableWidget;
class RejillasIva;

class EdIvaDept : public VentanaOpcion
{
    Q_OBJECT
public:
    explicit EdIvaDept(QWidget *dueno = nullptr);

    // Shows the rates and department types of gpo over the editor dad,
    // modeless and owned by it; gpo changes only when the user accepts.
    static EdIvaDept *editar(Grupo &gpo, PadreOpciones &dad);

    RejillasIva *Rejillas;
    QTableWidget *GrdTpos;
    QTableWidget *GrdDeps;
    QPushButton *Aceptar, *Cancelar;

private:
    void AceptarClick();

    Grupo *m_gpo = nullptr;
};
