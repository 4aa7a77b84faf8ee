#pragma once
// Sets an environment variable for one test and puts the old value (or its
// absence) back.

#include <QByteArray>
#include <QString>

class ConVariable
{
public:
    ConVariable(const char *nombre, const QString &valor)
        : m_nombre(nombre)
        , m_habia(qEnvironmentVariableIsSet(nombre))
        , m_antes(qgetenv(nombre))
    {
        qputenv(nombre, valor.toLocal8Bit());
    }
    ~ConVariable()
    {
        if (m_habia)
            qputenv(m_nombre, m_antes);
        else
            qunsetenv(m_nombre);
    }
    ConVariable(const ConVariable &) = delete;
    ConVariable &operator=(const ConVariable &) = delete;

private:
    const char *m_nombre;
    bool m_habia;
    QByteArray m_antes;
};
