/*
 * Shows the portal, a single window with a row of buttons, and gathers the running capture windows
 * under it. Captures are listed in GLOB740::CapturasActivas and outlive the portal: Adoptar makes
 * them its children, and Devolver hands them back before it closes or is destroyed, since Qt
 * deletes children with their parent. The buttons start captures for chosen groups or open the two
 * viewers. The instance is created on demand and deletes itself on closing, so a later call to
 * Instancia builds a new one.
 */
#include "PortalEnLinea.h"

#include "ArranqueCapturas.h"
#include "DibujosEnLinea.h"
#include "EntradasMenu.h"
#include "EstadoProceso.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Traducir.h"
#include "Glob740Ventanas.h"
#include "GrpDlg.h"
#include "Grupo.h"
#include "Nombrados.h"
#include "OnLine.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanaPrincipal.h"
#include "VerTkCerr.h"
#include "VerTrAbi.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPushButton>

using namespace Qt::StringLiterals;
using Nombrados::Control;

QPointer<PortalEnLinea> PortalEnLinea::s_instancia;

namespace {

constexpr int kHueco = 4;

} // namespace

PortalEnLinea *PortalEnLinea::Instancia()
{
    // The QPointer turns null when the window is deleted, so a closed portal is simply created
    // again.
    if (!s_instancia) {
        s_instancia = new PortalEnLinea;
        // A fresh start of the process finds no portal.
        static const bool registrado = [] {
            // The static makes this registration happen once, however many portals are created.
            // Deleting is harmless when there is none, as the pointer is then null.
            EstadoProceso::registrar([] { delete s_instancia.data(); });
            return true;
        }();
        Q_UNUSED(registrado)
    }
    return s_instancia;
}

PortalEnLinea *PortalEnLinea::Existente()
{
    return s_instancia;
}

bool PortalEnLinea::Cargado()
{
    return s_instancia && s_instancia->m_cargado;
}

void PortalEnLinea::Registrar()
{
    EntradasMenu::Registrar(15, [](QWidget *Duenno) { Instancia()->Mostrar(Duenno); });
}

PortalEnLinea::PortalEnLinea(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"PortalEnLinea"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT9122"_s);
    SSPanel1 = Control<QFrame>(this, u"SSPanel1"_s);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    using DibujosEnLinea::Boton;
    using DibujosEnLinea::BotonDibujo;
    Iniciar = BotonDibujo(SSPanel1, u"Iniciar"_s, Boton::Iniciar, u"TXT9122"_s, 32);
    Abiertas = BotonDibujo(SSPanel1, u"Abiertas"_s, Boton::Abiertas, u"TXT9106"_s, 32);
    Cerradas = BotonDibujo(SSPanel1, u"Cerradas"_s, Boton::Cerradas, u"TXT9114"_s, 32);
    Salir = BotonDibujo(SSPanel1, u"Salir"_s, Boton::Salir, u"TXT0011"_s, 32);
    Utiles::CancelarConEscape(Salir);
    for (QPushButton *b : {Iniciar, Abiertas, Cerradas, Salir})
        b->resize(48, 48);
    // Four buttons of 48 and eight gaps of 4 make 224 wide, and 48 plus two gaps make 56 high.
    // Colocar spreads the buttons over this width later.
    SSPanel1->setGeometry(0, 0, 4 * 48 + 8 * kHueco, 48 + 2 * kHueco);
    for (QPushButton *b : {Iniciar, Abiertas, Cerradas, Salir})
        b->move(kHueco, kHueco);
    setFixedSize(SSPanel1->size());

    connect(Iniciar, &QPushButton::clicked, this, &PortalEnLinea::Iniciar_Click);
    connect(Abiertas, &QPushButton::clicked, this, &PortalEnLinea::Abiertas_Click);
    connect(Cerradas, &QPushButton::clicked, this, &PortalEnLinea::Cerradas_Click);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    GLOB740::TraducirForm(this);
}

PortalEnLinea::~PortalEnLinea()
{
    // Never take a capture window down with the portal.
    Devolver();
}

