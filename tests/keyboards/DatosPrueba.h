#pragma once
// Expected keyboard texts kept as files in tests/keyboards/data.

#include <QFile>
#include <QString>

inline QString leerDato(const QString &nombre)
{
    QFile f(QStringLiteral(QT740_TEST_DATA "/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing test data %1>").arg(nombre);
    return QString::fromLatin1(f.readAll());
}
