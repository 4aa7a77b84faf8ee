/*
 * Edits one period, new or existing, and collects manually entered rows of totals for it. The
 * texts of dia1 and Diaf are what gets saved as dates: the day, month and year pickers merely
 * write into dia1, and SalvBoton_Click reads both boxes. Rows entered with EntrarFila wait in
 * m_pendientes until GrabarPeriodo receives them together with the period. m_guarda marks changes
 * made by code, so that linked controls do not write back into each other. setEsNuevo has to be
 * called before exec, since it loads the period and the groups.
 */
#include "EditIntv.h"
#include "Nombrados.h"
#include "UtilesVentana.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "ModeloPeriodos.h"
#include "Periodos.h"
#include "Reloj.h"
#include "Utiles.h"
#include "VerTot.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using GESTTOT::ModeloPeriodos;

namespace {

// The total kind of each entry option.
constexpr std::array<int, 6> kTipoDeOpcion{17, 16, 18, 19, 20, 21};
// Milliseconds: a short wait before the frame turns green after a row is entered, then the time it
// stays green.
constexpr int kPrimerParpadeo = 50;
constexpr int kParpadeo = 200;

QLineEdit *caja(QWidget *padre, const QString &nombre, int largo)
{
    auto *c = Nombrados::Control<QLineEdit>(padre, nombre);
    c->setMaxLength(largo);
    return c;
}

// A period's moment as the date boxes show it.
QString textoFecha(const QDateTime &momento)
{
    return Conversiones::CStr(momento);
}

} // namespace

void EditIntv::Registrar()
{
    VerTot::RegistrarEditor([](VerTot *duenno, bool esNuevo) {
        // The editor lives on the stack for one exec, so nothing carries over from one opening to
        // the next.
        EditIntv editor(duenno);
        editor.setEsNuevo(esNuevo);
        editor.exec();
    });
}

EditIntv::EditIntv(VerTot *Duenno)
    : QDialog(Duenno)
    , m_duenno(Duenno)
{
    setObjectName(u"EditIntv"_s);
    setModal(true);
    crearControles();
    GLOB740::TraducirForm(this);

    for (int k = 1; k <= 5; ++k)
        ListaTpos->addItem(GESTTOT::NombreTipoPeriodo(k));
    // Qt selects the first entry by itself when an empty list is filled; -1 takes that back so no
    // kind is chosen yet. The month list needs the same.
    ListaTpos->setCurrentIndex(-1);
    const QLocale region;
    for (int m = 1; m <= 12; ++m)
        LstMeses->addItem(region.monthName(m));
    LstMeses->setCurrentIndex(-1);
    // With no kind chosen there is no picker to show; ListaTpos_Click reveals the ones that fit.
    const std::array<QWidget *, 6> pickers{dia1, Diaf, Pick, LstMeses, txAnio, UpDn};
    for (QWidget *w : pickers)
        w->setVisible(false);
    TpoTot[0]->setChecked(true);
    // Called by hand because the radio buttons are connected further down. Connecting after the
    // lists are filled also keeps the filling from running the handlers.
    TpoTot_Click();

    connect(ListaTpos, &QComboBox::currentIndexChanged, this, &EditIntv::ListaTpos_Click);
    connect(Pick, &QDateEdit::dateChanged, this, &EditIntv::Pick_Change);
    connect(LstMeses, &QComboBox::currentIndexChanged, this, &EditIntv::LstMeses_Click);
    connect(txAnio, &QLineEdit::textChanged, this, &EditIntv::txAnio_Change);
    connect(UpDn, &QSpinBox::valueChanged, this, [this](int anio) {
        txAnio->setText(QString::number(anio));
    });
    connect(LstGrupos, &QComboBox::currentIndexChanged, this, &EditIntv::LstGrupos_Change);
    connect(lstPLU, &QComboBox::currentIndexChanged, this, &EditIntv::lstPLU_Click);
    connect(cdPLU, &QLineEdit::textChanged, this, &EditIntv::cdPLU_Change);
    for (QRadioButton *b : TpoTot)
        connect(b, &QRadioButton::toggled, this, &EditIntv::TpoTot_Click);
    connect(AcumTot, &QPushButton::clicked, this, [this] { EntrarFila(1); });
    connect(SubsTot, &QPushButton::clicked, this, [this] { EntrarFila(-1); });
    connect(SalvBoton, &QToolButton::clicked, this, &EditIntv::SalvBoton_Click);
    connect(Tiro, &QToolButton::clicked, this, &EditIntv::reject);
    connect(tim, &QTimer::timeout, this, &EditIntv::tim_Timer);
}

