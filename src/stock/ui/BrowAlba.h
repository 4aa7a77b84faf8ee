#pragma once
// The purchase delivery-note browser: the notes without an origin
// warehouse, filtered by dates, supplier and warehouse; its row editor
// corrects the date, the supplier and the remark; notes go into a
// warehouse through the purchase stock confirmation; the purchases listing
// and the export are opened from it.
//
// One instance, made by the first Mostrar and forgotten when it closes.

#include "NavegadorAlbaranes.h"

class BrowAlba : public NavegadorAlbaranes
{
public:
    static void Mostrar(QWidget *Duenno);
    static BrowAlba *Existente();
    // Registers Mostrar as the main window's entry 9.
    static void Registrar();

    QLabel *Label3;
    QLineEdit *TxtPrv;
    QToolButton *Imprimo;
    QToolButton *Exportar;

    void Imprimo_Click();
    void Exportar_Click() override;

protected:
    QList<FilaAlbaran> Lista() override;
    QVariantList Celdas(const FilaAlbaran &f) const override;
    void EscribirCajas(::Albaran &alb) override;
    void NuevoAlbaran() override;
    bool Incorporar(const QList<qint32> &numeros) override;
    QString PreguntaRetirar() const override;

private:
    explicit BrowAlba(QWidget *Duenno);
    void TxtPrv_Validate();
};
