/*
 * Supplies the purchase side of NavegadorAlbaranes: its columns, the supplier filter, the cell
 * texts and the ways to create, stock, print and export notes. The base class receives
 * configuracion() and works through the overrides, so Lista, Celdas and EscribirCajas have to
 * agree with the column order set there. One window at a time is held in s_instancia, which
 * Mostrar fills on first use and Registrar makes reachable from the menu.
 */
#include "BrowAlba.h"

#include "AvisoStkAlb.h"
#include "CajaFecha.h"
#include "EntNwAlb.h"
#include "EntradasMenu.h"
#include "Glob740Textos.h"
#include "Nombrados.h"
#include "PrnAlba.h"
#include "RejillaStock.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "XporAlb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A QPointer turns null when the window is destroyed, which is what lets Mostrar build a new one
// afterwards.
QPointer<BrowAlba> s_instancia;
constexpr int kMenuCompras = 9;

QString titulo(int n)
{
    return NavegadorAlbaranes::Txt(n);
}

// Columns: mark, number, date, supplier, remark, times in stock, warehouse
// name and code.
NavegadorAlbaranes::Configuracion configuracion()
{
    NavegadorAlbaranes::Configuracion c;
    c.objeto = u"BrowAlba"_s;
    c.titulo = 1400;
    c.columnas = {
        {QString(), 16, Qt::AlignHCenter, {}},
        {titulo(10366), 64, Qt::AlignHCenter, {}, u"00000000"_s},
        {titulo(10367), 68, Qt::AlignHCenter, {}, u"00/00/0000"_s},
        {titulo(10368), 36, Qt::AlignHCenter, {}, u"0000"_s},
        {titulo(10369), 200, Qt::AlignLeft, {}},
        {QString(), 0, Qt::AlignLeft, {}},
        {titulo(10924), 130, Qt::AlignLeft, {}},
        {QString(), 0, Qt::AlignLeft, {}},
    };
    c.colNombre = 6;
    c.colCodigo = 7;
    // These are column indexes, and the positions in this list match the txEdi boxes: txEdi[2] is
    // column 3, the supplier, and txEdi[3] is column 4, the remark. Reordering them means changing
    // EscribirCajas too.
    c.cajas = {1, 2, 3, 4, 6};
    c.cajasLibres = {3};
    c.cajasBloqueadas = {4};
    return c;
}

// A whole number typed as text (blanks around it allowed); none otherwise.
std::optional<qint32> Numero(const QString &t)
{
    bool ok = false;
    // Parsing as a double lets a decimal through to be rounded, so "12.6" gives 13, while
    // 3000000000 fails the range test and gives none instead of overflowing.
    const double d = t.trimmed().toDouble(&ok);
    if (!ok || d < -2147483648.0 || d > 2147483647.0)
        return std::nullopt;
    return qint32(qRound(d));
}

} // namespace

void BrowAlba::Mostrar(QWidget *Duenno)
{
    if (!s_instancia) {
        s_instancia = new BrowAlba(Duenno);
        s_instancia->Cargar();
    }
    // Owned by its opener, above it.
    Utiles::MostrarSobre(s_instancia, Duenno);
}

BrowAlba *BrowAlba::Existente()
{
    return s_instancia;
}

void BrowAlba::Registrar()
{
    EntradasMenu::Registrar(kMenuCompras, [](QWidget *Duenno) { Mostrar(Duenno); });
}

