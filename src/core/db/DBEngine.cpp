/*
 * Forwards opening, transactions, error texts and the lock wait to Conexion and BdInterno, and
 * ties transactions to scopes. Transaccion begins one on construction and rolls it back on
 * destruction unless CommitTrans went through. TransaccionLarga begins and ends nothing itself; it
 * only keeps a count that Abierta() reads.
 */
#include "DBEngine.h"

#include "Conexion.h"

using BdInterno::Conexion;

namespace DBEngine {

BaseDatos OpenDatabase(const QString &ruta)
{
    return BaseDatos(Conexion::obtener(ruta, Conexion::Modo::Abrir));
}

BaseDatos CreateDatabase(const QString &ruta)
{
    return BaseDatos(Conexion::obtener(ruta, Conexion::Modo::Crear));
}

void BeginTrans()
{
    BdInterno::Espacio::comenzar();
}

void CommitTrans()
{
    BdInterno::Espacio::confirmar();
}

void Rollback()
{
    BdInterno::Espacio::deshacer();
}

int NivelTransaccion()
{
    return BdInterno::Espacio::nivel();
}

QString DescripcionError(int numero)
{
    return BdInterno::descripcionError(numero);
}

void setEsperaBloqueo(int milisegundos)
{
    Conexion::setEsperaBloqueo(milisegundos);
}

int esperaBloqueo()
{
    return Conexion::esperaBloqueo();
}

} // namespace DBEngine

Transaccion::Transaccion()
{
    DBEngine::BeginTrans();
}

Transaccion::~Transaccion()
{
    if (!m_abierta)
        return;
    // A destructor is noexcept by default, so an ErrorBD leaving it would end the program.
    try {
        DBEngine::Rollback();
    } catch (const ErrorBD &) {
        // Nothing more can be undone; the error that unwound this scope
        // is the one the caller reports.
    }
}

void Transaccion::CommitTrans()
{
    DBEngine::CommitTrans();
    // Reached only when the commit did not throw; otherwise the destructor still rolls back.
    m_abierta = false;
}

namespace {

int g_largas = 0;

} // namespace

TransaccionLarga::TransaccionLarga()
{
    ++g_largas;
}

TransaccionLarga::~TransaccionLarga()
{
    --g_largas;
}

bool TransaccionLarga::Abierta()
{
    return g_largas > 0;
}
