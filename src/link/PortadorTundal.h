#pragma once
// A link carried by a named link of the connector (channel index 4 and
// above). Each connection is a new Tundal::Enlace; its error numbers reach
// the link as link error codes.

#include "Portador.h"

#include <QPointer>

namespace Tundal {
class Enlace;
}

class PortadorTundal : public Portador
{
    Q_OBJECT
public:
    using Portador::Portador;
    ~PortadorTundal() override;

    // Opens the connector link named `tel`. A link the connector refuses at
    // once gives its translated error, and no Conexion follows.
    int Conectar(int can, qint32 prf, const QString &tel) override;
    void Desconectar() override;
    void Enviar(const QByteArray &bytes) override;
    void Flush() override;
    void ForzarEvento() override;
    bool Cerrado() const override;

    // Link error code of a connector error number.
    static int Traducir(qint32 err);

private:
    QPointer<Tundal::Enlace> myCnx;
};
