// Table recordsets. The records are walked in the order of the current
// index (or of the row id without one). The position is the current
// record's key: the index fields and the row id. While moving forward (or
// back) the recordset keeps one statement stepping through the index; when
// that statement has to go (a write on the connection, a change of
// direction), the next move asks again for the first record after (or
// before) the key, so records added, changed or deleted meanwhile are seen
// in their place, as the original engine's table recordsets saw them.

#include "Cursores.h"
#include "Recordset.h"

#include <sqlite3.h>

namespace BdInterno {
namespace {

enum Comparacion { Igual, MayorIgual, Mayor, MenorIgual, Menor, kComparaciones };

Comparacion comparacionDe(QStringView op)
{
    op = op.trimmed();
    if (op == u"=")
        return Igual;
    if (op == u">=")
        return MayorIgual;
    if (op == u">")
        return Mayor;
    if (op == u"<=")
        return MenorIgual;
    if (op == u"<")
        return Menor;
    throw ErrorBD(ErrorBD::ErrorGenerico,
                  QStringLiteral("Comparación no válida en Seek: '%1'.").arg(op.toString()));
}

QString parametros(int desde, int cuantos)
{
    QString s;
    for (int i = 0; i < cuantos; ++i) {
        if (i)
            s += u',';
        s += u'?' + QString::number(desde + i);
    }
    return s;
}

class CursorTabla final : public RecordsetImpl
{
public:
    CursorTabla(std::shared_ptr<Conexion> c, std::shared_ptr<const InfoTabla> t)
        : RecordsetImpl(std::move(c))
    {
        m_base = std::move(t);
        for (size_t i = 0; i < m_base->columnas.size(); ++i) {
            const InfoColumna &col = m_base->columnas[i];
            anadirCampo({col.nombre, col.tipo, int(i)});
        }
        ponerIndice(nullptr);
    }
    ~CursorTabla() override { cerrar(); }

    int tipo() const override { return Recordset::dbOpenTable; }
    QString nombre() const override { return m_base->nombre; }

    bool eof() override
    {
        asegurar();
        return m_eof;
    }
    bool bof() override
    {
        asegurar();
        return m_bof;
    }

    void moveFirst() override
    {
        descartarEdicion();
        if (!primero())
            sinRegistro();
    }
    void moveLast() override
    {
        descartarEdicion();
        if (!ultimo())
            sinRegistro();
    }
    void moveNext() override { avanzar(+1); }
    void movePrevious() override { avanzar(-1); }

    void seek(QStringView op, const QVariantList &clave) override
    {
        if (!m_indice)
            throw ErrorBD(ErrorBD::SinIndiceActual,
                          QStringLiteral("Operación no válida sin un índice activo."));
        const Comparacion cmp = comparacionDe(op);
        const int n = int(m_indice->columnas.size());
        const int m = int(clave.size());
        if (m < 1 || m > n)
            throw ErrorBD(
                ErrorBD::ErrorGenerico,
                QStringLiteral("Seek con %1 valores en un índice de %2 campos.").arg(m).arg(n));
        descartarEdicion();
        const int dir = cmp <= Mayor ? +1 : -1;
        const int clase = kBuscar + cmp * n + (m - 1);
        bool hallado;
        if (cmp != Igual && hacenFaltaNulos(clave, m, dir))
            hallado = lanzarConNulos(clave, m, dir, cmp == MayorIgual || cmp == MenorIgual);
        else
            hallado = lanzar(clase, clave, dir);
        if (hallado && cmp == Igual)
            hallado = sqlite3_column_int(m_sentencias[size_t(clase)].st(), numCampos() + 1) != 0;
        if (!hallado) {
            soltarFlujo();
            fuera(dir);
        }
        m_noMatch = !hallado;
    }

    int recordCount() override
    {
        Sentencia &s = sentencia(kContar);
        s.paso();
        const int n = sqlite3_column_int(s.st(), 0);
        s.reiniciar();
        return n;
    }

    qint64 bookmark() override { return filaActual(); }

    void setBookmark(qint64 marca) override
    {
        descartarEdicion();
        if (!irAFila(marca))
            throw ErrorBD(ErrorBD::MarcaNoValida, QStringLiteral("No es un marcador válido."));
    }

    QString index() const override { return m_indice ? m_indice->nombre : QString(); }

    void setIndex(const QString &nombre) override
    {
        const InfoIndice *ix = nullptr;
        if (!nombre.isEmpty()) {
            ix = m_base->indice(nombre);
            if (!ix)
                throw ErrorBD(ErrorBD::ElementoNoEncontrado,
                              QStringLiteral("'%1' no es un índice de la tabla '%2'.")
                                  .arg(nombre, m_base->nombre));
        }
        descartarEdicion();
        ponerIndice(ix);
    }

