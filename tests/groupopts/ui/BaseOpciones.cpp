/*
 * Builds a new database in the test's own folder and opens it in db, so each test works through
 * the helpers on data no other test has touched.
 */
#include "BaseOpciones.h"

#include "Glob740AjustesRutas.h"
#include "db/Recordset.h"
#include "schema/Upgrader.h"

EditorFalso::EditorFalso()
{
    setGeometry(300, 200, 700, 500);
}

void BaseOpciones::SetUp()
{
    GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
    ASSERT_TRUE(Upgrader::CrearBaseVacia());
    Grupo::InstalarPorDefecto();
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
}

void BaseOpciones::TearDown()
{
    // Undoes nested levels one at a time, so that a test which stopped inside a transaction does
    // not hand it on to the next.
    while (DBEngine::NivelTransaccion() > 0)
        DBEngine::Rollback();
}

void BaseOpciones::cargar(Grupo &g, int codigo)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("GRUPOS"));
    rs.setIndex(QStringLiteral("CODGPO"));
    rs.Seek(u"=", codigo);
    // A fatal check leaves only this helper; the calling test goes on with g unfilled.
    ASSERT_FALSE(rs.NoMatch()) << codigo;
    g.LetValues(rs);
}

QVariant BaseOpciones::valor(const QString &sql, const QVariantList &param)
{
    Recordset rs = db.OpenRecordset(sql, param);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

void BaseOpciones::operadores(const QList<QPair<int, QString>> &ops)
{
    for (const auto &[codigo, nombre] : ops)
        db.Execute(QStringLiteral("INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (?, ?)"),
                   {codigo, nombre});
}
