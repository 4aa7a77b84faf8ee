/*
 * Builds the cash-register group window and carries each user action to the model m_e and back to
 * the screen. The constructor creates controls and menus, connects them and sets the empty look;
 * GrupoDefault or CargarGrupo then loads a group, which MostrarGrupo displays. Mouse and key input
 * arrives through eventFilter, while menus and drops arrive as signals. Three members steer it
 * all: m_cajaActual is the slot that the register menu and address field act on, m_editando tells
 * that an address is being typed, and Rellenando mutes the field handlers while code fills them.
 */
#include "EdiCajas.h"

#include "ComunEditores.h"
#include "Conversiones.h"
#include "DBCombo.h"
#include "Dialogos.h"
#include "DibujosEdiGrupo.h"
#include "EditAlmIf.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "PiezasEdiGrupo.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/ErrorEjecucion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using Conversiones::Val;
using PiezasEditor::colocar;
using PiezasEditor::kLadoPieza;
using PiezasEditor::kMsgIncompatibles;
using PiezasEditor::kSlots;
using PiezasEditor::kTopSlots;

namespace {

// Slots, address labels, drop lines and the address field are all placed from these values, which
// keeps them aligned; slot i starts at kIzquierdaSlots + kLadoPieza * i.
constexpr int kIzquierdaSlots = 2520;
constexpr int kTopEtiquetas = 990;
constexpr int kBus = 1380;
constexpr int kRecursoCaja = 1008;

} // namespace

// The order matters: conectar uses the pieces and menu entries made by the two steps before it,
// and Form_Load works on the finished controls.
EdiCajas::EdiCajas(QWidget *parent)
    : VentanaEditorGrupo(u"EdiCajas"_s, kFormatoArrastre, parent)
{
    setWindowTitle(u"TXT4082"_s);
    crearComunes();
    crearDibujo();
    crearMenus();
    conectar();
    Form_Load();
}

EdiCajas::~EdiCajas() = default;

// The factory makes a new window without a parent on each call and keeps no pointer to it.
void EdiCajas::Registrar()
{
    EditorGrupo::Registrar(EditorGrupo::Clase::Cajas, [] { return new EdiCajas; });
}

