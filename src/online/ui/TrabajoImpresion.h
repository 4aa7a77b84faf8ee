#pragma once
// A print job of masks: the print dialog of Dialogos chooses where it goes
// (the printer it sets up, or a PDF file in its place), and the job's
// printer paints there in millimetres until it goes. Tests put a maker of
// their own in Fabrica to record the job instead.

#include "ImpresoraMascaras.h"

#include <QString>

#include <functional>
#include <memory>

namespace TrabajoImpresion {

// Asks for the printer (no page range, no selection); nullptr when the user
// cancelled. The choice holds for this program only.
std::unique_ptr<ImpresoraMascaras> Elegir(const QString &titulo);

// The printer of an accepted choice: fichero is the PDF file chosen, empty
// for the printer the dialog set up.
using Maker = std::function<std::unique_ptr<ImpresoraMascaras>(const QString &fichero)>;
extern Maker Fabrica;

} // namespace TrabajoImpresion
