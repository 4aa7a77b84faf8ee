#pragma once
// What the stock document browsers share (delivery notes, inventories,
// orders): the open editors, one per document, each placed a cascade step to
// the right of and below the last one and removed when it reports its closing
// through cerrarHijo; the closing of them all with the browser; the listing
// dialog that reports through PrnCarga; the loaded flag; and the 20 ms timer
// that moves the window: either a glide toward the screen's top-left corner
// while an editor is open and back home when none is left, or a pin that
// keeps it at its home place. The step and the movement are each browser's
// settings.
//
// Each browser is one window with its own instance of all this state.

#include "CerrarHijoIf.h"
#include "PrnCargaIf.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;

class NavegadorDocumentos : public QWidget, public CerrarHijoIf, public PrnCargaIf
{
public:
    enum Movimiento {
        Deslizar, // toward the corner while editing, home again after
        Fijar,    // held at the home place
    };
    struct Comportamiento
    {
        QPoint cascada; // from one editor to the next, in pixels
        Movimiento movimiento;
    };

    NavegadorDocumentos(QWidget *Duenno, const Comportamiento &comportamiento);
    ~NavegadorDocumentos() override;

    struct EditorAbierto
    {
        QPointer<QWidget> editor;
        qint32 numero = 0;
    };

    // Removes the entry of hijo (while loaded); a window not listed changes nothing.
    void cerrarHijo(QWidget *hijo) override;
    // The listing dialog tells it is open (true) or closed (false).
    void PrnCarga(bool abierto) override;
    // The listing dialog, closed with the browser.
    void setListado(QWidget *listado) { m_listado = listado; }

    // Position 1..n of the first editor of document num, 0 when none.
    int BuscarEditor(qint32 num) const;
    const QList<EditorAbierto> &EditoresAbiertos() const { return m_editores; }
    // Open editors plus the modal dialogs counted as one (export).
    int nEditores() const { return int(m_editores.size()) + m_extra; }
    bool cargado() const { return m_cargado; }
    bool impresionAbierta() const { return m_impresion; }
    QPoint casa() const { return m_casa; }
    QTimer *timer;

    // One tick of the movement (the timer calls it every 20 ms).
    void timer_Timer();
    // Stops the movement, or starts it again (a double click on the panel).
    void AlternarMovimiento();

protected:
    // Shows document num's editor when one is open (true), or else makes one
    // with crear(x, y) at the cascade's next place and lists it. crear may
    // give null (nothing opened). EditoresCambiados follows a new editor.
    bool AbrirEditor(qint32 num, const std::function<QWidget *(int x, int y)> &crear);
    // Runs f counted as an open editor (the window glides away meanwhile).
    void ContandoComoEditor(const std::function<void()> &f);
    // End of Load: the home position is taken, the loaded flag set.
    void TomarCasa();
    // Closes the editors one by one, then the listing dialog; clears the
    // loaded flag and gives the main window the focus.
    void closeEvent(QCloseEvent *e) override;
    // Called once the editors are closed, before the flag is cleared.
    virtual void Descargar() {}
    // An editor was listed or taken off (while loaded).
    virtual void EditoresCambiados() {}
    // The browser going away: editors reporting from now on change nothing.
    void Soltar() { m_cargado = false; }
    // The grid to focus on the second tick after the last editor closed.
    virtual QWidget *rejillaFoco() const { return nullptr; }

private:
    void PasoDeslizamiento();

    Comportamiento m_comportamiento;
    QList<EditorAbierto> m_editores;
    QPointer<QWidget> m_listado;
    int m_extra = 0;
    bool m_cargado = false;
    bool m_impresion = false;
    bool m_editando = false;
    int m_cuenta = 0;
    QPoint m_casa;
};