void EdiCajas::crearDibujo()
{
    QFrame *f = LasBzas;
    // Lets eventFilter see clicks on the bare panel, which end an address edit.
    LasBzas->installEventFilter(this);
    // Lines first, so the pictures lie over their ends.
    for (int i = 0; i < kSlots; ++i) {
        // Each drop line hangs 240 units in from its slot's left edge. Slot 0 gives 2760, the same
        // point where cable2 ends and Line1 begins on the bus.
        const int x = kIzquierdaSlots + 240 + kLadoPieza * i;
        palito[std::size_t(i)] = new Linea(u"palito"_s, x, kTopSlots + 420, x, kBus, f);
        palito[std::size_t(i)]->setProperty("Index", i);
    }
    Line1 = new Linea(u"Line1"_s, kIzquierdaSlots + 240, kBus, 7080, kBus, f);
    cable1 = new Linea(u"cable1"_s, 480, 660, 480, kBus, f);
    cable2 = new Linea(u"cable2"_s, 480, kBus, kIzquierdaSlots + 240, kBus, f);

    ImgNul = colocar(new QLabel(f), u"ImgNul"_s, 240, 180, 480, 480);
    imgMdm = colocar(new QLabel(f), u"imgMdm"_s, 240, 180, 480, 480);
    imgOrd = colocar(new QLabel(f), u"imgOrd"_s, 240, 180, 480, 480);
    // The list order must match the mode numbers: ImgNul takes picture 0, imgMdm 1 and imgOrd 2.
    // The three labels share one place, and MostrarAcceso shows one at a time.
    int modo = 0;
    for (QLabel *m : {ImgNul, imgMdm, imgOrd}) {
        m->setPixmap(DibujosEdiGrupo::Modo(modo++));
        m->installEventFilter(this);
    }
    txTelf = colocar(new QLineEdit(f), u"txTelf"_s, 120, 720, 1935, 285);
    txTelf->setMaxLength(50);
    lstCOM = colocar(new QComboBox(f), u"lstCOM"_s, 240, 705, 975, 315);
    // The order is part of the data: row i stands for channel i + 1, both when the user picks one
    // and when MostrarAcceso selects it.
    lstCOM->addItems({u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s});

    Shape1 = colocar(new QFrame(f), u"Shape1"_s, 840, 1800, 720, 615);
    Shape2 = colocar(new QFrame(f), u"Shape2"_s, 6180, 1800, 1320, 615);
    for (QFrame *s : {Shape1, Shape2})
        s->setFrameShape(QFrame::Box);

    for (int i = 0; i < kSlots; ++i) {
        auto *c = new PiezaDibujo(u"cja"_s, i, f);
        c->colocar(kIzquierdaSlots + kLadoPieza * i, kTopSlots);
        c->setToolTip(u"TXT4083"_s);
        c->setAceptaFormato(kFormatoArrastre);
        c->installEventFilter(this);
        cja[std::size_t(i)] = c;
        auto *e = colocar(new QLabel(f),
                          u"lbAddr"_s,
                          kIzquierdaSlots + kLadoPieza * i,
                          kTopEtiquetas,
                          kLadoPieza,
                          225);
        e->setProperty("Index", i);
        e->setAlignment(Qt::AlignCenter);
        // The filled background keeps the drop line from showing through the digits.
        e->setAutoFillBackground(true);
        e->installEventFilter(this);
        e->hide();
        lbAddr[std::size_t(i)] = e;
    }
    // One field serves all ten slots; EditarDireccion moves it over the label being edited.
    txAddr = colocar(new QLineEdit(f), u"txAddr"_s, kIzquierdaSlots, kTopEtiquetas, 375, 285);
    txAddr->setMaxLength(2);
    txAddr->hide();

    // ico[0] stays hidden and only holds the empty-slot picture, while ico[1] is the visible
    // palette register. PintarCaja copies its pixmaps from this pair, so their indexes must agree
    // with what EdicionCajas::IconoDeTipo returns.
    for (int k = 0; k < 2; ++k) {
        auto *c = new PiezaDibujo(u"ico"_s, k, f);
        c->colocar(960, 1860);
        ico[std::size_t(k)] = c;
    }
    ico[0]->hide();
    ico[1]->installEventFilter(this);
    clipbrd = new PiezaDibujo(u"clipbrd"_s, -1, f);
    clipbrd->colocar(6240, 1860);
    clipbrd->setPixmap(DibujosEdiGrupo::Portapapeles());
    clipbrd->setAceptaFormato(kFormatoArrastre);
    clipbrd->setArrastre(cargaArrastre(u"clipbrd"_s, 0), kFormatoArrastre);
    // Gets no drag payload, unlike the clipboard: the trash only receives.
    basura = new PiezaDibujo(u"basura"_s, -1, f);
    basura->colocar(6960, 1860);
    basura->setPixmap(DibujosEdiGrupo::Papelera());
    basura->setAceptaFormato(kFormatoArrastre);
}

