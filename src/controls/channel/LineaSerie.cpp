/*
 * Parses the serial settings text and maps port numbers to Linux device paths. The parser checks
 * the four fields in order and stops at the first bad one, so the caller gets a complete set or
 * nothing. The path lookup reads one folder shared by the whole process, so a change of folder
 * affects only later lookups.
 */
#include "LineaSerie.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

LineaSerie::~LineaSerie() = default;

std::optional<AjustesSerie> AjustesSerie::leer(const QString &texto)
{
    const QStringList campos = texto.split(QLatin1Char(','));
    // Empty fields count: "9600,N,8," still splits into four and is refused at the stop bits.
    if (campos.size() != 4)
        return std::nullopt;

    AjustesSerie a;
    bool ok = false;
    const QString baudios = campos[0].trimmed();
    a.baudios = baudios.toInt(&ok);
    // toInt() accepts a leading plus sign, so "+9600" has to be refused separately.
    if (!ok || a.baudios <= 0 || baudios.startsWith(QLatin1Char('+')))
        return std::nullopt;

    static const QHash<QString, Paridad> paridades = {{QStringLiteral("N"), Ninguna},
                                                      {QStringLiteral("E"), Par},
                                                      {QStringLiteral("O"), Impar},
                                                      {QStringLiteral("M"), Marca},
                                                      {QStringLiteral("S"), Espacio}};
    const auto paridad = paridades.constFind(campos[1].trimmed().toUpper());
    if (paridad == paridades.cend())
        return std::nullopt;
    a.paridad = *paridad;

    const QString datos = campos[2].trimmed();
    if (datos.size() != 1 || datos[0] < QLatin1Char('5') || datos[0] > QLatin1Char('8'))
        return std::nullopt;
    a.bitsDatos = datos[0].digitValue();

    static const QHash<QString, Parada> paradas = {
        {QStringLiteral("1"), Uno}, {QStringLiteral("1.5"), UnoYMedio}, {QStringLiteral("2"), Dos}};
    const auto parada = paradas.constFind(campos[3].trimmed());
    if (parada == paradas.cend())
        return std::nullopt;
    a.parada = *parada;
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
        // exists() follows the link and is false when its target is missing, hence the separate
        // isSymLink() test.
        if (info.isSymLink() || info.exists())
            return enlace;
    }
    // Port numbers start at 1 and ttyS at 0: canal 1 gives /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(canal - 1);
}

} // namespace Nodrax
