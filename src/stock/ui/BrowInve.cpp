/*
 * Lets inventory headers be edited on the list and writes them to INVE_CAB row by row. Typed
 * values wait in the grid's pending changes; valorFila lays them over the stored row, and the
 * three row hooks check them, write them in a transaction and copy them back to the model. A
 * changed group first goes through GrupoEditado, which looks it up, fills in its name and, on an
 * existing header, has the row confirmed. The last row is the empty one for a new header, so
 * filaNueva chooses between INSERT and UPDATE, and ListaCargada appends a fresh one when it has
 * been used.
 */
#include "BrowInve.h"

#include "ActuInvs.h"
#include "Conversiones.h"
#include "DocumentosStock.h"
#include "EntradasMenu.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "PrnDocumentos.h"
#include "RejillaStock.h"
#include "UnInvent.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "XporDocumentos.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A QPointer turns null when the window is destroyed, so the next Mostrar builds a new one instead
// of using a dangling pointer.
QPointer<BrowInve> s_instancia;
constexpr int kMenuInventarios = 12;

// A whole number typed or stored in a cell, or nullopt.
std::optional<qint32> numero(const QVariant &v)
{
    if (!v.isValid() || Conversiones::EsNulo(v))
        return std::nullopt;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    // The text is read as 64 bits and then range-checked, so 3000000000 gives nullopt instead of
    // wrapping to a negative number.
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

} // namespace

BrowInve *BrowInve::Mostrar(QWidget *Duenno)
{
    if (!s_instancia) {
        s_instancia = new BrowInve(Duenno);
        // Cargar has to wait for the constructor to end: during the base's construction virtual
        // calls would not reach this class's overrides.
        s_instancia->Cargar();
    }
    // Owned by its opener, above it.
    Utiles::MostrarSobre(s_instancia, Duenno);
    return s_instancia;
}

BrowInve *BrowInve::Existente()
{
    return s_instancia;
}

void BrowInve::Registrar()
{
    EntradasMenu::Registrar(kMenuInventarios, [](QWidget *Duenno) { Mostrar(Duenno); });
}

// The columns are addressed by position in the rest of the class: 0 number, 1 date, 2 group, 3
// group name, 4 count. Reordering them here means changing those indexes too. The LEFT JOIN keeps
// a header whose group is missing from GRUPOS, with an empty name.
BrowInve::BrowInve(QWidget *Duenno)
    : BrowDocumentos(Duenno,
                     {false,
                      1700,
                      {{u"NUMINV"_s, 10411, 7, u"000000"_s},
                       {u"FECHA"_s, 10412, 8, u"dd/mm/yyyy"_s},
                       {u"GRUPO"_s, 10413, 5, u"0000"_s},
                       {u"NOMGPO"_s, 10414, 24, {}},
                       {u"stkADO"_s, 10415, 3, u"#0"_s}},
                      u"FROM INVE_CAB LEFT JOIN GRUPOS ON INVE_CAB.GRUPO=GRUPOS.CODGPO"_s,
                      u" ORDER BY FECHA, GRUPO "_s,
                      142,
                      32,
                      10419,
                      10420,
                      u"UNINVENT.RPT"_s,
                      u"206"_s})
{
    setObjectName(u"BrowInve"_s);
    // The headers are typed in place: digits in the number and the group,
    // date characters in the date; the name and the count are not typed.
    Grid->setFiltroTeclas(0, RejillaEditable::FiltroNumero({}));
    Grid->setFiltroTeclas(2, RejillaEditable::FiltroNumero({}));
    Grid->setFiltroTeclas(1, [](QChar c) {
        int k = c.unicode();
        return Utiles::FiltraFecha(k) ? c : QChar();
    });
    Grid->setColumnaBloqueada(3);
    Grid->setColumnaBloqueada(4);
    Grid->AntesDeActualizar = [this](int f, RejillaEditable::Cambios &c) {
        return AntesDeActualizar(f, c);
    };
    Grid->Actualizar = [this](int f, const RejillaEditable::Cambios &c) {
        return Actualizar(f, c);
    };
    Grid->DespuesDeActualizar = [this](int f, const RejillaEditable::Cambios &c) {
        DespuesDeActualizar(f, c);
    };
    // Reacts when the changed range covers column 2 of the row being edited. m_revisando shuts out
    // the setData calls GrupoEditado makes itself, which would otherwise bring it back in here.
    connect(Grid->model(),
            &QAbstractItemModel::dataChanged,
            this,
            [this](const QModelIndex &a, const QModelIndex &b) {
                if (!m_revisando && a.column() <= 2 && b.column() >= 2 &&
                    a.row() == Grid->filaPendiente())
                    GrupoEditado(a.row());
            });
    // Locks are set per column, not per cell, so they are worked out again whenever the current
    // row changes.
    connect(Grid, &RejillaEditable::filaActual, this, [this] { EditoresCambiados(); });
    connect(Borro, &QToolButton::clicked, this, &BrowInve::Borro_Click);
    connect(StockAR, &QToolButton::clicked, this, &BrowInve::StockAR_Click);
}

void BrowInve::ListaCargada()
{
    // The empty row where a new header is typed.
    Grid->modeloStock()->insertarFila(filas(), QVariantList(5));
}

void BrowInve::EditoresCambiados()
{
    // The header of an inventory open in an editor is read-only.
    const std::optional<qint32> n = Numero(Grid->fila());
    const bool bloqueada = n && BuscarEditor(*n) > 0;
    for (int c = 0; c < 3; ++c)
        Grid->setColumnaBloqueada(c, bloqueada);
    Grid->setColumnaBloqueada(3, true);
}

