#include "OpcionesGrupoUi.h"

#include "AvanGpo.h"
#include "EdIvaDept.h"
#include "EdIvaSeccs.h"
#include "EdOpsGpo.h"

namespace OpcionesGrupoUi {

void Registrar()
{
    using VentanasOpciones::Ventana;
    VentanasOpciones::Registrar(Ventana::Avanzadas,
                                [](Grupo &g, PadreOpciones &dad) { AvanGpo::editar(g, dad); });
    VentanasOpciones::Registrar(Ventana::Operadores,
                                [](Grupo &g, PadreOpciones &dad) { EdOpsGpo::editar(g, dad); });
    VentanasOpciones::Registrar(Ventana::IvaDepartamentos,
                                [](Grupo &g, PadreOpciones &dad) { EdIvaDept::editar(g, dad); });
    VentanasOpciones::RegistrarIvaSeccion(
        [](int sec, QWidget *dad) { EdIvaSeccs::editar(sec, dad); });
}

} // namespace OpcionesGrupoUi
