/*
 * Walks the list with two recordsets open on PLUSES, one seeking the destination key and one the
 * source key, so that adding a row never moves the row being copied from. For each PLU the row
 * change and its marks sit between the start of a transaction and its commit.
 */
#include "CopiaPLUs.h"

#include "Dialogos.h"
#include "Glob740Base.h"
#include "Glob740Cross.h"
#include "Glob740Textos.h"
#include "db/ErrorEjecucion.h"

using namespace Qt::Literals::StringLiterals;

namespace CopiaPLUs {

namespace {

// Closes a recordset opened through the shared database's helpers.
struct Tabla
{
    Recordset rs;
    Tabla() { GLOB740::AbrirTablaObj(rs, u"PLUSES"_s, u"PrimaryKey"_s); }
    ~Tabla() { GLOB740::CerrarTabla(rs); }
    Tabla(const Tabla &) = delete;
    Tabla &operator=(const Tabla &) = delete;
};

} // namespace

int Ejecutar(Operacion operacion, int destino, const QList<ClavePLU> &plus)
{
    int hechos = 0;
    try {
        Tabla origen;
        Tabla dest;
        for (const auto &[seccion, codigo] : plus) {
            dest.rs.Seek(u"=", destino, codigo);
            // When destino is the PLU's own section this finds the PLU itself, so copying or
            // moving it onto itself is refused the same way.
            if (!dest.rs.NoMatch()) {
                Dialogos::MsgBox(GLOB740::CargaTexto(10012), Dialogos::vbCritical);
                continue;
            }
            origen.rs.Seek(u"=", seccion, codigo);
            if (origen.rs.NoMatch())
                continue; // gone meanwhile: nothing to copy or move
            Transaccion t;
            if (operacion == Copiar) {
                dest.rs.AddNew();
                for (int i = 0; i < origen.rs.FieldCount(); ++i) {
                    const Campo c = origen.rs.Fields(i);
                    dest.rs[c.Name()] = c.Value();
                }
                // The loop has copied the source's SECCION as well; unless it is replaced before
                // Update, the new row would carry a key that already exists.
                dest.rs[u"SECCION"] = destino;
                dest.rs.Update();
            } else {
                origen.rs.Edit();
                origen.rs[u"SECCION"] = destino;
                origen.rs.Update();
                // The old section's scales must drop it.
                GLOB740::MarcarCross(seccion, codigo, true);
            }
            GLOB740::BorrarCross(destino, codigo);
            t.CommitTrans();
            // Counted after the commit, so a PLU that fails halfway is left out of the result.
            ++hechos;
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    return hechos;
}

} // namespace CopiaPLUs
