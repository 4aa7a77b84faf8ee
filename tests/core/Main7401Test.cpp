#include "Main7401.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Glob740Rutas.h"

#include <gtest/gtest.h>

TEST(FicheroProceso, ArgumentToAutomaticProcessFile)
{
    GLOB740::DirTrabajo = QStringLiteral("/home/tienda");
    const std::pair<QString, QString> casos[] = {
        {QString(), QString()},
        {QStringLiteral("\"/srv/Mis procesos/cierre\""),
         QStringLiteral("/srv/Mis procesos/cierre.AUT")},
        {QStringLiteral("cierre"), QStringLiteral("/home/tienda/cierre.AUT")},
        {QStringLiteral("/srv/datos.old/cierre"), QStringLiteral("/srv/datos.old/cierre.AUT")},
        {QStringLiteral("cierre.txt"), QStringLiteral("/home/tienda/cierre.txt")},
        {QStringLiteral("\"cierre"), QStringLiteral("/home/tienda/\"cierre.AUT")},
        {QStringLiteral("\"\""), QStringLiteral("/home/tienda/.AUT")},
        {QStringLiteral("\""), QStringLiteral("/home/tienda/\".AUT")},
    };
    for (const auto &[argumento, esperado] : casos)
        EXPECT_EQ(MAIN7401::FicheroProceso(argumento), esperado) << argumento.toStdString();
}

TEST(Rutas, NamesAndPaths)
{
    GLOB740::DirTrabajo = QStringLiteral("/home/tienda");
    EXPECT_EQ(GLOB740::RutaCompleta(QStringLiteral("QT740.INI"), QStringLiteral("/")),
              QStringLiteral("/QT740.INI"));
    EXPECT_EQ(GLOB740::RutaCompleta(QStringLiteral("QT740.INI"), QStringLiteral("/datos")),
              QStringLiteral("/datos/QT740.INI"));
    EXPECT_EQ(GLOB740::RutaCompleta(QStringLiteral("QT740.INI")),
              QStringLiteral("/home/tienda/QT740.INI"));
    EXPECT_EQ(GLOB740::NombreSinExtension(QStringLiteral("/a.b/cierre.diario.AUT")),
              QStringLiteral("cierre"));
    EXPECT_EQ(GLOB740::NombreSinExtension(QStringLiteral("cierre")), QStringLiteral("cierre"));
}

#include "CarpetaPrueba.h"
#include "Guion.h"

#include <QFile>

namespace {
// Services that note the order in which start-up calls them.
struct Registro
{
    QStringList llamadas;
    MAIN7401::Servicios servicios(bool cargaBien)
    {
        MAIN7401::Servicios s;
        s.abrirBaseDatos = [this] {
            llamadas << QStringLiteral("base");
            return true;
        };
        s.crearAlmacenes = [this] { llamadas << QStringLiteral("almacenes"); };
        s.purgarTikAbier = [this] { llamadas << QStringLiteral("purgar"); };
        s.arrancarCapturas = [this] { llamadas << QStringLiteral("capturas"); };
        s.mostrarPrincipal = [this] { llamadas << QStringLiteral("principal"); };
        s.cargarMacro = [this, cargaBien](const QString &f, QVariant &, QVariant &) {
            llamadas << QStringLiteral("macro ") + f;
            return cargaBien;
        };
        s.proceso = [this](const QVariant &, const QString &, const QString &nombre) {
            llamadas << QStringLiteral("proceso ") + nombre;
        };
        return s;
    }
};
} // namespace

TEST(Arranque, InteractiveStartsCapturesBeforeTheMainWindow)
{
    CarpetaPrueba dir;
    Registro r;
    EXPECT_EQ(MAIN7401::Main(QString(), r.servicios(true)), MAIN7401::Resultado::Interactivo);
    EXPECT_EQ(r.llamadas,
              (QStringList{QStringLiteral("base"),
                           QStringLiteral("almacenes"),
                           QStringLiteral("purgar"),
                           QStringLiteral("capturas"),
                           QStringLiteral("principal")}));
    EXPECT_EQ(GLOB740::Idioma, 0);
    EXPECT_EQ(GLOB740::DirTrabajo, dir.ruta());
}

