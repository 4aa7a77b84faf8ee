/*
 * Stores row, stock and marks in that order under one transaction, committed by the last
 * statement.
 */
#include "GuardarPLU.h"

#include "Glob740Cross.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"

using namespace Qt::StringLiterals;

namespace GuardarPLU {

void Guardar(BaseDatos &Db, const PLU &p, std::optional<qint32> cargado, const StockPLU &stock)
{
    Transaccion tr;
    Recordset rs = Db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    qint32 viejo = 0;
    if (!cargado) {
        rs.AddNew();
    } else {
        rs.Seek(u"=", p.Seccion, *cargado);
        if (rs.NoMatch())
            throw ErrorBD(ErrorBD::RegistroBorrado,
                          DBEngine::DescripcionError(ErrorBD::RegistroBorrado));
        rs.Edit();
        // viejo stays 0 for a new PLU or an unchanged code, which skips the deletion mark below.
        if (*cargado != p.CodPLU)
            viejo = *cargado;
    }
    p.Escribir(rs);
    rs.Update();
    rs.Close();
    // Stock is written under the new code, so it follows the Update that gives the row that code.
    stock.Grabar(Db, p.Seccion, p.CodPLU);
    GLOB740::BorrarCross(p.Seccion, p.CodPLU);
    if (viejo > 0)
        GLOB740::MarcarCross(p.Seccion, viejo, true);
    GLOB740::AnotarSeccion(p.Seccion);
    tr.CommitTrans();
}

} // namespace GuardarPLU
