/*
 * Builds and drives the drawing window in which one scale group is edited. User actions come in
 * through the connections and the event filter, become calls on m_e, and the affected controls are
 * then refreshed from the group it holds. Loading ends in the same display code: cargar reads the
 * group through m_e and MostrarGrupo fills the controls, while Cargando keeps the access values
 * being filled in from being taken for the user's. Device commands act on the slot in
 * m_bzaSeleccionada, so a slot is selected before its menu opens.
 */
#include "EdiGrupo.h"

#include "ComunEditores.h"
#include "Conversiones.h"
#include "DBCombo.h"
#include "Dialogos.h"
#include "DibujosEdiGrupo.h"
#include "EditAlmIf.h"
#include "EnviarCambiosGrupo.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "PiezasEdiGrupo.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanasTeclado.h"
#include "VerFilsIf.h"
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

// The order of the steps matters. conectar dereferences the widgets and actions made by
// crearDibujo and crearMenus, and Form_Load translates captions and fills lists, which must exist
// by then.
EdiGrupo::EdiGrupo(QWidget *parent)
    : VentanaEditorGrupo(u"EdiGrupo"_s, kFormatoArrastre, parent)
{
    setWindowTitle(u"TXT4000"_s);
    crearComunes();
    crearDibujo();
    crearMenus();
    conectar();
    Form_Load();
}

EdiGrupo::~EdiGrupo() = default;

// Each call of the maker builds a fresh window without a parent and keeps no pointer to it, so two
// groups can be open in two windows at once.
void EdiGrupo::Registrar()
{
    EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, [] { return new EdiGrupo; });
}

