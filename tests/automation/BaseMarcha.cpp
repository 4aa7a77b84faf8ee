/*
 * Sets up and drives a macro runner for tests. SetUp makes a new database under a fixed clock;
 * marcha creates the runner on first use, and correr loads a macro and ticks through ticsHasta.
 * The flag descargado, set by the runner's signal, ends the ticking together with the runner's own
 * state.
 */
#include "BaseMarcha.h"

#include "Glob740Ajustes.h"
#include "Macros.h"
#include "Main7401.h"
#include "Reloj.h"
#include "db/DBEngine.h"
#include "schema/Upgrader.h"

#include <QDir>
#include <QFile>

void BaseMarcha::SetUp()
{
    MAIN7401::PonerValoresPorDefecto();
    GLOB740::DirTrabajo = carpeta.ruta();
    GLOB740::RutaBD = carpeta.ruta(QStringLiteral("QT740.MDB"));
    GLOB740::EstadoSesion = 0;
    GLOB740::PeriodosSesion = QVariant();
    Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
    ASSERT_TRUE(Upgrader::CrearBaseVacia());
    ASSERT_TRUE(Upgrader::AbrirBaseDatos()) << guion.textos().join(u'\n').toStdString();
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
}

void BaseMarcha::TearDown()
{
    // The runner goes first, while the database is still open.
    m_marcha.reset();
    db.Close();
    Reloj::soltar();
}

QVariant BaseMarcha::tareas(const QString &Texto)
{
    QVariant t, h;
    EXPECT_TRUE(Macros::LeerMacro(Texto, t, h)) << Texto.toStdString();
    return t;
}

MarchaMacro &BaseMarcha::marcha()
{
    if (!m_marcha)
        rehacer();
    return *m_marcha;
}

void BaseMarcha::rehacer()
{
    // Destroyed before the flag is cleared, so a signal sent on the way out cannot mark the new
    // runner as finished.
    m_marcha.reset();
    descargado = false;
    m_marcha = std::make_unique<MarchaMacro>(suplentes.ventanas());
    QObject::connect(m_marcha.get(), &MarchaMacro::descargarse, [this] { descargado = true; });
}

bool BaseMarcha::ticsHasta(const std::function<bool()> &cond, int n)
{
    // The condition is tested before each tick, so one already true costs none.
    for (int k = 0; k < n && !cond(); ++k)
        marcha().Avanzar();
    return cond();
}

bool BaseMarcha::correr(const QString &Texto, const QString &Proceso, int n)
{
    // descargado is cleared by rehacer, not here: after a runner has unloaded, a second correr
    // stops without a tick.
    if (!marcha().PROCESO(tareas(Texto), QString(), Proceso))
        return false;
    return ticsHasta(
        [this] {
            const EstadoMarcha e = marcha().Estado();
            return descargado || e == EstadoMarcha::Interrumpida || e == EstadoMarcha::Retenida;
        },
        n);
}

QByteArray BaseMarcha::leer(const QString &Nombre) const
{
    return carpeta.leer(Nombre);
}

QByteArray BaseMarcha::dorado(const QString &Nombre)
{
    QFile f(QStringLiteral(QT740_TEST_DATA "/trazas/") + Nombre);
    // A missing golden file gives no bytes, so a trace with content fails against it and is kept.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BaseMarcha::comoDorado(const QString &Ruta, const QString &Dorado)
{
    QFile f(Ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << Ruta.toStdString();
    const QByteArray real = f.readAll();
    const QByteArray esperado = dorado(Dorado);
    if (real != esperado) {
        QDir().mkpath(QStringLiteral(QT740_TEST_ARTEFACTS "/trazas"));
        QFile copia(QStringLiteral(QT740_TEST_ARTEFACTS "/trazas/") + Dorado);
        if (copia.open(QIODevice::WriteOnly))
            copia.write(real);
    }
    EXPECT_EQ(real, esperado) << "trace kept in " QT740_TEST_ARTEFACTS "/trazas/"
                              << Dorado.toStdString();
}
