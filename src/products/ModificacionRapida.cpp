/*
 * Carries the rules of two editing grids, one of PLUs and one of a PLU's 24 prices. The position
 * of a column in kColumnas is the index that ties together its mode, its title and the way its
 * values are shown. ModeloRapido reads whole rows of PLUSES in batches and takes its column names
 * from the query, so callers reach values by name. GuardarFila and GrabarPrecio write to the table
 * and update the marks within one transaction each.
 */
#include "ModificacionRapida.h"

#include "Conversiones.h"
#include "FormatoRejilla.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Cross.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "PLU.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace ModificacionRapida {
namespace {

// An entry's position in kColumnas is fixed: EsColumnaPrecio takes 2 to 4 as prices,
// DisponerColumnas 0 and 1 as code and name, and TextoCelda picks its format by the same numbers.
// titulo is the number of the heading text, shared by the three prices.
struct ColumnaRapida
{
    const char16_t *nombre;
    int titulo;
};

// By mode index.
constexpr ColumnaRapida kColumnas[NumModos] = {{u"CODPLU", 10440},
                                               {u"NOMPLU", 10441},
                                               {u"PRECIO_00", 10442},
                                               {u"PRECIO_10", 10442},
                                               {u"PRECIO_20", 10442},
                                               {u"DEPTO", 10444},
                                               {u"PFX_BAR", 10447},
                                               {u"FORMATO", 10445},
                                               {u"NUMDIAS_1", 10448},
                                               {u"NUMDIAS_2", 10449}};

std::optional<double> numero(const QString &texto)
{
    bool ok = false;
    const double v = Conversiones::NumeroRegional(texto, &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

} // namespace

int IndiceModo(const QString &columna)
{
    for (int i = 0; i < NumModos; ++i)
        if (columna.compare(QStringView(kColumnas[i].nombre), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Modo(const QVariant &modos, int i)
{
    const QVariantList l = modos.toList();
    return i >= 0 && i < l.size() ? Conversiones::CLng(l.at(i)) : 0;
}

bool EsColumnaPrecio(const QString &columna)
{
    const int i = IndiceModo(columna);
    return i >= 2 && i <= 4;
}

// Both lists get one entry per name, so they are indexed like the query's columns. With SECCION,
// CODPLU, NOMPLU and modes 1 and 2 for indices 0 and 1, SECCION is hidden, CODPLU shown but
// locked, and NOMPLU, column 2, is both the first and the last editable column.
Columnas DisponerColumnas(const QStringList &nombres, const QVariant &modos)
{
    Columnas c;
    for (int i = 0; i < nombres.size(); ++i) {
        const int indice = IndiceModo(nombres.at(i));
        const int modo = indice >= 0 ? Modo(modos, indice) : 0;
        const bool visible = modo > 0;
        const bool bloqueada = modo == 1;
        c.visible << visible;
        c.bloqueada << bloqueada;
        if (visible && indice == 0)
            c.ColCodigo = i;
        if (visible && indice == 1)
            c.ColNombre = i;
        if (visible && !bloqueada) {
            if (!c.PrimeraColumna)
                c.PrimeraColumna = i;
            c.UltimaColumna = i;
        }
    }
    return c;
}

// Without a bookmark a positive offset counts from the start and a negative one from the end: 1
// gives row 0, -1 gives row 7, and 0 gives SinFila. From bookmark "6", 1 gives row 7 and 2 falls
// off the grid.
int FilaRelativa(const QVariant &marca, int offset)
{
    int fila;
    if (!marca.isValid() || marca.isNull())
        fila = offset >= 0 ? offset - 1 : FilasPrecio + offset;
    else
        fila = marca.toString().toInt() + offset;
    return fila >= 0 && fila < FilasPrecio ? fila : SinFila;
}

QVariant MarcaRelativa(const QVariant &marca, int offset)
{
    const int fila = FilaRelativa(marca, offset);
    return fila == SinFila ? QVariant() : QVariant(MarcaDeFila(fila));
}

QString MarcaDeFila(int fila)
{
    return QString::number(fila);
}

std::optional<Celda> SiguientePrecio(Celda c)
{
    if (c.columna != ColumnasPrecio - 1)
        return std::nullopt;
    return Celda{(c.fila + 1) % FilasPrecio, 0};
}

Celda SiguienteTarifa(Celda c)
{
    if (c.fila < FilasPrecio - 1)
        return {c.fila + 1, c.columna};
    return {0, (c.columna + 1) % ColumnasPrecio};
}

QString TextoImporte(qint64 valor)
{
    return valor == 0 ? QString() : PrecioRejilla(valor);
}

std::optional<qint64> PrecioColumna(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    const auto v = numero(texto);
    if (!v)
        return std::nullopt;
    // Rounding comes before the range check, so the limits apply to the amount as stored: at a
    // factor of 100, 1.25 becomes 125.
    const double x = Conversiones::RedondeoBancario(*v * GLOB740::FactorMoneda());
    if (!(x >= 0.0 && x <= double(GLOB740::PrecioMaximo)))
        return std::nullopt;
    return qint64(x);
}

std::optional<qint32> PrecioCelda(const QString &texto, int *mensaje)
{
    *mensaje = 0;
    const QString t = texto.trimmed().isEmpty() ? u"0"_s : texto;
    // numero only separates text that is no number from a price out of range; the value returned
    // comes from PrecioTecleado, which gets the text itself.
    if (!numero(t)) {
        *mensaje = 10050;
        return std::nullopt;
    }
    return GLOB740::PrecioTecleado(t, GLOB740::ixMonedaNativa);
}

ModeloRapido::ModeloRapido(QObject *parent)
    : ModeloLectura(parent)
{}

QString ModeloRapido::Consulta(bool porNombre)
{
    return u"select * from PLUSES where (SECCION = ?) AND (CODPLU > 2)"_s +
           (porNombre ? u" order by NOMPLU"_s : u" order by CODPLU"_s);
}

void ModeloRapido::Cargar(const BaseDatos &Db, int seccion, bool porNombre)
{
    beginResetModel();
    m_rs = Recordset();
    m_filas.clear();
    m_quedan = false;
    m_db = Db;
    m_seccion = seccion;
    try {
        m_rs = m_db.OpenRecordset(Consulta(porNombre), {seccion});
        // TextoCelda and TituloColumna look names up by column position, so m_campos must be
        // refilled from the same query as the rows.
        m_campos.clear();
        for (int i = 0; i < m_rs.FieldCount(); ++i)
            m_campos << m_rs.Fields(i).Name();
        m_quedan = !m_rs.Eof();
        m_filas = LecturaLotes::Leer<QVariantList>(
            m_rs, m_quedan, 0, kLote, [this] { return LecturaLotes::Fila(m_rs); });
    } catch (...) {
        m_filas.clear();
        m_quedan = false;
        endResetModel();
        throw;
    }
    endResetModel();
}

void ModeloRapido::Vaciar()
{
    beginResetModel();
    m_rs = Recordset();
    m_filas.clear();
    m_quedan = false;
    endResetModel();
}

QVariant ModeloRapido::Valor(int fila, const QString &columna) const
{
    const int c = Columna(columna);
    return fila >= 0 && fila < m_filas.size() && c >= 0 ? m_filas.at(fila).at(c) : QVariant();
}

void ModeloRapido::ReleerFila(int fila, qint32 codigo)
{
    if (fila < 0 || fila >= m_filas.size())
        return;
    Recordset rs = m_db.OpenRecordset(u"select * from PLUSES where SECCION = ? AND CODPLU = ?"_s,
                                      {m_seccion, codigo});
    if (rs.Eof())
        return;
    m_filas[fila] = LecturaLotes::Fila(rs);
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
}

QVariant ModeloRapido::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Columna(u"NOMPLU"_s) || index.column() == Columna(u"PFX_BAR"_s)
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return TextoCelda(index.column(), m_filas.at(index.row()).at(index.column()));
}

QString ModeloRapido::TextoCelda(int columna, const QVariant &v) const
{
    if (v.isNull() || !v.isValid())
        return QString();
    // The cases are mode indices, not column positions: code 12 shows as 0000012, department 4 as
    // 04, a price of 0 as an empty cell. Columns without a mode index fall to the default.
    switch (IndiceModo(m_campos.at(columna))) {
    case 0:
        return QString::number(v.toLongLong()).rightJustified(7, u'0');
    case 2:
    case 3:
    case 4:
        return TextoImporte(v.toLongLong());
    case 5:
    case 7:
        return QString::number(v.toLongLong()).rightJustified(2, u'0');
    default:
        return v.toString();
    }
}

QString ModeloRapido::TituloColumna(int columna) const
{
    const int i = IndiceModo(m_campos.at(columna));
    return i >= 0 ? GLOB740::CargaTexto(kColumnas[i].titulo) : m_campos.at(columna);
}

Qt::ItemFlags ModeloRapido::flags(const QModelIndex &index) const
{
    // The model lets every cell be edited; the locks worked out by DisponerColumnas have to be
    // applied by the grid.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

void ModeloRapido::LeerMas()
{
    Agregar(LecturaLotes::Leer<QVariantList>(
        m_rs, m_quedan, m_filas.size(), LecturaLotes::Tope(m_filas.size()), [this] {
            return LecturaLotes::Fila(m_rs);
        }));
}

void GuardarFila(const BaseDatos &Db,
                 int seccion,
                 qint32 viejo,
                 const QMap<QString, QVariant> &valores)
{
    Transaccion tr;
    Recordset rs = PLU::EditarFila(Db, seccion, viejo);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        rs[it.key()] = it.value();
    rs.Update();
    rs.Close();
    // valores may leave CODPLU out, and the code then stays viejo. The key lookup is
    // case-sensitive, so a new code has to come under this exact spelling. Changing 120 to 125
    // clears the marks of 125 and marks 120.
    const QVariant nuevo = valores.value(u"CODPLU"_s);
    const qint32 codigo = nuevo.isValid() ? Conversiones::CLng(nuevo) : viejo;
    GLOB740::BorrarCross(seccion, codigo);
    if (codigo != viejo)
        GLOB740::MarcarCross(seccion, viejo, true);
    tr.CommitTrans();
}

void GrabarPrecio(
    const BaseDatos &Db, int seccion, qint32 codigo, int fila, int columna, qint32 precio)
{
    Transaccion tr;
    BaseDatos db = Db;
    // ColumnaPrecio takes the price first and the tariff second, the reverse of this function's
    // fila and columna. The column name goes into the text because only values can be bound.
    db.Execute(u"UPDATE PLUSES SET %1 = ? WHERE SECCION = ? AND CODPLU = ?"_s.arg(
                   PLU::ColumnaPrecio(columna, fila)),
               {precio, seccion, codigo});
    // An UPDATE that matches no row is no error in SQL, so a PLU deleted meanwhile is reported
    // here, before any mark is touched or the transaction committed.
    if (db.RecordsAffected() == 0)
        throw ErrorBD(ErrorBD::RegistroBorrado,
                      DBEngine::DescripcionError(ErrorBD::RegistroBorrado));
    GLOB740::BorrarCross(seccion, codigo);
    tr.CommitTrans();
}

} // namespace ModificacionRapida
