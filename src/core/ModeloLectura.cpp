/*
 * Serves a table model whose rows arrive in batches. When a view wants more, canFetchMore answers
 * from m_quedan and fetchMore hands over to the subclass's LeerMas; Agregar is the step that
 * stores a batch and announces it to the view. Cell and caption texts come from the subclass,
 * while alignment is decided here from the type of the value.
 */
#include "ModeloLectura.h"

#include "Conversiones.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

ModeloLectura::ModeloLectura(QObject *parent)
    : QAbstractTableModel(parent)
{}

QString ModeloLectura::ConMascara(const QVariant &v, const QString &mascara)
{
    if (!v.isValid())
        return QString();
    // Dates are stored as text.
    if (!mascara.isEmpty() && v.typeId() == QMetaType::QString) {
        // The whole text has to match the pattern, so "2001-03-05" without a time gives an invalid
        // date and is formatted below as plain text.
        const QDateTime d = QDateTime::fromString(v.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
        if (d.isValid())
            return Conversiones::Format(d, mascara);
    }
    return Conversiones::Format(v, mascara);
}

ModeloLectura::Formato ModeloLectura::Mascara(const QString &mascara)
{
    return [mascara](const QVariant &v) { return v.isNull() ? QString() : ConMascara(v, mascara); };
}

int ModeloLectura::Columna(const QString &campo) const
{
    for (int c = 0; c < m_campos.size(); ++c)
        if (m_campos[c].compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int ModeloLectura::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_filas.size());
}

int ModeloLectura::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_campos.size());
}

QVariant ModeloLectura::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_filas.size())
        return {};
    // value() gives an empty QVariant when a row holds fewer values than there are columns.
    const QVariant v = m_filas.at(i.row()).value(i.column());
    if (rol == Qt::DisplayRole)
        return TextoCelda(i.column(), v);
    if (rol == Qt::TextAlignmentRole && m_alinearNumeros && v.isValid() &&
        v.typeId() != QMetaType::QString)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloLectura::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < m_campos.size())
        return TituloColumna(seccion);
    return QAbstractTableModel::headerData(seccion, o, rol);
}

bool ModeloLectura::canFetchMore(const QModelIndex &padre) const
{
    return !padre.isValid() && m_quedan;
}

void ModeloLectura::fetchMore(const QModelIndex &padre)
{
    if (!padre.isValid() && m_quedan)
        LeerMas();
}

void ModeloLectura::Vaciar()
{
    m_campos.clear();
    m_filas.clear();
    m_quedan = false;
}

void ModeloLectura::Agregar(QList<QVariantList> nuevas)
{
    if (nuevas.isEmpty())
        return;
    const int desde = int(m_filas.size());
    // The last row is inclusive: 3 rows added to 10 are announced as 10 to 12. An empty batch must
    // leave earlier, because its range would end before it begins.
    beginInsertRows({}, desde, desde + int(nuevas.size()) - 1);
    m_filas.append(std::move(nuevas));
    endInsertRows();
}
