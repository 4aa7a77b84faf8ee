/*
 * Builds the dialog that prints one item's history and turns its controls into a report request.
 * setMision, setTipo and UsoMoneda, together with the public Seccion, Codigo and Nombre, have to
 * be filled before Imprimir_Click, which uses them all. setTipo decides which limit controls can
 * show and resets them to today; casillas and paso then keep them in step with the check boxes and
 * spin boxes. Imprimir_Click reads the limits through FechaDesde and FechaHasta and hands
 * everything to rep as a selection and numbered formulas.
 */
#include "ImpUnaFila.h"

#include "Conversiones.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Varios.h"
#include "Nombrados.h"
#include "Periodos.h"
#include "Reloj.h"
#include "Utiles.h"
#include "VistaTotales.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Text block of each item kind's report.
int bloque(int mision)
{
    // Kinds without a report give 0, which setMision takes as the sign to leave the report's Tag
    // as it is.
    switch (mision) {
    case 16:
        return 210;
    case 17:
        return 208;
    case 18:
        return 209;
    case 19:
        return 207;
    default:
        return 0;
    }
}

// A number in a selection or formula: a blank before one that is not
// negative, "." as the decimal separator.
QString numero(double v)
{
    // Fifteen significant digits keep a 32-bit code whole, without an exponent: 42 becomes " 42",
    // -3 stays "-3" and 0.5 becomes " 0.5".
    const QString t = QString::number(v, 'g', 15);
    return v < 0 ? t : u' ' + t;
}

} // namespace

ImpUnaFila::ImpUnaFila(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"ImpUnaFila"_s);
    setWindowTitle(u"TXT9701"_s);
    frIntervalo = Nombrados::Control<QGroupBox>(this, u"frIntervalo"_s, u"TXT8304"_s);
    ckDesde = Nombrados::Control<QCheckBox>(frIntervalo, u"ckDesde"_s, GLOB740::CargaTexto(10587));
    ckHasta = Nombrados::Control<QCheckBox>(frIntervalo, u"ckHasta"_s, GLOB740::CargaTexto(10588));
    pkDesde = Nombrados::Control<QDateEdit>(frIntervalo, u"pkDesde"_s);
    pkHasta = Nombrados::Control<QDateEdit>(frIntervalo, u"pkHasta"_s);
    pkDesde->setCalendarPopup(true);
    pkHasta->setCalendarPopup(true);
    // Each frame holds a spin box with its labels, so casillas can show or hide a month or year
    // limit as one unit.
    frDd = Nombrados::Control<QFrame>(frIntervalo, u"frDd"_s);
    frHt = Nombrados::Control<QFrame>(frIntervalo, u"frHt"_s);
    updnDd = Nombrados::Control<QSpinBox>(frDd, u"updnDd"_s);
    updnHt = Nombrados::Control<QSpinBox>(frHt, u"updnHt"_s);
    lbMesDd = Nombrados::Control<QLabel>(frDd, u"lbMesDd"_s);
    lbMesHt = Nombrados::Control<QLabel>(frHt, u"lbMesHt"_s);
    lbAnoDd = Nombrados::Control<QLabel>(frDd, u"lbAnoDd"_s);
    lbAnoHt = Nombrados::Control<QLabel>(frHt, u"lbAnoHt"_s);
    Imprimir = Nombrados::Control<QPushButton>(this, u"Imprimir"_s, u"TXT9701"_s);
    Salir = Nombrados::Control<QPushButton>(this, u"Salir"_s, u"TXT3202"_s);

    // Both limits get the same row and handler; paso receives the controls of its own limit and
    // leaves the other one alone.
    for (auto [fr, updn, mes, anno] :
         {std::tuple{frDd, updnDd, lbMesDd, lbAnoDd}, std::tuple{frHt, updnHt, lbMesHt, lbAnoHt}}) {
        auto *l = new QHBoxLayout(fr);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(updn);
        l->addWidget(mes);
        l->addWidget(anno);
        mes->setMinimumWidth(90);
        // Structured bindings are copied into the lambda by name: some
        // compilers refuse to capture them directly.
        connect(updn, &QSpinBox::valueChanged, this, [this, u = updn, m = mes, a = anno] {
            paso(u, m, a);
        });
    }
    auto *g = new QGridLayout(frIntervalo);
    g->addWidget(ckDesde, 0, 0);
    g->addWidget(pkDesde, 0, 1);
    g->addWidget(frDd, 0, 2);
    g->addWidget(ckHasta, 1, 0);
    g->addWidget(pkHasta, 1, 1);
    g->addWidget(frHt, 1, 2);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(Imprimir);
    b->addWidget(Salir);
    b->addStretch(1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(frIntervalo);
    v->addLayout(b);

    connect(ckDesde, &QCheckBox::toggled, this, &ImpUnaFila::casillas);
    connect(ckHasta, &QCheckBox::toggled, this, &ImpUnaFila::casillas);
    connect(Imprimir, &QPushButton::clicked, this, &ImpUnaFila::Imprimir_Click);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    GLOB740::TraducirForm(this);
    // Gives the controls a defined state until another kind is set; the boxes start clear, so
    // casillas hides both limits.
    setTipo(1);
}