    std::unique_ptr<RecordsetImpl> clone() override
    {
        auto c = std::make_unique<CursorTabla>(m_c, m_base);
        c->ponerIndice(m_indice);
        asegurar();
        switch (m_pos) {
        case Pos::Fila:
            c->irAFila(m_filaId);
            break;
        case Pos::Borrada:
            c->m_pos = Pos::Borrada;
            c->m_fila = m_enFlujo ? std::vector<QVariant>() : m_fila;
            c->m_clave = claveActual();
            c->m_filaId = m_filaId;
            break;
        default:
            c->m_pos = m_pos;
            c->m_bof = m_bof;
            c->m_eof = m_eof;
        }
        return c;
    }

    void suspender() override
    {
        if (m_flujo < 0)
            return;
        if (m_enFlujo)
            tomarFila(m_sentencias[size_t(m_flujo)].st());
        soltarFlujo();
    }

    void cerrar() override
    {
        soltarFlujo();
        m_sentencias.clear();
        RecordsetImpl::cerrar();
    }

protected:
    QVariant valorFila(int i) override
    {
        asegurar();
        if (m_pos == Pos::Fila) {
            if (m_enFlujo)
                return leerColumna(
                    m_sentencias[size_t(m_flujo)].st(), i + 1, m_campos[size_t(i)].tipo);
            return m_fila[size_t(i)];
        }
        if (m_pos == Pos::Borrada)
            registroBorrado();
        sinRegistro();
    }

    qint64 filaActual() override
    {
        asegurar();
        if (m_pos == Pos::Fila)
            return m_filaId;
        if (m_pos == Pos::Borrada)
            registroBorrado();
        sinRegistro();
    }

    // The record that was current before AddNew stays current.
    void trasInsertar(qint64) override {}
    // The edited record stays current, in its new place in the order.
    void trasModificar(qint64 fila) override
    {
        if (!irAFila(fila))
            m_pos = Pos::Borrada;
    }
    // No current record; the next move goes on from the deleted key.
    void trasBorrar() override { m_pos = Pos::Borrada; }

private:
    enum class Pos { Pendiente, Fila, Borrada, Fuera };
    enum Clase { kPrimero, kUltimo, kSiguiente, kAnterior, kPorFila, kContar, kBuscar };

    int claseLibre() const { return kBuscar + kComparaciones * int(m_claves.size()); }

    void ponerIndice(const InfoIndice *ix)
    {
        soltarFlujo();
        m_sentencias.clear();
        m_indice = ix;
        m_claves.clear();
        if (ix) {
            // A COLLATE written out keeps the engine from seeking in the
            // index, so it is written only where the index orders a field
            // otherwise than the field's own collation.
            for (size_t i = 0; i < ix->columnas.size(); ++i) {
                const InfoColumna &col = m_base->columnas[size_t(ix->columnas[i])];
                const QString &colacion = ix->colaciones.at(qsizetype(i));
                QString k = citar(col.nombre);
                if (colacion.compare(col.colacion.isEmpty() ? QStringLiteral("BINARY")
                                                            : col.colacion,
                                     Qt::CaseInsensitive) != 0)
                    k += QStringLiteral(" COLLATE ") + citar(colacion);
                m_claves << k;
            }
        }
        m_select = QStringLiteral("SELECT _rowid_, * FROM ") + citar(m_base->nombre);
        QStringList asc = m_claves, desc;
        asc << QStringLiteral("_rowid_");
        for (const QString &k : std::as_const(asc))
            desc << k + QStringLiteral(" DESC");
        m_ordenAsc = QStringLiteral(" ORDER BY ") + asc.join(u", ");
        m_ordenDesc = QStringLiteral(" ORDER BY ") + desc.join(u", ");
        m_sentencias.resize(size_t(claseLibre() + 1));
        m_pos = Pos::Pendiente;
        m_bof = m_eof = false;
        m_noMatch = false;
    }

    QString tupla() const
    {
        QStringList t = m_claves;
        t << QStringLiteral("_rowid_");
        return u'(' + t.join(u',') + u')';
    }

