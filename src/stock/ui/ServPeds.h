#pragma once
// Books the served quantities of replenishment orders from a chosen
// warehouse into the groups' warehouses, or takes the booking back; each
// order is booked whole or not at all, and a run started again after a
// cancel leaves out the orders already booked.

#include "ProcesoDocumentos.h"

class QComboBox;

class ServPeds : public ProcesoDocumentos
{
public:
    explicit ServPeds(QWidget *parent = nullptr);

    // Deshacer: take the serving back. Documentos: an array of order
    // numbers; False at once, showing nothing, when it holds no array.
    static bool Haz(bool Deshacer, const QVariant &Documentos);

    QFrame *frmAlm;
    QLabel *Label2;
    QComboBox *LstAlm;

protected:
    AplicarDocumentos::Resultado Procesar() override;
    bool PuedeEmpezar() const override;
    void Trabajando(bool si) override;

private:
    bool Deshacer = false;
    QList<qint32> Hechos;
};
