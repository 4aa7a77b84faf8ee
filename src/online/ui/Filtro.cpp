/*
 * Lets the user edit a five-part filter in a modal dialog. Entrar creates or reuses the single
 * instance and calls Mostrar, which loads the incoming list into the controls, runs the dialog
 * and, if accepted, builds the new list. The GRUPOS recordset stays open for the dialog's life,
 * because each change of group looks up its row there to refill the operators. The dialog is never
 * deleted from within its own methods: they set m_descargar, and Entrar does it afterwards.
 */
#include "Filtro.h"

#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Grupo.h"
#include "Nombrados.h"
#include "Reloj.h"
#include "Utiles.h"
#include "db/DBEngine.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

using namespace Qt::StringLiterals;
using Nombrados::Control;

// The pointer clears itself when the dialog is destroyed, whoever destroys it, so the next Entrar
// knows to create another.
QPointer<Filtro> Filtro::s_instancia;

namespace {

bool vacio(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// An entry "code  name" split at its first two blanks: the code's number and
// the name.
QVariantList codigoNombre(const QString &entrada)
{
    // "0012  Centro" gives the pair 12 and "Centro". A single blank inside the name does not split
    // it.
    QString resto = entrada;
    const QString codigo = Utiles::TomaToken(resto, u"  "_s);
    return {Conversiones::Val(codigo), resto};
}

} // namespace

Filtro *Filtro::Existente()
{
    return s_instancia;
}

Filtro::Filtro(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"Filtro"_s);
    // Its close box ends the dialog, never the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(u"TXT9115"_s);

    Label5 = Control<QLabel>(this, u"Label5"_s, u"TXT9112"_s);
    lstFase = Control<QComboBox>(this, u"lstFase"_s);
    AllFase = Control<QCheckBox>(this, u"AllFase"_s, u"TXT9109"_s);
    Label1 = Control<QLabel>(this, u"Label1"_s, u"TXT9107"_s);
    lstGpo = Control<QComboBox>(this, u"lstGpo"_s);
    AllGpo = Control<QCheckBox>(this, u"AllGpo"_s, u"TXT9109"_s);
    Label2 = Control<QLabel>(this, u"Label2"_s, u"TXT9108"_s);
    lstOpers = Control<QComboBox>(this, u"lstOpers"_s);
    AllOpe = Control<QCheckBox>(this, u"AllOpe"_s, u"TXT9109"_s);
    Label3 = Control<QLabel>(this, u"Label3"_s, u"TXT9110"_s);
    pkFecha1 = Control<QDateEdit>(this, u"pkFecha1"_s);
    AllFc1 = Control<QCheckBox>(this, u"AllFc1"_s, u"TXT9113"_s);
    Label4 = Control<QLabel>(this, u"Label4"_s, u"TXT9111"_s);
    pkFechaF = Control<QDateEdit>(this, u"pkFechaF"_s);
    AllFcF = Control<QCheckBox>(this, u"AllFcF"_s, u"TXT9113"_s);
    Acepto = Control<QPushButton>(this, u"Acepto"_s, u"TXT0002"_s);
    Cancelo = Control<QPushButton>(this, u"Cancelo"_s, u"TXT0003"_s);
    for (QDateEdit *d : {pkFecha1, pkFechaF})
        d->setCalendarPopup(true);
    lstGpo->setMinimumWidth(220);

    auto *rejilla = new QGridLayout;
    const QList<std::tuple<QLabel *, QWidget *, QCheckBox *>> filas{
        {Label5, lstFase, AllFase},
        {Label1, lstGpo, AllGpo},
        {Label2, lstOpers, AllOpe},
        {Label3, pkFecha1, AllFc1},
        {Label4, pkFechaF, AllFcF},
    };
    for (int i = 0; i < filas.size(); ++i) {
        const auto &[etiqueta, control, casilla] = filas[i];
        etiqueta->setBuddy(control);
        rejilla->addWidget(etiqueta, i, 0);
        rejilla->addWidget(control, i, 1);
        rejilla->addWidget(casilla, i, 2);
        // Each box hides the criterion it switches off.
        QWidget *c = control;
        // toggled fires only when the state really changes; setting a box to the state it already
        // has leaves its control as it was.
        connect(casilla, &QCheckBox::toggled, c, [c](bool si) { c->setVisible(!si); });
    }
    rejilla->setColumnMinimumWidth(1, 230);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(Cancelo);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(botones);
    Acepto->setDefault(true);

