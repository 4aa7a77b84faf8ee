// The macro editor's selectors and parameter panels: the class and verb
// lists, which controls each verb shows or enables, and the conversions
// between the panel and a task record.

#include "Edimacr.h"

#include "ControlesMacro.h"
#include "Conversiones.h"
#include "Glob740Idioma.h"
#include "Literal.h"
#include "Macros.h"
#include "Nombrados.h"
#include "Utiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// A run-time mark: the sign and exactly one more character ("%1", "#F").
bool esMarca(const QString &t, QChar signo)
{
    // The length is tested first, so an empty text is never indexed. "%1" passes; "%" and "%12" do
    // not.
    return t.size() == 2 && t[0] == signo;
}

// An element as the text boxes show it: dates as the files write them.
QString textoValor(const QVariant &v)
{
    // A null date is kept away from TextoFecha and takes the general path below.
    if ((v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) && !v.isNull())
        return Macros::TextoFecha(v.toDateTime());
    return Utiles::VarTexto(v);
}

// Reads a stored flag in whatever form the record holds it: Empty and Null are false, text goes
// through TextoBool, and a number is true unless it is 0.
bool bandera(const QVariant &v)
{
    if (Conversiones::EsVacio(v) || Conversiones::EsNulo(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString)
        return Utiles::TextoBool(v.toString());
    return Utiles::VarNumero(v) != 0;
}

// The code typed in desde or hasta: a run-time mark as text, otherwise the
// number the text starts with.
QVariant codigoDe(const QString &t)
{
    if (esMarca(t, u'%'))
        return t;
    return Macros::ValorNumero(t);
}

// A from or to date of BORRAR and SELECCIONAR: a date, or a date mark; an
// invalid value otherwise.
QVariant fechaOMarca(const QString &t)
{
    const QDateTime f = Macros::LeerFecha(t);
    if (f.isValid())
        return f;
    if (esMarca(t, u'#'))
        return t;
    // PanelATarea recognises the refusal by isValid() being false.
    return {};
}

// Checks the wanted button instead of unchecking the other, since Qt does not let the checked
// button of an exclusive set be unchecked directly.
void marcar(QRadioButton *si, QRadioButton *no, bool valor)
{
    (valor ? si : no)->setChecked(true);
}

// The frame is created without a parent; addWidget hands it to the stack, which owns it from then
// on.
QFrame *panel(QStackedWidget *pila, int i)
{
    auto *f = new QFrame;
    f->setObjectName(u"Marcodat_%1"_s.arg(i));
    pila->addWidget(f);
    return f;
}

} // namespace

