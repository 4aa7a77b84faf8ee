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
    return GLOB740::CargaTexto(10997).replace(u'#', ruta);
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
    void SetUp() override
    {
        if (GetParam().fallo == Fallo::CarpetaEnSuLugar) {
            m_carpeta = std::make_unique<CarpetaPrueba>();
            QDir().mkpath(m_carpeta->ruta(QStringLiteral("QT740.INI")));
            m_ruta = m_carpeta->ruta();
        } else if (!prepararDisco()) {
            GTEST_SKIP() << "no small file system can be mounted here";
        }
        m_antes = contenido();
    }

    bool prepararDisco()
    {
        m_disco = std::make_unique<DiscoPequeno>();
        if (!m_disco->montado())
            return false;
        QFile f(m_disco->ruta(QStringLiteral("QT740.INI")));
        if (!f.open(QIODevice::WriteOnly) || f.write(kViejo) != kViejo.size())
            return false;
        f.close();
        if (GetParam().fallo == Fallo::DiscoLleno)
            m_disco->llenar();
        else if (!m_disco->soloLectura())
            return false;
        QDir::setCurrent(m_disco->ruta());
        m_ruta = m_disco->ruta();
        return true;
    }

    QString ini() const { return QDir(m_ruta).filePath(QStringLiteral("QT740.INI")); }
    QStringList contenido() const
    {
        return QDir(m_ruta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // The old file is as it was, and no temporary file is left behind.
    void quedaComoEstaba() const
    {
        if (GetParam().fallo != Fallo::CarpetaEnSuLugar) {
            EXPECT_EQ(leer(ini()), kViejo);
        }
        EXPECT_EQ(contenido(), m_antes);
    }

    const QByteArray kViejo = "TimeOut= 500\r\nPersonal(1)= Cierre|cierre.AUT\r\n";
    std::unique_ptr<CarpetaPrueba> m_carpeta;
    std::unique_ptr<DiscoPequeno> m_disco;
    QString m_ruta;
    QStringList m_antes;
};

} // namespace

TEST_P(FalloEscritura, GrabarIniKeepsTheOldFileAndTellsTheUser)
{
    MAIN7401::ValoresPorDefecto();
    ajustesGrandes();
    Guion guion;
    EXPECT_FALSE(GLOB740::GrabarIni());
    EXPECT_EQ(guion.textos(), QStringList{aviso(ini())});
    quedaComoEstaba();
}

// Every text file written through FicheroTexto gets the same care.
TEST_P(FalloEscritura, TextFilesKeepTheirOldContents)
{
    EXPECT_FALSE(FicheroTexto::escribirLineas(ini(), QStringList(400, QStringLiteral("línea"))));
    quedaComoEstaba();
}

INSTANTIATE_TEST_SUITE_P(Casos,
                         FalloEscritura,
                         testing::Values(Caso{"DiscoLleno", Fallo::DiscoLleno},
                                         Caso{"SoloLectura", Fallo::SoloLectura},
                                         Caso{"CarpetaEnSuLugar", Fallo::CarpetaEnSuLugar}),
                         [](const testing::TestParamInfo<Caso> &i) {
                             return std::string(i.param.nombre);
                         });
