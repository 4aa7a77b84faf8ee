#pragma once
// One menu panel of the main window: an optional title (picture and text,
// which lead back to the main panel) over a column of entries, each an icon
// and a label.

#include <QFrame>

#include <functional>

class QLabel;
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

    // Adds one entry row at the end of the column.
    void agregar(QLabel *icono, QLabel *texto);
    // Takes one entry row out of the column (the widgets are not deleted).
    void quitar(QLabel *icono, QLabel *texto);

    QLabel *lbTtlo = nullptr;
    QLabel *imgTtlo = nullptr;

private:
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
