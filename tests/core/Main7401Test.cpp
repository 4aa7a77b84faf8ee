#include "Glob740Ajustes.h"
#include "Glob740Rutas.h"
#include "Main7401.h"

#include <gtest/gtest.h>

TEST(FicheroProceso, ArgumentToAutomaticProcessFile)
{
    GLOB740::DirTrabajo = QStringLiteral("/home/tienda");
    const std::pair<QString, QString> casos[] = {
        {QString(), QString()},
        {QStringLiteral("\"/srv/Mis procesos/cierre\""), QStringLiteral("/srv/Mis procesos/cierre.AUT")},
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
    EXPECT_EQ(GLOB740::RutaCompleta(QStringLiteral("QT740.INI"), QStringLiteral("/")), QStringLiteral("/QT740.INI"));
    EXPECT_EQ(GLOB740::RutaCompleta(QStringLiteral("QT740.INI"), QStringLiteral("/datos")),
              QStringLiteral("/datos/QT740.INI"));
    EXPECT_EQ(GLOB740::RutaCompleta(QStringLiteral("QT740.INI")), QStringLiteral("/home/tienda/QT740.INI"));
    EXPECT_EQ(GLOB740::NombreSinExtension(QStringLiteral("/a.b/cierre.diario.AUT")), QStringLiteral("cierre"));
    EXPECT_EQ(GLOB740::NombreSinExtension(QStringLiteral("cierre")), QStringLiteral("cierre"));
}
