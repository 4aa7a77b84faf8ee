/*
 * Reads the offers of one group and section into a hash keyed by PLU code, so lookups need no
 * further query. Leer has to run before Buscar, which answers for the last section read.
 */
#include "OfertasSeccion.h"

#include "Glob740Base.h"
#include "db/Recordset.h"

void OfertasSeccion::Leer(int grupo, int seccion)
{
    Vaciar();
    m_seccion = seccion;
    Recordset rs;
    GLOB740::AbrirConsulta(rs,
                           QStringLiteral("SELECT CODIGO, borrado, Enviado, FECHA_INI, FECHA_FIN,"
                                          " PRECIO_0, PRECIO_1, PRECIO_2 FROM OFERTAS"
                                          " WHERE GRUPO=? AND SECCION=?"),
                           {grupo, seccion});
    for (; !rs.Eof(); rs.MoveNext()) {
        OfertaPLU o;
        o.borrado = rs[1].toBool();
        o.enviado = rs[2].toBool();
        o.inicio = rs[3].Value();
        o.fin = rs[4].Value();
        // Columns 5 to 7 are PRECIO_0 to PRECIO_2; the indexes depend on the order of the select
        // list.
        for (int k = 0; k < 3; ++k)
            o.precios[size_t(k)] = rs[5 + k].toLongLong();
        m_ofertas.insert(qint32(rs[0].toLongLong()), o);
    }
    GLOB740::CerrarTabla(rs);
}

void OfertasSeccion::Vaciar()
{
    m_ofertas.clear();
    m_seccion = 0;
}

const OfertaPLU *OfertasSeccion::Buscar(int seccion, qint32 codigo) const
{
    if (seccion != m_seccion)
        return nullptr;
    const auto o = m_ofertas.constFind(codigo);
    // The pointer leads into the hash, so it must not outlive the next Leer or Vaciar.
    return o == m_ofertas.cend() ? nullptr : &*o;
}
