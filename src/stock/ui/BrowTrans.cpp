/*
 * Adds an origin warehouse to the delivery-note browser: a filter above the list, two columns, and
 * a drop-down laid over the origin box of the row editor. While a row is edited m_origen holds the
 * origin's code: CajasAbiertas reads it from the row, a pick in the drop-down replaces it, and
 * EscribirCajas writes it to the note. A destination code other than 0 means the note is in stock,
 * and its origin is then frozen. Marked notes are taken in through Incorporar, which asks for one
 * destination for all of them.
 */
#include "BrowTrans.h"

#include "Almacenes.h"
#include "AvisoTranf.h"
#include "CajaFecha.h"
#include "Conversiones.h"
#include "EntNwAlb.h"
#include "EntradasMenu.h"
#include "Glob740Textos.h"
#include "Nombrados.h"
#include "RejillaStock.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QPointer<BrowTrans> s_instancia;
constexpr int kMenuTraspasos = 10;
// An index into the editor's boxes, not a column: cajas maps boxes 0 to 4 to columns 1, 2, 3, 5
// and 6, so box 3 lies over the origin name.
constexpr int kCajaOrigen = 3;
constexpr int kColDestino = 7;
constexpr int kColOrigen = 8;

QString titulo(int n)
{
    return NavegadorAlbaranes::Txt(n);
}

// Columns: mark, number, date, remark, times in stock, origin and
// destination names, destination and origin codes.
NavegadorAlbaranes::Configuracion configuracion()
{
    NavegadorAlbaranes::Configuracion c;
    c.objeto = u"BrowTrans"_s;
    c.titulo = 1418;
    // The columns of width 0 are not seen but carry data: EnStock, OrigenComun and CajasAbiertas
    // read the codes in columns 7 and 8 back from the cells.
    c.columnas = {
        {QString(), 16, Qt::AlignHCenter, {}},
        {titulo(10366), 64, Qt::AlignHCenter, {}, u"00000000"_s},
        {titulo(10367), 68, Qt::AlignHCenter, {}, u"00/00/0000"_s},
        {titulo(10369), 200, Qt::AlignLeft, {}},
        {QString(), 0, Qt::AlignLeft, {}},
        {titulo(10942), 130, Qt::AlignLeft, {}},
        {titulo(10943), 130, Qt::AlignLeft, {}},
        {QString(), 0, Qt::AlignLeft, {}},
        {QString(), 0, Qt::AlignLeft, {}},
    };
    c.colNombre = 6;
    c.colCodigo = kColDestino;
    c.cajas = {1, 2, 3, 5, 6};
    c.cajasLibres = {2};
    c.cajasBloqueadas = {3, 4};
    return c;
}

} // namespace

void BrowTrans::Mostrar(QWidget *Duenno)
{
    if (!s_instancia) {
        s_instancia = new BrowTrans(Duenno);
        s_instancia->Cargar();
    }
    // Owned by its opener, above it.
    Utiles::MostrarSobre(s_instancia, Duenno);
}

BrowTrans *BrowTrans::Existente()
{
    return s_instancia;
}

void BrowTrans::Registrar()
{
    EntradasMenu::Registrar(kMenuTraspasos, [](QWidget *Duenno) { Mostrar(Duenno); });
}

BrowTrans::BrowTrans(QWidget *Duenno)
    : NavegadorAlbaranes(Duenno, configuracion())
{
    Label3 = Nombrados::Control<QLabel>(SSPanel1, u"Label3"_s, titulo(1416));
    LstOrg = Nombrados::Control<QComboBox>(SSPanel1, u"LstOrg"_s);
    Label3->setBuddy(LstOrg);
    Label4->setText(titulo(1417));
    refres->setToolTip(titulo(1410));
    filtros->addWidget(Label3, 0, 2);
    filtros->addWidget(LstOrg, 1, 2);
    filtros->setColumnStretch(2, 1);
    mnExportar->setVisible(false);

    lstEdAlm = Nombrados::Control<QComboBox>(picEdi, u"lstEdAlm"_s);
    lstEdAlm->hide();
    const QList<EntradaAlmacen> l = Almacenes::LosAlmacenes()->Lista();
    for (const EntradaAlmacen &a : l) {
        LstOrg->addItem(Utiles::PadCeros(a.codigo, 4) + u"  "_s + a.nombre, a.codigo);
        lstEdAlm->addItem(a.nombre, a.codigo);
    }
    // The entry for any origin is the last one and is added when there is at least one warehouse.
    // FiltroOrigen depends on that position.
    if (!l.isEmpty())
        LstOrg->addItem(GLOB740::CargaTexto(10925));
    LstOrg->setCurrentIndex(LstOrg->count() - 1);
    // A change made while the window is not visible does not mark the selection as pending.
    connect(LstOrg, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            SeleccionPendiente(true);
    });
    connect(lstEdAlm, &QComboBox::activated, this, &BrowTrans::lstEdAlm_Elegido);
}

QVariant BrowTrans::FiltroOrigen() const
{
    const int i = LstOrg->currentIndex();
    // Also covers the empty list: the current index is then -1 and count() - 1 is -1 as well, so
    // no filter results.
    if (i == LstOrg->count() - 1)
        return {};
    QString t = LstOrg->itemText(i);
    // The code is the text before the first space: "0012  name" gives 12.
    return qint32(Conversiones::Val(Utiles::TomaToken(t, u" "_s)));
}

