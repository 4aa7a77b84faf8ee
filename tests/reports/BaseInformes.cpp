/*
 * Puts the global settings in a known state for each report test, points the paths at the test
 * folder and has the upgrader create the database that is then opened and filled. The globals
 * outlive a test, so they are reset again at the end.
 */
#include "BaseInformes.h"

#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

using namespace Qt::StringLiterals;

void BaseInformes::SetUp()
{
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::OlvidarLecturaIni();
    GLOB740::DirTrabajo = carpeta.ruta(QString());
    GLOB740::RutaBD = carpeta.ruta(u"QT740.MDB"_s);
    GLOB740::ixMonedaNativa = 1;
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    db.Execute(u"DELETE FROM SECCS"_s);
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (2, 'CARNES')"_s);
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (2, 1, 'A'), (2, 4, 'B')"_s);
}

void BaseInformes::TearDown()
{
    db.Close();
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::OlvidarLecturaIni();
}

// The price is in hundredths, so 1250 prints as 12,50. The section is always 2.
void BaseInformes::plu(qint32 codigo, const QString &nombre, qint64 precio, int depto)
{
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, DEPTO, PRECIO_00) "
               "VALUES (2, ?, ?, ?, ?)"_s,
               {codigo, nombre, depto, precio});
}

void BaseInformes::plantilla(const QString &nombre, const QString &texto)
{
    carpeta.escribir(nombre, texto.toUtf8());
}
