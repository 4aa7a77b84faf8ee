/*
 * Lets the user choose a group and two dates and hands them to the offers report as formulas.
 * Registrar gives the browser one callback that opens the window and another that closes it. Abrir
 * builds the window, fills in the dates and loads the section's groups before showing it. The
 * constructor and destructor tell the browser when the listing is loaded and unloaded, and
 * Imprimir_Click builds a new report from the current choices on each press.
 */
#include "PrnOfer.h"

#include "BrowOferIf.h"
#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "NavegadorRegistros.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// "Date(y,m,d)" of a date typed in the system's format, "Date(0,0,0)" for
// a box that holds no valid date.
QString fecha(const QString &texto)
{
    bool ok = false;
    const QDateTime d = Conversiones::CDate(texto.trimmed(), &ok);
    if (!ok || texto.trimmed().isEmpty() || !d.date().isValid())
        return u"Date(0,0,0)"_s;
    // The numbers carry no padding: month 3 and day 5 come out as 3,5 and not 03,05.
    return u"Date(%1,%2,%3)"_s.arg(d.date().year()).arg(d.date().month()).arg(d.date().day());
}

} // namespace

// Has to run before the browser can open or close listings, since it reaches this class only
// through these two callbacks.
void PrnOfer::Registrar()
{
    BrowOferIf::RegistrarListado(
        [](QWidget *browser, const QString &desde, const QString &hasta, int seccion) {
            Abrir(browser, desde, hasta, seccion);
        },
        [] {
            // The windows have no Qt parent, so they are found among the application's top-level
            // widgets. Closing one defers its deletion, so the pointers in the list hold during
            // the loop.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<PrnOfer *>(w))
                    p->close();
        });
}

// Each call makes a new window. It deletes itself on closing, so the returned pointer is good only
// until then and must not be deleted by the caller.
PrnOfer *PrnOfer::Abrir(QWidget *browser, const QString &desde, const QString &hasta, int seccion)
{
    auto *w = new PrnOfer(browser);
    w->FchDes->setText(desde);
    w->FchHas->setText(hasta);
    w->GruposDeSeccion(seccion);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// The browser is kept only as a guarded pointer and is not the Qt parent, so its destruction does
// not delete this window; closing goes through the callback set in Registrar.
PrnOfer::PrnOfer(QWidget *browser)
    : QWidget(nullptr, Qt::Window)
    , m_browser(browser)
{
    setObjectName(u"PrnOfer"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT6100"_s);
    Label1 = Control<QLabel>(this, u"Label1"_s, u"TXT0007"_s);
    DbGrp = Control<NavegadorRegistros>(this, u"DbGrp"_s);
    DbGrp->setMinimumWidth(300);
    LblTodos = Control<QLabel>(this, u"LblTodos"_s);
    CmdTodos = Control<QPushButton>(this, u"CmdTodos"_s, u"TXT6103"_s);
    Label2 = Control<QLabel>(this, u"Label2"_s, u"TXT6101"_s);
    FchDes = Control<QLineEdit>(this, u"FchDes"_s);
    Label3 = Control<QLabel>(this, u"Label3"_s, u"TXT6102"_s);
    FchHas = Control<QLineEdit>(this, u"FchHas"_s);
    Imprimir = Control<QPushButton>(this, u"Imprimir"_s, u"TXT9701"_s);
    Salir = Control<QPushButton>(this, u"Salir"_s, u"TXT0011"_s);

    // The label stands behind the group control and shows when it hides.
    auto *grupo = new QStackedLayout;
    grupo->setStackingMode(QStackedLayout::StackAll);
    grupo->addWidget(LblTodos);
    grupo->addWidget(DbGrp);
    auto *rej = new QGridLayout;
    rej->addWidget(Label1, 0, 0);
    rej->addLayout(grupo, 0, 1);
    rej->addWidget(CmdTodos, 0, 2);
    rej->addWidget(Label2, 1, 0);
    rej->addWidget(FchDes, 1, 1);
    rej->addWidget(Label3, 2, 0);
    rej->addWidget(FchHas, 2, 1);
    rej->setColumnStretch(1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Imprimir);
    botones->addWidget(Salir);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(rej);
    todo->addLayout(botones);

    connect(DbGrp, &NavegadorRegistros::Reposition, this, &PrnOfer::DbGrp_Reposition);
    connect(CmdTodos, &QPushButton::clicked, this, &PrnOfer::CmdTodos_Click);
    connect(Imprimir, &QPushButton::clicked, this, &PrnOfer::Imprimir_Click);
    connect(Salir, &QPushButton::clicked, this, &PrnOfer::Salir_Click);

    // Loading.
    GLOB740::TraducirForm(this);
    m_todos = false;
    avisarBrowser(true);
    LblTodos->setText(GLOB740::CargaTexto(10403));
}

// DbGrp is a child widget and is destroyed after m_db, so it is given an empty recordset before
// the database it reads from is closed.
PrnOfer::~PrnOfer()
{
    avisarBrowser(false);
    DbGrp->setRecordset(Recordset());
    m_db.Close();
}

void PrnOfer::avisarBrowser(bool cargado)
{
    m_cargado = cargado;
    // m_browser turns null if the browser is destroyed first; the notice is sent only when Cargado
    // returns a browser.
    if (BrowOferIf *b = BrowOferIf::Cargado(m_browser.data()))
        b->PrnCarga(cargado);
}

// Opens the database on the first call and reuses it afterwards.
void PrnOfer::GruposDeSeccion(int seccion)
{
    try {
        if (!m_db.isOpen())
            m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        DbGrp->setRecordset(
            m_db.OpenRecordset(u"SELECT * FROM GRUPOS WHERE SECCION = ?"_s, {seccion}));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

void PrnOfer::DbGrp_Reposition()
{
    // With no current row there are no fields to read, so the caption is emptied.
    if (!DbGrp->HayFila()) {
        DbGrp->setCaption(QString());
        return;
    }
    Recordset &rs = DbGrp->recordset();
    DbGrp->setCaption(Utiles::PadCeros(rs[u"CODGPO"].toInt(), 3) + u"   "_s +
                      rs[u"NOMGPO"].toString());
}

// Hiding DbGrp does not move its row, so going back to a single group finds the same one selected.
void PrnOfer::CmdTodos_Click()
{
    m_todos = !m_todos;
    DbGrp->setVisible(!m_todos);
    // The caption names what the next press selects.
    CmdTodos->setText(GLOB740::CargaTexto(m_todos ? 6104 : 6103));
}

void PrnOfer::Imprimir_Click()
{
    rep = Informe::Listado(u"LISTOFR.RPT"_s, windowTitle());
    rep.setFormulas(0, u"FchDd= "_s + fecha(FchDes->text()));
    rep.setFormulas(1, u"FchHt= "_s + fecha(FchHas->text()));
    QString grupo = u" 0"_s;
    // All groups are passed as 0, and so is a group list without a row; group 12 gives Grupo=12.
    if (!m_todos)
        grupo = DbGrp->HayFila() ? QString::number(DbGrp->recordset()[u"CODGPO"].toInt()) : u"0"_s;
    rep.setFormulas(2, u"Grupo="_s + grupo);
    rep.setFormulas(3, Informe::FormulaNdec());
    // The listing's own block of texts: title and headings.
    rep.Tag = u"203"_s;
    // Formulas 0 to 3 are taken above, so the texts start at 4. Adding a formula means moving this
    // number too.
    rep.TextosInforme(4);
    rep.Action(1);
}

void PrnOfer::Salir_Click()
{
    close();
}
