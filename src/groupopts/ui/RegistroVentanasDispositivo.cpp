/*
 * Fills the VentanasDispositivo table with one opening function per device dialog, all produced by
 * the same template.
 */
#include "RegistroVentanasDispositivo.h"

#include "EdRzS4TM.h"
#include "EdRzSoc.h"
#include "EdRzVrn.h"
#include "EdiCass.h"
#include "EdiOpsBza.h"
#include "EdiPubli.h"
#include "VentanasDispositivo.h"

#include <QApplication>

namespace GroupOptsUi {

namespace {

// Each call builds its own window on the stack and destroys it when editar returns, so every
// opening starts from the constructor's state.
template<class Ventana> void registrar(VentanasDispositivo::Ventana v)
{
    VentanasDispositivo::registrar(v, [](const QString &nom, Grupo &g, int nb) {
        Ventana w(QApplication::activeWindow());
        return w.editar(nom, g, nb);
    });
}

} // namespace

void registrarVentanasDispositivo()
{
    using V = VentanasDispositivo::Ventana;
    registrar<EdiOpsBza>(V::EdiOpsBza);
    registrar<EdiCass>(V::EdiCass);
    registrar<EdiPubli>(V::EdiPubli);
    registrar<EdRzSoc>(V::EdRzSoc);
    registrar<EdRzVrn>(V::EdRzVrn);
    registrar<EdRzS4TM>(V::EdRzS4TM);
}

} // namespace GroupOptsUi
