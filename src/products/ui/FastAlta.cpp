/*
 * Runs the window where new PLUs are typed one after another. An event filter on the application
 * sees keys and focus changes before the controls do, and CampoValido decides whether Enter or Tab
 * may leave a field. Alta_Click checks the whole window, gathers the fields into an Articulo,
 * turns that into a PLU row and stores it through m_db. NuevoArticulo then empties the product's
 * own fields and clears or keeps the secondary ones by their modes. Modes, prefix and grid size
 * live outside the window, in AltaRapida and GLOB740, so after a change of settings the grid must
 * be refitted before the fields are reset.
 */
#include "FastAlta.h"

#include "BrowPLUs.h"
#include "CfgFastA.h"
#include "Conversiones.h"
#include "DBCombo.h"
#include "Dialogos.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Cross.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAnchoColumna = 56;
constexpr int kAltoFila = 20;

using Nombrados::Control;

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &tag, QWidget *campo)
{
    auto *l = Control<QLabel>(padre, nombre);
    l->setText(tag);
    l->setBuddy(campo);
    return l;
}

// Takes the ASCII digits alone; QChar::isDigit would also let through the digits of other scripts.
bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A key that types a character (not an editing or moving key).
bool esCaracter(const QKeyEvent *e)
{
    // Backspace and Delete carry a control character and arrows carry no text, so neither counts
    // as typing and both reach the control.
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

} // namespace

void FastAlta::Registrar()
{
    BrowPLUs::RegistrarAccion(u"MnRapido"_s, [](BrowPLUs &b) {
        FastAlta f(&b);
        // The constructor has already chosen the first section of the list; the browser's section
        // replaces it only when the browser has one.
        if (!b.LstSec->BoundText().isEmpty())
            f.LstSec->setBoundText(QString::number(b.GetSeccion()));
        f.exec();
        b.CargarLista();
    });
}

// The order matters: Form_Load fills the controls that crearControles makes, and the filter goes
// on last, when the fields it compares with exist.
FastAlta::FastAlta(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FastAlta"_s);
    setWindowTitle(u"TXT5100"_s);
    crearControles();
    Form_Load();
    qApp->installEventFilter(this);
}

// The filter comes off first, so events raised while the child controls are destroyed no longer
// pass through it.
FastAlta::~FastAlta()
{
    qApp->removeEventFilter(this);
    m_db.Close();
}

