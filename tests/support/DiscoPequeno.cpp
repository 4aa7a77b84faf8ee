/*
 * Mounts a size-limited tmpfs over a temporary folder, so that a full or read-only disk can be
 * provoked for real. The mount's result, kept in m_montado, decides whether the destructor
 * unmounts and whether soloLectura tries anything.
 */
#include "DiscoPequeno.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

DiscoPequeno::DiscoPequeno(int kilobytes)
{
    const QByteArray opciones = "size=" + QByteArray::number(kilobytes) + "k";
    m_montado = m_dir.isValid() && ::mount("tmpfs",
                                           QFile::encodeName(m_dir.path()).constData(),
                                           "tmpfs",
                                           MS_NOSUID | MS_NODEV,
                                           opciones.constData()) == 0;
}

DiscoPequeno::~DiscoPequeno()
{
    // Unmounts before m_dir removes the folder; MNT_DETACH lets this work even while a file there
    // is still open.
    if (m_montado)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void DiscoPequeno::llenar() const
{
    // Needs the mount: with montado() false the file would grow on the disk that holds the
    // temporary folder.
    const int fd = ::open(QFile::encodeName(ruta(QStringLiteral("relleno"))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND,
                          0644);
    if (fd < 0)
        return;
    // Big pieces first, then single bytes for whatever room is left.
    const QByteArray trozo(4096, 'x');
    while (::write(fd, trozo.constData(), trozo.size()) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

bool DiscoPequeno::soloLectura() const
{
    return m_montado && ::mount("tmpfs",
                                QFile::encodeName(m_dir.path()).constData(),
                                "tmpfs",
                                MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                                nullptr) == 0;
}
