// The line reader: the whole-text split and the reader that takes a file a
// piece at a time give the same lines, whatever the bytes and the piece size.
#include "Cp1252.h"
#include "FicheroTexto.h"
#include "Preparar.h"

#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    static QTemporaryDir dir;
    if (largo == 0)
        return 0;
    const qsizetype trozo = datos[0] % 8 + 1;
    const QByteArray bytes(reinterpret_cast<const char *>(datos) + 1, qsizetype(largo - 1));
    const QString ruta = dir.filePath(QStringLiteral("f.txt"));
    FUZZ_CHECK(FicheroTexto::escribir(ruta, Cp1252::aTexto(bytes)));

    const QStringList todas = FicheroTexto::partirLineas(Cp1252::aTexto(bytes));
    FicheroTexto::Lector lector(trozo);
    FUZZ_CHECK(lector.Abrir(ruta));
    QStringList leidas;
    while (!lector.Fin())
        leidas << lector.SiguienteTexto();
    FUZZ_CHECK(leidas == todas);
    FUZZ_CHECK(lector.Numero() == todas.size());
    for (const QString &l : todas)
        FUZZ_CHECK(!l.contains(u'\r') && !l.contains(u'\n'));
    return 0;
}
