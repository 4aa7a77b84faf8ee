#pragma once
// The order browser: the replenishment orders of a date range and a group,
// read-only, with the warehouse each was served from, and the actions on
// the selected orders (or on every order of the list): edit, create (F1),
// delete, print, export, serve into stock and undo it. Main window entry 11.

#include "BrowDocumentos.h"

class BrowPedi : public BrowDocumentos
{
public:
    static BrowPedi *Mostrar(QWidget *Duenno);
    static BrowPedi *Existente();
    static void Registrar();

    QToolButton *DesStockAR;

    void NuevoPedido();
    void Borro_Click();
    // Serves the orders not served, or with Deshacer undoes the served ones.
    void Servir(bool Deshacer);

protected:
    explicit BrowPedi(QWidget *Duenno);

    EditorDocumento *NuevoEditor(float &left, float &top, const CabeceraDocumento &cab) override;
    void AbrirListado() override;
    void AbrirExportacion() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool Tecla(int tecla);
};
