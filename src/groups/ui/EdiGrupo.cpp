#include "EdiGrupo.h"

#include "ComunEditores.h"
#include "Conversiones.h"
#include "DBCombo.h"
#include "Dialogos.h"
#include "DibujosEdiGrupo.h"
#include "EditAlmIf.h"
#include "EnviarCambiosGrupo.h"
#include "Glob740Ajustes.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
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
using PiezasEditor::entrada;
using PiezasEditor::separador;

namespace {

constexpr int kMsgIncompatibles = 10760;
constexpr int kSlots = 10;
constexpr int kLadoPieza = 480;
constexpr int kTopSlots = 480;
constexpr int kBackspace = 8;

} // namespace

EdiGrupo::EdiGrupo(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(u"EdiGrupo"_s);
    setWindowTitle(u"TXT4000"_s);
    crearControles();
    crearDibujo();
    crearMenus();
    conectar();
    Form_Load();
}

EdiGrupo::~EdiGrupo() = default;

void EdiGrupo::Registrar()
{
    EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, [] { return new EdiGrupo; });
}

void EdiGrupo::crearControles()
{
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    barraMenus = new QMenuBar(this);
    barraMenus->setObjectName(u"barraMenus"_s);
    caja->setMenuBar(barraMenus);
    m_lienzo = new QWidget(this);
    m_lienzo->setObjectName(u"lienzo"_s);
    caja->addWidget(m_lienzo);
    QWidget *l = m_lienzo;

    txCod = colocar(new QLineEdit(l), u"txCod"_s, 120, 240, 495, 285);
    txCod->setMaxLength(4);
    campoNombre = colocar(new QLineEdit(l), u"txNombre"_s, 720, 240, 4455, 285);
    campoNombre->setMaxLength(40);
    Guardar = colocar(new QToolButton(l), u"Guardar"_s, 6360, 0, 615, 615);
    Abandonar = colocar(new QToolButton(l), u"Abandonar"_s, 7080, 0, 615, 615);
    Guardar->setIcon(DibujosEdiGrupo::Guardar());
    Abandonar->setIcon(DibujosEdiGrupo::Abandonar());
    for (QToolButton *b : {Guardar, Abandonar})
        b->setIconSize(QSize(32, 32));

    LasBzas = colocar(new QFrame(l), u"LasBzas"_s, 120, 600, 7575, 2415);
    LasBzas->setFrameShape(QFrame::Panel);
    LasBzas->setFrameShadow(QFrame::Sunken);

    frmPLUs = colocar(new QGroupBox(u"TXT4068"_s, l), u"frmPLUs"_s, 120, 3120, 4215, 1095);
    Label1 = colocar(new QLabel(u"TXT0008"_s, frmPLUs), u"Label1"_s, 120, 330, 840, 255);
    LstSec = colocar(new DBCombo(frmPLUs), u"LstSec"_s, 960, 270, 3135, 315);
    Label1->setBuddy(LstSec);
    Label2 = colocar(new QLabel(u"TXT4002"_s, frmPLUs), u"Label2"_s, 120, 720, 840, 255);
    txTfa = colocar(new QLineEdit(frmPLUs), u"txTfa"_s, 960, 660, 375, 315);
    txTfa->setMaxLength(1);
    Label2->setBuddy(txTfa);

    frmAlm = colocar(new QGroupBox(u"TXT4079"_s, l), u"frmAlm"_s, 4680, 3120, 3015, 1095);
    LstAlm = colocar(new DBCombo(frmAlm), u"LstAlm"_s, 120, 270, 2775, 315);
    NvoAlm = colocar(new QPushButton(u"TXT4080"_s, frmAlm), u"NvoAlm"_s, 1560, 660, 1335, 345);

    // Below the frames, the same margin as at their left.
    m_lienzo->setFixedSize(Pixeles(7815), Pixeles(3120 + 1095 + 120));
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
    Line1 = new Linea(u"Line1"_s, 2760, 360, 7080, 360, f);
    cable232 = new Linea(u"cable232"_s, 2760, 600, 2760, 1320, f);
    cable2 = new Linea(u"cable2"_s, 1320, 1320, 2760, 1320, f);
    cable1 = new Linea(u"cable1"_s, 1320, 600, 1320, 1320, f);
    rs485 = new Linea(u"rs485"_s, 1320, 1320, 1320, 1680, f);

    ImgNul = colocar(new QLabel(f), u"ImgNul"_s, 1080, 180, 480, 480);
    imgMdm = colocar(new QLabel(f), u"imgMdm"_s, 1080, 240, 480, 480);
    imgOrd = colocar(new QLabel(f), u"imgOrd"_s, 1080, 240, 480, 480);
    imgTCP = colocar(new QLabel(f), u"imgTCP"_s, 1080, 240, 480, 480);
    imgACT = colocar(new QLabel(f), u"imgACT"_s, 1080, 240, 480, 480);
    // In mode order: none, modem, direct line, TCP/IP, connector.
    int modo = 0;
    for (QLabel *m : {ImgNul, imgMdm, imgOrd, imgTCP, imgACT}) {
        m->setPixmap(DibujosEdiGrupo::Modo(modo++));
        m->installEventFilter(this);
    }

    txTelf = colocar(new QLineEdit(f), u"txTelf"_s, 360, 780, 1935, 285);
    txTelf->setMaxLength(50);
    lstCOM = colocar(new QComboBox(f), u"lstCOM"_s, 840, 765, 975, 315);
    lstCOM->addItems({u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s});
    txAddr = colocar(new QLineEdit(f), u"txAddr"_s, 2520, 1200, 375, 285);
    txAddr->setMaxLength(2);
    Label3 = colocar(new QLabel(u"TXT4085"_s, f), u"Label3"_s, 4560, 1470, 1395, 255);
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
        b->setAceptaFormato(kFormatoArrastre);
        bza[std::size_t(i)] = b;
    }
    for (int k = 0; k <= 8; ++k) {
        auto *c = new PiezaDibujo(u"ico"_s, k, f);
        c->colocar(960 + kLadoPieza * k, 1860);
        ico[std::size_t(k)] = c;
    }
    ico[0]->hide();
    clipbrd = new PiezaDibujo(u"clipbrd"_s, -1, f);
    clipbrd->colocar(6240, 1860);
    clipbrd->setPixmap(DibujosEdiGrupo::Portapapeles());
    clipbrd->setAceptaFormato(kFormatoArrastre);
    clipbrd->setArrastre(cargaArrastre(u"clipbrd"_s, 0), kFormatoArrastre);
    basura = new PiezaDibujo(u"basura"_s, -1, f);
    basura->colocar(6960, 1860);
    basura->setPixmap(DibujosEdiGrupo::Papelera());
    basura->setAceptaFormato(kFormatoArrastre);

    Resalte = colocar(new QFrame(f), u"Resalte"_s, 0, 0, 480, 480);
    Resalte->setStyleSheet(u"#Resalte { border: 2px solid red; background: transparent; }"_s);
    Resalte->setAttribute(Qt::WA_TransparentForMouseEvents);
    Resalte->hide();

    tim = new QTimer(this);
    tim->setObjectName(u"tim"_s);
    tim->setInterval(200);
    mov = new QTimer(this);
    mov->setObjectName(u"mov"_s);
    mov->setInterval(50);
}