void EdiCajas::crearMenus()
{
    MnAcceso = new QMenu(u"TXT4056"_s, this);
    MnAcceso->setObjectName(u"MnAcceso"_s);
    MnNoCom = Nombrados::Entrada(MnAcceso, u"MnNoCom"_s, u"TXT4057"_s);
    MnMdm = Nombrados::Entrada(MnAcceso, u"MnMdm"_s, u"TXT4058"_s);
    MnCom = Nombrados::Entrada(MnAcceso, u"MnCom"_s, u"TXT4059"_s);
    for (QAction *a : {MnNoCom, MnMdm, MnCom})
        a->setCheckable(true);

    MnGrupo = new QMenu(u"TXT4060"_s, this);
    MnGrupo->setObjectName(u"MnGrupo"_s);
    MnOper = Nombrados::Entrada(MnGrupo, u"MnOper"_s, u"TXT4037"_s);
    MnIVAs = Nombrados::Entrada(MnGrupo, u"MnIVAs"_s, u"TXT4039"_s);
    MnAvan = Nombrados::Entrada(MnGrupo, u"MnAvan"_s, u"TXT4061"_s);

    barraMenus->addMenu(MnAcceso);
    barraMenus->addMenu(MnGrupo);
    // A menu of its own that acts itself.
    MnTotales = barraMenus->addAction(u"TXT4070"_s);
    MnTotales->setObjectName(u"MnTotales"_s);

    // Not added to the menu bar: cja_MouseDown pops it up over a slot. MnAcceso is reached both
    // ways, from the bar and by clicking a mode picture.
    MnBalanza = new QMenu(u"TXT4041"_s, this);
    MnBalanza->setObjectName(u"MnBalanza"_s);
    MnCop = Nombrados::Entrada(MnBalanza, u"MnCop"_s, u"TXT4042"_s);
    MnPeg = Nombrados::Entrada(MnBalanza, u"MnPeg"_s, u"TXT4062"_s);
    MnCor = Nombrados::Entrada(MnBalanza, u"MnCor"_s, u"TXT4063"_s);
    MnBor = Nombrados::Entrada(MnBalanza, u"MnBor"_s, u"TXT4043"_s);
    MnSepa = Nombrados::Separador(MnBalanza, u"MnSepa"_s);
    MnEntraDireccion = Nombrados::Entrada(MnBalanza, u"MnEntraDireccion"_s, u"TXT4081"_s);
    MnTec = Nombrados::Entrada(MnBalanza, u"MnTec"_s, u"TXT3931"_s);
    MnPub = Nombrados::Entrada(MnBalanza, u"MnPub"_s, u"TXT3934"_s);
    MnTic = Nombrados::Entrada(MnBalanza, u"MnTic"_s, u"TXT3935"_s);
    MnCas = Nombrados::Entrada(MnBalanza, u"MnCas"_s, u"TXT3937"_s);
    MnOpc = Nombrados::Entrada(MnBalanza, u"MnOpc"_s, u"TXT3939"_s);
}

