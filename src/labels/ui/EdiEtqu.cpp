/*
 * The label format editor: the stored formats on the left, the canvas Marco with the current
 * format's fields on the right. ModoLista tells whether a stored row or a new format is being
 * edited; in both cases the fields live in Marco->Lista, whose Modificado flag decides whether
 * leaving them asks first. A row change arrives at ListaEtq_RowColChange, which offers to save the
 * row left behind before the new one replaces its fields. m_filaPrevia remembers that row, and
 * SaltarCambioFila suppresses the handling when the program itself moves the list.
 */
#include "EdiEtqu.h"

#include "Dialogos.h"
#include "EdiTxtFi.h"
#include "EntradasMenu.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "JuegosTextos.h"
#include "LienzoEtiqueta.h"
#include "Literal.h"
#include "ModeloEtiquetas.h"
#include "Nombrados.h"
#include "PortapapelesFormato.h"
#include "RejillaEditable.h"
#include "TxtFijos.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Etiquetas;
using namespace Qt::StringLiterals;
using Nombrados::Control;

// Becomes null by itself when the window is destroyed, which happens on closing, so the next
// Instancia builds a fresh window.
QPointer<EdiEtqu> EdiEtqu::s_instancia;

namespace {

constexpr int kMenuEtiquetas = 5;
constexpr int kIzquierda = 8;
constexpr int kAnchoLista = 170;
constexpr int kArriba = 112; // below the command bar
constexpr int kMarcoX = 190;
constexpr int kAncho = 700;

// The kinds of the menu's entries MnCpo(1..15) and MnOtr(1..3).
constexpr int kTipoCpo[16] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 16, 17, 18};
// Element 0 is filler in both tables because the menu entries count from 1; entry 6 of MnCpo, for
// instance, adds kind 7.
constexpr int kTipoOtr[4] = {0, CodigoBarras, LineaGrafica, Rectangulo};

} // namespace

EdiEtqu *EdiEtqu::Instancia()
{
    if (!s_instancia)
        s_instancia = new EdiEtqu;
    return s_instancia;
}

// Unlike Instancia this never builds the window: null when none is open.
EdiEtqu *EdiEtqu::Existente()
{
    return s_instancia;
}

void EdiEtqu::Registrar()
{
    EntradasMenu::Registrar(kMenuEtiquetas, [](QWidget *Duenno) { Instancia()->Mostrar(Duenno); });
}

void EdiEtqu::Mostrar(QWidget *duenno)
{
    // Kept so that closeEvent can give the focus back to the window that opened this one.
    Dueno = duenno;
    Utiles::MostrarSobre(this, duenno);
    // On a small screen the window is cut to its free area (frame and title
    // bar included); the canvas frame follows the height.
    Utiles::AjustaVentana(this, 1);
}