// Needs Paneles, tipo and clase to exist already. The change signals are connected at the end, so
// setting up the controls does not count as an edit.
void Edimacr::CrearPaneles()
{
    // Pages are added in class order, so class c is on page c - 1; clase_Click depends on this.
    for (int i = 0; i < 6; ++i)
        Marcodat[std::size_t(i)] = panel(Paneles, i);

    // 0 TAREA
    QFrame *p = Marcodat[0];
    label1 = Control<QLabel>(p, u"label1"_s, u"TXT3709"_s);
    destino = Control<QLineEdit>(p, u"destino"_s);
    label1->setBuddy(destino);
    // Radio buttons exclude each other within one parent. Each pair has its own group box so that
    // choosing in one does not clear the other.
    frmTM = Control<QGroupBox>(p, u"frmTM"_s);
    todos = Control<QRadioButton>(frmTM, u"todos"_s, u"TXT3711"_s);
    Modificados = Control<QRadioButton>(frmTM, u"Modificados"_s, u"TXT3712"_s);
    auto *ltm = new QHBoxLayout(frmTM);
    ltm->addWidget(todos);
    ltm->addWidget(Modificados);
    frOpt = Control<QGroupBox>(p, u"frOpt"_s);
    opCompleta = Control<QRadioButton>(frOpt, u"opCompleta"_s, u"TXT3728"_s);
    opOptimizada = Control<QRadioButton>(frOpt, u"opOptimizada"_s, u"TXT3729"_s);
    auto *lop = new QHBoxLayout(frOpt);
    lop->addWidget(opCompleta);
    lop->addWidget(opOptimizada);
    ConPrn = Control<QCheckBox>(p, u"ConPrn"_s, u"TXT3710"_s);
    lbDd = Control<QLabel>(p, u"lbDd"_s, u"TXT0004"_s);
    desde = Control<QLineEdit>(p, u"desde"_s);
    lbDd->setBuddy(desde);
    lbHt = Control<QLabel>(p, u"lbHt"_s, u"TXT0005"_s);
    hasta = Control<QLineEdit>(p, u"hasta"_s);
    lbHt->setBuddy(hasta);
    auto *l0 = new QGridLayout(p);
    l0->addWidget(label1, 0, 0);
    l0->addWidget(destino, 0, 1);
    l0->addWidget(frmTM, 1, 0, 1, 2);
    l0->addWidget(frOpt, 2, 0, 1, 2);
    l0->addWidget(ConPrn, 3, 0, 1, 2);
    l0->addWidget(lbDd, 4, 0);
    l0->addWidget(desde, 4, 1);
    l0->addWidget(lbHt, 5, 0);
    l0->addWidget(hasta, 5, 1);
    l0->setRowStretch(6, 1);
    // These are the three boxes that Normalizar knows how to rewrite.
    for (QLineEdit *c : {destino, desde, hasta})
        c->installEventFilter(this);

    // 1 SESIÓN
    p = Marcodat[1];
    Label5 = Control<QLabel>(p, u"Label5"_s, u"TXT3713"_s);
    NomTot = Control<QLineEdit>(p, u"NomTot"_s);
    Label5->setBuddy(NomTot);
    // This pair belongs to the panel itself and the next one to SSFrame1, which keeps the two
    // choices independent.
    UnoSolo = Control<QRadioButton>(p, u"UnoSolo"_s, u"TXT3714"_s);
    losPrecisos = Control<QRadioButton>(p, u"losPrecisos"_s, u"TXT3715"_s);
    SSFrame1 = Control<QGroupBox>(p, u"SSFrame1"_s);
    sustituyendo = Control<QRadioButton>(SSFrame1, u"sustituyendo"_s, u"TXT3716"_s);
    acumulando = Control<QRadioButton>(SSFrame1, u"acumulando"_s, u"TXT3717"_s);
    auto *lss = new QHBoxLayout(SSFrame1);
    lss->addWidget(sustituyendo);
    lss->addWidget(acumulando);
    auto *l1 = new QGridLayout(p);
    l1->addWidget(Label5, 0, 0);
    l1->addWidget(NomTot, 0, 1);
    l1->addWidget(UnoSolo, 1, 0, 1, 2);
    l1->addWidget(losPrecisos, 2, 0, 1, 2);
    l1->addWidget(SSFrame1, 3, 0, 1, 2);
    l1->setRowStretch(4, 1);

    // 2 CONTROL
    p = Marcodat[2];
    Label6 = Control<QLabel>(p, u"Label6"_s, u"TXT3718"_s);
    retrys = Control<QLineEdit>(p, u"retrys"_s);
    Label6->setBuddy(retrys);
    borrarFallos = Control<QRadioButton>(p, u"borrarFallos"_s, u"TXT3719"_s);
    Esperarse = Control<QRadioButton>(p, u"Esperarse"_s, u"TXT3720"_s);
    auto *l2 = new QGridLayout(p);
    l2->addWidget(Label6, 0, 0);
    l2->addWidget(retrys, 0, 1);
    l2->addWidget(borrarFallos, 1, 0, 1, 2);
    l2->addWidget(Esperarse, 2, 0, 1, 2);
    l2->setRowStretch(3, 1);

    // 3 PERIODOS
    p = Marcodat[3];
    Label11 = Control<QLabel>(p, u"Label11"_s, u"TXT3704"_s);
    TpoP = Control<QComboBox>(p, u"TpoP"_s);
    Label11->setBuddy(TpoP);
    lbPf1 = Control<QLabel>(p, u"lbPf1"_s, u"TXT0004"_s);
    fch1P = Control<QLineEdit>(p, u"fch1P"_s);
    lbPf1->setBuddy(fch1P);
    lbPff = Control<QLabel>(p, u"lbPff"_s, u"TXT0005"_s);
    fchFP = Control<QLineEdit>(p, u"fchFP"_s);
    lbPff->setBuddy(fchFP);
    Label12 = Control<QLabel>(p, u"Label12"_s, u"TXT3705"_s);
    descP = Control<QLineEdit>(p, u"descP"_s);
    Label12->setBuddy(descP);
    auto *l3 = new QGridLayout(p);
    l3->addWidget(Label11, 0, 0);
    l3->addWidget(TpoP, 0, 1);
    l3->addWidget(lbPf1, 1, 0);
    l3->addWidget(fch1P, 1, 1);
    l3->addWidget(lbPff, 2, 0);
    l3->addWidget(fchFP, 2, 1);
    l3->addWidget(Label12, 3, 0);
    l3->addWidget(descP, 3, 1);
    l3->setRowStretch(4, 1);

    // 4 EXPORTAR
    p = Marcodat[4];
    SSFrame2 = Control<QGroupBox>(p, u"SSFrame2"_s, u"TXT3707"_s);
    fmtQT7 = Control<QRadioButton>(SSFrame2, u"fmtQT7"_s, u"TXT3730"_s);
    fmtQTM = Control<QRadioButton>(SSFrame2, u"fmtQTM"_s, u"TXT3731"_s);
    // One format is checked from the start, before toggled is connected. PanelATarea stores only
    // whether fmtQTM is checked, so this default is saved as false.
    fmtQT7->setChecked(true);
    auto *lfm = new QHBoxLayout(SSFrame2);
    lfm->addWidget(fmtQT7);
    lfm->addWidget(fmtQTM);
    BorrDesp = Control<QCheckBox>(p, u"BorrDesp"_s, u"TXT3708"_s);
    Label13 = Control<QLabel>(p, u"Label13"_s, u"TXT3706"_s);
    AxDno = Control<QLineEdit>(p, u"AxDno"_s);
    Label13->setBuddy(AxDno);
    auto *l4 = new QGridLayout(p);
    l4->addWidget(SSFrame2, 0, 0, 1, 2);
    l4->addWidget(BorrDesp, 1, 0, 1, 2);
    l4->addWidget(Label13, 2, 0);
    l4->addWidget(AxDno, 2, 1);
    l4->setRowStretch(3, 1);

    // 5 NOPER
    p = Marcodat[5];
    Label4 = Control<QLabel>(p, u"Label4"_s, u"TXT3721"_s);
    Comentario = Control<QLineEdit>(p, u"Comentario"_s);
    Label4->setBuddy(Comentario);
    auto *l5 = new QGridLayout(p);
    l5->addWidget(Label4, 0, 0);
    l5->addWidget(Comentario, 0, 1);
    l5->setRowStretch(1, 1);

    for (QLineEdit *c : {NomTot, descP, AxDno})
        ControlesMacro::SinComas(c);

    // textChanged also fires for setText, not only for typing, which is why TareaAPanel raises
    // Cargando while it fills the boxes. descP is left out because it has a slot of its own below.
    for (QLineEdit *c : {destino, desde, hasta, NomTot, retrys, Comentario, fch1P, fchFP, AxDno})
        connect(c, &QLineEdit::textChanged, this, &Edimacr::MarcarCambio);
    // Switching a pair toggles both buttons, so MarcarCambio is called twice for one choice and
    // has to bear repetition.
    for (QRadioButton *o : {todos,
                            Modificados,
                            opCompleta,
                            opOptimizada,
                            UnoSolo,
                            losPrecisos,
                            sustituyendo,
                            acumulando,
                            borrarFallos,
                            Esperarse,
                            fmtQT7,
                            fmtQTM})
        connect(o, &QRadioButton::toggled, this, &Edimacr::MarcarCambio);
    for (QCheckBox *c : {ConPrn, BorrDesp})
        connect(c, &QCheckBox::toggled, this, &Edimacr::MarcarCambio);
    connect(descP, &QLineEdit::textChanged, this, &Edimacr::descP_Change);
    // activated reports only the user's choices. Code that changes tipo or clase must go through
    // ElegirTipo or ElegirClase, which run the slot themselves.
    connect(tipo, &QComboBox::activated, this, &Edimacr::tipo_Click);
    connect(clase, &QComboBox::activated, this, &Edimacr::clase_Click);
    connect(TpoP, &QComboBox::activated, this, &Edimacr::TpoP_Click);
}