void FastAlta::crearControles()
{
    LstSec = Control<DBCombo>(this, u"LstSec"_s);
    lbSec = etiqueta(this, u"lbSec"_s, u"TXT0008"_s, LstSec);
    txCod = Control<QLineEdit>(this, u"txCod"_s);
    // The digits typed are bounded by the key filter; this only bounds a
    // pasted text.
    txCod->setMaxLength(AltaRapida::LargoCodigo);
    lbCod = etiqueta(this, u"lbCod"_s, u"TXT0009"_s, txCod);
    txNom = Control<QLineEdit>(this, u"txNom"_s);
    txNom->setMaxLength(20);
    lbNom = etiqueta(this, u"lbNom"_s, u"TXT0010"_s, txNom);

    grd = Control<QTableWidget>(this, u"grd"_s);
    lbGrd = etiqueta(this, u"lbGrd"_s, u"TXT5101"_s, grd);
    grd->horizontalHeader()->hide();
    grd->verticalHeader()->hide();
    grd->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd->horizontalHeader()->setDefaultSectionSize(kAnchoColumna);
    grd->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(grd, kAltoFila));
    grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cells have no editor: teclaCelda works out each new text and writes it into the item
    // itself.
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The focus handler marks the whole grid with selectAll, which does nothing in a
    // single-selection view.
    grd->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Tab must leave the grid for the next field instead of walking through its cells.
    grd->setTabKeyNavigation(false);

    LstCada = Control<QListWidget>(this, u"LstCada"_s);
    LstCada->setSelectionMode(QAbstractItemView::SingleSelection);
    LstCada->setFixedHeight(3 * Utiles::AltoFila(LstCada, kAltoFila) + 6);

    auto texto = [this](const QString &nombre, int largo) {
        auto *t = Control<QLineEdit>(this, nombre);
        t->setMaxLength(largo);
        // Fields of up to 3 characters are 40 pixels wide and longer ones 80, so here only the
        // 7-character txbar gets the wide box.
        t->setFixedWidth(largo > 3 ? 80 : 40);
        return t;
    };
    txdep = texto(u"txdep"_s, 2);
    lbDep = etiqueta(this, u"lbDep"_s, u"TXT5102"_s, txdep);
    txetq = texto(u"txetq"_s, 2);
    lbEtq = etiqueta(this, u"lbEtq"_s, u"TXT5103"_s, txetq);
    txbar = texto(u"txbar"_s, 7);
    lbBar = etiqueta(this, u"lbBar"_s, u"TXT5104"_s, txbar);
    txdi1 = texto(u"txdi1"_s, 3);
    lbDi1 = etiqueta(this, u"lbDi1"_s, u"TXT5105"_s, txdi1);
    txdi2 = texto(u"txdi2"_s, 3);
    lbDi2 = etiqueta(this, u"lbDi2"_s, u"TXT5106"_s, txdi2);

    // Index 1 shows the PLU stored last and index 0 the one before it; Alta_Click shifts them.
    for (int i = 0; i < 2; ++i) {
        lbUltimo[i] = Control<QLabel>(this, u"lbUltimo_%1"_s.arg(i));
        lbUltimo[i]->setFrameShape(QFrame::Panel);
        lbUltimo[i]->setFrameShadow(QFrame::Sunken);
    }
    Alta = Control<QPushButton>(this, u"Alta"_s);
    Alta->setText(u"TXT5110"_s);
    // QDialog would otherwise let Enter press one of the buttons; here Enter belongs to tecla,
    // which clicks a button only when it has the focus.
    Alta->setAutoDefault(false);
    Config = Control<QPushButton>(this, u"Config"_s);
    Config->setText(u"TXT5111"_s);
    Config->setAutoDefault(false);
    Salir = Control<QPushButton>(this, u"Salir"_s);
    Salir->setText(u"TXT0011"_s);
    Salir->setAutoDefault(false);

    auto *arriba = new QGridLayout;
    arriba->addWidget(lbSec, 0, 0);
    arriba->addWidget(LstSec, 0, 1, 1, 3);
    arriba->addWidget(lbCod, 1, 0);
    arriba->addWidget(txCod, 1, 1);
    arriba->addWidget(lbNom, 1, 2);
    arriba->addWidget(txNom, 1, 3);
    arriba->setColumnStretch(3, 1);

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(lbGrd);
    izquierda->addWidget(grd, 0, Qt::AlignLeft);
    izquierda->addSpacing(4);
    izquierda->addWidget(LstCada);
    izquierda->addStretch();
    auto *campos = new QGridLayout;
    int f = 0;
    for (auto [l, t] : {std::pair{lbDep, txdep},
                        {lbEtq, txetq},
                        {lbBar, txbar},
                        {lbDi1, txdi1},
                        {lbDi2, txdi2}}) {
        campos->addWidget(l, f, 0);
        campos->addWidget(t, f++, 1, Qt::AlignLeft);
    }
    campos->setRowStretch(f, 1);
    auto *medio = new QHBoxLayout;
    medio->addLayout(izquierda);
    medio->addSpacing(12);
    medio->addLayout(campos, 1);

    auto *botones = new QHBoxLayout;
    botones->addWidget(Alta);
    botones->addWidget(Config);
    botones->addStretch();
    botones->addWidget(Salir);

    auto *todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(medio, 1);
    todo->addWidget(lbUltimo[0]);
    todo->addWidget(lbUltimo[1]);
    todo->addLayout(botones);

    // Focus order: code, name, grid, unit, department, label format,
    // barcode prefix, days 1, days 2, Alta, Config.
    QWidget *orden[] = {
        LstSec, txCod, txNom, grd, LstCada, txdep, txetq, txbar, txdi1, txdi2, Alta, Config, Salir};
    // Links each control to its successor, 12 links for the 13 controls. The focusNextChild in
    // tecla follows this chain, so the order here is also the order Enter takes.
    for (size_t i = 0; i + 1 < std::size(orden); ++i)
        setTabOrder(orden[i], orden[i + 1]);

    // textChanged fires for setText and clear as well as for typing, which is why Form_Load lowers
    // the flag again after it clears the field.
    connect(txCod, &QLineEdit::textChanged, this, [this] { CambioCodigo = true; });
    connect(grd, &QTableWidget::currentCellChanged, this, [this] { CeldaIniciada = false; });
    connect(Alta, &QPushButton::clicked, this, &FastAlta::Alta_Click);
    connect(Config, &QPushButton::clicked, this, &FastAlta::Config_Click);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
}

