/*
 * Reads the groups into memory with each department's tax type already replaced by its rate, then
 * serves single lookups or fills a temporary table from that copy. Both constructors load through
 * cargar; IVA and CargarTabla read only m_grupos.
 */
#include "ivasDep.h"

#include "Glob740AjustesRutas.h"
#include "Glob740Grupos.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

using namespace Qt::StringLiterals;

const QString ivasDep::kTabla = u"IVASDEP"_s;

ivasDep::ivasDep()
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    cargar(db);
}

ivasDep::ivasDep(BaseDatos Db)
{
    cargar(Db);
}

void ivasDep::cargar(BaseDatos &Db)
{
    Recordset rs = Db.OpenRecordset(u"SELECT * FROM GRUPOS"_s);
    for (; !rs.Eof(); rs.MoveNext()) {
        Grupo g;
        g.codigo = rs[u"CODGPO"].Value().toInt();
        const int n = GLOB740::MaxDepartamentosGrupo(rs[u"TIPO"].toInt());
        // The zeros stay for departments with a type outside 1 to 5 and for those from the first
        // absent column on. A negative limit gives an empty list.
        g.tasas.assign(std::size_t(qMax(n, 0)), 0.0f);
        for (int d = 1; d <= n; ++d) {
            const QString columna = u"IVD"_s + Utiles::PadCeros(d, 2);
            if (!rs.ExisteCampo(columna))
                break;
            // Type 2 in IVD03 gives department 3 the rate in IVA02.
            const int t = rs[columna].toInt();
            if (t >= 1 && t <= 5)
                g.tasas[std::size_t(d - 1)] =
                    float(rs[QString(u"IVA"_s + Utiles::PadCeros(t, 2))].toInt());
        }
        m_grupos.push_back(std::move(g));
    }
}

float ivasDep::IVA(qint32 gpo, int dep) const
{
    for (const Grupo &g : m_grupos) {
        if (g.codigo != gpo)
            continue;
        // dep is tested against 1 before the conversion to size_t, which would turn a negative
        // number into a huge one.
        if (dep < 1 || std::size_t(dep) > g.tasas.size())
            return 0;
        return g.tasas[std::size_t(dep - 1)];
    }
    return 0;
}

void ivasDep::CargarTabla(BaseDatos &Db) const
{
    // An earlier table must go first or the CREATE would fail; the temp prefix keeps the drop away
    // from a permanent table of the same name.
    Db.Execute(u"DROP TABLE IF EXISTS temp.%1"_s.arg(kTabla));
    Db.Execute(u"CREATE TEMP TABLE %1 (GRUPO INTEGER, DEP INTEGER, IVA REAL, "
               "PRIMARY KEY (GRUPO, DEP))"_s.arg(kTabla));
    // The first group of a code holds: later rows of the same code are
    // passed over.
    const QString sql =
        u"INSERT OR IGNORE INTO temp.%1 (GRUPO, DEP, IVA) VALUES (?, ?, ?)"_s.arg(kTabla);
    Transaccion t;
    // Rates change unit on the way out: 2100 hundredths of a percent is written as 21.0.
    for (const Grupo &g : m_grupos)
        for (std::size_t d = 0; d < g.tasas.size(); ++d)
            Db.Execute(sql, {g.codigo, int(d + 1), double(g.tasas[d]) / 100.0});
    t.CommitTrans();
}
