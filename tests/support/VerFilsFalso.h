#pragma once
// An item-history window as its openers see it: it writes down what it is
// told. Header only, for the tests of windows that open one (they link the
// shared UI library, where VerFilsIf lives).

#include "VerFilsIf.h"

#include <QStringList>
#include <QWidget>

class VerFilsFalso : public QWidget, public VerFilsIf
{
public:
    // "Tipo Seccion Codigo Nombre TipoPeriodo" of each RowHandle.
    QStringList llamadas;
    void RowHandle(GLOB740::ListaFilas &,
                   int Tipo,
                   int Seccion,
                   qint32 Codigo,
                   const QString &Nombre,
                   int TipoPeriodo) override
    {
        llamadas << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(Tipo)
                        .arg(Seccion)
                        .arg(Codigo)
                        .arg(Nombre)
                        .arg(TipoPeriodo);
    }
    void UsoMoneda(int) override {}
    void Padre(QWidget *) override {}
};
