// Closing the main window: the communication manager is asked first; only a
// close that will really happen stops the captures, unloads the other
// windows (all but the scheduler), removes the tray icon and saves.
#include "CarpetaPrueba.h"
#include "Controles.h"
#include "GestCommIf.h"
#include "GestorQuieto.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Ini.h"
#include "Glob740Ventanas.h"
#include "Main740.h"
#include "OnLineIf.h"
#include "SysTray.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

QStringList registro; // what happened, in order

class GestorFalso : public GestorQuieto
{
public:
    bool cargado = true;
    bool rechaza = true;
    bool Cargado() const override { return cargado; }
    void Descargar() override
    {
        registro << QStringLiteral("gestcomm");
        if (!rechaza)
            cargado = false;
    }
};

// A capture that needs a moment to close its link, as a real one does; a
// stuck one never answers; a vanishing one is destroyed without leaving the
// collection.
enum class Comportamiento { Normal, Atascada, Desaparece };

class CapturaFalsa : public QWidget, public OnLineIf
{
public:
    CapturaFalsa(const QString &clave, Comportamiento c = Comportamiento::Normal)
        : m_clave(clave)
        , m_comportamiento(c)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        GLOB740::CapturasActivas.insert(clave, this);
    }
    void SuspenderCaptura(bool ParaSiempre) override
    {
        registro << QStringLiteral("suspender %1 %2").arg(m_clave).arg(ParaSiempre);
        switch (m_comportamiento) {
        case Comportamiento::Atascada:
            return;
        case Comportamiento::Desaparece:
            QTimer::singleShot(30, this, [this] { deleteLater(); });
            return;
        case Comportamiento::Normal:
            QTimer::singleShot(30, this, [this] {
                GLOB740::CapturasActivas.remove(m_clave);
                close();
            });
            return;
        }
    }

private:
    QString m_clave;
    Comportamiento m_comportamiento;
};

class Obstinada : public QWidget
{
protected:
    void closeEvent(QCloseEvent *e) override
    {
        registro << QStringLiteral("obstinada");
        e->ignore();
    }
};

class Cierre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registro.clear();
        GLOB740::DirTrabajo = carpeta.ruta();
        SysTray::fingirDisponible(true);
        GestCommIf::Registrar(&gestor);
        m = Main740::Instancia();
        m->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    }
    void TearDown() override
    {
        delete Main740::Existente();
        GestCommIf::Registrar(nullptr);
        GLOB740::CapturasActivas.clear();
        SysTray::fingirDisponible(std::nullopt);
        Main740::setEsperaCapturas(60000);
    }

    CarpetaPrueba carpeta;
    GestorFalso gestor;
    QPointer<Main740> m;
};

} // namespace

TEST_F(Cierre, RefusedByTheManagerChangesNothingThenCloses)
{
    auto *captura = new CapturaFalsa(QStringLiteral("0012"));
    QWidget otra;
    otra.setAttribute(Qt::WA_QuitOnClose, false);
    otra.show();
    QWidget cronos;
    cronos.setObjectName(QStringLiteral("Cronos"));
    cronos.show();

    EXPECT_FALSE(m->close());
    EXPECT_EQ(registro, QStringList{QStringLiteral("gestcomm")});
    EXPECT_FALSE(QFile::exists(GLOB740::RutaIni()));
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->Cargado());
    EXPECT_TRUE(control<SysTray>(m, "syst")->activo());
    EXPECT_EQ(GLOB740::CapturasEnMarcha(), 1);
    EXPECT_TRUE(otra.isVisible());

    gestor.rechaza = false;
    registro.clear();
    EXPECT_TRUE(m->close());
    EXPECT_EQ(registro,
              (QStringList{QStringLiteral("gestcomm"), QStringLiteral("suspender 0012 0")}));
    EXPECT_EQ(GLOB740::CapturasEnMarcha(), 0);
    EXPECT_FALSE(otra.isVisible());
    // The scheduler stays, and keeps the program running.
    EXPECT_TRUE(cronos.isVisible());
    EXPECT_FALSE(m->Cargado());
    EXPECT_EQ(m->findChild<SysTray *>(), nullptr);
    Q_UNUSED(captura);

    // The settings were written on the real close, and only then.
    EXPECT_EQ(GLOB740::RutaIni(), carpeta.ruta(QStringLiteral("QT740.INI")));
    ASSERT_TRUE(QFile::exists(GLOB740::RutaIni()));
    EXPECT_TRUE(carpeta.leer(QStringLiteral("QT740.INI")).startsWith("HomeDir= "));
    QFile::remove(GLOB740::RutaIni());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m.isNull());
    EXPECT_FALSE(QFile::exists(GLOB740::RutaIni()));
}

TEST_F(Cierre, WithoutManagerOrCapturesClosesAtOnce)
{
    gestor.cargado = false;
    EXPECT_TRUE(m->close());
    EXPECT_TRUE(registro.isEmpty());
    EXPECT_FALSE(m->Cargado());
}

TEST_F(Cierre, AWindowThatRefusesToCloseCancelsBeforeTheCapturesStop)
{
    gestor.rechaza = false;
    new CapturaFalsa(QStringLiteral("0003"));
    Obstinada obstinada;
    obstinada.show();
    EXPECT_FALSE(m->close());
    EXPECT_EQ(registro, (QStringList{QStringLiteral("gestcomm"), QStringLiteral("obstinada")}));
    EXPECT_TRUE(m->Cargado());
    EXPECT_TRUE(control<SysTray>(m, "syst")->activo());
    EXPECT_EQ(GLOB740::CapturasEnMarcha(), 1);
}

TEST_F(Cierre, ACaptureThatNeverStopsIsUnloadedAfterTheWait)
{
    gestor.cargado = false;
    Main740::setEsperaCapturas(50);
    QPointer<CapturaFalsa> atascada =
        new CapturaFalsa(QStringLiteral("0007"), Comportamiento::Atascada);
    atascada->show();
    EXPECT_TRUE(m->close());
    EXPECT_EQ(registro, QStringList{QStringLiteral("suspender 0007 0")});
    EXPECT_TRUE(!atascada || !atascada->isVisible());
    EXPECT_FALSE(m->Cargado());
}

TEST_F(Cierre, TheWaitEndsWhenTheLastCaptureGoesEvenWithoutLeaving)
{
    gestor.cargado = false;
    new CapturaFalsa(QStringLiteral("0001"));
    QPointer<CapturaFalsa> desaparece =
        new CapturaFalsa(QStringLiteral("0002"), Comportamiento::Desaparece);
    // The wait is told by the collection when a capture goes, not by its
    // limit: far from the limit, closing is over as soon as both have gone.
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_TRUE(m->close());
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_TRUE(desaparece.isNull());
    EXPECT_EQ(GLOB740::CapturasEnMarcha(), 0);
    EXPECT_FALSE(m->Cargado());
}
