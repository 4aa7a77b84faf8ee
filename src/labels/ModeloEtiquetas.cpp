/*
 * Keeps a copy of the table's rows in m_filas, each with the bookmark of its record, so views are
 * served from memory while writes reach the record through that bookmark. After a write the row is
 * read back, so the copy holds what the table stored and not merely what was passed in. The
 * methods share one recordset and move it, so no position may be assumed between calls. Views are
 * told of a change only once the write has succeeded.
 */
#include "ModeloEtiquetas.h"

#include "Glob740AjustesRutas.h"
#include "db/DBEngine.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTabla = u"ETIQUETAS"_s;
// In the order of Columna, whose values index this array.
const char16_t *const kNombres[] = {u"NUMETQ", u"ETQ", u"CAMPOS", u"SETTXT"};

QString nombre(int c)
{
    return QString::fromUtf16(kNombres[c]);
}

} // namespace

ModeloEtiquetas::ModeloEtiquetas(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ModeloEtiquetas::Cargar()
{
    beginResetModel();
    m_filas.clear();
    m_rs.Close();
    try {
        Db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        m_rs = Db.OpenRecordset(kTabla, {}, Recordset::dbOpenTable);
        for (; !m_rs.Eof(); m_rs.MoveNext()) {
            Fila f{m_rs.Bookmark(), {}};
            leer(f);
            m_filas.push_back(std::move(f));
        }
    } catch (...) {
        // The reset is closed on failure too, or attached views would stay in the middle of it;
        // the rows read so far remain.
        endResetModel();
        throw;
    }
    endResetModel();
}

// Reads the record m_rs stands on, so the caller must position it first.
void ModeloEtiquetas::leer(Fila &f)
{
    for (int c = 0; c < kColumnas; ++c)
        f.valores[size_t(c)] = m_rs[nombre(c)].Value();
}

int ModeloEtiquetas::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_filas.size());
}

int ModeloEtiquetas::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : kColumnas;
}

QVariant ModeloEtiquetas::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole))
        return {};
    return Valor(i.row(), Columna(i.column()));
}

QVariant ModeloEtiquetas::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (rol == Qt::DisplayRole && o == Qt::Horizontal && seccion >= 0 && seccion < kColumnas)
        return nombre(seccion);
    return QAbstractTableModel::headerData(seccion, o, rol);
}

