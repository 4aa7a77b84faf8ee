/*
 * Asks the user for a number, a text or a date range in a modal window. Each prompt builds the
 * window on the stack, lets Preparar show one of three panels, runs exec and then reads the
 * widgets, which still exist, if Confirmado is set. For dates, AjustarFechas and
 * ElMes_SelectionChanged keep the range in m_inicio and m_fin, and MarcarSeleccion paints it. The
 * event filter notes the state of Shift before the calendar handles the event, so it must run
 * ahead of the selection change that uses it.
 */
#include "EnParMac.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740Idioma.h"
#include "Glob740Traducir.h"
#include "Macros.h"
#include "Nombrados.h"
#include "PeticionesMacro.h"
#include "Reloj.h"
#include "Utiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Nombrados::Control;

// The frame paints its own background, so the role that Preparar gives it takes effect.
QFrame *panel(QWidget *padre, const QString &nombre)
{
    auto *f = Control<QFrame>(padre, nombre);
    f->setAutoFillBackground(true);
    return f;
}

// The picker starts at today's date as Reloj gives it and uses a fixed day/month/year format,
// whatever the system locale.
QDateEdit *selector(QWidget *padre, const QString &nombre)
{
    auto *d = Control<QDateEdit>(padre, nombre, Reloj::hoy());
    d->setCalendarPopup(true);
    d->setDisplayFormat(u"dd/MM/yyyy"_s);
    return d;
}

} // namespace

