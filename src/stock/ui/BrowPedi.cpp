/*
 * Shows the orders read-only and runs the actions on them, from the buttons or from function keys.
 * Keys pass through Tecla, reached from the event filter on the child widgets and from
 * keyPressEvent for the window itself. NuevoPedido inserts a header, adds its row to the model and
 * opens it for editing without reading the list again, while deleting and serving end with a
 * reload. Servir covers both directions, telling served orders from the others by their stkADO
 * count.
 */
#include "BrowPedi.h"

#include "EntNwAlb.h"
#include "EntradasMenu.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Nombrados.h"
#include "PrnDocumentos.h"
#include "RejillaStock.h"
#include "ServPeds.h"
#include "UnPedido.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "XporDocumentos.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QPointer<BrowPedi> s_instancia;
constexpr int kMenuPedidos = 11;

} // namespace

BrowPedi *BrowPedi::Mostrar(QWidget *Duenno)
{
    if (!s_instancia) {
        s_instancia = new BrowPedi(Duenno);
        // Runs once the object is complete, so that virtual calls made from the base reach the
        // overrides of this class.
        s_instancia->Cargar();
    }
    // Owned by its opener, above it.
    Utiles::MostrarSobre(s_instancia, Duenno);
    return s_instancia;
}

BrowPedi *BrowPedi::Existente()
{
    return s_instancia;
}

void BrowPedi::Registrar()
{
    EntradasMenu::Registrar(kMenuPedidos, [](QWidget *Duenno) { Mostrar(Duenno); });
}