void EdiGrupo::crearMenus()
{
    MnAcceso = new QMenu(u"TXT4056"_s, this);
    MnAcceso->setObjectName(u"MnAcceso"_s);
    MnNoCom = entrada(MnAcceso, u"MnNoCom"_s, u"TXT4057"_s);
    MnMdm = entrada(MnAcceso, u"MnMdm"_s, u"TXT4058"_s);
    MnCom = entrada(MnAcceso, u"MnCom"_s, u"TXT4059"_s);
    MnTCPIP = entrada(MnAcceso, u"MnTCPIP"_s, u"TXT4084"_s);
    MnACTVX = entrada(MnAcceso, u"MnACTVX"_s, u"TXT4089"_s);
    MnSepa1 = separador(MnAcceso, u"MnSepa1"_s);
    MnRs485 = entrada(MnAcceso, u"MnRs485"_s, u"TXT4067"_s);
    for (QAction *a : {MnNoCom, MnMdm, MnCom, MnTCPIP, MnACTVX, MnRs485})
        a->setCheckable(true);

    MnGrupo = new QMenu(u"TXT4060"_s, this);
    MnGrupo->setObjectName(u"MnGrupo"_s);
    MnOper = entrada(MnGrupo, u"MnOper"_s, u"TXT4037"_s);
    MnIVAs = entrada(MnGrupo, u"MnIVAs"_s, u"TXT4039"_s);
    MnAvan = entrada(MnGrupo, u"MnAvan"_s, u"TXT4061"_s);
    MnTotales = entrada(MnGrupo, u"MnTotales"_s, u"TXT4070"_s);

    barraMenus->addMenu(MnAcceso);
    barraMenus->addMenu(MnGrupo);

    // Pop-ups only: the device menu of a slot and the save button's menu.
    MnBalanza = new QMenu(u"TXT4041"_s, this);
    MnBalanza->setObjectName(u"MnBalanza"_s);
    MnCop = entrada(MnBalanza, u"MnCop"_s, u"TXT4042"_s);
    MnPeg = entrada(MnBalanza, u"MnPeg"_s, u"TXT4062"_s);
    MnCor = entrada(MnBalanza, u"MnCor"_s, u"TXT4063"_s);
    MnBor = entrada(MnBalanza, u"MnBor"_s, u"TXT4043"_s);
    MnSepa2 = separador(MnBalanza, u"MnSepa2"_s);
    MnTec = entrada(MnBalanza, u"MnTec"_s, u"TXT3931"_s);
    MnPub = entrada(MnBalanza, u"MnPub"_s, u"TXT3934"_s);
    MnTic = entrada(MnBalanza, u"MnTic"_s, u"TXT3935"_s);
    MnCas = entrada(MnBalanza, u"MnCas"_s, u"TXT3937"_s);
    MnOpc = entrada(MnBalanza, u"MnOpc"_s, u"TXT3939"_s);

    MnComEnvio = new QMenu(u"TXT4075"_s, this);
    MnComEnvio->setObjectName(u"MnComEnvio"_s);
    for (int i = 0; i < 3; ++i) {
        QAction *a = entrada(MnComEnvio, u"MnEnvio"_s, u"TXT%1"_s.arg(4076 + i));
        a->setProperty("Index", i);
        a->setCheckable(true);
        MnEnvio[std::size_t(i)] = a;
    }
}

