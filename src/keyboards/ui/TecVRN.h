#pragma once
// Keyboard editor of scale model 8: 66 keys on three panels, one shown at a
// time (imagen1: keys 1-56 in a 14 x 4 grid; Imagen2: keys 57-60 as
// ellipses; Imagen3: keys 61-66 as squares), chosen with Option1(0..2) or
// by a click on the faceplate `caratu`. The family's editor with the
// panel geometry of GeometriaVRN; a key's marks live inside its panel.
// Catalogue entry 28 is price change (text 10571, code 199) in every
// language.

#include "EditorTeclas.h"

#include <array>

class TecVRN : public EditorTeclas
{
public:
    TecVRN();
    static void Registrar();
    static ModeloTeclado Modelo();

    int PanelActual() const { return m_panel; }
    // Shows panel n (1..3; any other value hides all three). The hover
    // state belongs to the panel that was shown: it is cleared.
    void setPanelActual(int n);
    // Panel n's picture; 0 for the one in view.
    QLabel *ImagenPanel(int n) const;

protected:
    QPixmap DibujoTeclado() const override;
    QLabel *imagenActual() const override { return ImagenPanel(0); }
    bool esSuperficie(const QObject *obj) const override;
    PosicionRaton hitTest(double x, double y) const override;
    int NumeroTecla(int col, int fila) const override;
    int ColumnaTecla(int k) const override;
    int FilaTecla(int k) const override;
    bool TeclaUsable(int col, int fila) const override;
    bool TeclaDibujable(int n) const override;
    QWidget *contenedorMarca(int n) override;
    QPoint origenMarcas(int) const override { return {}; }
    QPointF PonIcono(int n, QSizeF tam) const override;
    QPointF PonNumero(int n, QSizeF tam) const override;
    QPointF CentrarImagen(int n, QSizeF tam) const override;
    void AjustarEtiqueta(QLabel *e, int n) override;
    void colocarMarco(int col, int fila) override;
    QPoint anclaPanel() const override;
    const DibujosTeclado::Tira &HojaFunciones() const override;
    void prepararCatalogo(CodigosTecla &f) override;
    void alCargar() override;
    void Disponer() override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void Option1_Click();
    void caratu_Click();

    std::array<QLabel *, 3> paneles{}; // imagen1, Imagen2, Imagen3
    QLabel *caratu = nullptr;
    QGroupBox *Frame1 = nullptr;
    std::array<QRadioButton *, 3> Option1{};
    int m_panel = 1;
    int m_cw = 750;
    int m_ch = 678;
    int m_ratonX = 0;
    int m_ratonY = 0;
};