void EdiCajas::conectar()
{
    conectarComunes();

    for (PiezaDibujo *c : cja) {
        // Copied into the lambda by value, since the loop variable is gone when a drop arrives.
        const int i = c->Indice();
        connect(c, &PiezaDibujo::soltado, this, [this, i](const QMimeData *datos) {
            casilla_DragDrop(i, datos);
        });
    }
    connect(basura, &PiezaDibujo::soltado, this, &EdiCajas::basura_DragDrop);
    connect(clipbrd, &PiezaDibujo::soltado, this, &EdiCajas::clipbrd_DragDrop);

    connect(MnNoCom, &QAction::triggered, this, [this] { PonerModo(0); });
    connect(MnMdm, &QAction::triggered, this, [this] { PonerModo(1); });
    connect(MnCom, &QAction::triggered, this, [this] { PonerModo(2); });

    // The guard separates typing from filling: textChanged also fires when MostrarAcceso sets or
    // clears the field, and without it that would reach CambioAcceso as a user's edit.
    connect(txTelf, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!Rellenando)
            m_e.CambioAcceso(t);
    });
    // activated fires only for a choice by the user; row 0 is sent as channel 1.
    connect(lstCOM, &QComboBox::activated, this, [this](int i) {
        if (!Rellenando)
            m_e.CambioAcceso(qint16(i + 1));
    });
    connect(txAddr, &QLineEdit::textChanged, this, &EdiCajas::txAddr_Change);
    using VD = VentanasDispositivo::Ventana;
    using D = EdicionBase::Dialogo;
    // No keyboard editor serves any register type: the entry does nothing.
    connect(MnTic, &QAction::triggered, this, [this] {
        DialogoCaja(m_e.ElGrupo->SonKez() ? VD::EdRzS4TM : VD::EdRzSoc, D::Ticket);
    });
    connect(MnCas, &QAction::triggered, this, [this] { DialogoCaja(VD::EdiCass, D::Cassettes); });
    connect(MnOpc, &QAction::triggered, this, [this] { DialogoCaja(VD::EdiOpsBza, D::Opciones); });
    connect(MnPub, &QAction::triggered, this, [this] { DialogoCaja(VD::EdiPubli, D::Publicidad); });
    connect(MnCop, &QAction::triggered, this, &EdiCajas::MnCop_Click);
    connect(MnCor, &QAction::triggered, this, &EdiCajas::MnCor_Click);
    connect(MnBor, &QAction::triggered, this, &EdiCajas::MnBor_Click);
    connect(MnPeg, &QAction::triggered, this, &EdiCajas::MnPeg_Click);
    connect(MnEntraDireccion, &QAction::triggered, this, [this] {
        EditarDireccion(true, m_cajaActual);
    });

    using VO = VentanasOpciones::Ventana;
    connect(MnOper, &QAction::triggered, this, [this] {
        VentanasOpciones::Abrir(VO::Operadores, *m_e.ElGrupo, *this);
    });
    connect(MnIVAs, &QAction::triggered, this, [this] {
        VentanasOpciones::Abrir(VO::IvaDepartamentos, *m_e.ElGrupo, *this);
    });
    connect(MnAvan, &QAction::triggered, this, [this] {
        VentanasOpciones::Abrir(VO::Avanzadas, *m_e.ElGrupo, *this);
    });
    connect(MnTotales, &QAction::triggered, this, [this] {
        ComunEditores::AbrirTotales(this, ListaFilas, m_e, txNombre());
    });
    // Both fields have their keys checked in eventFilter before they see them; txAddr also needs
    // it to notice that it lost the focus.
    for (QLineEdit *t : {txAddr, txTelf})
        t->installEventFilter(this);
}

void EdiCajas::Form_Load()
{
    GLOB740::TraducirForm(this);
    ico[1]->setPixmap(DibujosEdiGrupo::Recurso(kRecursoCaja));
    ico[1]->setArrastre(cargaArrastre(u"ico"_s, 1), kFormatoArrastre);
    ico[0]->setPixmap(DibujosEdiGrupo::CasillaVacia());
    cargarComunes();
    // Must follow the ico pixmaps set above, because PintarCaja copies them into the slots.
    for (int i = 0; i < kSlots; ++i)
        PintarCaja(i, 0);
}

void EdiCajas::CargarGrupo(qint16 Codigo)
{
    cargar([this, Codigo] {
        const EdicionBase::Cabecera c = m_e.CargarGrupo(Codigo);
        // Needs the loaded group, as it asks ElGrupo for its type; the same holds in GrupoDefault.
        ActivarOpciones();
        MostrarGrupo(c.codigo, c.nombre, *m_e.ElGrupo);
    });
}

void EdiCajas::GrupoDefault()
{
    cargar([this] {
        const EdicionBase::Cabecera c = m_e.GrupoDefault();
        ActivarOpciones();
        MostrarGrupo(c.codigo, c.nombre, *m_e.ElGrupo);
    });
}

void EdiCajas::MostrarGrupo(qint16 Codigo, const QString &Nombre, Grupo &Gpo)
{
    txCod->setText(Utiles::PadCeros(Codigo, 4));
    campoNombre->setText(Nombre);
    MostrarAcceso();
    for (int i = 0; i < kSlots; ++i)
        PintarCaja(i, m_e.TipoDeCaja(i));
    LstSec->setBoundText(Utiles::IntTexto(Gpo.seccion));
    txTfa->setText(Utiles::IntTexto(Gpo.tarifa));
    LstAlm->setBoundText(Utiles::IntTexto(Gpo.Almacen));
}

