/*
 * Moves the barcode settings, flags and PLU entry settings of one Dispositivo into controls and
 * back. cargar fills the controls and guardar writes them to the device it is given; the save and
 * cancel buttons come from the base class and are only placed here. opcionCodigo and digitos keep
 * the dependent boxes in step with the barcode kind and the digit count. They run on the user's
 * changes, and cargar also calls them directly once it has set the values they depend on.
 */
#include "EdiOpsBza.h"

#include "Dispositivo.h"
#include "ReglasOpciones.h"
#include "Utiles.h"

#include "Conversiones.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Creates a named child of padre, which owns it. The compile-time test limits setText to buttons
// and labels: QSpinBox has no such method and would not compile, and a QLineEdit starts empty
// whatever texto holds.
template<class T> T *control(QWidget *padre, const char *nombre, const QString &texto = {})
{
    auto *c = new T(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel>)
        c->setText(texto);
    return c;
}

// The pattern must match the whole text, and it also matches an empty one, so a box may be left
// blank. padre owns the validator.
QRegularExpressionValidator *soloDigitos(QObject *padre)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), padre);
}

} // namespace

EdiOpsBza::EdiOpsBza(QWidget *parent)
    : DialogoDispositivo(QStringLiteral("TXT3949"), QStringLiteral("Cancel"), parent)
{
    setObjectName(QStringLiteral("EdiOpsBza"));

    auto *marcoCB = new QGroupBox(QStringLiteral("TXT3910"), this);
    OpDisaBC = control<QRadioButton>(marcoCB, "OpDisaBC", QStringLiteral("TXT3911"));
    e13 = control<QRadioButton>(marcoCB, "e13", QStringLiteral("TXT3928"));
    e08 = control<QRadioButton>(marcoCB, "e08", QStringLiteral("TXT3929"));
    // The group is created explicitly because cargar reaches it through OpDisaBC->group() to lift
    // the exclusivity for a moment.
    auto *opciones = new QButtonGroup(this);
    for (QRadioButton *b : {OpDisaBC, e13, e08}) {
        opciones->addButton(b);
        // clicked comes from the user's action and not from setChecked, which is why cargar has to
        // call opcionCodigo itself.
        connect(b, &QRadioButton::clicked, this, &EdiOpsBza::opcionCodigo);
    }
    lb3912 = control<QLabel>(marcoCB, "lb3912", QStringLiteral("TXT3912"));
    pfija = control<QLineEdit>(marcoCB, "pfija");
    // The fixed part is a number of the device's row: nine digits always fit.
    pfija->setMaxLength(9);
    pfija->setValidator(soloDigitos(pfija));
    lb3912->setBuddy(pfija);
    lb3913 = control<QLabel>(marcoCB, "lb3913", QStringLiteral("TXT3913"));
    fmato = control<QLineEdit>(marcoCB, "fmato");
    fmato->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    fmato->setMaxLength(ReglasOpciones::LargoFormatoEan13);
    // Typed letters are converted in eventFilter before they get here; the validator also holds
    // for text that arrives otherwise, such as a paste.
    fmato->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[CKIBSOQ]*")), fmato));
    fmato->installEventFilter(this);
    lb3913->setBuddy(fmato);
    auto *cb = new QGridLayout(marcoCB);
    cb->addWidget(OpDisaBC, 0, 0);
    cb->addWidget(e13, 0, 1);
    cb->addWidget(e08, 0, 2);
    cb->addWidget(lb3912, 1, 0);
    cb->addWidget(pfija, 1, 1, 1, 2);
    cb->addWidget(lb3913, 2, 0);
    cb->addWidget(fmato, 2, 1, 1, 2);

    auto *marcoFlags = new QGroupBox(QStringLiteral("TXT3914"), this);
    F_PrLib = control<QCheckBox>(marcoFlags, "F_PrLib", QStringLiteral("TXT3915"));
    F_PrEsp = control<QCheckBox>(marcoFlags, "F_PrEsp", QStringLiteral("TXT3916"));
    F_Devo = control<QCheckBox>(marcoFlags, "F_Devo", QStringLiteral("TXT3917"));
    F_reso = control<QCheckBox>(marcoFlags, "F_reso", QStringLiteral("TXT3918"));
    F_DcSbt = control<QCheckBox>(marcoFlags, "F_DcSbt", QStringLiteral("TXT3919"));
    F_HabilDep = control<QCheckBox>(marcoFlags, "F_HabilDep", QStringLiteral("TXT3938"));
    // Departments are offered only in the languages whose devices have them.
    F_HabilDep->setProperty("Tag", QStringLiteral("VISIBLE:I,F,PL,UK"));
    auto *flags = new QVBoxLayout(marcoFlags);
    for (QCheckBox *c : {F_PrLib, F_PrEsp, F_Devo, F_reso, F_DcSbt, F_HabilDep})
        flags->addWidget(c);

    auto *marcoPlu = new QGroupBox(QStringLiteral("TXT3920"), this);
    auto *lbDig = new QLabel(QStringLiteral("TXT3921"), marcoPlu);
    Digt_plu = control<QSpinBox>(marcoPlu, "Digt_plu");
    // Typed or stepped, the count stays within 2 to 7, so the fixed part
    // keeps 0 to 5 digits.
    Digt_plu->setRange(ReglasOpciones::MinDigitos, ReglasOpciones::DigitosPlu);
    // Set before the connection below, so digitos does not run while the window is still being
    // built.
    Digt_plu->setValue(ReglasOpciones::DigitosPlu);
    lbDig->setBuddy(Digt_plu);
    auto *lbFjo = new QLabel(QStringLiteral("TXT3922"), marcoPlu);
    fjo_plu = control<QLineEdit>(marcoPlu, "fjo_plu");
    fjo_plu->setValidator(soloDigitos(fjo_plu));
    lbFjo->setBuddy(fjo_plu);
    connect(Digt_plu, &QSpinBox::valueChanged, this, &EdiOpsBza::digitos);
    auto *plu = new QGridLayout(marcoPlu);
    plu->addWidget(lbDig, 0, 0);
    plu->addWidget(Digt_plu, 0, 1);
    plu->addWidget(lbFjo, 1, 0);
    plu->addWidget(fjo_plu, 1, 1);

    auto *botones = new QHBoxLayout;
    botones->addWidget(Guardar);
    botones->addWidget(ATodas);
    botones->addWidget(Cancel);

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(marcoCB, 0, 0);
    rejilla->addWidget(marcoFlags, 0, 1, 2, 1);
    rejilla->addWidget(marcoPlu, 1, 0);
    rejilla->addLayout(botones, 2, 0, 1, 2);

    traducir();
}

