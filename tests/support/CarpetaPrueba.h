#pragma once
// A temporary folder for one test, removed afterwards. It also becomes the
// process's current folder for the test's lifetime (the program reads
// QT740.INI from its current folder), restored on destruction.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

class CarpetaPrueba
{
public:
    CarpetaPrueba();
    ~CarpetaPrueba();
    CarpetaPrueba(const CarpetaPrueba &) = delete;
    CarpetaPrueba &operator=(const CarpetaPrueba &) = delete;

    QString ruta() const { return m_dir.path(); }
    QString ruta(const QString &nombre) const { return m_dir.filePath(nombre); }

    // Writes bytes to a file in the folder; returns its full path.
    QString escribir(const QString &nombre, const QByteArray &bytes) const;
    QByteArray leer(const QString &nombre) const;

private:
    QTemporaryDir m_dir;
    QString m_anterior;
};