BrowAlba::BrowAlba(QWidget *Duenno)
    : NavegadorAlbaranes(Duenno, configuracion())
{
    Label3 = Nombrados::Control<QLabel>(SSPanel1, u"Label3"_s, titulo(1401));
    TxtPrv = Nombrados::Control<QLineEdit>(SSPanel1, u"TxtPrv"_s);
    TxtPrv->setToolTip(u"Proveedor"_s);
    TxtPrv->setMaximumWidth(60);
    Label3->setBuddy(TxtPrv);
    filtros->addWidget(Label3, 0, 2);
    filtros->addWidget(TxtPrv, 1, 2);
    connect(TxtPrv, &QLineEdit::textChanged, this, [this] { SeleccionPendiente(true); });
    connect(TxtPrv, &QLineEdit::editingFinished, this, &BrowAlba::TxtPrv_Validate);

    Imprimo = Boton(Panel, u"Imprimo"_s, 1406, QStyle::SP_FileDialogContentsView);
    Exportar = Boton(Panel, u"Exportar"_s, 1408, QStyle::SP_DialogSaveButton);
    barra->insertWidget(4, Imprimo);
    // Positions refer to the bar as it stands at each call, so 6 already counts Imprimo at 4.
    // Swapping the two inserts would push Exportar one place along.
    barra->insertWidget(6, Exportar);
    connect(Imprimo, &QToolButton::clicked, this, &BrowAlba::Imprimo_Click);
    connect(Exportar, &QToolButton::clicked, this, &BrowAlba::Exportar_Click);
}

void BrowAlba::TxtPrv_Validate()
{
    const std::optional<qint32> n = Numero(TxtPrv->text());
    const QString t = n ? Utiles::PadCeros(*n, 4) : QString();
    // Text such as "7" becomes "0007" and unreadable text becomes empty. Writing only on a
    // difference avoids a needless textChanged, which would mark the selection as pending again.
    if (t != TxtPrv->text())
        TxtPrv->setText(t);
}

QList<FilaAlbaran> BrowAlba::Lista()
{
    return albaranes().ListaCompras(
        TxtF1->valor(), TxtFf->valor(), QVariant(TxtPrv->text()), FiltroAlmacen());
}

QVariantList BrowAlba::Celdas(const FilaAlbaran &f) const
{
    // The order must follow the columns of configuracion(): the empty first cell is the mark, and
    // the last two are the warehouse name and code that colNombre and colCodigo point at.
    return {QString(),
            Utiles::PadCeros(f.numero, 8),
            f.fecha.toString(u"dd/MM/yyyy"_s),
            Utiles::PadCeros(f.proveedor, 4),
            f.observacion,
            Utiles::IntTexto(f.stkAdo),
            f.nomAlmacen,
            Utiles::IntTexto(f.almacen)};
}

void BrowAlba::EscribirCajas(::Albaran &alb)
{
    // A supplier box that holds no number stores supplier 0.
    alb.setProveedor(Numero(txEdi[2]->text()).value_or(0));
    alb.setObservacion(txEdi[3]->text());
}

void BrowAlba::NuevoAlbaran()
{
    qint32 num = 0, prv = 0;
    QDateTime fch;
    QString obs;
    if (!EntNwAlb::DatosNwAlbaCpra(num, fch, prv, obs))
        return;
    std::unique_ptr<::Albaran> nuevo = albaranes().Nuevo(fch, prv, obs);
    // The list is reloaded before the editor opens, and ownership of the new note then passes to
    // EditarAlbaran. A cancelled entry dialog returns earlier and changes nothing.
    CargarLista(0);
    EditarAlbaran(std::move(nuevo));
}

bool BrowAlba::Incorporar(const QList<qint32> &numeros)
{
    qint32 alm = 0;
    const qint16 eleccion = AvisoStkAlb::Decide(EntradasAlmacen(), alm);
    if (eleccion == 0)
        return false;
    for (qint32 n : numeros)
        Procesar(n, alm, qint16(eleccion - 1), false);
    return true;
}

QString BrowAlba::PreguntaRetirar() const
{
    return GLOB740::CargaTexto(10376) + GLOB740::CargaTexto(10377) + u"\n"_s +
           GLOB740::CargaTexto(10378);
}

void BrowAlba::Imprimo_Click()
{
    if (!Ocupado())
        PrnAlba::Mostrar(this);
}

void BrowAlba::Exportar_Click()
{
    if (Ocupado() || !EditoresAbiertos().isEmpty())
        return;
    // The export is refused while an editor is open, and it runs inside ContandoComoEditor so that
    // it counts as one itself.
    ContandoComoEditor([this] { XporAlb::Mostrar(this); });
}