void ImpUnaFila::setMision(int n)
{
    // A kind without a text block keeps the earlier Tag, but m_mision still changes, and with it
    // the template, query and code mask used for printing.
    if (bloque(n) > 0)
        rep.Tag = QString::number(bloque(n));
    m_mision = n;
}

void ImpUnaFila::UsoMoneda(int n)
{
    m_factor = GLOB740::FactorPrecio(n);
    m_moneda = n;
}

void ImpUnaFila::setTipo(int n)
{
    // Has to be set before casillas runs at the end, since it decides between date and spin
    // controls. The limits go back to today on each call, while the check boxes keep their state.
    m_tipo = n;
    const QDate hoy = Reloj::ahora().date();
    // New ranges and values fire valueChanged, which paso must not answer here: going from kind 4
    // to kind 3 clamps a year such as 2024 to 13, which paso would take for a step past December.
    m_ocupado = true;
    for (QSpinBox *u : {updnDd, updnHt}) {
        if (n == 3) {
            // 0 and 13 lie one step outside the real months so that the arrows can cross a year
            // end; paso turns them into 12 and 1.
            u->setRange(0, 13);
            u->setValue(hoy.month());
        } else if (n == 4) {
            u->setRange(1900, 2200);
            u->setValue(hoy.year());
        }
    }
    for (QLabel *m : {lbMesDd, lbMesHt}) {
        m->setVisible(n == 3);
        m->setText(QLocale().standaloneMonthName(hoy.month()));
    }
    pkDesde->setDate(hoy);
    pkHasta->setDate(hoy);
    lbAnoDd->setText(QString::number(hoy.year()));
    lbAnoHt->setText(QString::number(hoy.year()));
    m_ocupado = false;
    casillas();
}

void ImpUnaFila::casillas()
{
    // A limit shows one control at most: the date edit for kinds 1 and 2, the frame for 3 and 4,
    // neither for another kind.
    const bool dia = m_tipo == 1 || m_tipo == 2;
    const bool mesAnno = m_tipo == 3 || m_tipo == 4;
    pkDesde->setVisible(ckDesde->isChecked() && dia);
    frDd->setVisible(ckDesde->isChecked() && mesAnno);
    pkHasta->setVisible(ckHasta->isChecked() && dia);
    frHt->setVisible(ckHasta->isChecked() && mesAnno);
}

void ImpUnaFila::paso(QSpinBox *updn, QLabel *mes, QLabel *anno)
{
    // The setValue below fires valueChanged again; the flag stops that nested call from handling
    // the same step twice.
    if (m_ocupado)
        return;
    m_ocupado = true;
    if (m_tipo == 3) {
        // From December 2024 the up arrow gives 13, so the month becomes 1 and the year label
        // 2025; from January 2025 the down arrow gives 0, so they become 12 and 2024. The year
        // lives only in the label's text, where fecha reads it back.
        int m = updn->value();
        if (m == 0) {
            m = 12;
            anno->setText(QString::number(anno->text().toInt() - 1));
        } else if (m == 13) {
            m = 1;
            anno->setText(QString::number(anno->text().toInt() + 1));
        }
        updn->setValue(m);
        mes->setText(QLocale().standaloneMonthName(m));
    } else if (m_tipo == 4) {
        anno->setText(QString::number(updn->value()));
    }
    m_ocupado = false;
}

