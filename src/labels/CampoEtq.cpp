/*
 * Tells which values, which pool of canvas controls and which limit go with a field kind, and
 * builds the record of a newly added field. CapacidadControl asks TipoControl first, so kinds that
 * share a pool get the same limit.
 */
#include "CampoEtq.h"

namespace Etiquetas {

GrupoCampo GrupoDe(int tipo)
{
    switch (tipo) {
    case CodigoBarras:
        return GrupoCampo::Barras;
    case LineaGrafica:
        return GrupoCampo::Linea;
    case Rectangulo:
        return GrupoCampo::Marco;
    case RazonSocial:
        return GrupoCampo::LineaCabecera;
    default:
        // A kind without its own case is a text from 1 to 18; 0 or 19 is no field.
        return tipo >= kPrimerTipo && tipo <= kUltimoTipo ? GrupoCampo::Texto : GrupoCampo::Ninguno;
    }
}

int TipoControl(int tipo)
{
    switch (tipo) {
    case CodigoBarras:
        return 11;
    case LineaGrafica:
        return 7;
    case Rectangulo:
        return 6;
    default:
        return 2;
    }
}

int CapacidadControl(int tipo)
{
    switch (TipoControl(tipo)) {
    case 11:
        return kMaxBarras;
    case 7:
        return kMaxLineas;
    case 6:
        return kMaxMarcos;
    default:
        return kMaxTextos;
    }
}

CampoEtq CampoNuevo(int tipo, int numtexto)
{
    CampoEtq c;
    c.Tipo = qint16(tipo);
    c.X = 0;
    c.Y = 5;
    c.NumTexto = qint16(numtexto);
    c.Altura = 30;
    c.Longitud = 100;
    c.Espesor = 1;
    c.X2 = 100;
    c.Y2 = 30;
    c.NumLinea = 1;
    return c;
}

} // namespace Etiquetas