    connect(AllGpo, &QCheckBox::toggled, this, &Filtro::AllGpo_Click);
    // This connection has to exist before the groups are added below, or the first group would be
    // selected without its operators being read.
    connect(lstGpo, &QComboBox::currentIndexChanged, this, &Filtro::LlenarOperadores);
    // Hiding a dialog ends its exec, so hide is enough to return to Mostrar. The outcome travels
    // in Aceptado, not in the dialog's result code.
    connect(Acepto, &QPushButton::clicked, this, [this] {
        Aceptado = true;
        hide();
    });
    connect(Cancelo, &QPushButton::clicked, this, [this] {
        Aceptado = false;
        hide();
    });

    // The window's load.
    GLOB740::TraducirForm(this);
    lstFase->addItem(GLOB740::CargaTexto(10681));
    lstFase->addItem(GLOB740::CargaTexto(10682));
    lstFase->setCurrentIndex(0);
    m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    m_grupos = m_db.OpenRecordset(u"GRUPOS"_s);
    // LlenarOperadores finds groups with Seek, which works on this index.
    m_grupos.setIndex(u"CODGPO"_s);
    QStringList entradas;
    for (m_grupos.MoveFirst(); !m_grupos.Eof(); m_grupos.MoveNext()) {
        const int tipo = m_grupos[u"TIPO"].toInt();
        // Only groups of these two types can be chosen. The code is padded to four digits because
        // other methods read it back from the first four characters of the entry.
        if (tipo == 1 || tipo == 4)
            entradas << Utiles::PadCeros(m_grupos[u"CODGPO"].toInt(), 4) + u"  "_s +
                            Utiles::VarTexto(m_grupos[u"NOMGPO"]);
    }
    lstGpo->addItems(entradas); // selects the first, which fills the operators
    const QDate hoy = Reloj::hoy();
    pkFecha1->setDate(hoy);
    pkFechaF->setDate(hoy);
}

Filtro::~Filtro()
{
    // The recordset goes before the database it was opened on.
    m_grupos.Close();
    m_db.Close();
}

// The operators of the group chosen: always 20 entries, "nn  name".
void Filtro::LlenarOperadores()
{
    // Clearing first means that with no group chosen, or one no longer in the table, the list
    // stays empty instead of showing another group's operators.
    lstOpers->clear();
    if (lstGpo->count() == 0 || lstGpo->currentIndex() < 0)
        return;
    const int codigo = int(Conversiones::Val(lstGpo->currentText().left(4)));
    m_grupos.Seek(u"=", codigo);
    if (m_grupos.NoMatch())
        return;
    Grupo gpo;
    // Seek has left the recordset on the group's row, and the values are taken from there.
    gpo.LetValues(m_grupos);
    gpo.AbreOperadores();
    // Operators count from 1 and entries from 0, so operator 3 is entry 2.
    for (int i = 1; i <= 20; ++i)
        lstOpers->addItem(Utiles::PadCeros(i, 2) + u"  "_s + gpo.Operador(i));
    gpo.CierraOperadores();
    lstOpers->setCurrentIndex(0);
}

// Any change of the group box switches the operator criterion off until
// the user asks for it again, which only a chosen group allows.
void Filtro::AllGpo_Click()
{
    // The list is hidden explicitly as well, since checking a box that is already checked sends no
    // signal.
    AllOpe->setChecked(true);
    lstOpers->hide();
    AllOpe->setEnabled(!AllGpo->isChecked());
}

