#pragma once
// A small file system of its own (tmpfs) on a temporary folder, to fill up
// or to make read-only, for tests of what the program does when a write
// fails. Mounting needs privileges: where the test cannot mount, montado()
// is false and the test skips itself (GTEST_SKIP).

#include <QString>
#include <QTemporaryDir>

class DiscoPequeno
{
public:
    explicit DiscoPequeno(int kilobytes = 64);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;

    bool montado() const { return m_montado; }
    QString ruta() const { return m_dir.path(); }
    QString ruta(const QString &nombre) const { return m_dir.filePath(nombre); }

    // Fills the disk with one file until not one byte more fits.
    void llenar() const;
    // Mounts it again read-only; false when that fails.
    bool soloLectura() const;

private:
    QTemporaryDir m_dir;
    bool m_montado = false;
};
