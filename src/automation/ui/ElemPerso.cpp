/*
 * Runs the modal dialog that yields a title, a file name and a row. The static entry points build
 * it on the stack, where the constructor creates the widgets and cargar fills the lists; they then
 * set Posicion, call exec and copy the answer out only if Acepto_Click set Resultado. Posicion
 * ties the parts together: it is the row of LstMnu that mirrors the title being typed and that
 * mover carries up or down. The two combo boxes act as a single choice, since picking in one
 * clears the other.
 */
#include "ElemPerso.h"

#include "Glob740AjustesRutas.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Traducir.h"
#include "Utiles.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The names of the home folder's files of one extension (any letter case):
// each file's name up to its first ".".
QStringList nombres(const QString &Patron)
{
    QStringList r;
    const QStringList ficheros =
        QDir(GLOB740::DirTrabajo).entryList({Patron}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (QString f : ficheros)
        r << Utiles::TomaToken(f, QStringLiteral("."));
    return r;
}

} // namespace

ElemPerso::ElemPerso(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ElemPerso"));
    setWindowTitle(QStringLiteral("TXT5723"));
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("TXT5724"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    titulo = new QLineEdit(this);
    titulo->setObjectName(QStringLiteral("titulo"));
    // "|" separates the title from the file in the settings file.
    titulo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), titulo));
    Label1->setBuddy(titulo);
    Label2 = new QLabel(QStringLiteral("TXT5725"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    LstMacros = new QComboBox(this);
    LstMacros->setObjectName(QStringLiteral("LstMacros"));
    Label2->setBuddy(LstMacros);
    Label3 = new QLabel(QStringLiteral("TXT5758"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    LstCronos = new QComboBox(this);
    LstCronos->setObjectName(QStringLiteral("LstCronos"));
    Label3->setBuddy(LstCronos);
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(titulo, 0, 1);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(LstMacros, 1, 1);
    campos->addWidget(Label3, 2, 0);
    campos->addWidget(LstCronos, 2, 1);
    raiz->addLayout(campos);

    Frame1 = new QGroupBox(QStringLiteral("TXT5726"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *marco = new QHBoxLayout(Frame1);
    LstMnu = new QListWidget(Frame1);
    LstMnu->setObjectName(QStringLiteral("LstMnu"));
    marco->addWidget(LstMnu, 1);
    auto *flechas = new QVBoxLayout;
    up = new QToolButton(Frame1);
    up->setObjectName(QStringLiteral("up"));
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(Frame1);
    down->setObjectName(QStringLiteral("down"));
    down->setArrowType(Qt::DownArrow);
    flechas->addWidget(up);
    flechas->addWidget(down);
    flechas->addStretch();
    marco->addLayout(flechas);
    raiz->addWidget(Frame1, 1);

    auto *botones = new QHBoxLayout;
    Acepto = new QPushButton(QStringLiteral("TXT0002"), this);
    Acepto->setObjectName(QStringLiteral("Acepto"));
    Acepto->setDefault(true);
    cancelo = new QPushButton(QStringLiteral("TXT0003"), this);
    cancelo->setObjectName(QStringLiteral("cancelo"));
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    raiz->addLayout(botones);

    // QComboBox emits activated only for a choice made by the user, so clearing the other list
    // here, or setting an index in cargar or editar, does not run these handlers or overwrite the
    // title.
    connect(LstMacros, &QComboBox::activated, this, [this](int i) {
        LstCronos->setCurrentIndex(-1);
        titulo->setText(LstMacros->itemText(i));
    });
    connect(LstCronos, &QComboBox::activated, this, [this](int i) {
        LstMacros->setCurrentIndex(-1);
        titulo->setText(LstCronos->itemText(i));
    });
    // The signal textChanged also fires on setText, so a title taken from a picked file or set by
    // editar reaches the list row too. QListWidget::item gives null for a row that does not exist,
    // which makes the check necessary.
    connect(titulo, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (QListWidgetItem *it = LstMnu->item(Posicion))
            it->setText(t);
    });
    connect(up, &QToolButton::clicked, this, [this] { mover(-1); });
    connect(down, &QToolButton::clicked, this, [this] { mover(1); });
    connect(Acepto, &QPushButton::clicked, this, &ElemPerso::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &QDialog::reject);

    // Runs once all the widgets exist and before cargar, so the form is translated before it holds
    // file names and entry titles.
    GLOB740::TraducirForm(this);
    cargar();
}

void ElemPerso::cargar()
{
    LstMacros->addItems(nombres(QStringLiteral("*.AUT")));
    // Adding items to an empty combo box selects the first one, so both lists go back to -1;
    // otherwise Acepto_Click would take that file as chosen.
    LstMacros->setCurrentIndex(-1);
    LstCronos->addItems(nombres(QStringLiteral("*.CRO")));
    LstCronos->setCurrentIndex(-1);
    // Any other type in MenuPersonal leaves the list empty. Each entry is itself a list with the
    // title first; value(0) turns an empty entry into a blank row, which keeps row numbers equal
    // to entry numbers.
    if (GLOB740::MenuPersonal.typeId() == QMetaType::QVariantList)
        for (const QVariant &e : GLOB740::MenuPersonal.toList())
            LstMnu->addItem(e.toList().value(0).toString());
}

// Swaps the texts of two neighbouring rows and follows the entry. With rows A, B, C and Posicion
// 1, a Paso of -1 gives B, A, C and Posicion 0. A step past either end does nothing. The arrows
// start from Posicion, whichever row the user has clicked.
void ElemPerso::mover(int Paso)
{
    const int otra = Posicion + Paso;
    if (otra < 0 || otra >= LstMnu->count())
        return;
    const QString a = LstMnu->item(Posicion)->text();
    LstMnu->item(Posicion)->setText(LstMnu->item(otra)->text());
    LstMnu->item(otra)->setText(a);
    Posicion = otra;
    LstMnu->setCurrentRow(Posicion);
}

// Needs a title and a file from either list; lacking one, it returns with the dialog still open
// and Resultado false.
void ElemPerso::Acepto_Click()
{
    if (titulo->text().isEmpty() ||
        (LstMacros->currentIndex() < 0 && LstCronos->currentIndex() < 0))
        return;
    Resultado = true;
    accept();
}

void ElemPerso::leerResultado(QString &Titulo, QString &Fichero, int &Pos) const
{
    Titulo = titulo->text();
    // At most one list has a selection, so the index tells which to read. The name goes back
    // without its extension, because nombres cut it off.
    Fichero = LstMacros->currentIndex() >= 0 ? LstMacros->currentText() : LstCronos->currentText();
    Pos = Posicion;
}

bool ElemPerso::Nuevo(QString &Titulo, QString &Fichero, int &Posicion_)
{
    ElemPerso d;
    d.LstMnu->addItem(QString());
    // The new entry starts as a blank row after the existing ones: with three entries Posicion is
    // 3, and the up arrow can bring it down to 0.
    d.Posicion = d.LstMnu->count() - 1;
    d.LstMnu->setCurrentRow(d.Posicion);
    d.exec();
    if (d.Resultado)
        d.leerResultado(Titulo, Fichero, Posicion_);
    return d.Resultado;
}

bool ElemPerso::editar(QString &Titulo, QString &Fichero, int &Posicion_)
{
    ElemPerso d;
    // Must be set before the title, because the textChanged handler writes into row Posicion and
    // would otherwise rename row 0.
    d.Posicion = Posicion_;
    d.LstMnu->setCurrentRow(Posicion_);
    // LstCronos is tried only when LstMacros lacks the name. If neither has it, both stay at -1
    // and the user must pick a file before accepting.
    const int m = d.LstMacros->findText(Fichero);
    if (m >= 0)
        d.LstMacros->setCurrentIndex(m);
    else
        d.LstCronos->setCurrentIndex(d.LstCronos->findText(Fichero));
    d.titulo->setText(Titulo);
    d.exec();
    if (d.Resultado)
        d.leerResultado(Titulo, Fichero, Posicion_);
    return d.Resultado;
}