bool Filtro::Entrar(QWidget *f, QVariant &dat)
{
    // Anything that is not a list is turned away before a dialog is created.
    if (dat.typeId() != QMetaType::QVariantList && dat.typeId() != QMetaType::QStringList)
        return false;
    if (!s_instancia)
        s_instancia = new Filtro;
    Filtro *d = s_instancia;
    const bool ok = d->Mostrar(f, dat);
    if (d->m_descargar) {
        // What the closing left for the window goes with it.
        QCoreApplication::sendPostedEvents(d);
        if (d->windowHandle())
            QCoreApplication::sendPostedEvents(d->windowHandle());
        // Deleting the dialog also closes the recordset and the database, and resets s_instancia.
        delete d;
    }
    return ok;
}

bool Filtro::Mostrar(QWidget *f, QVariant &dat)
{
    // value() returns an invalid QVariant past the end, so a list that is too short simply carries
    // no restriction for the elements it lacks.
    const QVariantList d = dat.toList();
    const QVariant fase = d.value(0), gpo = d.value(1), ope = d.value(2), f1 = d.value(3),
                   fF = d.value(4);
    if (vacio(fase))
        AllFase->setChecked(true);
    else {
        AllFase->setChecked(false);
        // The state number is used directly as the position in lstFase, and goes back the same way
        // below.
        lstFase->setCurrentIndex(fase.toInt());
    }
    if (vacio(gpo)) {
        AllGpo->setChecked(true);
        AllOpe->setChecked(true);
    } else {
        // Both sides are compared as numbers, so the padding of the code in the entry makes no
        // difference.
        const double codigo = Conversiones::Val(Utiles::VarTexto(gpo));
        for (int i = 0; i < lstGpo->count(); ++i)
            if (Conversiones::Val(lstGpo->itemText(i).left(4)) == codigo) {
                // A change of entry runs LlenarOperadores at once through the signal, so the
                // operators of this group are in place before one of them is selected below.
                lstGpo->setCurrentIndex(i);
                break;
            }
        if (vacio(ope))
            AllOpe->setChecked(true);
        else
            lstOpers->setCurrentIndex(ope.toInt() - 1);
    }
    if (vacio(f1))
        AllFc1->setChecked(true);
    else {
        AllFc1->setChecked(false);
        pkFecha1->setDate(f1.toDate());
    }
    if (vacio(fF))
        AllFcF->setChecked(true);
    else {
        AllFcF->setChecked(false);
        pkFechaF->setDate(fF.toDate());
    }

    // Cleared before each run, so that leaving by any way other than Acepto counts as not
    // accepted.
    Aceptado = false;
    // The flags are passed along because setParent without them would turn the dialog into a plain
    // child widget inside f.
    if (f && parentWidget() != f)
        setParent(f, windowFlags());
    setWindowModality(Qt::ApplicationModal);
    // exec runs an event loop in which the dialog may be destroyed, for instance together with its
    // parent; yo is then null and no member may be touched.
    QPointer<Filtro> yo(this);
    exec();
    if (f)
        f->activateWindow();
    if (!yo || !Aceptado)
        return false; // Cancel keeps the dialog loaded; the close box unloaded it

    // The order is fixed: state, group, operator, first day, last day. An operator means nothing
    // without its group, so it is left out whenever all groups are wanted, whatever its own box
    // says.
    QVariantList nuevo;
    nuevo << (AllFase->isChecked() ? QVariant() : QVariant(lstFase->currentIndex()));
    nuevo << (AllGpo->isChecked() ? QVariant() : QVariant(codigoNombre(lstGpo->currentText())));
    nuevo << (AllGpo->isChecked() || AllOpe->isChecked()
                  ? QVariant()
                  : QVariant(codigoNombre(lstOpers->currentText())));
    nuevo << (AllFc1->isChecked() ? QVariant() : QVariant(pkFecha1->date()));
    nuevo << (AllFcF->isChecked() ? QVariant() : QVariant(pkFechaF->date()));
    dat = nuevo;
    m_descargar = true;
    return true;
}

void Filtro::closeEvent(QCloseEvent *e)
{
    // The close box: Entrar unloads the dialog once exec has returned (not
    // WA_DeleteOnClose, with which exec deletes it before Entrar reads it).
    QDialog::closeEvent(e);
    // A close that was refused leaves the dialog in use, so it is not marked for unloading.
    if (e->isAccepted())
        m_descargar = true;
}
