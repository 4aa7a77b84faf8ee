// Label field lists: any CAMPOS text read is written as lines of exactly 15
// characters, which read back and write again to the same text; the
// clipboard check takes any text without harm.
#include "ListaCampos.h"
#include "Preparar.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QString texto = TextoFuzz(datos, largo);
    Etiquetas::ListaCampos lista;
    lista.CargaCampos(texto);
    QString escrito;
    if (lista.TextoCampos(escrito)) {
        for (const QString &l : escrito.split(QStringLiteral("\r\n"))) {
            FUZZ_CHECK(l.isEmpty() || l.size() == 15);
        }
        Etiquetas::ListaCampos otra;
        otra.CargaCampos(escrito);
        QString otraVez;
        FUZZ_CHECK(otra.TextoCampos(otraVez));
        FUZZ_CHECK(otraVez == escrito);
    }
    QString campos, juego;
    Etiquetas::ListaCampos::LeePortapapeles(texto, campos, juego);
    return 0;
}
