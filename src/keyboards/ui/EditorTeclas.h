#pragma once
// The keyboard editor of the grid models, built once: Tec740 (model 1) and
// the editors of the other grid models are this window given their model
// description (ModeloTeclado) and their keyboard picture.
//
// The window shows the keys on the keyboard picture `imagen`; a key with a
// code carries a picture (Img_n) and, for numbered types, a number label
// (etq_n), made when the key needs them and deleted when it is emptied or
// the window unloads. A click selects a key and opens the key-edit panel
// `PanEdi` beside it; the lists of direct PLUs and direct tares sit in
// `panelplutar`. Geometry is kept in twips and converted to pixels with
// TwipsPixelX/Y at each use.
//
// Extension points for an editor of the family:
//   - the model description given to the constructor (key count element,
//     grid, picture size and place, wide key, hold time, kept lines);
//   - DibujoTeclado(): the keyboard picture;
//   - ColocarControles(): the stored positions of the lists panel and the
//     status line before the load-time arrangement (the lists of the
//     shorter pictures are shorter);
//   - the trash can's background (papeleraTransparente);
//   - the surface steps (hit test, numbering, where marks, the selection
//     frame and the key-edit panel go, the function sheet, the catalogue,
//     the layout), for an editor whose keys are not one grid (TecVRN).
// The editor registers its window (VentanaUnica) with VentanasTeclado for
// its models, from main.cpp.

#include "CodigosTecla.h"
#include "RejillaTeclado.h"
#include "TextosTeclado.h"
#include "VentanaTeclado.h"

#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPixmap>
#include <QPointF>

#include <array>
#include <optional>

namespace DibujosTeclado {
struct Tira;
}

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

class EditorTeclas : public VentanaTeclado
{
public:
    ~EditorTeclas() override;

    using VentanaTeclado::Editarlo;
    bool Editarlo(QString &vtec,
                  QString &vhp,
                  QString &vta,
                  PadreOpciones &dad,
                  std::optional<qint16> ix) override;

    // Key type and number of a code under the language of the open window.
    int TipoTecla(int codigo) const;
    int numerocosa(int codigo, int tipo) const;

    // State of the editing session, as the window shows it.
    int codigo(int n) const;
    bool PanelAbierto() const { return m_panelAbierto; }
    int TeclaEditada() const { return m_teclaEditada; }
    int ColSel() const { return m_colSel; }
    int FilaSel() const { return m_filaSel; }
    bool SobreTecla() const { return m_sobreTecla; }
    const RejillaTeclado &rejilla() const { return m_rejilla; }

    // The hold timer's and the focus keeper's ticks (tests fire them).
    void tim_Timer();
    void Timer1_Timer();

    // Twips of the keyboard picture to a point of `imagen`, in pixels.
    QPoint PuntoImagen(double xTw, double yTw) const;

protected:
    EditorTeclas(const ModeloTeclado &modelo, const QString &nombre);

    // The keyboard picture, modelo().imagenPx in size.
    virtual QPixmap DibujoTeclado() const = 0;
    // Stored positions (twips) that differ with the picture's height.
    struct Disposicion
    {
        int alturaListas = 4335; // panelplutar
        int alturaLisHplu = 1425;
        int topHplu = 1920;
        int topLabel3 = 2640;
        int topLisTara = 2880;
        int topTara = 3840;
    };
    virtual Disposicion ColocarControles() const { return {}; }
    virtual bool papeleraTransparente() const { return true; }

