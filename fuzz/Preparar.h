#pragma once
// What every fuzz target needs before its first input: an application
// object (the string table lives in the resources) and the Spanish
// installation's settings, as at start-up.

#include "EstadoProceso.h"
#include "Glob740Idioma.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

inline void PrepararFuzz()
{
    static int argc = 1;
    static char nombre[] = "qt740_fuzz";
    static char *argv[] = {nombre, nullptr};
    static QCoreApplication app(argc, argv);
    EstadoProceso::Reiniciar();
    GLOB740::FijarIdioma(0);
    GLOB740::ConstantesIdioma();
}

// Stops the run at a broken promise, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);         \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
