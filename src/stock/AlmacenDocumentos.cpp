// The warehouse's own entry points onto the inventory and order runs.
#include "Almacen.h"

#include "AplicarDocumentos.h"
#include "ContadoresStock.h"
#include "db/Recordset.h"

using namespace Qt::StringLiterals;

bool Almacen::InventarioDeEsteAlmacen(qint32 n)
{
    Recordset rs = m_db.OpenRecordset(u"select GRUPO from INVE_CAB where NUMINV=?"_s, {n});
    if (rs.Eof())
        return false;
    const qint32 g = rs.Fields(0).toInt();
    rs.Close();
    // The test against 0 keeps an object without a code from matching a group whose lookup gives 0
    // too.
    return m_codigo != 0 && AlmacenDeGrupo(g) == m_codigo;
}

bool Almacen::CrearDeInventario(qint32 inv)
{
    using namespace AplicarDocumentos;
    // The ownership test must come first: Inventarios rewrites the whole warehouse of the
    // inventory's group, whichever object asked for it.
    return InventarioDeEsteAlmacen(inv) &&
           Inventarios({inv}, ModoInventario::Inicializar) == Resultado::Hecho;
}

bool Almacen::RegularizarConInventario(qint32 inv)
{
    using namespace AplicarDocumentos;
    return InventarioDeEsteAlmacen(inv) &&
           Inventarios({inv}, ModoInventario::Regularizar) == Resultado::Hecho;
}

bool Almacen::RegularizarMovimiento(qint32 sec, qint32 plu, qint32 q, bool marca)
{
    const QVariant tag = marca ? QVariant(1) : QVariant();
    // When FijarStock reports no row, one is inserted with q in Inicial and the other counters at
    // 0, so that the computed stock is q itself.
    if (ContadoresStock::FijarStock(m_db, m_codigo, sec, plu, q, tag) > 0)
        return true;
    return m_db.Execute(u"insert into MovsAlm (CODALM, SECCION, CODIGO, Inicial, Entrada, Compra, "
                        "Salida, Venta, Merma, tag) values (?, ?, ?, ?, 0, 0, 0, 0, 0, ?)"_s,
                        {m_codigo, sec, plu, q, tag},
                        0) > 0;
}

bool Almacen::RegularizarUnElemento(qint32 sec, qint32 plu, qint32 can)
{
    return RegularizarMovimiento(sec, plu, can, false);
}

bool Almacen::ServirPedido(qint32 ped, bool rev)
{
    if (m_codigo == 0)
        return false;
    Recordset rs = m_db.OpenRecordset(
        u"select PEDI_CAB.GRUPO, PEDI_CAB.Almacen, GRUPOS.Almacen from PEDI_CAB left join "
        "GRUPOS on PEDI_CAB.GRUPO=GRUPOS.CODGPO where PEDI_CAB.NUMPED=?"_s,
        {ped});
    // Field 2 is the group's warehouse, Null through the left join when the group row is absent
    // too.
    if (rs.Eof() || rs.Fields(2).isNull())
        return false;
    // Only the warehouse that served an order may take the serving back.
    if (rev && (rs.Fields(1).isNull() || rs.Fields(1).toInt() != m_codigo))
        return false;
    rs.Close();
    // Pedidos answers Hecho even when it leaves an order out, so success is read from this list.
    // It starts empty because Pedidos skips the numbers already in it.
    QList<qint32> hechos;
    AplicarDocumentos::Pedidos({ped}, rev, m_codigo, hechos);
    return hechos.contains(ped);
}