void EdiGrupo::crearDibujo()
{
    QFrame *f = LasBzas;
    // Lines first, so the pictures lie over their ends.
    for (int i = 0; i < kSlots; ++i) {
        const int x = 2760 + kLadoPieza * i;
        palito[std::size_t(i)] = new Linea(u"palito"_s, x, 360, x, 600, f);
        palito[std::size_t(i)]->setProperty("Index", i);
    }
    // The bus spans 2760 to 7080, which is nine steps of 480. The stubs above are placed by
    // kLadoPieza, so a change of that side or of kSlots means changing this end too if the last
    // stub is still to meet the line.
    Line1 = new Linea(u"Line1"_s, 2760, 360, 7080, 360, f);
    // The lower end stays at 1320, where cable2 arrives. PintarBalanza moves the upper end to suit
    // the device in slot 0.
    cable232 = new Linea(u"cable232"_s, 2760, 600, 2760, 1320, f);
    cable2 = new Linea(u"cable2"_s, 1320, 1320, 2760, 1320, f);
    cable1 = new Linea(u"cable1"_s, 1320, 600, 1320, 1320, f);
    rs485 = new Linea(u"rs485"_s, 1320, 1320, 1320, 1680, f);

    // The five mode pictures share one place in the drawing, and MostrarAcceso leaves at most one
    // of them visible.
    ImgNul = colocar(new QLabel(f), u"ImgNul"_s, 1080, 180, 480, 480);
    imgMdm = colocar(new QLabel(f), u"imgMdm"_s, 1080, 240, 480, 480);
    imgOrd = colocar(new QLabel(f), u"imgOrd"_s, 1080, 240, 480, 480);
    imgTCP = colocar(new QLabel(f), u"imgTCP"_s, 1080, 240, 480, 480);
    imgACT = colocar(new QLabel(f), u"imgACT"_s, 1080, 240, 480, 480);
    // In mode order: none, modem, direct line, TCP/IP, connector.
    int modo = 0;
    for (QLabel *m : {ImgNul, imgMdm, imgOrd, imgTCP, imgACT}) {
        m->setPixmap(DibujosEdiGrupo::Modo(modo++));
        // A QLabel has no click signal, so eventFilter watches for the press and opens the access
        // menu.
        m->installEventFilter(this);
    }

    txTelf = colocar(new QLineEdit(f), u"txTelf"_s, 360, 780, 1935, 285);
    txTelf->setMaxLength(50);
    // The telephone number or the device server's address: caption and hint.
    txTelf->setToolTip(u"TXT4099"_s);
    lbTelf = colocar(new QLabel(u"TXT4097"_s, f), u"lbTelf"_s, 60, 420, 990, 255);
    lbTelf->setBuddy(txTelf);
    // This list and txTelf lie in the same area, as they are alternatives: MostrarAcceso shows
    // one, the other or neither, depending on the mode.
    lstCOM = colocar(new QComboBox(f), u"lstCOM"_s, 840, 765, 975, 315);
    lstCOM->addItems({u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s});
    txAddr = colocar(new QLineEdit(f), u"txAddr"_s, 2520, 1200, 375, 285);
    // Two characters limit the RS-485 number to 99 at most.
    txAddr->setMaxLength(2);
    // Right-aligned against its list, with room on its left for the caption
    // in a wider font than the layout was drawn with.
    Label3 = colocar(new QLabel(u"TXT4085"_s, f), u"Label3"_s, 3900, 1470, 2055, 255);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lstBaud = colocar(new QComboBox(f), u"lstBaud"_s, 6000, 1440, 1455, 315);
    Label3->setBuddy(lstBaud);

    Shape1 = colocar(new QFrame(f), u"Shape1"_s, 1380, 1800, 3960, 615);
    Shape2 = colocar(new QFrame(f), u"Shape2"_s, 6180, 1800, 1320, 615);
    for (QFrame *s : {Shape1, Shape2})
        s->setFrameShape(QFrame::Box);

    for (int i = 0; i < kSlots; ++i) {
        auto *b = new PiezaDibujo(u"bza"_s, i, f);
        b->colocar(2520 + kLadoPieza * i, kTopSlots);
        b->setToolTip(u"TXT3945"_s);
        // A slot is both a target and a source of drags. Its drag data is not set here but in
        // PintarBalanza, because it depends on whether the slot holds a device.
        b->setAceptaFormato(kFormatoArrastre);
        bza[std::size_t(i)] = b;
    }
    for (int k = 0; k <= 8; ++k) {
        auto *c = new PiezaDibujo(u"ico"_s, k, f);
        c->colocar(960 + kLadoPieza * k, 1860);
        ico[std::size_t(k)] = c;
    }
    // Entry 0 is no model to drag. It stays hidden and only stores the empty-slot picture that
    // PintarBalanza copies, so that icon numbers can index the array directly.
    ico[0]->hide();
    clipbrd = new PiezaDibujo(u"clipbrd"_s, -1, f);
    clipbrd->colocar(6240, 1860);
    clipbrd->setPixmap(DibujosEdiGrupo::Portapapeles());
    clipbrd->setAceptaFormato(kFormatoArrastre);
    // The clipboard can be dropped on and dragged from, whereas the trash below only accepts
    // drops.
    clipbrd->setArrastre(cargaArrastre(u"clipbrd"_s, 0), kFormatoArrastre);
    basura = new PiezaDibujo(u"basura"_s, -1, f);
    basura->colocar(6960, 1860);
    basura->setPixmap(DibujosEdiGrupo::Papelera());
    basura->setAceptaFormato(kFormatoArrastre);
}

