/*
 * Asks for a section, a range, a department, a tariff and an order, and passes them to the PLU
 * report as formulas. DoList builds the dialog, lets Preparar set the starting choices and runs it
 * until it is hidden. The order, kept in m_porCodigo, decides which pair of range boxes can be
 * edited and how Imprimir_Click fills the range. Moving dbSec to another section reloads the
 * departments, and typing a code looks up its name in m_plus.
 */
#include "PrnPLU.h"

#include "BrowPLUs.h"
#include "Conversiones.h"
#include "FormulasInforme.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "NavegadorRegistros.h"
#include "Nombrados.h"
#include "RangoArticulos.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

// The dialog lives on the stack: exec returns once it is hidden, and the destructor then closes
// its tables.
void PrnPLU::DoList(int ss, const QVariant &dp, bool PorC, QWidget *owner)
{
    PrnPLU w(owner);
    w.Preparar(ss, dp, PorC);
    w.exec();
}

void PrnPLU::Registrar()
{
    // The browser's state is read at each press, not when registering. No department filter
    // becomes an invalid QVariant, which preselects none.
    BrowPLUs::RegistrarAccion(u"Imprimir"_s, [](BrowPLUs &b) {
        DoList(b.GetSeccion(),
               b.DeptFiltro ? QVariant(*b.DeptFiltro) : QVariant(),
               b.ModoCod->isChecked(),
               &b);
    });
}

PrnPLU::PrnPLU(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"PrnPLU"_s);
    setWindowTitle(u"TXT6300"_s);
    frmsec = Control<QGroupBox>(this, u"frmsec"_s);
    Label1 = Control<QLabel>(frmsec, u"Label1"_s, u"TXT0008"_s);
    dbSec = Control<NavegadorRegistros>(frmsec, u"dbSec"_s);
    dbSec->setMinimumWidth(300);
    Label2 = Control<QLabel>(this, u"Label2"_s, u"TXT6303"_s);
    lstDep = Control<QComboBox>(this, u"lstDep"_s);
    lbtodos = Control<QLabel>(this, u"lbtodos"_s, u"TXT6305"_s);
    // Never shown: it holds the caption that TraducirForm translates and CargarDepartamentos
    // passes on when filling lstDep.
    lbtodos->hide();
    Label3 = Control<QLabel>(this, u"Label3"_s, u"TXT0004"_s);
    Des = Control<QLineEdit>(this, u"Des"_s);
    Label4 = Control<QLabel>(this, u"Label4"_s, u"TXT0005"_s);
    Has = Control<QLineEdit>(this, u"Has"_s);
    // Seven characters match the seven digits to which Imprimir_Click pads the codes.
    for (QLineEdit *c : {Des, Has})
        c->setMaxLength(7);
    DesdeStr = Control<QLineEdit>(this, u"DesdeStr"_s);
    HastaStr = Control<QLineEdit>(this, u"HastaStr"_s);
    Label5 = Control<QLabel>(this, u"Label5"_s, u"TXT6302"_s);
    tfa = Control<QLineEdit>(this, u"tfa"_s, u"0"_s);
    // Alt+letter of each caption reaches its field.
    Label1->setBuddy(dbSec);
    Label2->setBuddy(lstDep);
    Label3->setBuddy(Des);
    Label4->setBuddy(Has);
    Label5->setBuddy(tfa);
    tfa->setMaxLength(1);
    tfa->setMaximumWidth(40);
    frmOrden = Control<QGroupBox>(this, u"frmOrden"_s, u"TXT6306"_s);
    opPorCod = Control<QRadioButton>(frmOrden, u"opPorCod"_s, u"TXT6307"_s);
    opPorAlf = Control<QRadioButton>(frmOrden, u"opPorAlf"_s, u"TXT6308"_s);
    Imprimir = Control<QPushButton>(this, u"Imprimir"_s, u"TXT9701"_s);
    Salir = Control<QPushButton>(this, u"Salir"_s, u"TXT0011"_s);
    // Enter in a box does not run the report or close the window.
    for (QPushButton *b : {Imprimir, Salir})
        b->setAutoDefault(false);

    auto *sec = new QHBoxLayout(frmsec);
    sec->addWidget(Label1);
    sec->addWidget(dbSec, 1);
    auto *orden = new QHBoxLayout(frmOrden);
    orden->addWidget(opPorCod);
    orden->addWidget(opPorAlf);
    auto *rej = new QGridLayout;
    rej->addWidget(Label2, 0, 0);
    rej->addWidget(lstDep, 0, 1, 1, 2);
    rej->addWidget(Label3, 1, 0);
    rej->addWidget(Des, 1, 1);
    rej->addWidget(DesdeStr, 1, 2);
    rej->addWidget(Label4, 2, 0);
    rej->addWidget(Has, 2, 1);
    rej->addWidget(HastaStr, 2, 2);
    rej->addWidget(Label5, 3, 0);
    rej->addWidget(tfa, 3, 1, Qt::AlignLeft);
    rej->setColumnStretch(2, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Imprimir);
    botones->addWidget(Salir);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(frmsec);
    todo->addLayout(rej);
    todo->addWidget(frmOrden);
    todo->addLayout(botones);

    // The name boxes are left out, because the filter refuses keys according to TeclaRechazada and
    // names have to accept free text.
    for (QLineEdit *c : {Des, Has, tfa})
        c->installEventFilter(this);
    connect(dbSec, &NavegadorRegistros::Reposition, this, &PrnPLU::dbSec_Reposition);
    // The clicked signal comes only from the user, so the setChecked in Preparar does not run this
    // and Preparar calls ModoOrden itself.
    connect(opPorCod, &QRadioButton::clicked, this, [this] {
        m_porCodigo = opPorCod->isChecked();
        ModoOrden();
    });
    connect(opPorAlf, &QRadioButton::clicked, this, [this] {
        m_porCodigo = !opPorAlf->isChecked();
        ModoOrden();
    });
    connect(Des, &QLineEdit::textChanged, this, [this] { CodigoCambiado(Des, DesdeStr); });
    connect(Has, &QLineEdit::textChanged, this, [this] { CodigoCambiado(Has, HastaStr); });
    connect(Imprimir, &QPushButton::clicked, this, &PrnPLU::Imprimir_Click);
    connect(Salir, &QPushButton::clicked, this, &PrnPLU::Salir_Click);
    // Comes after the connections, so that any move of dbSec while the tables are opened reaches
    // dbSec_Reposition.
    Form_Load();
}

