/*
 * Tracks the open editor windows of a browser and moves the browser itself from a timer.
 * AbrirEditor lists an editor, cerrarHijo or closeEvent takes it off, and nEditores, the list plus
 * m_extra, tells each gliding tick where to head. TomarCasa belongs at the end of loading: it
 * records the home place, sets the flag that cerrarHijo and PrnCarga require, and starts the
 * timer.
 */
#include "NavegadorDocumentos.h"

#include "VentanaPrincipal.h"

#include <QCloseEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

NavegadorDocumentos::NavegadorDocumentos(QWidget *Duenno, const Comportamiento &comportamiento)
    : QWidget(Duenno, Qt::Window)
    , m_comportamiento(comportamiento)
{
    setAttribute(Qt::WA_DeleteOnClose);
    timer = new QTimer(this);
    timer->setObjectName(u"timer"_s);
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, this, &NavegadorDocumentos::timer_Timer);
}

NavegadorDocumentos::~NavegadorDocumentos() = default;

void NavegadorDocumentos::cerrarHijo(QWidget *hijo)
{
    if (!m_cargado)
        return;
    for (qsizetype i = 0; i < m_editores.size(); ++i) {
        if (m_editores[i].editor == hijo) {
            m_editores.removeAt(i);
            EditoresCambiados();
            return;
        }
    }
}

void NavegadorDocumentos::PrnCarga(bool abierto)
{
    if (m_cargado)
        m_impresion = abierto;
}

int NavegadorDocumentos::BuscarEditor(qint32 num) const
{
    for (qsizetype i = 0; i < m_editores.size(); ++i)
        if (m_editores[i].numero == num)
            return int(i) + 1;
    return 0;
}

bool NavegadorDocumentos::AbrirEditor(qint32 num,
                                      const std::function<QWidget *(int x, int y)> &crear)
{
    if (const int pos = BuscarEditor(num); pos > 0) {
        if (QWidget *w = m_editores[pos - 1].editor) {
            w->show();
            w->raise();
            w->activateWindow();
            return true;
        }
    }
    // With no editor to follow, the place stays at (0, 0). With a step of (20, 30) and the last
    // editor at (100, 50), the new one gets (120, 80).
    QPoint p;
    if (!m_editores.isEmpty() && m_editores.last().editor)
        p = m_editores.last().editor->pos() + m_comportamiento.cascada;
    // Listed before it is made: an editor that closes at once finds its entry.
    m_editores.append({nullptr, num});
    QWidget *w = crear ? crear(p.x(), p.y()) : nullptr;
    // Searched again because crear can run code that changes the list, so a position taken before
    // the call may no longer hold.
    const int pos = BuscarEditor(num);
    if (!w) {
        if (pos > 0 && !m_editores[pos - 1].editor)
            m_editores.removeAt(pos - 1);
        return false;
    }
    if (pos > 0 && !m_editores[pos - 1].editor)
        m_editores[pos - 1].editor = w;
    EditoresCambiados();
    return true;
}

void NavegadorDocumentos::ContandoComoEditor(const std::function<void()> &f)
{
    // A counter rather than a flag, so nested calls each count.
    ++m_extra;
    f();
    --m_extra;
}

void NavegadorDocumentos::TomarCasa()
{
    m_casa = pos();
    m_cargado = true;
    timer->start();
}

void NavegadorDocumentos::timer_Timer()
{
    if (m_comportamiento.movimiento == Deslizar)
        PasoDeslizamiento();
    else if (pos() != m_casa)
        move(m_casa);
}

void NavegadorDocumentos::AlternarMovimiento()
{
    if (timer->isActive())
        timer->stop();
    else
        timer->start();
}

void NavegadorDocumentos::PasoDeslizamiento()
{
    QPoint destino;
    if (nEditores() > 0) {
        m_editando = true;
    } else {
        destino = m_casa;
        if (m_editando) {
            m_editando = false;
            m_cuenta = 2;
        }
        // The tick that finds the last editor gone sets 2 and at once lowers it to 1. The next
        // tick reaches 0 and gives the focus, once.
        if (m_cuenta > 0 && --m_cuenta == 0) {
            if (QWidget *g = rejillaFoco(); g && g->isVisible())
                g->setFocus();
        }
    }
    const QPoint p = pos();
    // The cast drops the fraction, so the distance always shrinks and ends at exactly 0: 100, 80,
    // 64, 51 and so on down to 2, 1, 0.
    const int x = destino.x() + int((p.x() - destino.x()) * 0.8);
    const int y = destino.y() + int((p.y() - destino.y()) * 0.7);
    if (QPoint(x, y) != p)
        move(x, y);
}

void NavegadorDocumentos::closeEvent(QCloseEvent *e)
{
    // Each editor reports its own closing. One that stays open (its user
    // kept unsaved changes) keeps the browser open too: it still calls it
    // back when it closes. One gone without reporting is taken off.
    while (!m_editores.isEmpty()) {
        const QPointer<QWidget> w = m_editores.first().editor;
        if (w && !w->close()) {
            e->ignore();
            return;
        }
        // If the editor reported its closing, another entry is now first and must stay. An entry
        // whose window is already gone compares null with null and is removed, which lets the loop
        // end.
        if (!m_editores.isEmpty() && m_editores.first().editor == w)
            m_editores.removeFirst();
    }
    if (m_listado)
        m_listado->close();
    Descargar();
    m_cargado = false;
    timer->stop();
    if (QWidget *m = VentanaPrincipal::Existente())
        m->setFocus();
    e->accept();
}