// ---- Kinds and positions ---------------------------------------------------------

int Edimacr::Indice(int Tipo) const
{
    using namespace GLOB740;
    // The verb list is three ranges of kinds laid end to end: Tx, Rx, RxDoc. With, say, t = 10 and
    // r = 5, the first Rx kind stands at position 10 and the first RxDoc kind at 15.
    const int t = UltimoTx - PrimerTx + 1;
    const int r = UltimoRx - PrimerRx + 1;
    if (Tipo >= PrimerTx && Tipo <= UltimoTx)
        return Tipo - PrimerTx;
    if (Tipo >= PrimerRx && Tipo <= UltimoRx)
        return Tipo - PrimerRx + t;
    // When the language has no such kinds the last one lies below the first, the test cannot hold,
    // and the answer is -1.
    if (Tipo >= PrimerRxDoc && Tipo <= UltimoRxDoc)
        return Tipo - PrimerRxDoc + t + r;
    return -1;
}

// The inverse of Indice; the order of the ranges must be the same in both, or a saved task would
// reopen under another verb.
int Edimacr::TareaIx(int Posicion) const
{
    using namespace GLOB740;
    const int t = UltimoTx - PrimerTx + 1;
    const int r = UltimoRx - PrimerRx + 1;
    const int d = std::max(0, UltimoRxDoc - PrimerRxDoc + 1);
    // A combo box without a selection gives -1, which would otherwise pass the next test and yield
    // the number before PrimerTx.
    if (Posicion < 0)
        return 0;
    if (Posicion < t)
        return PrimerTx + Posicion;
    if (Posicion < t + r)
        return PrimerRx + Posicion - t;
    if (Posicion < t + r + d)
        return PrimerRxDoc + Posicion - t - r;
    // 0 both ends the filling loop in tipo_Click and makes PanelATarea refuse the panel.
    return 0;
}

