/*
 * Edits the operator table and keeps the groups' slots in step with it. A cell edit enters at
 * setData, passes through LeerCodigo and Grabar, and reaches cambiarEnGrupos when an existing code
 * changes; m_ops is altered only after Grabar reports success. Cargar has to run before the first
 * edit, because it supplies the m_db that setData writes to. Borrar knows nothing of the model, so
 * the list must be loaded again after a deletion.
 */
#include "ListaOperadores.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740Base.h"
#include "Glob740Grupos.h"
#include "Glob740Textos.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace ListaOperadores {
namespace {

QString columnaCodigo(int slot)
{
    return u"OP%1_C"_s.arg(Utiles::PadCeros(slot, 2));
}

QString columnaAprendiz(int slot)
{
    return u"OP%1_T"_s.arg(Utiles::PadCeros(slot, 2));
}

// Walks every group, rewriting the slots that hold Viejo: Nuevo in their
// code, and with Quitar a cleared apprentice flag.
void cambiarEnGrupos(BaseDatos &Db,
                     qint32 Viejo,
                     qint32 Nuevo,
                     bool Quitar,
                     const std::function<void(int)> &Progreso)
{
    const qint32 total = GLOB740::ContarRegistros(Db, u"SELECT ALL * FROM GRUPOS"_s);
    Recordset rs = Db.OpenRecordset(u"GRUPOS"_s, {}, Recordset::dbOpenTable);
    qint32 hechos = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // hechos counts the groups finished before this one: with 4 groups the loop reports 0, 25,
        // 50 and 75, and the call after the loop reports 100.
        if (Progreso)
            Progreso(total > 0 ? int(hechos * 100 / total) : 0);
        const int n = GLOB740::MaxOperadoresGrupo(rs[u"TIPO"].toInt());
        bool editado = false;
        for (int k = 1; k <= n; ++k) {
            const QString c = columnaCodigo(k);
            // The column's existence is tested before it is read, and Null is skipped before the
            // conversion so that it cannot pass for a code.
            if (!rs.ExisteCampo(c) || rs[c].isNull() || rs[c].Value().toInt() != Viejo)
                continue;
            // Edit is called once per row, at the first match, so several matching slots share one
            // Update and groups without the operator are not written.
            if (!editado) {
                rs.Edit();
                editado = true;
            }
            rs[c] = Nuevo;
            // Renumbering leaves the flag alone, since the same operator stays in the slot.
            if (Quitar && rs.ExisteCampo(columnaAprendiz(k)))
                rs[columnaAprendiz(k)] = false;
        }
        if (editado)
            rs.Update();
        ++hechos;
    }
    if (Progreso)
        Progreso(100);
}

} // namespace

QList<Operador> Leer(BaseDatos &Db)
{
    QList<Operador> l;
    Recordset rs = Db.OpenRecordset(u"SELECT ALL CODOPE, NOMOPE FROM OPERS ORDER BY CODOPE"_s);
    for (; !rs.Eof(); rs.MoveNext())
        l.append({rs[u"CODOPE"].Value().toInt(), rs[u"NOMOPE"].toString()});
    return l;
}

std::optional<qint32> LeerCodigo(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    const double v = Conversiones::Val(texto);
    if (!std::isfinite(v))
        return std::nullopt;
    // Rounding comes before the range test: 0.5 becomes 1 and is accepted, 9999.5 becomes 10000
    // and is refused. The test also keeps the cast within qint32.
    const double n = std::round(v);
    if (n < 1 || n > 9999)
        return std::nullopt;
    return qint32(n);
}

