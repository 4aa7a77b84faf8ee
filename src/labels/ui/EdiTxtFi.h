#pragma once
// EdiTxtFi: chooses the text set of the label format being edited, creates
// and deletes sets and edits their lines (texts 21 to 40). The lines shown
// are saved whenever another set is chosen, a new set is started and when
// the window closes, by OK or Cancel alike; Cancel only leaves the format's
// choice as it was.

#include "JuegosTextos.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListaJuegos;
class RejillaTextos;

class EdiTxtFi : public QDialog
{
    Q_OBJECT
public:
    explicit EdiTxtFi(QWidget *parent = nullptr);

    // Shows the window modally on the set codigo. True when the user left
    // it with OK: codigo then holds the code chosen; false leaves it as it
    // was.
    static bool Seleccionar(QString &codigo, QWidget *duenno = nullptr);

    // 1 list mode, 0 new-set mode.
    void Modo(int m);
    int ModoActual = 1;

    QLabel *lbNoms;
    ListaJuegos *LstNoms;
    RejillaTextos *Grid;
    QPushButton *Nuevo;
    QPushButton *Borrar;
    QGroupBox *PanNw;
    QLineEdit *txNuevo;
    QPushButton *Acepto;
    QPushButton *cancelo;

public slots:
    // Escape and the title bar: Cancel of the mode shown.
    void reject() override;

private:
    bool Cargar();
    void Descargar();
    void EnlazarLista();
    void CargarJuego();
    void GuardarJuego();
    bool CrearJuego();
    void LstNoms_Change();
    void Nuevo_Click();
    void Borrar_Click();
    void Acepto_Click();
    void cancelo_Click();

    EdicionJuegos m_juegos;
    bool Cargando = false;
    bool Aceptado = false;
};
