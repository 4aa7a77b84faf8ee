/*
 * Builds the window of a group's advanced options, fills it from the group and writes it back when
 * the user accepts. editar ties the window to a group, copies the values into the controls and
 * chooses between the tabbed pages and the timetable alone; PestanaElegida shows the page of the
 * current tab. AceptarClick checks the timetable before it changes the group, so a refused time
 * leaves the group as it was. The group is held by plain pointer and must stay alive while the
 * window can still be accepted.
 */
#include "AvanGpo.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "EdMatrix.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Grupo.h"
#include "OpcionesAvanzadas.h"
#include "UtilesVentana.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace OpcionesAvanzadas;

namespace {

// Column titles of the timetable.
constexpr int kTxtDe = 4090;
constexpr int kTxtA = 4091;
constexpr int kTxtEan13 = 4092;
constexpr int kTxtEan8 = 4093;
constexpr int kMsgHoraNoValida = 10779;

// Creates a named child control. The constexpr branches let one template serve types that lack
// setText or setTitle: buttons and labels take the text as caption, group boxes as title, and for
// other types it is ignored.
template<class W> W *control(QWidget *padre, const char *nombre, const char *texto = nullptr)
{
    auto *w = new W(padre);
    w->setObjectName(QLatin1String(nombre));
    if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_same_v<W, QLabel>) {
        if (texto)
            w->setText(QLatin1String(texto));
    } else if constexpr (std::is_same_v<W, QGroupBox>) {
        if (texto)
            w->setTitle(QLatin1String(texto));
    }
    return w;
}

QLineEdit *caja(QWidget *padre, const char *nombre, int largo)
{
    auto *c = control<QLineEdit>(padre, nombre);
    c->setMaxLength(largo);
    return c;
}

QLabel *etiqueta(QWidget *padre, int texto)
{
    // The number becomes a four-digit text key, 4014 giving TXT4014. These labels have to exist
    // before TraducirForm goes over the window.
    return new QLabel(QStringLiteral("TXT%1").arg(texto, 4, 10, QLatin1Char('0')), padre);
}

} // namespace

