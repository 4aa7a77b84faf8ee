#include "PlanComm.h"

#include "Glob740AjustesComm.h"
#include "PortadorCanal.h"
#include "combzIP.h"

#include <algorithm>

void PlanComm::Vigilar(int maxReintentos, bool borrarFallidas)
{
    m_hayVigilante = true;
    m_maxReintentos = maxReintentos;
    m_borrarFallidas = borrarFallidas;
}

bool PlanComm::ReintentosAgotados(const TareaCom &t) const
{
    const int limite = m_hayVigilante ? m_maxReintentos : GLOB740::ReintentosManual;
    return t.FallosConexion > limite || t.FallosTransfer > limite;
}

// A watcher has an interrupted task resumed at once; a connection that
// failed is tried again only after the retry wait, as without one: a busy or
// absent device server is not asked at every tick.
bool PlanComm::ReintentoEnSeguida(const TareaCom &t) const
{
    return m_hayVigilante && t.Situacion != EstadoDeTarea::FalloConexion;
}

// The channel a modem or device-server task goes out on, -1 to wait. An open
// idle link to the very same name serves it. While another channel holds its
// place (a device server serves one client, a number takes one call) it waits
// for that link rather than opening a second connection there on a free
// channel; otherwise it takes the first free channel of its kind. A failed
// task the tick will not try again (its retries spent, or interrupted on
// purpose) stays for the user and is not waited for: that wait would never end.
int PlanComm::CanalParaDestino(const TareaCom &t) const
{
    const int n = std::min(4, int(m_canales.size()));
    for (int j = 0; j < n; ++j)
        if (m_canales[j].EstadoCanal == EstadoDeCanal::Inactivo && m_telef[j] == t.Telefono)
            return j;
    for (int j = 0; j < n; ++j) {
        const EstadoDeCanal e = m_canales[j].EstadoCanal;
        if (e == EstadoDeCanal::Libre || e == EstadoDeCanal::NoConfigurado ||
            !MismoDestino(m_telef[j], t.Telefono))
            continue;
        const int k = m_cola.Indice(m_canales[j].IdTarea);
        if (k >= 0) {
            const TareaCom &o = m_cola[k];
            const bool fallida = o.Situacion == EstadoDeTarea::FalloConexion ||
                                 o.Situacion == EstadoDeTarea::Interrumpida;
            if (fallida && (o.CodError == combzIP::Interrumpida || ReintentosAgotados(o)))
                continue;
        }
        return -1;
    }
    for (int j = 0; j < n; ++j)
        if (m_canales[j].EstadoCanal == EstadoDeCanal::Libre &&
            GLOB740::Canales[j + 1].Device == t.Remoto)
            return j;
    return -1;
}

// Whether two link names lead to the same place, which takes one connection
// at a time: a device server by its host and TCP port (whatever serial port
// of it the name picks), a modem's number by its text.
bool PlanComm::MismoDestino(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const std::optional<PortadorCanal::Direccion> da = PortadorCanal::LeerDireccion(a);
    const std::optional<PortadorCanal::Direccion> db = PortadorCanal::LeerDireccion(b);
    if (da && db)
        return da->host.compare(db->host, Qt::CaseInsensitive) == 0 && da->puerto == db->puerto;
    return !da && !db && a == b;
}

bool PlanComm::SinCanal(const TareaCom &t)
{
    switch (t.Remoto) {
    case 1:
    case 3:
        for (std::size_t n = 1; n <= 4; ++n)
            if (GLOB740::Canales[n].Device == t.Remoto)
                return false;
        return true;
    case 2:
        return t.NumCanal < 0 || t.NumCanal > 3 ||
               GLOB740::Canales[std::size_t(t.NumCanal) + 1].Device != 2;
    case 4:
        return false;
    default:
        return true;
    }
}