    QString sqlDe(int clase) const
    {
        const int n = int(m_claves.size());
        switch (clase) {
        case kPrimero:
            return m_select + m_ordenAsc;
        case kUltimo:
            return m_select + m_ordenDesc;
        case kSiguiente:
            return m_select + QStringLiteral(" WHERE ") + tupla() + QStringLiteral(" > (") +
                   parametros(1, n + 1) + u')' + m_ordenAsc;
        case kAnterior:
            return m_select + QStringLiteral(" WHERE ") + tupla() + QStringLiteral(" < (") +
                   parametros(1, n + 1) + u')' + m_ordenDesc;
        case kPorFila:
            return m_select + QStringLiteral(" WHERE _rowid_=?1");
        case kContar:
            return QStringLiteral("SELECT count(*) FROM ") + citar(m_base->nombre);
        default:
            break;
        }
        const int cmp = (clase - kBuscar) / n;
        const int m = (clase - kBuscar) % n + 1;
        const QString izq = u'(' + QStringList(m_claves.mid(0, m)).join(u',') + u')';
        const QString der = u'(' + parametros(1, m) + u')';
        static const char16_t *ops[] = {u">=", u">=", u">", u"<=", u"<"};
        QString select = m_select;
        if (cmp == Igual) {
            // "=" walks from the first key not below the one sought, so a
            // MoveNext afterwards goes on in index order; the extra column
            // says whether that record is an equal one.
            QStringList iguales;
            for (int i = 0; i < m; ++i)
                iguales << m_claves.at(i) + QStringLiteral(" IS ?") + QString::number(i + 1);
            select = QStringLiteral("SELECT _rowid_, *, (") +
                     iguales.join(QStringLiteral(" AND ")) + QStringLiteral(") FROM ") +
                     citar(m_base->nombre);
        }
        return select + QStringLiteral(" WHERE ") + izq + u' ' + QString::fromUtf16(ops[cmp]) +
               u' ' + der + (cmp <= Mayor ? m_ordenAsc : m_ordenDesc);
    }

    // The records whose first m key fields (the row id as field n + 1)
    // compare as asked with the values, written out field by field with
    // Null sorting first: a comparison of rows is never true where a Null
    // takes part, so it misses such records going back, or from a Null key.
    QString sqlConNulos(const QVariantList &valores, int m, int dir, bool igual) const
    {
        QStringList exprs = m_claves;
        exprs << QStringLiteral("_rowid_");
        QStringList terminos;
        auto es = [&](int j) {
            return exprs.at(j) + QStringLiteral(" IS ?") + QString::number(j + 1);
        };
        for (int i = 0; i < m; ++i) {
            QStringList t;
            for (int j = 0; j < i; ++j)
                t << es(j);
            const QString p = u'?' + QString::number(i + 1);
            const bool nulo = esNulo(valores.at(i));
            if (dir > 0)
                t << (nulo ? exprs.at(i) + QStringLiteral(" IS NOT NULL")
                           : exprs.at(i) + QStringLiteral(" > ") + p);
            else if (nulo)
                continue; // nothing sorts before Null
            else
                t << u'(' + exprs.at(i) + QStringLiteral(" < ") + p + QStringLiteral(" OR ") +
                         exprs.at(i) + QStringLiteral(" IS NULL)");
            terminos << u'(' + t.join(QStringLiteral(" AND ")) + u')';
        }
        if (igual) {
            QStringList t;
            for (int j = 0; j < m; ++j)
                t << es(j);
            terminos << u'(' + t.join(QStringLiteral(" AND ")) + u')';
        }
        if (terminos.isEmpty())
            terminos << QStringLiteral("0");
        return m_select + QStringLiteral(" WHERE ") + terminos.join(QStringLiteral(" OR ")) +
               (dir > 0 ? m_ordenAsc : m_ordenDesc);
    }

    // Whether a comparison of rows would go wrong: a Null in the values, or
    // going back over fields that may hold Null.
    bool hacenFaltaNulos(const QVariantList &valores, int m, int dir) const
    {
        for (int i = 0; i < m; ++i) {
            if (esNulo(valores.at(i)))
                return true;
            if (dir < 0 && i < int(m_indice ? m_indice->columnas.size() : 0) &&
                !m_base->columnas[size_t(m_indice->columnas[size_t(i)])].requerido)
                return true;
        }
        return false;
    }

    bool lanzarConNulos(const QVariantList &valores, int m, int dir, bool igual)
    {
        soltarFlujo();
        m_sentencias[size_t(claseLibre())] = m_c->preparar(sqlConNulos(valores, m, dir, igual));
        return lanzar(claseLibre(), valores, dir);
    }

    Sentencia &sentencia(int clase)
    {
        Sentencia &s = m_sentencias[size_t(clase)];
        if (!s)
            s = m_c->preparar(sqlDe(clase));
        return s;
    }

    void soltarFlujo()
    {
        if (m_flujo >= 0) {
            m_sentencias[size_t(m_flujo)].reiniciar();
            m_flujo = -1;
            m_c->quitar(this);
        }
        m_enFlujo = false;
    }