// With no button checked, as cargar leaves it for an unknown kind, the boxes are shown and the
// format keeps the length limit it already had.
void EdiOpsBza::opcionCodigo()
{
    const bool visible = !OpDisaBC->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{lb3912, lb3913, pfija, fmato})
        w->setVisible(visible);
    if (e13->isChecked())
        fmato->setMaxLength(ReglasOpciones::LargoFormatoEan13);
    else if (e08->isChecked())
        fmato->setMaxLength(ReglasOpciones::LargoFormatoEan8); // cuts the text too
}

// The fixed part gets the digits that the typed count leaves free: with the range of 2 to 7, n = 4
// gives w = 3 and n = 7 gives w = 0. In that last case the limit stays at 1 and the box is closed
// by making it read-only instead.
void EdiOpsBza::digitos(int n)
{
    const int w = ReglasOpciones::DigitosPlu - ReglasOpciones::DigitosValidos(n);
    // The limit goes first and cuts the text itself: when w falls from 3 to 2, "123" is already
    // "12" when AjustarParteFija receives it.
    fjo_plu->setMaxLength(qMax(w, 1));
    fjo_plu->setText(ReglasOpciones::AjustarParteFija(fjo_plu->text(), n));
    fjo_plu->setReadOnly(w == 0);
}

