/*
 * Joins and splits paths purely as text, without looking at the disk; "/" is the only separator it
 * adds or cuts at.
 */
#include "Glob740Rutas.h"

#include "Glob740AjustesRutas.h"

using namespace Qt::StringLiterals;

namespace GLOB740 {

QString RutaCompleta(const QString &nombre, const QString &carpeta)
{
    QString r = carpeta.isEmpty() ? DirTrabajo : carpeta;
    if (!r.endsWith(u'/'))
        r += u'/';
    return r + nombre;
}

QString RutaSalida(const QString &nombre)
{
    if (nombre.isEmpty() || nombre.contains(u'/') || nombre.contains(u'\\') ||
        nombre.contains(u".."))
        return {};
    // A lone "." passes the test above but names the folder itself.
    if (nombre == u"."_s)
        return {};
    for (QChar c : nombre)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    return RutaCompleta(nombre);
}

QString NombreDeFichero(const QString &ruta)
{
    // With no "/", lastIndexOf gives -1, so mid(0) keeps the whole text.
    return ruta.mid(ruta.lastIndexOf(u'/') + 1);
}

QString NombreSinExtension(const QString &ruta)
{
    // Folder removed first, so its dots don't count: "a.b/c.txt" gives "c".
    const QString nombre = NombreDeFichero(ruta);
    const qsizetype punto = nombre.indexOf(u'.');
    return punto < 0 ? nombre : nombre.left(punto);
}

} // namespace GLOB740
