/*
 * Runs the life of a group editor window: building the shared controls, passing their signals to
 * Edicion(), loading, saving and closing. The derived editor calls crearComunes before
 * conectarComunes and cargarComunes, since both use the controls it creates. Edicion() holds the
 * group and the HayCambios flag that closeEvent consults. A database error while loading sets
 * m_roto and ends the window, while m_cerrado silences child windows once closing is agreed. Drops
 * and menu commands on slots meet in SoltarEnCasilla and VaciarCasilla, and mov keeps pulling the
 * window towards DestinoX and DestinoY, which ConResalte changes for a while.
 */
#include "VentanaEditorGrupo.h"

#include "ComunEditores.h"
#include "DBCombo.h"
#include "DibujosEdiGrupo.h"
#include "EdicionBase.h"
#include "EditAlmIf.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740Base.h"
#include "Nombrados.h"
#include "PiezasEdiGrupo.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/ErrorEjecucion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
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
using PiezasEditor::colocar;

VentanaEditorGrupo::VentanaEditorGrupo(const QString &nombre,
                                       const QString &formato,
                                       QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_formato(formato)
{
    // An accepted close also deletes the window, so a plain pointer to it must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(nombre);
}

VentanaEditorGrupo::~VentanaEditorGrupo()
{
    // The item-history windows opened from here refer to this list.
    GLOB740::CerrarVerFils(ListaFilas);
}

const EdicionBase &VentanaEditorGrupo::Edicion() const
{
    // Derived editors supply the non-const Edicion() alone; the cast reaches it, and the result is
    // handed out as const again.
    return const_cast<VentanaEditorGrupo *>(this)->Edicion();
}

void VentanaEditorGrupo::crearComunes()
{
    // The layout holds just the menu bar and the canvas. The controls sit at fixed places inside
    // the canvas, so their coordinates do not depend on the menu bar's height.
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
    txCod->setText(u"0000"_s);
    campoNombre = colocar(new QLineEdit(l), u"txNombre"_s, 720, 240, 4455, 285);
    campoNombre->setMaxLength(40);
    // The code shows whole in the font in use: a wider code box takes its
    // room from the name's, whose right edge stays.
    const int mas = Utiles::AnchoCaja(txCod, u"0000"_s) - txCod->width();
    // With 495 twips the code box is 33 pixels wide; if the text needs 45, mas is 12, and the name
    // box starts at 60 instead of 48 and is 12 narrower.
    if (mas > 0) {
        txCod->resize(txCod->width() + mas, txCod->height());
        campoNombre->setGeometry(campoNombre->geometry().adjusted(mas, 0, 0, 0));
    }
    Guardar = colocar(new QToolButton(l), u"Guardar"_s, 6360, 0, 615, 615);
    Abandonar = colocar(new QToolButton(l), u"Abandonar"_s, 7080, 0, 615, 615);
    Utiles::CancelarConEscape(Abandonar);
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

    Resalte = colocar(new QFrame(LasBzas), u"Resalte"_s, 0, 0, 480, 480);
    Resalte->setStyleSheet(u"#Resalte { border: 2px solid red; background: transparent; }"_s);
    // The highlight lies over a slot, so the mouse has to pass through it to reach the piece
    // below.
    Resalte->setAttribute(Qt::WA_TransparentForMouseEvents);
    Resalte->hide();
    tim = new QTimer(this);
    tim->setObjectName(u"tim"_s);
    tim->setInterval(200);
    mov = new QTimer(this);
    mov->setObjectName(u"mov"_s);
    mov->setInterval(50);

    // Pop-up only: the save button's right button.
    MnComEnvio = new QMenu(u"TXT4075"_s, this);
    MnComEnvio->setObjectName(u"MnComEnvio"_s);
    for (int i = 0; i < 3; ++i) {
        QAction *a = Nombrados::Entrada(MnComEnvio, u"MnEnvio"_s, u"TXT%1"_s.arg(4076 + i));
        // Entry i shows text TXT4076 + i, up to TXT4078, and i is also the value MnEnvio_Click
        // stores in GLOB740::EnviarGrupos.
        a->setProperty("Index", i);
        a->setCheckable(true);
        MnEnvio[std::size_t(i)] = a;
    }
}

void VentanaEditorGrupo::conectarComunes()
{
    connect(Abandonar, &QToolButton::clicked, this, &QWidget::close);
    connect(txCod, &QLineEdit::textChanged, this, [this] { Edicion().CambioCodigo(); });
    connect(campoNombre, &QLineEdit::textChanged, this, [this] { Edicion().CambioNombre(); });
    connect(txTfa, &QLineEdit::textChanged, this, [this](const QString &t) {
        Edicion().CambioTarifa(t);
    });
    connect(
        LstSec, &DBCombo::Click, this, [this] { Edicion().CambioSeccion(LstSec->BoundText()); });
    connect(
        LstAlm, &DBCombo::Change, this, [this] { Edicion().CambioAlmacen(LstAlm->BoundText()); });
    connect(NvoAlm, &QPushButton::clicked, this, &VentanaEditorGrupo::NvoAlm_Click);
    for (int i = 0; i < int(MnEnvio.size()); ++i)
        connect(
            MnEnvio[std::size_t(i)], &QAction::triggered, this, [this, i] { MnEnvio_Click(i); });
    connect(Guardar, &QToolButton::clicked, this, &VentanaEditorGrupo::Guardar_Click);
    // Its right button offers the send-changes setting.
    Guardar->installEventFilter(this);
    connect(tim, &QTimer::timeout, this, [this] { Resalte->setVisible(!Resalte->isVisible()); });
    connect(
        mov, &QTimer::timeout, this, [this] { PiezasEditor::deslizar(this, DestinoX, DestinoY); });
    // This class installs the filter but overrides no eventFilter: the derived editor's own must
    // call filtroComun, or the key rules and the code's padding never run.
    for (QLineEdit *t : {txCod, txTfa, campoNombre})
        t->installEventFilter(this);
}

void VentanaEditorGrupo::cargarComunes()
{
    // After a failed list the remaining steps still run, because the destructor hands ListaFilas
    // to CerrarVerFils whether or not the loading worked.
    try {
        LstSec->setRecordSource(u"SECCS"_s);
        LstSec->setListField(u"NOMSEC"_s);
        LstSec->setBoundColumn(u"NMSECC"_s);
        LstSec->Refresh();
        CargarAlmacenes();
    } catch (const ErrorEjecucion &e) {
        fallo(e);
    }
    // The size has to be settled before the centre is worked out: a frame 520 wide on an area 1920
    // wide starting at 0 gives DestinoX 700.
    adjustSize();
    const QRect pantalla = screen()->availableGeometry();
    DestinoX = pantalla.left() + (pantalla.width() - frameGeometry().width()) / 2.0;
    DestinoY = pantalla.top() + (pantalla.height() - frameGeometry().height()) / 2.0;
    GLOB740::NuevaListaFilas(ListaFilas);
    for (std::size_t i = 0; i < MnEnvio.size(); ++i)
        MnEnvio[i]->setChecked(int(i) == GLOB740::EnviarGrupos);
}

void VentanaEditorGrupo::CargarAlmacenes()
{
    // The shown text pads the code to two digits, so warehouse 7 reads "07" before its name, while
    // the bound column keeps the plain number.
    LstAlm->setRecordSource(
        u"SELECT CODALM, printf('%02d', CODALM) || '  ' || NOMALM AS NOM FROM ALMACEN "
        "ORDER BY CODALM"_s);
    LstAlm->setListField(u"NOM"_s);
    LstAlm->setBoundColumn(u"CODALM"_s);
    LstAlm->Refresh();
}

void VentanaEditorGrupo::cargar(const std::function<void()> &leer)
{
    // When the lists have already failed, the group is not read, which spares the user a second
    // error message.
    if (m_roto)
        return;
    try {
        leer();
    } catch (const ErrorEjecucion &e) {
        fallo(e);
    }
    // Filling the boxes can raise the same change signals as typing, so the flag is cleared after
    // the load and not before it.
    Edicion().HayCambios = false;
}

void VentanaEditorGrupo::fallo(const ErrorEjecucion &e)
{
    GLOB740::MensajeErrorBD(e);
    // The window is not left half filled: it closes once shown, asking nothing.
    m_roto = true;
    Edicion().HayCambios = false;
    // Closing waits for the event loop because it deletes the window, and the code that met the
    // error is still running in it. A window not yet visible is left for Mostrar to close.
    if (isVisible())
        QTimer::singleShot(0, this, &QWidget::close);
}

void VentanaEditorGrupo::ClearCambios()
{
    Edicion().ClearCambios();
}

void VentanaEditorGrupo::setLstSecBoundText(const QString &Seccion)
{
    LstSec->setBoundText(Seccion);
    // Choosing the section for the user is choosing it: the group takes it.
    Edicion().CambioSeccion(LstSec->BoundText());
}

void VentanaEditorGrupo::Mostrar(QWidget *Duenno)
{
    // Changing the parent hides a widget, so this comes before show().
    setParent(Duenno, Qt::Window);
    if (m_roto) {
        // The close is queued so that the caller, which may still be using this window, gets
        // control back first.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    show();
    mov->start();
}

bool VentanaEditorGrupo::ConResalte(const QPoint &posicion, const std::function<bool()> &dialogo)
{
    Resalte->move(posicion);
    Resalte->raise();
    Resalte->show();
    tim->start();
    // Just the target is swapped here. The movement comes from mov, which ticks while the modal
    // dialog runs its event loop, so the window stays put if a double click has stopped the glide.
    const double x = DestinoX;
    const double y = DestinoY;
    const QRect pantalla = screen()->availableGeometry();
    DestinoX = pantalla.left();
    DestinoY = pantalla.top();
    bool hecho = false;
    // Catching the error here lets the lines below still stop the blinking and bring back the old
    // target; hecho is then false.
    try {
        hecho = dialogo();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    tim->stop();
    Resalte->hide();
    DestinoX = x;
    DestinoY = y;
    return hecho;
}

QByteArray VentanaEditorGrupo::cargaArrastre(const QString &origen, int indice) const
{
    return PiezasEditor::cargaArrastre(this, origen, indice);
}

QMimeData *VentanaEditorGrupo::DatosArrastre(const QString &origen, int indice) const
{
    auto *d = new QMimeData;
    d->setData(m_formato, cargaArrastre(origen, indice));
    return d;
}

bool VentanaEditorGrupo::leerOrigen(const QMimeData *datos, QString &origen, int &indice) const
{
    return PiezasEditor::leerOrigen(this, m_formato, datos, origen, indice);
}

void VentanaEditorGrupo::Guardar_Click()
{
    const QString codigo = txCod->text();
    // ValidarGrupo is handed over as a callback for the helper to call. On true the window closes
    // through closeEvent, which looks at HayCambios again; otherwise it stays open with the group
    // as edited.
    if (ComunEditores::Guardar(this, MiPadre, Edicion(), codigo, campoNombre->text(), [this] {
            return ValidarGrupo();
        }))
        close();
}

void VentanaEditorGrupo::NvoAlm_Click()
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
    // The new warehouse is selected after the list is read again, since before that the list has
    // no row for its code.
    LstAlm->setBoundText(Utiles::IntTexto(codigo));
}

// Triggering a checkable action toggles it, so choosing the entry already marked would clear it.
// Setting all the marks again leaves Index alone checked, and setChecked does not emit triggered,
// so this is not re-entered.
void VentanaEditorGrupo::MnEnvio_Click(int Index)
{
    // In memory at once; the settings file gets it at its next rewrite.
    for (std::size_t i = 0; i < MnEnvio.size(); ++i)
        MnEnvio[i]->setChecked(int(i) == Index);
    GLOB740::EnviarGrupos = qint16(Index);
}

void VentanaEditorGrupo::closeEvent(QCloseEvent *e)
{
    // The question comes before anything is stopped: if the user stays, the glide and the blinking
    // go on as they were.
    if (!ComunEditores::PuedeCerrar(this, Edicion().HayCambios)) {
        e->ignore();
        return;
    }
    mov->stop();
    tim->stop();
    // The option and totals windows it owns go with it; what they report
    // while closing no longer counts.
    m_cerrado = true;
    // MiPadre is a QPointer, so it reads as null here if the opener has been destroyed in the
    // meantime.
    ComunEditores::Despedir(this, MiPadre);
    e->accept();
}

void VentanaEditorGrupo::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Double clicks that a child ignores also arrive here, so the widget under the mouse is
    // checked: bare background switches the glide on or off, letting the user park the window, and
    // other controls do nothing.
    QWidget *bajo = childAt(e->position().toPoint());
    if (!bajo || bajo == m_lienzo || bajo == LasBzas) {
        if (mov->isActive())
            mov->stop();
        else
            mov->start();
    }
    QWidget::mouseDoubleClickEvent(e);
}

bool VentanaEditorGrupo::filtroComun(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::MouseButtonPress && obj == Guardar) {
        // Presses of the other buttons go on to the button itself, so a left click still saves.
        if (static_cast<QMouseEvent *>(ev)->button() != Qt::RightButton)
            return false;
        MnComEnvio->popup(QCursor::pos());
        return true;
    }
    if (ev->type() == QEvent::KeyPress && (obj == txCod || obj == txTfa)) {
        const auto *k = static_cast<QKeyEvent *>(ev);
        // Keys without text, such as the arrows, go straight to the box; codigoTecla reads the
        // first character and needs one.
        if (k->text().isEmpty())
            return false;
        int tecla = PiezasEditor::codigoTecla(k);
        if (obj == txCod)
            EdicionBase::TeclaCodigo(tecla);
        else
            EdicionBase::TeclaTarifa(tecla);
        // A code of 0 after the rule means the key is refused, and true keeps it from the box.
        // With another value the original event goes on.
        return tecla == 0;
    }
    if (ev->type() == QEvent::FocusOut && obj == txCod) {
        // When the adjusted code differs from what was typed, setText emits textChanged, and so
        // the new code reaches CambioCodigo as well.
        txCod->setText(EdicionBase::CodigoAlSalir(txCod->text()));
    } else if (ev->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(obj) &&
               obj != findChild<QLineEdit *>(u"txAddr"_s)) {
        auto *w = static_cast<QWidget *>(obj);
        // A mouse click gives focus first and then places the cursor, which would undo a selection
        // made at once; the delay selects after it. With w as context, the call is dropped if the
        // box is destroyed.
        QTimer::singleShot(0, w, [w] { Utiles::SelTexto(w); });
    }
    return false;
}

