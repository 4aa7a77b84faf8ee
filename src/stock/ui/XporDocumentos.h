/*
 * Declares a base window that does all the work and two concrete windows that differ only in the
 * flag they pass to its protected constructor.
 */
#pragma once
// Export of inventories (XporInv, ".INV") and replenishment orders
// (XporPed, ".PED"), chosen by group and two dates typed as text.

#include "VentanaExportacion.h"

#include <QDate>

#include <optional>

class QLabel;
class QLineEdit;

class XporDocumentos : public VentanaExportacion
{
public:
    QLineEdit *TxtGrp;
    QLabel *LbGru;
    QLineEdit *TxtF1;
    QLineEdit *TxtFf;

protected:
    XporDocumentos(bool pedidos, QWidget *parent);
    ExportacionStock::Filtro filtro() const override;
    void alEntrarEnSeleccion(QWidget *w) override;
    void alSalirDeSeleccion(QWidget *w, QWidget *ahora) override;

private:
    void TxtGrp_Change(const QString &t);
    void pintarSeleccion(bool amarillo);

    // The values filtro() returns, set when a box is left; empty means the box held nothing
    // usable.
    std::optional<qint32> m_grupo;
    std::optional<QDate> m_desde, m_hasta;
    // Raised when leaving a box alters a stored value; seleccionar() runs only if it is set.
    bool m_cambiada = false;
};

class XporInv : public XporDocumentos
{
public:
    explicit XporInv(QWidget *parent = nullptr);
    static void Mostrar(QWidget *padre);
};

class XporPed : public XporDocumentos
{
public:
    explicit XporPed(QWidget *parent = nullptr);
    static void Mostrar(QWidget *padre);
};
