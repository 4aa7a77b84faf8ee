/*
 * Gives a test a temporary current folder and file helpers that report no error: escribir returns
 * the path even when the file could not be opened, and leer then gives empty bytes.
 */
#include "CarpetaPrueba.h"

#include "Main7401.h"

#include <QFile>
#include <QFileInfo>

CarpetaPrueba::CarpetaPrueba()
    : m_anterior(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

CarpetaPrueba::~CarpetaPrueba()
{
    // A start-up run in the folder holds its lock file; the folder goes away.
    MAIN7401::SoltarCarpeta();
    // Leaves the folder before m_dir's destructor, which runs after this body, removes it.
    QDir::setCurrent(m_anterior);
}

QString CarpetaPrueba::escribir(const QString &nombre, const QByteArray &bytes) const
{
    const QString p = ruta(nombre);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return p;
}

QByteArray CarpetaPrueba::leer(const QString &nombre) const
{
    QFile f(ruta(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