void EdiGrupo::crearMenus()
{
    MnAcceso = new QMenu(u"TXT4056"_s, this);
    MnAcceso->setObjectName(u"MnAcceso"_s);
    MnNoCom = Nombrados::Entrada(MnAcceso, u"MnNoCom"_s, u"TXT4057"_s);
    MnMdm = Nombrados::Entrada(MnAcceso, u"MnMdm"_s, u"TXT4058"_s);
    MnCom = Nombrados::Entrada(MnAcceso, u"MnCom"_s, u"TXT4059"_s);
    MnTCPIP = Nombrados::Entrada(MnAcceso, u"MnTCPIP"_s, u"TXT4084"_s);
    MnACTVX = Nombrados::Entrada(MnAcceso, u"MnACTVX"_s, u"TXT4089"_s);
    MnSepa1 = Nombrados::Separador(MnAcceso, u"MnSepa1"_s);
    MnRs485 = Nombrados::Entrada(MnAcceso, u"MnRs485"_s, u"TXT4067"_s);
    // A checkable entry toggles itself when clicked, and no action group makes the modes
    // exclusive. MostrarAcceso therefore sets all five mode marks again after each choice.
    for (QAction *a : {MnNoCom, MnMdm, MnCom, MnTCPIP, MnACTVX, MnRs485})
        a->setCheckable(true);

    MnGrupo = new QMenu(u"TXT4060"_s, this);
    MnGrupo->setObjectName(u"MnGrupo"_s);
    MnOper = Nombrados::Entrada(MnGrupo, u"MnOper"_s, u"TXT4037"_s);
    MnIVAs = Nombrados::Entrada(MnGrupo, u"MnIVAs"_s, u"TXT4039"_s);
    MnAvan = Nombrados::Entrada(MnGrupo, u"MnAvan"_s, u"TXT4061"_s);
    MnTotales = Nombrados::Entrada(MnGrupo, u"MnTotales"_s, u"TXT4070"_s);

    barraMenus->addMenu(MnAcceso);
    barraMenus->addMenu(MnGrupo);

    // Pop-ups only: the device menu of a slot and the save button's menu.
    MnBalanza = new QMenu(u"TXT4041"_s, this);
    // This menu is not added to the bar; bza_MouseDown pops it up after selecting the slot.
    MnBalanza->setObjectName(u"MnBalanza"_s);
    MnCop = Nombrados::Entrada(MnBalanza, u"MnCop"_s, u"TXT4042"_s);
    MnPeg = Nombrados::Entrada(MnBalanza, u"MnPeg"_s, u"TXT4062"_s);
    MnCor = Nombrados::Entrada(MnBalanza, u"MnCor"_s, u"TXT4063"_s);
    MnBor = Nombrados::Entrada(MnBalanza, u"MnBor"_s, u"TXT4043"_s);
    MnSepa2 = Nombrados::Separador(MnBalanza, u"MnSepa2"_s);
    MnTec = Nombrados::Entrada(MnBalanza, u"MnTec"_s, u"TXT3931"_s);
    MnPub = Nombrados::Entrada(MnBalanza, u"MnPub"_s, u"TXT3934"_s);
    MnTic = Nombrados::Entrada(MnBalanza, u"MnTic"_s, u"TXT3935"_s);
    MnCas = Nombrados::Entrada(MnBalanza, u"MnCas"_s, u"TXT3937"_s);
    MnOpc = Nombrados::Entrada(MnBalanza, u"MnOpc"_s, u"TXT3939"_s);
}

