/*
 * Runs the listings of two kinds of document through one shared window with a date range and a
 * group. PrnDocumentos builds the controls, reports opening and closing to its owner through
 * avisar, and fills the report; PrnInve and PrnPedi add their name, title number, template and
 * button looks. The mostrar template keeps one window of each kind and brings it forward when it
 * is already open.
 */
#include "PrnDocumentos.h"

#include "BrowDocumentos.h"
#include "CajaFecha.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "PrnCargaIf.h"
#include "Reloj.h"
#include "Utiles.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// Each window deletes itself on closing, which clears its pointer here and lets mostrar create a
// new one.
QPointer<PrnInve> s_inve;
QPointer<PrnPedi> s_pedi;

// "Date(y,m,d)" of the box's date, "Date(0,0,0)" with none.
QString fecha(const CajaFecha *c)
{
    const QVariant v = c->valor();
    if (!v.toDateTime().isValid())
        return u"Date(0,0,0)"_s;
    const QDate d = v.toDateTime().date();
    // 5 January 2024 gives "Date(2024,1,5)", without zero padding.
    return u"Date(%1,%2,%3)"_s.arg(d.year()).arg(d.month()).arg(d.day());
}

template<class T> T *mostrar(QPointer<T> &instancia, QWidget *amo)
{
    // The owner is used only for a new window; one already open keeps the owner it was created
    // with.
    if (!instancia)
        instancia = T::Nuevo(amo);
    instancia->show();
    instancia->raise();
    instancia->activateWindow();
    return instancia;
}

} // namespace

PrnDocumentos::PrnDocumentos(QWidget *amo_, const QString &nombre, int titulo, QString plantilla)
    : QWidget(amo_, Qt::Window)
    , amo(amo_)
    , m_plantilla(std::move(plantilla))
{
    setObjectName(nombre);
    setAttribute(Qt::WA_DeleteOnClose);
    // Number 6000 gives the text code TXT6000, so it must be set before TraducirForm runs below.
    setWindowTitle(u"TXT"_s + Utiles::PadCeros(titulo, 4));
    Label1 = Control<QLabel>(this, u"Label1"_s, u"TXT0004"_s);
    FchDes = Control<CajaFecha>(this, u"FchDes"_s);
    Label2 = Control<QLabel>(this, u"Label2"_s, u"TXT0005"_s);
    FchHas = Control<CajaFecha>(this, u"FchHas"_s);
    Label3 = Control<QLabel>(this, u"Label3"_s, u"TXT0007"_s);
    LstGrp = Control<QComboBox>(this, u"LstGrp"_s);
    Imprimir = Control<QPushButton>(this, u"Imprimir"_s);
    Salir = Control<QPushButton>(this, u"Salir"_s);
    Label1->setBuddy(FchDes->fecha);
    Label2->setBuddy(FchHas->fecha);
    Label3->setBuddy(LstGrp);

    auto *rej = new QGridLayout;
    rej->addWidget(Label1, 0, 0);
    rej->addWidget(FchDes, 0, 1);
    rej->addWidget(Label2, 1, 0);
    rej->addWidget(FchHas, 1, 1);
    rej->addWidget(Label3, 2, 0);
    rej->addWidget(LstGrp, 2, 1);
    rej->setColumnStretch(1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Imprimir);
    botones->addWidget(Salir);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(rej);
    todo->addLayout(botones);

    connect(Imprimir, &QPushButton::clicked, this, &PrnDocumentos::Imprimir_Click);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);

    // Loading: the browser is told, the last date is today, the groups.
    GLOB740::TraducirForm(this);
    avisar(true);
    FchHas->setValor(QDateTime(Reloj::hoy(), QTime(0, 0)));
    ListaGrupos::Llenar(LstGrp);
}

PrnDocumentos::~PrnDocumentos()
{
    // Covers a window destroyed without a close event. After a normal close the flag is already
    // false, and nothing is sent twice.
    avisar(false);
}

void PrnDocumentos::avisar(bool cargado)
{
    if (m_avisado == cargado)
        return;
    m_avisado = cargado;
    // An owner that is gone or does not implement PrnCargaIf is passed over silently.
    if (auto *b = dynamic_cast<PrnCargaIf *>(amo.data()))
        b->PrnCarga(cargado);
}

void PrnDocumentos::closeEvent(QCloseEvent *e)
{
    avisar(false);
    if (amo)
        amo->setFocus();
    // Dropped only after the report and the focus change, which both need it.
    amo = nullptr;
    QWidget::closeEvent(e);
}

void PrnDocumentos::Imprimir_Click()
{
    // The preview at 5 %, 10 %, 90 % and 80 % of the screen.
    rep = Informe::Listado(m_plantilla, windowTitle());
    rep.setFormulas(0, u"FchDesde= "_s + fecha(FchDes));
    rep.setFormulas(1, u"FchHasta= "_s + fecha(FchHas));
    // Group 7 is sent as "NmG=0007", and no group as "NmG= 0".
    const std::optional<int> g = ListaGrupos::Codigo(LstGrp);
    // "(TODOS)", or no group at all: every group.
    rep.setFormulas(2, u"NmG="_s + (g ? Utiles::PadCeros(*g, 4) : u" 0"_s));
    rep.Tag.clear();
    // Formulas 0 to 2 are used above, so the texts begin at 3.
    rep.TextosInforme(3);
    rep.Action(1);
}

PrnInve::PrnInve(QWidget *duenno)
    : PrnDocumentos(duenno, u"PrnInve"_s, 6000, u"INVPLU.RPT"_s)
{
    // Set here and not in the base constructor, which leaves both buttons without text or icon.
    Imprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}

PrnInve *PrnInve::Mostrar(QWidget *duenno)
{
    return mostrar(s_inve, duenno);
}

PrnPedi::PrnPedi(QWidget *duenno)
    : PrnDocumentos(duenno, u"PrnPedi"_s, 6200, u"PEDPLU.RPT"_s)
{
    // The base constructor has already run TraducirForm, so a text code set now would stay
    // untranslated; the final texts are loaded directly.
    Imprimir->setText(GLOB740::CargaTexto(6202));
    Salir->setText(GLOB740::CargaTexto(11));
}

PrnPedi *PrnPedi::Mostrar(QWidget *duenno)
{
    return mostrar(s_pedi, duenno);
}