bool Edimacr::PeriodoOtros() const
{
    // Kinds are stored as position plus one, so this is kind 5. Reordering the entries of TpoP
    // would change what the test means.
    return TpoP->currentIndex() == 4;
}

// ---- Choosing a class, a verb, a period kind -------------------------------------

void Edimacr::ElegirTipo(int Posicion)
{
    // Posicion is the class minus one, and -1 means none. The slot refills clase, so a verb can
    // only be chosen after this call.
    tipo->setCurrentIndex(Posicion);
    tipo_Click();
}

void Edimacr::ElegirClase(int Posicion)
{
    // -1, which Indice gives for an unlisted kind, leaves no verb selected; for TAREA, clase_Click
    // then finds kind 0 and hides the optional controls.
    clase->setCurrentIndex(Posicion);
    clase_Click();
}

void Edimacr::tipo_Click()
{
    // Classes count from 1, so 0 here means that none is chosen; the verb list then stays empty.
    const int c = tipo->currentIndex() + 1;
    clase->clear();
    switch (c) {
    case Macros::ClaseTarea:
        // Filling by position until TareaIx gives 0 keeps each entry where Indice will look for
        // it.
        for (int i = 0; TareaIx(i) != 0; ++i)
            clase->addItem(LITERAL::VerboTarea(TareaIx(i)));
        break;
    case Macros::ClaseSesion:
        // Outside TAREA the verb is read back as position plus one, so verbs must be added in
        // numeric order starting at 1.
        for (int v = 1; v <= 3; ++v)
            clase->addItem(LITERAL::VerboSesion(v));
        break;
    case Macros::ClaseControl:
        clase->addItem(LITERAL::VerboControl(Macros::ControlEspera));
        break;
    case Macros::ClasePeriodos:
        for (int v = 1; v <= 9; ++v)
            clase->addItem(LITERAL::VerboPeriodo(v));
        break;
    case Macros::ClaseExportar:
        clase->addItem(LITERAL::VerboExportar(Macros::ExportarTotaliza));
        break;
    case Macros::ClaseNoper:
        // NOPER has no verbs. One blank entry still gives clase a valid position, so the common
        // step below applies to it too.
        clase->addItem(QString());
        Paneles->setCurrentIndex(5);
        break;
    default:
        break;
    }
    // Picks the first verb at once, so the panel matches the class without a second click.
    // TareaAPanel then replaces this choice with the stored verb.
    if (clase->count() > 0)
        ElegirClase(0);
    // clase_Click has already reported the change when there was a verb to choose; this call
    // covers the empty list.
    MarcarCambio();
}

