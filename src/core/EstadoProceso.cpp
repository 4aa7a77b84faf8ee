#include "EstadoProceso.h"

#include "Dialogos.h"
#include "Glob740Ajustes.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Main7401.h"
#include "Reloj.h"
#include "db/DBEngine.h"

#include <QDir>

#include <vector>

namespace EstadoProceso {
namespace {

// Read while the process starts, before main() can change either.
const QString g_carpetaInicial = QDir::currentPath();
const int g_esperaBloqueoInicial = DBEngine::esperaBloqueo();

std::vector<std::function<void()>> &pasos()
{
    static std::vector<std::function<void()>> p;
    return p;
}

} // namespace

void registrar(std::function<void()> paso)
{
    pasos().push_back(std::move(paso));
}

void Reiniciar()
{
    // A transaction left open would hold the write lock of every database.
    while (DBEngine::NivelTransaccion() > 0) {
        try {
            DBEngine::Rollback();
        } catch (...) {
            break;
        }
    }
    GLOB740::LaBase.Close();
    GLOB740::TablasAbiertas = 0;
    DBEngine::setEsperaBloqueo(g_esperaBloqueoInicial);

    MAIN7401::SoltarCarpeta();
    Dialogos::fijarDesatendido(false);
    Dialogos::fijarAnotador({});
    Reloj::soltar();
    QDir::setCurrent(g_carpetaInicial);

    // The program's language sets the regional settings (FijarIdioma).
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
    GLOB740::OlvidarLecturaIni();
    MAIN7401::PonerValoresPorDefecto();

    for (const auto &paso : pasos())
        paso();
}

} // namespace EstadoProceso
