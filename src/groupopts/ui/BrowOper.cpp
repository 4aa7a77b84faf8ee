/*
 * Runs the modal window that lists the operators in an editable grid, deletes them and opens a
 * viewer for one of them. The model loads the rows and signals a refused edit to the grid. The
 * grid's overrides then work as a set: commitData remembers the refused value, closeEditor keeps
 * its editor open and currentChanged brings the selection back. m_visores ties the viewers to this
 * window, which closes them when it goes.
 */
#include "BrowOper.h"

#include "EntradasMenu.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "UtilesVentana.h"
#include "VerFilsIf.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaProperty>
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEntradaOperadores = 2;

// Twips are 1440 to the inch. At 15 twips per pixel, 550 gives 37 pixels and 4000 gives 267.
int pixeles(int twips)
{
    return int(std::lround(twips / Utiles::TwipsPixelX()));
}

// Shows a window modally and returns when it is closed or destroyed.
void mostrarModal(QWidget *w)
{
    // QPointer turns null when the window is deleted, so the checks below never touch a dead
    // object.
    QPointer<QWidget> ventana(w);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop bucle;
    QObject::connect(w, &QObject::destroyed, &bucle, &QEventLoop::quit);
    QTimer vigia;
    // Closing a window may only hide it, without sending destroyed, so visibility is also polled
    // every 50 ms.
    QObject::connect(&vigia, &QTimer::timeout, &bucle, [&] {
        if (!ventana || !ventana->isVisible())
            bucle.quit();
    });
    vigia.start(50);
    if (ventana && ventana->isVisible())
        bucle.exec();
}

QVariant valorEditor(QWidget *editor)
{
    // The user property is the one a widget declares as its edited value, such as text in a
    // QLineEdit, so the editor's type need not be known.
    const QMetaProperty p = editor->metaObject()->userProperty();
    return p.isValid() ? p.read(editor) : QVariant();
}

} // namespace

void TablaOperadores::commitData(QWidget *editor)
{
    // Cleared before each commit, so that after the base call the flag speaks of this write alone.
    m_rechazado = false;
    // Only the same editor with an unchanged value is skipped; once the value is altered it goes
    // to the model again.
    if (editor && editor == m_editorRechazado && valorEditor(editor) == m_valorRechazado) {
        // Refused already and said so: not written, not said again.
        m_rechazado = true;
        return;
    }
    QTableView::commitData(editor);
    if (m_rechazado) {
        m_editorRechazado = editor;
        m_valorRechazado = valorEditor(editor);
    }
}

void TablaOperadores::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The flag is copied and cleared, so one refusal holds back one closing only.
    const bool rechazado = m_rechazado;
    m_rechazado = false;
    // An accepted value or a revert, as with Escape, closes the editor normally and forgets the
    // refusal.
    if (!rechazado || hint == QAbstractItemDelegate::RevertModelCache || !editor) {
        m_editorRechazado = nullptr;
        QTableView::closeEditor(editor, hint);
        return;
    }
    // The refused value stays in its editor, ready to be typed over.
    editor->setFocus();
    if (auto *linea = qobject_cast<QLineEdit *>(editor))
        linea->selectAll();
}

void TablaOperadores::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Undoing a move enters this method again with the two cells exchanged. The previous cell is
    // then not the one with the refused editor, so the second pass goes no further.
    QTableView::currentChanged(current, previous);
    // A move away from a refused value that stays in its editor is undone.
    if (m_editorRechazado && previous.isValid() && indexWidget(previous) == m_editorRechazado &&
        current != previous)
        setCurrentIndex(previous);
}

void BrowOper::Registrar()
{
    EntradasMenu::Registrar(kEntradaOperadores, [](QWidget *duenno) { editar(duenno); });
}

void BrowOper::editar(QWidget *dad)
{
    BrowOper w(dad);
    // Kept so that closeEvent can give the focus back to the opener.
    w.m_dad = dad;
    w.exec();
}