// Refills the access field from the group and leaves visible only the picture and field of its
// mode. The field of the other mode is cleared or reset, so a caller that needs its old content
// must read it first.
void EdiCajas::MostrarAcceso()
{
    const Grupo &g = *m_e.ElGrupo;
    const int modo = EdicionCajas::ModoVisible(g.ModoAcc);
    Rellenando = true;
    if (modo == 1) {
        txTelf->setText(Utiles::VarTexto(g.Acceso));
        lstCOM->setCurrentIndex(0);
    } else if (modo == 2) {
        txTelf->clear();
        const int canal = Conversiones::CInt(g.Acceso);
        // Channel 3 selects row 2; a channel outside the list, such as 0 or 9, selects the first
        // row.
        lstCOM->setCurrentIndex(canal >= 1 && canal <= lstCOM->count() ? canal - 1 : 0);
    } else {
        txTelf->clear();
        lstCOM->setCurrentIndex(0);
    }
    Rellenando = false;
    MnNoCom->setChecked(modo == 0);
    MnMdm->setChecked(modo == 1);
    MnCom->setChecked(modo == 2);
    ImgNul->setVisible(modo == 0);
    imgMdm->setVisible(modo == 1);
    txTelf->setVisible(modo == 1);
    imgOrd->setVisible(modo == 2);
    lstCOM->setVisible(modo == 2);
    m_e.HayCambios = true;
}

void EdiCajas::PonerModo(int modo)
{
    // Passes both fields to the model before MostrarAcceso clears or resets them. The focus is set
    // only afterwards, because a hidden field cannot take it.
    m_e.ElegirModo(modo, txTelf->text(), lstCOM->currentIndex());
    MostrarAcceso();
    if (modo == 2) {
        lstCOM->setFocus();
    } else if (modo == 1) {
        txTelf->setFocus();
        Utiles::SelTexto(txTelf);
    }
}

// Must run again whenever the group's type may have changed: after a load, and when PonerCaja
// reports the first register.
void EdiCajas::ActivarOpciones()
{
    const bool kez = m_e.ElGrupo->SonKez();
    for (QAction *a : {MnIVAs, MnPub, MnOpc, MnCas})
        a->setEnabled(!kez);
}

// --- Register slots ----------------------------------------------------------

void EdiCajas::PintarCaja(int Slot, qint32 Tipo)
{
    PiezaDibujo *c = cja[std::size_t(Slot)];
    c->Imagen = EdicionCajas::IconoDeTipo(Tipo);
    c->setPixmap(ico[std::size_t(c->Imagen)]->pixmap());
    // An empty payload keeps the slot from being dragged, which applies to empty slots and to all
    // slots during an address edit. The slot must therefore be repainted when m_editando changes.
    c->setArrastre(Tipo != 0 && !m_editando ? cargaArrastre(u"cja"_s, Slot) : QByteArray(),
                   kFormatoArrastre);
    QLabel *e = lbAddr[std::size_t(Slot)];
    if (const Registradora *r = Tipo != 0 ? m_e.CajaEn(Slot) : nullptr)
        e->setText(r->Direccion.toString());
    bool numero = false;
    // Only a positive whole number is shown: "12" appears, while "0", an empty text or letters
    // hide the label. toInt returns 0 for text it cannot read.
    const int valor = e->text().toInt(&numero);
    e->setVisible(numero && Tipo != 0 && valor > 0);
}

// Takes ownership of the register, and hands it to the model even if it is then refused, so the
// caller cannot use it again. Hecho stays false for a null or refused register. The slot is not
// repainted here; PonerNueva does that.
void EdiCajas::PonerCaja(int Slot, std::unique_ptr<Registradora> Caja, bool &Hecho)
{
    Hecho = false;
    if (!Caja)
        return;
    switch (m_e.PonerCaja(Slot, std::move(Caja))) {
    case EdicionCajas::Puesta::Rechazada:
        Dialogos::MsgBox(
            GLOB740::CargaTexto(kMsgIncompatibles), Dialogos::vbCritical, windowTitle());
        return;
    case EdicionCajas::Puesta::PrimeraCaja:
        ActivarOpciones();
        break;
    case EdicionCajas::Puesta::Hecha:
        break;
    }
    Hecho = true;
}