bool EdiOpsBza::eventFilter(QObject *o, QEvent *e)
{
    if (o == fmato && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        // Editing keys and keys without a character pass; letters of the
        // mask go in upper case; any other character is dropped.
        if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() == 127)
            return false;
        const QChar letra = ReglasOpciones::LetraFormato(t[0]);
        // insert replaces the selection and respects the length limit and the validator, as
        // ordinary typing would. The event is then consumed, or the box would add the typed
        // character a second time.
        if (!letra.isNull())
            fmato->insert(QString(letra));
        return true;
    }
    return DialogoDispositivo::eventFilter(o, e);
}

void EdiOpsBza::cargar(Dispositivo &d)
{
    // True for an enabled barcode whose kind is neither 1 (e08) nor 2 (e13), for example CB_Habil
    // set with CB_tpEAN = 3.
    const bool ninguno = d.CB_Habil && d.CB_tpEAN != 1 && d.CB_tpEAN != 2;
    if (ninguno) {
        // A kind with no button: none selected, and the kind is kept on saving.
        auto *grupoBotones = OpDisaBC->group();
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // all three are cleared.
        grupoBotones->setExclusive(false);
        for (QRadioButton *b : {OpDisaBC, e13, e08})
            b->setChecked(false);
        grupoBotones->setExclusive(true);
    } else {
        // The three conditions exclude each other and one of them holds here, so exactly one
        // button ends up checked.
        OpDisaBC->setChecked(!d.CB_Habil);
        e08->setChecked(d.CB_Habil && d.CB_tpEAN == 1);
        e13->setChecked(d.CB_Habil && d.CB_tpEAN == 2);
    }
    pfija->setText(Utiles::LngTexto(d.CB_pFija));
    // Set before opcionCodigo, so the text enters under the limit in force and is cut afterwards
    // if the kind is e08.
    fmato->setText(d.CB_Fmato);
    opcionCodigo();
    F_PrLib->setChecked(d.FG_PrLib);
    F_PrEsp->setChecked(d.FG_PrEsp);
    F_Devo->setChecked(d.FG_Devol);
    F_reso->setChecked(d.FG_Abono);
    F_DcSbt->setChecked(d.FG_DcSbt);
    F_HabilDep->setChecked(d.FG_HabDp);

    // Widened to the full digit count first, so that a limit left by digitos cannot cut the loaded
    // text.
    fjo_plu->setMaxLength(ReglasOpciones::DigitosPlu);
    fjo_plu->setText(ReglasOpciones::ParteFijaInicial(d.PL_pFija, d.PL_digEn));
    // Without the blocker a changed value would run digitos through the signal as well. The direct
    // call below is needed in any case, because setValue emits nothing when the value stays the
    // same.
    const QSignalBlocker bloqueo(Digt_plu);
    Digt_plu->setValue(ReglasOpciones::DigitosValidos(d.PL_digEn));
    digitos(Digt_plu->value());
}

// Writes only the fields this window edits, so the rest of d stays as it was. That matters when
// one window is saved into several devices.
void EdiOpsBza::guardar(Dispositivo &d) const
{
    d.CB_Habil = !OpDisaBC->isChecked();
    // There is no final else: with no button checked CB_tpEAN keeps the value d already has, and
    // CB_Habil above is stored as true.
    if (OpDisaBC->isChecked())
        d.CB_tpEAN = 0;
    else if (e08->isChecked())
        d.CB_tpEAN = 1;
    else if (e13->isChecked())
        d.CB_tpEAN = 2;
    // The fixed part and the format are stored even while OpDisaBC hides their boxes, so disabling
    // the barcode does not erase them.
    d.CB_pFija = Conversiones::CLng(Conversiones::Val(pfija->text()));
    d.CB_Fmato = fmato->text();
    d.FG_PrLib = F_PrLib->isChecked();
    d.FG_PrEsp = F_PrEsp->isChecked();
    d.FG_Devol = F_Devo->isChecked();
    d.FG_Abono = F_reso->isChecked();
    d.FG_DcSbt = F_DcSbt->isChecked();
    d.FG_HabDp = F_HabilDep->isChecked();
    d.PL_digEn = qint16(Digt_plu->value());
    d.PL_pFija = ReglasOpciones::ParteFijaGuardada(fjo_plu->text());
}
