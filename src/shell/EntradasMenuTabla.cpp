/*
 * Holds the fixed table of menu entries and gives it out whole or one row at a time. The rows are
 * constant and last for the whole run, so the span and the pointers handed out stay valid.
 */
#include "EntradasMenuTabla.h"

#include <array>

namespace EntradasMenu {
namespace {

using F = Dibujos::Figura;
using A = Accion;
using namespace Qt::Literals::StringLiterals;

// A row's position must equal its Index, because Buscar goes straight to the position without
// comparing. A row put in the middle would shift all those after it.
constexpr std::array<Entrada, 18> kEntradas{{
    {0, 5704, Principal, A::AbrirVentana, F::Balanza, "BrowGrupos"_L1},
    {1, 5705, Principal, A::AbrirVentana, F::Articulo, "BrowGrupos"_L1},
    {2, 5706, Principal, A::AbrirVentana, F::Operador, "BrowOper"_L1},
    {3, 5707, Principal, A::AbrirVentana, F::EnviarRecibir, "gestcomm"_L1},
    {4, 5708, Principal, A::AbrirVentana, F::Totales, "VerTot"_L1},
    {5, 5709, Principal, A::AbrirVentana, F::Etiqueta, "EdiEtqu"_L1},
    {6, 5710, Principal, A::Panel2, F::Almacen, ""_L1},
    {7, 5711, Principal, A::Panel3, F::Avanzado, ""_L1},
    {8, 5716, DeAlmacen, A::AbrirVentana, F::Oferta, "BrowOfer"_L1},
    {9, 5717, DeAlmacen, A::AbrirVentana, F::AlbaranCompra, "BrowAlba"_L1},
    {10, 5765, DeAlmacen, A::AbrirVentana, F::Traspaso, "BrowTrans"_L1},
    {11, 5718, DeAlmacen, A::AbrirVentana, F::Pedido, "BrowPedi"_L1},
    {12, 5719, DeAlmacen, A::AbrirVentana, F::Inventario, "BrowInve"_L1},
    {13, 5761, DeAlmacen, A::AbrirVentana, F::GestionAlmacen, "StckCtrl"_L1},
    {14, 5714, Avanzado, A::AbrirVentana, F::Automatico, "BrwMac"_L1},
    {15, 5759, Avanzado, A::AbrirVentana, F::EnLinea, "PortalEnLinea"_L1},
    {16, 5715, Avanzado, A::AbrirVentana, F::Configuracion, "PortalCnf"_L1},
    {17, 5712, Principal, A::MenuPersonal, F::Personal, ""_L1},
}};

} // namespace

std::span<const Entrada> Entradas()
{
    return kEntradas;
}

const Entrada *Buscar(int Index)
{
    // Buscar(17) gives the last row; -1 and 18 give nullptr, which callers must check.
    if (Index < 0 || Index >= int(kEntradas.size()))
        return nullptr;
    return &kEntradas[size_t(Index)];
}

} // namespace EntradasMenu
