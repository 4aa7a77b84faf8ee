/*
 * Asks for the code, name and dates of a warehouse in a modal dialog, either to create one or to
 * redefine an existing one. The static entries Nuevo and editar fill a dialog on the stack and run
 * it through mostrar; Acepto_Click does the work while the dialog is still open, so a refusal lets
 * the user correct the data. Registrar offers the creation to other code through Dialogos and
 * EditAlmIf.
 */
#include "EditAlm.h"

#include "Almacenes.h"
#include "CajaFecha.h"
#include "Dialogos.h"
#include "EditAlmIf.h"
#include "Glob740Base.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "Utiles.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The key that ties the handler registered in Dialogos to the request sent by EditAlmIf; both must
// use the same text.
const QString kEditAlmNuevo = u"EditAlm.Nuevo"_s;
}

EditAlm::EditAlm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"EditAlm"_s);
    setWindowTitle(u"TXT6800"_s);
    setModal(true);

    txCod = Nombrados::Control<QLineEdit>(this, u"txCod"_s);
    txCod->setMaxLength(4);
    // Digits only, as typed or pasted.
    txCod->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,4}"_s), txCod));
    txNom = Nombrados::Control<QLineEdit>(this, u"txNom"_s);
    txNom->setMaxLength(50);
    pkIni = Nombrados::Control<CajaFecha>(this, u"pkIni"_s);
    pkReg = Nombrados::Control<CajaFecha>(this, u"pkReg"_s);
    auto *lbIni = new QLabel(u"TXT6803"_s, this);
    auto *lbReg = new QLabel(u"TXT6804"_s, this);
    lbIni->setBuddy(pkIni->fecha);
    lbReg->setBuddy(pkReg->fecha);
    Acepto = Nombrados::Control<QPushButton>(this, u"Acepto"_s);
    Acepto->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Acepto->setDefault(true);
    cancelo = Nombrados::Control<QPushButton>(this, u"cancelo"_s);
    cancelo->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    lbModif = Nombrados::Control<QLabel>(this, u"lbModif"_s);
    lbModif->setProperty("Tag", u"TXT6801"_s);
    lbModif->hide();

    auto *datos = new QGridLayout;
    datos->addWidget(txCod, 0, 0);
    datos->addWidget(txNom, 0, 1);
    datos->addWidget(lbIni, 1, 0);
    datos->addWidget(pkIni, 1, 1);
    datos->addWidget(lbReg, 2, 0);
    datos->addWidget(pkReg, 2, 1);
    datos->setColumnStretch(1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    auto *l = new QVBoxLayout(this);
    l->addLayout(datos);
    l->addWidget(lbModif);
    l->addLayout(botones);

    txCod->installEventFilter(this);
    txNom->installEventFilter(this);
    connect(Acepto, &QPushButton::clicked, this, &EditAlm::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &EditAlm::cancelo_Click);
}

// The selection is queued to run after the current event, because the mouse press that gives the
// focus would otherwise set the cursor and undo it.
bool EditAlm::eventFilter(QObject *o, QEvent *e)
{
    // Entering a box selects its whole text.
    if (e->type() == QEvent::FocusIn)
        if (auto *caja = qobject_cast<QLineEdit *>(o))
            QTimer::singleShot(0, caja, &QLineEdit::selectAll);
    return QDialog::eventFilter(o, e);
}

void EditAlm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    txNom->setFocus();
}

// Blocks until the dialog ends, then gives the focus back to the parent. The answer is Aceptado,
// not the result of exec.
bool EditAlm::mostrar(EditAlm &d, QWidget *p)
{
    d.exec();
    if (p)
        p->setFocus();
    return d.Aceptado;
}

bool EditAlm::Nuevo(QWidget *p, std::unique_ptr<Almacen> &obj)
{
    EditAlm d(p);
    GLOB740::TraducirForm(&d);
    Almacenes *todos = Almacenes::LosAlmacenes();
    // Proposes the next code, which can still be changed, or leaves the box empty when there is no
    // warehouse list.
    d.txCod->setText(todos ? QString::number(todos->Siguiente()) : QString());
    // A new warehouse has no dates.
    d.pkIni->setEnabled(false);
    d.pkReg->setEnabled(false);
    d.EsNuevo = true;
    if (!mostrar(d, p))
        return false;
    // Ownership passes to the caller only on acceptance; after a cancel obj is untouched.
    obj = std::move(d.m_nuevo);
    return true;
}

bool EditAlm::editar(QWidget *p, Almacen &obj)
{
    EditAlm d(p);
    // The title is replaced before TraducirForm runs, so that its TXT6801 mark gets translated
    // with the rest.
    d.setWindowTitle(d.lbModif->property("Tag").toString());
    GLOB740::TraducirForm(&d);
    // Borrowed, not owned: obj must live until mostrar returns.
    d.ElAlmacen = &obj;
    d.txCod->setText(Utiles::PadCeros(obj.Codigo(), 4));
    d.txNom->setText(obj.Nombre());
    d.pkIni->setValor(obj.FechaInicio());
    d.pkReg->setValor(obj.FechaRegulacion());
    d.EsNuevo = false;
    return mostrar(d, p);
}

// Returning without done keeps the dialog open with its data. That happens when the code is not a
// number, the name is blank, the warehouse is refused or the database reports an error.
void EditAlm::Acepto_Click()
{
    bool numero = false;
    const int codigo = txCod->text().toInt(&numero);
    if (!numero || txNom->text().trimmed().isEmpty())
        return;
    try {
        if (EsNuevo) {
            Almacenes *todos = Almacenes::LosAlmacenes();
            if (!todos)
                return;
            // The dialog holds the new warehouse until Nuevo moves it out. The date boxes are not
            // read on this path.
            m_nuevo = todos->Nuevo(codigo, txNom->text());
            if (!m_nuevo)
                return;
        } else if (!ElAlmacen ||
                   !ElAlmacen->Redefinir(codigo, txNom->text(), pkIni->valor(), pkReg->valor())) {
            return;
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    Aceptado = true;
    hide();
    done(Accepted);
}

void EditAlm::cancelo_Click()
{
    Aceptado = false;
    done(Rejected);
}

// Links two steps: the EditAlmIf function puts the question through Dialogos::preguntar, and the
// handler registered here answers it by running the dialog. The new code travels between them as
// text.
void EditAlm::Registrar()
{
    Dialogos::registrar(kEditAlmNuevo, [](const Dialogos::Peticion &) {
        std::unique_ptr<Almacen> a;
        if (!Nuevo(QApplication::activeWindow(), a) || !a)
            return Dialogos::Contestacion{Dialogos::vbCancel, {}};
        return Dialogos::Contestacion{Dialogos::vbOK, QString::number(a->Codigo())};
    });
    EditAlmIf::RegistrarNuevo([](QWidget *, int &codigo) {
        Dialogos::Peticion p;
        p.clase = kEditAlmNuevo;
        const Dialogos::Contestacion c = Dialogos::preguntar(p);
        bool numero = false;
        const int n = c.valor.toInt(&numero);
        // Requires both the OK button and a readable number; otherwise codigo keeps the value the
        // caller gave it.
        if (c.boton != Dialogos::vbOK || !numero)
            return false;
        codigo = n;
        return true;
    });
}
