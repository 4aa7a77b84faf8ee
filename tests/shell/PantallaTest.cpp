// The main window on the screen it is on: whatever panel is shown, it covers
// the screen's free area and no more, with the exit button and the bottom
// band on it, and a panel too long for the screen scrolls. CTest runs these
// once more on a 1280x800 and on a 1024x600 screen, made by the offscreen
// platform from a configuration file.
#include "Controles.h"
#include "VentanaMain740.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

namespace {

// The screen size the platform was configured with, when it was.
QSize pantallaPedida()
{
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("configfile=([^:]+)")).match(plataforma);
    if (!m.hasMatch())
        return {};
    QFile f(m.captured(1));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject p =
        QJsonDocument::fromJson(f.readAll())[QLatin1String("screens")][0].toObject();
    return {p[QLatin1String("width")].toInt(), p[QLatin1String("height")].toInt()};
}

class Pantalla : public VentanaMain740
{
};

// The part of w that shows inside the window, in the window's coordinates.
QRect enVentana(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

} // namespace

TEST_F(Pantalla, TheWindowFitsTheScreenWhateverPanelIsShown)
{
    // More personal entries than any screen here has room for.
    QVariantList personales;
    for (int k = 0; k < 20; ++k)
        personales << QVariant(
            QStringList{QStringLiteral("Proceso %1").arg(k), QStringLiteral("P%1").arg(k)});
    GLOB740::MenuPersonal = personales;
    for (const EntradasMenu::Entrada &e : EntradasMenu::Entradas())
        if (e.accion == EntradasMenu::Accion::AbrirVentana)
            EntradasMenu::Registrar(e.Index, [](QWidget *) {});

    Main740 *m = mostrar();
    const QSize pedida = pantallaPedida();
    if (pedida.isValid()) {
        ASSERT_EQ(m->screen()->size(), pedida);
    }
    const QRect zona = m->screen()->availableGeometry();
    auto *FrmSalir = control(m, "FrmSalir");
    auto *SSPanel1 = control(m, "SSPanel1");

    auto comprobar = [&](int panel) {
        ASSERT_EQ(m->PanelVisible(), panel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // It covers the screen's free area, no more.
        EXPECT_EQ(m->frameGeometry(), zona) << "panel " << panel;
        EXPECT_TRUE(m->rect().contains(enVentana(FrmSalir))) << "panel " << panel;
        EXPECT_TRUE(m->rect().contains(enVentana(SSPanel1))) << "panel " << panel;
    };
    // Each sub-panel and back: showing the main panel again after a
    // sub-panel is when the window used to grow.
    comprobar(1);
    for (int panel : {2, 3}) {
        QTest::mouseClick(imgMnu(m, panel + 4), Qt::LeftButton);
        comprobar(panel);
        QTest::mouseClick(control(m, QStringLiteral("lbTtlo%1").arg(panel)), Qt::LeftButton);
        comprobar(1);
    }
    QTest::mouseClick(lbMnu(m, 17), Qt::LeftButton);
    comprobar(4);

    // The last personal entry is reached by scrolling its panel.
    QLabel *ultima = lbMnu(m, 37);
    auto *desplazable = control<QScrollArea>(control(m, "FrmMnu4"), "desplazable");
    desplazable->ensureWidgetVisible(ultima);
    EXPECT_FALSE(ultima->visibleRegion().isEmpty());
    EXPECT_TRUE(m->rect().contains(enVentana(ultima)));

    QTest::mouseClick(control(m, "imgTtlo4"), Qt::LeftButton);
    comprobar(1);
}
