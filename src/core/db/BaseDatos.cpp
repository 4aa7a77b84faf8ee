/*
 * Gives access to a database through a connection held by shared pointer, so copies of a BaseDatos
 * work on the same one. Operations reach it through conexion(), which throws ObjetoNoValido when
 * this object holds none. Execute runs a statement and keeps its count of affected rows, while
 * OpenRecordset works out whether its text is a statement, a table or a view. The schema questions
 * are answered from the table descriptions the connection supplies.
 */
#include "BaseDatos.h"

#include "Cursores.h"
#include "Recordset.h"

#include <sqlite3.h>

using BdInterno::Conexion;

BaseDatos::BaseDatos() = default;
BaseDatos::~BaseDatos() = default;
BaseDatos::BaseDatos(const BaseDatos &) = default;
BaseDatos &BaseDatos::operator=(const BaseDatos &) = default;

BaseDatos::BaseDatos(std::shared_ptr<Conexion> c)
    : m_conexion(std::move(c))
{}

Conexion &BaseDatos::conexion() const
{
    if (!m_conexion)
        throw ErrorBD(ErrorBD::ObjetoNoValido,
                      QStringLiteral("El objeto no es válido o ya no está establecido."));
    return *m_conexion;
}

QString BaseDatos::Name() const
{
    // Unlike the operations, this does not throw without a connection: the name is then empty.
    return m_conexion ? m_conexion->ruta() : QString();
}

void BaseDatos::Close()
{
    // Only this object's share is dropped; the connection lives on while another holder keeps one.
    m_conexion.reset();
}

qint64 BaseDatos::Execute(const QString &sql, const QVariantList &parametros, int opciones)
{
    // Cleared first, so a statement that fails leaves 0 and not the count of an earlier one.
    m_afectados = 0;
    try {
        m_afectados = conexion().ejecutar(sql, parametros, BdInterno::Operacion::Otra);
    } catch (const ErrorBD &e) {
        // Without dbFailOnError these three refusals by keys or relations are swallowed and the
        // result is 0. Other errors are thrown whatever the options.
        const bool rechazo = e.numero() == ErrorBD::ClaveDuplicada ||
                             e.numero() == ErrorBD::TieneRelacionados ||
                             e.numero() == ErrorBD::FaltaRelacionado;
        if ((opciones & dbFailOnError) || !rechazo)
            throw;
    }
    return m_afectados;
}

namespace {

// Whether the text begins with a statement's first word and a blank.
bool esSentencia(QStringView texto)
{
    // The blank after the word keeps a table called "Selectos" from passing for a SELECT. The size
    // test comes first so that at() stays inside the text.
    for (QStringView p : {u"SELECT", u"WITH", u"PRAGMA", u"VALUES"})
        if (texto.size() > p.size() && texto.startsWith(p, Qt::CaseInsensitive) &&
            texto.at(p.size()).isSpace())
            return true;
    return false;
}

} // namespace

Recordset BaseDatos::OpenRecordset(const QString &origen, const QVariantList &parametros, int tipo)
{
    Conexion &c = conexion();
    auto yo = c.shared_from_this();
    const QString nombre = origen.trimmed();
    // A statement names no table or view: it goes to the engine without
    // looking the schema up for it first.
    if (tipo != Recordset::dbOpenTable && esSentencia(nombre))
        return Recordset(BdInterno::abrirSql(yo, origen, parametros));
    // A table is tried before a view. By default it is opened directly as a table; dbOpenDynaset
    // reads it through a SELECT instead, and only that way are parametros passed on.
    if (auto t = c.tabla(nombre)) {
        if (tipo == Recordset::dbOpenDynaset)
            return Recordset(BdInterno::abrirSql(
                yo, QStringLiteral("SELECT * FROM ") + BdInterno::citar(t->nombre), parametros));
        return Recordset(BdInterno::abrirTabla(yo, std::move(t)));
    }
    if (tipo == Recordset::dbOpenTable)
        throw ErrorBD(ErrorBD::TablaNoEncontrada,
                      QStringLiteral("No se encuentra la tabla '%1'.").arg(origen));
    const QString vista = c.nombreObjeto(nombre, "view");
    if (!vista.isEmpty())
        return Recordset(BdInterno::abrirSql(
            yo, QStringLiteral("SELECT * FROM ") + BdInterno::citar(vista), parametros));
    // A single word that is neither table nor view is reported as not found here, without going to
    // the engine. Text with a blank inside is run as SQL.
    if (!nombre.contains(u' ') && !nombre.contains(u'\n') && !nombre.contains(u'\t'))
        throw ErrorBD(
            ErrorBD::TablaNoEncontrada,
            QStringLiteral("No se encuentra la tabla o consulta de entrada '%1'.").arg(origen));
    return Recordset(BdInterno::abrirSql(yo, origen, parametros));
}

bool BaseDatos::ExisteTabla(const QString &tabla) const
{
    return conexion().tabla(tabla) != nullptr;
}

bool BaseDatos::ExisteConsulta(const QString &consulta) const
{
    return conexion().esVista(consulta);
}

QString BaseDatos::NombreTabla(const QString &tabla) const
{
    auto t = conexion().tabla(tabla);
    return t ? t->nombre : QString();
}

bool BaseDatos::ExisteCampo(const QString &tabla, const QString &campo) const
{
    auto t = conexion().tabla(tabla);
    // An unknown table gives false, not an error.
    return t && t->porNombre.buscar(campo) >= 0;
}

bool BaseDatos::ExisteIndice(const QString &tabla, const QString &indice) const
{
    auto t = conexion().tabla(tabla);
    return t && t->indice(indice) != nullptr;
}

QStringList BaseDatos::NombresCampos(const QString &tabla) const
{
    QStringList l;
    if (auto t = conexion().tabla(tabla))
        for (const auto &c : t->columnas)
            l << c.nombre;
    return l;
}

QStringList BaseDatos::NombresIndices(const QString &tabla) const
{
    QStringList l;
    if (auto t = conexion().tabla(tabla))
        for (const auto &i : t->indices)
            l << i.nombre;
    return l;
}

QStringList BaseDatos::CamposIndice(const QString &tabla, const QString &indice) const
{
    QStringList l;
    auto t = conexion().tabla(tabla);
    // The index holds column positions, so each is turned into a name through columnas, in the
    // index's own order. An unknown table or index gives an empty list.
    if (const BdInterno::InfoIndice *ix = t ? t->indice(indice) : nullptr)
        for (int c : ix->columnas)
            l << t->columnas[size_t(c)].nombre;
    return l;
}

QStringList BaseDatos::NombresParametros(const QString &sql) const
{
    // Prepared through the connection's pool, so the statement that then
    // runs the same text finds it ready.
    const BdInterno::Sentencia st = conexion().preparar(sql);
    QStringList l;
    // SQLite numbers parameters from 1 and returns the highest number, not how many are written:
    // "?3" alone gives 3, and the list becomes "", "", "3".
    const int n = sqlite3_bind_parameter_count(st.st());
    for (int i = 1; i <= n; ++i) {
        const char *nombre = sqlite3_bind_parameter_name(st.st(), i);
        // The + 1 skips the mark in front of the name. A nameless "?" adds an empty text, so that
        // entry i - 1 still belongs to parameter i.
        l << (nombre ? QString::fromUtf8(nombre + 1) : QString());
    }
    return l;
}

sqlite3 *BaseDatos::motor() const
{
    return conexion().db();
}
