/*
 * Lets the user choose a stock listing and turns the choices into a template name and numbered
 * report formulas. DoList builds the dialog, applies the caller's starting choices with Preparar
 * and runs it modally; the tables opened by Form_Load stay open in m_db and m_plus until the
 * destructor. m_porCodigo is the order that the radio buttons, the range boxes, the index of
 * m_plus and the formulas must agree on, so a change to it is followed by AplicarOrden. The
 * position in the warehouse list, counted from its end, decides both template and warehouse
 * formula.
 */
#include "PrnAlm.h"

#include "Conversiones.h"
#include "FormulasInforme.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "NavegadorRegistros.h"
#include "Nombrados.h"
#include "RangoArticulos.h"
#include "StckCtrl.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

using RangoArticulos::NumeroCaja;

// Doubles the inner quotes so that they do not end the formula's text early: 5" tubo becomes "5""
// tubo".
QString comillas(QString t)
{
    t.replace(u"\""_s, u"\"\""_s);
    return u"\""_s + t + u"\""_s;
}

} // namespace

void PrnAlm::DoList(int ss, int alm, bool PorC, QWidget *owner)
{
    PrnAlm w(owner);
    w.Preparar(ss, alm, PorC);
    w.exec();
}

void PrnAlm::Registrar()
{
    // The owner is looked up at each call, so the listing belongs to the stock window that exists
    // at that moment.
    StckCtrl::RegistrarListado(
        [](int ss, int alm, bool PorC) { DoList(ss, alm, PorC, StckCtrl::Existente()); });
}