Qt::ItemFlags ModeloEtiquetas::flags(const QModelIndex &i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (i.isValid() && i.column() == colNUMETQ)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloEtiquetas::Valor(int fila, Columna c) const
{
    if (fila < 0 || fila >= rowCount() || c < 0 || c >= kColumnas)
        return {};
    return m_filas[size_t(fila)].valores[size_t(c)];
}

Recordset::Marca ModeloEtiquetas::Marca(int fila) const
{
    return m_filas.at(size_t(fila)).marca;
}

int ModeloEtiquetas::FilaDe(Recordset::Marca marca) const
{
    for (size_t f = 0; f < m_filas.size(); ++f)
        if (m_filas[f].marca == marca)
            return int(f);
    return -1;
}

// Emits no dataChanged, because Renumerar may still have to undo the write; callers emit it when
// they are done. On failure the open edit is dropped and the copy in m_filas is untouched, as leer
// comes after Update.
void ModeloEtiquetas::escribir(int fila, Columna c, const QVariant &v)
{
    Fila &f = m_filas.at(size_t(fila));
    m_rs.setBookmark(f.marca);
    m_rs.Edit();
    try {
        m_rs[nombre(c)] = v;
        m_rs.Update();
    } catch (...) {
        if (m_rs.EditMode() != Recordset::dbEditNone)
            m_rs.CancelUpdate();
        throw;
    }
    m_rs.setBookmark(f.marca);
    leer(f);
}

void ModeloEtiquetas::MoverRanuras(Recordset &bz, const QVariant &viejo, const QVariant &nuevo)
{
    if (bz.RecordCount() == 0)
        return;
    // Numbers are compared as text and Null matches nothing, so a format without a number never
    // touches the empty slots.
    const auto igual = [&viejo](const QVariant &v) {
        return !v.isNull() && !viejo.isNull() && v.toString() == viejo.toString();
    };
    for (bz.MoveFirst(); !bz.Eof(); bz.MoveNext()) {
        bool editando = false;
        for (int n = 11; n <= 20; ++n) {
            const QString col = u"ETQ"_s + QString::number(n);
            if (!igual(bz[col].Value()))
                continue;
            // Edit is opened at the first matching slot, so one Update covers a scale that holds
            // the number twice and scales without it are not written.
            if (!editando)
                bz.Edit();
            editando = true;
            bz[col] = nuevo;
        }
        if (editando)
            bz.Update();
    }
}

void ModeloEtiquetas::Releer(int fila)
{
    Fila &f = m_filas.at(size_t(fila));
    m_rs.setBookmark(f.marca);
    leer(f);
    emit dataChanged(index(fila, 0), index(fila, kColumnas - 1));
}

void ModeloEtiquetas::Renumerar(int fila, const QVariant &nuevo, Recordset &RsBalanzas)
{
    const QVariant viejo = Valor(fila, colNUMETQ);
    // escribir refreshes the cached row before the slots are moved, so a failure there needs this
    // copy to bring the old number back.
    const Fila antes = m_filas.at(size_t(fila));
    Transaccion t;
    try {
        escribir(fila, colNUMETQ, nuevo);
        // The slots receive the number as read back from the row, not nuevo itself.
        MoverRanuras(RsBalanzas, viejo, Valor(fila, colNUMETQ));
        t.CommitTrans();
    } catch (...) {
        if (RsBalanzas.EditMode() != Recordset::dbEditNone)
            RsBalanzas.CancelUpdate();
        m_filas[size_t(fila)] = antes;
        throw;
    }
    emit dataChanged(index(fila, 0), index(fila, kColumnas - 1));
}

void ModeloEtiquetas::Borrar(int fila, Recordset &RsBalanzas)
{
    const Fila f = m_filas.at(size_t(fila));
    {
        Transaccion t;
        MoverRanuras(RsBalanzas, f.valores[colNUMETQ], QVariant());
        m_rs.setBookmark(f.marca);
        m_rs.Delete();
        t.CommitTrans();
    }
    // The row leaves the model only after the commit, so a refused deletion leaves views and
    // m_filas as they were.
    beginRemoveRows({}, fila, fila);
    m_filas.erase(m_filas.begin() + fila);
    endRemoveRows();
}

void ModeloEtiquetas::GrabarCampos(int fila, const QString &campos)
{
    escribir(fila, colCAMPOS, campos);
    emit dataChanged(index(fila, colCAMPOS), index(fila, colCAMPOS));
}

void ModeloEtiquetas::PonerJuego(int fila, const QVariant &codigo)
{
    escribir(fila, colSETTXT, codigo);
    emit dataChanged(index(fila, colSETTXT), index(fila, colSETTXT));
}

int ModeloEtiquetas::Agregar(const QVariant &numero, const QString &campos, const QVariant &juego)
{
    Fila f{0, {}};
    m_rs.AddNew();
    try {
        m_rs[u"NUMETQ"] = numero;
        m_rs[u"CAMPOS"] = campos;
        if (!juego.isNull())
            m_rs[u"SETTXT"] = juego;
        m_rs.Update();
    } catch (...) {
        if (m_rs.EditMode() != Recordset::dbEditNone)
            m_rs.CancelUpdate();
        throw;
    }
    // The zero bookmark set above is only a placeholder; the record just added is found through
    // LastModified.
    f.marca = m_rs.LastModified();
    m_rs.setBookmark(f.marca);
    leer(f);
    // The new row goes last, so its index is the count before the insertion.
    const int fila = rowCount();
    beginInsertRows({}, fila, fila);
    m_filas.push_back(std::move(f));
    endInsertRows();
    return fila;
}