// Opens the database and loads the sections in one try, so after a failure m_hayDb stays false.
// CampoValido then refuses the department, VentanaValida fails with it, and Alta_Click never gets
// as far as storing through an unopened m_db. The rest of the window is still set up.
void FastAlta::Form_Load()
{
    GLOB740::TraducirForm(this);
    try {
        // The list shows the number in three digits before the name: for section 7, '000' || 7 is
        // "0007" and its last three characters are "007". The bound column stays the plain number,
        // which is what seccion() reads.
        LstSec->setRecordSource(
            u"select NMSECC, substr('000' || NMSECC, -3) || '  ' || NOMSEC as NOMS "
            "from SECCS order by NOMSEC"_s);
        LstSec->setBoundColumn(u"NMSECC"_s);
        LstSec->setListField(u"NOMS"_s);
        LstSec->Refresh();
        LstSec->setCurrentIndex(LstSec->count() > 0 ? 0 : -1);
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        m_hayDb = true;
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    CambioCodigo = false;
    CeldaIniciada = false;
    const char *letras[] = {"K:  ", "g:  ", "U:  "};
    // The row number is the unit: articulo and ReiniciarCampo hand on rows 0, 1 and 2 as they are,
    // so the order of these entries must not change.
    for (int i = 0; i < 3; ++i)
        LstCada->addItem(QString::fromLatin1(letras[i]) + GLOB740::CargaTexto(10023 + i));
    AjustarParrilla();
    for (int i = 0; i < AltaRapida::NumCampos; ++i)
        CargarCampo(i);
    txCod->clear();
    CambioCodigo = false;
}

// The position in this array is also the index of the field's mode and of its remembered value, so
// it must agree with the AltaRapida indexes. The list has to stand at AltaRapida::Unidad, because
// callers cast whatever stands at the other indexes to QLineEdit. An index out of range gives
// null; callers loop from 0 to NumCampos - 1 and don't test for it.
QWidget *FastAlta::CampoSecundario(int i) const
{
    const std::array<QWidget *, AltaRapida::NumCampos> campos{
        LstCada, txdep, txetq, txbar, txdi1, txdi2};
    return i >= 0 && i < AltaRapida::NumCampos ? campos[i] : nullptr;
}

// A fixed field is disabled, so the focus chain skips it and Enter goes on to the next one. Its
// value still counts and VentanaValida still checks it.
void FastAlta::ActivarCampo(int i)
{
    CampoSecundario(i)->setEnabled(AltaRapida::Modos()[i] < AltaRapida::Fijar);
}

void FastAlta::CargarCampo(int i)
{
    if (i == AltaRapida::Unidad) {
        const int u = AltaRapida::UnidadRecordada();
        LstCada->clearSelection();
        LstCada->setCurrentRow(u, QItemSelectionModel::ClearAndSelect);
        // A negative unit means that none was remembered, and the list is left with no current or
        // selected row.
        if (u < 0)
            LstCada->setCurrentItem(nullptr);
    } else {
        static_cast<QLineEdit *>(CampoSecundario(i))->setText(AltaRapida::TextoRecordado(i));
    }
}

// Prepares one secondary field for the next product and remembers what it then holds. In mode
// Limpiar the field is emptied first, so the empty value is what is remembered; in the other modes
// the present value stays. A list without a selection is remembered as -1.
void FastAlta::ReiniciarCampo(int i)
{
    const bool limpiar = AltaRapida::Modos()[i] == AltaRapida::Limpiar;
    if (i == AltaRapida::Unidad) {
        if (limpiar) {
            LstCada->clearSelection();
            LstCada->setCurrentItem(nullptr);
        }
        const auto elegidos = LstCada->selectedItems();
        AltaRapida::RecordarCampo(i, elegidos.isEmpty() ? -1 : LstCada->row(elegidos.first()));
    } else {
        auto *t = static_cast<QLineEdit *>(CampoSecundario(i));
        if (limpiar)
            t->clear();
        AltaRapida::RecordarCampo(i, t->text());
    }
}

// Empties code, name and prices, then treats the secondary fields by their modes. It relies on
// AjustarParrilla having put an item in each cell. The settings file is written last, because
// ReiniciarCampo has just changed the remembered values.
void FastAlta::NuevoArticulo()
{
    txCod->clear();
    txNom->clear();
    for (int f = 0; f < grd->rowCount(); ++f)
        for (int c = 0; c < grd->columnCount(); ++c)
            grd->item(f, c)->setText(QString());
    grd->setCurrentCell(0, 0);
    for (int i = 0; i < AltaRapida::NumCampos; ++i)
        ReiniciarCampo(i);
    GLOB740::GrabarIni();
}

// Fits the grid to the settings and can be called again at any time. Counts are held to 1-3
// columns and 1-8 rows, so 0 columns becomes 1 and 9 rows becomes 8. Cells that survive a resize
// keep their item and its text; new ones get an item here, since articulo and NuevoArticulo use
// the items without a null test.
void FastAlta::AjustarParrilla()
{
    // Settings out of range are put right when the file is read; these
    // bounds only keep the grid a grid.
    const int columnas = qBound(1, int(GLOB740::PreciosAlta), 3);
    const int filas = qBound(1, int(GLOB740::TarifasAlta), 8);
    grd->setColumnCount(columnas);
    grd->setRowCount(filas);
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < columnas; ++c)
            if (!grd->item(f, c)) {
                auto *item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grd->setItem(f, c, item);
            }
    const int marco = 2 * grd->frameWidth();
    // The size leaves no room for scrolling, as the scroll bars are off. Three columns with a
    // frame 1 pixel wide take 3 * 56 + 2 + 1 = 171 pixels.
    grd->setFixedSize(columnas * kAnchoColumna + marco + 1,
                      filas * grd->verticalHeader()->defaultSectionSize() + marco + 1);
    // The settings dialog can change modes as well as counts, so the enabled state is set again
    // here.
    for (int i = 0; i < AltaRapida::NumCampos; ++i)
        ActivarCampo(i);
}

