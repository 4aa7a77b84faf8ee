#pragma once
// Applies inventories to the stock of their groups' warehouses, regularising
// or initialising the counters, in one transaction that a cancel rolls back.

#include "ProcesoDocumentos.h"

class QGroupBox;
class QRadioButton;

class ActuInvs : public ProcesoDocumentos
{
public:
    explicit ActuInvs(QWidget *parent = nullptr);

    // Documentos: an array of inventory numbers. False at once, showing
    // nothing, when it holds no array; otherwise true when the run finished.
    static bool Haz(const QVariant &Documentos);

    QGroupBox *Frame1;
    QRadioButton *opRegula;
    QRadioButton *opInicia;

protected:
    AplicarDocumentos::Resultado Procesar() override;
    void Trabajando(bool si) override;

private:
    qint16 ModoInventario = 1;
};
