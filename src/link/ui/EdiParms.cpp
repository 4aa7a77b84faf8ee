/*
 * Edits one channel's serial parameters in a modal dialog and hands them back through references.
 * Edito fills the widgets through cargar, runs the dialog and writes the caller's values only
 * after an accept. In between, ArmarVisor turns the chosen speed, parity, data and stop bits into
 * the settings text shown in visor, and that label is also what Edito returns, so it has to be
 * rebuilt whenever a choice changes. Port and line signals stay out of that text and are read from
 * their own widgets.
 */
#include "EdiParms.h"

#include "AjustesComm.h"
#include "Controles.h"
#include "Glob740Traducir.h"
#include "Utiles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using VentanasCanal::Boton;
using VentanasCanal::CampoTexto;
using VentanasCanal::ColocarSobre;

namespace {

// COM ports the channels can use.
constexpr qint32 kUltimoPuerto = 16;

// Makes a text-bearing widget and gives it an object name. W needs a constructor taking a text and
// a parent, as labels, buttons and group boxes have.
template<class W> W *control(QWidget *padre, const char *nombre, const QString &texto = {})
{
    auto *w = new W(texto, padre);
    w->setObjectName(QLatin1String(nombre));
    return w;
}

// Radio buttons exclude each other among those with the same parent. Adding them to this layout
// moves them from the dialog into the group box, so parity, data bits and stop bits become three
// independent choices; left directly in the dialog, choosing a parity would clear the data bits.
QGroupBox *
panel(QWidget *padre, const char *nombre, const char *tag, QList<QRadioButton *> opciones)
{
    auto *g = control<QGroupBox>(padre, nombre, QLatin1String(tag));
    auto *l = new QVBoxLayout(g);
    for (QRadioButton *o : opciones)
        l->addWidget(o);
    return g;
}

} // namespace

