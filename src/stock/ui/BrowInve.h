#pragma once
// The inventory browser: the inventory headers of a date range and a group,
// corrected in place on the list (a new header typed into the empty row at
// its end), and the actions on the selected inventories: edit, delete,
// print, export and apply to stock. Main window entry 12.

#include "BrowDocumentos.h"

class BrowInve : public BrowDocumentos
{
public:
    // Shows the single window modeless, owned by Duenno.
    static BrowInve *Mostrar(QWidget *Duenno);
    static BrowInve *Existente();
    static void Registrar();

    void Borro_Click();
    void StockAR_Click();

protected:
    explicit BrowInve(QWidget *Duenno);

    EditorDocumento *NuevoEditor(float &left, float &top, const CabeceraDocumento &cab) override;
    void AbrirListado() override;
    void AbrirExportacion() override;
    void ListaCargada() override;
    void EditoresCambiados() override;

private:
    bool filaNueva(int fila) const { return fila == filas() - 1; }
    QVariant valorFila(int fila, int columna, const RejillaEditable::Cambios &c) const;
    void GrupoEditado(int fila);
    void Restaurar(int fila, int columna);
    bool AntesDeActualizar(int fila, RejillaEditable::Cambios &c);
    bool Actualizar(int fila, const RejillaEditable::Cambios &c);
    void DespuesDeActualizar(int fila, const RejillaEditable::Cambios &c);

    bool m_revisando = false;
};
