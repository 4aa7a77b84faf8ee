/*
 * Shows the stock counters of one warehouse, or of all together, and edits them in place one row
 * at a time. Section, filter and warehouse selection all end in LlenarRejilla, which reads the
 * rows again. A null AlmacenActual means all warehouses and SeccionActual 0 means all sections. A
 * double click runs AbrirEditor, which loads ItemEditado; typing goes through txEdi_Change into
 * that item, and TerminarEdicion copies it back to the grid. Actions that change rows or selection
 * call TerminarEdicion first, because the open boxes refer to a row by its number.
 */
#include "StckCtrl.h"

#include "CantidadStock.h"
#include "Dialogos.h"
#include "EditAlm.h"
#include "EntradasMenu.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Ventanas.h"
#include "InitAlm.h"
#include "Nombrados.h"
#include "RejillaStock.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The pointer goes null by itself when the window is deleted on closing, so the next Mostrar
// builds a new one.
QPointer<StckCtrl> s_instancia;

// A static inside a function is built at first use, so a registration made during static
// initialisation finds it ready.
StckCtrl::Listado &listado()
{
    static StckCtrl::Listado l;
    return l;
}

constexpr int kMenuStock = 13;
// Grid columns: section, code, name, then the counters.
constexpr int kPrimerContador = 3;
constexpr int kContadores = 7;
// The counter of each grid column 4 to 9 in a list row (Inicial, Entrada,
// Compra, Salida, Venta, Merma): the grid shows Compra and Venta first.
constexpr int kContadorDeColumna[6] = {0, 2, 4, 1, 3, 5};
constexpr int kAnchos[10] = {24, 48, 180, 56, 56, 56, 56, 56, 56, 56};

// The text number is padded to four digits, so tip 11 becomes "TXT0011".
QToolButton *boton(QWidget *padre, const QString &nombre, int tip, QStyle::StandardPixmap fig)
{
    auto *b = Nombrados::Control<QToolButton>(padre, nombre);
    b->setIcon(padre->style()->standardIcon(fig));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(u"TXT"_s + Utiles::PadCeros(tip, 4));
    return b;
}

QLabel *etiqueta(QWidget *padre, const QString &nombre, int texto)
{
    return Nombrados::Control<QLabel>(padre, nombre, u"TXT"_s + Utiles::PadCeros(texto, 4));
}

} // namespace

// Only the call that creates the window loads it; a later one keeps the section, filter and rows
// on show and changes just the owner.
void StckCtrl::Mostrar(QWidget *Duenno)
{
    if (!s_instancia) {
        s_instancia = new StckCtrl(Duenno);
        s_instancia->VentanaPadre = Duenno;
        s_instancia->Cargar();
    } else {
        s_instancia->VentanaPadre = Duenno;
    }
    // Owned by its opener, above it.
    Utiles::MostrarSobre(s_instancia, Duenno);
}

StckCtrl *StckCtrl::Existente()
{
    return s_instancia;
}

void StckCtrl::Registrar()
{
    EntradasMenu::Registrar(kMenuStock, [](QWidget *Duenno) { Mostrar(Duenno); });
}

// Listar_Click calls this hook; until one is registered, the button only ends the edit.
void StckCtrl::RegistrarListado(Listado l)
{
    listado() = std::move(l);
}

