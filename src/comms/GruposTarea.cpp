/*
 * Builds only the text of the query, testing group types 1 to 4 against the task kind.
 */
#include "GruposTarea.h"

#include "Glob740Grupos.h"

namespace GruposTarea {

QString Consulta(int tarea)
{
    QString condicion;
    for (int t = 1; t <= 4; ++t) {
        if (!GLOB740::TareaPermitida(tarea, t))
            continue;
        if (!condicion.isEmpty())
            condicion += QStringLiteral(" or ");
        // If types 1 and 3 are allowed, the condition becomes (TIPO=1) or (TIPO=3).
        condicion += QStringLiteral("(TIPO=%1)").arg(t);
    }
    // A group without a name still shows its code.
    QString sql = QStringLiteral("select codgpo, printf('%04d', codgpo) || '  ' || "
                                 "ifnull(NOMGPO, '') as nom from GRUPOS ");
    if (!condicion.isEmpty())
        sql += QStringLiteral("where ") + condicion;
    sql += QStringLiteral(" order by codgpo");
    return sql;
}

} // namespace GruposTarea
