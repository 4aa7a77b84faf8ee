// Recordsets on SQL text and stored queries. Read forward, the rows come
// straight from the statement, field by field as they are asked for. The
// first move that needs the rows again (back, last, a bookmark, a clone, the
// count) or a write on the connection reads the whole result into memory;
// from then on the recordset works on that copy, and its own changes are
// written through to the table and into the copy.
//
// A query over one table can be changed through the recordset, as the
// original engine's dynasets could: the row id is asked for with the
// columns, and each column knows its field; calculated columns and columns
// of other tables are read-only.

#include "Cursores.h"
#include "Recordset.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace BdInterno {
namespace {

const QString kColumnaFila = QStringLiteral("__fila__");

// Whether the text is one plain SELECT whose rows are rows of its table:
// nothing that merges, groups or removes rows, outside quoted text.
bool selectSencillo(const QString &sql)
{
    QString fuera;
    QChar comilla;
    for (QChar c : sql) {
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
            fuera += u' ';
        } else if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            comilla = c == u'[' ? QChar(u']') : c;
            fuera += u' ';
        } else {
            fuera += c;
        }
    }
    static const QRegularExpression inicio(QStringLiteral("^\\s*select\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression prohibidas(
        QStringLiteral("\\b(distinct|group|union|intersect|except|having|window|all|values)\\b|"
                       "\\b(count|sum|min|max|avg|total|group_concat)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    return inicio.match(fuera).hasMatch() && !prohibidas.match(fuera).hasMatch();
}

// The table a SELECT reads when it reads exactly one, named in its FROM
// (with or without an alias, then WHERE, ORDER BY, LIMIT or the end); ""
// for a join, a list of tables or a subquery.
QString tablaUnica(const QString &sql)
{
    QStringList palabras; // outside parentheses and literals; names unquoted
    int nivel = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'') {
            for (++i; i < sql.size() && sql.at(i) != u'\''; ++i) {
            }
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (nivel > 0 || c.isSpace()) {
        } else if (c == u'"' || c == u'[' || c == u'`') {
            const QChar cierre = c == u'[' ? QChar(u']') : c;
            const qsizetype fin = sql.indexOf(cierre, i + 1);
            if (fin < 0)
                return {};
            palabras << u'"' + sql.mid(i + 1, fin - i - 1);
            i = fin;
        } else if (c.isLetterOrNumber() || c == u'_') {
            qsizetype fin = i;
            while (fin < sql.size() && (sql.at(fin).isLetterOrNumber() || sql.at(fin) == u'_'))
                ++fin;
            palabras << sql.mid(i, fin - i).toLower();
            i = fin - 1;
        } else {
            palabras << QString(c);
        }
    }
    const qsizetype from = palabras.indexOf(QStringLiteral("from"));
    if (from < 0 || from + 1 >= palabras.size())
        return {};
    auto nombre = [](const QString &p) { return p.startsWith(u'"') ? p.mid(1) : p; };
    const QString tabla = palabras.at(from + 1);
    static const QStringList fin{QStringLiteral("where"),
                                 QStringLiteral("order"),
                                 QStringLiteral("limit"),
                                 QStringLiteral(";")};
    static const QStringList noAlias{QStringLiteral("left"),
                                     QStringLiteral("inner"),
                                     QStringLiteral("cross"),
                                     QStringLiteral("natural"),
                                     QStringLiteral("join"),
                                     QStringLiteral("outer"),
                                     QStringLiteral("full"),
                                     QStringLiteral("right"),
                                     QStringLiteral(",")};
    qsizetype i = from + 2;
    if (i < palabras.size() && palabras.at(i) == u"as")
        i += 2;
    else if (i < palabras.size() && !fin.contains(palabras.at(i)) &&
             !noAlias.contains(palabras.at(i)))
        ++i;
    if (i < palabras.size() && !fin.contains(palabras.at(i)))
        return {};
    return nombre(tabla);
}

struct Datos
{
    std::vector<std::vector<QVariant>> filas;
    std::vector<qint64> ids;
    std::vector<char> borradas;
    int vivas = 0;
};

struct Forma
{
    QString sql;
    QVariantList parametros;
    int columnaFila = -1;      // the statement's column of the row id, -1 without one
    std::vector<int> columnas; // the statement's column of each field
    QString releer;            // reads a written row back by row id
    std::vector<int> columnasReleer;
};

class CursorSql final : public RecordsetImpl
{
public:
    CursorSql(std::shared_ptr<Conexion> c, const QString &sql, const QVariantList &parametros)
        : RecordsetImpl(std::move(c))
        , m_forma(std::make_shared<Forma>())
    {
        m_forma->parametros = parametros;
        // The row id is asked for only where the query reads one table (a
        // view or a join has none of its own).
        if (selectSencillo(sql)) {
            const QString tabla = tablaUnica(sql);
            if (!tabla.isEmpty() && m_c->tabla(tabla) && preparar(sql, true))
                return;
        }
        preparar(sql, false);
    }

    CursorSql(const CursorSql &o)
        : RecordsetImpl(o.m_c)
        , m_forma(o.m_forma)
        , m_datos(o.m_datos)
    {
        m_base = o.m_base;
        for (const auto &c : o.m_campos)
            anadirCampo(c);
        m_pos = o.m_pos;
        m_bof = o.m_bof;
        m_eof = o.m_eof;
        m_ordinal = o.m_ordinal;
    }

    ~CursorSql() override { cerrar(); }

    int tipo() const override { return Recordset::dbOpenDynaset; }
    QString nombre() const override { return m_forma->sql; }

    bool eof() override { return m_eof; }
    bool bof() override { return m_bof; }

    void moveFirst() override
    {
        descartarEdicion();
        if (!m_datos) {
            m_st.reiniciar();
            m_c->quitar(this);
            empezar();
        } else {
            irA(siguienteViva(-1, +1), +1);
        }
        if (m_pos != Pos::Fila)
            sinRegistro();
    }

    void moveLast() override
    {
        descartarEdicion();
        materializar();
        irA(siguienteViva(qint64(m_datos->filas.size()), -1), -1);
        if (m_pos != Pos::Fila)
            sinRegistro();
    }

    void moveNext() override
    {
        descartarEdicion();
        if (m_eof)
            sinRegistro();
        if (!m_datos) {
            if (m_st.paso()) {
                ++m_ordinal;
                return;
            }
            m_st.reiniciar();
            m_c->quitar(this);
            ++m_ordinal;
            m_pos = Pos::Fuera;
            m_eof = true;
            return;
        }
        irA(siguienteViva(m_bof ? -1 : m_ordinal, +1), +1);
    }

    void movePrevious() override
    {
        descartarEdicion();
        if (m_bof)
            sinRegistro();
        materializar();
        irA(siguienteViva(m_eof ? qint64(m_datos->filas.size()) : m_ordinal, -1), -1);
    }

    int recordCount() override
    {
        materializar();
        return m_datos->vivas;
    }

    qint64 bookmark() override
    {
        comprobarBorrada();
        if (m_pos == Pos::Borrada)
            registroBorrado();
        if (m_pos != Pos::Fila)
            sinRegistro();
        return m_ordinal;
    }

    void setBookmark(qint64 marca) override
    {
        descartarEdicion();
        materializar();
        if (marca < 0 || marca >= qint64(m_datos->filas.size()) || m_datos->borradas[size_t(marca)])
            throw ErrorBD(ErrorBD::MarcaNoValida, QStringLiteral("No es un marcador válido."));
        m_ordinal = marca;
        m_pos = Pos::Fila;
        m_bof = m_eof = false;
    }

    std::unique_ptr<RecordsetImpl> clone() override
    {
        materializar();
        return std::make_unique<CursorSql>(*this);
    }

    void suspender() override
    {
        if (!m_datos && m_pos == Pos::Fila)
            materializar();
    }

    void cerrar() override
    {
        m_st.devolver();
        RecordsetImpl::cerrar();
    }

protected:
    QVariant valorFila(int i) override
    {
        comprobarBorrada();
        if (m_pos == Pos::Fila) {
            if (!m_datos)
                return leerColumna(
                    m_st.st(), m_forma->columnas[size_t(i)], m_campos[size_t(i)].tipo);
            return m_datos->filas[size_t(m_ordinal)][size_t(i)];
        }
        if (m_pos == Pos::Borrada)
            registroBorrado();
        sinRegistro();
    }

    qint64 filaActual() override
    {
        bookmark();
        return m_datos->ids[size_t(m_ordinal)];
    }

    void antesDeEditar() override { materializar(); }

    void trasInsertar(qint64 fila) override
    {
        // A new record joins the end of the rows, as in the original's dynasets.
        std::vector<QVariant> valores;
        releer(fila, valores);
        m_datos->filas.push_back(std::move(valores));
        m_datos->ids.push_back(fila);
        m_datos->borradas.push_back(0);
        ++m_datos->vivas;
        m_ultima = qint64(m_datos->filas.size()) - 1;
    }

    void trasModificar(qint64 fila) override
    {
        releer(fila, m_datos->filas[size_t(m_ordinal)]);
        m_ultima = m_ordinal;
    }

    void trasBorrar() override
    {
        m_datos->borradas[size_t(m_ordinal)] = 1;
        --m_datos->vivas;
        m_pos = Pos::Borrada;
    }

private:
    enum class Pos { Fila, Borrada, Fuera };

    // A clone may have deleted the shared row this one stands on.
    void comprobarBorrada()
    {
        if (m_pos == Pos::Fila && m_datos && m_datos->borradas[size_t(m_ordinal)])
            m_pos = Pos::Borrada;
    }

    bool preparar(const QString &sql, bool conFila)
    {
        m_forma->sql = sql;
        m_forma->columnasReleer.clear();
        m_forma->releer.clear();
        m_campos.clear();
        m_nombres.vaciar();
        m_base.reset();
        if (!conFila) {
            m_st = m_c->preparar(sql);
        } else {
            // The row id goes first, right after SELECT.
            static const QRegularExpression select(QStringLiteral("^\\s*select\\s"),
                                                   QRegularExpression::CaseInsensitiveOption);
            QString conId = sql;
            const auto m = select.match(conId);
            conId.insert(m.capturedEnd(), QStringLiteral(" _rowid_ AS ") + kColumnaFila + u',');
            m_st = m_c->preparar(conId);
        }
        sqlite3_stmt *st = m_st.st();
        const int n = sqlite3_column_count(st);
        // A column "__fila__" is the row id of the table written to: the
        // one asked for above, or one a stored query gives itself (the
        // document lines are edited through queries that join the products).
        int k = -1;
        QString tabla;
        for (int i = 0; i < n && k < 0; ++i)
            if (QString::fromUtf8(sqlite3_column_name(st, i))
                    .compare(kColumnaFila, Qt::CaseInsensitive) == 0)
                k = i;
        if (k >= 0)
            if (const char *t0 = sqlite3_column_table_name(st, k))
                tabla = QString::fromUtf8(t0);
        if (!tabla.isEmpty())
            m_base = m_c->tabla(tabla);
        if (conFila && !m_base) {
            m_st.devolver();
            return false;
        }
        m_forma->columnaFila = k;
        m_forma->columnas.clear();
        QStringList releer;
        for (int i = 0; i < n; ++i) {
            if (i == k)
                continue;
            const int campo = int(m_forma->columnas.size());
            m_forma->columnas.push_back(i);
            CampoRs c;
            c.nombre = QString::fromUtf8(sqlite3_column_name(st, i));
            const char *t = sqlite3_column_table_name(st, i);
            if (m_base && t && tabla.compare(QString::fromUtf8(t), Qt::CaseInsensitive) == 0) {
                const QString origen = QString::fromUtf8(sqlite3_column_origin_name(st, i));
                c.columnaBase = m_base->porNombre.buscar(origen);
                if (c.columnaBase >= 0) {
                    c.tipo = m_base->columnas[size_t(c.columnaBase)].tipo;
                    releer << citar(m_base->columnas[size_t(c.columnaBase)].nombre);
                    m_forma->columnasReleer.push_back(campo);
                }
            } else if (const char *decl = sqlite3_column_decltype(st, i)) {
                c.tipo = tipoDeclarado(QString::fromUtf8(decl));
            }
            anadirCampo(std::move(c));
        }
        // Fields of a join that share a name are also reached as "TABLE.FIELD".
        for (size_t campo = 0; campo < m_forma->columnas.size(); ++campo) {
            const int i = m_forma->columnas[campo];
            const char *t = sqlite3_column_table_name(st, i);
            const char *o = sqlite3_column_origin_name(st, i);
            if (t && o)
                m_nombres.anadir(QString::fromUtf8(t) + u'.' + QString::fromUtf8(o), int(campo));
        }
        if (m_base)
            m_forma->releer = QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?1")
                                  .arg(releer.join(u','), citar(m_base->nombre));
        m_st.enlazar(m_forma->parametros);
        empezar();
        return true;
    }

    void empezar()
    {
        m_ordinal = 0;
        if (m_st.paso()) {
            m_pos = Pos::Fila;
            m_bof = m_eof = false;
            m_c->registrar(this);
        } else {
            m_st.reiniciar();
            m_pos = Pos::Fuera;
            m_bof = m_eof = true;
        }
    }

    // Reads every row, from the first, and stays on the same one.
    void materializar()
    {
        if (m_datos)
            return;
        m_c->quitar(this);
        m_st.reiniciar();
        auto datos = std::make_shared<Datos>();
        const int k = m_forma->columnaFila;
        while (m_st.paso()) {
            std::vector<QVariant> fila;
            fila.reserve(m_campos.size());
            for (size_t i = 0; i < m_campos.size(); ++i)
                fila.push_back(leerColumna(m_st.st(), m_forma->columnas[i], m_campos[i].tipo));
            datos->filas.push_back(std::move(fila));
            datos->ids.push_back(k >= 0 ? sqlite3_column_int64(m_st.st(), k) : 0);
        }
        m_st.reiniciar();
        datos->borradas.assign(datos->filas.size(), 0);
        datos->vivas = int(datos->filas.size());
        m_datos = std::move(datos);
        if (m_pos == Pos::Fila && m_ordinal >= qint64(m_datos->filas.size())) {
            m_pos = Pos::Fuera; // the rows changed under the statement
            m_eof = true;
        }
    }

    qint64 siguienteViva(qint64 desde, int dir) const
    {
        const qint64 n = qint64(m_datos->filas.size());
        for (qint64 i = desde + dir; i >= 0 && i < n; i += dir)
            if (!m_datos->borradas[size_t(i)])
                return i;
        return dir > 0 ? n : -1;
    }

    void irA(qint64 i, int dir)
    {
        const qint64 n = qint64(m_datos->filas.size());
        m_ordinal = i;
        if (i >= 0 && i < n) {
            m_pos = Pos::Fila;
            m_bof = m_eof = false;
            return;
        }
        m_pos = Pos::Fuera;
        m_eof = dir > 0 || m_datos->vivas == 0;
        m_bof = dir < 0 || m_datos->vivas == 0;
    }

    void releer(qint64 fila, std::vector<QVariant> &valores)
    {
        valores.assign(m_campos.size(), QVariant());
        Sentencia s = m_c->preparar(m_forma->releer);
        s.enlazar(1, QVariant(fila));
        if (!s.paso())
            return;
        for (size_t k = 0; k < m_forma->columnasReleer.size(); ++k) {
            const int i = m_forma->columnasReleer[k];
            valores[size_t(i)] = leerColumna(s.st(), int(k), m_campos[size_t(i)].tipo);
        }
    }

    std::shared_ptr<Forma> m_forma;
    Sentencia m_st;
    std::shared_ptr<Datos> m_datos; // shared with clones once read
    Pos m_pos = Pos::Fuera;
    bool m_bof = true;
    bool m_eof = true;
    qint64 m_ordinal = 0;
};

} // namespace

std::unique_ptr<RecordsetImpl>
abrirSql(std::shared_ptr<Conexion> c, const QString &sql, const QVariantList &parametros)
{
    return std::make_unique<CursorSql>(std::move(c), sql, parametros);
}

} // namespace BdInterno
