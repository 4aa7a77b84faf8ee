// Writes that fail: a full disk, a read-only folder, a folder where the file
// should be. The old file stays whole and the user is told.
#include "FicheroTexto.h"
#include "Glob740Ajustes.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "Main7401.h"

#include "CarpetaPrueba.h"
#include "DiscoPequeno.h"
#include "Guion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

namespace {

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString aviso(const QString &ruta)
{
    return GLOB740::CargaTexto(10991).replace(u'#', ruta);
}

// A settings file far larger than what is left on a nearly full disk.
void ajustesGrandes()
{
    for (int n = 21; n <= 40; ++n)
        GLOB740::TextosFijos[n] = QString(60, QLatin1Char('a' + n % 26));
}

// How the folder is spoiled once the old file is in it.
enum class Fallo { DiscoLleno, SoloLectura, CarpetaEnSuLugar };

struct Caso
{
    const char *nombre;
    Fallo fallo;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

class FalloEscritura : public testing::TestWithParam<Caso>
{
protected:
    // The folder the case writes in, with an old QT740.INI, spoiled.
    QString preparar(const QByteArray &viejo)
    {
        if (GetParam().fallo == Fallo::CarpetaEnSuLugar) {
            m_carpeta = std::make_unique<CarpetaPrueba>();
            QDir().mkpath(m_carpeta->ruta(QStringLiteral("QT740.INI")));
            return m_carpeta->ruta();
        }
        m_disco = std::make_unique<DiscoPequeno>();
        if (!m_disco->montado())
            return {};
        QFile f(m_disco->ruta(QStringLiteral("QT740.INI")));
        if (!f.open(QIODevice::WriteOnly) || f.write(viejo) != viejo.size())
            return {};
        f.close();
        if (GetParam().fallo == Fallo::DiscoLleno)
            m_disco->llenar();
        else if (!m_disco->soloLectura())
            return {};
        QDir::setCurrent(m_disco->ruta());
        return m_disco->ruta();
    }

    bool conFicheroViejo() const { return GetParam().fallo != Fallo::CarpetaEnSuLugar; }

    std::unique_ptr<CarpetaPrueba> m_carpeta;
    std::unique_ptr<DiscoPequeno> m_disco;
};

} // namespace

TEST_P(FalloEscritura, GrabarIniKeepsTheOldFileAndTellsTheUser)
{
    const QByteArray viejo = "TimeOut= 500\r\nPersonal(1)= Cierre|cierre.AUT\r\n";
    const QString carpeta = preparar(viejo);
    if (carpeta.isEmpty())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("QT740.INI"));
    const QStringList antes = QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    MAIN7401::ValoresPorDefecto();
    ajustesGrandes();
    Guion guion;
    EXPECT_FALSE(GLOB740::GrabarIni());
    EXPECT_EQ(guion.textos(), QStringList{aviso(ruta)});
    if (conFicheroViejo()) {
        EXPECT_EQ(leer(ruta), viejo);
    }
    EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes)
        << "no temporary file left behind";
}

// Every text file written through FicheroTexto gets the same care.
TEST_P(FalloEscritura, TextFilesKeepTheirOldContents)
{
    const QByteArray viejo = "L1\r\nL2\r\n";
    const QString carpeta = preparar(viejo);
    if (carpeta.isEmpty())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("QT740.INI"));
    EXPECT_FALSE(FicheroTexto::escribirLineas(ruta, QStringList(400, QStringLiteral("línea"))));
    if (conFicheroViejo()) {
        EXPECT_EQ(leer(ruta), viejo);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos,
                         FalloEscritura,
                         testing::Values(Caso{"DiscoLleno", Fallo::DiscoLleno},
                                         Caso{"SoloLectura", Fallo::SoloLectura},
                                         Caso{"CarpetaEnSuLugar", Fallo::CarpetaEnSuLugar}),
                         [](const testing::TestParamInfo<Caso> &i) {
                             return std::string(i.param.nombre);
                         });
