#pragma once
// ImprTerm, the printer-font text control: one line of text drawn dot by dot
// in a printer font (LblFnt) with a print effect, turned by quarter turns,
// and edited in place with a blinking caret. One printer dot is one pixel.
//
// Texto holds printer codes: each character is the Windows-1252 character of
// its code, after the letter mapping (ñ reads back as the character of code
// 137). The host sets the properties, reads Texto back, and hears every
// changed property through PropiedadCambiada and the user's actions through
// the event signals, with the original's key codes and shift mask (1 Shift,
// 2 Ctrl, 4 Alt).

#include "LblFnt.h"
#include "VerlipaGlobal.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class QTimer;

class VERLIPA_EXPORT ImprTerm : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *ProgId = "Verlipa.ImprTerm";

    explicit ImprTerm(QWidget *parent = nullptr);
    ~ImprTerm() override;

    // The line, in printer codes. Putting a longer text than fits keeps the
    // first characters, unless AutoWidth is set.
    QString Texto() const { return m_texto; }
    void setTexto(const QString &t);

    // The printer font, 0 to 4; any other value is stored as 0. The setter is
    // not named setFont: QWidget::setFont sets the widget's own Qt font and
    // must keep doing so.
    qint16 Font() const { return m_fuente; }
    void setFuente(int fnt);

    // The print effect, 0 to 4; any other value is stored as 0 (a cell of
    // width 0 would leave no capacity to compute).
    tpEfecto Efecto() const { return m_efecto; }
    void setEfecto(int e);

    // Quarter turns clockwise, 0 to 3; any value is taken modulo 4 (-1 is 3).
    qint16 Rotacion() const { return m_rotacion; }
    void setRotacion(int r);

    // When set, the length follows the text and the text is never cut.
    bool AutoWidth() const { return m_autoWidth; }
    void setAutoWidth(bool a);

    // The widget's own enabled state (set with QWidget::setEnabled); every
    // change is reported as "Enabled".
    bool Enabled() const { return isEnabled(); }

    // The surface's background; the palette's base colour at creation.
    QColor BackColor() const { return m_fondo; }
    void setBackColor(const QColor &c);

    // Hands a font file to the font store; the next draw uses its glyphs.
    void setFicheroFont(const QString &p);

    // The drawing surface (objectName "Base").
    QWidget *Base() const;

    QSize sizeHint() const override;

signals:
    // A property changed: "Texto", "Font", "Efecto", "Rotacion", "AutoWidth",
    // "BackColor", "Enabled", "Width", "Height".
    void PropiedadCambiada(const QString &nombre);

    void Click();
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    // Button 1 left, 2 right, 4 middle; x and y in pixels on the surface.
    void MouseDown(int Button, int Shift, int x, int y);
    void MouseMove(int Button, int Shift, int x, int y);
    void MouseUp(int Button, int Shift, int x, int y);
    // The control took or lost the keyboard focus.
    void GotFocus();
    void LostFocus();

protected:
    void resizeEvent(QResizeEvent *ev) override;
    void changeEvent(QEvent *ev) override;

private:
    class Superficie;
    friend class Superficie;

    int celdaAncho() const { return m_fnt.fntWid(m_fuente); }
    int celdaAlto() const { return m_fnt.fntHei(m_fuente); }
    bool girado() const { return m_rotacion == 1 || m_rotacion == 3; }
    int extensionAlo() const;

    void dibujar();
    void calcularCapacidad();
    void redimensionar(int ancho, int alto);
    void fijarTransversal();
    void ajustarLargo();
    void ponerCursor();
    void ponerCursorSiFoco();
    void cambiada(const char *nombre);

    // Events of the surface.
    void teclaAbajo(int tecla, int shift, const QString &texto);
    void teclaArriba(int tecla, int shift);
    void caracter(int codigo);
    void focoDentro();
    void focoFuera();

    LblFnt m_fnt;
    Superficie *m_base;
    QWidget *m_lnCursor;
    QTimer *m_tim;

    QString m_texto;
    qint16 m_fuente = 0;
    tpEfecto m_efecto = efNORMAL;
    qint16 m_rotacion = 0;
    bool m_autoWidth = false;
    QColor m_fondo;

    int m_capacidad = 0;
    int m_cursor = 1;
    bool m_sobrescribir = false;
    bool m_teclaPasada = false;
    bool m_dimensionando = false;
};