AvanGpo::AvanGpo(QWidget *dueno)
    : VentanaOpcion(dueno)
{
    setObjectName(QStringLiteral("AvanGpo"));
    setWindowTitle(QStringLiteral("TXT4066"));

    tabstr = control<QTabBar>(this, "tabstr");
    tabstr->setUsesScrollButtons(false);
    // The order here fixes each tab's index, and PestanaElegida shows the frame numbered index +
    // 1. Tabs and frames must therefore keep the same order: "ope" has index 2 and belongs to
    // frmAvz[3].
    for (const auto &[texto, clave] : {std::pair{"TXT4006", "tik"},
                                       std::pair{"TXT4019", "bar"},
                                       std::pair{"TXT4024", "ope"},
                                       std::pair{"TXT4055", "hor"}}) {
        const int i = tabstr->addTab(QLatin1String(texto));
        tabstr->setTabData(i, QLatin1String(clave));
    }
    lbHorario = control<QLabel>(this, "lbHorario", "TXT4055");
    // Stands in for the tab bar as a heading, so it stays hidden until editar finds a group for
    // which SonKez is true.
    lbHorario->hide();
    // Element 0 of the array stays null, so that the indexes match the frame numbers 1 to 4.
    for (int i = 1; i <= 4; ++i) {
        frmAvz[std::size_t(i)] = new QFrame(this);
        frmAvz[std::size_t(i)]->setObjectName(QStringLiteral("frmAvz_%1").arg(i));
    }

    // Ticket
    QFrame *f = frmAvz[1];
    TkFch = control<QCheckBox>(f, "TkFch", "TXT4007");
    TkHor = control<QCheckBox>(f, "TkHor", "TXT4008");
    TkDes = control<QCheckBox>(f, "TkDes", "TXT4009");
    TkCam = control<QCheckBox>(f, "TkCam", "TXT4010");
    TkIVA = control<QCheckBox>(f, "TkIVA", "TXT4011");
    TkEur = control<QCheckBox>(f, "TkEur", "TXT4086");
    TkIng = control<QCheckBox>(f, "TkIng", "TXT4087");
    TkLog = control<QCheckBox>(f, "TkLog", "TXT4088");
    TkCop = control<QCheckBox>(f, "TkCop", "TXT4012");
    frmCop = control<QGroupBox>(f, "frmCop");
    TkTpo = caja(frmCop, "TkTpo", 2);
    TkBCRc = control<QCheckBox>(frmCop, "TkBCRc", "TXT4013");
    {
        auto *g = new QGridLayout(f);
        const QList<QCheckBox *> flags{TkFch, TkHor, TkDes, TkCam, TkIVA, TkEur, TkIng, TkLog};
        // The boxes run down columns of four: i = 5 lands in row 1, column 1. Column 2 is left for
        // the copy options.
        for (int i = 0; i < flags.size(); ++i)
            g->addWidget(flags[i], i % 4, i / 4);
        g->addWidget(TkCop, 0, 2);
        auto *c = new QGridLayout(frmCop);
        c->addWidget(etiqueta(frmCop, 4014), 0, 0);
        c->addWidget(TkTpo, 0, 1);
        c->addWidget(TkBCRc, 1, 0, 1, 2);
        g->addWidget(frmCop, 1, 2, 3, 1);
    }

    // Barcodes: rows weight and body, columns EAN-13 and EAN-8.
    f = frmAvz[2];
    e13pe = caja(f, "e13pe", kLargoEan13);
    e08pe = caja(f, "e08pe", kLargoEan8);
    e13cu = caja(f, "e13cu", kLargoEan13);
    e08cu = caja(f, "e08cu", kLargoEan8);
    {
        const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFontMetrics fm(fija);
        // One validator, owned by the frame, serves the four mask boxes. It accepts capitals only;
        // typed keys are converted by the event filter, while pasted text meets just this check.
        auto *validador =
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[CKIBPSOQR]*")), f);
        for (QLineEdit *m : {e13pe, e08pe, e13cu, e08cu}) {
            m->setFont(fija);
            m->setValidator(validador);
            // The width follows each box's own maximum length plus two characters, so caja must
            // have set that length already.
            m->setMinimumWidth(fm.horizontalAdvance(QString(m->maxLength() + 2, u'W')));
            // Sends the box's key presses through eventFilter before the box sees them.
            m->installEventFilter(this);
        }
        auto *g = new QGridLayout(f);
        g->addWidget(new QLabel(GLOB740::CargaTexto(kTxtEan13), f), 0, 1);
        g->addWidget(new QLabel(GLOB740::CargaTexto(kTxtEan8), f), 0, 2);
        g->addWidget(etiqueta(f, 4020), 1, 0);
        g->addWidget(e13pe, 1, 1);
        g->addWidget(e08pe, 1, 2);
        g->addWidget(etiqueta(f, 4021), 2, 0);
        g->addWidget(e13cu, 2, 1);
        g->addWidget(e08cu, 2, 2);
        g->setRowStretch(3, 1);
    }

    // Operating options
    f = frmAvz[3];
    tte = caja(f, "tte", 2);
    tco = caja(f, "tco", 2);
    frmNumeros = control<QGroupBox>(f, "frmNumeros", "TXT4029");
    // The two radio buttons exclude each other because they share frmNumeros as parent; moving one
    // elsewhere would end that.
    prl = control<QRadioButton>(frmNumeros, "prl", "TXT4030");
    cpl = control<QRadioButton>(frmNumeros, "cpl", "TXT4031");
    sat = control<QCheckBox>(f, "sat", "TXT4026");
    bip = control<QCheckBox>(f, "bip", "TXT4025");
    {
        auto *n = new QVBoxLayout(frmNumeros);
        n->addWidget(prl);
        n->addWidget(cpl);
        auto *g = new QGridLayout(f);
        g->addWidget(etiqueta(f, 4027), 0, 0);
        g->addWidget(tte, 0, 1);
        g->addWidget(etiqueta(f, 4028), 1, 0);
        g->addWidget(tco, 1, 1);
        g->addWidget(frmNumeros, 0, 2, 2, 1);
        g->addWidget(sat, 2, 0, 1, 2);
        g->addWidget(bip, 3, 0, 1, 2);
        g->setRowStretch(4, 1);
    }
    for (QLineEdit *c : {TkTpo, tte, tco}) {
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The boxes take two characters, but the width leaves room for four digits and 8 pixels
        // more.
        c->setMaximumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    }

    // Business hours
    f = frmAvz[4];
    Horario = new EdMatrix(f);
    Horario->setObjectName(QStringLiteral("Horario"));
    (new QVBoxLayout(f))->addWidget(Horario);

    Aceptar = control<QPushButton>(this, "Aceptar", "TXT0002");
    Aceptar->setToolTip(QStringLiteral("TXT0012"));
    Cancelar = control<QPushButton>(this, "Cancelar", "TXT0003");
    Utiles::CancelarConEscape(Cancelar);
    Cancelar->setToolTip(QStringLiteral("TXT0013"));

    auto *botones = new QVBoxLayout;
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    botones->addStretch(1);
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(tabstr);
    izquierda->addWidget(lbHorario);
    // All the frames sit in the same column with equal stretch. Hidden widgets take no space in a
    // layout, so the one visible frame fills the area.
    for (int i = 1; i <= 4; ++i)
        izquierda->addWidget(frmAvz[std::size_t(i)], 1);
    auto *todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addLayout(botones);

    // Runs once the controls carry their text keys. The timetable titles set below are loaded
    // through CargaTexto instead.
    GLOB740::TraducirForm(this);

    // The timetable: one row per weekday from the system's first day, an
    // opening and a closing time.
    QVariantList dias;
    for (int d = 1; d <= 7; ++d)
        dias << Conversiones::WeekdayName(d);
    const QVariantList columnas{
        QVariant(QVariantList{GLOB740::CargaTexto(kTxtDe), 0, 7, QStringLiteral("hh:nn")}),
        QVariant(QVariantList{GLOB740::CargaTexto(kTxtA), 0, 7, QStringLiteral("hh:nn")})};
    Horario->Setup(dias, columnas);
    QVariantList cero;
    // Seven rows of two midnight times match the seven days and two columns given to Setup.
    for (int r = 0; r < 7; ++r)
        cero << QVariant(QVariantList{QTime(0, 0), QTime(0, 0)});
    Horario->setMatriz(cero);
    Horario->AutoWidth();
    // The minimum height is nine default rows: the seven days and two rows more.
    Horario->setMinimumSize(Horario->width(),
                            9 * Horario->Grd()->verticalHeader()->defaultSectionSize());

    tabstr->setCurrentIndex(0);
    // currentChanged is not connected yet, so the first page is shown by a direct call.
    PestanaElegida(0);

    connect(tabstr, &QTabBar::currentChanged, this, &AvanGpo::PestanaElegida);
    connect(TkCop, &QCheckBox::toggled, frmCop, &QWidget::setVisible);
    connect(Aceptar, &QPushButton::clicked, this, &AvanGpo::AceptarClick);
    connect(Cancelar, &QPushButton::clicked, this, [this] { Terminar(false); });
}

