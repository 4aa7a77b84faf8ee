/*
 * Gives each group test a fresh database in its own folder, made by the same steps as start-up,
 * and the helpers to load a group and read rows back. SetUp sets the path, creates the file, runs
 * the check and opens db, which the helpers then use.
 */
#include "BaseGrupos.h"

#include "Glob740AjustesRutas.h"
#include "Utiles.h"
#include "schema/Upgrader.h"

void BaseGrupos::SetUp()
{
    GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
    ASSERT_TRUE(Upgrader::CrearBaseVacia());
    // The database as start-up makes it: created, upgraded, with its first
    // section, warehouse and group.
    Grupo::InstalarPorDefecto();
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
}

void BaseGrupos::TearDown()
{
    // A test that stops half-way can leave nested transactions open; all are rolled back so that
    // the next test starts at level 0.
    while (DBEngine::NivelTransaccion() > 0)
        DBEngine::Rollback();
}

void BaseGrupos::cargar(Grupo &g, int codigo)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("GRUPOS"));
    rs.setIndex(QStringLiteral("CODGPO"));
    rs.Seek(u"=", codigo);
    // The assertion leaves this function but not the test, which goes on with g not loaded.
    ASSERT_FALSE(rs.NoMatch()) << codigo;
    g.LetValues(rs);
}

QStringList BaseGrupos::volcar(const QString &tabla, const QString &orden)
{
    QStringList filas;
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabla, orden));
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant v = rs.Fields(i).Value();
            // Null gets its own text, so a dump tells it from an empty string.
            campos << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        filas << campos.join(u'\t');
    }
    return filas;
}

QVariant BaseGrupos::valor(const QString &sql, const QVariantList &param)
{
    Recordset rs = db.OpenRecordset(sql, param);
    // No row gives an invalid QVariant, which isNull() also reports as null; a test that must tell
    // the two apart has to count rows.
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}