int FastAlta::seccion() const
{
    return int(Conversiones::Val(LstSec->BoundText()));
}

// Answers for Enter, Tab and the final check alike. The department depends on the section chosen,
// so a later change of section can make a valid one invalid. A database error during that lookup
// counts as not valid and shows no message. Grid and barcode prefix have no test of their own here
// and pass.
bool FastAlta::CampoValido(QWidget *c)
{
    if (c == txCod)
        return AltaRapida::CodigoValido(GLOB740::PrefijoAlta, txCod->text());
    if (c == txNom)
        return !txNom->text().isEmpty();
    if (c == LstCada)
        return !LstCada->selectedItems().isEmpty();
    if (c == txdep) {
        if (!m_hayDb)
            return false;
        try {
            return AltaRapida::DeptoExiste(m_db, seccion(), txdep->text());
        } catch (const ErrorEjecucion &) {
            return false;
        }
    }
    if (c == txetq)
        return AltaRapida::FormatoValido(txetq->text());
    if (c == txdi1 || c == txdi2)
        return AltaRapida::EsNumero(static_cast<QLineEdit *>(c)->text());
    return true;
}

// Tests the fields again although tecla tests them one by one, because the mouse or Shift+Tab can
// leave a field unchecked. It stops at the first invalid one.
bool FastAlta::VentanaValida()
{
    if (LstSec->count() == 0 || LstSec->BoundText().isEmpty())
        return false;
    for (QWidget *c : {static_cast<QWidget *>(txCod),
                       static_cast<QWidget *>(txNom),
                       static_cast<QWidget *>(grd)})
        if (!CampoValido(c))
            return false;
    for (int i = 0; i < AltaRapida::NumCampos; ++i)
        if (!CampoValido(CampoSecundario(i)))
            return false;
    return true;
}