void Edimacr::clase_Click()
{
    const int c = tipo->currentIndex() + 1;
    // With no class chosen the page last shown stays in place.
    if (c >= 1)
        Paneles->setCurrentIndex(c - 1);
    const int v = clase->currentIndex() + 1;
    switch (c) {
    case Macros::ClaseTarea: {
        const int k = TareaIx(clase->currentIndex());
        const bool codigos = k == 1 || k == 11 || k == 16;
        frmTM->setVisible(k == 1 || k == 11);
        frOpt->setVisible(k == 16);
        for (QWidget *w : std::initializer_list<QWidget *>{desde, hasta, lbDd, lbHt})
            w->setVisible(codigos);
        ConPrn->setVisible(k == 6);
        if (codigos) {
            // Choosing such a verb resets the range to its full width, over anything typed before.
            // Loading a record must therefore fill these boxes after the verb is chosen.
            desde->setText(u"0000000"_s);
            hasta->setText(u"9999999"_s);
        }
        break;
    }
    case Macros::ClaseSesion: {
        // The controls are disabled, not hidden, for the other verbs, for which PanelATarea stores
        // nothing beyond class and verb.
        const bool cerrar = v == Macros::SesionCerrar;
        for (QWidget *w : std::initializer_list<QWidget *>{
                 NomTot, UnoSolo, losPrecisos, acumulando, sustituyendo})
            w->setEnabled(cerrar);
        break;
    }
    case Macros::ClaseControl: {
        const bool espera = v == Macros::ControlEspera;
        for (QWidget *w : std::initializer_list<QWidget *>{retrys, borrarFallos, Esperarse})
            w->setEnabled(espera);
        break;
    }
    case Macros::ClasePeriodos:
        // These numbers must cover the verbs for which PanelATarea reads the kind, the dates and
        // the description under their named constants. A verb missing here would need values that
        // the user cannot type.
        TpoP->setEnabled(v == 1 || v == 2 || v == 4 || v == 6 || v == 9);
        fch1P->setEnabled(v == 1 || v == 2 || v == 4);
        fchFP->setEnabled(v == 1 || v == 2 || v == 4);
        descP->setEnabled(v == 1);
        break;
    default:
        break;
    }
    MarcarCambio();
}

void Edimacr::TpoP_Click()
{
    if (Cargando)
        return;
    MarcarCambio();
    // The last date of CREAR is typed only for a free range; for the other
    // kinds it follows from the first.
    const int v = clase->currentIndex() + 1;
    // For CREAR, position 0 locks the last date and position 4 opens it. BORRAR and SELECCIONAR
    // need both dates whatever the kind.
    fchFP->setEnabled(PeriodoOtros() || v == Macros::PeriodoBorrar ||
                      v == Macros::PeriodoSeleccionar);
}

void Edimacr::LimpiarTextos()
{
    // The PERIODOS boxes are not in this list, because TareaAPanel writes all three of them, empty
    // or not, whenever it loads a record of that class.
    for (QLineEdit *c : {destino, desde, hasta, NomTot, retrys, Comentario})
        c->clear();
}

void Edimacr::Normalizar(QLineEdit *Caja)
{
    const QString t = Caja->text();
    QString n = t;
    // destino is rewritten only when it is a number, so "ALL" and marks stay as typed. A box other
    // than destino is taken for a code box and gets 7 digits instead of 4.
    if (Caja == destino) {
        if (Macros::EsNumero(t))
            n = Macros::TextoCeros(Macros::ValorNumero(t), 4);
    } else if (!esMarca(t, u'%')) {
        // A code is its leading number; a run-time mark stays as typed.
        n = Macros::TextoCeros(Macros::ValorNumero(t), 7);
    }
    // Writing back only a different text avoids a textChanged, and so a reported change, for a box
    // that already had its final form.
    if (n != t)
        Caja->setText(n);
}

// ---- Panel and record ------------------------------------------------------------