EnParMac::EnParMac(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"EnParMac"_s);
    setWindowTitle(u"TXT4500"_s);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    frmNum = panel(this, u"frmNum"_s);
    PmptNum = Control<QLabel>(frmNum, u"PmptNum"_s);
    EntNum = Control<QLineEdit>(frmNum, u"EntNum"_s);
    // The filter sees each key before the line edit does, so it can drop one that does not belong
    // in a number.
    EntNum->installEventFilter(this);
    auto *ln = new QVBoxLayout(frmNum);
    ln->addWidget(PmptNum);
    ln->addWidget(EntNum);

    frmAlf = panel(this, u"frmAlf"_s);
    pmptAlf = Control<QLabel>(frmAlf, u"pmptAlf"_s);
    EntAlf = Control<QLineEdit>(frmAlf, u"EntAlf"_s);
    auto *la = new QVBoxLayout(frmAlf);
    la->addWidget(pmptAlf);
    la->addWidget(EntAlf);

    frmFch = panel(this, u"frmFch"_s);
    // Watched for the pointer entering the panel, which moves the focus to the chosen option.
    frmFch->installEventFilter(this);
    PmptFch = Control<QLabel>(frmFch, u"PmptFch"_s);
    opMes = Control<QRadioButton>(frmFch, u"opMes"_s, u"TXT4501"_s);
    opSel = Control<QRadioButton>(frmFch, u"opSel"_s, u"TXT4502"_s);
    opOtr = Control<QRadioButton>(frmFch, u"opOtr"_s, u"TXT4503"_s);
    ElMes = Control<QCalendarWidget>(frmFch, u"ElMes"_s);
    ElMes->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ElMes->setGridVisible(true);
    // The clicks and keys that move the calendar's date tell whether Shift
    // was held: a shift-click extends the range.
    if (auto *vista = ElMes->findChild<QAbstractItemView *>()) {
        // Keys reach the view itself while mouse events reach its viewport, so both need the
        // filter.
        vista->installEventFilter(this);
        vista->viewport()->installEventFilter(this);
    }
    DesdeHasta = panel(frmFch, u"DesdeHasta"_s);
    lblDesde = Control<QLabel>(DesdeHasta, u"lblDesde"_s, u"TXT4504"_s);
    otr1 = selector(DesdeHasta, u"otr1"_s);
    lblDesde->setBuddy(otr1);
    lblHasta = Control<QLabel>(DesdeHasta, u"lblHasta"_s, u"TXT4505"_s);
    otr2 = selector(DesdeHasta, u"otr2"_s);
    lblHasta->setBuddy(otr2);
    auto *ld = new QGridLayout(DesdeHasta);
    ld->addWidget(lblDesde, 0, 0);
    ld->addWidget(otr1, 0, 1);
    ld->addWidget(lblHasta, 1, 0);
    ld->addWidget(otr2, 1, 1);
    ld->setRowStretch(2, 1);

    auto *opciones = new QHBoxLayout;
    opciones->addWidget(opMes);
    opciones->addWidget(opSel);
    opciones->addWidget(opOtr);
    opciones->addStretch(1);
    auto *lf = new QGridLayout(frmFch);
    lf->addWidget(PmptFch, 0, 0);
    lf->addLayout(opciones, 1, 0);
    // The calendar and the pickers share one place; one of them is shown.
    lf->addWidget(ElMes, 2, 0);
    lf->addWidget(DesdeHasta, 2, 0);

    EnOK = Control<QPushButton>(this, u"EnOK"_s, u"TXT0002"_s);
    EnOK->setDefault(true);
    EnOK->setAutoDefault(true);
    Abandon = Control<QPushButton>(this, u"Abandon"_s, u"TXT0003"_s);
    Abandon->setAutoDefault(false);

    auto *botones = new QVBoxLayout;
    botones->addWidget(EnOK);
    botones->addWidget(Abandon);
    botones->addStretch(1);
    auto *paneles = new QVBoxLayout;
    paneles->addWidget(frmNum);
    paneles->addWidget(frmAlf);
    paneles->addWidget(frmFch);
    auto *todo = new QHBoxLayout(this);
    todo->addLayout(paneles, 1);
    todo->addLayout(botones);
    // The window fits the panel shown.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    connect(EnOK, &QPushButton::clicked, this, &EnParMac::EnOK_Click);
    connect(Abandon, &QPushButton::clicked, this, &EnParMac::Abandon_Click);
    for (QRadioButton *op : {opMes, opSel, opOtr})
        connect(op, &QRadioButton::clicked, this, &EnParMac::AjustarFechas);
    connect(ElMes, &QCalendarWidget::selectionChanged, this, &EnParMac::ElMes_SelectionChanged);

    GLOB740::TraducirForm(this);

    // ElMes is already connected, so the flag keeps this first date from being handled as a user's
    // choice.
    m_cargando = true;
    ElMes->setSelectedDate(Reloj::hoy());
    m_cargando = false;
    Confirmado = false;
    opMes->setChecked(true);
    // Called by hand because setChecked does not emit clicked, the signal that AjustarFechas is
    // connected to.
    AjustarFechas();
}

// ---- The prompts ----------------------------------------------------------------

void EnParMac::Preparar(int Tipo, const QString &Pregunta)
{
    // Kept for EnOK_Click, which checks the entry only for type 1.
    TipoPrompt = Tipo;
    QFrame *const paneles[] = {frmNum, frmAlf, frmFch};
    for (int i = 0; i < 3; ++i) {
        QFrame *p = paneles[i];
        p->setBackgroundRole(backgroundRole());
        // Types count from 1 and the array from 0: type 2 shows paneles[1], the text panel, and
        // hides the other two.
        p->setVisible(i + 1 == Tipo);
    }
    QLabel *const preguntas[] = {PmptNum, pmptAlf, PmptFch};
    // Tipo must be 1, 2 or 3, as it indexes the array without a check.
    preguntas[Tipo - 1]->setText(Pregunta);
    adjustSize();
}

bool EnParMac::PromptNum(const QString &Pregunta, qint32 &Valor)
{
    EnParMac w(QApplication::activeWindow());
    w.Preparar(1, Pregunta);
    w.EntNum->setFocus();
    w.exec();
    qint32 v = 0;
    // EnOK_Click has already accepted this same text, so the second reading serves to fetch the
    // value it did not keep.
    if (w.Confirmado && w.ValorNumero(v))
        Valor = v;
    return w.Confirmado;
}

