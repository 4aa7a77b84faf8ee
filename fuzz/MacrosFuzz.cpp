// Macro files: a text that loads is written, the written text loads again
// and writes again to the same text.
#include "Macros.h"
#include "Preparar.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QString texto = TextoFuzz(datos, largo);
    QVariant tareas, horarios;
    if (!Macros::LeerMacro(texto, tareas, horarios))
        return 0;
    const QString escrito = Macros::TextoMacro(tareas, horarios);
    QVariant otras, otrosHorarios;
    FUZZ_CHECK(Macros::LeerMacro(escrito, otras, otrosHorarios));
    FUZZ_CHECK(Macros::TextoMacro(otras, otrosHorarios) == escrito);
    return 0;
}
