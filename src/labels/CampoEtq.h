#pragma once
// One field of a label format and its kinds. Positions and sizes are
// printer dots. The canvas shows each field with a control of its own; the
// record does not keep it: the canvas maps its controls to field indexes.

#include <QtGlobal>

namespace Etiquetas {

// Field kinds (Tipo), 1 to 18.
enum TipoCampo : qint16 {
    Peso = 1,
    Precio = 2,
    Importe = 3,
    Tara = 4,
    Unidades = 5,
    CodigoBarras = 6,
    NombrePLU = 7,
    TextoDescripcion = 8,
    Fecha = 9,
    Caducidad1 = 10,
    Caducidad2 = 11,
    LineaGrafica = 12,
    LineaTexto = 13,
    CodigoPLU = 14,
    Rectangulo = 15,
    RazonSocial = 16,
    PrecioAlternativo = 17,
    ImporteAlternativo = 18,
};
constexpr int kPrimerTipo = 1;
constexpr int kUltimoTipo = 18;

// The group of a kind: which values its line of the CAMPOS text carries.
enum class GrupoCampo {
    Texto,         // font, fixed text number, rotation
    Barras,        // height, rotation
    Linea,         // thickness, length, rotation
    Marco,         // opposite corner, thickness
    LineaCabecera, // font, ticket-header line, rotation
    Ninguno,       // not a field kind
};
GrupoCampo GrupoDe(int tipo);

// The pool of canvas controls a kind takes: 2 text, 6 rectangle, 7 graphic
// line, 11 barcode.
int TipoControl(int tipo);

// Capacities of a format: fields in all, and controls of each pool.
constexpr int kMaxCampos = 30;
constexpr int kMaxTextos = 30;
constexpr int kMaxBarras = 4;
constexpr int kMaxLineas = 10;
constexpr int kMaxMarcos = 10;
// How many fields of the pool of TipoControl(tipo) fit in a format.
int CapacidadControl(int tipo);

// The printable space of a label, in dots.
constexpr int kAnchoMaximo = 191;
constexpr int kAltoMaximo = 465;

struct CampoEtq
{
    qint16 Tipo = 0;
    float X = 0;
    float Y = 0;
    qint16 Fuente = 0;   // printer font 0..4
    qint16 Rotacion = 0; // quarter turns 0..3
    qint16 NumTexto = 0; // LINEA TEXTO: fixed text 1..40
    float Altura = 0;    // barcode height
    qint32 Longitud = 0; // graphic line length
    qint32 Espesor = 0;  // graphic line or rectangle border thickness
    qint32 X2 = 0;       // rectangle: opposite corner
    qint32 Y2 = 0;
    qint32 NumLinea = 0; // RAZON SOCIAL: ticket-header line

    bool operator==(const CampoEtq &) const = default;
};

// The record of a field the user adds: at (0, 5), font 0, no rotation,
// barcode 30 high, lines 100 long, thickness 1, rectangle to (100, 30),
// header line 1.
CampoEtq CampoNuevo(int tipo, int numtexto);

} // namespace Etiquetas
