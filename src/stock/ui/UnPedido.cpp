/*
 * Shows the lines of one order in a grid and lets only the served units and weight be typed.
 * EditarEllo keeps the order number, then Cargar opens the product table, reads whether the order
 * is already in stock and loads the lines before the window is shown. An edited line goes through
 * AntesDeActualizar, which checks the product and tidies the values, then Actualizar, which writes
 * them, and is then read back from QLINPED. A failed product lookup is remembered in
 * m_busquedaFallida, which also steers the cursor in ReglasCursor.
 */
#include "UnPedido.h"

#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Grid column numbers. The field list in m_columnas and the width and title arrays of the
// constructor follow this same order, so a column added or moved here must be changed in all of
// them.
enum Col { cNum, cSec, cCod, cNom, cUni, cPes, cSUni, cSPes, cImp, cCad };
const QString kUnidades = u"##,###,##0;-##,###,##0;#"_s;
const QString kKilos = u"##,##0.000;-##,##0.000;#"_s;

// Twips of the column table in pixels.
int px(int twips)
{
    // At 15 twips to the pixel, adding 7 rounds to the nearest pixel instead of down: 700 twips
    // give 707 / 15 = 47, where plain division would give 46.
    return (twips + 7) / 15;
}

} // namespace

UnPedido::UnPedido(QWidget *opener)
    : EditorDocumento(opener)
{
    setObjectName(u"UnPedido"_s);
    SSPanel1 = Nombrados::Control<QFrame>(this, u"SSPanel1"_s);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    lbFecha = Nombrados::Control<QLabel>(SSPanel1, u"lbFecha"_s, u"TXT7901"_s);
    FchPed = Nombrados::Control<QLabel>(SSPanel1, u"FchPed"_s);
    lbGrupo = Nombrados::Control<QLabel>(SSPanel1, u"lbGrupo"_s, u"TXT7902"_s);
    GrpPed = Nombrados::Control<QLabel>(SSPanel1, u"GrpPed"_s);
    ObsPed = Nombrados::Control<QLabel>(SSPanel1, u"ObsPed"_s);
    Imprimir = Boton(SSPanel1, u"Imprimir"_s, 7903, QStyle::SP_FileDialogContentsView);
    Salida = Boton(SSPanel1, u"Salida"_s, 11, QStyle::SP_DialogCloseButton);
    FilaCabecera(SSPanel1, {lbFecha, FchPed, lbGrupo, GrpPed, ObsPed}, {Imprimir, Salida});
    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(SSPanel1);
    capas->addWidget(Grid, 1);

    // The %1 under IMPORTE is filled by CargarLineas at load time. PESO is divided by 1000 here,
    // while SERV_PES is taken as it comes and Actualizar writes it back unscaled.
    m_columnas = u"NUMPED, SECCION, CODIGO, NOMPLU, UNIDS, PESO/1000.0, SERV_UNI, SERV_PES, "
                 "IMPORTE/%1, CADA, __fila__ AS IDLIN"_s;
    const int anchos[10] = {0, 370, 700, 1800, 600, 800, 700, 800, 600, 0};
    const int titulos[10] = {10381, 10382, 10383, 10384, 10385, 10409, 10386, 10387, 10410, 0};
    QList<ColumnaStock> cols;
    for (int c = 0; c < 10; ++c)
        cols.append({titulos[c] ? GLOB740::CargaTexto(titulos[c]) : QString(),
                     px(anchos[c]),
                     c == cNom   ? Qt::AlignLeft
                     : c <= cCod ? Qt::AlignHCenter
                                 : Qt::AlignRight,
                     {}});
    cols[cSec].muestra = u"000"_s;
    cols[cCod].muestra = u"0000000"_s;
    // A null section or code stays blank instead of being shown as zeros; section 7 is shown as
    // 007.
    cols[cSec].formato = [](const QVariant &v, int) {
        return v.isNull() ? QString() : Utiles::PadCeros(v.toInt(), 3);
    };
    cols[cCod].formato = [](const QVariant &v, int) {
        return v.isNull() ? QString() : Utiles::PadCeros(v.toInt(), 7);
    };
    for (int c : {cUni, cSUni})
        cols[c].formato = [](const QVariant &v, int) { return Conversiones::Format(v, kUnidades); };
    for (int c : {cPes, cSPes})
        cols[c].formato = [](const QVariant &v, int) { return Conversiones::Format(v, kKilos); };
    cols[cImp].formato = TextoCoste;
    Grid->modeloStock()->setColumnas(cols);
    Grid->aplicarColumnas();
    // Only the two served columns stay open. Cargar locks these as well for an order already in
    // stock, which leaves no free column at all.
    for (int c = 0; c < 10; ++c)
        if (c != cSUni && c != cSPes)
            Grid->setColumnaBloqueada(c);
    // Units accept no decimal separator and weight accepts the configured one, matching how
    // AntesDeActualizar parses each of them.
    Grid->setFiltroTeclas(cSUni, RejillaEditable::FiltroNumero({}));
    Grid->setFiltroTeclas(cSPes, RejillaEditable::FiltroNumero(GLOB740::SepDecimal));
    Grid->AntesDeActualizar = [this](int f, RejillaEditable::Cambios &c) {
        return AntesDeActualizar(f, c);
    };
    Grid->Actualizar = [this](int f, const RejillaEditable::Cambios &c) {
        return Actualizar(f, c);
    };
    Grid->DespuesDeActualizar = [this](int f, const RejillaEditable::Cambios &) {
        RefrescarLinea(f, u"QLINPED"_s);
    };
    connect(Salida, &QToolButton::clicked, this, &QWidget::close);
    connect(Imprimir, &QToolButton::clicked, this, [this] {
        Imprimir_Click(u"UNPEDIDO.RPT"_s, u"207"_s, {});
    });
}