// The order of the columns is also the order of the values NuevoPedido inserts by hand, so the two
// must change together. Both joins are LEFT: an order with no matching group or warehouse is still
// listed, with that name empty.
BrowPedi::BrowPedi(QWidget *Duenno)
    : BrowDocumentos(Duenno,
                     {true,
                      2000,
                      {{u"NUMPED"_s, 10390, 6, u"000000"_s},
                       {u"FECHA"_s, 10391, 8, u"dd/mm/yyyy"_s},
                       {u"GRUPO"_s, 10392, 5, u"0000"_s},
                       {u"NOMGPO"_s, 10393, 24, {}},
                       {u"stkADO"_s, 10394, 3, u"#0"_s},
                       {u"NomAlm"_s, 10932, 24, u"#0"_s}},
                      u"FROM (PEDI_CAB LEFT JOIN GRUPOS ON PEDI_CAB.GRUPO=GRUPOS.CODGPO) "
                      "LEFT JOIN ALMACEN ON PEDI_CAB.ALMACEN=ALMACEN.CODALM "_s,
                      {},
                      42,
                      28,
                      10398,
                      10399,
                      u"UNPEDIDO.RPT"_s,
                      u"207"_s})
{
    setObjectName(u"BrowPedi"_s);
    DesStockAR = Nombrados::Control<QToolButton>(Panel, u"DesStockAR"_s);
    // The order browser's buttons carry their captions.
    const std::pair<QToolButton *, int> textos[] = {{Modifo, 2001},
                                                    {StockAR, 2002},
                                                    {DesStockAR, 2006},
                                                    {Imprimo, 2003},
                                                    {Borro, 2004},
                                                    {Exportar, 2005},
                                                    {Salir, 11}};
    for (const auto &[b, t] : textos) {
        // The number is padded to four digits, so 2001 gives TXT2001 and 11 gives TXT0011.
        b->setText(u"TXT"_s + Utiles::PadCeros(t, 4));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    DesStockAR->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_barra->insertWidget(m_barra->indexOf(StockAR) + 1, DesStockAR);
    m_enModo2.append(DesStockAR);
    Grid->soloLectura();

    connect(Borro, &QToolButton::clicked, this, &BrowPedi::Borro_Click);
    connect(StockAR, &QToolButton::clicked, this, [this] { Servir(false); });
    connect(DesStockAR, &QToolButton::clicked, this, [this] { Servir(true); });
    // The window sees its keys before its controls.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// Returns true when the key was used here, which tells both callers to stop passing it on.
bool BrowPedi::Tecla(int tecla)
{
    switch (tecla) {
    case Qt::Key_F1:
        NuevoPedido();
        return true;
    case Qt::Key_F2:
        EditarActual();
        return true;
    case Qt::Key_F8:
        Borro_Click();
        return true;
    case Qt::Key_Escape:
        // Escape works in two steps: the first press moves the focus to Salir, and a second one
        // there closes the window.
        if (Salir->hasFocus())
            close();
        else
            Salir->setFocus();
        return true;
    default:
        return false;
    }
}

bool BrowPedi::eventFilter(QObject *o, QEvent *e)
{
    // The window() test leaves out widgets belonging to another top-level window, such as a
    // combo's pop-up or a child dialog, so Escape there does not act on the browser.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() &&
        static_cast<QWidget *>(o)->window() == this && Tecla(static_cast<QKeyEvent *>(e)->key()))
        return true;
    return BrowDocumentos::eventFilter(o, e);
}

void BrowPedi::keyPressEvent(QKeyEvent *e)
{
    if (!Tecla(e->key()))
        BrowDocumentos::keyPressEvent(e);
}

void BrowPedi::NuevoPedido()
{
    qint32 num = 0, grupo = 0;
    QDateTime fecha;
    QString obs;
    if (!EntNwAlb::DatosNwPedido(num, fecha, grupo, obs))
        return;
    QVariant nombre;
    try {
        // The order starts with stkADO 0, which makes it one that Servir(false) will take and
        // Servir(true) will pass over.
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // The dialog's supplier is the order's group.
        db.Execute(u"INSERT INTO PEDI_CAB (NUMPED, FECHA, GRUPO, OBSERVA, stkADO) "
                   "VALUES (?, ?, ?, ?, 0)"_s,
                   {num, fecha, grupo, obs});
        Recordset rs = db.OpenRecordset(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = ?"_s, {grupo});
        // Without a matching group the name stays null and the order is still added.
        if (!rs.Eof())
            nombre = rs[0].Value();
        rs.Close();
    } catch (const ErrorEjecucion &e) {
        // A refused header (a number already used): the list stays as it was.
        GLOB740::MensajeErrorBD(e);
        return;
    }
    const int fila = filas();
    // The row is appended directly, so the new order shows even when the date or group filter
    // would leave it out. Its warehouse name is null because the INSERT sets no warehouse.
    Grid->modeloStock()->insertarFila(fila, {num, fecha, grupo, nombre, 0, QVariant()});
    // Makes the new row current for EditarActual; NoUpdate leaves the user's selection as it was.
    Grid->selectionModel()->setCurrentIndex(Grid->model()->index(fila, 0),
                                            QItemSelectionModel::NoUpdate);
    EditarActual();
}

void BrowPedi::Borro_Click()
{
    // With true and no row selected, the deletion covers every order in the list, not just the
    // current one as in the inventory browser.
    BorrarSeleccion(true);
    CargarLista();
    Grid->setFocus();
}

void BrowPedi::Servir(bool Deshacer)
{
    if (!Numero(0))
        return;
    QList<qint32> numeros;
    // Of three orders with stkADO 0, 1 and 2, serving takes the first and undoing takes the other
    // two. The list may come back empty when none fits the filter, and then there is nothing to
    // run.
    if (!Seleccionados(numeros, true, Deshacer ? 1 : 2) || numeros.isEmpty())
        return;
    ServPeds::Haz(Deshacer, Lista(numeros));
    // Reloaded after every run: one cancelled part-way has booked orders too.
    CargarLista();
}

EditorDocumento *BrowPedi::NuevoEditor(float &left, float &top, const CabeceraDocumento &cab)
{
    auto *e = new UnPedido(this);
    e->EditarEllo(left, top, cab, this);
    return e;
}

void BrowPedi::AbrirListado()
{
    PrnPedi::Mostrar(this);
}

void BrowPedi::AbrirExportacion()
{
    XporPed::Mostrar(this);
}