void EdiGrupo::conectar()
{
    conectarComunes();

    for (PiezaDibujo *b : bza) {
        // The index is captured by value, so each connection keeps its own slot number after the
        // loop has ended.
        const int i = b->Indice();
        connect(b, &PiezaDibujo::pulsada, this, [this, i](Qt::MouseButton boton) {
            bza_MouseDown(i, boton);
        });
        connect(b, &PiezaDibujo::soltado, this, [this, i](const QMimeData *datos) {
            casilla_DragDrop(i, datos);
        });
    }
    connect(basura, &PiezaDibujo::soltado, this, &EdiGrupo::basura_DragDrop);
    connect(clipbrd, &PiezaDibujo::soltado, this, &EdiGrupo::clipbrd_DragDrop);

    connect(MnNoCom, &QAction::triggered, this, [this] { PonerModo(0); });
    connect(MnMdm, &QAction::triggered, this, [this] { PonerModo(1); });
    connect(MnCom, &QAction::triggered, this, [this] { PonerModo(2); });
    connect(MnTCPIP, &QAction::triggered, this, [this] { PonerModo(3); });
    connect(MnACTVX, &QAction::triggered, this, [this] { PonerModo(4); });
    // The entry's check mark has already turned: it is the new state.
    connect(MnRs485, &QAction::triggered, this, &EdiGrupo::PonerRS485);

    // QComboBox emits activated for the user's choices only, so the setCurrentIndex calls in
    // MostrarGrupo do not arrive here.
    connect(lstBaud, &QComboBox::activated, this, [this](int i) {
        if (!Cargando)
            m_e.CambioBaudios(lstBaud->itemText(i));
    });
    // textChanged also fires when the program sets the text. Without the Cargando test, the clear
    // and setText calls in MostrarAcceso would reach CambioAcceso as if the user had typed them.
    connect(txTelf, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!Cargando)
            m_e.CambioAcceso(t);
    });
    // Channels count from 1 and list entries from 0: choosing COM3, entry 2, passes channel 3.
    // MostrarAcceso does the reverse.
    connect(lstCOM, &QComboBox::activated, this, [this](int i) {
        if (!Cargando)
            m_e.CambioAcceso(qint16(i + 1));
    });
    // There is no Cargando test here: when PonerRS485 writes its default number into the field,
    // this signal is the only way that number gets to m_e.
    connect(
        txAddr, &QLineEdit::textChanged, this, [this](const QString &t) { m_e.CambioRS485(t); });
    using VD = VentanasDispositivo::Ventana;
    using D = EdicionGrupo::Dialogo;
    connect(MnTec, &QAction::triggered, this, &EdiGrupo::MnTec_Click);
    connect(MnTic, &QAction::triggered, this, &EdiGrupo::MnTic_Click);
    connect(
        MnCas, &QAction::triggered, this, [this] { DialogoBalanza(VD::EdiCass, D::Cassettes); });
    connect(
        MnOpc, &QAction::triggered, this, [this] { DialogoBalanza(VD::EdiOpsBza, D::Opciones); });
    connect(
        MnPub, &QAction::triggered, this, [this] { DialogoBalanza(VD::EdiPubli, D::Publicidad); });
    connect(MnCop, &QAction::triggered, this, &EdiGrupo::MnCop_Click);
    connect(MnCor, &QAction::triggered, this, &EdiGrupo::MnCor_Click);
    connect(MnBor, &QAction::triggered, this, &EdiGrupo::MnBor_Click);
    connect(MnPeg, &QAction::triggered, this, &EdiGrupo::MnPeg_Click);

    using VO = VentanasOpciones::Ventana;
    connect(MnOper, &QAction::triggered, this, [this] { AbrirOpciones(VO::Operadores); });
    connect(MnIVAs, &QAction::triggered, this, [this] { AbrirOpciones(VO::IvaDepartamentos); });
    connect(MnAvan, &QAction::triggered, this, [this] { AbrirOpciones(VO::Avanzadas); });
    connect(MnTotales, &QAction::triggered, this, &EdiGrupo::MnTotales_Click);
    for (QLineEdit *t : {txAddr, txTelf})
        t->installEventFilter(this);
}

// The palette pictures, including the empty one in entry 0, must be set before the final loop,
// because PintarBalanza copies its pixmap from them.
void EdiGrupo::Form_Load()
{
    GLOB740::TraducirForm(this);
    for (int k = 1; k <= 8; ++k) {
        PiezaDibujo *c = ico[std::size_t(k)];
        c->setPixmap(DibujosEdiGrupo::Recurso(DibujosEdiGrupo::RecursoDeModelo(k)));
        c->setArrastre(cargaArrastre(u"ico"_s, k), kFormatoArrastre);
    }
    ico[0]->setPixmap(DibujosEdiGrupo::CasillaVacia());
    cargarComunes();
    lstBaud->addItems(EdicionGrupo::ListaBaudios());
    for (int i = 0; i < kSlots; ++i)
        PintarBalanza(i, 0);
}

void EdiGrupo::CargarGrupo(qint16 Codigo)
{
    // The menus follow the type of a group found; a missing one keeps them.
    cargar([this, Codigo] { return m_e.CargarGrupo(Codigo); }, false);
}

