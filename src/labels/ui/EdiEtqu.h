#pragma once
// EdiEtqu, "Edición de formatos de etiqueta": the label formats of
// ETIQUETAS. The list on the left holds the stored formats (renumbered in
// place); the canvas shows the format chosen, or a new one being composed
// (new-format mode, its number typed in NmNuevo). Commands start a new
// format, add fields, save, delete and reload the format, choose its text
// set and copy or paste it through the clipboard. Scales point at formats
// by number (BZAS, ETQ11 to ETQ20): renumbering or deleting a format moves
// or clears those slots together with the format's row. One instance, shown
// modeless over the window that opened it (main window entry 5).

#include "db/BaseDatos.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QPointer>
#include <QWidget>

#include <array>

class LienzoEtiqueta;
class ModeloEtiquetas;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class RejillaEditable;

class EdiEtqu : public QWidget
{
    Q_OBJECT
public:
    static EdiEtqu *Instancia();
    static EdiEtqu *Existente();
    // Registers the main window's entry 5.
    static void Registrar();

    // Shows the editor over Dueno, which gets the focus back when it closes.
    void Mostrar(QWidget *Dueno);

    RejillaEditable *ListaEtq;
    ModeloEtiquetas *DatEtq;
    QLabel *LbDisp1;
    QLabel *LbDisp2;
    QLabel *LbNuevo;
    QLineEdit *NmNuevo;
    QFrame *PanelTop;
    QPushButton *NwEtq;
    QPushButton *NvoCpo;
    QPushButton *Borrar;
    QPushButton *JueTxt;
    QPushButton *ReLoad;
    QPushButton *Grabar;
    QPushButton *Copiar;
    QPushButton *Pegar;
    QPushButton *Salida;
    QLabel *Label1;
    QLabel *lbTxt;
    LienzoEtiqueta *Marco;
    QFrame *Basura2;
    QFrame *SSPanel2;
    QMenu *MnuTpo;
    std::array<QAction *, 16> MnCpo{}; // 1..15
    std::array<QAction *, 4> MnOtr{};  // 1..3

    bool ModoLista = true;
    bool SaltarCambioFila = false;
    int AnchoVentana = 0;

    BaseDatos Db;
    Recordset RsJuegos;
    Recordset RsBalanzas;

protected:
    void resizeEvent(QResizeEvent *ev) override;
    void closeEvent(QCloseEvent *ev) override;
    bool eventFilter(QObject *objeto, QEvent *ev) override;

private:
    explicit EdiEtqu(QWidget *parent = nullptr);

    void Cargar();
    void ModoNuevo(bool Nuevo);
    void SeleccionaFila(int fila);
    bool HayRecordset() const;
    int FilaActual() const;
    // Moves the list to fila without the row-change handling.
    void IrAFila(int fila);
    void CargaFila(int fila);
    void PreguntaGuardar(int fila, bool &cancelar);

    // The list's four events: its current row changed (the previous row is
    // remembered), a row is about to be written with a new number, a row is
    // about to be deleted, and a write failed.
    void ListaEtq_RowColChange(int fila);
    bool ListaEtq_BeforeUpdate(int fila, const QMap<int, QVariant> &cambios);
    void ListaEtq_BeforeDelete(int fila, bool &Cancel);
    void ListaEtq_Error(const ErrorEjecucion &DataErr);

    void NwEtq_Click();
    void NvoCpo_Click();
    void MnCpo_Click(int i);
    void MnOtr_Click(int i);
    void Grabar_Click();
    void Borrar_Click();
    void ReLoad_Click();
    void JueTxt_Click();
    void Copiar_Click();
    void Pegar_Click();

    QPointer<QWidget> Dueno;
    int m_filaPrevia = -1;
    static QPointer<EdiEtqu> s_instancia;
};