StckCtrl::StckCtrl(QWidget *Duenno)
    : QWidget(Duenno, Qt::Window)
{
    setObjectName(u"StckCtrl"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT6900"_s);

    SSPanel1 = Nombrados::Control<QFrame>(this, u"SSPanel1"_s);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    Modifo = boton(SSPanel1, u"Modifo"_s, 6911, QStyle::SP_FileDialogDetailedView);
    Borrar = boton(SSPanel1, u"Borrar"_s, 6912, QStyle::SP_TrashIcon);
    Iniciar = boton(SSPanel1, u"Iniciar"_s, 6913, QStyle::SP_BrowserReload);
    Nuevo = boton(SSPanel1, u"Nuevo"_s, 6910, QStyle::SP_FileDialogNewFolder);
    Listar = boton(SSPanel1, u"Listar"_s, 6914, QStyle::SP_FileDialogContentsView);
    Salir = boton(SSPanel1, u"Salir"_s, 11, QStyle::SP_DialogCloseButton);
    auto *barra = new QHBoxLayout(SSPanel1);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    for (QToolButton *b : {Modifo, Borrar, Iniciar, Nuevo, Listar})
        barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(Salir);

    SSPanel2 = Nombrados::Control<QFrame>(this, u"SSPanel2"_s);
    SSPanel2->setFrameShape(QFrame::StyledPanel);
    Label1 = etiqueta(SSPanel2, u"Label1"_s, 6901);
    LstAlm = Nombrados::Control<QComboBox>(SSPanel2, u"LstAlm"_s);
    Label1->setBuddy(LstAlm);
    Label2 = etiqueta(SSPanel2, u"Label2"_s, 6902);
    lbSecc = Nombrados::Control<QLabel>(SSPanel2, u"lbSecc"_s);
    Label3 = etiqueta(SSPanel2, u"Label3"_s, 6915);
    lbVerQue = Nombrados::Control<QLabel>(SSPanel2, u"lbVerQue"_s);
    // QLabel has no click signal, so eventFilter turns a press on these two into a menu.
    for (QLabel *l : {lbSecc, lbVerQue}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    auto *sel = new QHBoxLayout(SSPanel2);
    sel->setContentsMargins(4, 2, 4, 2);
    sel->addWidget(Label1);
    sel->addWidget(LstAlm, 2);
    sel->addWidget(Label2);
    sel->addWidget(lbSecc, 2);
    sel->addWidget(Label3);
    sel->addWidget(lbVerQue, 2);

    mnSecciones = Nombrados::Control<QMenu>(this, u"mnSecciones"_s);
    mnFiltrar = Nombrados::Control<QMenu>(this, u"mnFiltrar"_s);
    // The position of the entry, not its text number, becomes VerQue: entry 0 carries text 6905.
    for (int i = 0; i < 3; ++i) {
        static constexpr int textos[3] = {6905, 6904, 6903};
        QAction *a =
            Nombrados::Entrada(mnFiltrar, u"mnVer"_s, u"TXT"_s + Utiles::PadCeros(textos[i], 4));
        connect(a, &QAction::triggered, this, [this, i] { mnVer_Click(i); });
        mnVer.append(a);
    }

    grd = Nombrados::Control<RejillaStock>(this, u"grd"_s);
    grd->soloLectura();
    grd->setSelectionMode(QAbstractItemView::SingleSelection);
    QList<int> columnas;
    // Box j lies over grid column 3 + j, so columns 3 to 9 get boxes 0 to 6. Contador and
    // txEdi_Change rely on this order.
    for (int c = kPrimerContador; c < kPrimerContador + kContadores; ++c)
        columnas.append(c);
    Editores = new EditoresStock(grd, columnas);
    picEdi = Editores->picEdi;
    txEdi = Editores->txEdi;
    Editores->Cambio = [this](int i, const QString &t) { txEdi_Change(i, t); };
    Editores->Mover = [this](int i, int delta) { txEdi_Mover(i, delta); };
    Editores->Escape = [this] {
        TerminarEdicion();
        if (grd->isVisible())
            grd->setFocus();
    };
    Editores->FocoFuera = [this](QWidget *nuevo) { FocoFuera(nuevo); };

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(SSPanel1);
    v->addWidget(SSPanel2);
    v->addWidget(grd, 1);

    connect(LstAlm, &QComboBox::currentIndexChanged, this, [this] { LstAlm_Click(); });
    connect(grd, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        // Rows listed for all warehouses cannot be edited, since there is no single warehouse to
        // take the item from.
        if (AlmacenActual && i.isValid())
            AbrirEditor(i.column());
    });
    // The boxes stay with the row they were opened on, so moving to another row ends the edit.
    connect(grd, &RejillaEditable::filaActual, this, [this](int f) {
        if (Editores->abierto() && f != Editores->fila())
            TerminarEdicion();
    });
    connect(Modifo, &QToolButton::clicked, this, &StckCtrl::Modifo_Click);
    connect(Borrar, &QToolButton::clicked, this, &StckCtrl::Borrar_Click);
    connect(Iniciar, &QToolButton::clicked, this, &StckCtrl::Iniciar_Click);
    connect(Nuevo, &QToolButton::clicked, this, &StckCtrl::Nuevo_Click);
    connect(Listar, &QToolButton::clicked, this, &StckCtrl::Listar_Click);
    connect(Salir, &QToolButton::clicked, this, &QWidget::close);
}

// Ocupado keeps LstAlm_Click from filling the grid while the lists load; the rows are read once,
// after the columns exist. The translation comes first because lbVerQue copies the text of a menu
// entry.
void StckCtrl::Cargar()
{
    Ocupado = true;
    GLOB740::TraducirForm(this);
    CargarSecciones();
    CargarAlmacenes();
    VerQue = 0;
    lbVerQue->setText(GLOB740::TextoSinMnemonico(mnVer[0]->text()));
    DisenarRejilla();
    LlenarRejilla();
    const int alto = Utiles::AltoSinMarco(this, GLOB740::AltoLibre - 8);
    if (alto > 0)
        resize(width(), alto);
    move(x(), 6);
    Ocupado = false;
}

int StckCtrl::filaEditada() const
{
    return Editores->fila();
}

// Gives one pair of number and name per section, in order of number. Engine errors go on to the
// caller.
QVariantList StckCtrl::LeerSecciones()
{
    QVariant lista;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(u"select * from SECCS order by NMSECC"_s);
    while (!rs.Eof()) {
        Utiles::AgregaElem(
            lista, QVariantList{rs[u"NMSECC"].Value(), Utiles::VarTexto(rs[u"NOMSEC"].Value())});
        rs.MoveNext();
    }
    rs.Close();
    db.Close();
    return lista.toList();
}

// Builds the menu of sections. With several sections, or none, a last entry stands for all of them
// and is selected, with SeccionActual 0: three sections give four entries, and entry 3 is the
// whole. A single section is selected itself and gets no such entry, so eventFilter opens no menu
// for it.
void StckCtrl::CargarSecciones()
{
    Secciones.clear();
    try {
        for (const QVariant &p : LeerSecciones()) {
            const QVariantList par = p.toList();
            Secciones.append({Utiles::VarEntero(par.value(0)), par.value(1).toString()});
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // mnSecc holds plain pointers to the actions of this menu, so both are emptied together.
    mnSecciones->clear();
    mnSecc.clear();
    for (int i = 0; i < Secciones.size(); ++i) {
        QAction *a = Nombrados::Entrada(mnSecciones, u"mnSecc"_s, Secciones[i].second);
        connect(a, &QAction::triggered, this, [this, i] { mnSecc_Click(i); });
        mnSecc.append(a);
    }
    if (Secciones.size() == 1) {
        SeccionActual = Secciones[0].first;
        lbSecc->setText(Secciones[0].second);
    } else {
        const int i = int(mnSecc.size());
        QAction *a = Nombrados::Entrada(mnSecciones, u"mnSecc"_s, GLOB740::CargaTexto(10922));
        connect(a, &QAction::triggered, this, [this, i] { mnSecc_Click(i); });
        mnSecc.append(a);
        lbSecc->setText(a->text());
        SeccionActual = 0;
    }
}

// Fills the list of warehouses and selects its last entry. Several warehouses, or none, are
// followed by an entry for all of them, with AlmacenActual null; a single one has no such entry
// and becomes AlmacenActual at once.
void StckCtrl::CargarAlmacenes()
{
    Almacenes *todos = Almacenes::LosAlmacenes();
    {
        // Clearing and adding entries changes the current index, which would run LstAlm_Click on a
        // half-built list; it is called once at the end instead.
        const QSignalBlocker b(LstAlm);
        LstAlm->clear();
        ListaAlmacenes.clear();
        try {
            if (todos)
                ListaAlmacenes = todos->Lista();
            for (const EntradaAlmacen &a : std::as_const(ListaAlmacenes))
                LstAlm->addItem(a.nombre);
            if (ListaAlmacenes.size() == 1) {
                AlmacenActual = todos->Almacen(ListaAlmacenes[0].codigo);
            } else {
                LstAlm->addItem(GLOB740::CargaTexto(10921));
                AlmacenActual.reset();
            }
        } catch (const ErrorEjecucion &e) {
            GLOB740::MensajeErrorBD(e);
        }
        LstAlm->setCurrentIndex(LstAlm->count() - 1);
    }
    LstAlm_Click();
}

void StckCtrl::LstAlm_Click()
{
    // The open row is written back while the grid still holds the rows it belongs to.
    TerminarEdicion();
    // With fewer than two warehouses there is nothing to choose, and CargarAlmacenes has already
    // set AlmacenActual.
    if (Ocupado || ListaAlmacenes.size() < 2)
        return;
    const int i = LstAlm->currentIndex();
    try {
        // The index just past the warehouses is the entry for all: with three of them, index 3.
        if (i < 0 || i >= ListaAlmacenes.size())
            AlmacenActual.reset();
        else if (Almacenes *todos = Almacenes::LosAlmacenes())
            AlmacenActual = todos->Almacen(ListaAlmacenes[i].codigo);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    LlenarRejilla();
}

bool StckCtrl::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress && (o == lbSecc || o == lbVerQue)) {
        TerminarEdicion();
        if (o == lbVerQue)
            mnFiltrar->popup(QCursor::pos());
        else if (mnSecc.size() >= 2)
            mnSecciones->popup(QCursor::pos());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void StckCtrl::mnSecc_Click(int i)
{
    TerminarEdicion();
    lbSecc->setText(mnSecc[i]->text());
    // With sections 1, 2 and 5, entry 2 gives section 5 and entry 3, the last, gives 0.
    SeccionActual = i == mnSecc.size() - 1 && Secciones.size() > 1 ? 0 : Secciones[i].first;
    LlenarRejilla();
}

void StckCtrl::mnVer_Click(int i)
{
    TerminarEdicion();
    lbVerQue->setText(GLOB740::TextoSinMnemonico(mnVer[i]->text()));
    VerQue = qint16(i);
    LlenarRejilla();
}

void StckCtrl::DisenarRejilla()
{
    QList<ColumnaStock> columnas;
    // The formatter looks up the row's data when a cell is drawn, so that data can be set after
    // the columns and the rows.
    const auto cantidad = [this](int col) {
        return [this, col](const QVariant &v, int fila) {
            return CantidadStock::Texto(v.toLongLong(), grd->modeloStock()->dato(fila));
        };
    };
    for (int c = 0; c < 10; ++c) {
        ColumnaStock col;
        col.titulo = GLOB740::CargaTexto(10910 + c);
        col.ancho = kAnchos[c];
        col.alineacion = c < 2 ? Qt::AlignHCenter : c == 2 ? Qt::AlignLeft : Qt::AlignRight;
        if (c == 0) {
            col.formato = [](const QVariant &v, int) { return Utiles::PadCeros(v.toInt(), 3); };
            col.muestra = u"000"_s;
        } else if (c == 1) {
            // Code 42 is shown as "0000042".
            col.formato = [](const QVariant &v, int) { return Utiles::PadCeros(v.toInt(), 7); };
            col.muestra = u"0000000"_s;
        } else if (c >= kPrimerContador)
            col.formato = cantidad(c);
        columnas.append(col);
    }
    grd->modeloStock()->setColumnas(columnas);
    grd->aplicarColumnas();
    AjustarAncho();
}

// The section column shows only while all sections are listed. The grid is then fixed to the sum
// of its columns: at the widths of kAnchos that is 644 + 18 = 662 pixels plus the frame, or 638
// without the section column, and more where a title or sample widened one. A maximized or
// minimized window keeps its size.
void StckCtrl::AjustarAncho()
{
    grd->setAncho(0, SeccionActual == 0 ? kAnchos[0] : 0);
    const int ancho = grd->anchoRejilla() + 2 * grd->frameWidth();
    grd->setFixedWidth(ancho);
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        resize(ancho, height());
}

void StckCtrl::LlenarRejilla()
{
    QList<FilaStock> filas;
    try {
        if (AlmacenActual)
            filas = AlmacenActual->Lista(SeccionActual, VerQue, 0);
        else if (Almacenes *todos = Almacenes::LosAlmacenes())
            filas = todos->ListaStock(SeccionActual, VerQue, 0);
    } catch (const ErrorEjecucion &e) {
        // After a failed read the old rows stay, but the width and the buttons still follow the
        // new selection.
        GLOB740::MensajeErrorBD(e);
        AjustarAncho();
        HabilitarBotones();
        return;
    }
    QList<QVariantList> valores;
    valores.reserve(filas.size());
    for (const FilaStock &f : std::as_const(filas)) {
        QVariantList v{f.sec, f.plu, f.nom, f.stock};
        // For contadores 10, 20, 30, 40, 50, 60 the row goes on with 10, 30, 50, 20, 40, 60.
        for (int c : kContadorDeColumna)
            v.append(f.contadores[c]);
        valores.append(v);
    }
    ModeloStock *m = grd->modeloStock();
    m->setFilas(valores);
    // This has to follow setFilas, which empties the row data; the quantity formatters depend on
    // it.
    for (int r = 0; r < filas.size(); ++r)
        m->setDato(r, filas[r].cad);
    if (!filas.isEmpty())
        grd->selectRow(0);
    AjustarAncho();
    HabilitarBotones();
}

void StckCtrl::HabilitarBotones()
{
    const bool uno = AlmacenActual != nullptr;
    Modifo->setEnabled(uno);
    // A lone warehouse makes a list of one entry, so it cannot be deleted.
    Borrar->setEnabled(uno && LstAlm->count() > 1);
    // Iniciar is offered only for view 0 with every section listed, either through the entry for
    // all or because there is just one section.
    const bool todas = (Secciones.size() > 1 && SeccionActual == 0) ||
                       (Secciones.size() == 1 && SeccionActual > 0);
    Iniciar->setEnabled(uno && VerQue == 0 && todas);
}

// CargarAlmacenes leaves the last entry selected. A code that is not found takes i to the size of
// the list, and that selection stands.
void StckCtrl::SeleccionarAlmacen(qint32 cod)
{
    CargarAlmacenes();
    int i = 0;
    while (i < ListaAlmacenes.size() && ListaAlmacenes[i].codigo != cod)
        ++i;
    if (i < ListaAlmacenes.size() && LstAlm->currentIndex() != i)
        LstAlm->setCurrentIndex(i); // its click fills the grid
}

void StckCtrl::Nuevo_Click()
{
    TerminarEdicion();
    std::unique_ptr<Almacen> nuevo;
    if (!EditAlm::Nuevo(this, nuevo) || !nuevo)
        return;
    SeleccionarAlmacen(nuevo->Codigo());
}

void StckCtrl::Modifo_Click()
{
    TerminarEdicion();
    if (!AlmacenActual || !EditAlm::editar(this, *AlmacenActual))
        return;
    // The code is passed by value, so it outlives AlmacenActual, which CargarAlmacenes replaces.
    SeleccionarAlmacen(AlmacenActual->Codigo());
}

// Refuses while groups, orders, delivery notes or inventories involve the warehouse, and asks for
// confirmation only after these checks.
void StckCtrl::Borrar_Click()
{
    TerminarEdicion();
    Almacenes *todos = Almacenes::LosAlmacenes();
    if (!AlmacenActual || ListaAlmacenes.size() < 2 || !todos)
        return;
    const auto aviso = [this](int texto, qsizetype n) {
        QString t = GLOB740::CargaTexto(texto);
        Utiles::Reemplaza(u"#"_s, QString::number(n), t);
        Dialogos::MsgBox(t, Dialogos::vbCritical | Dialogos::vbOKOnly, windowTitle());
    };
    try {
        const qsizetype grupos = AlmacenActual->GruposInvolucrados().size();
        if (grupos > 0) {
            aviso(10923, grupos);
            return;
        }
        // Two orders, one delivery note and no inventories give 3, the number shown in place of
        // "#".
        const qsizetype docs = AlmacenActual->PedidosInvolucrados().size() +
                               AlmacenActual->AlbaranesInvolucrados().size() +
                               AlmacenActual->InventariosInvolucrados().size();
        if (docs > 0) {
            aviso(10937, docs);
            return;
        }
        if (Dialogos::MsgBox(GLOB740::CargaTexto(10920),
                             Dialogos::vbOKCancel | Dialogos::vbExclamation,
                             windowTitle()) == Dialogos::vbCancel)
            return;
        if (!todos->Eliminar(AlmacenActual->Codigo()))
            return;
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    AlmacenActual.reset();
    CargarAlmacenes();
    if (ListaAlmacenes.size() == 1)
        LlenarRejilla(); // one warehouse: the list's click changes nothing
}

void StckCtrl::Iniciar_Click()
{
    TerminarEdicion();
    if (!AlmacenActual)
        return;
    const qint16 modo = InitAlm::Confirma(LstAlm->currentText());
    if (modo == 0)
        return;
    try {
        if (!AlmacenActual->Inicializar(modo))
            return;
    } catch (const ErrorEjecucion &e) {
        // After an error the grid is still read again, so that it shows what the tables hold.
        GLOB740::MensajeErrorBD(e);
    }
    LlenarRejilla();
}

void StckCtrl::Listar_Click()
{
    TerminarEdicion();
    const int n = LstAlm->count();
    // The entry for all is passed as -2: three warehouses make n = 4, so index 3 gives -2 while
    // index 1 stays 1. A lone entry keeps its index 0.
    const int pos = n > 1 && LstAlm->currentIndex() == n - 1 ? -2 : LstAlm->currentIndex();
    if (listado())
        listado()(1, pos, true);
}

void StckCtrl::keyPressEvent(QKeyEvent *e)
{
    // While the boxes are open Esc does not close the window; pressed in a box, it ends the edit
    // through Editores->Escape.
    if (e->key() == Qt::Key_Escape && !Editores->abierto()) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void StckCtrl::closeEvent(QCloseEvent *e)
{
    // The edit ends first, while the grid and the item it copies from still exist.
    TerminarEdicion();
    AlmacenActual.reset();
    if (VentanaPadre) {
        VentanaPadre->setFocus();
        VentanaPadre = nullptr;
    }
    QWidget::closeEvent(e);
}

void StckCtrl::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Resizing moves cells, so the boxes are placed again; a row pushed out of view ends its edit.
    if (Editores->abierto() && !Editores->situar())
        TerminarEdicion();
}

// ---- Row editor ---------------------------------------------------------------

void StckCtrl::SituarEditores()
{
    Editores->situar();
}

void StckCtrl::AbrirEditor(int columna)
{
    const int r = grd->fila();
    if (!AlmacenActual || r < 0)
        return;
    ModeloStock *m = grd->modeloStock();
    try {
        // The item is found by the section and code in columns 0 and 1, which the model keeps even
        // when the section column is hidden.
        ItemEditado = AlmacenActual->Item(m->valor(r, 0).toInt(), m->valor(r, 1).toInt());
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    // The boxes are filled before one takes the focus and selects its text.
    MostrarContadores(0);
    // A double click on a column before the counters, such as the name, opens the first box.
    Editores->abrir(r, columna > kPrimerContador ? columna : kPrimerContador);
}

// Reads the counter under box j; ItemEditado has to be set. The order must match the switch in
// txEdi_Change, or typing would store into one counter and show another.
qint32 StckCtrl::Contador(int j) const
{
    const ItmAlm &i = *ItemEditado;
    switch (j) {
    case 0:
        return i.Stock();
    case 1:
        return i.Inicial();
    case 2:
        return i.Compra();
    case 3:
        return i.Venta();
    case 4:
        return i.Entrada();
    case 5:
        return i.Salida();
    default:
        return i.Merma();
    }
}

// k is the box to leave alone, counted from 1, and 0 fills them all. Typing in box 2 calls this
// with 3, so j = 2 is skipped; rewriting it would reformat the text and move the caret while the
// user types.
void StckCtrl::MostrarContadores(qint16 k)
{
    if (!ItemEditado)
        return;
    Ocupado = true;
    for (int j = 0; j < kContadores; ++j)
        if (j != k - 1)
            Editores->setTexto(j, CantidadStock::Texto(Contador(j), ItemEditado->cada()));
    Ocupado = false;
}

void StckCtrl::txEdi_Change(int i, const QString &texto)
{
    if (Ocupado || !ItemEditado)
        return;
    const std::optional<qint32> q = CantidadStock::Leer(texto, ItemEditado->cada());
    // Text that cannot be read as a quantity stores nothing, and the item keeps its last value.
    if (!q)
        return;
    try {
        ItmAlm &it = *ItemEditado;
        switch (i) {
        case 0:
            it.setStock(*q);
            break;
        case 1:
            it.setInicial(*q);
            break;
        case 2:
            it.setCompra(*q);
            break;
        case 3:
            it.setVenta(*q);
            break;
        case 4:
            it.setEntrada(*q);
            break;
        case 5:
            it.setSalida(*q);
            break;
        default:
            it.setMerma(*q);
            break;
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // The other boxes are read back from the item, so whatever the setter did to their counters
    // shows at once.
    MostrarContadores(qint16(i + 1));
}

void StckCtrl::txEdi_Mover(int i, int delta)
{
    // Worked out before TerminarEdicion, which sets the edited row back to -1. Past the first or
    // last row nothing happens and the boxes stay open.
    const int r = Editores->fila() + delta;
    if (r < 0 || r >= grd->modeloStock()->filas())
        return;
    TerminarEdicion();
    grd->selectRow(r);
    AbrirEditor(i + kPrimerContador);
}

// A null widget, sent when the row is scrolled out of view, ends the edit too. The strip is itself
// a descendant of grd, so it needs its own test.
void StckCtrl::FocoFuera(QWidget *nuevo)
{
    // Onto the grid on the edited row the boxes stay open.
    if (nuevo && (nuevo == grd || grd->isAncestorOf(nuevo)) && !picEdi->isAncestorOf(nuevo) &&
        grd->fila() == Editores->fila())
        return;
    TerminarEdicion();
}

// Writes the item's counters into the grid row, so the list need not be read again, then closes
// the boxes and drops the item. With no row open it does nothing, so callers need not check first.
void StckCtrl::TerminarEdicion()
{
    if (!Editores || !Editores->abierto())
        return;
    const int r = Editores->fila();
    if (ItemEditado) {
        ModeloStock *m = grd->modeloStock();
        for (int j = 0; j < kContadores; ++j)
            m->setValor(r, kPrimerContador + j, Contador(j));
    }
    Editores->cerrar();
    ItemEditado.reset();
}
