// The program's error guard: an error a slot lets out is shown through
// Dialogos, and the events after it are still delivered.
#include "Aplicacion.h"
#include "Glob740Textos.h"
#include "db/ErrorBD.h"

#include "Espera.h"
#include "Guion.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <stdexcept>

TEST(Guardia, AnErrorFromASlotIsShownAndTheProgramGoesOn)
{
    // The cast gives null for a plain QCoreApplication, and the rest is pointless without the
    // guard of Aplicacion.
    ASSERT_NE(dynamic_cast<Aplicacion *>(QCoreApplication::instance()), nullptr);
    Guion guion;
    QTimer disparo;
    disparo.setSingleShot(true);
    int vez = 0;
    // The count goes up before the throw, so the wait below sees the shot even when the slot
    // fails. Shots 1 to 3 throw three different types; the fourth returns normally.
    QObject::connect(&disparo, &QTimer::timeout, &disparo, [&] {
        ++vez;
        if (vez == 1)
            throw ErrorBD(ErrorBD::ClaveDuplicada, QStringLiteral("UNIQUE constraint failed"));
        if (vez == 2)
            throw ErrorVB(ErrorVB::Desbordamiento);
        if (vez == 3)
            throw std::runtime_error("sin memoria para el listado");
    });
    int entregados = 0;
    for (int i = 0; i < 4; ++i) {
        disparo.start(0);
        ASSERT_TRUE(esperarHasta([&] { return vez == i + 1; }, 5000));
        // Queued only after the throw, this event proves that the loop still delivers.
        QTimer::singleShot(0, &disparo, [&] { ++entregados; });
        ASSERT_TRUE(esperarHasta([&] { return entregados == i + 1; }, 5000));
    }
    EXPECT_EQ(guion.textos(),
              (QStringList{GLOB740::CargaTexto(10012),
                           QStringLiteral("( 6)-Desbordamiento"),
                           QStringLiteral("sin memoria para el listado")}));
    // The assertion stops the test before index 2 is read from a shorter list.
    ASSERT_EQ(guion.preguntas().size(), 3);
    EXPECT_EQ(guion.preguntas()[2].estilo, Dialogos::vbCritical);
}