void EdiGrupo::conectar()
{
    connect(Abandonar, &QToolButton::clicked, this, &QWidget::close);

    for (PiezaDibujo *b : bza) {
        const int i = b->Indice();
        connect(b, &PiezaDibujo::pulsada, this, [this, i](Qt::MouseButton boton) {
            bza_MouseDown(i, boton);
        });
        connect(b, &PiezaDibujo::soltado, this, [this, i](const QMimeData *datos) {
            bza_DragDrop(i, datos);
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

    connect(txCod, &QLineEdit::textChanged, this, [this] { m_e.CambioCodigo(); });
    connect(campoNombre, &QLineEdit::textChanged, this, [this] { m_e.CambioNombre(); });
    connect(
        txTfa, &QLineEdit::textChanged, this, [this](const QString &t) { m_e.CambioTarifa(t); });
    connect(LstSec, &DBCombo::Click, this, [this] { m_e.CambioSeccion(LstSec->BoundText()); });
    connect(LstAlm, &DBCombo::Change, this, [this] { m_e.CambioAlmacen(LstAlm->BoundText()); });
    connect(lstBaud, &QComboBox::activated, this, [this](int i) {
        if (!Cargando)
            m_e.CambioBaudios(lstBaud->itemText(i));
    });
    connect(txTelf, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!Cargando)
            m_e.CambioAcceso(t);
    });
    connect(lstCOM, &QComboBox::activated, this, [this](int i) {
        if (!Cargando)
            m_e.CambioAcceso(qint16(i + 1));
    });
    connect(
        txAddr, &QLineEdit::textChanged, this, [this](const QString &t) { m_e.CambioRS485(t); });
    connect(NvoAlm, &QPushButton::clicked, this, &EdiGrupo::NvoAlm_Click);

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
    for (int i = 0; i < int(MnEnvio.size()); ++i)
        connect(
            MnEnvio[std::size_t(i)], &QAction::triggered, this, [this, i] { MnEnvio_Click(i); });
    connect(Guardar, &QToolButton::clicked, this, &EdiGrupo::Guardar_Click);
    // Its right button offers the send-changes setting.
    Guardar->installEventFilter(this);

    connect(tim, &QTimer::timeout, this, [this] { Resalte->setVisible(!Resalte->isVisible()); });
    connect(mov, &QTimer::timeout, this, &EdiGrupo::mov_Timer);

    for (QLineEdit *t : {txCod, txTfa, txAddr, campoNombre, txTelf})
        t->installEventFilter(this);
}

void EdiGrupo::Form_Load()
{
    GLOB740::TraducirForm(this);
    for (int k = 1; k <= 8; ++k) {
        PiezaDibujo *c = ico[std::size_t(k)];
        c->setPixmap(DibujosEdiGrupo::Recurso(DibujosEdiGrupo::RecursoDeModelo(k)));
        c->setArrastre(cargaArrastre(u"ico"_s, k), kFormatoArrastre);
    }
    ico[0]->setPixmap(DibujosEdiGrupo::CasillaVacia());
    try {
        LstSec->setRecordSource(u"SECCS"_s);
        LstSec->setListField(u"NOMSEC"_s);
        LstSec->setBoundColumn(u"NMSECC"_s);
        LstSec->Refresh();
        CargarAlmacenes();
    } catch (const ErrorEjecucion &e) {
        fallo(e);
    }
    adjustSize();
    const QRect pantalla = screen()->availableGeometry();
    DestinoX = pantalla.left() + (pantalla.width() - frameGeometry().width()) / 2.0;
    DestinoY = pantalla.top() + (pantalla.height() - frameGeometry().height()) / 2.0;
    GLOB740::NuevaListaFilas(ListaFilas);
    for (std::size_t i = 0; i < MnEnvio.size(); ++i)
        MnEnvio[i]->setChecked(int(i) == GLOB740::EnviarGrupos);
    lstBaud->addItems(EdicionGrupo::ListaBaudios());
    for (int i = 0; i < kSlots; ++i)
        PintarBalanza(i, 0);
}

void EdiGrupo::CargarAlmacenes()
{
    LstAlm->setRecordSource(
        u"SELECT CODALM, printf('%02d', CODALM) || '  ' || NOMALM AS NOM FROM ALMACEN "
        "ORDER BY CODALM"_s);
    LstAlm->setListField(u"NOM"_s);
    LstAlm->setBoundColumn(u"CODALM"_s);
    LstAlm->Refresh();
}

QByteArray EdiGrupo::cargaArrastre(const QString &origen, int indice) const
{
    return PiezasEditor::cargaArrastre(this, origen, indice);
}

QMimeData *EdiGrupo::DatosArrastre(const QString &origen, int indice) const
{
    auto *d = new QMimeData;
    d->setData(kFormatoArrastre, cargaArrastre(origen, indice));
    return d;
}

bool EdiGrupo::leerOrigen(const QMimeData *datos, QString &origen, int &indice) const
{
    return PiezasEditor::leerOrigen(this, kFormatoArrastre, datos, origen, indice);
}

void EdiGrupo::fallo(const ErrorEjecucion &e)
{
    GLOB740::MensajeErrorBD(e);
    // The window is not left half filled: it closes once shown, asking nothing.
    m_roto = true;
    m_e.HayCambios = false;
    if (isVisible())
        QTimer::singleShot(0, this, &QWidget::close);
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

void EdiGrupo::cargar(const std::function<EdicionGrupo::Cabecera()> &leer, bool nuevo)
{
    if (m_roto)
        return;
    try {
        const EdicionGrupo::Cabecera c = leer();
        if (nuevo || !m_e.CodigoOriginal.isNull())
            MenusSegunTipo();
        MostrarGrupo(c.codigo, c.nombre, *m_e.ElGrupo);
    } catch (const ErrorEjecucion &e) {
        fallo(e);
    }
    m_e.HayCambios = false;
}

void EdiGrupo::setLstSecBoundText(const QString &Seccion)
{
    LstSec->setBoundText(Seccion);
    // Choosing the section for the user is choosing it: the group takes it.
    m_e.CambioSeccion(LstSec->BoundText());
}

void EdiGrupo::Mostrar(QWidget *Duenno)
{
    setParent(Duenno, Qt::Window);
    if (m_roto) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    show();
    mov->start();
}

void EdiGrupo::MostrarGrupo(qint16 Codigo, const QString &Nombre, Grupo &Gpo)
{
    txCod->setText(Utiles::PadCeros(Codigo, 4));
    campoNombre->setText(Nombre);
    MostrarAcceso();
    txAddr->setText(Utiles::IntTexto(Gpo.NumGpo));
    PonerRS485(Gpo.NumGpo > 0 || Gpo.SonKez());
    for (int i = 0; i < kSlots; ++i) {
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
        lstCOM->setCurrentIndex(canal >= 1 && canal <= lstCOM->count() ? canal - 1 : 0);
        break;
    }
    default:
        break;
    }
    Cargando = false;
    const std::array<QAction *, 5> entradas{MnNoCom, MnMdm, MnCom, MnTCPIP, MnACTVX};
    const std::array<QLabel *, 5> dibujos{ImgNul, imgMdm, imgOrd, imgTCP, imgACT};
    for (int m = 0; m < 5; ++m) {
        entradas[std::size_t(m)]->setChecked(m == modo);
        dibujos[std::size_t(m)]->setVisible(m == modo);
    }
    txTelf->setVisible(modo == 1 || modo == 3 || modo == 4);
    lstCOM->setVisible(modo == 2);
    m_e.HayCambios = true;
}

void EdiGrupo::PonerModo(int modo)
{
    m_e.ElegirModo(modo, txTelf->text(), lstCOM->currentIndex());
    MostrarAcceso();
    if (modo == 2) {
        lstCOM->setFocus();
    } else if (modo != 0) {
        txTelf->setFocus();
        Utiles::SelTexto(txTelf);
    }
}

void EdiGrupo::PonerRS485(bool Activo)
{
    MnRs485->setChecked(Activo);
    txAddr->setVisible(Activo);
    rs485->setVisible(Activo);
    if (Activo) {
        if (Val(txAddr->text()) == 0)
            txAddr->setText(u"1"_s);
        Utiles::SelTexto(txAddr);
        if (isVisible())
            txAddr->setFocus();
    } else {
        txAddr->clear();
        m_e.ElGrupo->NumGpo = 0;
    }
}

void EdiGrupo::MenusSegunTipo()
{
    const bool kez = m_e.ElGrupo->SonKez();
    MnIVAs->setEnabled(true);
    for (QAction *a : {MnPub, MnOpc, MnCas})
        a->setEnabled(!kez);
    MnSepa1->setVisible(!kez);
    MnRs485->setVisible(!kez);
}

void EdiGrupo::QuitarBalanza(int Slot)
{
    m_e.QuitarBalanza(Slot);
}

void EdiGrupo::PonerBalanza(int Slot, std::unique_ptr<Balanza> Bza, bool &Hecho)
{
    Hecho = false;
    if (!Bza)
        return;
    switch (m_e.PonerBalanza(Slot, std::move(Bza))) {
    case EdicionGrupo::Puesta::Rechazada:
        Dialogos::MsgBox(
            GLOB740::CargaTexto(kMsgIncompatibles), Dialogos::vbCritical, windowTitle());
        return;
    case EdicionGrupo::Puesta::PrimeraBalanza:
        MenusSegunTipo();
        PonerRS485(m_e.ElGrupo->NumGpo > 0 || m_e.ElGrupo->SonKez());
        break;
    case EdicionGrupo::Puesta::Hecha:
        break;
    }
    Hecho = true;
}

void EdiGrupo::PintarBalanza(int Slot, qint32 Modelo)
{
    PiezaDibujo *b = bza[std::size_t(Slot)];
    b->Imagen = EdicionGrupo::IconoDeModelo(Modelo);
    b->setPixmap(ico[std::size_t(b->Imagen)]->pixmap());
    b->setArrastre(Modelo != 0 ? cargaArrastre(u"bza"_s, Slot) : QByteArray(), kFormatoArrastre);
    if (Slot != 0)
        return;
    if (const auto parte = EdicionGrupo::AlturaCable(Modelo))
        cable232->setY1(kTopSlots + int(*parte * kLadoPieza + 0.5));
}

void EdiGrupo::SeleccionarBalanza(int Slot)
{
    m_bzaSeleccionada = qint16(Slot);
    const bool hay = m_e.BalanzaEn(Slot) != nullptr;
    for (QAction *a : {MnCop, MnCor, MnBor, MnTec, MnTic, MnPub, MnCas, MnOpc})
        a->setVisible(hay);
}

void EdiGrupo::bza_MouseDown(int Index, Qt::MouseButton Button)
{
    SeleccionarBalanza(Index);
    if (Button == Qt::RightButton)
        MnBalanza->popup(QCursor::pos());
}

void EdiGrupo::bza_DragDrop(int Index, const QMimeData *Source)
{
    QString origen;
    int indice = 0;
    if (!leerOrigen(Source, origen, indice))
        return;
    std::unique_ptr<Balanza> nueva;
    if (origen == u"ico")
        nueva = m_e.BalanzaSoltada(EdicionGrupo::Origen::Icono, indice, Index, {});
    else if (origen == u"bza")
        nueva = m_e.BalanzaSoltada(EdicionGrupo::Origen::Casilla, indice, Index, {});
    else if (origen == u"clipbrd")
        nueva = m_e.BalanzaSoltada(
            EdicionGrupo::Origen::Portapapeles, 0, Index, QApplication::clipboard()->text());
    PonerNueva(Index, std::move(nueva));
}

void EdiGrupo::PonerNueva(int Slot, std::unique_ptr<Balanza> Bza)
{
    if (!Bza)
        return;
    const qint32 modelo = Bza->tipo();
    bool hecho = false;
    PonerBalanza(Slot, std::move(Bza), hecho);
    if (hecho)
        PintarBalanza(Slot, modelo);
}

void EdiGrupo::basura_DragDrop(const QMimeData *Source)
{
    QString origen;
    int j = 0;
    if (!leerOrigen(Source, origen, j) || origen != u"bza")
        return;
    QuitarBalanza(j);
    PintarBalanza(j, 0);
}

void EdiGrupo::clipbrd_DragDrop(const QMimeData *Source)
{
    QString origen;
    int j = 0;
    if (!leerOrigen(Source, origen, j) || origen != u"bza" || !m_e.BalanzaEn(j))
        return;
    QApplication::clipboard()->setText(m_e.TextoDe(j));
}

void EdiGrupo::NvoAlm_Click()
{
    int codigo = 0;
    if (!EditAlmIf::Nuevo(this, codigo))
        return;
    try {
        CargarAlmacenes();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    LstAlm->setBoundText(Utiles::IntTexto(codigo));
}

bool EdiGrupo::TotalesSinAbrir() const
{
    return ComunEditores::TotalesSinAbrir(ListaFilas, m_e);
}

void EdiGrupo::mov_Timer()
{
    PiezasEditor::deslizar(this, DestinoX, DestinoY);
}

void EdiGrupo::closeEvent(QCloseEvent *e)
{
    if (!ComunEditores::PuedeCerrar(this, m_e.HayCambios)) {
        e->ignore();
        return;
    }
    mov->stop();
    tim->stop();
    // The option and totals windows it owns go with it; what they report
    // while closing no longer counts.
    m_cerrado = true;
    ComunEditores::Despedir(this, MiPadre);
    e->accept();
}

void EdiGrupo::mouseDoubleClickEvent(QMouseEvent *e)
{
    QWidget *bajo = childAt(e->position().toPoint());
    if (!bajo || bajo == m_lienzo || bajo == LasBzas) {
        if (mov->isActive())
            mov->stop();
        else
            mov->start();
    }
    QWidget::mouseDoubleClickEvent(e);
}

bool EdiGrupo::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::MouseButtonPress && obj == Guardar) {
        if (static_cast<QMouseEvent *>(ev)->button() != Qt::RightButton)
            return false;
        MnComEnvio->popup(QCursor::pos());
        return true;
    }
    if (ev->type() == QEvent::MouseButtonPress) {
        for (QLabel *m : {ImgNul, imgMdm, imgOrd, imgTCP, imgACT})
            if (obj == m) {
                MnAcceso->popup(QCursor::pos());
                return true;
            }
    } else if (ev->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(ev);
        if (k->text().isEmpty() || !(obj == txCod || obj == txTfa || obj == txAddr))
            return false;
        int tecla = k->text().at(0).unicode();
        if (k->key() == Qt::Key_Backspace)
            tecla = kBackspace;
        if (obj == txCod) {
            EdicionGrupo::TeclaCodigo(tecla);
        } else if (obj == txTfa) {
            EdicionGrupo::TeclaTarifa(tecla);
        } else {
            const QString t = txAddr->text();
            const int desde =
                txAddr->hasSelectedText() ? txAddr->selectionStart() : txAddr->cursorPosition();
            const int hasta = desde + int(txAddr->selectedText().size());
            EdicionGrupo::TeclaRS485(tecla, t.left(desde), t.mid(hasta));
        }
        return tecla == 0;
    } else if (ev->type() == QEvent::FocusOut && obj == txCod) {
        txCod->setText(EdicionGrupo::CodigoAlSalir(txCod->text()));
    } else if (ev->type() == QEvent::FocusIn) {
        if (obj == campoNombre || obj == txCod || obj == txTelf || obj == txTfa)
            QTimer::singleShot(0, static_cast<QWidget *>(obj), [w = static_cast<QWidget *>(obj)] {
                Utiles::SelTexto(w);
            });
    }
    return false;
}

