/*
 * Builds the editor for one channel's modem commands and lets it be accepted only when its three
 * numbers parse. The opener writes into the public controls, runs the dialog and reads them back,
 * so nothing here touches the channel record. The first command is put in form when its field is
 * left, the further ones when they join the list. The numbers are checked on leaving a field and
 * again in Acepto_Click, with the same limits that the getters use.
 */
#include "ATModf.h"

#include "AjustesComm.h"
#include "Controles.h"
#include "Glob740Traducir.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <limits>

using VentanasCanal::Boton;
using VentanasCanal::CampoTexto;

namespace {

const QString kAT = QStringLiteral("AT");

// The test is case-sensitive: "Z" becomes "ATZ", "ATZ" stays as it is and an empty text becomes
// "AT". Applying it twice changes nothing more.
QString conAT(const QString &comando)
{
    return comando.startsWith(kAT) ? comando : kAT + comando;
}

QLabel *etiqueta(QWidget *padre, const char *tag, QWidget *companero)
{
    auto *l = new QLabel(QLatin1String(tag), padre);
    l->setObjectName(QStringLiteral("lb") + companero->objectName());
    l->setBuddy(companero);
    return l;
}

// The attempts are stored as qint16, so 40000 is refused in that field (limit 32767) but fits
// either wait.
qint32 maximo(const QLineEdit *c, const QLineEdit *intentos)
{
    return c == intentos ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
}

} // namespace