std::pair<QString, QString> VentanaEditorGrupo::AlrededorDeLaSeleccion(const QLineEdit *t)
{
    const QString texto = t->text();
    // With "23" selected in "1234" the result is "1" and "4"; with no selection and the cursor
    // after the 2 it is "12" and "34".
    const int desde = t->hasSelectedText() ? t->selectionStart() : t->cursorPosition();
    const int hasta = desde + int(t->selectedText().size());
    return {texto.left(desde), texto.mid(hasta)};
}

QString VentanaEditorGrupo::txNombre() const
{
    return campoNombre->text();
}

int VentanaEditorGrupo::Top() const
{
    return y();
}

int VentanaEditorGrupo::Left() const
{
    return x();
}

int VentanaEditorGrupo::Width() const
{
    // The frame is included to match Left and Top, which also measure from the outer frame.
    return frameGeometry().width();
}

int VentanaEditorGrupo::LasBzasTop() const
{
    // Adds the frame's height above the contents to the place inside the window: a 30 pixel title
    // bar, a 20 pixel menu bar and the slot frame at 40 give 90.
    return LasBzas->mapTo(this, QPoint()).y() + (geometry().y() - y());
}

void VentanaEditorGrupo::QuitarHijo(QObject *, bool cambio)
{
    if (!m_cerrado)
        Edicion().QuitarHijo(cambio);
}

