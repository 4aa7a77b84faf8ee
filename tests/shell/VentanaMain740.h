#pragma once
// The fixture of the main window's tests: a working folder of its own, a
// tray to hide in, and nothing left behind (the window, the openers
// registered, the personal entries).

#include "CarpetaPrueba.h"
#include "EntradasMenu.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesVarios.h"
#include "Main740.h"
#include "SysTray.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

class VentanaMain740 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLOB740::DirTrabajo = carpeta.ruta();
        SysTray::fingirDisponible(true);
    }
    void TearDown() override
    {
        delete Main740::Existente();
        SysTray::fingirDisponible(std::nullopt);
        GLOB740::MenuPersonal = QVariant();
    }

    // The main window, shown and active.
    Main740 *mostrar()
    {
        Main740 *m = Main740::Instancia();
        m->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
        m->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m));
        return m;
    }

    // True when the window has really gone: a closed window deletes itself
    // once the deferred deletions run.
    static bool cerrada()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !Main740::Existente();
    }

    // Two personal entries: entry 17 leads to the personal panel.
    static void dosPersonales()
    {
        GLOB740::MenuPersonal =
            QVariantList{QStringList{QStringLiteral("Cierre"), QStringLiteral("CIERRE")},
                         QStringList{QStringLiteral("Precios"), QStringLiteral("PRECIOS")}};
    }

    CarpetaPrueba carpeta;
};