void EditIntv::crearControles()
{
    // The period: its kind and the pickers of its start.
    ListaTpos = Nombrados::Control<QComboBox>(this, u"ListaTpos"_s);
    dia1 = caja(this, u"dia1"_s, 40);
    Diaf = caja(this, u"Diaf"_s, 40);
    Pick = Nombrados::Control<QDateEdit>(this, u"Pick"_s);
    Pick->setCalendarPopup(true);
    LstMeses = Nombrados::Control<QComboBox>(this, u"LstMeses"_s);
    txAnio = caja(this, u"txAnio"_s, 4);
    UpDn = Nombrados::Control<QSpinBox>(this, u"UpDn"_s);
    UpDn->setRange(1900, 2300);
    // As wide as it is high, the spin box is little more than its arrows; the year itself is read
    // in txAnio.
    UpDn->setFixedWidth(UpDn->sizeHint().height());
    UpDn->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(ListaTpos);
    periodo->addWidget(dia1);
    periodo->addWidget(Diaf);
    periodo->addWidget(Pick);
    periodo->addWidget(LstMeses);
    periodo->addWidget(txAnio);
    periodo->addWidget(UpDn);
    periodo->addStretch();

    // Manual entry of totals.
    Frame1 = Nombrados::Control<QGroupBox>(this, u"Frame1"_s, u"TXT4101"_s);
    LstGrupos = Nombrados::Control<QComboBox>(Frame1, u"LstGrupos"_s);
    const QStringList opciones{u"TXT8410"_s,
                               u"TXT8411"_s,
                               u"TXT8412"_s,
                               u"TXT8413"_s,
                               u"TXT8414"_s,
                               u"VISIBLE:E,TXT8415"_s};
    auto *tipos = new QGridLayout;
    // Three options to a row: option 4 lands in row 1, column 1. The index in TpoTot must match
    // the order of kTipoDeOpcion and of the frames in TpoTot_Click.
    for (int i = 0; i < 6; ++i) {
        auto *b = new QRadioButton(opciones[i], Frame1);
        b->setObjectName(u"TpoTot_%1"_s.arg(i));
        TpoTot[std::size_t(i)] = b;
        tipos->addWidget(b, i / 3, i % 3);
    }

    frmPLU = Nombrados::Control<QGroupBox>(Frame1, u"frmPLU"_s, u"TXT4105"_s);
    cdPLU = caja(frmPLU, u"cdPLU"_s, 7);
    lstPLU = Nombrados::Control<QComboBox>(frmPLU, u"lstPLU"_s);
    auto *lPlu = new QHBoxLayout(frmPLU);
    lPlu->addWidget(cdPLU);
    lPlu->addWidget(lstPLU, 1);
    frmOpe = Nombrados::Control<QGroupBox>(Frame1, u"frmOpe"_s, u"TXT4103"_s);
    lstOps = Nombrados::Control<QComboBox>(frmOpe, u"lstOps"_s);
    (new QHBoxLayout(frmOpe))->addWidget(lstOps);
    frmDep = Nombrados::Control<QGroupBox>(Frame1, u"frmDep"_s, u"TXT4104"_s);
    lstDep = Nombrados::Control<QComboBox>(frmDep, u"lstDep"_s);
    (new QHBoxLayout(frmDep))->addWidget(lstDep);
    frmHor = Nombrados::Control<QGroupBox>(Frame1, u"frmHor"_s, u"TXT4106"_s);
    txHora = caja(frmHor, u"txHora"_s, 2);
    auto *lHor = new QHBoxLayout(frmHor);
    lHor->addWidget(txHora);
    lHor->addStretch();
    frmcru = Nombrados::Control<QGroupBox>(Frame1, u"frmcru"_s, u"TXT4107"_s);
    lstCru = Nombrados::Control<QComboBox>(frmcru, u"lstCru"_s);
    txCru = caja(frmcru, u"txCru"_s, 2);
    auto *lCru = new QHBoxLayout(frmcru);
    lCru->addWidget(lstCru, 1);
    lCru->addWidget(txCru);

    txCon = caja(Frame1, u"txCon"_s, 8);
    txPes = caja(Frame1, u"txPes"_s, 8);
    txImp = caja(Frame1, u"txImp"_s, 8);
    txDct = caja(Frame1, u"txDct"_s, 8);
    auto *valores = new QGridLayout;
    // Pairs the address of each label member with its object name, so one loop creates the label,
    // stores it and places it over its box. The captions count up from TXT4108, which makes the
    // last one TXT4111; the order has to match that of cajas.
    const std::array<std::pair<QLabel **, QString>, 4> etiquetas{
        {{&lbCon, u"lbCon"_s}, {&lbPes, u"lbPes"_s}, {&lbImp, u"lbImp"_s}, {&lbDct, u"lbDct"_s}}};
    const std::array<QLineEdit *, 4> cajas{txCon, txPes, txImp, txDct};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(u"TXT%1"_s.arg(4108 + i), Frame1);
        l->setObjectName(etiquetas[std::size_t(i)].second);
        l->setBuddy(cajas[std::size_t(i)]);
        *etiquetas[std::size_t(i)].first = l;
        valores->addWidget(l, 0, i);
        valores->addWidget(cajas[std::size_t(i)], 1, i);
    }
    AcumTot = Nombrados::Control<QPushButton>(Frame1, u"AcumTot"_s, u"TXT4112"_s);
    SubsTot = Nombrados::Control<QPushButton>(Frame1, u"SubsTot"_s, u"TXT4113"_s);
    // Inside a QDialog push buttons are auto default, so Enter in a box would otherwise enter a
    // row.
    for (QPushButton *b : {AcumTot, SubsTot}) {
        // Enter belongs to the boxes.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto *botonesEntrada = new QHBoxLayout;
    botonesEntrada->addStretch();
    botonesEntrada->addWidget(AcumTot);
    botonesEntrada->addWidget(SubsTot);

    auto *entrada = new QVBoxLayout(Frame1);
    entrada->addWidget(LstGrupos);
    entrada->addLayout(tipos);
    for (QGroupBox *m : {frmPLU, frmOpe, frmDep, frmHor, frmcru})
        entrada->addWidget(m);
    entrada->addLayout(valores);
    entrada->addLayout(botonesEntrada);

    SalvBoton = Nombrados::Control<QToolButton>(this, u"SalvBoton"_s);
    SalvBoton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Tiro = Nombrados::Control<QToolButton>(this, u"Tiro"_s);
    Tiro->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QToolButton *b : {SalvBoton, Tiro})
        b->setIconSize(QSize(28, 28));
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(SalvBoton);
    botones->addWidget(Tiro);

    auto *l = new QVBoxLayout(this);
    l->addLayout(periodo);
    l->addWidget(Frame1);
    l->addLayout(botones);

    tim = new QTimer(this);

    tim->setObjectName(u"tim"_s);

    // These boxes share eventFilter, which treats txAnio differently from the others; cdPLU is not
    // among them.
    for (QLineEdit *c : {txCon, txPes, txImp, txDct, txHora, txCru, txAnio})
        c->installEventFilter(this);
}

