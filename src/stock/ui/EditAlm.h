#pragma once
// The warehouse definition dialog: creates a warehouse (Nuevo) or changes
// one (editar): code, name, start and regularisation dates. Refusals are
// silent: the dialog stays open. A database error is shown and the dialog
// stays, with nothing written.

#include "Almacen.h"

#include <QDialog>

#include <memory>

class CajaFecha;
class QLabel;
class QLineEdit;
class QPushButton;

class EditAlm : public QDialog
{
public:
    explicit EditAlm(QWidget *parent = nullptr);

    // Creates a warehouse; true, with it in obj, when one was created.
    static bool Nuevo(QWidget *p, std::unique_ptr<Almacen> &obj);
    // Changes obj in place; true when accepted. Its code may have changed.
    static bool editar(QWidget *p, Almacen &obj);

    // Registers Nuevo with Dialogos as request kind "EditAlm.Nuevo" (answer
    // vbOK with the new code as valor), and the group editors'
    // new-warehouse button (EditAlmIf) as a request of that kind.
    static void Registrar();

    QLineEdit *txCod;
    QLineEdit *txNom;
    CajaFecha *pkIni;
    CajaFecha *pkReg;
    QPushButton *Acepto;
    QPushButton *cancelo;
    QLabel *lbModif;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void Acepto_Click();
    void cancelo_Click();
    static bool mostrar(EditAlm &d, QWidget *p);

    Almacen *ElAlmacen = nullptr;
    std::unique_ptr<Almacen> m_nuevo;
    bool Aceptado = false;
    bool EsNuevo = false;
};