EdiParms::EdiParms(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EdiParms"));
    setWindowTitle(QStringLiteral("TXT3800"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *lbPuer = control<QLabel>(this, "lbPuer", QStringLiteral("TXT3809"));
    txPuer = CampoTexto(this, QStringLiteral("txPuer"));
    txPuer->setMaximumWidth(60);
    lbPuer->setBuddy(txPuer);
    BaudList = new QListWidget(this);
    BaudList->setObjectName(QStringLiteral("BaudList"));
    // The speeds are padded to 5 characters to line up in the monospace list, so whoever reads a
    // row back has to trim it, as cargar and ArmarVisor do.
    for (const int v : AjustesComm::Velocidades())
        BaudList->addItem(Utiles::RellenaIzq(QString::number(v), 5));
    BaudList->setFont(QFont(QStringLiteral("monospace")));
    BaudList->installEventFilter(this);

    PariE = control<QRadioButton>(this, "PariE", QStringLiteral("TXT3802"));
    PariO = control<QRadioButton>(this, "PariO", QStringLiteral("TXT3803"));
    PariN = control<QRadioButton>(this, "PariN", QStringLiteral("TXT3804"));
    DB5 = control<QRadioButton>(this, "DB5", QStringLiteral("5"));
    DB6 = control<QRadioButton>(this, "DB6", QStringLiteral("6"));
    Db7 = control<QRadioButton>(this, "Db7", QStringLiteral("7"));
    Db8 = control<QRadioButton>(this, "Db8", QStringLiteral("8"));
    SB1 = control<QRadioButton>(this, "SB1", QStringLiteral("1"));
    SB2 = control<QRadioButton>(this, "SB2", QStringLiteral("2"));
    chkCTS = control<QCheckBox>(this, "chkCTS", QStringLiteral("TXT3807"));
    chkDSR = control<QCheckBox>(this, "chkDSR", QStringLiteral("TXT3808"));
    visor = control<QLabel>(this, "visor");
    visor->setFrameShape(QFrame::Panel);
    visor->setFrameShadow(QFrame::Sunken);
    Acepto = Boton(this, QStringLiteral("Acepto"), QStringLiteral("TXT0002"));
    cancelo = Boton(this, QStringLiteral("cancelo"), QStringLiteral("TXT0003"));

    auto *rejilla = new QGridLayout(this);
    auto *puerto = new QHBoxLayout;
    puerto->addWidget(lbPuer);
    puerto->addWidget(txPuer);
    puerto->addStretch(1);
    rejilla->addLayout(puerto, 0, 0, 1, 4);
    rejilla->addWidget(BaudList, 1, 0, 2, 1);
    rejilla->addWidget(panel(this, "fraPari", "TXT3801", {PariE, PariO, PariN}), 1, 1);
    rejilla->addWidget(panel(this, "fraDatos", "TXT3805", {DB5, DB6, Db7, Db8}), 1, 2);
    rejilla->addWidget(panel(this, "fraStop", "TXT3806", {SB1, SB2}), 1, 3);
    auto *senales = new QVBoxLayout;
    senales->addWidget(chkCTS);
    senales->addWidget(chkDSR);
    rejilla->addLayout(senales, 2, 1, 1, 3);
    rejilla->addWidget(visor, 3, 0, 1, 4);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    rejilla->addLayout(botones, 4, 0, 1, 4);
    BaudList->setMaximumWidth(90);

    // Connected only once every widget exists, because ArmarVisor reads all the choices and writes
    // visor. The row signal covers moves with the keyboard as well as the mouse.
    connect(BaudList, &QListWidget::itemClicked, this, &EdiParms::ArmarVisor);
    connect(BaudList, &QListWidget::currentRowChanged, this, &EdiParms::ArmarVisor);
    for (QRadioButton *o : {PariE, PariO, PariN, DB5, DB6, Db7, Db8, SB1, SB2})
        connect(o, &QRadioButton::clicked, this, &EdiParms::ArmarVisor);
    connect(Acepto, &QPushButton::clicked, this, &EdiParms::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &EdiParms::cancelo_Click);

    // Has to come after the widgets are made: their captions are still TXT codes up to here.
    GLOB740::TraducirForm(this);
}

// Enter on the speed list refreshes visor and is consumed; passed on, it could reach the dialog
// and press its default button.
bool EdiParms::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == BaudList && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ArmarVisor();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void EdiParms::cargar(qint16 Puerto, const QString &Settings, qint16 Mascara)
{
    m_settings = Settings;
    txPuer->setText(QString::number(Puerto));
    const AjustesComm::ParametrosSerie p = AjustesComm::LeerParametros(Settings);
    // A speed that is not in the list selects the last row, so some row is current whenever the
    // list has entries.
    int fila = BaudList->count() - 1;
    for (int i = 0; i < BaudList->count(); ++i)
        if (BaudList->item(i)->text().trimmed() == p.velocidad)
            fila = i;
    BaudList->setCurrentRow(fila);
    // Setting a button to false does not clear the checked one of an exclusive group; checking
    // another does. A parsed value that matches no button therefore leaves the group as it was.
    PariE->setChecked(p.paridad == u'E');
    PariO->setChecked(p.paridad == u'O');
    PariN->setChecked(p.paridad == u'N');
    DB5->setChecked(p.datos == 5);
    DB6->setChecked(p.datos == 6);
    Db7->setChecked(p.datos == 7);
    Db8->setChecked(p.datos == 8);
    SB1->setChecked(p.parada == 1);
    SB2->setChecked(p.parada == 2);
    chkCTS->setChecked(Mascara & 1);
    chkDSR->setChecked(Mascara & 2);
    // Needed although setCurrentRow may already have run ArmarVisor: that happened before the
    // radio buttons were set, does not happen when the row is unchanged, and setChecked does not
    // emit clicked.
    ArmarVisor();
}

void EdiParms::ArmarVisor()
{
    const QListWidgetItem *baudios = BaudList->currentItem();
    const QChar paridad = PariE->isChecked() ? u'E' : PariO->isChecked() ? u'O' : u'N';
    // With no button checked the fallbacks are parity N, 8 data bits and 2 stop bits; with no
    // current row the speed is empty.
    const int datos = DB5->isChecked() ? 5 : DB6->isChecked() ? 6 : Db7->isChecked() ? 7 : 8;
    visor->setText(AjustesComm::TextoParametros(
        baudios ? baudios->text().trimmed() : QString(), paridad, datos, SB1->isChecked() ? 1 : 2));
}

void EdiParms::Acepto_Click()
{
    // Port 0, a negative one or one beyond the last COM port keeps the window open.
    const std::optional<qint32> p = AjustesComm::Entero(txPuer->text(), kUltimoPuerto);
    if (!p || *p == 0)
        return;
    accept();
}

void EdiParms::cancelo_Click()
{
    // Puts back the text cargar received, so visor does not keep the discarded choices.
    visor->setText(m_settings);
    reject();
}

bool EdiParms::Edito(QWidget *Duenno, qint16 &Puerto, QString &Settings, qint16 &Mascara)
{
    cargar(Puerto, Settings, Mascara);
    ColocarSobre(this, Duenno);
    if (exec() != QDialog::Accepted)
        return false;
    ArmarVisor();
    // Acepto_Click has already checked the port; should the text still not convert, the caller's
    // port stays.
    Puerto = qint16(AjustesComm::Entero(txPuer->text(), kUltimoPuerto).value_or(Puerto));
    Settings = visor->text();
    // Inverse of the tests in cargar: CTS alone gives 1, DSR alone 2, both 3. Other bits of the
    // incoming mask are not kept.
    Mascara = qint16(2 * int(chkDSR->isChecked()) + int(chkCTS->isChecked()));
    return true;
}