QVariant BrowInve::valorFila(int fila, int columna, const RejillaEditable::Cambios &c) const
{
    // A pending change wins even when it holds a null value: contains, not the value, decides, so
    // a cleared date is not replaced by the stored one.
    return c.contains(columna) ? c.value(columna) : Grid->modeloStock()->valor(fila, columna);
}

void BrowInve::GrupoEditado(int fila)
{
    const RejillaEditable::Cambios c = Grid->cambios();
    if (!c.contains(2))
        return;
    QAbstractItemModel *m = Grid->model();
    m_revisando = true;
    const std::optional<qint32> grupo = numero(c.value(2));
    bool aceptado = true;
    // An emptied group clears the name next to it; AntesDeActualizar later refuses the row while
    // the group is missing.
    if (!grupo) {
        m->setData(m->index(fila, 3), QVariant());
    } else {
        try {
            BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
            Recordset rs =
                db.OpenRecordset(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = ?"_s, {*grupo});
            // A group that is not in GRUPOS is undone at once, so an unknown code typed here does
            // not stay in the row.
            if (rs.Eof()) {
                aceptado = false;
                Restaurar(fila, 2);
            } else {
                m->setData(m->index(fila, 3), rs[0].Value());
            }
            rs.Close();
        } catch (const ErrorEjecucion &e) {
            aceptado = false;
            Restaurar(fila, 2);
            GLOB740::MensajeErrorBD(e);
        }
    }
    m_revisando = false;
    // On an existing header a new group is written at once.
    if (aceptado && grupo && !filaNueva(fila))
        QTimer::singleShot(0, this, [this] { Grid->confirmarFila(); });
}

void BrowInve::Restaurar(int fila, int columna)
{
    // The cell keeps its old value: the row's only edit is dropped, or the
    // cell shows the stored value again.
    if (Grid->cambios().size() == 1) {
        Grid->cancelarFila();
        return;
    }
    const ModeloStock *m = Grid->modeloStock();
    // With a date and a group both pending, only the group cell is set back and the typed date
    // stays. The value comes from the stock model, which holds the stored row, and goes to the
    // grid's model, which takes the edits.
    Grid->model()->setData(Grid->model()->index(fila, columna),
                           m->data(m->index(fila, columna), Qt::DisplayRole));
}

bool BrowInve::AntesDeActualizar(int fila, RejillaEditable::Cambios &c)
{
    // A header without its number or its group is not written.
    if (!numero(valorFila(fila, 0, c)) || !numero(valorFila(fila, 2, c)))
        return false;
    if (c.contains(1)) {
        const QString t = c.value(1).toString().trimmed();
        if (t.isEmpty()) {
            // An emptied date is allowed and is written as null.
            c[1] = QVariant();
        } else {
            bool ok = false;
            const QDateTime d = Conversiones::CDate(t, &ok);
            if (!ok || !d.isValid())
                return false;
            // The time of day is dropped, so a header typed here is stored at midnight of its
            // date.
            c[1] = QDateTime(d.date(), QTime(0, 0));
        }
    }
    return true;
}

bool BrowInve::Actualizar(int fila, const RejillaEditable::Cambios &c)
{
    // Dereferencing without a test relies on AntesDeActualizar having refused rows without a
    // number or a group.
    const qint32 nuevo = *numero(valorFila(fila, 0, c));
    const qint32 grupo = *numero(valorFila(fila, 2, c));
    const QVariant fecha = valorFila(fila, 1, c);
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Transaccion tr;
        if (filaNueva(fila)) {
            db.Execute(u"INSERT INTO INVE_CAB (NUMINV, FECHA, GRUPO) VALUES (?, ?, ?)"_s,
                       {nuevo, fecha, grupo});
        } else {
            const qint32 viejo = *Numero(fila);
            // A new number carries the inventory's lines with it.
            DocumentosStock::RenumerarInventario(viejo, nuevo);
            // The row is looked up by the new number because the renumbering has already happened:
            // changing 12 to 15 moves the inventory first, then updates number 15. Swapping the
            // two steps would leave this UPDATE without its row.
            db.Execute(u"UPDATE INVE_CAB SET FECHA = ?, GRUPO = ? WHERE NUMINV = ?"_s,
                       {fecha, grupo, nuevo});
        }
        tr.CommitTrans();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    return true;
}

void BrowInve::DespuesDeActualizar(int fila, const RejillaEditable::Cambios &c)
{
    ModeloStock *m = Grid->modeloStock();
    // Taken before ListaCargada appends another row, after which this one would no longer be the
    // last and would not count as new.
    const bool nueva = filaNueva(fila);
    m->setFila(fila,
               {*numero(valorFila(fila, 0, c)),
                valorFila(fila, 1, c),
                *numero(valorFila(fila, 2, c)),
                valorFila(fila, 3, c),
                m->valor(fila, 4)});
    if (nueva)
        ListaCargada();
}

EditorDocumento *BrowInve::NuevoEditor(float &left, float &top, const CabeceraDocumento &cab)
{
    auto *e = new UnInvent(this);
    e->EditarEllo(left, top, cab, this);
    return e;
}

void BrowInve::AbrirListado()
{
    PrnInve::Mostrar(this);
}

void BrowInve::AbrirExportacion()
{
    XporInv::Mostrar(this);
}

void BrowInve::Borro_Click()
{
    // Writes a pending edit first, so that the deletion and the reload work on the stored rows.
    Grid->confirmarFila();
    BorrarSeleccion(false);
    CargarLista();
    Grid->setFocus();
}

void BrowInve::StockAR_Click()
{
    // Without a number in the first row the list holds no inventory, just the empty row.
    if (!Numero(0))
        return;
    QList<qint32> numeros;
    if (!Seleccionados(numeros, false))
        return;
    Grid->confirmarFila();
    if (ActuInvs::Haz(Lista(numeros)))
        CargarLista();
}