bool Edimacr::PanelATarea(QVariant &Registro)
{
    // Starts with every element Empty and works on this local list. Registro is assigned only
    // where the method returns true, so a refusal leaves the caller's record as it was.
    QVariantList r(Macros::kElementosTarea);
    const int c = tipo->currentIndex() + 1;
    if (c < 1) {
        // No class chosen: the line stays empty.
        Registro = QVariant(r);
        return true;
    }
    r[0] = c;
    const int v = clase->currentIndex() + 1;
    switch (c) {
    case Macros::ClaseTarea: {
        const int k = TareaIx(clase->currentIndex());
        // A kind the language does not list has no verb: kind 0 is no task.
        if (k == 0)
            return false;
        // TAREA stores the kind itself, not the position as the other classes do, so the record
        // does not depend on how the verb list is laid out.
        r[1] = k;
        const QString d = destino->text();
        // Three forms are accepted, tried in this order: a number, a "%" mark, and ALL in any mix
        // of case, stored in capitals. Other text refuses the panel.
        if (Macros::EsNumero(d))
            r[2] = Macros::ValorNumero(d);
        else if (esMarca(d, u'%'))
            r[2] = d;
        else if (d.toUpper() == u"ALL"_s)
            r[2] = u"ALL"_s;
        else
            return false;
        if (k == 1 || k == 11 || k == 16) {
            r[3] = k == 16 ? opCompleta->isChecked() : todos->isChecked();
            r[4] = codigoDe(desde->text());
            r[5] = codigoDe(hasta->text());
        } else if (k == 6) {
            r[3] = ConPrn->isChecked();
        }
        break;
    }
    case Macros::ClaseSesion:
        r[1] = v;
        if (v == Macros::SesionCerrar) {
            r[2] = NomTot->text();
            r[3] = UnoSolo->isChecked();
            r[4] = sustituyendo->isChecked();
        }
        break;
    case Macros::ClaseControl:
        r[1] = v;
        if (v == Macros::ControlEspera) {
            r[2] = Macros::ValorNumero(retrys->text());
            r[3] = borrarFallos->isChecked();
        }
        break;
    case Macros::ClasePeriodos:
        r[1] = v;
        switch (v) {
        case Macros::PeriodoCrear:
            // Without a kind the period would be of kind 0, which no file
            // can say.
            if (TpoP->currentIndex() < 0)
                return false;
            // The period goes into one element as a value of its own, which TareaAPanel takes
            // apart again. A Null result is refused after the inner switch.
            r[2] = Macros::PeriodoDeControles(TpoP->currentIndex(), fch1P->text(), fchFP->text());
            r[3] = descP->text();
            break;
        case Macros::PeriodoBorrar:
        case Macros::PeriodoSeleccionar:
            // Position 4 is stored as kind 5; TareaAPanel subtracts the one again.
            r[2] = TpoP->currentIndex() + 1;
            r[3] = fechaOMarca(fch1P->text());
            r[4] = fechaOMarca(fchFP->text());
            // Both ends are required: a range with only one usable date or mark is refused, not
            // stored half open.
            if (!r[3].isValid() || !r[4].isValid())
                return false;
            break;
        case Macros::PeriodoAcumular:
        case Macros::PeriodoDesacumular:
            r[2] = TpoP->currentIndex() + 1;
            break;
        default:
            break;
        }
        // Meant for the period built for CREAR; the other verbs put a number here or leave the
        // element Empty.
        if (Conversiones::EsNulo(r[2]))
            return false;
        break;
    case Macros::ClaseExportar:
        r[1] = v;
        r[2] = fmtQTM->isChecked();
        r[3] = BorrDesp->isChecked();
        r[4] = AxDno->text();
        break;
    case Macros::ClaseNoper:
        // The comment takes the element in which the other classes keep their verb, so r[1] must
        // not be read as a number without looking at the class first.
        r[1] = Comentario->text();
        break;
    default:
        break;
    }
    Registro = QVariant(r);
    return true;
}