Resultado Grabar(BaseDatos &Db, qint32 Anterior, qint32 Codigo, const QString &Nombre)
{
    if (Codigo < 1 || Codigo > 9999)
        return Resultado::CodigoMalo;
    // An unchanged code skips the count, because the operator's own row would be found and a mere
    // change of name refused as a duplicate.
    if (Codigo != Anterior &&
        GLOB740::ContarRegistros(Db, u"SELECT CODOPE FROM OPERS WHERE CODOPE = ?"_s, {Codigo}) > 0)
        return Resultado::Duplicado;
    // Both refusals come before this point, so they leave no transaction to undo.
    Transaccion t;
    if (Anterior > 0) {
        Db.Execute(u"UPDATE OPERS SET CODOPE = ?, NOMOPE = ? WHERE CODOPE = ?"_s,
                   {Codigo, Nombre, Anterior});
        // RenumerarEnGrupos opens no transaction of its own; it has to run before CommitTrans so
        // that row and slots change together.
        if (Codigo != Anterior)
            RenumerarEnGrupos(Db, Anterior, Codigo);
    } else {
        Db.Execute(u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (?, ?)"_s, {Codigo, Nombre});
    }
    t.CommitTrans();
    return Resultado::Hecho;
}

void Borrar(BaseDatos &Db, qint32 Codigo, const std::function<void(int)> &Progreso)
{
    Transaccion t;
    Db.Execute(u"DELETE FROM OPERS WHERE CODOPE = ?"_s, {Codigo});
    // Progreso is told 100 before CommitTrans runs, so 100 per cent does not yet mean that the
    // deletion is stored.
    QuitarDeGrupos(Db, Codigo, Progreso);
    t.CommitTrans();
}

void RenumerarEnGrupos(BaseDatos &Db, qint32 Viejo, qint32 Nuevo)
{
    cambiarEnGrupos(Db, Viejo, Nuevo, false, {});
}

void QuitarDeGrupos(BaseDatos &Db, qint32 Codigo, const std::function<void(int)> &Progreso)
{
    // Code 0 can mark an empty slot because Grabar refuses it for an operator.
    cambiarEnGrupos(Db, Codigo, 0, true, Progreso);
}

} // namespace ListaOperadores

ModeloOperadores::ModeloOperadores(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ModeloOperadores::Cargar(const BaseDatos &Db)
{
    // rowCount follows m_ops, so the list is replaced between the two reset calls and views drop
    // their old indexes.
    beginResetModel();
    m_db = Db;
    m_ops = ListaOperadores::Leer(m_db);
    endResetModel();
}

int ModeloOperadores::rowCount(const QModelIndex &parent) const
{
    // The last row is the new one.
    return parent.isValid() ? 0 : int(m_ops.size()) + 1;
}

int ModeloOperadores::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ModeloOperadores::data(const QModelIndex &index, int role) const
{
    // The extra row at the end has no entry in m_ops and must be caught before at() is reached.
    if (!index.isValid() || index.row() >= m_ops.size())
        return {};
    const ListaOperadores::Operador &o = m_ops.at(index.row());
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? Utiles::PadCeros(o.codigo, 4) : o.nombre;
    // The editor gets the plain number, "7" where the cell shows "0007".
    if (role == Qt::EditRole)
        return index.column() == 0 ? QVariant(QString::number(o.codigo)) : QVariant(o.nombre);
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloOperadores::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return GLOB740::CargaTexto(section == 0 ? 10294 : 10295);
    if (o == Qt::Vertical && role == Qt::DisplayRole)
        return section == m_ops.size() ? u"*"_s : QString();
    return {};
}

Qt::ItemFlags ModeloOperadores::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ModeloOperadores::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The extra row starts from an Operador with code 0, which Grabar takes as an insert. A name
    // typed there first still has code 0 and is refused as CodigoMalo, so a new operator begins
    // with its code.
    const bool nuevo = index.row() >= m_ops.size();
    ListaOperadores::Operador o = nuevo ? ListaOperadores::Operador{} : m_ops.at(index.row());
    const qint32 anterior = o.codigo;
    if (index.column() == 0) {
        const auto c = ListaOperadores::LeerCodigo(value.toString());
        // Text that gives no code becomes 0, so it is refused by Grabar in the same way as a
        // number out of range.
        o.codigo = c.value_or(0);
    } else {
        o.nombre = value.toString();
    }
    ListaOperadores::Resultado r = ListaOperadores::Resultado::CodigoMalo;
    try {
        r = ListaOperadores::Grabar(m_db, anterior, o.codigo, o.nombre);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        emit Rechazado(index);
        return false;
    }
    if (r != ListaOperadores::Resultado::Hecho) {
        Dialogos::MsgBox(
            GLOB740::CargaTexto(r == ListaOperadores::Resultado::Duplicado ? 10012 : 10300),
            Dialogos::vbCritical | Dialogos::vbOKOnly);
        emit Rechazado(index);
        return false;
    }
    if (nuevo) {
        // The new operator takes the place of the empty row, which moves down by one. It stays
        // last until the next Cargar, even if its code sorts earlier.
        beginInsertRows({}, int(m_ops.size()), int(m_ops.size()));
        m_ops.append(o);
        endInsertRows();
    } else {
        m_ops[index.row()] = o;
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 1));
    }
    return true;
}
