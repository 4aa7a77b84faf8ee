/*
 * Feeds a view from one open statement. Cargar replaces the statement and reads a first batch, and
 * later batches are appended each time more rows are asked for, until the statement runs out.
 */
#include "ModeloConsulta.h"

ModeloConsulta::ModeloConsulta(QObject *parent)
    : ModeloLectura(parent)
{
    setAlinearNumeros(true);
}

void ModeloConsulta::Vaciar()
{
    beginResetModel();
    m_rs.Close();
    ModeloLectura::Vaciar();
    endResetModel();
}

void ModeloConsulta::Cargar(const BaseDatos &Db, const ConsultaSql &consulta)
{
    Vaciar();
    m_db = Db;
    // Opened before the reset begins, so an engine error thrown here leaves an emptied model and
    // no reset begun but never ended.
    Recordset rs = m_db.OpenRecordset(consulta.Sql, consulta.Parametros);
    beginResetModel();
    m_rs = std::move(rs);
    for (int c = 0; c < m_rs.FieldCount(); ++c)
        m_campos << m_rs.Fields(c).Name();
    m_quedan = !m_rs.Eof();
    endResetModel();
    leer(kLote);
}

void ModeloConsulta::setMascaras(const QStringList &mascaras)
{
    m_mascaras = mascaras;
    if (!m_filas.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_filas.size()) - 1, columnCount() - 1));
}

QString ModeloConsulta::TextoCelda(int columna, const QVariant &v) const
{
    return ConMascara(v, m_mascaras.value(columna));
}

void ModeloConsulta::leer(int filas)
{
    if (!m_quedan)
        return;
    Agregar(LecturaLotes::Leer<QVariantList>(
        m_rs, m_quedan, 0, filas, [this] { return LecturaLotes::Fila(m_rs); }));
}
