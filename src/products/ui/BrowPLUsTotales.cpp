// The browser's door to the item-history window of the totals.

#include "BrowPLUs.h"

#include "ModeloPLUs.h"
#include "RejillaEditable.h"
#include "VerFilsIf.h"

namespace {

// Total kind of the PLU totals; the first entry of the window's list of
// period kinds.
constexpr int kTotalesPLU = 16;
constexpr int kPrimerTipoPeriodo = 1;

} // namespace

QWidget *BrowPLUs::BuscarTotales() const
{
    const std::optional<PLU> p = PLUActual();
    if (!p)
        return nullptr;
    return GLOB740::BuscarVerFils(ListaFilas, p->Seccion, p->CodPLU);
}

void BrowPLUs::VerTotales()
{
    const std::optional<PLU> p = PLUActual();
    if (!p) {
        Grid->setFocus();
        return;
    }
    if (BuscarTotales())
        return;
    QWidget *ventana = GLOB740::AbrirVerFils(ListaFilas, p->Seccion, p->CodPLU);
    auto *filas = dynamic_cast<VerFilsIf *>(ventana);
    if (!filas)
        return;
    filas->RowHandle(ListaFilas, kTotalesPLU, p->Seccion, p->CodPLU, p->NomPLU, kPrimerTipoPeriodo);
    ventana->show();
}