// Copies the fields as typed, without converting them. Each grid row becomes one list of texts in
// precios, so precios[f][c] is the cell at row f and column c. The prefix travels beside the code;
// they are joined elsewhere.
AltaRapida::Articulo FastAlta::articulo() const
{
    AltaRapida::Articulo a;
    a.seccion = seccion();
    a.prefijo = GLOB740::PrefijoAlta;
    a.codigo = txCod->text();
    a.nombre = txNom->text();
    for (int f = 0; f < grd->rowCount(); ++f) {
        QStringList fila;
        for (int c = 0; c < grd->columnCount(); ++c)
            fila << grd->item(f, c)->text();
        a.precios << fila;
    }
    const auto elegidos = LstCada->selectedItems();
    a.unidad = elegidos.isEmpty() ? -1 : LstCada->row(elegidos.first());
    a.depto = txdep->text();
    a.formato = txetq->text();
    a.barras = txbar->text();
    a.dias1 = txdi1->text();
    a.dias2 = txdi2->text();
    return a;
}

void FastAlta::Alta_Click()
{
    // Three outcomes: Yes checks and stores, Cancel drops the product typed and starts a new one,
    // No leaves the fields as they are.
    const int r = Dialogos::MsgBox(GLOB740::CargaTexto(10539),
                                   Dialogos::vbYesNoCancel + Dialogos::vbExclamation,
                                   windowTitle());
    if (r == Dialogos::vbCancel) {
        NuevoArticulo();
    } else if (r == Dialogos::vbYes) {
        if (!VentanaValida()) {
            Dialogos::MsgBox(GLOB740::CargaTexto(10061), Dialogos::vbCritical, windowTitle());
        } else {
            const AltaRapida::Articulo a = articulo();
            const PLU p = AltaRapida::FilaNueva(a, grd->columnCount(), grd->rowCount());
            // The labels and fields change only after the store succeeded; after an error the
            // product stays on screen and can be corrected or tried again.
            bool guardado = false;
            try {
                AltaRapida::Alta(m_db, p);
                guardado = true;
            } catch (const ErrorEjecucion &e) {
                GLOB740::MensajeErrorBD(e);
            }
            if (guardado) {
                const QString codigo =
                    AltaRapida::CodigoCompuesto(a.prefijo, a.codigo).value_or(a.codigo);
                // The older label must take the text of the newer one before that is overwritten.
                lbUltimo[0]->setText(lbUltimo[1]->text());
                lbUltimo[1]->setText(codigo + u"   "_s + a.nombre);
                NuevoArticulo();
                // a holds its own copies, so its section is still valid after NuevoArticulo has
                // reset the controls.
                GLOB740::AnotarSeccion(a.seccion);
            }
        }
    }
    txCod->setFocus();
}

void FastAlta::Config_Click()
{
    // The modes are edited in a copy that reaches AltaRapida only on acceptance. The grid is then
    // refitted before NuevoArticulo, which walks its cells and expects an item in each one.
    std::array<int, AltaRapida::NumCampos> modos = AltaRapida::Modos();
    if (!CfgFastA::editar(modos, GLOB740::PrefijoAlta, GLOB740::PreciosAlta, GLOB740::TarifasAlta))
        return;
    AltaRapida::PonerModos(modos);
    GLOB740::GrabarIni();
    AjustarParrilla();
    NuevoArticulo();
}

// Completes a code when its field loses the focus. A text that gives no compound code stays as
// typed. The setText raises CambioCodigo again, but the next FocusIn lowers it before the user can
// type.
void FastAlta::codigoDejado()
{
    if (const auto c = AltaRapida::CodigoCompuesto(GLOB740::PrefijoAlta, txCod->text()))
        txCod->setText(*c);
}

