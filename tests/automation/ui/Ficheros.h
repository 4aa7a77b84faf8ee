#pragma once
// What the window tests of the automatic processes share: a file's bytes,
// a golden file's bytes, and a click on a check box or option button.

#include <QAbstractButton>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

inline QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray dorado(const QString &nombre)
{
    return leer(QStringLiteral(QT740_TEST_DATA) + u'/' + nombre);
}

// Clicks a check box or option button on its box: a click in the middle of
// a wide one falls beyond its text and is not a click on it.
inline void pulsar(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}