QString EdiGrupo::txNombre() const
{
    return campoNombre->text();
}

int EdiGrupo::Top() const
{
    return y();
}

int EdiGrupo::Left() const
{
    return x();
}

int EdiGrupo::Width() const
{
    return frameGeometry().width();
}

int EdiGrupo::LasBzasTop() const
{
    return LasBzas->mapTo(this, QPoint()).y() + (geometry().y() - y());
}

void EdiGrupo::QuitarHijo(QObject *, bool cambio)
{
    if (!m_cerrado)
        m_e.QuitarHijo(cambio);
}

void EdiGrupo::SetFocus()
{
    if (m_cerrado)
        return;
    activateWindow();
    raise();
    setFocus();
}

// --- Device menu ---------------------------------------------------------

bool EdiGrupo::ConBalanzaResaltada(const std::function<bool()> &dialogo)
{
    ResaltarBalanza();
    const double x = DestinoX;
    const double y = DestinoY;
    const QRect pantalla = screen()->availableGeometry();
    DestinoX = pantalla.left();
    DestinoY = pantalla.top();
    bool hecho = false;
    try {
        hecho = dialogo();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    QuitarResalte();
    DestinoX = x;
    DestinoY = y;
    return hecho;
}

void EdiGrupo::ResaltarBalanza()
{
    Resalte->move(bza[std::size_t(m_bzaSeleccionada)]->pos());
    Resalte->raise();
    Resalte->show();
    tim->start();
}

void EdiGrupo::QuitarResalte()
{
    tim->stop();
    Resalte->hide();
}

void EdiGrupo::MnTec_Click()
{
    const int slot = m_bzaSeleccionada;
    const Balanza *b = m_e.BalanzaEn(slot);
    const auto editor = b ? VentanasTeclado::EditorDeModelo(b->tipo()) : std::nullopt;
    EditorTeclado *w = editor ? VentanasTeclado::Instancia(*editor) : nullptr;
    if (!w)
        return;
    QString vtec = b->Teclado.TeclasStr;
    QString vhp = b->Teclado.HardPLUsStr;
    QString vta = b->Teclado.HardTaraStr;
    const bool hecho =
        ConBalanzaResaltada([&] { return w->Editarlo(vtec, vhp, vta, *this, qint16(slot)); });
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
    DialogoBalanza(VentanasDispositivo::editorCabecera(tipo), EdicionGrupo::Dialogo::Ticket);
}

void EdiGrupo::DialogoBalanza(VentanasDispositivo::Ventana v, EdicionGrupo::Dialogo d)
{
    if (!VentanasDispositivo::registrada(v) || !m_e.BalanzaEn(m_bzaSeleccionada))
        return;
    const bool hecho = ConBalanzaResaltada(
        [&] { return VentanasDispositivo::abrir(v, txNombre(), *m_e.ElGrupo, m_bzaSeleccionada); });
    m_e.CambioDialogo(d, hecho);
}

void EdiGrupo::MnCop_Click()
{
    if (m_e.BalanzaEn(m_bzaSeleccionada))
        QApplication::clipboard()->setText(m_e.TextoDe(m_bzaSeleccionada));
}

void EdiGrupo::MnCor_Click()
{
    if (!m_e.BalanzaEn(m_bzaSeleccionada))
        return;
    MnCop_Click();
    MnBor_Click();
}

void EdiGrupo::MnBor_Click()
{
    QuitarBalanza(m_bzaSeleccionada);
    PintarBalanza(m_bzaSeleccionada, 0);
}

void EdiGrupo::MnPeg_Click()
{
    // Anything but a scale's clipboard text is passed over in silence.
    PonerNueva(m_bzaSeleccionada,
               m_e.BalanzaSoltada(EdicionGrupo::Origen::Portapapeles,
                                  0,
                                  m_bzaSeleccionada,
                                  QApplication::clipboard()->text()));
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

void EdiGrupo::MnEnvio_Click(int Index)
{
    // In memory at once; the settings file gets it at its next rewrite.
    for (std::size_t i = 0; i < MnEnvio.size(); ++i)
        MnEnvio[i]->setChecked(int(i) == Index);
    GLOB740::EnviarGrupos = qint16(Index);
}

void EdiGrupo::Guardar_Click()
{
    const QString codigo = txCod->text();
    if (ComunEditores::Guardar(this, MiPadre, m_e, codigo, campoNombre->text(), [&] {
            return m_e.ValidarGrupo(codigo, campoNombre->text(), LstSec->BoundText());
        }))
        close();
}
