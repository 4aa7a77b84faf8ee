/*
 * Builds a modal dialog in code and fills its list from one trace file. The constructor creates
 * the list that ElNombre clears and refills; ElNombre also keeps the path in m_nombre, from which
 * the delete button gets both its question and the file to remove. Salir ends the dialog with
 * reject, a confirmed deletion with accept.
 */
#include "VeoLog.h"

#include "Dialogos.h"
#include "Dibujos.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "TrazaAutomatica.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

VeoLog::VeoLog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VeoLog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    const qreal ratio = devicePixelRatioF();
    Salir = new QPushButton(SSPanel1);
    Salir->setObjectName(QStringLiteral("Salir"));
    Salir->setIcon(Dibujos::Icono(Dibujos::Figura::Salir, Dibujos::Tono::Neutro, 32, ratio));
    Salir->setIconSize(QSize(32, 32));
    borrarysalir = new QPushButton(SSPanel1);
    borrarysalir->setObjectName(QStringLiteral("borrarysalir"));
    borrarysalir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    borrarysalir->setIconSize(QSize(32, 32));
    auto *botones = new QHBoxLayout(SSPanel1);
    botones->addWidget(Salir);
    botones->addStretch(1);
    botones->addWidget(borrarysalir);

    auto *raiz = new QVBoxLayout(this);
    // Stretch 1 gives the list the extra height; the button panel below keeps its own.
    raiz->addWidget(Lista, 1);
    raiz->addWidget(SSPanel1);
    resize(640, 420);

    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(borrarysalir, &QPushButton::clicked, this, &VeoLog::borrarysalir_Click);
    // Called once the child widgets exist and carry their object names.
    GLOB740::TraducirForm(this);
}

void VeoLog::ElNombre(const QString &Nombre)
{
    m_nombre = Nombre;
    setWindowTitle(Nombre);
    Lista->clear();
    Lista->addItems(TrazaAutomatica::Leer(Nombre));
    // The newest line in view; nothing selected in an empty list.
    Lista->setCurrentRow(Lista->count() - 1);
}

void VeoLog::borrarysalir_Click()
{
    // The question depends on the file name; with 0 there is none to ask, and the file and the
    // dialog both stay.
    const int pregunta = TrazaAutomatica::PreguntaBorrar(m_nombre);
    if (pregunta == 0)
        return;
    // Answers other than OK keep the file and leave the dialog open.
    if (Dialogos::MsgBox(GLOB740::CargaTexto(pregunta),
                         Dialogos::vbOKCancel + Dialogos::vbExclamation) != Dialogos::vbOK)
        return;
    // A file that cannot be deleted stays; the viewer closes all the same.
    QFile::remove(m_nombre);
    accept();
}
