/*
 * Moves a group's operator slots between the OPERS table, the item texts of a list and the group
 * object. Lista builds the texts that LeerItem takes apart again, so both depend on a blank ending
 * the code. Buscar and Guardar work by position: the index in the vector ties a code to its name
 * or slot.
 */
#include "OperadoresGrupo.h"

#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Grupo.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

namespace OperadoresGrupo {

std::vector<Item> Lista()
{
    std::vector<Item> items;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs =
        db.OpenRecordset(QStringLiteral("select codope, nomope from opers order by codope"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const int codigo = Utiles::VarEntero(rs[u"CODOPE"]);
        items.push_back(
            {codigo,
             Utiles::PadCeros(codigo, 4) + QStringLiteral("  ") + Utiles::VarTexto(rs[u"NOMOPE"])});
    }
    return items;
}

Slot LeerItem(const QString &texto)
{
    Slot s;
    const qsizetype blanco = texto.indexOf(u' ');
    const QString codigo = blanco < 0 ? texto : texto.left(blanco);
    s.codigo = Conversiones::CLng(Conversiones::RedondeoBancario(Conversiones::Val(codigo)));
    // Text without a leading number, or with a negative one, gives an empty slot: code 0 and no
    // name.
    if (s.codigo < 1) {
        s.codigo = 0;
        return s;
    }
    if (blanco >= 0) {
        qsizetype i = blanco;
        while (i < texto.size() && texto[i] == u' ')
            ++i;
        s.nombre = texto.mid(i);
    }
    return s;
}

std::vector<std::optional<QString>> Buscar(const std::vector<int> &codigos)
{
    std::vector<std::optional<QString>> nombres;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(QStringLiteral("OPERS"));
    rs.setIndex(QStringLiteral("CODOPE"));
    for (int c : codigos) {
        rs.Seek(u"=", c);
        // A missing code still adds an entry, so nombres[i] answers codigos[i].
        if (rs.NoMatch())
            nombres.emplace_back();
        else
            nombres.emplace_back(Utiles::VarTexto(rs[u"NOMOPE"]));
    }
    return nombres;
}

void Guardar(Grupo &gpo, const std::vector<Slot> &filas)
{
    gpo.AbreOperadores();
    try {
        for (std::size_t i = 0; i < filas.size(); ++i) {
            const int n = int(i) + 1;
            const int codigo = filas[i].codigo;
            // The range is checked before narrowing to qint16: 9999 is kept, while 10000 and -1
            // are written as 0.
            gpo.setCodOperador(n, qint16(codigo > 0 && codigo <= 9999 ? codigo : 0));
            gpo.setTraining(n, !gpo.SonKez() && filas[i].aprendiz);
        }
    } catch (...) {
        // The operator table is closed on failure too, before the error goes on to the caller.
        gpo.CierraOperadores();
        throw;
    }
    gpo.CierraOperadores();
}

} // namespace OperadoresGrupo
