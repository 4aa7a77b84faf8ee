#pragma once
// One entry of the main window's menu panels: its picture imgMnu(Index) and
// its text lbMnu(Index), side by side. The entry colours its own text: the
// resting colour, yellow under the pointer, red while pressed. A click on
// either part chooses the entry; a click on the text also says whether it
// was made with the right button, which personal entries answer with
// their context menu.
//
// The entry is reached by the keyboard as well: Tab and the arrow keys move
// the focus through the entries (a column that scrolls brings the entry
// reached into sight), the entry with the focus shows the focus mark, Enter
// or Space choose it, and the context-menu key stands for the right button.

#include <QColor>
#include <QWidget>

class Pulsable;

class OpcionMenu : public QWidget
{
    Q_OBJECT
public:
    // The colours of an entry's text.
    static constexpr QColor kBlanco{255, 255, 255};
    static constexpr QColor kCian{0, 255, 255};
    static constexpr QColor kAmarillo{255, 255, 0};
    static constexpr QColor kRojo{255, 0, 0};

    // tag is the text (or its "TXTnnnn" tag); reposo the resting colour.
    OpcionMenu(int Index,
               const QPixmap &icono,
               const QString &tag,
               const QColor &reposo,
               QWidget *parent = nullptr);

    int Index() const { return m_index; }
    QString texto() const;
    void setTexto(const QString &texto);
    QPixmap icono() const;

    QColor color() const { return m_color; }
    // Back to the resting colour.
    void reposar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

signals:
    // The pointer is over the picture or the text.
    void apuntada();
    // derecho: the click was on the text, made with the right button.
    void clicked(bool derecho);

private:
    void pintar(const QColor &c);

    int m_index;
    QColor m_reposo;
    QColor m_color;
    bool BotonDerecho = false; // the last press on the text was the right button's
    Pulsable *imgMnu;
    Pulsable *lbMnu;
};
