#pragma once
// The delivery-note browsers' common window: the date and warehouse
// filters with their pending state, the grid of notes with its marks and
// pop-up menu, the row editor laid over a row (number, date with its
// calendar, the browser's own boxes, warehouse), and the actions on the
// marked notes (or the current one): edit, delete, incorporate into stock
// and take out. Each browser gives its columns, its list, its row editor's
// boxes and its dialogs.
//
// Rows are counted as in the grid's rows: 1 is the first note, 0 none.

#include "Albaranes.h"
#include "NavegadorDocumentos.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class CajaFecha;
class ColumnaStock;
class EditoresStock;
class QAction;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class RejillaStock;

class NavegadorAlbaranes : public NavegadorDocumentos
{
public:
    // "TXT" and the four digits of a string-table number, as captions are
    // stored for the window's localisation; the text itself for a number of
    // five digits, which no tag can name.
    static QString Txt(int n);
    // A picture button of the bar, its tool tip string tip.
    static QToolButton *Boton(QWidget *padre, const QString &nombre, int tip, int figura);

    ~NavegadorAlbaranes() override;

    // Grid columns 0 (mark), 1 (number) and 2 (date) are shared; the rest
    // are the browser's. colNombre/colCodigo: the warehouse the note is in.
    struct Configuracion
    {
        QString objeto;
        int titulo = 0;
        QList<ColumnaStock> columnas;
        int colNombre = 0;
        int colCodigo = 0;
        // Grid column of each row-editor box; box 0 is the number, box 1 the date.
        QList<int> cajas;
        QList<int> cajasLibres; // boxes of free text
        QList<int> cajasBloqueadas;
    };

    QFrame *SSPanel1;
    QLabel *Label1;
    CajaFecha *TxtF1;
    QLabel *Label2;
    CajaFecha *TxtFf;
    QLabel *Label4;
    QComboBox *LstAlm;
    QPushButton *refres;
    QFrame *Panel;
    QToolButton *NwAlba;
    QToolButton *Modifo;
    QToolButton *StockAR;
    QToolButton *DesStock;
    QToolButton *Borro;
    QToolButton *Salir;
    RejillaStock *grd;
    EditoresStock *Editores;
    QWidget *picEdi;
    QList<QLineEdit *> txEdi;
    QCalendarWidget *pkFch;
    QMenu *mnAcciones;
    QAction *mnLineas;
    QAction *mnCabecera;
    QAction *mnEliminar;
    QAction *mnStock;
    QAction *mnExportar;

    ::Albaranes &albaranes();
    void SeleccionPendiente(bool b);
    bool pendiente() const { return m_pendiente; }
    bool Ocupado() const;
    // The warehouse filter: 0 notes without one, Null every note, or a code.
    QVariant FiltroAlmacen() const;
    void CargarLista(int fila);
    void RefrescarFila(const ::Albaran &alb, int fila);

    int Rows() const;
    int filaActual() const;
    QString celda(int fila, int col) const;
    bool marcada(int fila) const;
    void MarcarFila(int fila);
    void DesmarcarFila(int fila);
    void DesmarcarTodas();
    bool MarcarSolo(int fila);
    QList<qint32> NumerosMarcados() const;
    QList<qint32> AlmacenesMarcados() const;
    void DesmarcarSegunStock(bool incorporar);
    bool DesmarcarEditados();

    // Row editor: open on fila with the focus in box caja; written back and
    // closed; moved salto rows. filaEditada is 0 while closed.
    void AbrirEditorFila(int caja, int fila);
    void CerrarEditorFila();
    void MoverEditorFila(int caja, int salto);
    int filaEditada() const;
    void AbrirCalendario();

    // Actions (buttons, keys and menu as their users reach them).
    void NwAlba_Click();
    void Modifo_Click();
    void Borro_Click();
    void StockAR_Click();
    void DesStock_Click();
    void mnAcciones_Mostrar(int fila, const QPoint &global);
    void mnEliminar_Click();
    void mnStock_Click();
    void mnExportar_Click();
    void Tecla(int key);
    void EditarAlbaran(std::unique_ptr<::Albaran> alb);
    // False when it stopped at notes open in an editor (now unmarked).
    bool BorrarMarcados();
    void CambiarStock(bool incorporar);

protected:
    NavegadorAlbaranes(QWidget *Duenno, Configuracion c);
    // Load: the subclass's constructor has run.
    void Cargar();

    virtual QList<FilaAlbaran> Lista() = 0;
    virtual QVariantList Celdas(const FilaAlbaran &f) const = 0;
    // Writes the browser's boxes (from box 2 on) onto the note.
    virtual void EscribirCajas(::Albaran &alb) = 0;
    // Further keys of the browser's boxes; true when handled.
    virtual bool TeclaCaja(int caja, QKeyEvent *k);
    virtual void NuevoAlbaran() = 0;
    // Incorporation: asks what is needed and moves the notes (false when
    // cancelled: nothing moved, the marks stay); taking out: the question.
    virtual bool Incorporar(const QList<qint32> &numeros) = 0;
    virtual QString PreguntaRetirar() const = 0;
    virtual void Exportar_Click() {}
    virtual void CajasAbiertas(int fila) { Q_UNUSED(fila); }
    // A click on a box (the date box opens the calendar first).
    virtual void ClicCaja(int caja) { Q_UNUSED(caja); }
    // The note of row fila stands in stock: its warehouse name is shown.
    virtual bool EnStock(int fila) const;
    // The warehouse entries as the stock confirmations take them.
    QStringList EntradasAlmacen() const;
    // One stock move per note; 10938/10939 for each that fails.
    void Procesar(qint32 num, qint32 alm, qint16 coste, bool retirar);
    // Runs f, showing a database error instead of letting it through.
    void Proteger(const std::function<void()> &f);

    QHBoxLayout *barra;
    QGridLayout *filtros;
    const Configuracion m_cfg;

    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void Descargar() override;
    QWidget *rejillaFoco() const override;

private:
    void CargarAlmacenes();
    void PrepararRejilla();
    bool EscribirFila();
    void OcultarEditor();
    void LlenarCajas(int fila);
    int FilaDeNumero(qint32 num) const;
    void pkFch_Elegido(const QDate &d);
    void grd_DblClick(const QModelIndex &i);
    void grd_Scroll();

    std::unique_ptr<::Albaranes> m_albaranes;
    bool m_pendiente = false;
    bool m_cargando = false;
    bool m_propioScroll = false;
    qint32 m_numEditado = 0;
    int m_filaMenu = 0;
    int m_anchoLista = 0;
};