void EditIntv::setEsNuevo(bool EsNuevo)
{
    // The mode must be stored before cargar, which branches on it. A second call changes the mode
    // and the title but does not load again, as that would add the groups twice.
    m_esNuevo = EsNuevo;
    setWindowTitle(GLOB740::CargaTexto(10335) + GLOB740::CargaTexto(EsNuevo ? 10336 : 10337));
    if (!m_cargado) {
        m_cargado = true;
        cargar();
    }
}

void EditIntv::cargar()
{
    if (m_esNuevo) {
        // The guard is off on purpose of the flow: the change runs txAnio_Change, which puts 1
        // January of this year into dia1, so a kind chosen next finds a date to start from.
        txAnio->setText(QString::number(Reloj::hoy().year()));
    } else if (m_duenno) {
        m_link = m_duenno->LinkActual();
        const ModeloPeriodos *datos = m_duenno->Data;
        const int fila = datos->FilaDe(m_link);
        const QDateTime f1 = datos->Valor(fila, ModeloPeriodos::cFecha1).toDateTime();
        const QDateTime ff = datos->Valor(fila, ModeloPeriodos::cFechaF).toDateTime();
        // Guarded, because the pickers' handlers would write dates of their own into dia1.
        m_guarda = true;
        txAnio->setText(QString::number(f1.date().year()));
        LstMeses->setCurrentIndex(f1.date().month() - 1);
        Pick->setDate(f1.date());
        m_guarda = false;
        // The date boxes must be filled before the kind is selected: that selection runs
        // ListaTpos_Click, which reads dia1 to set the pickers.
        dia1->setText(textoFecha(f1));
        Diaf->setText(textoFecha(ff));
        ListaTpos->setCurrentIndex(datos->Valor(fila, ModeloPeriodos::cTipo).toInt() - 1);
    }
    const auto grupos = GESTTOT::Grupos();
    // The code travels as the item's data, from where LstGrupos_Change and EntrarFila read it.
    for (const auto &[codigo, nombre] : grupos)
        LstGrupos->addItem(nombre, codigo);
    LstGrupos->setCurrentIndex(-1);
}

