#pragma once
// The inventory editor: the lines of one inventory on the stock grid, their
// codes and quantities corrected in place (a line is written at once), the
// add panel, the deletion of lines, the order of the lines and the
// printout. One window per inventory, modeless, owned by its opener.

#include "EditorDocumento.h"
#include "db/Recordset.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

class UnInvent : public EditorDocumento
{
public:
    explicit UnInvent(QWidget *opener = nullptr);
    ~UnInvent() override;

    // Opens inventory cab.numero at (left, top) (pixels; not moved when
    // their sum is 0) and tells padre when it closes.
    void EditarEllo(float &left, float &top, const CabeceraDocumento &cab, CerrarHijoIf *padre);

    QFrame *PanelTop;
    QLabel *lbFecha;
    QLabel *FchInv;
    QLabel *lbGrupo;
    QLabel *GrpInv;
    QLabel *ObsInv;
    QGroupBox *Frame1;
    QLabel *lbOrden[3];
    QToolButton *Anadir;
    QToolButton *Borrar;

    // The add panel.
    QGroupBox *PanelAltas;
    QRadioButton *opCod;
    QRadioButton *opNom;
    QFrame *frmCod;
    QLineEdit *txCod;
    QFrame *FrmNom;
    QLineEdit *txNom;
    QLineEdit *txCan;
    QLabel *lbCada;
    QPushButton *Alta;
    QPushButton *Basta;

    qint16 seccion() const { return m_seccion; }
    qint16 orden() const { return m_orden; }
    qint16 modoPanel() const { return m_modo; }

    // Lines reloaded in the current order.
    void CargarLineas();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    bool Escape() override;

private:
    void Cargar();
    void lbOrden_Click();
    void Borrar_Click();
    void Modo(qint16 m);
    void Alta_Click();
    void txCod_Change();
    void txNom_Change();
    void OlvidarProducto();
    void MostrarProducto(qint16 cada);
    bool TeclaPanel(QLineEdit *caja, QKeyEvent *k);
    // The product of the section and code, or false.
    bool BuscarProducto(qint16 sec, qint32 cod, QString *nombre, qint16 *cada);

    bool AntesDeActualizar(int fila, RejillaEditable::Cambios &c);
    bool Actualizar(int fila, const RejillaEditable::Cambios &c);
    void DespuesDeActualizar(int fila, const RejillaEditable::Cambios &c);

    BaseDatos m_db;
    Recordset m_plu;
    qint16 m_grupo = 0;
    qint16 m_seccion = 0;
    qint16 m_orden = 0;
    qint16 m_modo = 0;
    bool m_cambiandoModo = false;
    qint16 m_cadaEncontrado = -1;
    bool m_completando = false;
    qsizetype m_largoNombre = 0;
    bool m_busquedaFallida = false;
    // What a code change found, for the write that follows it.
    QString m_nombreNuevo;
    qint16 m_cadaNuevo = 0;
};
