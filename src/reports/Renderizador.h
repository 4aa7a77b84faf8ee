#pragma once
// Draws a report on any paged device: a PDF writer, a printer, the pages of
// a preview. One pass over the rows: groups open and close as their column
// changes, each page gets the page header and footer, a line that does not
// fit goes to the next page, and a group header never stays alone at the
// foot of a page.

#include "DatosInforme.h"

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;

namespace Renderizador {

// Sets the template's paper and orientation on the device, with no margins
// of the device's own (the template's margin is drawn by Pintar).
void PrepararPagina(const PlantillaInforme::Plantilla &plantilla, QPagedPaintDevice &dispositivo);

// Paints every page; the number of pages, or -1 when the device cannot be
// painted on.
int Pintar(const DatosInforme &datos, QPagedPaintDevice &dispositivo);

// A PDF file to paint pages on, as the layer writes its reports (600 dpi,
// no printer needed); nullptr when the file cannot be made. The file is
// complete when the writer goes.
std::unique_ptr<QPdfWriter> AbrirPDF(const QString &ruta);

// Writes the report as a PDF file (QPdfWriter: no printer needed). False
// when the file cannot be written.
bool EscribirPDF(const DatosInforme &datos, const QString &ruta);

// The text of one piece of a field, as Pintar writes it.
QString TextoParte(const DatosInforme &datos,
                   const PlantillaInforme::Parte &parte,
                   const QVariantList *fila,
                   int pagina,
                   qint64 cuenta,
                   const QList<double> &sumas);

} // namespace Renderizador
