#include "FicheroTexto.h"

#include "Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FicheroTexto {

bool leer(const QString &ruta, QString &texto)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    texto = Cp1252::aTexto(f.readAll());
    return f.error() == QFileDevice::NoError;
}

QStringList partirLineas(const QString &texto)
{
    QStringList lineas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            lineas << texto.mid(inicio, i - inicio);
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            inicio = i + 1;
        }
    }
    if (inicio < n)
        lineas << texto.mid(inicio);
    return lineas;
}

bool leerLineas(const QString &ruta, QStringList &lineas)
{
    QString texto;
    if (!leer(ruta, texto))
        return false;
    lineas = partirLineas(texto);
    return true;
}

namespace {

int numeroDeError(const QFileDevice &f)
{
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return 70;
    case QFileDevice::ResourceError:
    case QFileDevice::WriteError:
        return 61;
    default:
        break;
    }
    return QFileInfo(QFileInfo(f.fileName()).absolutePath()).isDir() ? 75 : 76;
}

} // namespace

bool escribir(const QString &ruta, const QString &texto)
{
    int numero = 0;
    return escribir(ruta, texto, numero);
}

bool escribir(const QString &ruta, const QString &texto, int &numeroError)
{
    numeroError = 0;
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) {
        numeroError = numeroDeError(f);
        return false;
    }
    const QByteArray bytes = Cp1252::aBytes(texto);
    // The bytes may sit in the file's buffer until the flush, and a disk
    // that fills up fails only there; commit() alone can still rename the
    // short temporary file over the old one. So every step is checked, and
    // on any failure the write is cancelled and the old file stays whole.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        numeroError = numeroDeError(f);
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        numeroError = numeroDeError(f);
        return false;
    }
    return true;
}

bool escribirLineas(const QString &ruta, const QStringList &lineas)
{
    QString texto;
    for (const QString &l : lineas) {
        texto += l;
        texto += QStringLiteral("\r\n");
    }
    return escribir(ruta, texto);
}

} // namespace FicheroTexto
