/*
 * Offers the PLU name search as one reusable modal window. Seleccion prepares the window and sets
 * the starting text; the resulting textChanged signal makes txEn_Change query the section and fill
 * the list, and ajustarAltura fits the window to it. Key presses on both controls arrive through
 * eventFilter, and a double click goes straight to elegirSeleccionada. These choices end in
 * terminar, which stores the answer before hiding the window, because hiding is what lets exec
 * return to Seleccion.
 */
#include "buscAlfa.h"

#include "BusquedaAlfa.h"
#include "EstadoProceso.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace {

// The QPointer turns null by itself when the window is deleted, so a later Seleccion builds a new
// one instead of using a dead pointer. The deleting function is registered once, on the first
// call.
QPointer<buscAlfa> &instancia()
{
    static QPointer<buscAlfa> b;
    static const bool registrado = [] {
        EstadoProceso::registrar([] { delete instancia().data(); });
        return true;
    }();
    (void)registrado;
    return b;
}

} // namespace

buscAlfa *buscAlfa::Existente()
{
    return instancia();
}

buscAlfa::buscAlfa()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , txEn(new QLineEdit(this))
    , Lst(new QListWidget(this))
{
    setObjectName(u"buscAlfa"_s);
    txEn->setObjectName(u"txEn"_s);
    Lst->setObjectName(u"Lst"_s);
    Lst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lst->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Lst->hide();
    txEn->move(0, 0);
    txEn->installEventFilter(this);
    Lst->installEventFilter(this);
    connect(txEn, &QLineEdit::textChanged, this, &buscAlfa::txEn_Change);
    connect(Lst, &QListWidget::itemDoubleClicked, this, &buscAlfa::elegirSeleccionada);
    resize(200, txEn->sizeHint().height());
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

buscAlfa::~buscAlfa()
{
    m_db.Close();
}

qint32 buscAlfa::Seleccion(int seccion,
                           const QString &texto,
                           std::optional<int> izquierda,
                           std::optional<int> arriba,
                           std::optional<int> ancho)
{
    if (!instancia())
        instancia() = new buscAlfa;
    buscAlfa *b = instancia();
    b->m_seccion = seccion;
    // Zeroed before each run, so a dialog dismissed by a way other than terminar also answers 0.
    b->m_resultado = 0;
    // Setting the same text again must still search the new section.
    b->txEn->blockSignals(true);
    b->txEn->clear();
    b->txEn->blockSignals(false);
    b->txEn->setText(texto);
    b->txEn->setCursorPosition(int(texto.size()));
    b->txEn->deselect();
    // Twips are divided by twips per pixel: at 15 per pixel, an izquierda of 3000 puts the window
    // at x 200. An edge that is not given keeps its value from the previous call.
    const double tx = Utiles::TwipsPixelX();
    const double ty = Utiles::TwipsPixelY();
    QPoint p = b->pos();
    if (izquierda)
        p.setX(int(*izquierda / tx));
    if (arriba)
        p.setY(int(*arriba / ty));
    b->move(p);
    if (ancho)
        b->resize(int(*ancho / tx), b->height());
    b->exec();
    return b->m_resultado;
}

void buscAlfa::txEn_Change(const QString &texto)
{
    Lst->clear();
    if (texto.trimmed().isEmpty())
        return;
    // Stays empty when the query fails or the connection is not open, so ajustarAltura then folds
    // the list away.
    QList<BusquedaAlfa::Entrada> encontradas;
    try {
        if (m_db.isOpen())
            encontradas = BusquedaAlfa::Buscar(m_db, m_seccion, texto);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    for (const auto &e : encontradas)
        Lst->addItem(BusquedaAlfa::TextoEntrada(e));
    // No row starts chosen, so Return in the list does nothing until the user has moved to a row.
    Lst->setCurrentRow(-1);
    Lst->clearSelection();
    ajustarAltura();
}

void buscAlfa::ajustarAltura()
{
    const int bordeInf = txEn->y() + txEn->height();
    if (Lst->count() == 0) {
        Lst->hide();
        resize(width(), bordeInf);
        return;
    }
    // Row 0 stands for the height of every row; the caller has already ruled out an empty list.
    const int fila = Lst->sizeHintForRow(0);
    const int marco = 2 * Lst->frameWidth();
    int alto = marco + fila * Lst->count();
    // No taller than the screen below the text box.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const int libre = s->availableGeometry().bottom() - (y() + bordeInf);
        // At least one row stays visible. With a frame of 2 and rows of 18, ten entries need 182;
        // 100 free pixels cut that to 100, but 10 free pixels still give 20.
        alto = std::min(alto, std::max(libre, marco + fila));
    }
    Lst->setGeometry(0, bordeInf, width(), alto);
    Lst->show();
    resize(width(), bordeInf + alto);
}

void buscAlfa::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    txEn->resize(width(), txEn->sizeHint().height());
    // Only the width follows the window; the list's height belongs to ajustarAltura.
    Lst->resize(width(), Lst->height());
}

void buscAlfa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txEn->setFocus();
    txEn->deselect();
    txEn->end(false);
}

void buscAlfa::terminar(qint32 resultado)
{
    m_resultado = resultado;
    hide();
}

void buscAlfa::elegirSeleccionada()
{
    // The code is read back out of the row's text, so BusquedaAlfa::TextoEntrada and CodigoDe must
    // keep agreeing on the format.
    const QList<QListWidgetItem *> sel = Lst->selectedItems();
    if (!sel.isEmpty())
        terminar(BusquedaAlfa::CodigoDe(sel.first()->text()));
}

bool buscAlfa::txEn_KeyDown(int tecla)
{
    switch (tecla) {
    case Qt::Key_Up:
        return true;
    case Qt::Key_Down:
        if (Lst->count() > 0) {
            Lst->setCurrentRow(0);
            Lst->setFocus();
        }
        return true;
    case Qt::Key_Escape:
        terminar(0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return answers from the text box only when a single match leaves no doubt; with none or
        // several it is swallowed.
        if (Lst->count() == 1)
            terminar(BusquedaAlfa::CodigoDe(Lst->item(0)->text()));
        return true; // never the dialog's default button
    default:
        return false;
    }
}

bool buscAlfa::Lst_KeyDown(int tecla)
{
    switch (tecla) {
    case Qt::Key_Up:
        // Up on the first row leaves the list and puts the caret back at the end of the text,
        // ready for more typing.
        if (Lst->currentRow() == 0 && !Lst->selectedItems().isEmpty()) {
            Lst->clearSelection();
            Lst->setCurrentRow(-1);
            txEn->setFocus();
            txEn->deselect();
            txEn->end(false);
            return true;
        }
        return false;
    case Qt::Key_Escape:
        terminar(0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        elegirSeleccionada();
        return true;
    default:
        return false;
    }
}

bool buscAlfa::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (watched == txEn)
            return txEn_KeyDown(tecla);
        if (watched == Lst)
            return Lst_KeyDown(tecla);
    }
    return QDialog::eventFilter(watched, event);
}
