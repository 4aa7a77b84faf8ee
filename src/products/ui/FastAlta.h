#pragma once
// Fast PLU creation: new PLUs of one section entered one after another with
// only what changes from product to product (code, name, a grid of prices
// by tariff, unit, department, label format, barcode prefix, two day
// counts). Each secondary field is cleared after each PLU, keeps its value
// or is fixed, as CfgFastA sets; their values are remembered in the
// settings file at every reset. Each PLU is stored with a zero stock row
// in every warehouse, and its section is noted as changed. Opened modally
// from the PLU browser's menu; the window sees every key before its
// controls (Enter moves on from a valid field, Tab leaves only a valid one).

#include "AltaRapida.h"
#include "db/BaseDatos.h"

#include <QDialog>

#include <array>

class DBCombo;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

class FastAlta : public QDialog
{
    Q_OBJECT
public:
    // Registers the browser's menu entry "MnRapido": the window opens on
    // the browser's section, modally, and the browser's list is read again
    // when it closes.
    static void Registrar();

    explicit FastAlta(QWidget *parent = nullptr);
    ~FastAlta() override;

    DBCombo *LstSec;
    QLabel *lbSec;
    QLabel *lbCod;
    QLineEdit *txCod;
    QLabel *lbNom;
    QLineEdit *txNom;
    QLabel *lbGrd;
    QTableWidget *grd;
    QListWidget *LstCada;
    QLabel *lbDep;
    QLineEdit *txdep;
    QLabel *lbEtq;
    QLineEdit *txetq;
    QLabel *lbBar;
    QLineEdit *txbar;
    QLabel *lbDi1;
    QLineEdit *txdi1;
    QLabel *lbDi2;
    QLineEdit *txdi2;
    std::array<QLabel *, 2> lbUltimo{};
    QPushButton *Alta;
    QPushButton *Config;
    QPushButton *Salir;

    bool CambioCodigo = false;
    bool CeldaIniciada = false;

    void Alta_Click();
    void Config_Click();

    // Checks one control; any control that is not a field is valid.
    bool CampoValido(QWidget *control);
    bool VentanaValida();
    // The secondary field of index i (the unit list or a text box).
    QWidget *CampoSecundario(int i) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crearControles();
    void Form_Load();
    void ActivarCampo(int i);
    void CargarCampo(int i);
    void ReiniciarCampo(int i);
    void NuevoArticulo();
    void AjustarParrilla();
    AltaRapida::Articulo articulo() const;
    int seccion() const;

    bool tecla(QWidget *w, QKeyEvent *e);
    bool teclaCodigo(QKeyEvent *e);
    bool teclaCelda(QKeyEvent *e);
    void codigoDejado();

    BaseDatos m_db;
    bool m_hayDb = false;
};
