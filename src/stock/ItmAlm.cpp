/*
 * Holds one article's counters in memory beside its MovsAlm row. Init must come first, since it
 * sets the key that every later query binds. The setters go through poner and GrabarContador,
 * while setStock rereads the row before and after its write.
 */
#include "ItmAlm.h"

#include "ContadoresStock.h"
#include "db/Recordset.h"

using namespace Qt::StringLiterals;

void ItmAlm::Init(const BaseDatos &db, qint32 alm, qint32 sec, qint32 plu)
{
    xDb = db;
    m_alm = alm;
    m_sec = sec;
    m_plu = plu;
    Recordset rs = xDb.OpenRecordset(u"select CADA from PLUSES where (SECCION=?) and (CODPLU=?) "_s,
                                     {sec, plu});
    // An article without a PLUSES row gets 0, which counts as sold by weight.
    m_cada = rs.Eof() ? 0 : qint16(rs.Fields(0).toInt());
    rs.Close();
    leerContadores();
}

void ItmAlm::leerContadores()
{
    Recordset rs =
        xDb.OpenRecordset(u"select * from MovsAlm "_s + ContadoresStock::CondicionFila(), clave());
    for (int k = 1; k <= 6; ++k)
        m_contador[k - 1] =
            rs.Eof() ? 0 : ContadoresStock::Ajustar(rs[NombreContador(k)].toLongLong());
}

qint32 ItmAlm::Stock() const
{
    const auto &c = m_contador;
    // The first term is widened, so the whole sum runs in 64 bits and only the result is checked.
    return ContadoresStock::Ajustar(qint64(c[0]) + c[1] + c[2] - c[3] - c[4] - c[5]);
}

void ItmAlm::setStock(qint32 s)
{
    // The counters of the row as it stands now, not as read at Init.
    leerContadores();
    const auto &c = m_contador;
    // Worked out before the write so that an overflow throws first. It is stored only when no row
    // exists: all counters are then 0, and s 5 gives Merma -5.
    const qint32 merma = ContadoresStock::Ajustar(qint64(c[0]) + c[1] + c[2] - c[3] - c[4] - s);
    const qint64 n = ContadoresStock::FijarStock(xDb, m_alm, m_sec, m_plu, s);
    if (n == 0)
        GrabarContador(6, merma);
    leerContadores();
}

QString ItmAlm::NombreContador(int n)
{
    return ContadoresStock::Nombre(n);
}

bool ItmAlm::GrabarContador(int n, qint32 valor)
{
    const QString campo = NombreContador(n);
    if (campo.isEmpty())
        return false;
    if (xDb.Execute(u"update MovsAlm set %1=? "_s.arg(campo) + ContadoresStock::CondicionFila(),
                    {valor, m_alm, m_sec, m_plu},
                    0) > 0)
        return true;
    return ContadoresStock::Insertar(xDb, m_alm, m_sec, m_plu, campo, valor);
}

void ItmAlm::poner(int n, qint32 v)
{
    // GrabarContador refuses any n outside 1 to 6, which also keeps this index in range.
    if (GrabarContador(n, v))
        m_contador[n - 1] = v;
}
