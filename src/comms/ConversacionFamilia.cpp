/*
 * Helpers for the conversation families that keep their state in the task: register rotation,
 * operator lookup and reception test.
 */
#include "ConversacionFamilia.h"

#include "Glob740Grupos.h"
#include "Glob740Idioma.h"
#include "Utiles.h"

using namespace Qt::StringLiterals;

bool ConversacionFamilia::FinListaEquipos(TareaCom &t)
{
    // With three addresses the third call wraps to 0; an empty list returns true at once.
    if (++t.EquipoActual < t.Direcciones.size())
        return false;
    t.EquipoActual = 0;
    return true;
}

std::optional<qint32> ConversacionFamilia::CodigoOperador(const TareaCom &t, int n)
{
    if (n < 1 || n > GLOB740::MaxOperadoresGrupo(t.TipoGrupo) || !t.Datos.isOpen() || t.Datos.Eof())
        return std::nullopt;
    const QString col = u"OP"_s + Utiles::PadCeros(n, 2) + u"_C"_s;
    // Only a null or absent column means none; a stored 0 is returned.
    if (!t.Datos.ExisteCampo(col) || t.Datos[col].isNull())
        return std::nullopt;
    return qint32(t.Datos[col].toLongLong());
}

bool ConversacionFamilia::EsRecepcion(int kind)
{
    return kind >= GLOB740::PrimerRx && kind <= GLOB740::UltimoRx;
}
