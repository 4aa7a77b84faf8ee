#pragma once
// Reaches a window's controls in tests by their names, as a user finds them
// by sight: a missing one fails the test instead of crashing it.

#include <gtest/gtest.h>

#include <QLabel>
#include <QObject>
#include <QString>

template<class T = QWidget> T *control(const QObject *ventana, const QString &nombre)
{
    T *c = ventana->findChild<T *>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
}

template<class T = QWidget> T *control(const QObject *ventana, const char *nombre)
{
    return control<T>(ventana, QLatin1String(nombre));
}

// The text lbMnu(Index) and picture imgMnu(Index) of a menu entry.
inline QLabel *lbMnu(const QObject *ventana, int Index)
{
    return control<QLabel>(ventana, QStringLiteral("lbMnu_%1").arg(Index));
}

inline QLabel *imgMnu(const QObject *ventana, int Index)
{
    return control<QLabel>(ventana, QStringLiteral("imgMnu_%1").arg(Index));
}
