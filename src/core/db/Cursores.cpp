/*
 * Keeps the part of a recordset that does not depend on how records are walked: the field list,
 * the buffer of pending changes and the writes to the base table. AddNew or Edit opens the buffer,
 * assignments fill and mark it, and Update turns the marked fields into an INSERT or UPDATE by row
 * id. The derived recordset supplies the current record through valorFila() and filaActual(), and
 * settles its position in the tras... hooks once a write is done. The edit mode decides where a
 * value is read from and whether one may be assigned.
 */
#include "Cursores.h"

#include "Recordset.h"

#include <algorithm>
#include <sqlite3.h>

namespace BdInterno {

RecordsetImpl::RecordsetImpl(std::shared_ptr<Conexion> c)
    : m_c(std::move(c))
{}

// Does not call cerrar(); a derived class does that in its own destructor, as CursorTabla does,
// while its override can still run.
RecordsetImpl::~RecordsetImpl() = default;

// An override frees its own statements first and then calls this one.
void RecordsetImpl::cerrar()
{
    m_insercion.s.devolver();
    m_modificacion.s.devolver();
    m_borrado.devolver();
    if (m_c)
        m_c->quitar(this);
}

void RecordsetImpl::sinRegistro()
{
    throw ErrorBD(ErrorBD::SinRegistroActual, QStringLiteral("No hay ningún registro activo."));
}

void RecordsetImpl::registroBorrado()
{
    throw ErrorBD(ErrorBD::RegistroBorrado, QStringLiteral("El registro se ha eliminado."));
}

void RecordsetImpl::seek(QStringView, const QVariantList &)
{
    throw ErrorBD(ErrorBD::OperacionNoAdmitida,
                  QStringLiteral("Operación no admitida para este tipo de objeto (Seek)."));
}

QString RecordsetImpl::index() const
{
    return {};
}

void RecordsetImpl::setIndex(const QString &)
{
    throw ErrorBD(ErrorBD::OperacionNoAdmitida,
                  QStringLiteral("Operación no admitida para este tipo de objeto (Index)."));
}

qint64 RecordsetImpl::lastModified() const
{
    // Set by update(), even when nothing had changed; a delete leaves it as it was.
    if (!m_hayUltima)
        sinRegistro();
    return m_ultima;
}

void RecordsetImpl::anadirCampo(CampoRs c)
{
    // The size before the push is the new field's index, and the name has to be read before c is
    // moved from.
    m_nombres.anadir(c.nombre, int(m_campos.size()));
    m_campos.push_back(std::move(c));
}

const QString &RecordsetImpl::nombreCampo(int i) const
{
    if (i < 0 || i >= numCampos())
        throw ErrorBD(ErrorBD::ElementoNoEncontrado,
                      QStringLiteral("No se encontró el elemento %1 en esta colección.").arg(i));
    return m_campos[size_t(i)].nombre;
}

int RecordsetImpl::indiceCampo(QStringView nombre) const
{
    const int i = m_nombres.buscar(nombre);
    if (i < 0)
        throw ErrorBD(ErrorBD::ElementoNoEncontrado,
                      QStringLiteral("No se encontró el elemento '%1' en esta colección.")
                          .arg(nombre.toString()));
    return i;
}

int RecordsetImpl::tamanoCampo(int i) const
{
    // Called for its range check, which throws before the vector is indexed; valor() and
    // setValor() do the same.
    nombreCampo(i);
    return m_campos[size_t(i)].tipo.tamano;
}

QVariant RecordsetImpl::valor(int i)
{
    nombreCampo(i);
    if (m_modo == Recordset::dbEditNone)
        return valorFila(i);
    // The pending record holds what was assigned; the rest reads as the
    // record being edited, or as the field defaults of a new one.
    if (m_cambiado[size_t(i)])
        return m_buffer[size_t(i)];
    if (m_modo == Recordset::dbEditInProgress)
        return valorFila(i);
    const int base = m_campos[size_t(i)].columnaBase;
    return base >= 0 ? m_base->columnas[size_t(base)].defecto : QVariant();
}

void RecordsetImpl::setValor(int i, const QVariant &v)
{
    nombreCampo(i);
    const CampoRs &c = m_campos[size_t(i)];
    if (m_modo == Recordset::dbEditNone)
        throw ErrorBD(ErrorBD::SinEdicion,
                      QStringLiteral("Update o CancelUpdate sin AddNew o Edit."));
    if (c.columnaBase < 0)
        throw ErrorBD(ErrorBD::CampoNoActualizable,
                      QStringLiteral("No se puede actualizar el campo '%1'.").arg(c.nombre));
    // Converted on assignment, so valor() reads back the converted value even before Update.
    m_buffer[size_t(i)] = convertirParaCampo(v, c.tipo, c.nombre);
    // The mark is kept apart from the value, so a field set to Null differs from one never
    // assigned.
    m_cambiado[size_t(i)] = 1;
}

namespace {

[[noreturn]] void soloLectura()
{
    throw ErrorBD(
        ErrorBD::SoloLectura,
        QStringLiteral("No se puede actualizar. Base de datos u objeto de sólo lectura."));
}

} // namespace

void RecordsetImpl::addNew()
{
    if (!m_base)
        soloLectura();
    antesDeEditar();
    m_buffer.resize(m_campos.size());
    // Values from an earlier edit may linger in the buffer; clearing the marks is what keeps them
    // from being read or written.
    m_cambiado.assign(m_campos.size(), 0);
    m_modo = Recordset::dbEditAdd;
}

void RecordsetImpl::edit()
{
    if (!m_base)
        soloLectura();
    antesDeEditar();
    // Any earlier edit is dropped before filaActual(), which throws without a current record; the
    // mode is then already back to none.
    m_modo = Recordset::dbEditNone;
    m_filaEdicion = filaActual();
    m_buffer.resize(m_campos.size());
    m_cambiado.assign(m_campos.size(), 0);
    m_modo = Recordset::dbEditInProgress;
}

void RecordsetImpl::cancelUpdate()
{
    m_modo = Recordset::dbEditNone;
}

// Returns the statement that writes the marked fields, rebuilt when the set of fields differs from
// the last one. With fields 0 and 2 of three marked, the mask is 1,0,1, an insert takes ?1 and ?2,
// and an update binds them the same way with the row id as ?3.
Sentencia &RecordsetImpl::escritura(Escritura &e, bool insertar)
{
    // The same fields as the last time (a loop of AddNew/Update): the same
    // statement.
    bool igual = e.s && e.mascara.size() == m_campos.size();
    for (size_t i = 0; igual && i < m_campos.size(); ++i)
        igual = e.mascara[i] == (m_cambiado[i] && m_campos[i].columnaBase >= 0);
    if (igual)
        return e.s;
    e.mascara.assign(m_campos.size(), 0);
    for (size_t i = 0; i < m_campos.size(); ++i)
        e.mascara[i] = m_cambiado[i] && m_campos[i].columnaBase >= 0;
    e.campos.clear();
    QString columnas, valores;
    for (size_t i = 0; i < m_campos.size(); ++i) {
        if (!e.mascara[i])
            continue;
        e.campos.push_back(int(i));
        const QString col = citar(m_base->columnas[size_t(m_campos[i].columnaBase)].nombre);
        // Numbered after the push, so parameters start at ?1 and follow the order of e.campos, the
        // order update() binds in.
        const QString par = u'?' + QString::number(e.campos.size());
        if (!columnas.isEmpty()) {
            columnas += u',';
            valores += u',';
        }
        columnas += insertar ? col : col + u'=' + par;
        valores += par;
    }
    QString sql;
    if (insertar && e.campos.empty())
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(citar(m_base->nombre));
    else if (insertar)
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(citar(m_base->nombre), columnas, valores);
    else
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_=?%3")
                  .arg(citar(m_base->nombre), columnas)
                  .arg(e.campos.size() + 1);
    e.s = m_c->preparar(sql);
    return e.s;
}

void RecordsetImpl::update()
{
    if (m_modo == Recordset::dbEditNone)
        throw ErrorBD(ErrorBD::SinEdicion,
                      QStringLiteral("Update o CancelUpdate sin AddNew o Edit."));
    const bool insertar = m_modo == Recordset::dbEditAdd;
    // An edit without changes writes nothing. This also keeps the SET list from being empty, since
    // setValor() marks no field that lacks a base column.
    if (!insertar && std::find(m_cambiado.begin(), m_cambiado.end(), 1) == m_cambiado.end()) {
        m_modo = Recordset::dbEditNone;
        m_ultima = m_filaEdicion;
        m_hayUltima = true;
        return;
    }
    // Statements still stepping must give way before the write; CursorTabla::suspender() copies
    // its row and key first, so it can go on from there.
    m_c->suspenderCursores();
    Escritura &e = insertar ? m_insercion : m_modificacion;
    Sentencia &s = escritura(e, insertar);
    int n = 0;
    for (int i : e.campos)
        s.enlazar(++n, m_buffer[size_t(i)]);
    if (!insertar)
        s.enlazar(++n, QVariant(m_filaEdicion));
    s.paso(insertar ? Operacion::Insertar : Operacion::Modificar);
    s.reiniciar();
    // SQLite counts a matched row even when its values stay the same, so zero means the row is
    // gone.
    if (!insertar && sqlite3_changes64(m_c->db()) == 0)
        registroBorrado(); // another handle deleted it meanwhile
    // Read before the hooks run, as the value belongs to the connection and a later insert would
    // replace it.
    const qint64 fila = insertar ? sqlite3_last_insert_rowid(m_c->db()) : m_filaEdicion;
    m_modo = Recordset::dbEditNone;
    m_ultima = fila;
    m_hayUltima = true;
    if (insertar)
        trasInsertar(fila);
    else
        trasModificar(fila);
}

void RecordsetImpl::borrar()
{
    if (!m_base)
        soloLectura();
    antesDeEditar();
    // Taken before the cursors are suspended; it throws without a current record, so nothing is
    // deleted then.
    const qint64 fila = filaActual();
    m_modo = Recordset::dbEditNone;
    m_c->suspenderCursores();
    if (!m_borrado)
        m_borrado = m_c->preparar(
            QStringLiteral("DELETE FROM %1 WHERE _rowid_=?1").arg(citar(m_base->nombre)));
    m_borrado.enlazar(1, QVariant(fila));
    m_borrado.paso(Operacion::Borrar);
    m_borrado.reiniciar();
    if (sqlite3_changes64(m_c->db()) == 0)
        registroBorrado();
    trasBorrar();
}

} // namespace BdInterno