void Edimacr::TareaAPanel(const QVariant &Registro)
{
    // Filling the controls fires the same signals as typing. The flag marks these as loading, and
    // both ways out must lower it again.
    Cargando = true;
    LimpiarTextos();
    // A value that is no list is treated like an empty record, the one at the end of the task
    // list.
    QVariantList r =
        Registro.typeId() == QMetaType::QVariantList ? Registro.toList() : QVariantList();
    // The size is tested before the first element is read. An empty line clears both selectors but
    // leaves the page shown as it is.
    if (r.isEmpty() || Conversiones::EsVacio(r[0]) || Conversiones::EsNulo(r[0])) {
        tipo->setCurrentIndex(-1);
        clase->setCurrentIndex(-1);
        Cargando = false;
        EnfocarLista();
        return;
    }
    // Short records are padded with Empty values, so the cases below can read up to r[5] without
    // testing the size.
    while (r.size() < Macros::kElementosTarea)
        r.append(QVariant());
    const int c = Utiles::VarEntero(r[0]);
    // The class comes first because it refills clase and selects its first verb; the stored verb
    // is chosen in the cases below.
    ElegirTipo(c - 1);
    const int v = Utiles::VarEntero(r[1]);
    switch (c) {
    case Macros::ClaseTarea:
        // The stored kind is turned into a list position. The boxes are filled only afterwards,
        // since choosing the verb puts the full range into desde and hasta.
        ElegirClase(Indice(v));
        destino->setText(Macros::TextoCeros(r[2], 4));
        if (v == 1 || v == 11 || v == 16) {
            if (v == 16)
                marcar(opCompleta, opOptimizada, bandera(r[3]));
            else
                marcar(todos, Modificados, bandera(r[3]));
            desde->setText(Macros::TextoCeros(r[4], 7));
            hasta->setText(Macros::TextoCeros(r[5], 7));
        } else if (v == 6) {
            ConPrn->setChecked(bandera(r[3]));
        }
        break;
    case Macros::ClaseSesion:
        ElegirClase(v - 1);
        if (v == Macros::SesionCerrar) {
            NomTot->setText(textoValor(r[2]));
            marcar(UnoSolo, losPrecisos, bandera(r[3]));
            marcar(sustituyendo, acumulando, bandera(r[4]));
        }
        break;
    case Macros::ClaseControl:
        ElegirClase(v - 1);
        if (v == Macros::ControlEspera) {
            retrys->setText(textoValor(r[2]));
            marcar(borrarFallos, Esperarse, bandera(r[3]));
        }
        break;
    case Macros::ClasePeriodos: {
        ElegirClase(v - 1);
        QString f1, fF, d;
        int k = 0;
        switch (v) {
        case Macros::PeriodoCrear: {
            // For CREAR the third element is itself a list: kind, first date, last date. A value
            // of another type counts as kind 0 with no dates.
            const QVariantList p =
                r[2].typeId() == QMetaType::QVariantList ? r[2].toList() : QVariantList();
            k = p.isEmpty() ? 0 : Utiles::VarEntero(p[0]);
            // Has to come before the last date is read, because PeriodoOtros looks at the combo
            // box. With kind 5 the position is 4 and the last date is shown; with kind 1 it is 0
            // and the box stays empty.
            TpoP->setCurrentIndex(k - 1);
            f1 = p.size() > 1 ? textoValor(p[1]) : QString();
            fF = PeriodoOtros() && p.size() > 2 ? textoValor(p[2]) : QString();
            d = textoValor(r[3]);
            break;
        }
        case Macros::PeriodoBorrar:
        case Macros::PeriodoSeleccionar:
            k = Utiles::VarEntero(r[2]);
            f1 = textoValor(r[3]);
            fF = textoValor(r[4]);
            break;
        case Macros::PeriodoAcumular:
        case Macros::PeriodoDesacumular:
            k = Utiles::VarEntero(r[2]);
            break;
        default:
            break;
        }
        // Kinds 1 to 5 become positions 0 to 4; a kind outside that range selects nothing.
        TpoP->setCurrentIndex(k >= 1 && k <= 5 ? k - 1 : -1);
        // Written for every verb of the class: what the verb does not use is an empty text here,
        // which removes what the previous task left in the box.
        fch1P->setText(f1);
        fchFP->setText(fF);
        descP->setText(d);
        break;
    }
    case Macros::ClaseExportar:
        ElegirClase(v - 1);
        if (v == Macros::ExportarTotaliza) {
            // The arguments are in the opposite order to the buttons on the panel, since a stored
            // true means fmtQTM.
            marcar(fmtQTM, fmtQT7, bandera(r[2]));
            BorrDesp->setChecked(bandera(r[3]));
            AxDno->setText(textoValor(r[4]));
        }
        break;
    case Macros::ClaseNoper:
        // ElegirTipo has already selected the blank verb and the page, so only the text remains to
        // be set; v has no meaning for this class.
        Comentario->setText(textoValor(r[1]));
        break;
    default:
        break;
    }
    // Lowered before EnfocarLista, as in the early return, so that step no longer runs as part of
    // the loading.
    Cargando = false;
    EnfocarLista();
}
