#include "Glob740Cross.h"

#include "Glob740AjustesRutas.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "db/Recordset.h"

namespace GLOB740 {

QVariant SeccionesCambiadas;

void MarcarCross(int seccion, qint32 plu, bool borra)
{
    BaseDatos db = DBEngine::OpenDatabase(RutaBD);
    Recordset grupos = db.OpenRecordset(
        QStringLiteral(
            "SELECT ALL GRUPOS.CODGPO FROM GRUPOS WHERE ((TIPO=?) or (TIPO=?)) AND (SECCION=?) "),
        {1, 4, seccion});
    Recordset cross = db.OpenRecordset(QStringLiteral("Cross"));
    cross.setIndex(QStringLiteral("crossKey"));
    // The engine keeps the flag as -1 / 0.
    const int bandera = borra ? -1 : 0;
    while (!grupos.Eof()) {
        const QVariant grupo = grupos[u"CODGPO"].Value();
        cross.Seek(u"=", seccion, plu, grupo);
        if (cross.NoMatch()) {
            cross.AddNew();
            cross[u"Secc"] = seccion;
            cross[u"plu"] = plu;
            cross[u"Grupo"] = grupo;
        } else {
            cross.Edit();
        }
        cross[u"borra"] = bandera;
        cross.Update();
        grupos.MoveNext();
    }
}

void BorrarCross(int seccion, qint32 plu)
{
    try {
        BaseDatos db = DBEngine::OpenDatabase(RutaBD);
        db.Execute(QStringLiteral("DELETE FROM Cross WHERE secc=? AND plu=?"), {seccion, plu});
    } catch (const ErrorBD &) {
        // A failing delete changes nothing; the section is recorded all the same.
    }
    AnotarSeccion(seccion);
}

void AnotarSeccion(qint32 seccion)
{
    if (SeccionesCambiadas.typeId() == QMetaType::QVariantList &&
        SeccionesCambiadas.toList().contains(QVariant(seccion)))
        return;
    Utiles::AgregaElem(SeccionesCambiadas, seccion);
}

} // namespace GLOB740