    // Geometry of the keyboard surface. The grid editors have one picture,
    // `imagen`, and take everything from the model's grid; an editor whose
    // keys lie on several pictures answers these by the picture in view.
    // Points and sizes are twips unless named otherwise.
    // The picture the mouse acts on now, and whether obj is one of them.
    virtual QLabel *imagenActual() const { return imagen; }
    virtual bool esSuperficie(const QObject *obj) const;
    // The hit test of a point of imagenActual().
    virtual PosicionRaton hitTest(double x, double y) const { return m_rejilla.SeguirRaton(x, y); }
    // Key of a cell of the picture in view (0: no key there), and the cell
    // of the 0-based key index k.
    virtual int NumeroTecla(int col, int fila) const { return m_rejilla.NumeroTecla(col, fila); }
    virtual int ColumnaTecla(int k) const { return m_rejilla.ColumnaTecla(k); }
    virtual int FilaTecla(int k) const { return m_rejilla.FilaTecla(k); }
    virtual bool TeclaUsable(int col, int fila) const { return m_rejilla.TeclaUsable(col, fila); }
    // Whether key n has a place to show its marks.
    virtual bool TeclaDibujable(int n) const;
    // Where the marks of key n live: the widget, the origin of the twips
    // below in it (pixels), and the places of a mark of size tam.
    virtual QWidget *contenedorMarca(int) { return this; }
    virtual QPoint origenMarcas(int) const;
    virtual QPointF PonIcono(int n, QSizeF tam) const;
    virtual QPointF PonNumero(int n, QSizeF tam) const;
    virtual QPointF CentrarImagen(int n, QSizeF tam) const;
    // The number label of key n, once placed (its background, say).
    virtual void AjustarEtiqueta(QLabel *, int) {}
    // Puts the selection frame over the cell of the picture in view.
    virtual void colocarMarco(int col, int fila);
    // The point (window pixels) the key-edit panel opens at, before the
    // edges move it.
    virtual QPoint anclaPanel() const;
    // The function pictures, in the catalogue's palette order.
    virtual const DibujosTeclado::Tira &HojaFunciones() const;
    // Changes of the function catalogue an editor has of its own.
    virtual void prepararCatalogo(CodigosTecla &) {}
    // The editor's own load steps, after the family's.
    virtual void alCargar() {}
    virtual void Disponer(); // load-time arrangement

    const ModeloTeclado &modelo() const { return m_modelo; }

    bool eventFilter(QObject *obj, QEvent *ev) override;
    void mouseMoveEvent(QMouseEvent *ev) override;

    // Pictures and label of one key, present while the key shows a code.
    struct Marca
    {
        QLabel *Dibujo = nullptr;
        QLabel *Etiqueta = nullptr;
    };

    void construir();
    void construirPanel();
    void construirListas();
    void Cargar();    // the load steps
    void Descargar(); // frees the keys' controls and the session's tables

    // Keyboard picture and marks.
    void SeguirRaton(double x, double y);
    void MostrarInfo();
    void LimpiarInfo();
    void DibujarTecla(int n);
    void DibujarTodas();
    void quitarMarca(int n, bool dibujo, bool etiqueta);
    QLabel *dibujoDe(int n);
    QLabel *etiquetaDe(int n);
    void ponerEn(QLabel *ctl, int n, QPointF tw);

    // Mouse on the picture (pos in imagen's pixels).
    void ratonImagen(QEvent::Type tipo, QPointF pos, QPointF global, Qt::MouseButton boton);
    void ratonMarco(QEvent::Type tipo, QPointF pos, QPointF global, Qt::MouseButton boton);
    void imagen_Click();
    void Soltar(QPointF global);
    void SoltarEnTecla(int s, QPointF posImagen);
    void Vaciar(int n);
    void terminarArrastre();
    // Lines of vtec for the keys after the last one that the model keeps.
    QString colaDe(const QString &vtec) const;

