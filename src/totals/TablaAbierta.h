#pragma once
// A recordset opened on the shared database (GLOB740::AbrirTabla) and
// closed with GLOB740::CerrarTabla when the scope ends, also when an engine
// error unwinds it.

#include "Glob740Base.h"

namespace GESTTOT {

class TablaAbierta
{
public:
    TablaAbierta(const QString &Tabla, const QString &Indice)
    {
        GLOB740::AbrirTabla(m_rs, Tabla, Indice);
    }
    ~TablaAbierta() { GLOB740::CerrarTabla(m_rs); }
    TablaAbierta(const TablaAbierta &) = delete;
    TablaAbierta &operator=(const TablaAbierta &) = delete;

    Recordset &rs() { return m_rs; }

private:
    Recordset m_rs;
};

} // namespace GESTTOT
