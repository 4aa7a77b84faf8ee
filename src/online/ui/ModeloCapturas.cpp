/*
 * Feeds a read-only table model from an SQL statement, a block of rows at a time, and fits grids
 * to it. Cargar keeps the statement and reads the first block; LeerMas and LeerTodo go on from the
 * number of rows already held. Formats and titles are stored by field name in lower case, so they
 * do not depend on the order of the columns. The two free functions at the end lay out the columns
 * and trim a window to whole rows.
 */
#include "ModeloCapturas.h"

#include "Conversiones.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/LecturaLotes.h"
#include "db/Recordset.h"

#include <QHeaderView>
#include <QTableView>

#include <limits>

ModeloCapturas::ModeloCapturas(QObject *parent)
    : ModeloLectura(parent)
{}

QDateTime ModeloCapturas::Momento(const QVariant &v)
{
    // A date may arrive as text or as a date value; text goes through the database's own text
    // format, the rest through QVariant's conversion.
    if (v.typeId() == QMetaType::QString)
        return Conversiones::FechaDeTextoBD(v.toString());
    return v.toDateTime();
}

QString ModeloCapturas::FechaHora(const QVariant &v)
{
    return !v.isValid() || v.isNull() ? QString() : Conversiones::CStr(Momento(v));
}

void ModeloCapturas::PonerPot10(QString &sql)
{
    // A currency without a known number of decimals counts as having none. The ".0" makes the
    // factor a real number in the statement, not an integer.
    const qint32 f =
        GLOB740::FactorDecimales(GLOB740::DecimalesMoneda(GLOB740::ixMonedaNativa).value_or(0));
    Utiles::Reemplaza(QStringLiteral("pot10"), Utiles::LngTexto(f) + QStringLiteral(".0"), sql);
}

namespace {

constexpr qsizetype kLote = 100; // rows read at a time: more than a screen

} // namespace

void ModeloCapturas::Cargar(const QString &sql, const QVariantList &valores)
{
    beginResetModel();
    m_sql = sql;
    m_valores = valores;
    ModeloLectura::Vaciar();
    m_quedan = true;
    endResetModel();
    // Called after the reset has ended, because leer may begin one of its own for the columns and
    // resets must not be nested.
    leer(kLote);
}

// The next rows, read by a statement of their own that is closed at once:
// no statement stays open between reads, so the captures' writes on the
// shared connection never find one to copy out.
void ModeloCapturas::leer(qsizetype cuantas)
{
    if (!m_quedan)
        return;
    // The rows held are the offset of the next block: with 100 held, the statement asks for up to
    // 101 from offset 100, the extra one to tell whether more remain. The SQL must therefore
    // accept a limit clause at its end, and should return its rows in a steady order from one read
    // to the next.
    const qsizetype desde = m_filas.size();
    QList<QVariantList> nuevas;
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        Recordset rs =
            db.OpenRecordset(m_sql + QStringLiteral(" limit ? offset ?"),
                             m_valores + QVariantList{qint64(cuantas) + 1, qint64(desde)});
        if (m_campos.isEmpty()) {
            // The columns, known at the first read.
            beginResetModel();
            for (int c = 0; c < rs.FieldCount(); ++c)
                m_campos.append(rs.Fields(c).Name());
            endResetModel();
        }
        m_quedan = !rs.Eof();
        nuevas = LecturaLotes::Leer<QVariantList>(
            rs, m_quedan, 0, cuantas, [&rs] { return LecturaLotes::Fila(rs); });
    }
    // The rows are added after the block above has released the statement, so views that react to
    // them find none open.
    Agregar(std::move(nuevas));
}

void ModeloCapturas::LeerTodo()
{
    // Far more rows than any list holds, and no overflow when one more is
    // asked for.
    leer(std::numeric_limits<int>::max());
}

void ModeloCapturas::LeerMas()
{
    leer(kLote);
}

void ModeloCapturas::setFormato(const QString &campo, Formato f)
{
    m_formatos.insert(campo.toLower(), std::move(f));
}

void ModeloCapturas::setTitulo(const QString &campo, const QString &titulo)
{
    m_titulos.insert(campo.toLower(), titulo);
    // A title may be set before the first read. The column is then unknown, no signal is sent, and
    // TituloColumna finds the title later.
    const int c = Columna(campo);
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

QVariant ModeloCapturas::Valor(int fila, const QString &campo) const
{
    const int c = Columna(campo);
    // A row out of range gives an invalid value here, not an error. Texto, in contrast, goes
    // through data() and returns the text as displayed.
    return c < 0 ? QVariant() : m_filas.value(fila).value(c);
}

QString ModeloCapturas::Texto(int fila, const QString &campo) const
{
    const int c = Columna(campo);
    return c < 0 ? QString() : data(index(fila, c)).toString();
}

QString ModeloCapturas::TextoCelda(int columna, const QVariant &v) const
{
    const auto f = m_formatos.constFind(m_campos.value(columna).toLower());
    if (f != m_formatos.cend())
        return (*f)(v);
    return Utiles::VarTexto(v);
}

QString ModeloCapturas::TituloColumna(int columna) const
{
    const QString campo = m_campos.value(columna);
    return m_titulos.value(campo.toLower(), campo);
}

int DisponerColumnas(QTableView &grd, ModeloCapturas &m, const QList<ColumnaRejilla> &columnas)
{
    int ancho = 0;
    for (const ColumnaRejilla &c : columnas) {
        const int col = m.Columna(c.campo);
        // Fields the statement does not return are skipped, so one column list can serve different
        // queries.
        if (col < 0)
            continue;
        // With no title number an empty title is stored, which keeps TituloColumna from falling
        // back to the field name.
        m.setTitulo(c.campo, c.titulo ? GLOB740::CargaTexto(c.titulo) : QString());
        grd.setColumnHidden(col, c.oculta);
        const int w = Utiles::AnchoColumna(grd.horizontalHeader(), col, c.ancho);
        grd.setColumnWidth(col, w);
        if (!c.oculta)
            ancho += w;
    }
    return ancho;
}

void AjustarFilasEnteras(QWidget &ventana, QTableView &grd, bool &ajustando)
{
    // Resizing the window below may bring the caller back here through its resize event; the flag,
    // owned by the caller, stops that recursion.
    if (ajustando)
        return;
    const int fila = grd.verticalHeader()->defaultSectionSize();
    // Whole rows that fit with 32 pixels kept below the grid: a window 500 high, the grid at y 40
    // and rows of 20 give 428 / 20 = 21 rows, so a grid of 420 and a window of 492. If not even
    // one row fits, nothing changes.
    const int n = (ventana.height() - grd.y() - 32) / fila;
    if (n < 1)
        return;
    ajustando = true;
    grd.resize(grd.width(), n * fila);
    ventana.resize(ventana.width(), grd.y() + grd.height() + 32);
    ajustando = false;
}
