#include "BaseGrupos.h"

#include "Glob740Ajustes.h"
#include "Utiles.h"

void BaseGrupos::SetUp()
{
    GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
    db = DBEngine::CreateDatabase(GLOB740::RutaBD);
    QString grupos = QStringLiteral(
        "CREATE TABLE GRUPOS (CODGPO INTEGER, NOMGPO VARCHAR(50), TIPO INTEGER, SECCION INTEGER, "
        "tarifa INTEGER, Almacen INTEGER DEFAULT 0, ADDR INTEGER, remoto INTEGER, TELEF "
        "VARCHAR(50), CANAL INTEGER, Baudios INTEGER, EnLinea BOOLEAN, TK_FLAGS VARCHAR(20), "
        "TK_CPIA INTEGER, TK_TCOP INTEGER");
    for (int i = 1; i <= 20; ++i)
        grupos += QStringLiteral(", OP%1_C INTEGER, OP%1_T BOOLEAN").arg(Utiles::PadCeros(i, 2));
    for (int i = 1; i <= 5; ++i)
        grupos += QStringLiteral(", IVA%1 INTEGER").arg(Utiles::PadCeros(i, 2));
    for (int i = 1; i <= 20; ++i)
        grupos += QStringLiteral(", IVD%1 INTEGER").arg(Utiles::PadCeros(i, 2));
    grupos += QStringLiteral(", E13_PE VARCHAR(20), E08_PE VARCHAR(20), E13_CU VARCHAR(20), "
                             "E08_CU VARCHAR(20), TOTE INTEGER, TOCO INTEGER, PITO BOOLEAN, "
                             "SALT BOOLEAN, PRLI BOOLEAN, HORARIO VARCHAR(255))");
    QString bzas = QStringLiteral("CREATE TABLE BZAS (SUGPO INTEGER, NMBZA INTEGER, TIPO INTEGER, "
                                  "ADDR INTEGER");
    for (int i = 11; i <= 20; ++i)
        bzas += QStringLiteral(", ETQ%1 INTEGER").arg(i);
    for (int i = 1; i <= 3; ++i)
        bzas += QStringLiteral(", MODAL%1 INTEGER, OPERA%1 INTEGER").arg(Utiles::PadCeros(i, 2));
    bzas += QStringLiteral(
        ", Teclado TEXT, HARDPLU TEXT, TARASME TEXT, RZSOCIAL TEXT, MESSAG VARCHAR(255), MESS_T "
        "INTEGER, MESS_R INTEGER CHECK (MESS_R >= 0 AND MESS_R <= 100), HABIL_BC BOOLEAN, TIPO_BC "
        "INTEGER, FIJO_BC INTEGER, FORMA_BC VARCHAR(20), P_LIBRE BOOLEAN, P_ESPE BOOLEAN, P_VOID "
        "BOOLEAN, RESO BOOLEAN, DCTSTT BOOLEAN, HABIL_DEP BOOLEAN, DIGIT_PLU INTEGER, FIJO_PLU "
        "INTEGER)");
    for (const QString &sql : {
             grupos,
             QStringLiteral("CREATE UNIQUE INDEX \"GRUPOS:CODGPO\" ON GRUPOS (CODGPO)"),
             bzas,
             QStringLiteral("CREATE TABLE OPERS (CODOPE INTEGER, NOMOPE VARCHAR(30))"),
             QStringLiteral("CREATE UNIQUE INDEX \"OPERS:CODOPE\" ON OPERS (CODOPE)"),
             QStringLiteral("CREATE TABLE DEPTS (SECCION INTEGER, NUMDEP INTEGER, NomDep "
                            "VARCHAR(30), IVA INTEGER DEFAULT 1)"),
             QStringLiteral("CREATE UNIQUE INDEX \"DEPTS:PrimaryKey\" ON DEPTS (SECCION, NUMDEP)"),
             QStringLiteral("CREATE TABLE Sesiones (CODGPO INTEGER, PZERO DATETIME)"),
             QStringLiteral("CREATE UNIQUE INDEX \"Sesiones:CODGPO\" ON Sesiones (CODGPO)"),
         })
        db.Execute(sql);
}

void BaseGrupos::TearDown()
{
    while (DBEngine::NivelTransaccion() > 0)
        DBEngine::Rollback();
}

void BaseGrupos::cargar(Grupo &g, int codigo)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("GRUPOS"));
    rs.setIndex(QStringLiteral("CODGPO"));
    rs.Seek(u"=", codigo);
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
            campos << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        filas << campos.join(u'\t');
    }
    return filas;
}

QVariant BaseGrupos::valor(const QString &sql, const QVariantList &param)
{
    Recordset rs = db.OpenRecordset(sql, param);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}
