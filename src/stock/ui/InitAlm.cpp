/*
 * Asks, in a small modal dialog, how a warehouse is to be initialised and returns the answer as a
 * number. Confirma runs the dialog and returns Eleccion, which only the two buttons write; it
 * starts at 0, so closing the dialog in another way counts as a cancel.
 */
#include "InitAlm.h"

#include "Glob740Traducir.h"
#include "Nombrados.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

InitAlm::InitAlm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"InitAlm"_s);
    setWindowTitle(u"TXT6906"_s);
    setModal(true);

    auto *aviso = new QLabel(u"TXT6907"_s, this);
    lbAlm = Nombrados::Control<QLabel>(this, u"lbAlm"_s);
    opStock = Nombrados::Control<QRadioButton>(this, u"opStock"_s, u"TXT6908"_s);
    opCero = Nombrados::Control<QRadioButton>(this, u"opCero"_s, u"TXT6909"_s);
    Acepto = Nombrados::Control<QPushButton>(this, u"Acepto"_s, u"TXT0002"_s);
    Acepto->setDefault(true);
    // Nothing is zeroed before the user has said how.
    Acepto->setEnabled(false);
    cancelo = Nombrados::Control<QPushButton>(this, u"cancelo"_s, u"TXT0003"_s);
    auto *dibujo = new QLabel(this);
    dibujo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    auto *texto = new QVBoxLayout;
    texto->addWidget(aviso);
    texto->addWidget(lbAlm);
    texto->addWidget(opStock);
    texto->addWidget(opCero);
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(dibujo, 0, Qt::AlignTop);
    arriba->addLayout(texto, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    auto *l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addLayout(botones);

    // Clicking a chosen radio button does not clear it, so once Acepto is enabled it stays so.
    for (QRadioButton *op : {opStock, opCero})
        connect(op, &QRadioButton::toggled, Acepto, [this] {
            Acepto->setEnabled(opStock->isChecked() || opCero->isChecked());
        });
    connect(Acepto, &QPushButton::clicked, this, &InitAlm::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &InitAlm::cancelo_Click);
}

qint16 InitAlm::Confirma(const QString &text)
{
    InitAlm d;
    GLOB740::TraducirForm(&d);
    // Set after the translation, which therefore never handles the warehouse's text.
    d.lbAlm->setText(text);
    d.Eleccion = 0;
    d.exec();
    return d.Eleccion;
}

void InitAlm::Acepto_Click()
{
    // Repeats the rule of the disabled button, so Eleccion cannot become 2 merely because opStock
    // is unchecked.
    if (!opStock->isChecked() && !opCero->isChecked())
        return;
    Eleccion = opStock->isChecked() ? 1 : 2;
    done(Accepted);
}

void InitAlm::cancelo_Click()
{
    Eleccion = 0;
    done(Rejected);
}

void InitAlm::mousePressEvent(QMouseEvent *e)
{
    // The window system carries out the move, which needs the native window behind windowHandle.
    // Presses on the labels arrive here as well, since a plain label passes them to its parent;
    // the buttons keep theirs.
    if (e->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        e->accept();
        return;
    }
    QDialog::mousePressEvent(e);
}
