/*
 * Prepares and clears the database behind the PLU tests. SetUp puts the global settings in a known
 * state, lets the program's own start-up check build the database in a test folder, and replaces
 * its sections and groups with fixed ones. The helpers then write and read through that same
 * connection. Settings live in globals, so TearDown resets them for the next test.
 */
#include "BasePLUs.h"

#include "Glob740Ajustes.h"
#include "Glob740Cross.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "PLU.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

using namespace Qt::StringLiterals;

void BasePLUs::SetUp()
{
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::OlvidarLecturaIni();
    GLOB740::DirTrabajo = carpeta.ruta(QString());
    GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
    GLOB740::ixMonedaNativa = 1;
    GLOB740::SepDecimal = u","_s;
    GLOB740::SeccionesCambiadas = QVariant();
    // The check works on RutaBD, so the paths above must be set first, and the database can be
    // opened only after it has succeeded.
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(u"DELETE FROM GRUPOS"_s);
    db.Execute(u"DELETE FROM SECCS"_s);
    db.Execute(
        u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (1, 'UNO'), (2, 'CARNES'), (3, 'TRES')"_s);
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (2, 1, 'A'), (2, 4, 'B')"_s);
    db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES "
               "(21, 'G1', 1, 2), (22, 'G2', 2, 2), (24, 'G4', 4, 2)"_s);
    plu(2, 3, u"CERDO"_s, 300);
    plu(2, 12, u"\"ESPECIAL\" TERNERA"_s, 1200, 4);
    plu(2, 150, u"POLLO"_s, 1500);
    plu(2, 160, u"ALITAS"_s, 1600, 4);
}

void BasePLUs::TearDown()
{
    // A test that stops halfway may leave nested transactions open, so each level is rolled back
    // before closing.
    while (DBEngine::NivelTransaccion() > 0)
        DBEngine::Rollback();
    db.Close();
    GLOB740::SeccionesCambiadas = QVariant();
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::OlvidarLecturaIni();
}

void BasePLUs::plu(int seccion, qint32 codigo, const QString &nombre, qint64 precio, int depto)
{
    PLU p(seccion, codigo, depto);
    p.NomPLU = nombre;
    // Just the first price is set, in every tariff.
    for (int t = 0; t < PLU::NumTarifas; ++t)
        p.setPrecio(0, t, precio);
    p.Guardar(db);
}

QStringList BasePLUs::marcas(int seccion, qint32 codigo)
{
    QStringList r;
    Recordset rs =
        db.OpenRecordset(u"SELECT Grupo, borra FROM Cross WHERE Secc=? AND plu=? ORDER BY Grupo"_s,
                         {seccion, codigo});
    for (; !rs.Eof(); rs.MoveNext())
        r << u"%1:%2"_s.arg(rs[u"Grupo"].toInt()).arg(rs[u"borra"].toBool() ? 1 : 0);
    return r;
}

QVariant BasePLUs::valor(const QString &sql, const QVariantList &param)
{
    Recordset rs = db.OpenRecordset(sql, param);
    // No row gives an invalid value, which toInt() reads as 0.
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}