PrnPLU::~PrnPLU()
{
    // The recordset is closed before the database it reads from.
    m_plus.Close();
    m_db.Close();
}

void PrnPLU::Form_Load()
{
    // Translated first, so that lbtodos already has its final text if the departments are loaded
    // while the tables open.
    GLOB740::TraducirForm(this);
    RangoArticulos::AbrirTablas(m_db, m_plus, dbSec);
    frmsec->show();
}

// The departments are loaded last: moving dbSec can reload them through dbSec_Reposition without a
// preselection, which would lose dp.
void PrnPLU::Preparar(int ss, const QVariant &dp, bool PorC)
{
    m_porCodigo = PorC;
    (PorC ? opPorCod : opPorAlf)->setChecked(true);
    ModoOrden();
    // A section that is not there leaves the first one shown.
    RangoArticulos::IrASeccion(dbSec, ss);
    CargarDepartamentos(ss, dp);
}

int PrnPLU::SeccionActual() const
{
    return RangoArticulos::SeccionActual(dbSec);
}

void PrnPLU::dbSec_Reposition()
{
    // The list is reloaded only when SeccionMovida returns a section, and then with no department
    // preselected.
    if (const auto s = RangoArticulos::SeccionMovida(dbSec, Des, Has))
        CargarDepartamentos(*s);
}

void PrnPLU::CargarDepartamentos(int s, const QVariant &d)
{
    RangoArticulos::LlenarDepartamentos(m_db, lstDep, s, lbtodos->text(), d);
}

// In code order the code boxes are editable and the name boxes only show what was found; in name
// order the name boxes take the range. The focus policy changes along with read-only because a
// read-only box can still take the focus.
void PrnPLU::ModoOrden()
{
    const bool cod = m_porCodigo;
    for (QLineEdit *c : {Des, Has}) {
        c->setReadOnly(!cod);
        c->setFocusPolicy(cod ? Qt::StrongFocus : Qt::NoFocus);
    }
    for (QLineEdit *c : {DesdeStr, HastaStr}) {
        c->setReadOnly(cod);
        c->setFocusPolicy(cod ? Qt::NoFocus : Qt::StrongFocus);
    }
    // Emptying the codes leaves the name boxes as they are, since CodigoCambiado returns on an
    // empty box.
    Des->clear();
    Has->clear();
}

