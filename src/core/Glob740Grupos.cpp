/*
 * Answers what each group type allows and counts the groups in the database by type. The limits
 * are plain lookups on the type number; unknown types get 0 or false, except in AnchoTexto, which
 * gives them 27. ContarGrupos alone opens the database, and its errors reach the caller.
 */
#include "Glob740Grupos.h"

#include "Glob740AjustesRutas.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

namespace GLOB740 {

int MaxOperadoresGrupo(int tipoGrupo)
{
    switch (tipoGrupo) {
    case 1:
    case 3:
    case 4:
        return 20;
    case 2:
        return 10;
    default:
        return 0;
    }
}

int MaxDepartamentosGrupo(int tipoGrupo)
{
    switch (tipoGrupo) {
    case 1:
    case 2:
        return 10;
    case 3:
        return 40;
    case 4:
        return 20;
    default:
        return 0;
    }
}

int AnchoTexto(int tipoGrupo)
{
    return tipoGrupo == 4 ? 37 : 27;
}

bool TareaPermitida(int tarea, int tipoGrupo)
{
    // One pattern per task kind 1..24; character k is 'X' when group type k accepts it.
    static const char *const patrones[25] = {
        "    ", "XXXX", "XX X", "XX X", "X  X", "X  X", "XXXX", "XX X", "X  X", // 1-8
        " X  ", " XX ", "X  X", "    ", "    ", "    ", "    ",                 // 9-15
        "XXXX", "XXXX", "XX X", "XXXX", "X  X", "XX X", "XX X", "X  X",         // 16-23
        "X  X",                                                                 // 24
    };
    // Guards the index into the four-character pattern below.
    if (tipoGrupo < 1 || tipoGrupo > 4)
        return false;
    // Task 2 has the pattern "XX X", so group type 3 reads position 2, a blank, and is refused.
    // Unknown tasks use the blank row 0.
    const char *p = (tarea >= 1 && tarea <= 24) ? patrones[tarea] : patrones[0];
    return p[tipoGrupo - 1] == 'X';
}

void ContarGrupos(int &primero, int &balanzas, int &tipo2, int &cajas)
{
    primero = balanzas = tipo2 = cajas = 0;
    BaseDatos db = DBEngine::OpenDatabase(RutaBD);
    Recordset rs = db.OpenRecordset(QStringLiteral("GRUPOS"));
    rs.setIndex(QStringLiteral("CODGPO"));
    // The index orders the rows by CODGPO, so the first one holds the lowest code.
    if (!rs.Eof()) {
        rs.MoveFirst();
        primero = rs[u"CODGPO"].toInt();
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        switch (rs[u"tipo"].toInt()) {
        case 1:
        case 4:
            ++balanzas;
            break;
        case 2:
            ++tipo2;
            break;
        case 3:
            ++cajas;
            break;
        default:
            break;
        }
    }
}

} // namespace GLOB740
