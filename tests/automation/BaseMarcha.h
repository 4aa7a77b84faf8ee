#pragma once
// The runner's bench: a home folder with a database, the program in Spanish
// on a set clock, the recording stand-ins of the task windows, and a runner
// whose ticks the test calls.

#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "Guion.h"
#include "MarchaMacro.h"
#include "Suplentes.h"
#include "db/BaseDatos.h"

#include <gtest/gtest.h>

#include <memory>

class BaseMarcha : public ::testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // The task records of a macro text (they must load).
    static QVariant tareas(const QString &Texto);
    // A new runner on the stand-ins.
    MarchaMacro &marcha();
    void rehacer();
    // Loads the macro into the runner and ticks until it has finished (one
    // tick past state 8), stopped, or is held; false when it did not within
    // n ticks.
    bool
    correr(const QString &Texto, const QString &Proceso = QStringLiteral("TABLA"), int n = 200);
    bool ticsHasta(const std::function<bool()> &cond, int n = 200);
    // The bytes of a file of the home folder, and of a golden file.
    QByteArray leer(const QString &Nombre) const;
    static QByteArray dorado(const QString &Nombre);
    // Compares a trace with its golden file; on a difference the trace is
    // kept with the test artefacts.
    void comoDorado(const QString &Ruta, const QString &Dorado);

    CarpetaPrueba carpeta;
    ConLocale espanol{kEspana};
    Guion guion;
    BaseDatos db;
    Suplentes suplentes;
    std::unique_ptr<MarchaMacro> m_marcha;
    bool descargado = false;
};
