// The one line reader of text files: the whole-file split, the traces and
// the reader that takes a file a piece at a time give the same lines for
// every line end, wherever the pieces cut the file (a CR LF split over two
// pieces included).
#include "FicheroTexto.h"
#include "CarpetaPrueba.h"
#include "FinesDeLinea.h"
#include "TrazaAutomatica.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList leerConLector(const QString &ruta, qsizetype trozo, QList<qint64> *numeros = nullptr)
{
    FicheroTexto::Lector lector(trozo);
    EXPECT_TRUE(lector.Abrir(ruta));
    QStringList lineas;
    while (!lector.Fin() && lineas.size() < 100) {
        lineas << lector.SiguienteTexto();
        if (numeros)
            *numeros << lector.Numero();
    }
    return lineas;
}

} // namespace

TEST(FicheroTexto, EveryReaderTakesEveryLineEnd)
{
    CarpetaPrueba dir;
    for (const FinesDeLinea::Caso &c :
         FinesDeLinea::Casos({u"08:00:00;Sí"_s, u"b"_s, u"ñandú"_s, u"último"_s})) {
        SCOPED_TRACE(c.nombre.toStdString());
        const QString ruta = dir.escribir(u"f.txt"_s, c.bytes);
        EXPECT_EQ(FicheroTexto::partirLineas(QString::fromLatin1(c.bytes)), c.lineas);
        QStringList lineas;
        ASSERT_TRUE(FicheroTexto::leerLineas(ruta, lineas));
        EXPECT_EQ(lineas, c.lineas);
        // The traces of the automatic processes are read the same way.
        EXPECT_EQ(TrazaAutomatica::Leer(ruta), c.lineas);
        for (const qsizetype trozo :
             {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(1) << 16}) {
            SCOPED_TRACE(trozo);
            QList<qint64> numeros;
            EXPECT_EQ(leerConLector(ruta, trozo, &numeros), lineas);
            ASSERT_FALSE(numeros.isEmpty());
            EXPECT_EQ(numeros.first(), 1);
            EXPECT_EQ(numeros.last(), lineas.size());
        }
    }
}

TEST(FicheroTexto, ReaderAtTheEdges)
{
    CarpetaPrueba dir;
    struct Caso
    {
        QByteArray bytes;
        QStringList lineas;
    };
    const Caso casos[] = {
        {"", {}},
        {"\r\n", {u""_s}},
        {"\n", {u""_s}},
        {"\r", {u""_s}},
        {"\r\r\n", {u""_s, u""_s}},
        {"\n\r", {u""_s, u""_s}},
        {"a\r\n\r\n", {u"a"_s, u""_s}},
        {"a", {u"a"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(FicheroTexto::partirLineas(QString::fromLatin1(c.bytes)), c.lineas);
        const QString ruta = dir.escribir(u"f.txt"_s, c.bytes);
        for (const qsizetype trozo : {qsizetype(1), qsizetype(1) << 16})
            EXPECT_EQ(leerConLector(ruta, trozo), c.lineas);
    }

    // No file: at its end, and nothing to give.
    FicheroTexto::Lector lector;
    EXPECT_FALSE(lector.Abrir(dir.ruta(u"no.txt"_s)));
    EXPECT_TRUE(lector.Fin());
    EXPECT_EQ(lector.Siguiente(), QByteArray());
    EXPECT_EQ(lector.Numero(), 0);
}
