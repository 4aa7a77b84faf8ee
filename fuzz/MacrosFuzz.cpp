// Macro files: a text that loads is written, the written text loads again
// and writes again to the same text.
#include "Cp1252.h"
#include "Macros.h"
#include "Preparar.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    PrepararFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QString texto =
        Cp1252::aTexto(QByteArray(reinterpret_cast<const char *>(datos), qsizetype(largo)));
    QVariant tareas, horarios;
    if (!Macros::LeerMacro(texto, tareas, horarios))
        return 0;
    const QString escrito = Macros::TextoMacro(tareas, horarios);
    QVariant otras, otrosHorarios;
    FUZZ_CHECK(Macros::LeerMacro(escrito, otras, otrosHorarios));
    FUZZ_CHECK(Macros::TextoMacro(otras, otrosHorarios) == escrito);
    return 0;
}