bool FastAlta::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // The filter hangs on the application, so events of other windows arrive here too. Message
    // boxes and the settings dialog are windows of their own, and their keys pass untouched.
    if (!w || w->window() != this || !(w == this || isAncestorOf(w)))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (tecla(w, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        if (w == txCod) {
            CambioCodigo = false;
            Utiles::SelTexto(txCod);
        } else if (w == txdep || w == txetq || w == txbar || w == txdi1 || w == txdi2) {
            Utiles::SelTexto(w);
        } else if (w == grd) {
            // Entering the grid starts over at the first cell with the whole grid marked, and the
            // next key is taken as the first one of that cell.
            grd->setCurrentCell(0, 0);
            grd->selectAll();
            CeldaIniciada = false;
        }
        break;
    case QEvent::FocusOut:
        // The code is completed only if it changed since the field got the focus; department and
        // label format are put through DosDigitos whenever they lose it.
        if (w == txCod && CambioCodigo)
            codigoDejado();
        else if (w == txdep || w == txetq)
            static_cast<QLineEdit *>(w)->setText(
                AltaRapida::DosDigitos(static_cast<QLineEdit *>(w)->text()));
        else if (w == grd)
            grd->clearSelection();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Decides on one key press; true means that the control never sees the key.
bool FastAlta::tecla(QWidget *w, QKeyEvent *e)
{
    // Only the control that has the focus types; the viewport of the grid
    // or list passes its keys on to it.
    QWidget *foco = focusWidget();
    if (w != foco)
        return false;
    const int k = e->key();
    // Enter is used up in either case: an invalid field keeps the focus, and the dialog gets no
    // Enter to act on.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QPushButton *>(w))
            b->click();
        else if (CampoValido(w))
            focusNextChild();
        return true;
    }
    // Swallowing the key is what holds the focus in an invalid field. Shift+Tab arrives as
    // Key_Backtab and isn't held, so the user can go back.
    if (k == Qt::Key_Tab && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return !CampoValido(w);
    if (w == txCod)
        return teclaCodigo(e);
    if (w == grd)
        return teclaCelda(e);
    if (w == txdep || w == txetq || w == txbar || w == txdi1 || w == txdi2)
        return esCaracter(e) && !esDigito(e->text().at(0));
    return false;
}

// Keeps the code to the digits that may be typed beside the current prefix. Characters other than
// digits are swallowed and editing keys pass. While there is room, the digit goes to the field
// itself.
bool FastAlta::teclaCodigo(QKeyEvent *e)
{
    if (!esCaracter(e))
        return false;
    const QChar c = e->text().at(0);
    if (!esDigito(c))
        return true;
    const int largo = AltaRapida::LargoTecleado(GLOB740::PrefijoAlta);
    const QString t = txCod->text();
    if (t.size() < largo)
        return false;
    // The digit replaces the selection, so the length that counts is the one afterwards: 5 digits
    // with 2 selected become 5 - 2 + 1 = 4. Only a text already longer than largo can be refused
    // here.
    if (txCod->hasSelectedText())
        return t.size() - txCod->selectedText().size() + 1 > largo;
    // In a full field a digit typed before the end is swallowed, since pushing digits out is done
    // only at the end.
    if (txCod->cursorPosition() != t.size())
        return true;
    // The field is full and the caret at its end: the new digit goes in at
    // the end and the first ones make way, so the field scrolls left.
    txCod->setText(t.right(largo - 1) + c);
    txCod->setCursorPosition(int(txCod->text().size()));
    return true;
}

// Has AltaRapida::TeclaCelda work out the cell's next text from its present text and the key. With
// no result, characters are still swallowed, because an item view would use them for its keyboard
// search; moving keys pass to the grid.
bool FastAlta::teclaCelda(QKeyEvent *e)
{
    QTableWidgetItem *celda = grd->currentItem();
    if (!celda)
        return esCaracter(e);
    // A currency whose number of decimals is unknown is treated as having none.
    const bool decimales = GLOB740::DecimalesMoneda(GLOB740::ixMonedaNativa).value_or(0) > 0;
    const QChar c = e->text().isEmpty() ? QChar() : e->text().at(0);
    const std::optional<QString> r = AltaRapida::TeclaCelda(
        celda->text(), CeldaIniciada, e->key(), c, GLOB740::SepDecimal, decimales);
    if (!r)
        return esCaracter(e);
    // A price no device can hold is refused as it is typed: the cell keeps
    // what it held (a text that is no number yet, "12,", is let be).
    bool numero = false;
    Conversiones::NumeroRegional(*r, &numero);
    if (numero && !GLOB740::PrecioTecleado(*r, GLOB740::ixMonedaNativa)) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10050), Dialogos::vbCritical);
        return true;
    }
    celda->setText(*r);
    // Later keys continue this text, until another cell becomes current or the grid gets the focus
    // again.
    CeldaIniciada = true;
    return true;
}
