#pragma once
// What every fuzz target needs before its first input: an application
// object (the string table lives in the resources) and the Spanish
// installation's settings, as at start-up; and the input as the text of a
// Windows-1252 file. Each target is one source file that includes this once.

#include "Cp1252.h"
#include "EstadoProceso.h"
#include "Glob740Idioma.h"

#include <QCoreApplication>

#include <cstdint>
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

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    PrepararFuzz();
    return 0;
}

// The input's bytes, as a file of the program's would be read.
inline QString TextoFuzz(const uint8_t *datos, size_t largo)
{
    return Cp1252::aTexto(QByteArray(reinterpret_cast<const char *>(datos), qsizetype(largo)));
}

// Stops the run at a broken promise, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);         \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
