#include "LineaSerie.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

LineaSerie::~LineaSerie() = default;

std::optional<AjustesSerie> AjustesSerie::leer(const QString &texto)
{
    const QStringList campos = texto.split(QLatin1Char(','));
    if (campos.size() != 4)
        return std::nullopt;

    AjustesSerie a;
    bool ok = false;
    const QString baudios = campos[0].trimmed();
    a.baudios = baudios.toInt(&ok);
    if (!ok || a.baudios <= 0 || baudios.startsWith(QLatin1Char('+')))
        return std::nullopt;

    const QString paridad = campos[1].trimmed().toUpper();
    if (paridad == u"N")
        a.paridad = Ninguna;
    else if (paridad == u"E")
        a.paridad = Par;
    else if (paridad == u"O")
        a.paridad = Impar;
    else if (paridad == u"M")
        a.paridad = Marca;
    else if (paridad == u"S")
        a.paridad = Espacio;
    else
        return std::nullopt;

    const QString datos = campos[2].trimmed();
    if (datos.size() != 1 || datos[0] < QLatin1Char('5') || datos[0] > QLatin1Char('8'))
        return std::nullopt;
    a.bitsDatos = datos[0].digitValue();

    const QString parada = campos[3].trimmed();
    if (parada == u"1")
        a.parada = Uno;
    else if (parada == u"1.5")
        a.parada = UnoYMedio;
    else if (parada == u"2")
        a.parada = Dos;
    else
        return std::nullopt;
    return a;
}

namespace Nodrax {

namespace {
QString &carpeta()
{
    static QString c;
    return c;
}
} // namespace

void fijarCarpetaPuertos(const QString &c)
{
    carpeta() = c;
}

QString carpetaPuertos()
{
    return carpeta();
}

QString dispositivoPuerto(int canal)
{
    if (!carpeta().isEmpty()) {
        const QString enlace = QDir(carpeta()).filePath(QStringLiteral("COM%1").arg(canal));
        // A link counts even when it points nowhere: the port the user chose is
        // missing, and opening it must fail rather than fall back to another.
        const QFileInfo info(enlace);
        if (info.isSymLink() || info.exists())
            return enlace;
    }
    return QStringLiteral("/dev/ttyS%1").arg(canal - 1);
}

} // namespace Nodrax