bool EnParMac::PromptStr(const QString &Pregunta, QString &Texto)
{
    EnParMac w(QApplication::activeWindow());
    w.Preparar(2, Pregunta);
    w.EntAlf->setFocus();
    w.exec();
    if (w.Confirmado)
        Texto = w.EntAlf->text();
    return w.Confirmado;
}

bool EnParMac::PromptFch(const QString &Pregunta, QDateTime &Desde, QDateTime &Hasta)
{
    EnParMac w(QApplication::activeWindow());
    w.Preparar(3, Pregunta);
    w.exec();
    if (w.Confirmado) {
        // The pickers do not feed m_inicio and m_fin, so with opOtr the dates come straight from
        // them.
        if (w.opOtr->isChecked()) {
            Desde = w.otr1->date().startOfDay();
            Hasta = w.otr2->date().startOfDay();
        } else {
            Desde = w.m_inicio.startOfDay();
            // The end is the start of the last day, not its close: a whole May runs from the start
            // of the 1st to the start of the 31st. A caller that wants the last day included must
            // allow for that.
            Hasta = w.m_fin.startOfDay();
        }
    }
    return w.Confirmado;
}

void EnParMac::Registrar()
{
    using Dialogos::Contestacion;
    using Dialogos::Peticion;
    // Each handler turns the outcome of its prompt into the service's reply: vbOK with the answer
    // as text, or vbCancel with an empty one. The lambdas capture nothing, so they do not depend
    // on any window being alive.
    Dialogos::registrar(PeticionesMacro::kPromptNum, [](const Peticion &p) {
        qint32 v = 0;
        if (!PromptNum(p.texto, v))
            return Contestacion{Dialogos::vbCancel, {}};
        return Contestacion{Dialogos::vbOK, Utiles::LngTexto(v)};
    });
    Dialogos::registrar(PeticionesMacro::kPromptStr, [](const Peticion &p) {
        QString t;
        if (!PromptStr(p.texto, t))
            return Contestacion{Dialogos::vbCancel, {}};
        return Contestacion{Dialogos::vbOK, t};
    });
    Dialogos::registrar(PeticionesMacro::kPromptFch, [](const Peticion &p) {
        QDateTime d, h;
        if (!PromptFch(p.texto, d, h))
            return Contestacion{Dialogos::vbCancel, {}};
        // Both dates travel in one text, in the form that PeticionesMacro::TextoFechas gives them.
        return Contestacion{Dialogos::vbOK, PeticionesMacro::TextoFechas(d, h)};
    });
}

// ---- Buttons ----------------------------------------------------------------------

bool EnParMac::ValorNumero(qint32 &Valor) const
{
    const QString t = EntNum->text();
    if (!Macros::EsNumero(t))
        return false;
    bool ok = true;
    const qint32 v = Conversiones::CLng(Macros::ValorNumero(t), &ok);
    // The limits apply to the value already converted to a whole number: 32767 passes and 32768 is
    // refused, although both fit a qint32. Valor is left alone on every refusal.
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return false;
    Valor = v;
    return true;
}

// Closes the window with Confirmado set, except when a number prompt holds no usable number.
// Texts, even empty ones, and dates are accepted as they stand.
void EnParMac::EnOK_Click()
{
    qint32 v = 0;
    if (TipoPrompt == 1 && !ValorNumero(v))
        return; // the prompt stays open
    Confirmado = true;
    done(QDialog::Accepted);
}

void EnParMac::Abandon_Click()
{
    Confirmado = false;
    // Calls done directly, because reject is overridden to come here and calling it would recurse
    // without end.
    done(QDialog::Rejected);
}

void EnParMac::reject()
{
    Abandon_Click();
}

// ---- The date range ---------------------------------------------------------------