PrnAlm::PrnAlm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"PrnAlm"_s);
    setWindowTitle(u"TXT6309"_s);
    Frame3 = Control<QGroupBox>(this, u"Frame3"_s, u"TXT6312"_s);
    opTpoMovs = Control<QRadioButton>(Frame3, u"opTpoMovs"_s, u"TXT6313"_s);
    OpTpoStoc = Control<QRadioButton>(Frame3, u"OpTpoStoc"_s, u"TXT6314"_s);
    opTpoMovs->setChecked(true);
    Frame2 = Control<QGroupBox>(this, u"Frame2"_s, u"TXT6311"_s);
    frmsec = Control<QGroupBox>(Frame2, u"frmsec"_s);
    Label1 = Control<QLabel>(frmsec, u"Label1"_s, u"TXT0008"_s);
    dbSec = Control<NavegadorRegistros>(frmsec, u"dbSec"_s);
    dbSec->setMinimumWidth(300);
    Label2 = Control<QLabel>(Frame2, u"Label2"_s, u"TXT6303"_s);
    lstDep = Control<QComboBox>(Frame2, u"lstDep"_s);
    lbtodos = Control<QLabel>(Frame2, u"lbtodos"_s, u"TXT6305"_s);
    // Stays hidden: the label only holds a text, which LlenarDepartamentos reads and passes on for
    // the department list.
    lbtodos->hide();
    Label6 = Control<QLabel>(Frame2, u"Label6"_s, u"TXT6310"_s);
    LstAlm = Control<QComboBox>(Frame2, u"LstAlm"_s);
    Frame1 = Control<QGroupBox>(this, u"Frame1"_s, u"TXT6306"_s);
    opPorCod = Control<QRadioButton>(Frame1, u"opPorCod"_s, u"TXT6307"_s);
    opPorAlf = Control<QRadioButton>(Frame1, u"opPorAlf"_s, u"TXT6308"_s);
    Label3 = Control<QLabel>(Frame1, u"Label3"_s, u"TXT0004"_s);
    Des = Control<QLineEdit>(Frame1, u"Des"_s);
    Label4 = Control<QLabel>(Frame1, u"Label4"_s, u"TXT0005"_s);
    Has = Control<QLineEdit>(Frame1, u"Has"_s);
    // Seven characters, the same width to which Imprimir_Click pads the codes.
    for (QLineEdit *c : {Des, Has})
        c->setMaxLength(7);
    DesdeStr = Control<QLineEdit>(Frame1, u"DesdeStr"_s);
    HastaStr = Control<QLineEdit>(Frame1, u"HastaStr"_s);
    Label5 = Control<QLabel>(this, u"Label5"_s, u"TXT6304"_s);
    FiltroStock = Control<QComboBox>(this, u"FiltroStock"_s);
    Imprimir = Control<QPushButton>(this, u"Imprimir"_s, u"TXT9701"_s);
    Salir = Control<QPushButton>(this, u"Salir"_s, u"TXT0011"_s);

    auto *cont = new QHBoxLayout(Frame3);
    cont->addWidget(opTpoMovs);
    cont->addWidget(OpTpoStoc);
    auto *sec = new QHBoxLayout(frmsec);
    sec->addWidget(Label1);
    sec->addWidget(dbSec, 1);
    auto *art = new QGridLayout(Frame2);
    art->addWidget(frmsec, 0, 0, 1, 2);
    art->addWidget(Label2, 1, 0);
    art->addWidget(lstDep, 1, 1);
    art->addWidget(Label6, 2, 0);
    art->addWidget(LstAlm, 2, 1);
    auto *ord = new QGridLayout(Frame1);
    ord->addWidget(opPorCod, 0, 0);
    ord->addWidget(opPorAlf, 0, 1);
    ord->addWidget(Label3, 1, 0);
    ord->addWidget(Des, 1, 1);
    ord->addWidget(DesdeStr, 1, 2);
    ord->addWidget(Label4, 2, 0);
    ord->addWidget(Has, 2, 1);
    ord->addWidget(HastaStr, 2, 2);
    ord->setColumnStretch(2, 1);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(Label5);
    filtro->addWidget(FiltroStock, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Imprimir);
    botones->addWidget(Salir);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(Frame3);
    todo->addWidget(Frame2);
    todo->addWidget(Frame1);
    todo->addLayout(filtro);
    todo->addLayout(botones);

    // Only these two boxes are watched, and eventFilter relies on it when it casts the object to a
    // QLineEdit.
    for (QLineEdit *c : {Des, Has})
        c->installEventFilter(this);
    connect(dbSec, &NavegadorRegistros::Reposition, this, &PrnAlm::dbSec_Reposition);
    connect(LstAlm, &QComboBox::currentIndexChanged, this, &PrnAlm::LstAlm_Click);
    // The clicked signal comes from the user's action and not from setChecked. Code that checks a
    // button itself must therefore also set m_porCodigo and call AplicarOrden, as Preparar and
    // LstAlm_Click do.
    connect(opPorCod, &QRadioButton::clicked, this, [this] {
        m_porCodigo = opPorCod->isChecked();
        AplicarOrden();
    });
    connect(opPorAlf, &QRadioButton::clicked, this, [this] {
        m_porCodigo = !opPorAlf->isChecked();
        AplicarOrden();
    });
    connect(Des, &QLineEdit::textChanged, this, [this] { CodigoCambiado(Des, DesdeStr); });
    connect(Has, &QLineEdit::textChanged, this, [this] { CodigoCambiado(Has, HastaStr); });
    connect(Imprimir, &QPushButton::clicked, this, &PrnAlm::Imprimir_Click);
    // Hiding a dialog that runs under exec ends its event loop, so DoList continues and the window
    // is destroyed there.
    connect(Salir, &QPushButton::clicked, this, &QDialog::hide);
    Form_Load();
}

PrnAlm::~PrnAlm()
{
    // The recordset is closed before the database it was opened from.
    m_plus.Close();
    m_db.Close();
}

void PrnAlm::Form_Load()
{
    GLOB740::TraducirForm(this);
    // Four entries, so the position sent as KeyStock runs from 0 to 3.
    for (int t = 10067; t <= 10070; ++t)
        FiltroStock->addItem(GLOB740::CargaTexto(t));
    FiltroStock->setCurrentIndex(0);
    RangoArticulos::AbrirTablas(m_db, m_plus, dbSec);
    frmsec->show();
    LlenarAlmacenes();
    // Called by hand because LlenarAlmacenes blocks the list's signals, and the order buttons must
    // still match the first selection.
    LstAlm_Click();
}