AvanGpo *AvanGpo::editar(Grupo &gpo, PadreOpciones &dad)
{
    AvanGpo *v = Instancia<AvanGpo>(dad);
    // The pointer has to be set before CopiarGrupo, which reads through it.
    v->m_gpo = &gpo;
    v->CopiarGrupo();
    // Zu4RI groups edit only their timetable; their other options are
    // carried through unchanged.
    const bool kez = gpo.SonKez();
    // Set before any page is chosen, because PestanaElegida does nothing while this flag is true.
    v->m_soloHorario = kez;
    v->tabstr->setVisible(!kez);
    v->lbHorario->setVisible(kez);
    if (kez) {
        // Frame 4 is shown directly, since PestanaElegida returns early in this mode.
        for (int i = 1; i <= 4; ++i)
            v->frmAvz[std::size_t(i)]->setVisible(i == 4);
    } else
        v->PestanaElegida(v->tabstr->currentIndex());
    v->Mostrar(dad);
    return v;
}

// Fills every option control, the hidden ones included. AceptarClick reads them all back whatever
// is visible, so an option left out here would overwrite the group with whatever its control
// happened to hold.
void AvanGpo::CopiarGrupo()
{
    const Grupo &g = *m_gpo;
    TkFch->setChecked(g.TkFch);
    TkHor->setChecked(g.TkHor);
    TkDes->setChecked(g.TkDes);
    TkCam->setChecked(g.TkCam);
    TkIVA->setChecked(g.TkIVA);
    TkEur->setChecked(g.TkEur);
    TkIng->setChecked(g.TkIng);
    TkLog->setChecked(g.TkLog);
    // Euro, ingredients and logo are printed by VRN scales only; the
    // others keep their values unseen.
    for (QCheckBox *c : {TkEur, TkIng, TkLog})
        c->setVisible(g.tipo == 4);
    TkCop->setChecked(g.TkCop);
    TkBCRc->setChecked(g.TkBCR);
    // toggled is not sent when the check box already had this value, so the visibility is set here
    // as well.
    frmCop->setVisible(g.TkCop);
    bip->setChecked(g.bip);
    sat->setChecked(g.sat);
    prl->setChecked(g.prl);
    // Checking cpl is what clears prl: a checked radio button of an exclusive set does not give
    // way to setChecked(false) alone. Only prl is read back on acceptance.
    cpl->setChecked(!g.prl);
    TkTpo->setText(QString::number(g.TkTpo));
    tte->setText(QString::number(g.tte));
    tco->setText(QString::number(g.tco));
    e13pe->setText(g.e13pe);
    e08pe->setText(g.e08pe);
    e13cu->setText(g.e13cu);
    e08cu->setText(g.e08cu);
    Horario->setMatriz(MatrizHorario(g.HoraComer));
}

