#pragma once
// One menu panel of the main window: an optional title (picture and text,
// which lead back to the main panel) over a column of entries. The column
// scrolls when the screen is too short for it, so the panel never makes
// the window taller than the screen.

#include <QFrame>

#include <functional>

class OpcionMenu;
class Pulsable;
class QScrollArea;
class QVBoxLayout;

class PanelMenu : public QFrame
{
    Q_OBJECT
public:
    // With an empty tagTitulo the panel has no title.
    PanelMenu(const QString &nombre,
              const QString &sufijoTitulo,
              const QString &tagTitulo,
              const QPixmap &iconoTitulo,
              QWidget *parent);

    // Adds one entry at the end of the column.
    void agregar(OpcionMenu *entrada);
    // Takes one entry out of the column (the entry is not deleted).
    void quitar(OpcionMenu *entrada);
    // The first entry of the column that can take the focus, or nullptr.
    OpcionMenu *primeraEntrada() const;

signals:
    // A click on the title's picture or text.
    void tituloElegido();

private:
    Pulsable *lbTtlo = nullptr;
    Pulsable *imgTtlo = nullptr;
    QScrollArea *m_desplazable;
    QVBoxLayout *m_entradas;
};

// A frame that paints itself with a function: the background, the column
// of panels, the bar under the title.
class Pintado : public QFrame
{
    Q_OBJECT
public:
    using Pintor = std::function<void(QPainter &, const QRect &)>;
    Pintado(const QString &nombre, Pintor pintor, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Pintor m_pintor;
};
