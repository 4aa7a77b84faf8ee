#pragma once
// The destination-section dialog of the PLU browser: the user steps to a
// section with the record navigator and accepts, and the PLUs selected in
// the browser are copied or moved there (CopiaPLUs).

#include "CopiaPLUs.h"

#include <QDialog>

class BrowPLUs;
class NavegadorRegistros;
class QPushButton;

class EntNmSc : public QDialog
{
    Q_OBJECT
public:
    // Each shows the dialog modally beside the browser b and works on the
    // PLUs selected in b's list. True when the user accepted (also when
    // some PLUs were refused), false when cancelled.
    static bool CopiarPLU(BrowPLUs &b, const QList<CopiaPLUs::ClavePLU> &marcas);
    static bool MoverPLU(BrowPLUs &b, const QList<CopiaPLUs::ClavePLU> &marcas);
    // The PLUs of the rows selected in the browser's grid, in the list's order.
    static QList<CopiaPLUs::ClavePLU> Seleccionados(const BrowPLUs &b);
    // Gives the browser's "Copio" and "Muevo" buttons their work.
    static void Registrar();

    explicit EntNmSc(QWidget *parent = nullptr);
    ~EntNmSc() override;

    int Destino() const { return m_destino; }

    NavegadorRegistros *dbSec;
    QPushButton *Acepto;
    QPushButton *cancelo;

private:
    static bool
    ejecutar(BrowPLUs &b, CopiaPLUs::Operacion op, const QList<CopiaPLUs::ClavePLU> &marcas);
    void dbSec_Reposition();
    void Acepto_Click();
    void cancelo_Click();

    CopiaPLUs::Operacion m_operacion = CopiaPLUs::Copiar;
    QList<CopiaPLUs::ClavePLU> m_marcas;
    int m_destino = 0;
    bool m_aceptado = false;
};