UnPedido::~UnPedido()
{
    // The product table stays open for the life of the window, because each edited line seeks in
    // it.
    GLOB740::CerrarTabla(m_plu);
}

void UnPedido::EditarEllo(float &left,
                          float &top,
                          const CabeceraDocumento &cab,
                          CerrarHijoIf *padre)
{
    // Must come before Cargar, which uses the number in the title and in both queries.
    m_numero = cab.numero.toInt();
    Cargar();
    Cabecera(cab, FchPed, GrpPed, ObsPed);
    Mostrar(left, top, parentWidget(), padre);
}

void UnPedido::Cargar()
{
    GLOB740::TraducirForm(this);
    setWindowTitle(GLOB740::CargaTexto(10397) + Utiles::PadCeros(m_numero, 6));
    try {
        GLOB740::AbrirTablaObj(m_plu, u"PLUSES"_s, u"PrimaryKey"_s);
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Recordset rs =
            db.OpenRecordset(u"SELECT stkADO FROM PEDI_CAB WHERE NUMPED = ?"_s, {m_numero});
        // Served quantities of an order already in stock stay as booked, so
        // an undo takes back what was served.
        m_servido = !rs.Eof() && rs.Fields(0).toInt() > 0;
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    if (m_servido) {
        Grid->setColumnaBloqueada(cSUni);
        Grid->setColumnaBloqueada(cSPes);
    }
    CargarLineas();
    // Connected after the lines are loaded, so cursor changes during the first load do not pass
    // through ReglasCursor.
    connect(Grid->selectionModel(),
            &QItemSelectionModel::currentChanged,
            this,
            &UnPedido::ReglasCursor);
    // Column widths plus the frame on both sides and 40 spare pixels; the height is never set
    // below 300.
    m_ancho = Grid->anchoRejilla() + 2 * Grid->frameWidth() + 40;
    resize(m_ancho, qMax(height(), 300));
}

void UnPedido::CargarLineas()
{
    LeerLineas(u"SELECT "_s + m_columnas.arg(TextoFactor()) +
                   u" FROM QLINPED WHERE NUMPED = ? ORDER BY SECCION, CODIGO "_s,
               {m_numero});
}

// Keeps the cursor on editable columns. A move onto a locked column goes on in the same direction,
// wrapping within the row: from cSPes (7) right to cImp (8) it passes 9 and 0 to 5 and stops at
// cSUni (6).
void UnPedido::ReglasCursor(const QModelIndex &actual, const QModelIndex &anterior)
{
    if (m_ocupado || !actual.isValid())
        return;
    // setCurrentIndex below emits currentChanged again, which would re-enter this method without
    // the flag.
    m_ocupado = true;
    int c = actual.column();
    if (c > cCod && m_busquedaFallida)
        c = cCod;
    const auto libre = [this](int k) {
        return !Grid->isColumnHidden(k) && !Grid->columnaBloqueada(k);
    };
    const int n = Grid->model()->columnCount();
    // With no previous cell the move counts as having no direction, so a locked start column falls
    // through to cSUni.
    const int antes = anterior.isValid() ? anterior.column() : c;
    bool hay = false;
    for (int k = 0; k < n; ++k)
        hay = hay || libre(k);
    // Without a free column, as in an order already in stock, the loops below would never end.
    if (hay) {
        if (c > antes) {
            while (!libre(c))
                c = (c + 1) % n;
        } else if (c < antes) {
            while (!libre(c))
                c = (c + n - 1) % n;
        } else if (!libre(c)) {
            c = cSUni;
        }
    }
    // NoUpdate moves the current cell without touching the selection.
    if (c != actual.column())
        Grid->selectionModel()->setCurrentIndex(Grid->model()->index(actual.row(), c),
                                                QItemSelectionModel::NoUpdate);
    m_ocupado = false;
}

bool UnPedido::AntesDeActualizar(int f, RejillaEditable::Cambios &c)
{
    ModeloStock *m = Grid->modeloStock();
    try {
        // Looks the product up by section and code, in the key order of the PrimaryKey index
        // opened in Cargar. A database error counts as not found, so no line is written on an
        // unchecked product.
        m_plu.Seek(u"=", m->valor(f, cSec).toInt(), m->valor(f, cCod).toInt());
        m_busquedaFallida = m_plu.NoMatch();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        m_busquedaFallida = true;
    }
    if (m_busquedaFallida) {
        // Nothing is written and the line shows what is stored.
        c.clear();
        // With the changes emptied, Actualizar returns before it opens the database.
        return true;
    }
    // An empty or unreadable quantity is written as 0.
    if (c.contains(cSUni)) {
        bool ok = false;
        // Only whole numbers are read: "12" with spaces around it gives 12, while "1.5" gives 0.
        const qint64 u = c.value(cSUni).toString().trimmed().toLongLong(&ok);
        c[cSUni] = ok ? u : 0;
    }
    if (c.contains(cSPes)) {
        bool ok = false;
        const double p = Conversiones::NumeroRegional(c.value(cSPes).toString(), &ok);
        c[cSPes] = ok ? p : 0.0;
    }
    return true;
}

// Writes both served values even when one was typed: the other is taken from the model, so
// correcting the weight keeps the units. Nulls are stored as 0. The row is found by its rowid in
// PEDI_LIN, although the lines are read through QLINPED.
bool UnPedido::Actualizar(int f, const RejillaEditable::Cambios &c)
{
    if (c.isEmpty())
        return true;
    ModeloStock *m = Grid->modeloStock();
    const QVariant uni = c.contains(cSUni) ? c.value(cSUni) : m->valor(f, cSUni);
    const QVariant pes = c.contains(cSPes) ? c.value(cSPes) : m->valor(f, cSPes);
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.Execute(
            u"UPDATE PEDI_LIN SET SERV_UNI = ?, SERV_PES = ? WHERE rowid = ?"_s,
            {uni.isNull() ? QVariant(0) : uni, pes.isNull() ? QVariant(0.0) : pes, m->dato(f)});
    } catch (const ErrorEjecucion &e) {
        // A line the database refuses shows what is stored.
        GLOB740::MensajeErrorBD(e);
    }
    return true;
}

bool UnPedido::Escape()
{
    // Esc reaching the window moves the focus to Salida.
    Salida->setFocus();
    return true;
}