// Changes the model only; the caller repaints, as VaciarCasilla does.
void EdiCajas::QuitarCaja(int Slot)
{
    m_e.QuitarCaja(Slot);
}

void EdiCajas::ElegirCaja(int Slot)
{
    m_cajaActual = Slot;
    const bool hay = m_e.CajaEn(Slot) != nullptr;
    // Paste and address entry are left out of the list, so they stay in the menu over an empty
    // slot, where pasting is still of use.
    for (QAction *a : {MnCop, MnCor, MnBor, MnTec, MnPub, MnTic, MnCas, MnOpc})
        a->setVisible(hay);
}

void EdiCajas::EditarDireccion(bool Activar, int Slot)
{
    // An empty slot has no address to edit.
    if (Activar && !m_e.CajaEn(Slot))
        return;
    // Makes ending an edit that is not running a no-op, so the mouse, focus and validation code
    // can call this without checking first.
    if (!Activar && !m_editando)
        return;
    // Set before anything else because PintarCaja reads it below to remove or restore the drag
    // payloads. When an edit ends, it also makes a later focus-out call return at once.
    m_editando = Activar;
    if (Activar) {
        ElegirCaja(Slot);
        QLabel *e = lbAddr[std::size_t(Slot)];
        txAddr->move(e->pos());
        // Filling the field must not count as typing, or txAddr_Change would write the label's
        // text back to the model.
        Rellenando = true;
        txAddr->setText(e->text());
        Rellenando = false;
        txAddr->selectAll();
        txAddr->show();
        txAddr->raise();
        txAddr->setFocus();
    } else {
        txAddr->hide();
    }
    // Repaints all ten slots, not just the edited one, since each must lose or regain its drag
    // payload; the labels are reread from the model on the way.
    for (int i = 0; i < kSlots; ++i)
        PintarCaja(i, m_e.TipoDeCaja(i));
    ico[1]->setArrastre(Activar ? QByteArray() : cargaArrastre(u"ico"_s, 1), kFormatoArrastre);
    basura->setEnabled(!Activar);
    clipbrd->setEnabled(!Activar);
}

// Stores every change at once, in the label and in the model. Ending the edit therefore has
// nothing left to save, and Escape does not undo what was typed.
void EdiCajas::txAddr_Change(const QString &texto)
{
    if (Rellenando || !m_editando)
        return;
    QLabel *e = lbAddr[std::size_t(m_cajaActual)];
    e->setText(texto);
    m_e.CambioDireccion(m_cajaActual, texto);
}

void EdiCajas::cja_MouseDown(int Index, Qt::MouseButton Button)
{
    // Ends the edit before the current slot changes, because txAddr_Change writes to m_cajaActual
    // and would otherwise address the wrong register.
    EditarDireccion(false);
    ElegirCaja(Index);
    if (Button == Qt::RightButton)
        MnBalanza->popup(QCursor::pos());
}

void EdiCajas::PonerNueva(int Slot, std::unique_ptr<Registradora> Caja)
{
    if (!Caja)
        return;
    // Read before the move, which leaves Caja empty.
    const qint32 tipo = Caja->tipo();
    bool hecho = false;
    PonerCaja(Slot, std::move(Caja), hecho);
    if (hecho)
        PintarCaja(Slot, tipo);
}

QString EdiCajas::Casillas() const
{
    // Must be the same name PintarCaja puts in the slots' drag payload.
    return u"cja"_s;
}

bool EdiCajas::HayEnCasilla(int Slot) const
{
    return m_e.CajaEn(Slot) != nullptr;
}

QString EdiCajas::TextoDeCasilla(int Slot) const
{
    return m_e.TextoDe(Slot);
}

// The model makes the register for the drop or paste; if it returns none, PonerNueva leaves the
// slot as it was.
void EdiCajas::SoltarEnCasilla(int Slot,
                               EdicionBase::Origen origen,
                               int Indice,
                               const QString &Texto)
{
    PonerNueva(Slot, m_e.CajaSoltada(origen, Indice, Slot, Texto));
}

