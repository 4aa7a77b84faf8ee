#pragma once
// The program's run-time errors, as the original's error object carried
// them: a number and its description. Two kinds derive from it: ErrorBD, the
// errors of the database layer, and ErrorVB, the errors of the language's
// own operations (a number that overflows, a subscript out of range, a type
// that does not match, a Null where a value is needed, a key already in a
// collection). Code that handled any run-time error catches ErrorEjecucion;
// code that handles a database failure catches ErrorBD.

#include <QByteArray>
#include <QString>

#include <exception>

class ErrorEjecucion : public std::exception
{
public:
    ErrorEjecucion(int numero, QString descripcion);

    int numero() const noexcept { return m_numero; }
    const QString &descripcion() const noexcept { return m_descripcion; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_numero;
    QString m_descripcion;
    QByteArray m_what;
};

class ErrorVB : public ErrorEjecucion
{
public:
    enum Numero : int {
        Desbordamiento = 6,
        SubindiceFueraDeIntervalo = 9,
        TiposNoCoinciden = 13,
        UsoNoValidoDeNull = 94,
        ClaveRepetida = 457, // a key already in a collection
    };

    // The error of that number with the language's own description.
    explicit ErrorVB(Numero numero);
};