// ---- The period ---------------------------------------------------------------

void EditIntv::ListaTpos_Click()
{
    // Kinds count from 1 and list entries from 0, so no selection gives 0 and hides everything.
    // Kinds 1 and 2 use the day picker, 3 the month and year, 4 the year alone, and 5 the two text
    // boxes.
    const int k = ListaTpos->currentIndex() + 1;
    dia1->setVisible(k == 5);
    Diaf->setVisible(k == 5);
    Pick->setVisible(k == 1 || k == 2);
    LstMeses->setVisible(k == 3);
    txAnio->setVisible(k == 3 || k == 4);
    UpDn->setVisible(k == 3 || k == 4);
    bool ok = false;
    // The pickers take over the date already in dia1, so changing the kind keeps it. A text that
    // is no date leaves them as they were.
    const QDate d = Conversiones::CDate(dia1->text(), &ok).date();
    if (!ok)
        return;
    // The guard is a plain flag, not a counter: a handler that sets it clears it at its end, so a
    // guarded stretch must not call another method that does the same.
    m_guarda = true;
    if (k == 1 || k == 2)
        Pick->setDate(d);
    if (k == 3)
        LstMeses->setCurrentIndex(d.month() - 1);
    if (k == 3 || k == 4)
        txAnio->setText(QString::number(d.year()));
    m_guarda = false;
}

void EditIntv::Pick_Change()
{
    if (!m_guarda)
        dia1->setText(textoFecha(Pick->date().startOfDay()));
}

void EditIntv::LstMeses_Click()
{
    if (m_guarda || LstMeses->currentIndex() < 0)
        return;
    // The month's first day becomes the start: entry 2 with the year 2024 gives 1 March 2024.
    const QDate d = Conversiones::DateSerial(
        int(Conversiones::Val(txAnio->text())), LstMeses->currentIndex() + 1, 1);
    if (d.isValid())
        dia1->setText(textoFecha(d.startOfDay()));
}

void EditIntv::txAnio_Change()
{
    bool ok = false;
    const int anio = txAnio->text().trimmed().toInt(&ok);
    // The spin box follows only years within its range, so a half-typed 20 leaves it alone. Its
    // signal is blocked, as it would set the text of txAnio again while the user is typing there.
    if (ok && anio >= UpDn->minimum() && anio <= UpDn->maximum()) {
        const QSignalBlocker b(UpDn);
        UpDn->setValue(anio);
    }
    if (m_guarda || !ok)
        return;
    const QDate d = Conversiones::DateSerial(anio, 1, 1);
    if (d.isValid())
        dia1->setText(textoFecha(d.startOfDay()));
}

// ---- The entry of totals --------------------------------------------------------