qint32 BrowTrans::OrigenComun() const
{
    qint32 org = 0;
    bool primero = true;
    // Row 0 is skipped, as it holds the headings.
    for (int f = 1; f < Rows(); ++f) {
        if (!marcada(f))
            continue;
        const qint32 o = qint32(Conversiones::Val(celda(f, kColOrigen)));
        // The flag is needed because 0 can be a row's own value: testing org for 0 instead would
        // let origins 0 and 5 pass as a common 5.
        if (primero) {
            org = o;
            primero = false;
        } else if (o != org) {
            return 0;
        }
    }
    return org;
}

bool BrowTrans::EnStock(int fila) const
{
    return qint32(Conversiones::Val(celda(fila, kColDestino))) != 0;
}

QList<FilaAlbaran> BrowTrans::Lista()
{
    return albaranes().ListaTraspasos(
        TxtF1->valor(), TxtFf->valor(), std::nullopt, FiltroAlmacen(), FiltroOrigen());
}

QVariantList BrowTrans::Celdas(const FilaAlbaran &f) const
{
    // The values follow the columns of configuracion one by one, starting with the empty mark, so
    // both lists must change together.
    return {QString(),
            Utiles::PadCeros(f.numero, 8),
            f.fecha.toString(u"dd/MM/yyyy"_s),
            f.observacion,
            Utiles::IntTexto(f.stkAdo),
            f.nomOrigen,
            f.nomAlmacen,
            Utiles::IntTexto(f.almacen),
            Utiles::IntTexto(f.origen)};
}

void BrowTrans::CajasAbiertas(int fila)
{
    // A drop-down left open on another row must not stay over this one.
    lstEdAlm->hide();
    m_origen = qint32(Conversiones::Val(celda(fila, kColOrigen)));
}

void BrowTrans::ClicCaja(int caja)
{
    if (caja == kCajaOrigen)
        AbrirListaAlmacenes();
}

void BrowTrans::AbrirListaAlmacenes()
{
    const int fila = filaEditada();
    // The origin of a note in stock stays: a take-out gives the goods back
    // to the warehouse they left.
    if (fila == 0 || EnStock(fila))
        return;
    // findData gives -1 for a code not in the list; nothing is then preselected, and leaving
    // without a pick keeps the origin.
    lstEdAlm->setCurrentIndex(lstEdAlm->findData(m_origen));
    lstEdAlm->setGeometry(txEdi[kCajaOrigen]->geometry());
    lstEdAlm->show();
    lstEdAlm->raise();
    lstEdAlm->setFocus();
    lstEdAlm->showPopup();
}

bool BrowTrans::eventFilter(QObject *o, QEvent *e)
{
    // Leaving the list (not for its own pop-up) is taken as a pick.
    if (o == lstEdAlm && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason &&
            !lstEdAlm->view()->isVisible())
            lstEdAlm_Elegido();
    }
    return NavegadorAlbaranes::eventFilter(o, e);
}

void BrowTrans::lstEdAlm_Elegido()
{
    // A pick and the loss of focus both lead here. Whichever comes first hides the list, and the
    // later call then has nothing to do.
    if (!lstEdAlm->isVisible())
        return;
    if (lstEdAlm->currentIndex() >= 0) {
        // The code and the name are set together: the box shows the name, but EscribirCajas saves
        // the code.
        m_origen = lstEdAlm->currentData().toInt();
        Editores->setTexto(kCajaOrigen, lstEdAlm->currentText());
    }
    lstEdAlm->hide();
    if (txEdi[kCajaOrigen]->isVisible())
        txEdi[kCajaOrigen]->setFocus();
}

void BrowTrans::EscribirCajas(::Albaran &alb)
{
    alb.setObservacion(txEdi[2]->text());
    // By code: names may repeat. Never the destination, never while in stock.
    if (m_origen > 0 && m_origen != alb.Origen() && alb.Almacen() == 0)
        alb.setOrigen(m_origen);
}

void BrowTrans::NuevoAlbaran()
{
    qint32 num = 0, org = 0;
    QDateTime fch;
    QString obs;
    if (!EntNwAlb::DatosNwAlbaTraf(num, fch, org, obs))
        return;
    // The note is created with warehouse 0, that is, not in stock, so its origin can still be set
    // and corrected.
    std::unique_ptr<::Albaran> nuevo = albaranes().Nuevo(fch, 0, obs);
    if (!nuevo)
        return;
    nuevo->setOrigen(org);
    CargarLista(0);
    // Ownership of the note passes to the editor here; nuevo is empty afterwards.
    EditarAlbaran(std::move(nuevo));
}

bool BrowTrans::Incorporar(const QList<qint32> &numeros)
{
    qint32 alm = 0;
    // Marked notes with different origins pass 0 as the common origin. If the dialog is turned
    // down, no note has been processed yet.
    if (!AvisoTranf::Decide(EntradasAlmacen(), OrigenComun(), alm))
        return false;
    for (qint32 n : numeros)
        Procesar(n, alm, 0, false);
    return true;
}

QString BrowTrans::PreguntaRetirar() const
{
    return GLOB740::CargaTexto(10796) + GLOB740::CargaTexto(10377) + u"\n"_s +
           GLOB740::CargaTexto(10378);
}
