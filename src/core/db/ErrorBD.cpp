/*
 * Builds a database error from its number and its description.
 */
#include "ErrorBD.h"

ErrorBD::ErrorBD(int numero, QString descripcion)
    : m_numero(numero)
    , m_descripcion(std::move(descripcion))
    , m_what(QByteArray::number(numero) + ' ' + m_descripcion.toUtf8())
{}