void EdiGrupo::GrupoDefault()
{
    cargar([this] { return m_e.GrupoDefault(); }, true);
}

// Common path of both ways to load. The inner function captures leer and nuevo by reference, so it
// has to run before this call returns.
void EdiGrupo::cargar(const std::function<EdicionGrupo::Cabecera()> &leer, bool nuevo)
{
    VentanaEditorGrupo::cargar([&] {
        const EdicionGrupo::Cabecera c = leer();
        // This comes after leer because the menus are fitted to the type of the group that m_e now
        // holds. A null CodigoOriginal means that no stored group was found.
        if (nuevo || !m_e.CodigoOriginal.isNull())
            MenusSegunTipo();
        MostrarGrupo(c.codigo, c.nombre, *m_e.ElGrupo);
    });
}

void EdiGrupo::MostrarGrupo(qint16 Codigo, const QString &Nombre, Grupo &Gpo)
{
    txCod->setText(Utiles::PadCeros(Codigo, 4));
    campoNombre->setText(Nombre);
    MostrarAcceso();
    txAddr->setText(Utiles::IntTexto(Gpo.NumGpo));
    // The number goes into txAddr first because PonerRS485 reads it from there. With number 5 the
    // field keeps 5; with 0 in a group for which SonKez holds, addressing goes on and the field
    // becomes 1; with 0 in other groups it goes off and the field is emptied.
    PonerRS485(Gpo.NumGpo > 0 || Gpo.SonKez());
    for (int i = 0; i < kSlots; ++i) {
        // Devices are looked up by slot number written as text. An empty slot yields null and is
        // painted as model 0.
        const Dispositivo *d = Gpo.LasBalanzas.Item(Utiles::IntTexto(i));
        PintarBalanza(i, d ? d->tipo() : 0);
    }
    LstSec->setBoundText(Utiles::IntTexto(Gpo.seccion));
    txTfa->setText(Utiles::IntTexto(Gpo.tarifa));
    LstAlm->setBoundText(Utiles::IntTexto(Gpo.Almacen));
    Cargando = true;
    lstBaud->setCurrentIndex(0);
    lstBaud->setCurrentIndex(EdicionGrupo::EntradaBaudios(Gpo.Baudios));
    Cargando = false;
}

// Shows the group's access mode and value. Acceso holds text in modes 1, 3 and 4 but a channel
// number in mode 2, so the mode decides how it is read.
void EdiGrupo::MostrarAcceso()
{
    const Grupo &g = *m_e.ElGrupo;
    const int modo = g.ModoAcc;
    Cargando = true;
    switch (modo) {
    case 0:
        txTelf->clear();
        lstCOM->setCurrentIndex(0);
        break;
    case 1:
    case 3:
    case 4:
        txTelf->setText(Utiles::VarTexto(g.Acceso));
        lstCOM->setCurrentIndex(0);
        break;
    case 2: {
        txTelf->clear();
        const int canal = Conversiones::CInt(g.Acceso);
        // Channel 3 selects entry 2. A channel outside the list, such as 0 or 7 with four entries,
        // shows the first entry instead of an invalid index.
        lstCOM->setCurrentIndex(canal >= 1 && canal <= lstCOM->count() ? canal - 1 : 0);
        break;
    }
    // An unknown mode leaves the field contents alone. Below, it matches no index, so no menu
    // entry is checked and no picture or access field is shown.
    default:
        break;
    }
    Cargando = false;
    // The position in both arrays is the mode number, so their order must match the numbers
    // conectar passes to PonerModo.
    const std::array<QAction *, 5> entradas{MnNoCom, MnMdm, MnCom, MnTCPIP, MnACTVX};
    const std::array<QLabel *, 5> dibujos{ImgNul, imgMdm, imgOrd, imgTCP, imgACT};
    for (int m = 0; m < 5; ++m) {
        entradas[std::size_t(m)]->setChecked(m == modo);
        dibujos[std::size_t(m)]->setVisible(m == modo);
    }
    txTelf->setVisible(modo == 1 || modo == 3 || modo == 4);
    lbTelf->setVisible(modo == 1 || modo == 3 || modo == 4);
    lstCOM->setVisible(modo == 2);
    // This is set on every call, loading included, so a freshly loaded group counts as unchanged
    // only if the flag is cleared after MostrarGrupo has run.
    m_e.HayCambios = true;
}