EdiEtqu::EdiEtqu(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"EdiEtqu"_s);
    setWindowTitle(u"TXT3500"_s);
    setAttribute(Qt::WA_DeleteOnClose);

    PanelTop = Control<QFrame>(this, u"PanelTop"_s);
    PanelTop->setFrameShape(QFrame::StyledPanel);
    auto *barra = new QGridLayout(PanelTop);
    barra->setContentsMargins(4, 4, 4, 4);
    const std::pair<QPushButton **, const char16_t *> botones[] = {
        {&NwEtq, u"NwEtq"},
        {&NvoCpo, u"NvoCpo"},
        {&Borrar, u"Borrar"},
        {&JueTxt, u"JueTxt"},
        {&ReLoad, u"ReLoad"},
        {&Grabar, u"Grabar"},
        {&Copiar, u"Copiar"},
        {&Pegar, u"Pegar"},
        {&Salida, u"Salida"},
    };
    int n = 0;
    for (const auto &[b, nombre] : botones) {
        // The first eight buttons take TXT3510 to TXT3517 in the order of the array; the ninth,
        // Salida, takes TXT0011.
        const QString tag = n < 8 ? u"TXT%1"_s.arg(3510 + n) : u"TXT0011"_s;
        *b = Control<QPushButton>(PanelTop, QString::fromUtf16(nombre), tag);
        (*b)->setAutoDefault(false);
        (*b)->setMouseTracking(true);
        (*b)->installEventFilter(this);
        barra->addWidget(*b, n / 3, n % 3);
        ++n;
    }
    PanelTop->setMouseTracking(true);
    PanelTop->installEventFilter(this);
    PanelTop->setGeometry(0, 0, kAncho, kArriba - 8);

    LbDisp1 = Control<QLabel>(this, u"LbDisp1"_s, u"TXT3501"_s);
    LbDisp1->setGeometry(kIzquierda, kArriba, kAnchoLista, 18);
    LbDisp2 = Control<QLabel>(this, u"LbDisp2"_s, u"TXT3502"_s);
    LbDisp2->setGeometry(kIzquierda, kArriba + 18, kAnchoLista, 18);
    ListaEtq = Control<RejillaEditable>(this, u"ListaEtq"_s);
    ListaEtq->setGeometry(kIzquierda, kArriba + 40, kAnchoLista, 300);
    ListaEtq->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaEtq->setSelectionMode(QAbstractItemView::SingleSelection);
    ListaEtq->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(ListaEtq, 20));
    // These two share the place of the list and its captions; ModoNuevo shows one group or the
    // other.
    LbNuevo = Control<QLabel>(this, u"LbNuevo"_s, u"TXT3503"_s);
    LbNuevo->setGeometry(kIzquierda, kArriba, kAnchoLista, 18);
    NmNuevo = Control<QLineEdit>(this, u"NmNuevo"_s);
    NmNuevo->setGeometry(kIzquierda, kArriba + 20, kAnchoLista, 24);
    NmNuevo->setMaxLength(20);

    Label1 = Control<QLabel>(this, u"Label1"_s, u"TXT3504"_s);
    Label1->setGeometry(kIzquierda, kArriba + 350, kAnchoLista, 18);
    lbTxt = Control<QLabel>(this, u"lbTxt"_s);
    lbTxt->setGeometry(kIzquierda, kArriba + 370, kAnchoLista, 20);
    lbTxt->setFrameShape(QFrame::Panel);
    lbTxt->setFrameShadow(QFrame::Sunken);

    // Created before SSPanel2, whose layout takes over the canvas's two reading labels.
    Marco = new LienzoEtiqueta(this);
    Marco->move(kMarcoX, kArriba);
    SSPanel2 = Control<QFrame>(this, u"SSPanel2"_s);
    SSPanel2->setFrameShape(QFrame::StyledPanel);
    SSPanel2->setGeometry(kIzquierda, kArriba + 400, kAnchoLista, 50);
    auto *lecturas = new QVBoxLayout(SSPanel2);
    lecturas->addWidget(Marco->lbPos);
    lecturas->addWidget(Marco->LbMov);
    Basura2 = Control<QFrame>(this, u"Basura2"_s);
    Basura2->setFrameShape(QFrame::Box);
    Basura2->setGeometry(kMarcoX + Marco->width() + 4,
                         kArriba,
                         kAncho - kMarcoX - Marco->width() - 12,
                         Marco->height());

    MnuTpo = Control<QMenu>(this, u"MnuTpo"_s);
    for (int i = 1; i <= 15; ++i) {
        MnCpo[size_t(i)] = Nombrados::Entrada(MnuTpo, u"MnCpo_%1"_s.arg(i), QString());
        // The index is captured by value, as the loop variable is gone when the entry is chosen.
        connect(MnCpo[size_t(i)], &QAction::triggered, this, [this, i] { MnCpo_Click(i); });
    }
    Nombrados::Separador(MnuTpo, u"MnSep"_s);
    for (int i = 1; i <= 3; ++i) {
        MnOtr[size_t(i)] = Nombrados::Entrada(MnuTpo, u"MnOtr_%1"_s.arg(i), QString());
        connect(MnOtr[size_t(i)], &QAction::triggered, this, [this, i] { MnOtr_Click(i); });
    }

    connect(NwEtq, &QPushButton::clicked, this, &EdiEtqu::NwEtq_Click);
    connect(NvoCpo, &QPushButton::clicked, this, &EdiEtqu::NvoCpo_Click);
    connect(Borrar, &QPushButton::clicked, this, &EdiEtqu::Borrar_Click);
    connect(JueTxt, &QPushButton::clicked, this, &EdiEtqu::JueTxt_Click);
    connect(ReLoad, &QPushButton::clicked, this, &EdiEtqu::ReLoad_Click);
    connect(Grabar, &QPushButton::clicked, this, &EdiEtqu::Grabar_Click);
    connect(Copiar, &QPushButton::clicked, this, &EdiEtqu::Copiar_Click);
    connect(Pegar, &QPushButton::clicked, this, &EdiEtqu::Pegar_Click);
    connect(Salida, &QPushButton::clicked, this, &QWidget::close);

    DatEtq = new ModeloEtiquetas(this);
    connect(ListaEtq, &RejillaEditable::filaActual, this, &EdiEtqu::ListaEtq_RowColChange);
    // The list hands over a row's edited cells here to have them written; false means they were
    // refused.
    ListaEtq->Actualizar = [this](int fila, const RejillaEditable::Cambios &cambios) {
        return ListaEtq_BeforeUpdate(fila, cambios);
    };

    resize(kAncho, Marco->y() + Marco->Shape1->geometry().bottom() + 1 + 8);
    // Last, because loading fills the controls and relies on the connections made above.
    Cargar();
}

