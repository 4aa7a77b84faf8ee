/*
 * Serves the PLU list to a view from a recordset that stays open: Cargar runs the query and reads
 * a first batch, then canFetchMore and fetchMore have leerHasta append further rows from it while
 * m_quedan says some are left. A row starts with its base price alone; data turns to FilaCompleta
 * for the hidden price columns, which reads that one row again in full. Searches count rows in SQL
 * and read up to that position, so a row's index has to equal its place in the query's order.
 */
#include "ModeloPLUs.h"

#include "FormatoRejilla.h"
#include "Glob740Textos.h"
#include "PLU.h"
#include "Utiles.h"

using namespace Qt::StringLiterals;

namespace {

// Price is the outer loop and tariff the inner one, so the names come in t + 8 p order, which
// leerFila and data count on: price 1 of tariff 2 is element 10, column 18.
QString listaPrecios()
{
    QStringList nombres;
    for (int p = 0; p < PLU::NumPrecios; ++p)
        for (int t = 0; t < PLU::NumTarifas; ++t)
            nombres << PLU::ColumnaPrecio(p, t);
    return nombres.join(u", "_s);
}

QString ceros(qint64 n, int ancho)
{
    return QString::number(n).rightJustified(ancho, u'0');
}

} // namespace

ModeloPLUs::ModeloPLUs(QObject *parent)
    : QAbstractTableModel(parent)
{}

QString ModeloPLUs::Consulta(bool conDepto, bool porCodigo)
{
    // The order of these columns must match the Columna enum, since leerFila reads by position.
    // The base price comes twice, at 3 for the visible column and at 8 as the first of the 24.
    QString sql = u"select pluses.seccion, codplu, nomplu, precio_00, "
                  "case when CADA=0 then 'K' when CADA=1 then 'g' else 'U' end, "
                  "DEPTO, formato, COSTE, "_s +
                  listaPrecios() + u" from pluses Where (pluses.Seccion = ?) "_s;
    if (conDepto)
        sql += u"and (depto=?) "_s;
    // releer replaces the text " order by codplu" exactly as written here, so a change to it must
    // be made there too.
    sql += porCodigo ? u" order by codplu"_s : u" order by nomplu"_s;
    return sql;
}

void ModeloPLUs::Cargar(const BaseDatos &Db, int seccion, std::optional<int> depto, bool porCodigo)
{
    beginResetModel();
    m_rs = Recordset();
    m_filas.clear();
    m_quedan = false;
    m_db = Db;
    m_seccion = seccion;
    m_depto = depto;
    m_porCodigo = porCodigo;
    QVariantList valores{seccion};
    if (depto)
        valores << *depto;
    try {
        m_rs = m_db.OpenRecordset(Consulta(depto.has_value(), porCodigo), valores);
        m_quedan = !m_rs.Eof();
        // The first rows come at once; the rest as the view scrolls.
        m_filas = LecturaLotes::Leer<FilaPLU>(
            m_rs, m_quedan, 0, kLote, [this] { return leerFila(m_rs, false); });
    } catch (...) {
        // The reset has to be closed before the error goes on, or attached views would stay in the
        // middle of it; the rows go too, so no half-read batch is shown.
        m_filas.clear();
        m_quedan = false;
        endResetModel();
        throw;
    }
    endResetModel();
}

void ModeloPLUs::Vaciar()
{
    beginResetModel();
    m_rs = Recordset();
    m_filas.clear();
    m_quedan = false;
    endResetModel();
}

FilaPLU ModeloPLUs::leerFila(const Recordset &rs, bool completa)
{
    FilaPLU f;
    f.seccion = rs.Fields(ColSeccion).toInt();
    f.codigo = qint32(rs.Fields(ColCodigo).toLongLong());
    f.nombre = rs.Fields(ColNombre).toString();
    const QString unidad = rs.Fields(ColUnidad).toString();
    f.cada = unidad == u"K"_s ? 0 : unidad == u"g"_s ? 1 : 2;
    f.depto = rs.Fields(ColDepto).toInt();
    f.formato = rs.Fields(ColFormato).toInt();
    f.coste = rs.Fields(ColCoste).toLongLong();
    f.precios[0] = rs.Fields(ColPrecio).toLongLong();
    // The hidden prices are read only for the rows that need them: reading
    // them for every row of a large section was most of the list's cost.
    f.completa = completa;
    if (completa)
        for (int i = 0; i < 24; ++i)
            f.precios[i] = rs.Fields(ColPrimerPrecio + i).toLongLong();
    return f;
}

bool ModeloPLUs::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_quedan;
}

void ModeloPLUs::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    leerHasta(LecturaLotes::Tope(m_filas.size()));
}

