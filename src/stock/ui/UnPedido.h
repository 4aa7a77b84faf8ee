#pragma once
// The order editor: the lines of one replenishment order, where only the
// served units and weight are typed (a line is written when the cursor
// leaves it), locked once the order is served into stock. One window per
// order, modeless, owned by its opener.

#include "EditorDocumento.h"
#include "db/Recordset.h"

class QFrame;

class UnPedido : public EditorDocumento
{
public:
    explicit UnPedido(QWidget *opener = nullptr);
    ~UnPedido() override;

    void EditarEllo(float &left, float &top, const CabeceraDocumento &cab, CerrarHijoIf *padre);

    QFrame *SSPanel1;
    QLabel *lbFecha;
    QLabel *FchPed;
    QLabel *lbGrupo;
    QLabel *GrpPed;
    QLabel *ObsPed;

    bool servido() const { return m_servido; }

protected:
    bool Escape() override;

private:
    void Cargar();
    void CargarLineas();
    void ReglasCursor(const QModelIndex &actual, const QModelIndex &anterior);
    bool AntesDeActualizar(int fila, RejillaEditable::Cambios &c);
    bool Actualizar(int fila, const RejillaEditable::Cambios &c);

    Recordset m_plu;
    bool m_busquedaFallida = false;
    bool m_ocupado = false;
    bool m_servido = false;
};