void EdiGrupo::PonerModo(int modo)
{
    // The field contents are handed over before MostrarAcceso runs, since that call overwrites or
    // clears them according to the new mode.
    m_e.ElegirModo(modo, txTelf->text(), lstCOM->currentIndex());
    MostrarAcceso();
    // Focus is set only now, because MostrarAcceso has just made the field of the new mode
    // visible. Mode 0 has no field to go to.
    if (modo == 2) {
        lstCOM->setFocus();
    } else if (modo != 0) {
        txTelf->setFocus();
        Utiles::SelTexto(txTelf);
    }
}

// Called both by the menu entry and by code that loads a group or puts its first device, so it
// also sets the check mark itself.
void EdiGrupo::PonerRS485(bool Activo)
{
    MnRs485->setChecked(Activo);
    txAddr->setVisible(Activo);
    rs485->setVisible(Activo);
    if (Activo) {
        // An empty or zero number becomes 1 when addressing goes on; a number already there, say
        // 5, is kept.
        if (Val(txAddr->text()) == 0)
            txAddr->setText(u"1"_s);
        Utiles::SelTexto(txAddr);
        // While a group is loaded into a window not yet shown, the focus is left alone.
        if (isVisible())
            txAddr->setFocus();
    } else {
        txAddr->clear();
        // Clearing the field already sends an empty text to CambioRS485, but a field that was
        // empty emits no signal. The direct assignment makes the number 0 in both cases.
        m_e.ElGrupo->NumGpo = 0;
    }
}

void EdiGrupo::MenusSegunTipo()
{
    const bool kez = m_e.ElGrupo->SonKez();
    MnIVAs->setEnabled(true);
    // Here entries are enabled or disabled, while SeleccionarBalanza shows or hides them. The two
    // settings are independent, so the calls may come in either order.
    for (QAction *a : {MnPub, MnOpc, MnCas})
        a->setEnabled(!kez);
    // The separator goes together with the only entry below it. Where SonKez holds, MostrarGrupo
    // and PonerBalanza turn addressing on, and without this entry the user cannot switch it off
    // from the menu.
    MnSepa1->setVisible(!kez);
    MnRs485->setVisible(!kez);
}

// Changes the group only; the slot's picture stays until PintarBalanza is called, as VaciarCasilla
// does.
void EdiGrupo::QuitarBalanza(int Slot)
{
    m_e.QuitarBalanza(Slot);
}

// Takes ownership of Bza and moves it on to m_e, so a caller must read what it needs from the
// device beforehand. It does not paint the slot; PonerNueva does that.
void EdiGrupo::PonerBalanza(int Slot, std::unique_ptr<Balanza> Bza, bool &Hecho)
{
    // Set first, so that a null device or a refusal leaves it false.
    Hecho = false;
    if (!Bza)
        return;
    switch (m_e.PonerBalanza(Slot, std::move(Bza))) {
    case EdicionGrupo::Puesta::Rechazada:
        Dialogos::MsgBox(
            GLOB740::CargaTexto(kMsgIncompatibles), Dialogos::vbCritical, windowTitle());
        return;
    case EdicionGrupo::Puesta::PrimeraBalanza:
        // The first device can settle what kind of group this is, so the menus and the addressing
        // are fitted again, by the same condition as in MostrarGrupo.
        MenusSegunTipo();
        PonerRS485(m_e.ElGrupo->NumGpo > 0 || m_e.ElGrupo->SonKez());
        break;
    case EdicionGrupo::Puesta::Hecha:
        break;
    }
    Hecho = true;
}

