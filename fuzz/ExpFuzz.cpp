// Totals exchange lines: a line read whose values fit is written again in
// the own layout and reads back to the same row (the section aside); a
// header is read from any lines without harm.
#include "FicheroExp.h"
#include "FicheroTexto.h"
#include "Preparar.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QString texto = TextoFuzz(datos, largo);
    QStringList lineas = FicheroTexto::partirLineas(texto);
    for (const QString &l : std::as_const(lineas)) {
        FicheroExp::FilaTotal f;
        if (!FicheroExp::LeerLinea(l, f) || !FicheroExp::Cabe(f))
            continue;
        // Negative values have a writing of their own, or none.
        if (f.Grupo < 0 || f.Codi < 0 || f.Hora < 0 || f.Imp < 0 || f.Sco < 0 || f.Pes < 0 ||
            f.Con < 0)
            continue;
        QString escrita;
        FUZZ_CHECK(FicheroExp::TextoLinea(f, false, escrita));
        FicheroExp::FilaTotal g;
        FUZZ_CHECK(FicheroExp::LeerLinea(escrita, g));
        FUZZ_CHECK(g.Tipo == f.Tipo && g.Grupo == f.Grupo && g.Codi == f.Codi && g.Hora == f.Hora &&
                   g.Imp == f.Imp && g.Sco == f.Sco && g.Pes == f.Pes && g.Con == f.Con);
    }
    QString primera;
    qsizetype i = 0;
    FicheroExp::Cabecera cab;
    FicheroExp::LeerCabecera(
        primera,
        [&](QString &s) {
            if (i >= lineas.size())
                return false;
            s = lineas[i++];
            return true;
        },
        cab);
    return 0;
}