void EdiCajas::VaciarCasilla(int Slot)
{
    QuitarCaja(Slot);
    PintarCaja(Slot, 0);
}

// Does nothing if no such window is registered or the current slot is empty. Otherwise the slot is
// passed to ConResalte by position while the dialog runs, and the model is told the outcome
// whether or not it was accepted.
void EdiCajas::DialogoCaja(VentanasDispositivo::Ventana v, EdicionBase::Dialogo d)
{
    if (!VentanasDispositivo::registrada(v) || !m_e.CajaEn(m_cajaActual))
        return;
    const bool hecho = ConResalte(cja[std::size_t(m_cajaActual)]->pos(), [&] {
        return VentanasDispositivo::abrir(v, txNombre(), *m_e.ElGrupo, m_cajaActual);
    });
    m_e.CambioDialogo(d, hecho);
}

// --- Group fields, saving and closing ----------------------------------------

bool EdiCajas::PuedeVerTotales() const
{
    return ComunEditores::TotalesSinAbrir(ListaFilas, m_e);
}

QString EdiCajas::ValidarGrupo()
{
    // Closes the address field first, so the group is not checked in the middle of an edit.
    EditarDireccion(false);
    return m_e.ValidarGrupo(txCod->text(), campoNombre->text(), LstSec->BoundText());
}

// Returning true swallows the event, false lets the control handle it, and whatever is not decided
// here goes on to filtroComun.
bool EdiCajas::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton boton = static_cast<QMouseEvent *>(ev)->button();
        if (obj == ImgNul || obj == imgMdm || obj == imgOrd) {
            MnAcceso->popup(QCursor::pos());
            return true;
        }
        for (int i = 0; i < kSlots; ++i) {
            if (obj == cja[std::size_t(i)]) {
                // The slot still drags on its own after this.
                cja_MouseDown(i, boton);
                return false;
            }
            if (obj == lbAddr[std::size_t(i)]) {
                // Ends a running edit on another slot before opening this one. The second call
                // does nothing on a slot without a register.
                EditarDireccion(false);
                EditarDireccion(true, i);
                return true;
            }
        }
        // Only ends the edit; the press goes on, so the palette icon can still start a drag.
        if (obj == LasBzas || obj == ico[1])
            EditarDireccion(false);
    } else if (ev->type() == QEvent::KeyPress && (obj == txAddr || obj == txTelf)) {
        const auto *k = static_cast<QKeyEvent *>(ev);
        if (obj == txAddr && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                              k->key() == Qt::Key_Escape)) {
            EditarDireccion(false);
            return true;
        }
        // Keys that produce no text, such as the arrows, skip the checks so the cursor can still
        // move.
        if (k->text().isEmpty())
            return false;
        int tecla = PiezasEditor::codigoTecla(k);
        if (obj == txTelf) {
            const int antes = tecla;
            EdicionCajas::TeclaTelefono(tecla);
            // TeclaTelefono may replace the key. A changed one is inserted here and the original
            // swallowed, an unchanged one is left to the field, and 0 is dropped by the return
            // below.
            if (tecla != 0 && tecla != antes) {
                txTelf->insert(QString(QChar(tecla)));
                return true;
            }
        } else {
            // The typed key will replace the selection, so the rule is given the text on both
            // sides of it.
            const auto [antes, despues] = AlrededorDeLaSeleccion(txAddr);
            EdicionCajas::TeclaDireccion(tecla, antes, despues);
        }
        return tecla == 0;
    } else if (ev->type() == QEvent::FocusOut && obj == txAddr && txAddr->isVisible()) {
        // Waits for the event loop, when the focus has settled: if it has come back to the field,
        // the edit goes on. With this as context, the call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            if (!txAddr->hasFocus())
                EditarDireccion(false);
        });
    }
    return filtroComun(obj, ev);
}
