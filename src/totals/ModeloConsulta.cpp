#include "ModeloConsulta.h"

#include "Conversiones.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

ModeloConsulta::ModeloConsulta(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ModeloConsulta::Vaciar()
{
    beginResetModel();
    m_rs.Close();
    m_filas.clear();
    m_quedan = false;
    m_columnas = 0;
    endResetModel();
}

void ModeloConsulta::Cargar(const BaseDatos &Db, const ConsultaSql &consulta)
{
    Vaciar();
    m_db = Db;
    Recordset rs = m_db.OpenRecordset(consulta.Sql, consulta.Parametros);
    beginResetModel();
    m_rs = std::move(rs);
    m_columnas = m_rs.FieldCount();
    m_quedan = !m_rs.Eof();
    endResetModel();
    leer(kLote);
}

void ModeloConsulta::setMascaras(const QStringList &mascaras)
{
    m_mascaras = mascaras;
    if (!m_filas.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_filas.size()) - 1, m_columnas - 1));
}

int ModeloConsulta::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloConsulta::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnas;
}

QVariant ModeloConsulta::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size())
        return {};
    QVariant v = m_filas.at(index.row()).value(index.column());
    if (role == Qt::DisplayRole) {
        const QString mascara = m_mascaras.value(index.column());
        if (!v.isValid())
            return QString();
        // Dates are stored as text.
        if (!mascara.isEmpty() && v.typeId() == QMetaType::QString) {
            const QDateTime d = QDateTime::fromString(v.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
            if (d.isValid())
                v = d;
        }
        return Conversiones::Format(v, mascara);
    }
    if (role == Qt::TextAlignmentRole && v.isValid() && v.typeId() != QMetaType::QString)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloConsulta::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titulos.value(section);
    return QAbstractTableModel::headerData(section, o, role);
}

bool ModeloConsulta::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_quedan;
}

void ModeloConsulta::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        leer(kLote);
}

void ModeloConsulta::leer(int filas)
{
    if (!m_quedan)
        return;
    QList<QVariantList> nuevas;
    while (m_quedan && nuevas.size() < filas) {
        QVariantList fila;
        fila.reserve(m_columnas);
        for (int c = 0; c < m_columnas; ++c)
            fila << m_rs.Fields(c).Value();
        nuevas.append(std::move(fila));
        m_rs.MoveNext();
        m_quedan = !m_rs.Eof();
    }
    if (nuevas.isEmpty())
        return;
    const int desde = int(m_filas.size());
    beginInsertRows({}, desde, desde + int(nuevas.size()) - 1);
    m_filas.append(std::move(nuevas));
    endInsertRows();
}