    // Key-edit panel.
    void SeleccionarTecla(int col, int fila);
    void Deseleccionar();
    void AbrirPanel(int n);
    void ElegirTipo(int i);
    int tipoElegido() const;
    void SituarCursor(bool numerica, int celda);
    void moverCursor(int tecla);
    struct Lectura
    {
        int estado = 0; // 0 nothing usable, 1 out of range, 2 a code
        int codigo = 0;
        QString rango;
    };
    Lectura LeerPanel() const;
    Lectura ValidarNumero(const QLineEdit *caja, int maximo, int base) const;
    void MostrarCodigo();
    bool GuardarTecla();
    void SiguienteTecla();
    void KOTecla_Click();
    void BorrTecla_Click();
    void FinOK_Click();
    void cancelo_Click();
    void pasoCaja(QLineEdit *caja, int maximo, int paso);

    // Lists.
    void RellenarListas();
    void refrescarFilas();
    void LisHplu_Seleccion();
    void LisTara_Seleccion();
    void hplu_Change();
    void Tara_Change();
    bool teclaLista(QLineEdit *caja, QKeyEvent *k);
    bool teclaCaja(QListWidget *lista, QKeyEvent *k);
    void CopiarTeclado();
    void PegarTeclado();
    bool previaTeclado(QObject *obj, QKeyEvent *k);

    ModeloTeclado m_modelo;
    RejillaTeclado m_rejilla;

    // Session state, made anew by each Editarlo.
    std::optional<CodigosTecla> m_funciones;
    std::optional<TextosTeclado> m_teclas;
    QList<Marca> m_marcas; // index n - 1
    QString m_cola;        // kept lines after the last key
    int m_colRaton = -1, m_filaRaton = -1;
    int m_dxRaton = 0, m_dyRaton = 0;
    bool m_sobreTecla = false;
    int m_colSel = -1, m_filaSel = -1;
    bool m_aceptado = false;
    bool m_panelAbierto = false;
    int m_teclaEditada = 0;
    QString m_mascara;
    int m_celdaNum = 0;
    int m_celdaTec = 0;
    // The function cursor points at a cell the user chose (or at the cell
    // of a catalogue code); a key whose code is in no entry opens with
    // nothing to take until the user picks.
    bool m_celdaTecValida = true;
    int m_arrastre = 0;           // key being dragged, 0 none
    bool m_arrastrado = false;    // the press became a drag: no click
    bool m_seleccionando = false; // rows set by code, not typed

    // Controls (member name = objectName).
    QFrame *SSPanel1 = nullptr;
    QPushButton *Copiar = nullptr;
    QPushButton *Pegar = nullptr;
    QPushButton *FinOK = nullptr;
    QPushButton *cancelo = nullptr;
    QLabel *basura = nullptr;
    QLabel *imagen = nullptr;
    QLabel *tecdn = nullptr;
    QLabel *etq0 = nullptr; // template of the number labels (hidden)
    QGroupBox *PanEdi = nullptr;
    std::array<QRadioButton *, 7> OpTpo{};
    std::array<QLabel *, 7> ImgTpo{};
    std::array<QLabel *, 7> ttloEd{};
    QLabel *imgNums = nullptr;
    QLabel *CursNum = nullptr;
    QLabel *ImgTecs = nullptr;
    QLabel *CursTec = nullptr;
    std::array<QFrame *, 5> panelesCaja{}; // HpluP, OperP, taraP, DepDP, TotDP
    std::array<QLineEdit *, 5> cajas{};    // txHplu, txOper, txtara, txdepd, txtotd
    std::array<QLabel *, 5> rangos{};      // Label4, lbOper, lbTara, lbDep, lbTot
    QLineEdit *dumm = nullptr;
    QLabel *lbMask = nullptr;
    QLabel *lbFun = nullptr;
    QPushButton *OKTecla = nullptr;
    QPushButton *KOTecla = nullptr;
    QPushButton *BorrTecla = nullptr;
    QFrame *panelplutar = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *LisHplu = nullptr;
    QLineEdit *hplu = nullptr;
    QLabel *Label3 = nullptr;
    QListWidget *LisTara = nullptr;
    QLineEdit *Tara = nullptr;
    QTimer *tim = nullptr;
    QTimer *Timer1 = nullptr;
};
