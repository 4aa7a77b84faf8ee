/*
 * Turns an accepted print dialog into a printer for masks. Elegir passes the value of the answer
 * to Fabrica when one is set, and otherwise to impresoraReal, which takes the shared report
 * printer or a PDF writer. The caller owns the result and must test it for null.
 */
#include "TrabajoImpresion.h"

#include "Dialogos.h"
#include "ImpresoraPintor.h"
#include "Renderizador.h"
#include "VistaInforme.h"

#include <QPdfWriter>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace TrabajoImpresion {

namespace {

// A printer on a device of its own, which goes after the painting ended.
struct Dispositivo
{
    std::unique_ptr<QPagedPaintDevice> d;
};

// Dispositivo is the first base, so the device exists before ImpresoraPintor is given it and
// outlives that base on destruction.
class ImpresoraPropia : private Dispositivo, public ImpresoraPintor
{
public:
    explicit ImpresoraPropia(std::unique_ptr<QPagedPaintDevice> dispositivo)
        : Dispositivo{std::move(dispositivo)}
        , ImpresoraPintor(*d)
    {}
    ~ImpresoraPropia() override { EndDoc(); }
};

std::unique_ptr<ImpresoraMascaras> impresoraReal(const QString &fichero)
{
    if (fichero.isEmpty())
        return std::make_unique<ImpresoraPintor>(VistaInforme::Impresora());
    std::unique_ptr<QPdfWriter> pdf = Renderizador::AbrirPDF(fichero);
    // A PDF that did not open gives the caller the same nullptr as a cancelled dialog.
    if (!pdf)
        return nullptr;
    return std::make_unique<ImpresoraPropia>(std::move(pdf));
}

} // namespace

Maker Fabrica;

std::unique_ptr<ImpresoraMascaras> Elegir(const QString &titulo)
{
    Dialogos::Peticion p;
    p.clase = Dialogos::kImprimir;
    p.titulo = titulo;
    p.opciones = {VistaInforme::kSinIntervalo};
    const Dialogos::Contestacion r = Dialogos::preguntar(p);
    if (r.boton != Dialogos::vbOK)
        return nullptr;
    return Fabrica ? Fabrica(r.valor) : impresoraReal(r.valor);
}

} // namespace TrabajoImpresion