void PrnPLU::CodigoCambiado(QLineEdit *caja, QLineEdit *nombre)
{
    // In name order the names are the user's own entry and must not be overwritten by a lookup.
    if (!m_porCodigo)
        return;
    bool ok = false;
    const double n = Conversiones::Val(caja->text(), &ok);
    if (!ok || caja->text().trimmed().isEmpty() || !dbSec->HayFila())
        return;
    try {
        m_plus.Seek(u"=", SeccionActual(), qint64(n));
        // A code the section does not have empties the name, so a name from an earlier code does
        // not stay beside it.
        nombre->setText(m_plus.NoMatch() ? QString() : m_plus[u"NOMPLU"].toString());
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

bool PrnPLU::eventFilter(QObject *o, QEvent *e)
{
    if (RangoArticulos::TeclaRechazada(e))
        return true;
    if (e->type() == QEvent::FocusIn && o == tfa) {
        // Put off until the focus change is over, as a mouse click that brings the focus would
        // otherwise undo the selection.
        QTimer::singleShot(0, tfa, [this] { Utiles::SelTexto(tfa); });
    } else if (e->type() == QEvent::FocusOut) {
        // The box takes one character, so 8 and 9 are the numbers caught here; an empty box reads
        // as 0 and passes. The focus is set back later because it is still moving during this
        // event.
        if (o == tfa && tfa->text().toInt() > 7)
            // The tariff is 0 to 7: the box keeps the focus until it is.
            QTimer::singleShot(0, tfa, [this] { tfa->setFocus(); });
        else if (o == Des || o == Has)
            RangoArticulos::CodigoDejado(static_cast<QLineEdit *>(o));
    }
    return QDialog::eventFilter(o, e);
}

void PrnPLU::Imprimir_Click()
{
    // Checked again because leaving the box with a wrong tariff only brings the focus back and
    // does not itself stop the report.
    if (tfa->text().toInt() > 7) {
        tfa->setFocus();
        return;
    }
    const auto comillas = [](const QString &t) { return u"\""_s + t + u"\""_s; };
    const auto des = RangoArticulos::NumeroCaja(Des);
    const auto has = RangoArticulos::NumeroCaja(Has);
    rep = Informe::Listado(u"LISTPLU.RPT"_s, windowTitle());
    // In code order an empty box passes 0; in name order the empty code
    // boxes pass seven zeros and the range is in the name formulas.
    const auto codigo = [this](std::optional<qint64> n) {
        // Code 123 is passed as 0000123.
        return n ? Utiles::PadCeros(*n, 7) : m_porCodigo ? u"0"_s : Utiles::PadCeros(0, 7);
    };
    rep.setFormulas(0, u"Desde= "_s + codigo(des));
    // In code order a name can remain beside an emptied code box, so it is passed only when there
    // is a code.
    rep.setFormulas(
        1, u"DesdeStr = "_s + comillas(m_porCodigo && !des ? QString() : DesdeStr->text()));
    rep.setFormulas(2, u"Hasta= "_s + codigo(has));
    rep.setFormulas(3,
                    u"HastaStr= "_s + comillas(m_porCodigo && !has ? QString() : HastaStr->text()));
    rep.setFormulas(4, Informe::FormulaNdec());
    rep.setFormulas(5, u"Seccion= "_s + FormulasInforme::Str(SeccionActual()));
    // This flag and the sort field set below both follow m_porCodigo and have to agree.
    rep.setFormulas(6, m_porCodigo ? u"Orden= 0"_s : u"Orden= 1"_s);
    // The department number as the entry lists it ("04"), or 0.
    QString entrada = lstDep->currentIndex() < 0 ? QString() : lstDep->currentText();
    // The part before the two spaces is the number: an entry 04  FRUTA gives 04, passed with its
    // zero. An entry that does not start with a number, or no entry at all, gives 0.
    const QString dep = Utiles::TomaToken(entrada, u"  "_s).trimmed();
    bool esNumero = false;
    dep.toLongLong(&esNumero);
    rep.setFormulas(7, u"SelDep = "_s + (esNumero ? dep : u"0"_s));
    rep.setFormulas(8, u"Tarifa="_s + FormulasInforme::Str(tfa->text().toInt()));
    // The listing's own block of texts: title and headings.
    rep.Tag = u"204"_s;
    // Formulas 0 to 8 are in use, so the texts start at 9.
    rep.TextosInforme(9);
    rep.setSortFields(0, m_porCodigo ? u"+{PLUSES.CODPLU}"_s : u"+{PLUSES.NOMPLU}"_s);
    rep.Action(1);
}

// Hiding a dialog run by exec ends its event loop, which returns control to DoList.
void PrnPLU::Salir_Click()
{
    hide();
}
