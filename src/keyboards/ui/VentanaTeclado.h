#pragma once
// What every keyboard editor window shares: the entry the group editor
// calls (with the slot optional), the caption, twips to pixels at the
// screen in use, the buttons of the top bar, the status line under the
// keyboard, Esc that never closes the window, and the beep of a click on no
// key.

#include "VentanasTeclado.h"

#include <QDialog>
#include <QPointer>
#include <QStyle>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;

class VentanaTeclado : public QDialog, public EditorTeclado
{
public:
    bool
    Editarlo(QString &vtec, QString &vhp, QString &vta, PadreOpciones &dad, qint16 ix) override;
    // The same with the slot optional: without it "#B" stays in the caption.
    virtual bool Editarlo(QString &vtec,
                          QString &vhp,
                          QString &vta,
                          PadreOpciones &dad,
                          std::optional<qint16> ix) = 0;

    // Beeps so far (a click that hits no key).
    int pitidos() const { return m_pitidos; }

protected:
    explicit VentanaTeclado(const QString &nombre);

    // Caption 6600 with the group's name for "#N" and ix + 1 for "#B".
    void PonerTitulo(const PadreOpciones &dad, std::optional<qint16> ix);
    // Conversions at the current screen resolution.
    int px(double tw) const;
    int py(double tw) const;
    double twx(double px) const;
    double twy(double py) const;
    // A button of the top bar with a standard picture.
    QPushButton *BotonBarra(QWidget *barra, const QString &nombre, QStyle::StandardPixmap icono);
    // The status line's texts, and its labels over a line alto pixels high.
    void TextosEstado();
    void ColocarEstado(int alto);
    void Pitido();
    // Takes a key's mark away (hidden and nameless at once, deleted once the
    // event in progress is done) and clears the reference.
    void Quitar(QLabel *&marca);

    void keyPressEvent(QKeyEvent *ev) override;

    QFrame *PanShow = nullptr;
    QLabel *lbl1 = nullptr;
    QLabel *NmT = nullptr;
    QLabel *lbl2 = nullptr;
    QLabel *NFu = nullptr;

private:
    int m_pitidos = 0;
};

// The single window of an editor class, made on first use.
template<class E> E *VentanaUnica()
{
    static QPointer<E> ventana;
    if (!ventana)
        ventana = new E;
    return ventana;
}
