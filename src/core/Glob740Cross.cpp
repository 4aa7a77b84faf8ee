/*
 * Keeps the table of PLU changes waiting for the scale groups and the in-memory list of changed
 * sections. MarcarCross writes one mark per matching group, BorrarCross drops a PLU's marks and
 * notes its section, and RetenerCross writes many marks in batches. MarcarCross and RetenerCross
 * do not touch the section list.
 */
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
        // The values go in the order section, PLU, group; an existing mark is edited, so a key
        // never gets a second row.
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

void RetenerCross(const BaseDatos &Db, const std::vector<MarcaCross> &marcas)
{
    // Statements of 64 rows, then the rest in halving sizes: a handful of
    // texts, each prepared once and reused.
    BaseDatos db = Db;
    size_t hecho = 0;
    // For 100 marks this runs three statements, of 64, 32 and 4 rows; sizes 16, 8, 2 and 1 are
    // skipped. Size 1 at the end guarantees that no mark is left over.
    for (size_t filas = 64; filas > 0; filas /= 2) {
        if (marcas.size() - hecho < filas)
            continue;
        QString sql = QStringLiteral("INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES ");
        for (size_t k = 0; k < filas; ++k)
            sql += k == 0 ? QStringLiteral("(?, ?, ?, 0)") : QStringLiteral(", (?, ?, ?, 0)");
        sql += QStringLiteral(" ON CONFLICT (Secc, plu, Grupo) DO UPDATE SET borra = 0");
        for (; marcas.size() - hecho >= filas; hecho += filas) {
            QVariantList valores;
            valores.reserve(qsizetype(3 * filas));
            // The order must match the column list of the INSERT: Grupo, Secc, plu.
            for (size_t k = hecho; k < hecho + filas; ++k)
                valores << marcas[k].grupo << marcas[k].seccion << marcas[k].plu;
            db.Execute(sql, valores);
        }
    }
}

void AnotarSeccion(qint32 seccion)
{
    // Keeps the list free of duplicates; while the variant holds no list, the number goes straight
    // to AgregaElem.
    if (SeccionesCambiadas.typeId() == QMetaType::QVariantList &&
        SeccionesCambiadas.toList().contains(QVariant(seccion)))
        return;
    Utiles::AgregaElem(SeccionesCambiadas, seccion);
}

} // namespace GLOB740