// Shown once: a modeless window shows even while a modal one is open.
void PortalEnLinea::Mostrar(QWidget *Padre)
{
    m_padre = Padre;
    Utiles::MostrarSobre(this, Padre);
}

void PortalEnLinea::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_colocado)
        Colocar();
}

// The first showing of a load: the buttons in a row and the captures
// adopted.
void PortalEnLinea::Colocar()
{
    // With a width of 224, Salir goes to 172 and the others to 4, 56 and 108. Each position builds
    // on the button before it, so the order matters.
    Salir->move(SSPanel1->width() - Salir->width() - kHueco, Salir->y());
    Iniciar->move(kHueco, Iniciar->y());
    Abiertas->move(Iniciar->x() + Iniciar->width() + kHueco, Abiertas->y());
    Cerradas->move(Abiertas->x() + Abiertas->width() + kHueco, Cerradas->y());
    for (const QPointer<QWidget> &w : GLOB740::CapturasActivas.values())
        if (w)
            Adoptar(w);
    m_colocado = true;
}

void PortalEnLinea::Adoptar(QWidget *captura)
{
    // The Qt::Window flag keeps the capture a window of its own although it has a parent. Changing
    // the parent hides it, which is why show follows in any case.
    if (captura->parentWidget() != this)
        captura->setParent(this, Qt::Window);
    captura->show();
}

// The capture windows go back to the main window, hidden, still running.
void PortalEnLinea::Devolver()
{
    QWidget *principal = VentanaPrincipal::Existente();
    for (const QPointer<QWidget> &w : GLOB740::CapturasActivas.values()) {
        // Captures that were never adopted, or were already handed back, are left alone, so
        // calling this again from the destructor does no harm.
        if (!w || w->parentWidget() != this)
            continue;
        w->setParent(principal, Qt::Window);
        w->hide();
    }
}

void PortalEnLinea::Iniciar_Click()
{
    GrpDlg dlg(this);
    dlg.inicio(0, Iniciar->toolTip(), 0);
    GrpDlg::Eleccion sel;
    if (!dlg.ENTER(sel))
        return;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(u"GRUPOS"_s);
    rs.setIndex(u"CODGPO"_s);
    for (int codigo : sel.Grupos) {
        // The seek leaves rs on the group's row, which IniciarCapturaGrupo and the edit below both
        // use. A group that is not found is skipped and the rest go on.
        rs.Seek(u"=", codigo);
        if (rs.NoMatch())
            continue;
        OnLine *frm = nullptr;
        if (!GestOnLine::IniciarCapturaGrupo(frm, rs))
            continue;
        Adoptar(frm);
        // EnLinea is set only after the capture has started, so a group that failed to start keeps
        // its stored value.
        rs.Edit();
        rs[u"EnLinea"] = true;
        rs.Update();
    }
    rs.Close();
    db.Close();
}

void PortalEnLinea::Abiertas_Click()
{
    VerTrAbi::Instancia()->Mostrar(this);
}

void PortalEnLinea::Cerradas_Click()
{
    VerTkCerr::Instancia()->Mostrar(this);
}

void PortalEnLinea::ActivarGrupo(int codigo)
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(u"GRUPOS"_s);
    rs.setIndex(u"CODGPO"_s);
    rs.Seek(u"=", codigo);
    if (rs.NoMatch())
        return;
    Grupo g;
    // The row's values and the name are taken before the recordset closes. EnLinea is set after
    // LetValues, so that the stored value cannot replace it.
    g.LetValues(rs);
    const QString nombre = Utiles::VarTexto(rs[u"NOMGPO"]);
    rs.Close();
    db.Close();
    g.EnLinea = true;
    g.SaveAs(qint16(codigo), nombre);
}

void PortalEnLinea::closeEvent(QCloseEvent *e)
{
    // Must come before the close is accepted: WA_DeleteOnClose then deletes the portal together
    // with any window still its child.
    Devolver();
    if (m_padre) {
        m_padre->activateWindow();
        m_padre = nullptr;
    }
    m_colocado = false;
    m_cargado = false;
    e->accept();
}
