/*
 * Keeps an in-memory copy of the listed COLUMNA rows and serves the view from it. Rellenar
 * replaces the whole copy and Releer refreshes single rows; setData writes a description to the
 * table first and to the copy afterwards. Rows are found by their LINK value, not by position, so
 * the selection, held as LINK numbers, survives a new listing. The listed kind in m_tipo also
 * decides which columns are visible and how dates are formatted. Engine errors are caught and
 * reported here and do not reach the view.
 */
#include "ModeloPeriodos.h"

#include "Conversiones.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Periodos.h"
#include "TablaAbierta.h"
#include "db/Recordset.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace GESTTOT {

namespace {

// The field order must match the Columna enum, because leerFila copies by position. The trailing
// blank lets a WHERE clause be appended directly.
const QString kConsulta = u"SELECT FECHA1, FECHAF, DESCR, TIPO, LINK, ACUM2, ACUM3, ACUM4, "
                          "stkABLE, stkADO-1, stkADO FROM COLUMNA "_s;

// Captions by column: a string-table number, or the text itself.
QStringList leerCaptions()
{
    // Filled in Columna order: three loaded texts, two literals, five loaded texts and an empty
    // one make 11, the value of kColumnas.
    QStringList c;
    for (int n : {10324, 10325, 10326})
        c << GLOB740::CargaTexto(n);
    c << u"tipo"_s << u"link"_s;
    for (int n : {10327, 10328, 10329, 10330, 10331})
        c << GLOB740::CargaTexto(n);
    c << QString();
    return c;
}

} // namespace

ModeloPeriodos::ModeloPeriodos(QObject *parent)
    : QAbstractTableModel(parent)
    , m_captions(leerCaptions())
{}

ModeloPeriodos::Registro ModeloPeriodos::leerFila(const Recordset &Rs)
{
    Registro f;
    for (int i = 0; i < kColumnas; ++i)
        f[size_t(i)] = Rs.Fields(i).Value();
    return f;
}

void ModeloPeriodos::Rellenar(int Tipo)
{
    // Rows are gathered in a local list, so the model keeps its old content, and views stay valid,
    // until the reset below.
    QList<Registro> filas;
    try {
        Recordset rs;
        if (Tipo > 0)
            GLOB740::AbrirConsulta(rs, kConsulta + u"WHERE TIPO = ?"_s, {Tipo});
        else
            GLOB740::AbrirConsulta(rs, kConsulta);
        try {
            for (; !rs.Eof(); rs.MoveNext())
                filas << leerFila(rs);
        } catch (const ErrorBD &) {
            // The recordset is closed on the failing path too, then the error goes on to the outer
            // handler, which reports it and drops the rows read so far.
            GLOB740::CerrarTabla(rs);
            throw;
        }
        GLOB740::CerrarTabla(rs);
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        filas.clear();
    }
    beginResetModel();
    m_tipo = Tipo;
    m_filas = std::move(filas);
    endResetModel();
    const qsizetype antes = m_seleccion.size();
    // Must follow the swap of m_filas, since FilaDe searches the new rows. removeIf keeps the
    // order of the remaining numbers.
    m_seleccion.removeIf([this](qint32 link) { return FilaDe(link) < 0; });
    if (m_seleccion.size() != antes)
        emit seleccionCambiada();
}

void ModeloPeriodos::Releer(const QList<qint32> &Links)
{
    try {
        for (qint32 link : Links) {
            const int fila = FilaDe(link);
            if (fila < 0)
                continue;
            Recordset rs;
            GLOB740::AbrirConsulta(rs, kConsulta + u"WHERE LINK = ?"_s, {link});
            if (!rs.Eof()) {
                m_filas[fila] = leerFila(rs);
                emit dataChanged(index(fila, 0), index(fila, kColumnas - 1));
            }
            GLOB740::CerrarTabla(rs);
        }
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        // A failure part way leaves some rows refreshed and others not, so the whole list is read
        // again.
        Rellenar(m_tipo);
    }
}

bool ModeloPeriodos::Visible(int Col) const
{
    switch (Col) {
    case cFechaF:
        return m_tipo == 0 || m_tipo == 5;
    case cTipo:
    case cLink:
    case cStkAble:
    case cStkAdo:
        return false;
    default:
        // kColumnas is the count, not a column, so it is rejected along with negative numbers.
        return Col >= 0 && Col < kColumnas;
    }
}

