/*
 * Builds the run-time errors, joining number and description into the what() text once, so that
 * what() only hands out a pointer. ErrorVB takes its description from a fixed table.
 */
#include "ErrorEjecucion.h"

// m_what reads the member, not the moved-from parameter, so m_descripcion must stay declared
// before it.
ErrorEjecucion::ErrorEjecucion(int numero, QString descripcion)
    : m_numero(numero)
    , m_descripcion(std::move(descripcion))
    , m_what(QByteArray::number(numero) + ' ' + m_descripcion.toUtf8())
{}

namespace {

QString descripcionVB(ErrorVB::Numero numero)
{
    switch (numero) {
    case ErrorVB::Desbordamiento:
        return QStringLiteral("Desbordamiento");
    case ErrorVB::SubindiceFueraDeIntervalo:
        return QStringLiteral("El subíndice está fuera del intervalo");
    case ErrorVB::TiposNoCoinciden:
        return QStringLiteral("No coinciden los tipos");
    case ErrorVB::UsoNoValidoDeNull:
        return QStringLiteral("Uso no válido de Null");
    case ErrorVB::ClaveRepetida:
        return QStringLiteral("Esta clave ya está asociada a un elemento de esta colección");
    }
    return {};
}

} // namespace

ErrorVB::ErrorVB(Numero numero)
    : ErrorEjecucion(numero, descripcionVB(numero))
{}
