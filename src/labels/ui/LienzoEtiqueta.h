#pragma once
// The label canvas of the format editor (objectName "Marco"): the label area
// with its origin marks and ruler, and one control per field of the field
// list, placed at its position in printer dots. One dot is one pixel. Texts
// are drawn dot by dot in the scale printer's fonts by ImprTerm controls, so
// the user sees what the scale will print.
//
// The canvas keeps four pools of controls (30 texts, 4 barcodes, 10 graphic
// lines, 10 rectangles) and, for each pool, which field each control shows
// (-1 when free). The field list calls the canvas back through LienzoCampos,
// so every field added, removed or read back keeps record and control equal.
//
// A control's Tag (dynamic property "Tag") tells its pool and the field's
// rotation: 1 the label area, 2..5 text (2 + rotation), 6 rectangle, 7..10
// graphic line (7 + rotation), 11..14 barcode (11 + rotation); "Index" is its
// index in the pool. Every control lets the mouse through to the canvas,
// which finds the control under the pointer itself.

#include "ListaCampos.h"

#include <QFrame>
#include <QVariant>

#include <array>

class ImprTerm;
class QLabel;
class QTimer;
class Rotext;

// A straight line of the canvas between (X1, Y1) and (X2, Y2), across or
// down; Refresh draws it where its ends say.
class LineaLienzo : public QWidget
{
    Q_OBJECT
public:
    explicit LineaLienzo(QWidget *parent = nullptr);
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    void Refresh();
};

class LienzoEtiqueta : public QFrame, public Etiquetas::LienzoCampos
{
    Q_OBJECT
public:
    explicit LienzoEtiqueta(QWidget *parent = nullptr);
    ~LienzoEtiqueta() override;

    // The field list shown here.
    Etiquetas::ListaCampos Lista;

    static constexpr int kTextos = Etiquetas::kMaxTextos;
    static constexpr int kBarras = Etiquetas::kMaxBarras;
    static constexpr int kLineas = Etiquetas::kMaxLineas;
    static constexpr int kMarcos = Etiquetas::kMaxMarcos;
    static constexpr int kMarcasRegla = 16;

    // The label area (Tag 1) and the frame around it, which moves with the
    // ruler.
    QFrame *Shape;
    QFrame *Shape1;
    LineaLienzo *ejex;
    LineaLienzo *ejey;
    // Fields dropped with their right edge left of its first end leave the
    // format.
    LineaLienzo *basura;
    QLabel *lbx0;
    QLabel *lby0;
    QWidget *Regleta;
    std::array<QFrame *, kMarcasRegla> afo{};
    std::array<QLabel *, kMarcasRegla> lbAfo{};

    // The pools. A text box holds the printer-font control that draws it; a
    // barcode box holds its bars picture, which holds the digits.
    std::array<QWidget *, kTextos> vtextc{};
    std::array<ImprTerm *, kTextos> txImpr{};
    std::array<QWidget *, kBarras> BarCod{};
    std::array<QWidget *, kBarras> bcnp{};
    std::array<Rotext *, kBarras> bcnr{};
    std::array<QWidget *, kLineas> Linea{};
    std::array<QWidget *, kMarcos> Square{};

    // The field shown by each control, -1 when free.
    std::array<int, kTextos> CtlTexto{};
    std::array<int, kMarcos> CtlMarco{};
    std::array<int, kLineas> CtlLinea{};
    std::array<int, kBarras> CtlBarras{};

    // The label area's right and bottom edges stay here; free controls are
    // parked at (AparcaX, AparcaY).
    int LimiteX = 0;
    int LimiteY = 0;
    int AparcaX = 0;
    int AparcaY = 0;

    // Font sizes: glyph width and height in dots, the cell advance and the
    // box height of a text; 0 for a font outside 0..4.
    static int fntWid(int fuente);
    static int fntHei(int fuente);
    static int AnchoFuente(int fuente);
    static int AltoFuente(int fuente);
    // The nominal width of a barcode box, in dots.
    static constexpr int AltoBarras() { return 100; }