    // Runs the statement of that class and takes its first record.
    bool lanzar(int clase, const QVariantList &valores, int dir)
    {
        soltarFlujo();
        Sentencia &s = sentencia(clase);
        for (int i = 0; i < valores.size(); ++i)
            s.enlazar(i + 1, valores.at(i));
        if (!s.paso()) {
            s.reiniciar();
            return false;
        }
        m_flujo = clase;
        m_direccion = dir;
        m_enFlujo = true;
        m_filaId = sqlite3_column_int64(s.st(), 0);
        m_pos = Pos::Fila;
        m_bof = m_eof = false;
        m_c->registrar(this);
        return true;
    }

    void tomarFila(sqlite3_stmt *st)
    {
        m_fila.resize(m_campos.size());
        for (size_t i = 0; i < m_campos.size(); ++i)
            m_fila[i] = leerColumna(st, int(i) + 1, m_campos[i].tipo);
        m_clave = claveDe(st);
        m_filaId = sqlite3_column_int64(st, 0);
    }

    // The key exactly as stored (no date or yes/no conversion), to bind.
    QVariantList claveDe(sqlite3_stmt *st) const
    {
        QVariantList k;
        if (m_indice)
            for (int c : m_indice->columnas)
                k << leerColumna(st, c + 1, TipoCampo{});
        k << QVariant(qlonglong(sqlite3_column_int64(st, 0)));
        return k;
    }

    QVariantList claveActual() const
    {
        if (m_enFlujo)
            return claveDe(m_sentencias[size_t(m_flujo)].st());
        return m_clave;
    }

    bool irAFila(qint64 fila)
    {
        soltarFlujo();
        Sentencia &s = sentencia(kPorFila);
        s.enlazar(1, QVariant(fila));
        const bool hay = s.paso();
        if (hay) {
            tomarFila(s.st());
            m_pos = Pos::Fila;
            m_bof = m_eof = false;
        }
        s.reiniciar();
        return hay;
    }

    void asegurar()
    {
        if (m_pos == Pos::Pendiente)
            primero();
    }

    bool primero()
    {
        if (lanzar(kPrimero, {}, +1))
            return true;
        m_pos = Pos::Fuera;
        m_bof = m_eof = true;
        return false;
    }

    bool ultimo()
    {
        if (lanzar(kUltimo, {}, -1))
            return true;
        m_pos = Pos::Fuera;
        m_bof = m_eof = true;
        return false;
    }

    void fuera(int dir)
    {
        m_pos = Pos::Fuera;
        m_eof = dir > 0;
        m_bof = dir < 0;
    }

    void avanzar(int dir)
    {
        descartarEdicion();
        asegurar();
        if ((dir > 0 && m_eof) || (dir < 0 && m_bof))
            sinRegistro();
        if (m_pos == Pos::Fuera) {
            // Before the first record going forward, after the last going back.
            dir > 0 ? primero() : ultimo();
            return;
        }
        if (m_flujo >= 0 && m_enFlujo && m_direccion == dir) {
            Sentencia &s = m_sentencias[size_t(m_flujo)];
            if (s.paso()) {
                m_filaId = sqlite3_column_int64(s.st(), 0);
                m_pos = Pos::Fila;
                return;
            }
            soltarFlujo();
            fuera(dir);
            return;
        }
        const QVariantList clave = claveActual();
        const int m = int(clave.size());
        const bool hay = hacenFaltaNulos(clave, m, dir)
                             ? lanzarConNulos(clave, m, dir, false)
                             : lanzar(dir > 0 ? kSiguiente : kAnterior, clave, dir);
        if (!hay)
            fuera(dir);
    }

    const InfoIndice *m_indice = nullptr;
    QStringList m_claves; // the index fields with their collations
    QString m_select, m_ordenAsc, m_ordenDesc;
    std::vector<Sentencia> m_sentencias; // by Clase; Seek by comparison and key length
    int m_flujo = -1;                    // the statement stepping, or -1
    int m_direccion = +1;
    bool m_enFlujo = false; // the current record is that statement's row
    Pos m_pos = Pos::Pendiente;
    bool m_bof = false;
    bool m_eof = false;
    std::vector<QVariant> m_fila; // the current record when not in a statement
    QVariantList m_clave;
    qint64 m_filaId = 0;
};

} // namespace

std::unique_ptr<RecordsetImpl> abrirTabla(std::shared_ptr<Conexion> c,
                                          std::shared_ptr<const InfoTabla> t)
{
    return std::make_unique<CursorTabla>(std::move(c), std::move(t));
}

} // namespace BdInterno