void VentanaEditorGrupo::SetFocus()
{
    if (m_cerrado)
        return;
    activateWindow();
    raise();
    setFocus();
}

// --- Drops and the clipboard ---------------------------------------------------

void VentanaEditorGrupo::casilla_DragDrop(int Index, const QMimeData *Source)
{
    QString origen;
    int indice = 0;
    if (!leerOrigen(Source, origen, indice))
        return;
    using O = EdicionBase::Origen;
    // A palette icon or a slot is identified by its index. The clipboard picture has none that
    // matters, so 0 is passed with the text the clipboard holds at the moment of the drop. Other
    // source names are ignored.
    if (origen == u"ico")
        SoltarEnCasilla(Index, O::Icono, indice, {});
    else if (origen == Casillas())
        SoltarEnCasilla(Index, O::Casilla, indice, {});
    else if (origen == u"clipbrd")
        SoltarEnCasilla(Index, O::Portapapeles, 0, QApplication::clipboard()->text());
}

void VentanaEditorGrupo::basura_DragDrop(const QMimeData *Source)
{
    QString origen;
    int j = 0;
    // Only a slot can be emptied, so a palette icon or the clipboard picture dropped on the trash
    // changes nothing.
    if (!leerOrigen(Source, origen, j) || origen != Casillas())
        return;
    VaciarCasilla(j);
}