TEST(Arranque, AFileThatCannotBeLoadedShowsTheMessageAndSavesTheSettings)
{
    CarpetaPrueba dir;
    Guion guion;
    Registro r;
    EXPECT_EQ(MAIN7401::Main(QStringLiteral("cierre"), r.servicios(false)),
              MAIN7401::Resultado::Terminado);
    const QString fichero = dir.ruta(QStringLiteral("cierre.AUT"));
    EXPECT_EQ(r.llamadas.last(), QStringLiteral("macro ") + fichero);
    EXPECT_FALSE(r.llamadas.contains(QStringLiteral("capturas")));
    EXPECT_FALSE(r.llamadas.contains(QStringLiteral("principal")));
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].texto,
              QStringLiteral("No se pudo cargar el Proceso '%1'").arg(fichero));
    EXPECT_EQ(guion.preguntas()[0].estilo, Dialogos::vbCritical);
    EXPECT_TRUE(QFile::exists(dir.ruta(QStringLiteral("QT740.INI"))));
}

TEST(Arranque, UnattendedRunEndsWhenNoWindowIsLeft)
{
    CarpetaPrueba dir;
    Registro r;
    EXPECT_EQ(MAIN7401::Main(QStringLiteral("\"diario.AUT\""), r.servicios(true)),
              MAIN7401::Resultado::Terminado);
    EXPECT_EQ(r.llamadas.last(), QStringLiteral("proceso diario"));
    EXPECT_FALSE(r.llamadas.contains(QStringLiteral("capturas")));
    EXPECT_TRUE(QFile::exists(dir.ruta(QStringLiteral("QT740.INI"))));
}

#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Upgrader.h"

#include <QCryptographicHash>

namespace {
QByteArray suma(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}
} // namespace

TEST(Arranque, WithoutADatabaseOneIsCreatedWithItsSectionAndFreeSalePlus)
{
    CarpetaPrueba dir;
    Guion guion;
    Registro r;
    MAIN7401::Servicios s = r.servicios(true);
    s.abrirBaseDatos = &Upgrader::AbrirBaseDatos;
    ASSERT_EQ(MAIN7401::Main(QString(), s), MAIN7401::Resultado::Interactivo)
        << guion.textos().join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(dir.ruta(QStringLiteral("QT740.MDB"))));
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset secciones = db.OpenRecordset(QStringLiteral("SELECT NMSECC, NOMSEC FROM SECCS"));
    ASSERT_FALSE(secciones.Eof());
    EXPECT_EQ(secciones[u"NMSECC"].toInt(), 1);
    EXPECT_EQ(secciones[u"NOMSEC"].toString(), QStringLiteral("SECCIÓN ÚNICA"));
    Recordset plus = db.OpenRecordset(
        QStringLiteral("SELECT CODPLU FROM PLUSES WHERE SECCION=1 ORDER BY CODPLU"));
    QList<int> codigos;
    for (; !plus.Eof(); plus.MoveNext())
        codigos << plus[u"CODPLU"].toInt();
    EXPECT_EQ(codigos, (QList<int>{1, 2}));
    Recordset version = db.OpenRecordset(QStringLiteral("SELECT MAJOR, MINOR FROM version"));
    EXPECT_EQ(version[u"MAJOR"].toInt(), 3);
    EXPECT_EQ(version[u"MINOR"].toInt(), 2);
}

TEST(Arranque, ADatabaseOfAnotherMajorVersionIsRefusedUntouched)
{
    for (int mayor : {2, 4}) {
        CarpetaPrueba dir;
        Guion guion;
        const QString ruta = dir.ruta(QStringLiteral("QT740.MDB"));
        {
            BaseDatos db = DBEngine::CreateDatabase(ruta);
            db.Execute(QStringLiteral("CREATE TABLE version (MAJOR INTEGER, MINOR INTEGER)"));
            db.Execute(QStringLiteral("INSERT INTO version VALUES (?, 0)"), {mayor});
        }
        const QByteArray antes = suma(ruta);
        Registro r;
        MAIN7401::Servicios s = r.servicios(true);
        s.abrirBaseDatos = &Upgrader::AbrirBaseDatos;
        EXPECT_EQ(MAIN7401::Main(QString(), s), MAIN7401::Resultado::SinBase) << mayor;
        EXPECT_EQ(guion.textos(),
                  QStringList{
                      mayor < 3
                          ? QStringLiteral("Base de datos de versión anterior: Realizar conversión")
                          : QStringLiteral("Base de datos de versión posterior")});
        EXPECT_FALSE(r.llamadas.contains(QStringLiteral("principal")));
        EXPECT_EQ(suma(ruta), antes) << mayor;
    }
}