void PrnAlm::Preparar(int ss, int alm, bool PorC)
{
    m_porCodigo = PorC;
    (PorC ? opPorCod : opPorAlf)->setChecked(true);
    AplicarOrden();
    // A section that is not there leaves the first one shown.
    RangoArticulos::IrASeccion(dbSec, ss);
    // Filled here directly, since dbSec_Reposition refills the list only when SeccionMovida gives
    // a section.
    LlenarDepartamentos(SeccionActual());
    // Here alm is a position in the list, not a warehouse code. Selecting one of the last two
    // entries runs LstAlm_Click, which can turn a requested name order into code order.
    LstAlm->setCurrentIndex(alm == -2 ? LstAlm->count() - 1 : alm);
}

void PrnAlm::LlenarAlmacenes()
{
    // Without the block, clearing the list and adding the first entry would run LstAlm_Click on a
    // half-filled list, where positions counted from the end mean something else.
    const QSignalBlocker b(LstAlm);
    LstAlm->clear();
    try {
        Recordset rs = m_db.OpenRecordset(u"SELECT CODALM, NOMALM FROM ALMACEN ORDER BY CODALM"_s);
        for (; !rs.Eof(); rs.MoveNext())
            LstAlm->addItem(Utiles::PadCeros(rs[u"CODALM"].toInt(), 4) + u"  "_s +
                            Utiles::VarTexto(rs[u"NOMALM"].Value()));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // Several warehouses are followed by three more entries: all of them, then the two with
    // templates of their own. Four warehouses give seven entries, with 0 to 3 the warehouses and 4
    // all. One warehouse gets no extra entry, so a list read without error has 0, 1, or 5 or more
    // entries.
    if (LstAlm->count() >= 2)
        for (int t = 10591; t <= 10593; ++t)
            LstAlm->addItem(GLOB740::CargaTexto(t));
}

void PrnAlm::LstAlm_Click()
{
    // Broken down or global: listed by code only.
    const int n = LstAlm->count();
    // With seven entries, positions 0 to 4 leave the order free, while 5 and 6 force code order. A
    // single entry would fail the second test, so it is let through first.
    const bool libre = n == 1 || LstAlm->currentIndex() < n - 2;
    if (!libre && !opPorCod->isChecked()) {
        opPorCod->setChecked(true);
        m_porCodigo = true;
        AplicarOrden();
    }
    opPorCod->setEnabled(libre);
    opPorAlf->setEnabled(libre);
}

int PrnAlm::SeccionActual() const
{
    return RangoArticulos::SeccionActual(dbSec);
}

void PrnAlm::dbSec_Reposition()
{
    if (const auto s = RangoArticulos::SeccionMovida(dbSec, Des, Has))
        LlenarDepartamentos(*s);
}

void PrnAlm::LlenarDepartamentos(int sec, const QVariant &dep)
{
    RangoArticulos::LlenarDepartamentos(m_db, lstDep, sec, lbtodos->text(), dep);
}

void PrnAlm::AplicarOrden()
{
    RangoArticulos::AplicarOrden(m_porCodigo, Des, Has, DesdeStr, HastaStr);
    try {
        // The index must follow the order, because CodigoCambiado seeks by section and code, which
        // are the values it looks up under PrimaryKey.
        m_plus.setIndex(m_porCodigo ? u"PrimaryKey"_s : u"NOMBRE"_s);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

void PrnAlm::CodigoCambiado(QLineEdit *caja, QLineEdit *nombre)
{
    // In name order the name boxes hold the range itself, so a change in a code box must not
    // overwrite them.
    if (!m_porCodigo)
        return;
    const auto n = NumeroCaja(caja);
    if (!n || !dbSec->HayFila()) {
        nombre->clear();
        return;
    }
    try {
        // The same code can be looked up in another section, so the key takes the section first
        // and the article code second. A code that is not found empties the name.
        m_plus.Seek(u"=", SeccionActual(), *n);
        nombre->setText(m_plus.NoMatch() ? QString() : Utiles::VarTexto(m_plus[u"NOMPLU"].Value()));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

bool PrnAlm::eventFilter(QObject *o, QEvent *e)
{
    // Returning true swallows the rejected event before the box sees it.
    if (RangoArticulos::TeclaRechazada(e))
        return true;
    // The event still goes on to the box afterwards, which needs it for its own loss of focus.
    if (e->type() == QEvent::FocusOut)
        RangoArticulos::CodigoDejado(static_cast<QLineEdit *>(o));
    return QDialog::eventFilter(o, e);
}

QString PrnAlm::NombreInforme() const
{
    const int n = LstAlm->count();
    const int i = LstAlm->currentIndex();
    // A single entry is at position n - 1 too, so it is tested first to get template 1 and not 3.
    // With seven entries, position 5 gives 2 and position 6 gives 3, so movements at position 5
    // print LISTALM2.RPT.
    const int plantilla = n == 1 ? 1 : i == n - 1 ? 3 : i == n - 2 ? 2 : 1;
    QString t = (opTpoMovs->isChecked() ? u"LISTALM"_s : u"LISTSTK"_s) + u"#.RPT"_s;
    Utiles::Reemplaza(u"#"_s, QString::number(plantilla), t);
    return t;
}

void PrnAlm::Imprimir_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    rep = Informe::Listado(NombreInforme(), windowTitle());
    rep.Tag = opTpoMovs->isChecked() ? u"220"_s : u"205"_s;
    // The range from the boxes in name order, or in code order when the
    // first code is a number; the defaults otherwise.
    const bool rango = !m_porCodigo || NumeroCaja(Des).has_value();
    // Code 123 is sent as 0000123, and an empty box in name order as 0000000.
    const auto codigo = [](QLineEdit *c) { return Utiles::PadCeros(NumeroCaja(c).value_or(0), 7); };
    rep.setFormulas(0, u"Desde= "_s + (rango ? codigo(Des) : u"0"_s));
    rep.setFormulas(1, u"DesdeStr = "_s + (rango ? comillas(DesdeStr->text()) : u"\"\""_s));
    const bool rangoHasta = !m_porCodigo || NumeroCaja(Has).has_value();
    rep.setFormulas(2, u"Hasta= "_s + (rangoHasta ? codigo(Has) : u"0"_s));
    rep.setFormulas(3, u"HastaStr= "_s + (rangoHasta ? comillas(HastaStr->text()) : u"\"\""_s));
    rep.setFormulas(4, Informe::FormulaNdec());
    rep.setFormulas(5, u"Seccion= "_s + FormulasInforme::Str(SeccionActual()));
    rep.setFormulas(6, m_porCodigo ? u"Orden= 0"_s : u"Orden= 1"_s);
    // The sort field has to name the same order as the Orden formula above it.
    rep.setSortFields(0, m_porCodigo ? u"+{PLUSES.CODPLU}"_s : u"+{PLUSES.NOMPLU}"_s);
    // No selection, or an entry in which NumeroEntrada finds no number, counts as 0 and leaves the
    // department open.
    const qint64 d = lstDep->currentIndex() < 0
                         ? 0
                         : RangoArticulos::NumeroEntrada(lstDep->currentText()).value_or(0);
    rep.setFormulas(7,
                    d > 0 ? u"SelDep = "_s + QString::number(Conversiones::CInt(double(d)))
                          : u"SelDep = 0"_s);
    // A list without selection has index -1, which is sent as 0, the first filter.
    rep.setFormulas(8, u"KeyStock= "_s + QString::number(qMax(0, FiltroStock->currentIndex())));
    rep.setFormulas(9, QString());
    // One warehouse chosen among several: its code; otherwise every one.
    const int n = LstAlm->count();
    const int i = LstAlm->currentIndex();
    // Position n - 3 is the entry for all warehouses, so only those before it are single ones. Out
    // of seven, position 2 sends the first four characters of its entry, the padded code written
    // by LlenarAlmacenes. The other cases, a sole warehouse included, send -1.
    const bool uno = n > 1 && i >= 0 && i < n - 3;
    rep.setFormulas(10, u"Almacen="_s + (uno ? LstAlm->currentText().left(4) : u"-1"_s));
    // Formulas 0 to 10 are taken above, so the texts start at 11; a new formula would have to move
    // this number.
    rep.TextosInforme(11);
    QApplication::restoreOverrideCursor();
    rep.Action(1);
}