QVariant ImpUnaFila::fecha(bool marcada, QDateEdit *pk, QSpinBox *updn, QLabel *anno) const
{
    if (!marcada)
        return 1;
    switch (m_tipo) {
    case 1:
    case 2:
        return pk->date();
    case 3:
        // paso has already wrapped the value into 1 to 12: month 3 with 2025 in the label gives 1
        // March 2025, for the upper limit as well as the lower.
        return QDate(anno->text().toInt(), updn->value(), 1);
    case 4:
        return QDate(anno->text().toInt(), 1, 1);
    default:
        return {};
    }
}

QVariant ImpUnaFila::FechaDesde() const
{
    return fecha(ckDesde->isChecked(), pkDesde, updnDd, lbAnoDd);
}

QVariant ImpUnaFila::FechaHasta() const
{
    return fecha(ckHasta->isChecked(), pkHasta, updnHt, lbAnoHt);
}

QString ImpUnaFila::NombreInforme(int mision)
{
    switch (mision) {
    case 16:
        return u"TFPLU.RPT"_s;
    case 17:
        return u"TFGRT.RPT"_s;
    case 18:
        return u"TFOPE.RPT"_s;
    case 19:
        return u"TFDEP.RPT"_s;
    default:
        return {};
    }
}

QString ImpUnaFila::ConsultaInforme(int mision)
{
    // The name returned also serves as the table prefix of the fields in Imprimir_Click's
    // selection.
    return GESTTOT::ConsultaFila(mision);
}

void ImpUnaFila::Imprimir_Click()
{
    const QString q = ConsultaInforme(m_mision);
    // Each print starts from a new Informe; destination, file name and Tag are carried over
    // because they were set outside this method and the assignment to rep would lose them.
    Informe r = Informe::Listado(NombreInforme(m_mision), Nombre);
    r.Destination = rep.Destination;
    r.PrintFileName = rep.PrintFileName;
    r.Tag = rep.Tag;
    rep = r;
    // For period kind 3, code 42 and section 1, with Q as the query name, this gives {Q.TIPO}= 3
    // AND {Q.CODI}= 42 AND {Q.SECCION}= 1. Item kind 18 is selected without a section.
    QString sel = u"{%1.TIPO}=%2 AND {%1.CODI}=%3"_s.arg(q, numero(m_tipo), numero(Codigo));
    if (m_mision != 18)
        sel += u" AND {%1.SECCION}=%2"_s.arg(q, numero(Seccion));
    rep.SelectionFormula = sel;
    // The formulas fill numbers 0 to 8 and TextosInforme goes on from 9, so a formula added here
    // has to move that start too.
    rep.setFormulas(0, u"TpoTot= '%1'"_s.arg(GESTTOT::NombreTipoPeriodo(m_tipo)));
    rep.setFormulas(1, u"nTpoTot="_s + numero(m_tipo));
    rep.setFormulas(2, u"factor="_s + numero(m_factor));
    rep.setFormulas(3, u"moneda="_s + numero(m_moneda));
    rep.setFormulas(4, u"Secc= '%1'"_s.arg(Utiles::PadCeros(Seccion, 3)));
    rep.setFormulas(
        5, u"Codi='%1'"_s.arg(Conversiones::Format(Codigo, GLOB740::MascaraCodigo(m_mision))));
    rep.setFormulas(6, u"Nomb= '%1'"_s.arg(Nombre));
    rep.setFormulas(7, u"fDesde="_s + GLOB740::FechaInforme(FechaDesde()));
    rep.setFormulas(8, u"fHasta="_s + GLOB740::FechaInforme(FechaHasta()));
    rep.TextosInforme(9);
    rep.Action(1);
}