// The picture comes from the palette entry for the model, so IconoDeModelo must give an index from
// 0 to 8. An empty slot gets empty drag data, as it has nothing to carry.
void EdiGrupo::PintarBalanza(int Slot, qint32 Modelo)
{
    PiezaDibujo *b = bza[std::size_t(Slot)];
    b->Imagen = EdicionGrupo::IconoDeModelo(Modelo);
    b->setPixmap(ico[std::size_t(b->Imagen)]->pixmap());
    b->setArrastre(Modelo != 0 ? cargaArrastre(u"bza"_s, Slot) : QByteArray(), kFormatoArrastre);
    // Only slot 0 has the cable below it, so the other slots are finished here.
    if (Slot != 0)
        return;
    // The result is a fraction of the slot's side, and adding 0.5 before the cut to int rounds it.
    // With a side of 480, a fraction of 0.333 gives 159.84 and so 160 below the slot's top.
    // Without a value the cable end stays where it is.
    if (const auto parte = EdicionGrupo::AlturaCable(Modelo))
        cable232->setY1(kTopSlots + int(*parte * kLadoPieza + 0.5));
}

void EdiGrupo::SeleccionarBalanza(int Slot)
{
    m_bzaSeleccionada = qint16(Slot);
    const bool hay = m_e.BalanzaEn(Slot) != nullptr;
    // MnPeg is not in this list and stays visible on an empty slot, since pasting needs no device
    // there.
    for (QAction *a : {MnCop, MnCor, MnBor, MnTec, MnTic, MnPub, MnCas, MnOpc})
        a->setVisible(hay);
}

void EdiGrupo::bza_MouseDown(int Index, Qt::MouseButton Button)
{
    // The slot is recorded for any button and before the menu opens: popup returns at once, and
    // the commands read the selection later.
    SeleccionarBalanza(Index);
    if (Button == Qt::RightButton)
        MnBalanza->popup(QCursor::pos());
}

void EdiGrupo::PonerNueva(int Slot, std::unique_ptr<Balanza> Bza)
{
    if (!Bza)
        return;
    // The model is read before the move, after which Bza no longer holds the device.
    const qint32 modelo = Bza->tipo();
    bool hecho = false;
    PonerBalanza(Slot, std::move(Bza), hecho);
    if (hecho)
        PintarBalanza(Slot, modelo);
}

QString EdiGrupo::Casillas() const
{
    // The same source name that PintarBalanza puts into a slot's drag data; the two must stay
    // equal.
    return u"bza"_s;
}

bool EdiGrupo::HayEnCasilla(int Slot) const
{
    return m_e.BalanzaEn(Slot) != nullptr;
}

QString EdiGrupo::TextoDeCasilla(int Slot) const
{
    return m_e.TextoDe(Slot);
}

void EdiGrupo::SoltarEnCasilla(int Slot,
                               EdicionBase::Origen origen,
                               int Indice,
                               const QString &Texto)
{
    // When BalanzaSoltada returns no device, PonerNueva does nothing and the slot keeps its
    // contents and picture.
    PonerNueva(Slot, m_e.BalanzaSoltada(origen, Indice, Slot, Texto));
}

void EdiGrupo::VaciarCasilla(int Slot)
{
    QuitarBalanza(Slot);
    PintarBalanza(Slot, 0);
}

bool EdiGrupo::TotalesSinAbrir() const
{
    return ComunEditores::TotalesSinAbrir(ListaFilas, m_e);
}