    // Characters of a text box of the kind.
    int LargoCampo(int tipo, int numtexto) const;
    // What a field of the kind shows (a LINEA TEXTO its fixed text or eight
    // blanks; a RAZON SOCIAL its line number in place of "#").
    QString TextoMuestra(int tipo, int numtexto, int numlinea = 0) const;
    // The highest index of the pool of a tag; Null for any other tag.
    static QVariant UltimoIndice(int tag);
    // The box of a field turned by rot quarter turns: sizes in dots, izq
    // and arriba enter as the top-left corner unturned.
    static void GiraCaja(int rot, int &ancho, int &alto, int &izq, int &arriba);

    static int Tag(const QWidget *c);
    static int Index(const QWidget *c);

    // Gives every text control the font file LBLFNT.BIN of the home folder;
    // without it, or when it is short, the built-in glyphs stay.
    void cargaficherofont();
    void IniciaRegla();

    void ColocaCampo(int i);
    // The record of the field c shows follows c's position and size; every
    // difference marks the format changed.
    void LeeCampo(QWidget *c);
    // Adds a field; dropped silently past 30 or with its pool full.
    void AgregarCampo(const Etiquetas::CampoEtq &rec);
    void QuitaCampo(QWidget *c);
    void FormatoVacio();
    // Bit 1 places the label area and its axes, bit 2 every field.
    void FijaOrigen(int que = 3);
    void DibujaBarras(int i, int rot);
    // The field c shows; -1 for a free control or no field control.
    int CampoDeControl(const QWidget *c) const;
    // The control showing field i.
    QWidget *ControlDe(int i) const;

    // ---- Editing with the mouse ----------------------------------------
    // Coordinates are pixels of the canvas; buttons 1 left, 2 right, 4
    // middle. A field is moved by its inside, a rectangle, line or barcode
    // stretched by its edge, the label area sized by its left and top edges,
    // the frame and ruler slid up and down by the frame's band; a field
    // dropped outside the frame leaves the format; any other button opens
    // the field dialog after the release, on the timer tim.

    // The read-outs "(000,000)" of the pointer or field and ">>(000,000)"
    // of a field being moved; the window shows them in its status panel.
    QLabel *lbPos;
    QLabel *LbMov;
    QTimer *tim;

    // The field control whose inside is under the pointer, the control
    // whose edge is, and the hit bits: 1 right edge, 2 bottom edge, 4 inside,
    // 8 left and 16 top edge of the label area.
    QWidget *CtlSel = nullptr;
    QWidget *CtlBorde = nullptr;
    int Zona = 0;
    bool Redimensiona = false;
    bool Moviendo = false;
    int AgarreX = 0;
    int AgarreY = 0;
    bool ArrastraRegla = false;
    int UltimaY = 0;
    int ArribaInicial = 0;
    bool OrigenMovido = false;
    bool PidePropiedades = false;
    bool AbrirPropiedades = false;

    void RatonAbajo(int Button, int Shift, int x, int y);
    void RatonMueve(int Button, int Shift, int x, int y);
    void RatonArriba(int Button, int Shift, int x, int y);
    // ORs the hit bits of c at (x, y) into Zona; true when Zona is not 0.
    bool ZonaControl(QWidget *c, int x, int y);
    void QuitaSiFuera(QWidget *c);
    void GiraCampo(QWidget *c);
    void MuestraPosicion(double x, double y);
    void MuestraDesplaza(double x, double y);
    // The field dialog for CtlSel; what it accepts goes into the field.
    void EditarCampo();
    // Forgets the hover targets, with the default cursor (the pointer went
    // to the window's buttons).
    void SueltaPuntero();

    // LienzoCampos
    void CampoAgregado(int i) override;
    void CampoQuitado(int i) override;
    void OrigenFijado() override;
    void LeeCampo(int i) override;

protected:
    void mousePressEvent(QMouseEvent *ev) override;
    void mouseMoveEvent(QMouseEvent *ev) override;
    void mouseReleaseEvent(QMouseEvent *ev) override;
    void mouseDoubleClickEvent(QMouseEvent *ev) override;

private:
    // The canvas controls the pointer is tested against, in order.
    QList<QWidget *> ControlesMarco() const;
    int *Mapa(int tag, int index);
    void Libera(QWidget *c);
};