// ---- Opening and closing ----------------------------------------------------

void EdiEtqu::Cargar()
{
    GLOB740::TraducirForm(this);
    AnchoVentana = width();
    setFixedWidth(AnchoVentana);
    Marco->Lista.JuegoTextos.reset();
    Marco->Lista.CodigoJuego.clear();

    // A step that fails is skipped and the opening goes on.
    const auto paso = [](auto &&accion) {
        try {
            accion();
        } catch (const ErrorEjecucion &) {
        }
    };
    // The text sets and the scales are opened in separate steps, so a failure with BZAS does not
    // undo the opening of the sets. CODSET is the index by which the sets are looked up.
    paso([this] {
        Db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        RsJuegos = Db.OpenRecordset(u"TEXTOSETQ"_s, {}, Recordset::dbOpenTable);
        RsJuegos.setIndex(u"CODSET"_s);
    });
    paso([this] { RsBalanzas = Db.OpenRecordset(u"BZAS"_s, {}, Recordset::dbOpenTable); });
    Marco->Lista.AnchoEtq = kAnchoMaximo;
    Marco->Lista.MargenSuperior = 0;
    Marco->Lista.Modificado = false;

    for (int i = 1; i <= 15; ++i)
        MnCpo[size_t(i)]->setText(LITERAL::NombreCampo(kTipoCpo[i]));
    for (int i = 1; i <= 3; ++i)
        MnOtr[size_t(i)]->setText(LITERAL::NombreCampo(kTipoOtr[i]));
    // The last two entries, kinds 17 and 18, are offered only in Spanish.
    MnCpo[14]->setVisible(GLOB740::EsEspanol);
    MnCpo[15]->setVisible(GLOB740::EsEspanol);

    Marco->FijaOrigen();
    Marco->cargaficherofont();
    paso([this] { DatEtq->Cargar(); });
    ListaEtq->setModelo(DatEtq);
    // Only the format number, column 0, stays visible; the other columns are still read through
    // the model.
    for (int c = 1; c < ModeloEtiquetas::kColumnas; ++c)
        ListaEtq->setColumnHidden(c, true);
    ListaEtq->setColumnWidth(0, ListaEtq->width() - 18);
    ListaEtq->horizontalHeader()->setStretchLastSection(false);

    // With no stored format the window opens ready for a new one.
    ModoNuevo(DatEtq->rowCount() == 0);
    if (DatEtq->rowCount() > 0) {
        // No row precedes the first, so the row change finds nothing to save.
        m_filaPrevia = -1;
        ListaEtq->setCurrentIndex(ListaEtq->model()->index(0, 0));
        // If row 0 was already current, setCurrentIndex signals nothing and m_filaPrevia is still
        // -1; the handler is then called by hand so that the first format gets loaded.
        if (FilaActual() == 0 && m_filaPrevia != 0)
            ListaEtq_RowColChange(0);
    }
}