bool EdiGrupo::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::MouseButtonPress) {
        for (QLabel *m : {ImgNul, imgMdm, imgOrd, imgTCP, imgACT})
            if (obj == m) {
                // Returning true ends the handling of the press here, so the label does not see
                // it.
                MnAcceso->popup(QCursor::pos());
                return true;
            }
    } else if (ev->type() == QEvent::KeyPress && obj == txAddr) {
        const auto *k = static_cast<QKeyEvent *>(ev);
        // Keys that produce no text, such as the arrows, go straight to the field.
        if (k->text().isEmpty())
            return false;
        int tecla = PiezasEditor::codigoTecla(k);
        const auto [antes, despues] = AlrededorDeLaSeleccion(txAddr);
        // The key is judged together with the text on both sides of the selection, since typing
        // replaces what is selected. A code of 0 afterwards means the key is refused, and
        // returning true swallows it.
        EdicionGrupo::TeclaRS485(tecla, antes, despues);
        return tecla == 0;
    }
    return filtroComun(obj, ev);
}

// --- Device menu ---------------------------------------------------------

bool EdiGrupo::ConBalanzaResaltada(const std::function<bool()> &dialogo)
{
    return ConResalte(bza[std::size_t(m_bzaSeleccionada)]->pos(), dialogo);
}

void EdiGrupo::MnTec_Click()
{
    // The slot is copied because the selection could change while the dialog is open, and the
    // result must go to the device it was opened for.
    const int slot = m_bzaSeleccionada;
    const Balanza *b = m_e.BalanzaEn(slot);
    const auto editor = b ? VentanasTeclado::EditorDeModelo(b->tipo()) : std::nullopt;
    // No device, no editor for its model or no registered instance all end in a null pointer and a
    // silent return.
    EditorTeclado *w = editor ? VentanasTeclado::Instancia(*editor) : nullptr;
    if (!w)
        return;
    // The dialog edits copies, so a cancelled edit leaves the device's keyboard as it was.
    QString vtec = b->Teclado.TeclasStr;
    QString vhp = b->Teclado.HardPLUsStr;
    QString vta = b->Teclado.HardTaraStr;
    const bool hecho =
        ConBalanzaResaltada([&] { return w->Editarlo(vtec, vhp, vta, *this, qint16(slot)); });
    // The device is looked up again instead of reusing b, which may no longer be valid once the
    // dialog has run. If the slot is now empty, the edit is dropped.
    Balanza *d = m_e.BalanzaEn(slot);
    if (!hecho || !d)
        return;
    d->Teclado.TeclasStr = vtec;
    d->Teclado.HardPLUsStr = vhp;
    d->Teclado.HardTaraStr = vta;
    m_e.CambioDialogo(EdicionGrupo::Dialogo::Teclado, true);
}

void EdiGrupo::MnTic_Click()
{
    // Scale groups only: base line, 4TM and VRN each have their header editor.
    const int tipo = m_e.ElGrupo->tipo;
    if (tipo != 1 && tipo != 2 && tipo != 4)
        return;
    // DialogoBalanza checks that the editor is registered and the slot occupied, so neither is
    // tested here.
    DialogoBalanza(VentanasDispositivo::editorCabecera(tipo), EdicionGrupo::Dialogo::Ticket);
}

// The dialog receives the group and the slot number, so unlike MnTec_Click nothing is copied back
// here. CambioDialogo is told the outcome in either case, with false for a dialog not completed.
void EdiGrupo::DialogoBalanza(VentanasDispositivo::Ventana v, EdicionGrupo::Dialogo d)
{
    if (!VentanasDispositivo::registrada(v) || !m_e.BalanzaEn(m_bzaSeleccionada))
        return;
    const bool hecho = ConBalanzaResaltada(
        [&] { return VentanasDispositivo::abrir(v, txNombre(), *m_e.ElGrupo, m_bzaSeleccionada); });
    m_e.CambioDialogo(d, hecho);
}

// --- Group menu, sending and saving ------------------------------------------

void EdiGrupo::AbrirOpciones(VentanasOpciones::Ventana v)
{
    VentanasOpciones::Abrir(v, *m_e.ElGrupo, *this);
}

void EdiGrupo::MnTotales_Click()
{
    ComunEditores::AbrirTotales(this, ListaFilas, m_e, txNombre());
}

QString EdiGrupo::ValidarGrupo()
{
    return m_e.ValidarGrupo(txCod->text(), campoNombre->text(), LstSec->BoundText());
}
