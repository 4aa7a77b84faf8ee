#pragma once
// One cash register of a cash-register group (group type 3): one BZAS row.
// Shaped like a scale without label formats and cassettes, with a station
// address on the register line.

#include "Dispositivo.h"

class Registradora : public Dispositivo
{
public:
    Registradora() = default;

    // Station address on the register line (1 to 16 once placed); may be empty.
    QVariant Direccion;

    QString Texto() const override;
    bool setTexto(const QString &texto) override;
    void LetValues(const Recordset &rs) override;
    void GetValues(Recordset &rs) const override;

    static inline const QString Cabecera = QStringLiteral("[THIS IS AN ECR]");
};