void VentanaEditorGrupo::clipbrd_DragDrop(const QMimeData *Source)
{
    QString origen;
    int j = 0;
    // The order matters: j means a slot only after leerOrigen succeeds and the source name is that
    // of the slots. An empty slot leaves the clipboard as it was.
    if (!leerOrigen(Source, origen, j) || origen != Casillas() || !HayEnCasilla(j))
        return;
    QApplication::clipboard()->setText(TextoDeCasilla(j));
}

void VentanaEditorGrupo::MnCop_Click()
{
    if (HayEnCasilla(CasillaActual()))
        QApplication::clipboard()->setText(TextoDeCasilla(CasillaActual()));
}

void VentanaEditorGrupo::MnCor_Click()
{
    if (!HayEnCasilla(CasillaActual()))
        return;
    // The copy goes first because its text is taken from the slot that MnBor_Click then empties.
    MnCop_Click();
    MnBor_Click();
}

void VentanaEditorGrupo::MnBor_Click()
{
    VaciarCasilla(CasillaActual());
}

void VentanaEditorGrupo::MnPeg_Click()
{
    // Anything but a device's clipboard text is passed over in silence.
    SoltarEnCasilla(
        CasillaActual(), EdicionBase::Origen::Portapapeles, 0, QApplication::clipboard()->text());
}
