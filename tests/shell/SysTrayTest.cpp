/*
 * Feeds numeric mouse messages straight into SysTray::recibir and checks which of three signals
 * comes out and with which button. A table of message, signal name and button drives one
 * parameterised test, and two plain tests cover messages that arrive while a handler runs and the
 * length of the tip. The signals are counted or handled inside the call to recibir, so the checks
 * follow it directly without running an event loop.
 */
#include "SysTray.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

struct CasoMensaje
{
    int mensaje;
    const char *evento; // "" when the message raises nothing
    int boton;
};

// How CTest and failure messages name a case.
void PrintTo(const CasoMensaje &c, std::ostream *os)
{
    *os << c.mensaje << " -> " << (*c.evento ? c.evento : "nothing") << " " << c.boton;
}

class Mensajes : public ::testing::TestWithParam<CasoMensaje>
{
};

} // namespace

TEST_P(Mensajes, BecomeTheirEvents)
{
    const CasoMensaje c = GetParam();
    SysTray t;
    QSignalSpy dbl(&t, &SysTray::DblClick);
    QSignalSpy down(&t, &SysTray::MouseDown);
    QSignalSpy up(&t, &SysTray::MouseUp);
    t.recibir(c.mensaje);
    const QString e = QLatin1String(c.evento);
    // All three spies are checked for every message, so an extra signal fails as much as a missing
    // one: 513 needs one MouseDown and no DblClick or MouseUp.
    EXPECT_EQ(dbl.size(), e == QLatin1String("DblClick") ? 1 : 0);
    EXPECT_EQ(down.size(), e == QLatin1String("MouseDown") ? 1 : 0);
    EXPECT_EQ(up.size(), e == QLatin1String("MouseUp") ? 1 : 0);
    // Only a spy that caught something is asked for its button, so the 0 in the silent rows is
    // never compared.
    for (QSignalSpy *s : {&dbl, &down, &up}) {
        if (!s->isEmpty()) {
            EXPECT_EQ(s->first().first().toInt(), c.boton);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tabla,
                         Mensajes,
                         ::testing::Values(CasoMensaje{513, "MouseDown", 1},
                                           CasoMensaje{514, "MouseUp", 1},
                                           CasoMensaje{515, "DblClick", 1},
                                           CasoMensaje{516, "MouseDown", 2},
                                           CasoMensaje{517, "MouseUp", 2},
                                           CasoMensaje{518, "DblClick", 2},
                                           // Plain pointer moves (512) and any
                                           // other number raise nothing.
                                           CasoMensaje{512, "", 0},
                                           CasoMensaje{519, "", 0},
                                           CasoMensaje{40, "", 0}),
                         [](const auto &i) { return std::to_string(i.param.mensaje); });

TEST(SysTray, MessagesWhileAHandlerRunsAreIgnored)
{
    SysTray t;
    int dobles = 0;
    int bajadas = 0;
    QObject::connect(&t, &SysTray::MouseDown, [&] { ++bajadas; });
    QObject::connect(&t, &SysTray::DblClick, [&](int) {
        ++dobles;
        // A handler that pumps events may see further tray messages.
        t.recibir(SysTray::WM_LBUTTONDBLCLK);
        t.recibir(SysTray::WM_LBUTTONDOWN);
    });
    t.recibir(SysTray::WM_LBUTTONDBLCLK);
    EXPECT_EQ(dobles, 1);
    EXPECT_EQ(bajadas, 0);
    // The same message that was dropped inside the handler counts now, which shows that the block
    // ends when the handler returns.
    t.recibir(SysTray::WM_LBUTTONDOWN);
    EXPECT_EQ(bajadas, 1);
}

TEST(SysTray, TipKeepsAtMost63Characters)
{
    SysTray t;
    const QString corto(63, QLatin1Char('x'));
    t.IniSysTray(QIcon(), corto);
    EXPECT_EQ(t.tip(), corto);
    // 65 characters go in and the first 63 must come out, the same text as before.
    t.TipSysTray(corto + QStringLiteral("yz"));
    EXPECT_EQ(t.tip(), corto);
    EXPECT_TRUE(t.activo());
    t.FinSysTray();
    EXPECT_FALSE(t.activo());
}
