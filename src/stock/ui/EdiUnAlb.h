#pragma once
// The editor of one delivery note: its header shown read-only, its lines in
// a grid edited in place through one cell box (txEd) laid over a cell at a
// time, every keystroke stored at once in the note so that names, amounts
// and the total follow the typing. Saving writes the lines (UpdateLins);
// leaving with changes asks first, by the button and by the frame alike. A
// note applied to stock opens read-only. One window per note, owned by its
// opener, which is told through CerrarHijoIf when the window closes.

#include "Albaran.h"

#include <QWidget>

#include <memory>

class ModeloStock;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class RejillaStock;

class EdiUnAlb : public QWidget
{
public:
    // Opens the note in a new window owned by llamador (which is called
    // back through CerrarHijoIf when it implements it), at (x, y) when
    // x + y > 0. Returns the window, shown and not modal.
    static EdiUnAlb *EditarEllo(int x, int y, std::unique_ptr<Albaran> alb, QWidget *llamador);

    ~EdiUnAlb() override;

    QFrame *cabzCpra;
    QLabel *FchAlb1;
    QLabel *PrvAlb;
    QLabel *ObsAlb1;
    QFrame *cabzTran;
    QLabel *FchAlb2;
    QLabel *AlmOrg;
    QLabel *ObsAlb2;
    RejillaStock *grd;
    QLineEdit *txEd;
    QFrame *PanTot;
    QLabel *lbl;
    QLabel *lbltot;
    QPushButton *Grabar;
    QPushButton *Salida;
    QPushButton *NvaLin;
    QPushButton *BorrLin;
    QPushButton *Imprimir;
    QTimer *tim;

    const Albaran &nota() const { return *m_alb; }
    bool HayCambios() const { return m_hayCambios; }
    bool FilaPendiente() const { return m_filaPendiente; }
    // The cell the box edits (column, row from 1); 0, 0 when none.
    int columnaEditada() const { return m_col; }
    int filaEditada() const { return m_fil; }
    // The text of grid row fila (from 1), column c.
    QString celda(int fila, int c) const;
    int filas() const; // grid rows, header not counted

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    EdiUnAlb(std::unique_ptr<Albaran> alb, QWidget *llamador);

    // Grid rows are counted from 1, as the note's lines.
    int filaActual() const;
    void setCelda(int fila, int c, const QString &t);
    void SeleccionarFila(int fila);
    void PintarLinea(int partes, int fila, const QVariantList &datos);
    void MostrarTotal();
    void CargarLineas();
    void EditarCelda(int columna);
    void CerrarEditor();
    bool FilaAPeso(int fila) const;
    bool FilaVacia(int fila) const;
    void BuscarPorNombre(QChar tecla, int columna);
    void NuevaFila();
    void DescartarFilaNueva();
    bool GuardarFila(int r);
    void Grabar_Click();
    void Salida_Click();
    void BorrLin_Click();
    void Imprimir_Click();
    void txEd_Change(const QString &t);
    bool txEd_KeyPress(QKeyEvent *k);
    void grd_Click(const QModelIndex &i);

    std::unique_ptr<Albaran> m_alb;
    QWidget *m_llamador;
    ModeloStock *m_modelo;
    bool m_soloLectura = false;
    bool m_hayCambios = false;
    bool m_filaPendiente = false;
    bool m_colocando = false;
    bool m_salidaConfirmada = false;
    int m_col = 0;
    int m_fil = 0;
};