void EnParMac::AjustarFechas()
{
    const bool mes = opMes->isChecked();
    const bool sel = opSel->isChecked();
    // The calendar serves the first two options and the pickers the third, so one of them is
    // visible in their shared cell.
    ElMes->setVisible(mes || sel);
    DesdeHasta->setVisible(opOtr->isChecked());
    if (mes || sel) {
        const QDate d = ElMes->selectedDate();
        m_inicio = QDate(d.year(), d.month(), 1);
        // Going to the first of the next month and back one day gives the right length for any
        // month: from 1 February 2024 it reaches 1 March, then 29 February. With selected days the
        // range is the first day alone.
        m_fin = mes ? m_inicio.addMonths(1).addDays(-1) : m_inicio;
        m_ancla = m_inicio;
        // The whole month is marked around the day chosen, which stays
        // current so the keys still move from it; the selected days start
        // from the first day alone.
        if (sel) {
            // Without the flag, the date set here would come back through ElMes_SelectionChanged
            // as if the user had clicked it.
            m_cargando = true;
            ElMes->setSelectedDate(m_inicio);
            m_cargando = false;
        }
        MarcarSeleccion();
    }
}

void EnParMac::ElMes_SelectionChanged()
{
    if (m_cargando)
        return;
    // The Shift mark is used up by one selection change, so it cannot extend the range again on a
    // later one.
    const bool extender = m_extender;
    m_extender = false;
    if (opMes->isChecked()) {
        AjustarFechas();
    } else if (opSel->isChecked()) {
        const QDate d = ElMes->selectedDate();
        // The anchor stays put while the range is extended, and min and max allow either
        // direction. With the anchor on the 10th, a shift-click on the 14th gives 10 to 14, and a
        // further one on the 7th gives 7 to 10.
        if (extender && m_ancla.isValid()) {
            m_inicio = std::min(m_ancla, d);
            m_fin = std::max(m_ancla, d);
        } else {
            // A plain choice starts a new range of one day and becomes the anchor for the next
            // shift-click.
            m_ancla = m_inicio = m_fin = d;
        }
        MarcarSeleccion();
    }
}

void EnParMac::MarcarSeleccion()
{
    // A null date clears the format of every day, which removes the previous range before the new
    // one is painted.
    ElMes->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat marca;
    marca.setBackground(palette().highlight());
    marca.setForeground(palette().highlightedText());
    // Both ends are painted. The validity test ends the loop at once if the range has no start.
    for (QDate d = m_inicio; d.isValid() && d <= m_fin; d = d.addDays(1))
        ElMes->setDateTextFormat(d, marca);
}

// ---- Keys and the mouse -----------------------------------------------------------

bool EnParMac::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
        if (o == EntNum) {
            const QString texto = static_cast<QKeyEvent *>(e)->text();
            // Keys without a character, such as the arrows, pass unfiltered. Returning true drops
            // the key before EntNum sees it; text that arrives by other means, such as the paste
            // menu, is judged by ValorNumero on confirming.
            if (texto.size() == 1) {
                int tecla = texto[0].unicode();
                if (!Utiles::FiltraNumero(tecla, GLOB740::SepDecimal))
                    return true;
            }
        } else if (o != frmFch) {
            // Stored now because the view moves the date only after this filter returns, and
            // ElMes_SelectionChanged then reads it.
            m_extender = static_cast<QKeyEvent *>(e)->modifiers() & Qt::ShiftModifier;
        }
        break;
    // Press and release are both noted, so the mark is up to date whichever of them moves the
    // date.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (o != EntNum && o != frmFch)
            m_extender = static_cast<QMouseEvent *>(e)->modifiers() & Qt::ShiftModifier;
        break;
    case QEvent::Enter:
        // Moving over the date panel gives the focus to the chosen option.
        if (o == frmFch) {
            for (QRadioButton *op : {opMes, opSel, opOtr})
                if (op->isChecked())
                    op->setFocus();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}