int ModeloPeriodos::Ancho(int Col)
{
    switch (Col) {
    case cFecha1:
    case cFechaF:
        return 100;
    case cAcum2:
    case cAcum3:
    case cAcum4:
        return 24;
    case cStk:
        return 20;
    default:
        return 0;
    }
}

Qt::Alignment ModeloPeriodos::Alineacion(int Col)
{
    switch (Col) {
    case cFecha1:
    case cDescr:
        return Qt::AlignLeft | Qt::AlignVCenter;
    default:
        return Qt::AlignCenter;
    }
}

QString ModeloPeriodos::Formato(int Col) const
{
    switch (Col) {
    case cFecha1:
    case cFechaF:
        // The format follows the listed kind, not the kind of each row, so with kind 0 every row
        // shares one date format.
        return FormatoTipoPeriodo(m_tipo);
    case cAcum2:
    case cAcum3:
    case cAcum4:
        return u"Yes/No"_s;
    case cStk:
        // The column holds stkADO - 1: applied to stock twice or more "+",
        // once a blank, never (or undone more than applied) "*".
        return u"\\+;\\*; ; "_s;
    default:
        return {};
    }
}

QVariant ModeloPeriodos::Valor(int Fila, int Col) const
{
    if (Fila < 0 || Fila >= m_filas.size() || Col < 0 || Col >= kColumnas)
        return {};
    return m_filas[Fila][size_t(Col)];
}

qint32 ModeloPeriodos::Link(int Fila) const
{
    // A row out of range gives 0, because Valor then returns an invalid variant.
    return qint32(Valor(Fila, cLink).toLongLong());
}

int ModeloPeriodos::FilaDe(qint32 Link) const
{
    for (int i = 0; i < m_filas.size(); ++i)
        if (m_filas[i][cLink].toLongLong() == Link)
            return i;
    return -1;
}

void ModeloPeriodos::Seleccionar(qint32 Link)
{
    if (m_seleccion.contains(Link) || FilaDe(Link) < 0)
        return;
    m_seleccion << Link;
    emit seleccionCambiada();
}

void ModeloPeriodos::Deseleccionar(qint32 Link)
{
    if (m_seleccion.removeAll(Link) > 0)
        emit seleccionCambiada();
}

void ModeloPeriodos::LimpiarSeleccion()
{
    if (m_seleccion.isEmpty())
        return;
    m_seleccion.clear();
    emit seleccionCambiada();
}

int ModeloPeriodos::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloPeriodos::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnas;
}

QVariant ModeloPeriodos::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant v = Valor(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const QString f = Formato(index.column());
        // A null is shown blank only where the column has no mask; with a mask it still goes
        // through Format.
        if (v.isNull() && f.isEmpty())
            return QString();
        return f.isEmpty() ? Conversiones::CStr(v) : Conversiones::Format(v, f);
    }
    case Qt::EditRole:
        return index.column() == cDescr ? QVariant(v.toString()) : v;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Alineacion(index.column()));
    default:
        return {};
    }
}

QVariant ModeloPeriodos::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section >= 0 && section < m_captions.size() ? m_captions[section] : QVariant();
}

Qt::ItemFlags ModeloPeriodos::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == cDescr)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloPeriodos::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != cDescr || role != Qt::EditRole)
        return false;
    const QString texto = value.toString();
    // Unchanged text counts as accepted without opening the table.
    if (texto == m_filas[index.row()][cDescr].toString())
        return true;
    const qint32 link = Link(index.row());
    try {
        TablaAbierta t(u"COLUMNA"_s, u"LINK"_s);
        Recordset &rs = t.rs();
        rs.Seek(u"=", link);
        if (!rs.NoMatch()) {
            rs.Edit();
            try {
                rs[u"DESCR"] = texto;
                rs.Update();
            } catch (const ErrorBD &) {
                // The pending edit is dropped before the error travels on to the handler below.
                rs.CancelUpdate();
                throw;
            }
        }
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        // The view is still closing its editor: read the list again after.
        QTimer::singleShot(0, this, [this] {
            Rellenar(m_tipo);
            emit releida();
        });
        return false;
    }
    // Reached only when no engine error was thrown, so a failed write never shows the new text.
    m_filas[index.row()][cDescr] = texto;
    emit dataChanged(index, index);
    return true;
}

} // namespace GESTTOT
