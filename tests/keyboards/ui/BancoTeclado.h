#pragma once
// A keyboard editor on the bench: its texts, an opener, and a mouse that
// delivers events as the window system does (to the control under the
// point, or to the control that took the button until it is released).

#include "EditorTeclas.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Idioma.h"
#include "Modal.h"

#include "VentanasOpciones.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <optional>

class PadreFalso : public PadreOpciones
{
public:
    QString txNombre() const override { return QStringLiteral("Tienda"); }
    int Top() const override { return 0; }
    int Left() const override { return 0; }
    int Width() const override { return 800; }
    int LasBzasTop() const override { return 0; }
    void QuitarHijo(QObject *, bool) override {}
    void SetFocus() override {}
};

class Raton
{
public:
    explicit Raton(QWidget *ventana)
        : m_ventana(ventana)
    {}

    void mover(QPoint p) { enviar(QEvent::MouseMove, p, Qt::NoButton); }
    void pulsar(QPoint p)
    {
        m_agarre = destino(p);
        enviar(QEvent::MouseButtonPress, p, Qt::LeftButton);
    }
    void soltar(QPoint p)
    {
        enviar(QEvent::MouseButtonRelease, p, Qt::LeftButton);
        m_agarre = nullptr;
    }
    void clic(QPoint p)
    {
        mover(p);
        pulsar(p);
        soltar(p);
    }

private:
    QWidget *destino(QPoint p) const
    {
        QWidget *w = m_ventana->childAt(p);
        return w ? w : m_ventana;
    }
    void enviar(QEvent::Type t, QPoint p, Qt::MouseButton b)
    {
        QWidget *w = m_agarre ? m_agarre.data() : destino(p);
        const Qt::MouseButtons botones =
            t == QEvent::MouseButtonRelease || (t == QEvent::MouseMove && !m_agarre)
                ? Qt::NoButton
                : Qt::LeftButton;
        QMouseEvent e(t,
                      QPointF(w->mapFrom(m_ventana, p)),
                      QPointF(m_ventana->mapToGlobal(p)),
                      b,
                      botones,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    QWidget *m_ventana;
    QPointer<QWidget> m_agarre;
};

// A control of the editor by name.
template<class W = QWidget> W *hijo(QWidget &ed, const QString &nombre)
{
    return ed.findChild<W *>(nombre);
}

inline void pulsarBoton(QWidget &ed, const QString &nombre)
{
    QPushButton *b = hijo<QPushButton>(ed, nombre);
    if (b)
        b->click();
}

// The window point (pixels) of a keyboard point given in twips.
inline QPoint puntoTwips(EditorTeclas &ed, double x, double y)
{
    return hijo(ed, QStringLiteral("imagen"))->pos() + ed.PuntoImagen(x, y);
}

// The window point of the middle of key n.
inline QPoint centroTecla(EditorTeclas &ed, int n)
{
    const RejillaTeclado &r = ed.rejilla();
    const QPoint c = r.Celda(n);
    return puntoTwips(ed, c.x() + r.AnchoCelda() / 2.0, c.y() + r.AltoCelda() / 2.0);
}

// A point of key n clear of its marks and of a panel opened at its centre
// (a third of the way into the cell).
inline QPoint puntoTecla(EditorTeclas &ed, int n)
{
    const RejillaTeclado &r = ed.rejilla();
    const QPoint c = r.Celda(n);
    return puntoTwips(ed, c.x() + r.AnchoCelda() / 3.0, c.y() + r.AltoCelda() / 3.0);
}

// Sets the language and the values that follow from it.
inline void fijarIdioma(int idioma)
{
    GLOB740::FijarIdioma(idioma);
    GLOB740::ConstantesIdioma();
}

// The text a label or a box of the editor shows.
inline QString texto(QWidget &ed, const QString &nombre)
{
    if (auto *l = hijo<QLabel>(ed, nombre))
        return l->text();
    if (auto *c = hijo<QLineEdit>(ed, nombre))
        return c->text();
    return QStringLiteral("<no %1>").arg(nombre);
}

// The key-type option of the key-edit panel.
inline QRadioButton *opcion(QWidget &ed, int tipo)
{
    return hijo<QRadioButton>(ed, QStringLiteral("OpTpo_%1").arg(tipo));
}

inline void escribir(QWidget &ed, const QString &caja, const QString &valor)
{
    hijo<QLineEdit>(ed, caja)->setText(valor);
}

inline void tecla(QWidget &ed, const QString &control, Qt::Key k)
{
    QTest::keyClick(hijo(ed, control), k);
}

// The picture and the number label key n has now.
inline QLabel *dibujoTecla(QWidget &ed, int n)
{
    return hijo<QLabel>(ed, QStringLiteral("Img_%1").arg(n));
}
inline QLabel *etiquetaTecla(QWidget &ed, int n)
{
    return hijo<QLabel>(ed, QStringLiteral("etq_%1").arg(n));
}

// Runs Editarlo with the actions done on the open window; the actions must
// end the session (FinOK, cancelo, close).
template<class Editor>
bool editar(Editor &ed,
            QString &tec,
            QString &hp,
            QString &ta,
            const std::function<void()> &acciones,
            std::optional<qint16> ix = qint16(0))
{
    PadreFalso padre;
    if (GLOB740::TeclasModelo[1] == 0)
        GLOB740::TeclasModelo = GLOB740::TeclasModeloDefecto;
    alAbrirse([&](QDialog *d) {
        EXPECT_EQ(d, &ed);
        acciones();
    });
    return ed.Editarlo(tec, hp, ta, padre, ix);
}

// Presses on key `desde`, lets the hold timer fire, and releases over `hasta`
// (a window point).
inline void arrastrar(EditorTeclas &ed, int desde, QPoint hasta)
{
    Raton r(&ed);
    const QPoint p = puntoTecla(ed, desde);
    r.mover(p);
    r.pulsar(p);
    ed.tim_Timer();
    r.mover(hasta);
    r.soltar(hasta);
}