void EditIntv::LstGrupos_Change()
{
    const QVariant codigo = LstGrupos->currentData();
    // An empty selection, or a group without data, leaves the lists as they are.
    int tipo = 0, seccion = 0;
    if (!codigo.isValid() || !GESTTOT::DatosGrupo(codigo.toInt(), tipo, seccion))
        return;
    const QStringList operadores = GESTTOT::OperadoresGrupo(codigo.toInt());
    for (QComboBox *l : {lstOps, lstCru}) {
        l->clear();
        l->addItems(operadores);
        l->setCurrentIndex(-1);
    }
    lstDep->clear();
    lstDep->addItems(GESTTOT::DepartamentosSeccion(seccion));
    lstDep->setCurrentIndex(-1);
    // Filling the list selects its first PLU for a moment, and without the guard lstPLU_Click
    // would overwrite the typed code with it.
    m_guarda = true;
    lstPLU->clear();
    const auto plus = GESTTOT::PlusSeccion(seccion);
    for (const auto &[plu, nombre] : plus)
        lstPLU->addItem(nombre, plu);
    lstPLU->setCurrentIndex(-1);
    m_guarda = false;
    // The code typed stays; the list shows its PLU when the section has it.
    cdPLU_Change();
}

void EditIntv::lstPLU_Click()
{
    if (m_guarda)
        return;
    const QVariant codigo = lstPLU->currentData();
    // Blocked so that the new text does not start cdPLU_Change, which would search the list for
    // the entry just picked.
    const QSignalBlocker b(cdPLU);
    cdPLU->setText(codigo.isValid() ? Utiles::PadCeros(codigo.toLongLong(), 7) : QString());
}

void EditIntv::cdPLU_Change()
{
    // Without the guard the selection made here would come back through lstPLU_Click and rewrite
    // the box during typing: 12 would turn into 0000012. A text that is no number, or a code the
    // list lacks, clears the selection.
    m_guarda = true;
    bool ok = false;
    const qint64 codigo = cdPLU->text().trimmed().toLongLong(&ok);
    lstPLU->setCurrentIndex(ok ? lstPLU->findData(qint32(codigo)) : -1);
    m_guarda = false;
}

void EditIntv::TpoTot_Click()
{
    // Slot 0 is null because the first option has no item to choose, and the loop skips it. A
    // change of option fires twice, for the button going off and the one going on, which does no
    // harm since the state is computed afresh.
    const std::array<QGroupBox *, 6> marcos{nullptr, frmPLU, frmOpe, frmDep, frmHor, frmcru};
    for (std::size_t i = 1; i < marcos.size(); ++i)
        marcos[i]->setVisible(TpoTot[i]->isChecked());
}

void EditIntv::EntrarFila(int Signo)
{
    // The search stops at the checked button, or at the last one if none is checked: the third
    // button gives index 2 and so kind 18.
    std::size_t i = 0;
    while (i + 1 < TpoTot.size() && !TpoTot[i]->isChecked())
        ++i;
    const int tipo = kTipoDeOpcion[i];
    GESTTOT::TextosEntrada t;
    // With no group selected the data is an invalid QVariant, which becomes 0.
    t.Grupo = LstGrupos->currentData().toInt();
    const auto elegido = [](const QComboBox *l) {
        return l->currentIndex() < 0 ? QString() : l->currentText();
    };
    // Remembers the control that takes the focus after the row is accepted. Kind 17 has no item
    // code, so it stays with the group list.
    QWidget *item = LstGrupos;
    switch (tipo) {
    case 16:
        t.Codigo = cdPLU->text();
        item = cdPLU;
        break;
    case 18:
        t.Codigo = elegido(lstOps);
        item = lstOps;
        break;
    case 19:
        t.Codigo = elegido(lstDep);
        item = lstDep;
        break;
    case 20:
        t.Codigo = txHora->text();
        item = txHora;
        break;
    case 21:
        t.Codigo = elegido(lstCru);
        t.Hora = txCru->text();
        item = lstCru;
        break;
    default:
        break;
    }
    t.Con = txCon->text();
    t.Pes = txPes->text();
    t.Imp = txImp->text();
    t.Dct = txDct->text();

    GESTTOT::EntradaManual e;
    // Zero means the row was read into e; otherwise the result is the number of the message to
    // show, nothing is queued and the boxes keep their texts for correction. Signo is 1 for adding
    // and -1 for subtracting.
    const int mensaje = GESTTOT::LeerEntrada(tipo, t, Signo, e);
    if (mensaje != 0) {
        Dialogos::MsgBox(GLOB740::CargaTexto(mensaje), Dialogos::vbCritical, windowTitle());
        return;
    }
    m_pendientes.Agregar(tipo, e);
    // The item stays filled in and gets the focus, so the next row needs only a new item and new
    // values.
    item->setFocus();
    for (QLineEdit *c : {txCon, txPes, txImp, txDct})
        c->clear();
    m_parpadeo = 0;
    tim->start(kPrimerParpadeo);
}

