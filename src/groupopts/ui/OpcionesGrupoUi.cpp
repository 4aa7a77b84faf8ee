/*
 * Connects the option windows to the tables through which they are opened. Each entry is a
 * function that creates or calls its window only when invoked, so registering builds no widget.
 * Group windows receive the group and its PadreOpciones, the section window a section number and a
 * parent widget, and device dialogs go through the registrar template.
 */
#include "OpcionesGrupoUi.h"

#include "AvanGpo.h"
#include "EdIvaDept.h"
#include "EdIvaSeccs.h"
#include "EdOpsGpo.h"
#include "EdRzS4TM.h"
#include "EdRzSoc.h"
#include "EdRzVrn.h"
#include "EdiCass.h"
#include "EdiOpsBza.h"
#include "EdiPubli.h"
#include "VentanasDispositivo.h"

#include <QApplication>

namespace OpcionesGrupoUi {

namespace {

// The dialog type is fixed at compile time, so the lambda captures nothing. The window lives on
// the stack for one call to editar, whose result goes back to the caller, and no state passes from
// one opening to the next.
template<class Ventana> void registrar(VentanasDispositivo::Ventana v)
{
    VentanasDispositivo::registrar(v, [](const QString &nom, Grupo &g, int nb) {
        Ventana w(QApplication::activeWindow());
        return w.editar(nom, g, nb);
    });
}

} // namespace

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

    using V = VentanasDispositivo::Ventana;
    registrar<EdiOpsBza>(V::EdiOpsBza);
    registrar<EdiCass>(V::EdiCass);
    registrar<EdiPubli>(V::EdiPubli);
    registrar<EdRzSoc>(V::EdRzSoc);
    registrar<EdRzVrn>(V::EdRzVrn);
    registrar<EdRzS4TM>(V::EdRzS4TM);
}

} // namespace OpcionesGrupoUi
