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

namespace {

// Where the line that starts at desde ends: the position of its first CR or
// LF (or the size of t when there is none).
template<typename Texto> qsizetype finDeLinea(const Texto &t, qsizetype desde)
{
    const qsizetype n = t.size();
    qsizetype i = desde;
    while (i < n && t[i] != u'\r' && t[i] != u'\n')
        ++i;
    return i;
}

// Whether the end of line at fin is CR LF, two characters.
template<typename Texto> bool esCrLf(const Texto &t, qsizetype fin)
{
    return t[fin] == u'\r' && fin + 1 < t.size() && t[fin + 1] == u'\n';
}

} // namespace

QStringList partirLineas(const QString &texto)
{
    QStringList lineas;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    while (inicio < n) {
        const qsizetype fin = finDeLinea(texto, inicio);
        lineas << texto.mid(inicio, fin - inicio);
        inicio = fin >= n ? n : fin + (esCrLf(texto, fin) ? 2 : 1);
    }
    return lineas;
}

Lector::Lector(qsizetype trozo)
    : m_trozo(trozo > 0 ? trozo : 1)
{}

bool Lector::Abrir(const QString &ruta)
{
    Cerrar();
    m_fichero.setFileName(ruta);
    return m_fichero.open(QIODevice::ReadOnly);
}

void Lector::Cerrar()
{
    if (m_fichero.isOpen())
        m_fichero.close();
    m_buf.clear();
    m_pos = 0;
    m_numero = 0;
}

bool Lector::llenar()
{
    if (!m_fichero.isOpen() || m_fichero.atEnd())
        return false;
    const QByteArray mas = m_fichero.read(m_trozo);
    if (mas.isEmpty())
        return false;
    m_buf.remove(0, m_pos);
    m_pos = 0;
    m_buf += mas;
    return true;
}

bool Lector::Fin()
{
    return m_pos >= m_buf.size() && !llenar();
}

QByteArray Lector::Siguiente()
{
    if (Fin())
        return {};
    qsizetype fin = finDeLinea(m_buf, m_pos);
    while (fin >= m_buf.size()) {
        const qsizetype hecho = fin - m_pos;
        if (!llenar())
            break;
        fin = finDeLinea(m_buf, m_pos + hecho);
    }
    const QByteArray linea = m_buf.mid(m_pos, fin - m_pos);
    ++m_numero;
    if (fin >= m_buf.size()) {
        m_pos = m_buf.size();
        return linea;
    }
    // A CR that closes what was read so far may be the first half of CR LF.
    if (fin + 1 >= m_buf.size() && m_buf[fin] == '\r') {
        const qsizetype desde = fin - m_pos;
        llenar();
        fin = m_pos + desde;
    }
    m_pos = fin + (esCrLf(m_buf, fin) ? 2 : 1);
    return linea;
}

QString Lector::SiguienteTexto()
{
    return Cp1252::aTexto(Siguiente());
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