void EdiEtqu::closeEvent(QCloseEvent *ev)
{
    // A number typed in the list is written first; a refused one keeps the
    // window open on it.
    ListaEtq->terminarEdicion();
    if (ModoLista && !ListaEtq->confirmarFila()) {
        ev->ignore();
        return;
    }
    // A stored format can be saved on the way out; a new one can only be abandoned or kept open,
    // so the other branch just asks for confirmation.
    if (ModoLista) {
        bool cancelar = false;
        PreguntaGuardar(FilaActual(), cancelar);
        if (cancelar) {
            ev->ignore();
            return;
        }
    } else if (Marco->Lista.Modificado &&
               Dialogos::MsgBox(GLOB740::CargaTexto(10512),
                                Dialogos::vbOKCancel | Dialogos::vbExclamation) != Dialogos::vbOK) {
        ev->ignore();
        return;
    }
    // The recordsets are closed before the connection they were opened on.
    RsJuegos.Close();
    RsBalanzas.Close();
    Db.Close();
    if (Dueno) {
        Dueno->activateWindow();
        Dueno->setFocus();
        Dueno = nullptr;
    }
    ev->accept();
}

void EdiEtqu::resizeEvent(QResizeEvent *ev)
{
    QWidget::resizeEvent(ev);
    // Only the height changes, and never past the canvas frame's bottom
    // plus 8 pixels.
    const int tope = Marco->y() + Marco->Shape1->y() + Marco->Shape1->height() + 8;
    if (height() > tope) {
        // This resize brings its own resize event, which then fits the canvas and the filler, so
        // nothing more is done here.
        resize(width(), tope);
        return;
    }
    Marco->resize(Marco->width(), height() - Marco->y());
    Basura2->resize(Basura2->width(), height() - Basura2->y());
}

bool EdiEtqu::eventFilter(QObject *objeto, QEvent *ev)
{
    // Only observes: the event goes on to the widget as usual.
    if (ev->type() == QEvent::MouseMove)
        Marco->SueltaPuntero();
    return QWidget::eventFilter(objeto, ev);
}

// ---- Modes and the list -----------------------------------------------------

void EdiEtqu::ModoNuevo(bool Nuevo)
{
    // Switches the controls and the flag only; the fields on the canvas and Modificado are left to
    // the caller.
    ListaEtq->setVisible(!Nuevo);
    LbDisp1->setVisible(!Nuevo);
    LbDisp2->setVisible(!Nuevo);
    LbNuevo->setVisible(Nuevo);
    NmNuevo->setVisible(Nuevo);
    ModoLista = !Nuevo;
}

bool EdiEtqu::HayRecordset() const
{
    return DatEtq->HayRecordset();
}

