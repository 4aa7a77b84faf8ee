#pragma once
// The PLU browser's list: the PLUs of one section (all, or those of one
// department) in code or name order, as a table model. Rows are read from
// the query as the view asks for them, so the first rows show without reading
// the whole section. Columns by position: 0 section (hidden), 1 code, 2 name,
// 3 base price of tariff 0, 4 unit ("K", "g", "U"), 5 department, 6 label
// format, 7 cost (hidden), 8-31 the 24 prices, price p of tariff t at
// 8 + t + 8 p (hidden). The model only reads; the grid that shows it keeps
// the user's edits and hands them to the writers of EdicionPLUs.

#include "db/BaseDatos.h"
#include "db/LecturaLotes.h"
#include "db/Recordset.h"

#include <QAbstractTableModel>
#include <QList>

#include <array>
#include <optional>

struct FilaPLU
{
    int seccion = 0;
    qint32 codigo = 0;
    QString nombre;
    int cada = 0;
    int depto = 0;
    int formato = 0;
    qint64 coste = 0;
    // The 24 prices (element t + 8 p) are read when a row is first asked for
    // them; until then only the base price of tariff 0 is there.
    std::array<qint64, 24> precios{};
    bool completa = false;
};

class ModeloPLUs : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna : int {
        ColSeccion = 0,
        ColCodigo = 1,
        ColNombre = 2,
        ColPrecio = 3,
        ColUnidad = 4,
        ColDepto = 5,
        ColFormato = 6,
        ColCoste = 7,
        ColPrimerPrecio = 8,
        NumColumnas = 32,
    };
    // Rows read at first, and at least per step while the view scrolls.
    static constexpr int kLote = LecturaLotes::kLote;

    explicit ModeloPLUs(QObject *parent = nullptr);

    // The SQL of the list (values bound: section, then department when given).
    static QString Consulta(bool conDepto, bool porCodigo);

    // Runs the list's query again on Db. Engine errors reach the caller; the
    // list is then empty.
    void Cargar(const BaseDatos &Db, int seccion, std::optional<int> depto, bool porCodigo);
    void Vaciar();

    int seccion() const { return m_seccion; }
    std::optional<int> depto() const { return m_depto; }
    bool porCodigo() const { return m_porCodigo; }

    // The first row whose code (code order) is at least codigo, or whose name
    // (name order, the database's comparison) is at least nombre; reads rows
    // up to it. nullopt when no row qualifies.
    std::optional<int> BuscarCodigo(qint32 codigo);
    std::optional<int> BuscarNombre(const QString &nombre);
    // Reads every row still to come.
    void LeerTodo();

    const FilaPLU &Fila(int fila) const { return m_filas.at(fila); }
    // The row with its 24 prices read.
    const FilaPLU &FilaCompleta(int fila) const;
    // Reads one row again from the database after it was written (it keeps
    // its place in the list). A row no longer found is left as it was.
    void ReleerFila(int fila, qint32 codigo);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    static FilaPLU leerFila(const Recordset &rs, bool completa);
    // Reads row fila again as PLU codigo; false when it is gone.
    bool releer(int fila, qint32 codigo) const;
    // Rows before the first one that is at least the value.
    std::optional<int> buscar(const QString &condicion, const QVariant &valor);
    void leerHasta(int filas);

    mutable BaseDatos m_db;
    Recordset m_rs;
    bool m_quedan = false;
    mutable QList<FilaPLU> m_filas;
    int m_seccion = 0;
    std::optional<int> m_depto;
    bool m_porCodigo = true;
};