ATModf::ATModf(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ATModf"));
    setWindowTitle(QStringLiteral("TXT1108"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ini0 = CampoTexto(this, QStringLiteral("ini0"));
    inix = new QListWidget(this);
    inix->setObjectName(QStringLiteral("inix"));
    // Several lines can be selected at once; Command4_Click and mover both work on the whole
    // selection.
    inix->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bfinix = CampoTexto(this, QStringLiteral("bfinix"));
    Command2 = Boton(this, QStringLiteral("Command2"), QStringLiteral("TXT1102"));
    Command4 = Boton(this, QStringLiteral("Command4"), QStringLiteral("TXT1103"));
    movup = Boton(this, QStringLiteral("movup"));
    movup->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    movdn = Boton(this, QStringLiteral("movdn"));
    movdn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Pfijo = CampoTexto(this, QStringLiteral("Pfijo"));
    Espe = CampoTexto(this, QStringLiteral("Espe"));
    try_ = CampoTexto(this, QStringLiteral("try"));
    txHang = CampoTexto(this, QStringLiteral("txHang"));
    Acepto = Boton(this, QStringLiteral("Acepto"), QStringLiteral("TXT0002"));
    cancelo = Boton(this, QStringLiteral("cancelo"), QStringLiteral("TXT0003"));
    auto *lbMover = new QLabel(QStringLiteral("TXT1104"), this);
    lbMover->setObjectName(QStringLiteral("lbMover"));

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(etiqueta(this, "TXT1100", ini0), 0, 0);
    rejilla->addWidget(ini0, 0, 1, 1, 2);
    rejilla->addWidget(inix, 1, 1, 4, 1);
    rejilla->addWidget(Command4, 1, 2);
    auto *mover = new QHBoxLayout;
    mover->addWidget(lbMover);
    mover->addWidget(movup);
    mover->addWidget(movdn);
    rejilla->addLayout(mover, 2, 2);
    rejilla->addWidget(bfinix, 5, 1);
    rejilla->addWidget(Command2, 5, 2);
    rejilla->addWidget(etiqueta(this, "TXT1101", Pfijo), 6, 0);
    rejilla->addWidget(Pfijo, 6, 1, 1, 2);
    rejilla->addWidget(etiqueta(this, "TXT1105", Espe), 7, 0);
    rejilla->addWidget(Espe, 7, 1);
    rejilla->addWidget(etiqueta(this, "TXT1106", try_), 8, 0);
    rejilla->addWidget(try_, 8, 1);
    rejilla->addWidget(etiqueta(this, "TXT1107", txHang), 9, 0);
    rejilla->addWidget(txHang, 9, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    rejilla->addLayout(botones, 10, 0, 1, 3);

    // Enter moves the focus on and can also finish the edit, so the slot may run twice for one
    // entry; conAT makes the repeat harmless.
    connect(ini0, &QLineEdit::editingFinished, this, &ATModf::ini0_LostFocus);
    connect(ini0, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(Command2, &QPushButton::clicked, this, &ATModf::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &ATModf::Command4_Click);
    connect(movup, &QPushButton::clicked, this, &ATModf::movup_Click);
    connect(movdn, &QPushButton::clicked, this, &ATModf::movdn_Click);
    connect(Acepto, &QPushButton::clicked, this, &ATModf::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &ATModf::reject);
    for (QLineEdit *c : {Espe, try_, txHang})
        c->installEventFilter(this);

    GLOB740::TraducirForm(this);
}

qint32 ATModf::Espera() const
{
    return AjustesComm::Entero(Espe->text(), maximo(Espe, try_)).value_or(0);
}

qint16 ATModf::Intentos() const
{
    // The narrowing loses nothing, because maximo already holds this field to the qint16 range.
    // Text that does not parse gives 0.
    return qint16(AjustesComm::Entero(try_->text(), maximo(try_, try_)).value_or(0));
}

qint32 ATModf::ATHang() const
{
    return AjustesComm::Entero(txHang->text(), maximo(txHang, try_)).value_or(0);
}

QLineEdit *ATModf::numeroMalo() const
{
    for (QLineEdit *c : {Espe, try_, txHang})
        if (!AjustesComm::Entero(c->text(), maximo(c, try_)))
            return c;
    return nullptr;
}

bool ATModf::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving a wait or the attempts without a number that fits puts the
    // focus back (not when the whole window loses it).
    if (evento->type() == QEvent::FocusOut) {
        auto *c = qobject_cast<QLineEdit *>(objeto);
        const auto razon = static_cast<QFocusEvent *>(evento)->reason();
        // The focus change is still under way when this event arrives, so setFocus waits for the
        // event loop. Passing c as the context drops the call if the field is destroyed first.
        if (c && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason &&
            !AjustesComm::Entero(c->text(), maximo(c, try_)))
            QTimer::singleShot(0, c, [c] { c->setFocus(); });
    }
    return QDialog::eventFilter(objeto, evento);
}

void ATModf::ini0_LostFocus()
{
    // Upper case comes first so that a typed "atz" is recognised as having its prefix and becomes
    // "ATZ".
    ini0->setText(conAT(ini0->text().toUpper()));
}

void ATModf::Command2_Click()
{
    // A full list leaves the typed text in place. The limit also keeps the list within the slots
    // that the opener writes back.
    if (inix->count() >= kMaxComandos || bfinix->text().isEmpty())
        return;
    inix->addItem(conAT(bfinix->text()));
    bfinix->clear();
}

void ATModf::Command4_Click()
{
    // The selected rows are noted before any is removed, since removal changes both the numbering
    // and the selection.
    QList<int> elegidas;
    for (int i = 0; i < inix->count(); ++i)
        if (inix->item(i)->isSelected())
            elegidas << i;
    int posicion = 0;
    // From the top: each line removed moves the ones below it up.
    for (qsizetype k = 0; k < elegidas.size(); ++k) {
        // With rows 1, 3 and 4 selected, the removals happen at 1, 2 and 2.
        posicion = elegidas[k] - int(k);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete inix->takeItem(posicion);
    }
    if (inix->count() == 0)
        return;
    // The selection lands on the line that followed the last one removed, or on the new last line.
    // With nothing selected, posicion is still 0 and the first line gets selected.
    posicion = std::min(posicion, inix->count() - 1);
    inix->clearSelection();
    inix->setCurrentRow(posicion, QItemSelectionModel::ClearAndSelect);
}

void ATModf::movup_Click()
{
    mover(-1);
}

void ATModf::movdn_Click()
{
    mover(+1);
}

void ATModf::mover(int paso)
{
    const int n = inix->count();
    if (n == 0)
        return;
    // Nothing moves while a selected line is already at that end.
    if (inix->item(paso < 0 ? 0 : n - 1)->isSelected())
        return;
    // Taking an item out of the list loses its selection, so the flags are kept apart and put back
    // at the end.
    QList<bool> elegida(n);
    for (int i = 0; i < n; ++i)
        elegida[i] = inix->item(i)->isSelected();
    // The line nearest the end it moves to goes first.
    for (int k = 0; k < n; ++k) {
        // Moving up runs from row 0, moving down from the last row. With rows 1 and 2 going up, 1
        // moves to 0 and then 2 to the freed 1, so a block keeps its order.
        const int i = paso < 0 ? k : n - 1 - k;
        if (!elegida[i])
            continue;
        QListWidgetItem *item = inix->takeItem(i);
        inix->insertItem(i + paso, item);
        // The flag travels with its line. The neighbour's flag is false by now, as that row was
        // unselected or has just been vacated.
        std::swap(elegida[i], elegida[i + paso]);
    }
    for (int i = 0; i < n; ++i)
        inix->item(i)->setSelected(elegida[i]);
}

void ATModf::Acepto_Click()
{
    // The window stays open, with the focus on the first field that fails.
    if (QLineEdit *c = numeroMalo()) {
        c->setFocus();
        return;
    }
    accept();
}