void EditIntv::tim_Timer()
{
    // A QTimer repeats, so it is stopped here and started again just for the second phase: the
    // first call saves the palette and paints the frame green, the second puts the palette back.
    tim->stop();
    if (m_parpadeo == 0) {
        m_paleta = Frame1->palette();
        QPalette verde = m_paleta;
        verde.setColor(QPalette::Window, QColor(0x00, 0xFF, 0x00));
        Frame1->setAutoFillBackground(true);
        Frame1->setPalette(verde);
        m_parpadeo = 1;
        tim->start(kParpadeo);
    } else {
        Frame1->setPalette(m_paleta);
        Frame1->setAutoFillBackground(false);
        m_parpadeo = 0;
    }
}

bool EditIntv::eventFilter(QObject *o, QEvent *e)
{
    // The selection waits for the event loop's next turn. Passing the box as context drops the
    // call if the box is destroyed before then.
    if (e->type() == QEvent::FocusIn &&
        (o == txCon || o == txPes || o == txImp || o == txDct || o == txAnio)) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(
            0, static_cast<QWidget *>(o), [w = static_cast<QWidget *>(o)] { Utiles::SelTexto(w); });
    } else if (e->type() == QEvent::KeyPress && o != txAnio) {
        const QString texto = static_cast<QKeyEvent *>(e)->text();
        // Keys without text, such as the arrows, pass untouched. One character goes through
        // FiltraNumero, and a refused one is swallowed by returning true. Decimals are allowed for
        // weight, amount and discount when ixMonedaNativa is 1, but not for the count or the
        // hours.
        if (texto.size() == 1) {
            int tecla = texto[0].unicode();
            const bool decimal =
                GLOB740::ixMonedaNativa == 1 && (o == txPes || o == txImp || o == txDct);
            if (!Utiles::FiltraNumero(tecla, {}, decimal))
                return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- Saving and cancelling ------------------------------------------------------

void EditIntv::SalvBoton_Click()
{
    const int k = ListaTpos->currentIndex() + 1;
    QDateTime desde, hasta;
    // The dates are checked before anything is written; a non-zero result is a message number and
    // leaves the editor open.
    const int mensaje = GESTTOT::FechasPeriodo(k, dia1->text(), Diaf->text(), desde, hasta);
    if (mensaje != 0) {
        Dialogos::MsgBox(GLOB740::CargaTexto(mensaje), Dialogos::vbCritical);
        return;
    }
    // A link of -1 stands for a new period. A negative result keeps the window open with its
    // pending rows, so the user can try again.
    const qint32 link =
        GESTTOT::GrabarPeriodo(k, desde, hasta, m_esNuevo ? -1 : m_link, m_pendientes);
    if (link < 0)
        return;
    // Emptied once stored, so the same rows cannot be handed over a second time; then the owner's
    // list switches to the saved kind.
    m_pendientes = {};
    if (m_duenno)
        m_duenno->MostrarTipo(k);
    accept();
}

void EditIntv::reject()
{
    // Escape and the Tiro button ask before dropping rows not yet saved; with none pending the
    // editor closes directly.
    if (!m_marco && !m_pendientes.Vacias() &&
        Dialogos::MsgBox(GLOB740::CargaTexto(10777),
                         Dialogos::vbOKCancel + Dialogos::vbExclamation) != Dialogos::vbOK)
        return;
    QDialog::reject();
}

void EditIntv::closeEvent(QCloseEvent *e)
{
    // QDialog::closeEvent calls reject, and the flag tells it that the window frame started the
    // closing, in which case the question is left out. It is cleared afterwards so that a later
    // reject asks again.
    m_marco = true;
    QDialog::closeEvent(e);
    m_marco = false;
}
