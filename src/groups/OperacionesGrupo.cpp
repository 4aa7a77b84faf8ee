#include "OperacionesGrupo.h"

#include "Glob740Textos.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

using namespace Qt::Literals::StringLiterals;

namespace OperacionesGrupo {
namespace {

struct Referencia
{
    const char16_t *tabla;
    const char16_t *campo;
    bool seBorra; // deleted with the group; otherwise kept as history
};

// Every row that names a group by its number.
constexpr Referencia kReferencias[] = {
    {u"BZAS", u"SUGPO", true},
    {u"Sesiones", u"CODGPO", true},
    {u"Cross", u"Grupo", true},
    {u"OFERTAS", u"GRUPO", true},
    {u"PEDI_CAB", u"GRUPO", false},
    {u"INVE_CAB", u"GRUPO", false},
    {u"TOTPLU", u"GRUPO", false},
    {u"TOTGRT", u"GRUPO", false},
    {u"TOTOPE", u"GRUPO", false},
    {u"TOTDEP", u"GRUPO", false},
    {u"TOTHOR", u"GRUPO", false},
    {u"TOTOPHOR", u"GRUPO", false},
};

QString nombre(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

bool BorrarGrupo(BaseDatos &Db, int Codigo)
{
    Transaccion t;
    Recordset rs = Db.OpenRecordset(u"GRUPOS"_s);
    rs.setIndex(u"CODGPO"_s);
    rs.Seek(u"=", Codigo);
    if (rs.NoMatch())
        return false;
    rs.Delete();
    rs.Close();
    for (const Referencia &r : kReferencias)
        if (r.seBorra)
            Db.Execute(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(nombre(r.tabla), nombre(r.campo)),
                       {Codigo});
    t.CommitTrans();
    return true;
}

void RenumerarGrupo(BaseDatos &Db, int Viejo, int Nuevo)
{
    Transaccion t;
    for (const Referencia &r : kReferencias)
        Db.Execute(u"UPDATE %1 SET %2 = ? WHERE %2 = ?"_s.arg(nombre(r.tabla), nombre(r.campo)),
                   {Nuevo, Viejo});
    t.CommitTrans();
}

Copia CopiarGrupo(BaseDatos &Db, int Seccion, int Origen)
{
    Copia c;
    Transaccion t;
    Recordset grupos = Db.OpenRecordset(u"GRUPOS"_s);
    grupos.setIndex(u"CODGPO"_s);
    if (grupos.Eof())
        return c;
    grupos.MoveLast();
    const int nuevo = grupos[u"CODGPO"].toInt() + 1;
    grupos.Seek(u"=", Origen);
    if (grupos.NoMatch())
        return c;
    c.codigo = nuevo;
    c.tipo = grupos[u"tipo"].toInt();
    c.nombre = GLOB740::CargaTexto(10766);
    Utiles::Reemplaza(u"#"_s, grupos[u"NOMGPO"].toString(), c.nombre);
    if (nuevo > NodosArbol::MaximoNumero(NodosArbol::GrupoBalanzas)) {
        c.estado = Copia::FueraDeRango;
        return c;
    }

    // A clone writes the copy while the source stays current on the first.
    Recordset copia = grupos.Clone();
    copia.AddNew();
    NodosArbol::CopiarCampos(copia, grupos);
    copia[u"seccion"] = Seccion;
    copia[u"CODGPO"] = nuevo;
    copia[u"NOMGPO"] = c.nombre;
    copia.Update();
    copia.Close();
    grupos.Close();

    Recordset bzas = Db.OpenRecordset(u"BZAS"_s);
    Recordset origen =
        Db.OpenRecordset(u"SELECT * FROM BZAS WHERE SUGPO = ? ORDER BY NMBZA"_s, {Origen});
    for (; !origen.Eof(); origen.MoveNext()) {
        bzas.AddNew();
        NodosArbol::CopiarCampos(bzas, origen);
        bzas[u"SUGPO"] = nuevo;
        bzas.Update();
    }
    origen.Close();
    bzas.Close();
    t.CommitTrans();
    c.estado = Copia::Hecha;
    return c;
}

NodosArbol::Renombre RenombrarGrupo(BaseDatos &Db, int Codigo, const NodosArbol::Etiqueta &e)
{
    const NodosArbol::FilaNodo fila{.tipo = NodosArbol::GrupoBalanzas,
                                    .tabla = u"GRUPOS"_s,
                                    .indice = u"CODGPO"_s,
                                    .clave = {Codigo},
                                    .campoNumero = u"CODGPO"_s,
                                    .campoNombre = u"NOMGPO"_s};
    return NodosArbol::RenombrarFila(Db, fila, e, &RenumerarGrupo);
}

} // namespace OperacionesGrupo