BrowOper::BrowOper(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"BrowOper"_s);
    setWindowTitle(u"TXT1900"_s);
    Grid = Nombrados::Control<TablaOperadores>(this, u"Grid"_s);
    Data = new ModeloOperadores(this);
    Data->setObjectName(u"Data"_s);
    Grid->setModel(Data);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    auto boton = [this](const QString &nombre, QStyle::StandardPixmap icono, int ayuda) {
        auto *b = Nombrados::Control<QToolButton>(this, nombre);
        b->setIcon(style()->standardIcon(icono));
        b->setIconSize(QSize(24, 24));
        // Numbers are filled to four digits: 11 becomes TXT0011.
        b->setToolTip(u"TXT%1"_s.arg(ayuda, 4, 10, QChar(u'0')));
        return b;
    };
    Borro = boton(u"Borro"_s, QStyle::SP_TrashIcon, 1901);
    VerXtrac = boton(u"VerXtrac"_s, QStyle::SP_FileDialogContentsView, 1902);
    Salir = boton(u"Salir"_s, QStyle::SP_DialogCloseButton, 11);
    termo = Nombrados::Control<QProgressBar>(this, u"termo"_s);
    termo->setRange(0, 100);
    termo->hide();

    auto *b = new QHBoxLayout;
    b->addWidget(Borro);
    b->addWidget(VerXtrac);
    b->addWidget(termo, 1);
    b->addStretch(1);
    b->addWidget(Salir);
    auto *v = new QVBoxLayout(this);
    v->addLayout(b);
    v->addWidget(Grid, 1);

    connect(Borro, &QToolButton::clicked, this, &BrowOper::Borro_Click);
    connect(VerXtrac, &QToolButton::clicked, this, &BrowOper::VerXtrac_Click);
    connect(Salir, &QToolButton::clicked, this, &QDialog::accept);
    // A refused edit stays in its cell (the model has told the user).
    connect(Data, &ModeloOperadores::Rechazado, Grid, &TablaOperadores::Rechazar);

    GLOB740::TraducirForm(this);
    // m_visores is prepared before any button can be used, since opening, finding and closing
    // viewers all go through it.
    GLOB740::NuevaListaFilas(m_visores);
    Recargar();
    // Both column widths plus 60 pixels: at 15 twips per pixel, 303 + 60 = 363.
    resize(pixeles(550 + 4000) + 60, 400);
}

BrowOper::~BrowOper()
{
    GLOB740::CerrarVerFils(m_visores);
}

void BrowOper::Recargar()
{
    Grid->hide();
    // A database error is reported and goes no further, so the grid is shown again in either case.
    try {
        Data->Cargar(DBEngine::OpenDatabase(GLOB740::RutaBD));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    Grid->setColumnWidth(0, pixeles(550));
    Grid->setColumnWidth(1, pixeles(4000));
    Grid->show();
}

void BrowOper::Borro_Click()
{
    // Without a current cell the row is -1, and the check below ends the call.
    const int fila = Grid->currentIndex().row();
    if (fila < 0 || fila >= Data->Operadores().size())
        return;
    if (Grid->Editando()) {
        // A row being typed is dropped.
        Recargar();
        return;
    }
    // The code is copied out now because the list is loaded again after the deletion.
    const qint32 codigo = Data->Operadores().at(fila).codigo;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    termo->setValue(0);
    termo->show();
    try {
        ListaOperadores::Borrar(Data->Db(), codigo, [this](int p) { termo->setValue(p); });
    } catch (const ErrorEjecucion &e) {
        // Override cursors stack up, so each path restores the one set above, here before the
        // message appears.
        QApplication::restoreOverrideCursor();
        termo->hide();
        GLOB740::MensajeErrorBD(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    Data->Cargar(Data->Db());
    // The next operator, or the last when the deleted one was the last.
    const int n = int(Data->Operadores().size());
    if (n > 0)
        Grid->setCurrentIndex(Data->index(qMin(fila, n - 1), 0));
    termo->hide();
}

void BrowOper::VerXtrac_Click()
{
    const int fila = Grid->currentIndex().row();
    if (Data->Operadores().isEmpty() || fila < 0 || fila >= Data->Operadores().size())
        return;
    const ListaOperadores::Operador o = Data->Operadores().at(fila);
    // An operator whose viewer is already found in the list does not get a second one.
    if (GLOB740::BuscarVerFils(m_visores, 0, o.codigo))
        return;
    QWidget *w = GLOB740::AbrirVerFils(m_visores, 0, o.codigo);
    // The cast gives null both for a null window and for one that is not a VerFilsIf, so one test
    // covers both.
    auto *visor = dynamic_cast<VerFilsIf *>(w);
    if (!visor)
        return;
    // The viewer receives its operator before it is shown, as mostrarModal returns only once it is
    // closed.
    visor->RowHandle(m_visores, 18, 0, o.codigo, o.nombre, 1);
    mostrarModal(w);
}

void BrowOper::closeEvent(QCloseEvent *e)
{
    GLOB740::CerrarVerFils(m_visores);
    if (m_dad)
        m_dad->setFocus();
    QDialog::closeEvent(e);
}
