// The advertising message rules: line mode texts, the fit test, speed and
// time, the preview text and the scrolling steps.
#include "Publicidad.h"

#include <gtest/gtest.h>

using namespace Publicidad;

TEST(Publicidad, ContinuousTextToLinesAndBack)
{
    const QString texto = QStringLiteral("  PRIMERA LINEA AQUI") +
                          QStringLiteral("SEGUNDA  LINEA      ") + QStringLiteral(" FIN ");
    ASSERT_EQ(texto.size(), 45);
    const QString l = PartirEnLineas(texto);
    EXPECT_EQ(l, QStringLiteral("PRIMERA LINEA AQUI\r\nSEGUNDA  LINEA\r\nFIN\r\n"));
    const QString guardado = TextoLineas(l);
    EXPECT_EQ(guardado.size(), 60);
    EXPECT_EQ(guardado,
              QStringLiteral("PRIMERA LINEA AQUI  SEGUNDA  LINEA      FIN                 "));
    // A last line without CR LF counts; an empty text gives nothing.
    EXPECT_EQ(TextoLineas(QStringLiteral("A\r\nB")),
              QStringLiteral("A") + QString(19, u' ') + QStringLiteral("B") + QString(19, u' '));
    EXPECT_TRUE(TextoLineas(QString()).isEmpty());
    EXPECT_TRUE(PartirEnLineas(QString()).isEmpty());
}

TEST(Publicidad, LinesFitTenLinesOfTwenty)
{
    QString diez;
    for (int i = 0; i < 10; ++i)
        diez += QString(20, u'X') + QStringLiteral("\r\n");
    EXPECT_FALSE(NoCabe(diez));                      // Enter after the tenth line
    EXPECT_TRUE(NoCabe(diez + QStringLiteral("Y"))); // a character on an eleventh
    EXPECT_TRUE(NoCabe(QString(21, u'X')));          // a 21st character
    EXPECT_FALSE(NoCabe(QStringLiteral("\r\n\r\nABC")));
}

TEST(Publicidad, SpeedAndTimeRoundHalvesToEven)
{
    EXPECT_EQ(TiempoEfectivo(0), 99);
    EXPECT_EQ(TiempoEfectivo(7), 7);
    EXPECT_EQ(VelocidadDeTiempo(99), 1);
    EXPECT_EQ(VelocidadDeTiempo(3), 33);
    EXPECT_EQ(TiempoDeVelocidad(100), 1);
    EXPECT_EQ(TiempoDeVelocidad(1), 100);
    EXPECT_EQ(TiempoDeVelocidad(40), 2); // 2.5
    EXPECT_EQ(TiempoDeVelocidad(8), 12); // 12.5
    EXPECT_EQ(TiempoDeVelocidad(16), 6); // 6.25
}

TEST(Publicidad, PreviewTextFillsTheDisplay)
{
    EXPECT_EQ(TextoVista(QStringLiteral("HOLA!")), QByteArray("HOLA!HOLA!HOLA!HOLA!"));
    EXPECT_EQ(TextoVista(QString(21, u'A')).size(), 21);
    EXPECT_TRUE(TextoVista(QString()).isEmpty());
    // The device's own characters: a base-line scale shows Ñ in the place of "\".
    EXPECT_EQ(TextoVista(QStringLiteral("AÑO")).left(3), QByteArray("A\\O"));
}

TEST(Publicidad, ScrollingSteps)
{
    std::vector<int> izq{0, 25, 50};
    Rodar(0, izq);
    EXPECT_EQ(izq, (std::vector<int>{50, 0, 25}));
    std::vector<int> dch{0, 25, 50};
    Rodar(1, dch);
    EXPECT_EQ(dch, (std::vector<int>{25, 50, 0}));

    std::vector<int> lin;
    for (int i = 0; i < 40; ++i)
        lin.push_back(i);
    Rodar(2, lin);
    EXPECT_EQ(lin[0], 20); // picture 1 takes the old edge of picture 21
    EXPECT_EQ(lin[20], 0); // picture 21 that of picture 1
    std::vector<int> vacio;
    Rodar(0, vacio);
    EXPECT_TRUE(vacio.empty());
}