void AvanGpo::PestanaElegida(int i)
{
    // With the timetable alone in view, a page change would hide it.
    if (m_soloHorario)
        return;
    for (int f = 1; f <= 4; ++f)
        frmAvz[std::size_t(f)]->setVisible(f == i + 1);
}

// Takes over typing in the mask boxes. A key that FiltrarMascara turns into a null character is
// swallowed, backspace goes on to the box, and any other character is inserted here in its
// filtered form.
bool AvanGpo::eventFilter(QObject *o, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto *caja = qobject_cast<QLineEdit *>(o);
        const QString t = static_cast<QKeyEvent *>(ev)->text();
        // Keys without text, such as the arrows, go on to the base class and keep their usual
        // effect.
        if (caja && !t.isEmpty()) {
            // Mask boxes take their letters, in upper case, and backspace.
            const QChar c = FiltrarMascara(t[0]);
            if (c.isNull())
                return true;
            if (c.unicode() == 8)
                return false;
            // insert replaces a selection and respects the box's maximum length and validator.
            // Returning true afterwards keeps the original key from being typed as well.
            caja->insert(QString(c));
            return true;
        }
    }
    return VentanaOpcion::eventFilter(o, ev);
}

void AvanGpo::AceptarClick()
{
    // The time being typed counts (a mnemonic leaves the focus in its
    // cell), and a time that cannot be read is shown to the user, not
    // dropped: the window stays open on it and nothing is taken.
    if (!Horario->AceptarEdicion())
        return;
    const LecturaHorario horario = HorarioDeMatriz(Horario->Matriz());
    // A fila of 0 or more marks the row of a time that could not be read, with columna giving its
    // column.
    if (horario.fila >= 0) {
        // Index 3 is the timetable's tab, and changing to it brings up its frame through
        // currentChanged. In timetable-only mode the frame is already in view.
        if (!m_soloHorario)
            tabstr->setCurrentIndex(3);
        // TextMatrix counts the title rows and columns, so the fixed ones are added.
        // setCurrentCell below counts from the first data cell and takes the plain numbers.
        const QString texto = Horario->TextMatrix(Horario->FixedRows() + horario.fila,
                                                  Horario->FixedCols() + horario.columna);
        Dialogos::MsgBox(GLOB740::CargaTexto(kMsgHoraNoValida).replace(u'#', texto.trimmed()),
                         Dialogos::vbExclamation);
        Horario->Grd()->setCurrentCell(horario.fila, horario.columna);
        Horario->Grd()->setFocus();
        return;
    }
    // No check follows from here on, so the group receives all its options together.
    Grupo &g = *m_gpo;
    g.TkFch = TkFch->isChecked();
    g.TkHor = TkHor->isChecked();
    g.TkDes = TkDes->isChecked();
    g.TkCam = TkCam->isChecked();
    g.TkIVA = TkIVA->isChecked();
    g.TkEur = TkEur->isChecked();
    g.TkIng = TkIng->isChecked();
    g.TkLog = TkLog->isChecked();
    g.TkCop = TkCop->isChecked();
    g.TkBCR = TkBCRc->isChecked();
    g.bip = bip->isChecked();
    g.sat = sat->isChecked();
    g.prl = prl->isChecked();
    g.TkTpo = NumeroInicial(TkTpo->text());
    g.e13pe = e13pe->text();
    g.e08pe = e08pe->text();
    g.e13cu = e13cu->text();
    g.e08cu = e08cu->text();
    g.tte = NumeroInicial(tte->text());
    g.tco = NumeroInicial(tco->text());
    g.HoraComer = horario.horario;
    // Comes last, so the group is complete before the window reports acceptance. Cancelar reports
    // false without touching the group.
    Terminar(true);
}
