// The browser's doors to the price calculator and to the item-history
// window of the totals.

#include "BrowPLUs.h"

#include "CalcPre.h"
#include "Dialogos.h"
#include "Glob740Textos.h"
#include "ModeloPLUs.h"
#include "RejillaEditable.h"
#include "VerFilsIf.h"

namespace {

// Total kind of the PLU totals; the first entry of the window's list of
// period kinds.
constexpr int kTotalesPLU = 16;
constexpr int kPrimerTipoPeriodo = 1;

} // namespace

void BrowPLUs::MnCalculo_Click()
{
    if (Lista()->rowCount() == 0)
        return;
    const std::optional<PLU> p = PLUActual();
    if (!p)
        return;
    // PLUs 1 and 2 are reserved.
    if (p->CodPLU < 3) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10562), Dialogos::vbCritical);
        Grid->setFocus();
        return;
    }
    CalcPre::Instancia()->IniciarEdicion(this, *p);
}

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