// -1 when the list has no current row.
int EdiEtqu::FilaActual() const
{
    const QModelIndex i = ListaEtq->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void EdiEtqu::SeleccionaFila(int fila)
{
    ListaEtq->selectRow(fila);
}

void EdiEtqu::IrAFila(int fila)
{
    // Moves the list without saving or loading anything: the handler consumes the flag and
    // returns. A caller that wants the row's fields must call CargaFila itself.
    SaltarCambioFila = true;
    ListaEtq->setCurrentIndex(ListaEtq->model()->index(fila, 0));
    // No change happened (the list stood there already): nothing to skip.
    SaltarCambioFila = false;
    // Needed when the list did not move and the handler therefore did not record the row.
    m_filaPrevia = FilaActual();
    SeleccionaFila(fila);
}

void EdiEtqu::CargaFila(int fila)
{
    // Does not clear Modificado; each caller does so once the load is finished.
    Marco->Lista.CargaCampos(DatEtq->Valor(fila, ModeloEtiquetas::colCAMPOS),
                             DatEtq->Valor(fila, ModeloEtiquetas::colSETTXT),
                             RsJuegos);
    lbTxt->setText(Marco->Lista.CodigoJuego);
}

void EdiEtqu::PreguntaGuardar(int fila, bool &cancelar)
{
    cancelar = false;
    // A row outside the model, such as the -1 before the first selection, has nothing to save and
    // counts as not cancelled.
    if (fila < 0 || fila >= DatEtq->rowCount())
        return;
    Marco->Lista.PreguntaGuardar(DatEtq->Registros(), DatEtq->Marca(fila), cancelar);
    // The saving writes through the table recordset behind the model's back, so the cached row has
    // to be read again.
    DatEtq->Releer(fila);
}

void EdiEtqu::ListaEtq_RowColChange(int fila)
{
    // Taken before it is overwritten, and updated even when the handler returns early, so that the
    // next change knows which row is being left.
    const int previa = m_filaPrevia;
    m_filaPrevia = fila;
    if (!HayRecordset())
        return;
    if (SaltarCambioFila) {
        SaltarCambioFila = false;
        return;
    }
    bool cancelar = false;
    // The canvas still holds the fields of previa at this point, which is why the question comes
    // before CargaFila. Going from row 2 to row 5 saves into row 2; on Cancel the list returns to
    // 2 and its edited fields are still there.
    if (ModoLista)
        PreguntaGuardar(previa, cancelar);
    if (cancelar) {
        // The user stays on the changed format: the list goes back, and an
        // edit of the number left in the row is dropped.
        ListaEtq->cancelarFila();
        IrAFila(previa);
        return;
    }
    if (fila < 0)
        return;
    SeleccionaFila(fila);
    CargaFila(fila);
    // Loading is no edit, so the new row starts as unchanged.
    Marco->Lista.Modificado = false;
}

bool EdiEtqu::ListaEtq_BeforeUpdate(int fila, const QMap<int, QVariant> &cambios)
{
    // Only the number is edited in the list; without it there is nothing to write.
    if (!cambios.contains(ModeloEtiquetas::colNUMETQ))
        return true;
    try {
        // The stored number and the new one: the scales' slots follow the
        // row, or neither changes.
        DatEtq->Renumerar(fila, cambios.value(ModeloEtiquetas::colNUMETQ), RsBalanzas);
    } catch (const ErrorEjecucion &e) {
        ListaEtq_Error(e);
        // The row still holds its stored number: the list shows it again
        // rather than the refused one.
        ListaEtq->cancelarFila();
        return false;
    }
    return true;
}

void EdiEtqu::ListaEtq_BeforeDelete(int, bool &Cancel)
{
    // Only asks; anything but OK cancels, and the deletion itself is done by Borrar_Click.
    Cancel = Dialogos::MsgBox(GLOB740::CargaTexto(10510),
                              Dialogos::vbOKCancel | Dialogos::vbExclamation) != Dialogos::vbOK;
}

void EdiEtqu::ListaEtq_Error(const ErrorEjecucion &DataErr)
{
    // Error 8 of the list is no database error: nothing to tell.
    if (DataErr.numero() != 8)
        GLOB740::MensajeErrorBD(DataErr);
}

// ---- Commands ---------------------------------------------------------------

void EdiEtqu::NwEtq_Click()
{
    // The fields of the current row are offered for saving before the canvas is emptied.
    if (ModoLista) {
        bool cancelar = false;
        PreguntaGuardar(FilaActual(), cancelar);
        if (cancelar)
            return;
    }
    NmNuevo->clear();
    ModoNuevo(true);
    Marco->FormatoVacio();
    Marco->Lista.JuegoTextos.reset();
    Marco->Lista.CodigoJuego.clear();
    lbTxt->clear();
    // Cleared last, so the empty format counts as unchanged whatever the steps above did.
    Marco->Lista.Modificado = false;
}

void EdiEtqu::NvoCpo_Click()
{
    // The limit is checked before the menu opens, so the user gets a message here instead of a
    // field that is dropped silently.
    if (Marco->Lista.NumCampos() < kMaxCampos)
        MnuTpo->popup(QCursor::pos());
    else
        Dialogos::MsgBox(GLOB740::CargaTexto(10486), Dialogos::vbCritical);
}

void EdiEtqu::MnCpo_Click(int i)
{
    ListaCampos &l = Marco->Lista;
    if (kTipoCpo[i] != LineaTexto) {
        // AgregarCampo returns false when it drops the field; the format then stays unchanged.
        if (l.AgregarCampo(CampoNuevo(kTipoCpo[i], 0)))
            l.Modificado = true;
        return;
    }
    int num = 0;
    // A fixed text needs its number first, and leaving the picker without a choice adds nothing.
    if (!TxtFijos::Selec(num, lbTxt->text(), l.JuegoTextos, this))
        return;
    if (l.AgregarCampo(CampoNuevo(LineaTexto, num)))
        l.Modificado = true;
    // Done whether or not the field was added, since the picker works on the set itself. Without a
    // set there is nothing to store.
    if (l.JuegoTextos && !l.JuegoTextos->isEmpty()) {
        // The picker may have changed the set's lines 21 to 40.
        try {
            JuegosTextos::EscribirJuego(RsJuegos, lbTxt->text(), *l.JuegoTextos);
        } catch (const ErrorEjecucion &e) {
            GLOB740::MensajeErrorBD(e);
        }
    }
}

void EdiEtqu::MnOtr_Click(int i)
{
    if (Marco->Lista.AgregarCampo(CampoNuevo(kTipoOtr[i], 0)))
        Marco->Lista.Modificado = true;
}

void EdiEtqu::Grabar_Click()
{
    ListaCampos &l = Marco->Lista;
    QString texto;
    // Refused when the user keeps fields at negative positions; nothing is written and the format
    // stays marked as changed.
    if (!l.TextoCamposValido(texto))
        return;
    try {
        if (ModoLista) {
            const int fila = FilaActual();
            if (fila < 0)
                return;
            DatEtq->GrabarCampos(fila, texto);
        } else {
            // A new format cannot be stored without a number.
            if (NmNuevo->text().isEmpty()) {
                Dialogos::MsgBox(GLOB740::CargaTexto(10509), Dialogos::vbCritical);
                return;
            }
            // The new format keeps the text set chosen for it.
            const QVariant juego = l.CodigoJuego.isEmpty() ? QVariant() : QVariant(l.CodigoJuego);
            const int fila = DatEtq->Agregar(NmNuevo->text(), texto, juego);
            // The new row is selected without a reload, as the canvas already shows its fields;
            // only then does the list replace the number box.
            IrAFila(fila);
            ModoNuevo(false);
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    // Reached only after a successful write; the early returns above keep the mark.
    l.Modificado = false;
}

void EdiEtqu::Borrar_Click()
{
    // With a new format there is no row to delete, so only the canvas is emptied.
    if (!ModoLista) {
        Marco->FormatoVacio();
        return;
    }
    const int fila = FilaActual();
    if (fila < 0)
        return;
    bool cancelar = false;
    ListaEtq_BeforeDelete(fila, cancelar);
    if (cancelar)
        return;
    // Counted before the deletion, because vecina is an index into the list after it. Of five
    // rows, deleting row 2 leaves the old row 3 at index 2, deleting row 4 gives 3, and deleting
    // the only row gives -1.
    const int total = DatEtq->rowCount();
    // The neighbour: the next row, or the previous one for the last.
    const int vecina = fila + 1 < total ? fila : fila - 1;
    try {
        // A number still being edited in the row is dropped first, so the list does not try to
        // write it to a deleted format.
        ListaEtq->cancelarFila();
        // Removing the row can move the list's current row, and the handler would then offer to
        // save the fields of the deleted format. The flag is cleared on both outcomes, or the
        // user's next row change would be ignored.
        SaltarCambioFila = true;
        DatEtq->Borrar(fila, RsBalanzas);
        SaltarCambioFila = false;
    } catch (const ErrorEjecucion &e) {
        SaltarCambioFila = false;
        ListaEtq_Error(e);
        return;
    }
    if (vecina < 0) {
        // The only format: its fields stay on the canvas as a new one.
        m_filaPrevia = -1;
        ModoNuevo(true);
    } else {
        IrAFila(vecina);
        // IrAFila suppresses the handler that normally loads the fields, so they are loaded here.
        CargaFila(vecina);
    }
    Marco->Lista.Modificado = false;
}

void EdiEtqu::ReLoad_Click()
{
    if (!HayRecordset())
        return;
    // While a new format is being edited the list is hidden but may still have a current row; that
    // is the format this command returns to.
    const int fila = FilaActual();
    // An empty table has no stored format to go back to.
    if (fila < 0)
        return;
    if (Marco->Lista.Modificado &&
        Dialogos::MsgBox(GLOB740::CargaTexto(10511),
                         Dialogos::vbOKCancel | Dialogos::vbExclamation) != Dialogos::vbOK)
        return;
    CargaFila(fila);
    // The hidden list comes back only after the stored format has replaced the new one on the
    // canvas.
    if (!ModoLista)
        ModoNuevo(false);
    Marco->Lista.Modificado = false;
}

void EdiEtqu::JueTxt_Click()
{
    QString codigo = lbTxt->text();
    if (!EdiTxtFi::Seleccionar(codigo, this))
        return;
    ListaCampos &l = Marco->Lista;
    // For a stored format the code is written at once, without waiting for Grabar; for a new one
    // it waits in CodigoJuego until Grabar_Click adds the row. An empty code is stored as Null,
    // and a refused write leaves the canvas and the old set as they were.
    if (ModoLista && FilaActual() >= 0) {
        try {
            DatEtq->PonerJuego(FilaActual(), codigo.isEmpty() ? QVariant() : QVariant(codigo));
        } catch (const ErrorEjecucion &e) {
            GLOB740::MensajeErrorBD(e);
            return;
        }
    }
    // The fields showing texts 21 to 40 follow the new set; the fields
    // themselves stay as they are, also one at a negative position.
    const bool modificado = l.Modificado;
    l.CodigoJuego = codigo;
    try {
        l.JuegoTextos = codigo.isEmpty() ? std::nullopt : JuegosTextos::LeerJuego(RsJuegos, codigo);
    } catch (const ErrorEjecucion &e) {
        // When the set cannot be read the format keeps its code but has no lines to show.
        l.JuegoTextos.reset();
        GLOB740::MensajeErrorBD(e);
    }
    lbTxt->setText(codigo);
    // Makes the canvas place every field again, which is how the new texts appear.
    Marco->FijaOrigen();
    // Choosing a set neither marks the fields as changed nor hides that they already were.
    l.Modificado = modificado;
}

void EdiEtqu::Copiar_Click()
{
    PortapapelesFormato::Copiar(Marco->Lista);
}

void EdiEtqu::Pegar_Click()
{
    // The caption follows the pasted format's set only when the paste went through.
    if (PortapapelesFormato::Pegar(Marco->Lista, RsJuegos))
        lbTxt->setText(Marco->Lista.CodigoJuego);
}
