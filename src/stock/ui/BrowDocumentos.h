#pragma once
// What the inventory and order browsers share: the date and group filters,
// the list of headers on the stock grid, the display modes, the gathering of
// the documents an action works on, deletion, printing and export. The open
// document editors (cascading 400 twips) and the window pinned at its start
// place come from the stock browsers' base. Each browser gives its column
// table, its query and its editor.

#include "Informe.h"
#include "NavegadorDocumentos.h"
#include "RejillaEditable.h"

#include <QPointer>
#include <QVariant>

#include <optional>

class CajaFecha;
class EditorDocumento;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QToolButton;
class RejillaStock;

// The group list of the browsers and their listings: "0000  name" per
// group of GRUPOS by code, then "(TODOS)" when there are two or more; the
// last item selected.
namespace ListaGrupos {
void Llenar(QComboBox *lista);
// The chosen group's code; nullopt with nothing chosen or "(TODOS)".
std::optional<int> Codigo(const QComboBox *lista);
} // namespace ListaGrupos

// A condition of the list's query with the values bound to its "?".
struct Condicion
{
    QString texto;
    QVariantList valores;
};

class BrowDocumentos : public NavegadorDocumentos
{
public:
    ~BrowDocumentos() override;

    QFrame *SSPanel1;
    QFrame *Panel;
    QLabel *Label1;
    CajaFecha *dpF1;
    QLabel *Label2;
    CajaFecha *dpFf;
    QLabel *Label3;
    QComboBox *LstGrp;
    QToolButton *ver;
    QToolButton *Modifo;
    QToolButton *Borro;
    QToolButton *Imprimo;
    QToolButton *Exportar;
    QToolButton *StockAR;
    QToolButton *Salir;
    RejillaStock *Grid;

    Informe rep; // the printout of the selected documents

    int modo() const { return m_modo; }
    bool fijada() const;
    QPoint inicio() const { return casa(); }
    int anchoLista() const { return m_anchoLista; }
    // The query of the last CargarLista, with its values.
    const Condicion &consulta() const { return m_consulta; }
    int editoresAbiertos() const { return int(EditoresAbiertos().size()); }
    EditorDocumento *editor(int i) const;
    bool listadoAbierto() const { return impresionAbierta(); }

    Condicion CondicionFechas() const;
    Condicion CondicionGrupo() const;
    void CargarLista();
    void PonerModo(int modo);
    void EditarActual();

protected:
    struct Columna
    {
        QString campo;
        int texto;    // the caption's text number
        int unidades; // width in units of 8 pixels
        QString formato;
    };
    struct Tipo
    {
        bool esPedido;
        int titulo;
        QList<Columna> columnas;
        QString desde;             // "FROM ..." of the list's query
        QString orden;             // " ORDER BY ..." or empty
        int margenLista;           // pixels added to the columns' widths
        int margenInferior;        // pixels left below the grid
        int textoUno, textoVarios; // "being edited": one document, a selection
        QString plantilla, bloque; // the printout of one document
    };

    BrowDocumentos(QWidget *duenno, Tipo tipo);
    // The opening steps; called once the derived window is built.
    void Cargar();

    // The number of row fila (its stored number), or nullopt.
    virtual std::optional<qint32> Numero(int fila) const;
    // The rows of the list: the last is the current row.
    int filas() const;
    // A new editor of the browser's kind opened on cab at (left, top).
    virtual EditorDocumento *NuevoEditor(float &left, float &top, const CabeceraDocumento &cab) = 0;
    virtual void AbrirListado() = 0;
    virtual void AbrirExportacion() = 0;
    // After the list was read (the inventory browser's empty row).
    virtual void ListaCargada() {}

    // Gathers the numbers of the selected rows, or with none selected
    // (todas) every row or (otherwise) the current row; filtro 1 keeps
    // documents served (stkADO 1 or more), 2 those not served. False, after
    // the message, when one of them is open in an editor.
    bool Seleccionados(QList<qint32> &numeros, bool todas, int filtro = 0);
    bool EnEdicion(qint32 numero, bool seleccion) const;
    // The numbers as the stock dialogs take them (ActuInvs, ServPeds).
    static QVariantList Lista(const QList<qint32> &numeros);
    QList<int> FilasSeleccionadas() const;

    // Deletes the documents (one transaction) after the question; false
    // when nothing was deleted.
    bool BorrarSeleccion(bool todas);
    void ImprimirSeleccion();
    void Imprimo_Click();
    void Exportar_Click();

    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void Descargar() override;
    void resizeEvent(QResizeEvent *e) override;

    Tipo m_tipo;
    QHBoxLayout *m_barra;       // the action buttons, Salir last
    QList<QWidget *> m_enModo2; // shown only with the list
    QPointer<QWidget> VentanaPadre;

private:
    Condicion m_consulta;
    int m_modo = 0;
    int m_anchoLista = 0;
};