// filas is the total wanted, not the number to add. The batch is read before beginInsertRows
// because the query may end earlier and the announced range must be exact: with 100 rows held and
// 30 read it is 100 to 129.
void ModeloPLUs::leerHasta(int filas)
{
    if (!m_quedan || filas <= m_filas.size())
        return;
    QList<FilaPLU> nuevas = LecturaLotes::Leer<FilaPLU>(
        m_rs, m_quedan, m_filas.size(), filas, [this] { return leerFila(m_rs, false); });
    if (nuevas.isEmpty())
        return;
    const int desde = int(m_filas.size());
    beginInsertRows({}, desde, desde + int(nuevas.size()) - 1);
    m_filas.append(std::move(nuevas));
    endInsertRows();
}

void ModeloPLUs::LeerTodo()
{
    leerHasta(std::numeric_limits<int>::max());
}

// The count is the index of the first match: with codes 3, 5 and 9, looking for 6 counts two and
// gives row 2, code 9, while 10 counts three, past the last row, and gives nullopt. It holds only
// for a list sorted by the column compared.
std::optional<int> ModeloPLUs::buscar(const QString &condicion, const QVariant &valor)
{
    // Counting the rows before the first one that qualifies uses the same
    // order (and for names the same collation) as the list's own query.
    QString sql = u"select count(*) from pluses where (Seccion = ?) "_s;
    QVariantList valores{m_seccion};
    if (m_depto) {
        sql += u"and (depto=?) "_s;
        valores << *m_depto;
    }
    sql += u"and "_s + condicion;
    valores << valor;
    Recordset rs = m_db.OpenRecordset(sql, valores);
    const int antes = rs.Fields(0).toInt();
    leerHasta(antes + 1);
    if (antes >= m_filas.size())
        return std::nullopt;
    return antes;
}

std::optional<int> ModeloPLUs::BuscarCodigo(qint32 codigo)
{
    if (!m_db.isOpen())
        return std::nullopt;
    return buscar(u"(codplu < ?)"_s, codigo);
}

std::optional<int> ModeloPLUs::BuscarNombre(const QString &nombre)
{
    if (!m_db.isOpen())
        return std::nullopt;
    return buscar(u"(nomplu < ?)"_s, nombre);
}

void ModeloPLUs::ReleerFila(int fila, qint32 codigo)
{
    if (fila < 0 || fila >= m_filas.size())
        return;
    if (releer(fila, codigo))
        emit dataChanged(index(fila, 0), index(fila, NumColumnas - 1));
}

// The department filter is left out, so a PLU just moved to another department is still found. The
// sort gives way to the code condition, bound after the row's own section.
bool ModeloPLUs::releer(int fila, qint32 codigo) const
{
    QString sql = Consulta(false, true);
    sql.replace(u" order by codplu"_s, u"and (codplu = ?)"_s);
    Recordset rs = m_db.OpenRecordset(sql, {m_filas[fila].seccion, codigo});
    if (rs.Eof())
        return false;
    m_filas[fila] = leerFila(rs, true);
    return true;
}

// Works from const data through the mutable m_filas. The reference points into that list and holds
// only until the list changes next.
const FilaPLU &ModeloPLUs::FilaCompleta(int fila) const
{
    FilaPLU &f = m_filas[fila];
    if (!f.completa) {
        try {
            releer(fila, f.codigo);
        } catch (const ErrorEjecucion &) {
            // Shown as read; the row is asked for again next time.
            return m_filas.at(fila);
        }
        // A PLU gone meanwhile keeps what the list read.
        m_filas[fila].completa = true;
    }
    return m_filas.at(fila);
}

int ModeloPLUs::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloPLUs::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColumnas;
}

QVariant ModeloPLUs::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size())
        return {};
    const FilaPLU &f =
        index.column() >= ColPrimerPrecio ? FilaCompleta(index.row()) : m_filas.at(index.row());
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == ColPrecio)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case ColSeccion:
        return f.seccion;
    case ColCodigo:
        return ceros(f.codigo, 7);
    case ColNombre:
        return f.nombre;
    case ColPrecio:
        return PrecioRejilla(f.precios[0]);
    case ColUnidad:
        return f.cada == 0 ? u"K"_s : f.cada == 1 ? u"g"_s : u"U"_s;
    case ColDepto:
        return ceros(f.depto, 2);
    case ColFormato:
        return ceros(f.formato, 2);
    case ColCoste:
        return f.coste;
    default:
        return f.precios[index.column() - ColPrimerPrecio];
    }
}

QVariant ModeloPLUs::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The texts are numbered in column order, from 10440 for the code to 10445 for the label
    // format; section, cost and the 24 prices have no title.
    if (section >= ColCodigo && section <= ColFormato)
        return GLOB740::CargaTexto(10440 + section - ColCodigo);
    return {};
}

Qt::ItemFlags ModeloPLUs::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int c = index.column();
    if (c == ColCodigo || c == ColNombre || c == ColPrecio || c == ColDepto || c == ColFormato)
        f |= Qt::ItemIsEditable;
    return f;
}
