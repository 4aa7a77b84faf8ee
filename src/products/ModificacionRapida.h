#pragma once
// Fast PLU modification without its window: which columns of PLUSES its
// grid shows and locks by the column modes (ColumnasRapidas), the PLU rows
// of a section as a table model, the writes of a row and of one price with
// their marks, the price grid's rows by bookmark, the price grid's amounts,
// and the moves of the Enter key.

#include "ModeloLectura.h"
#include "db/BaseDatos.h"
#include "db/LecturaLotes.h"
#include "db/Recordset.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace ModificacionRapida {

constexpr int NumModos = 10;
constexpr int FilasPrecio = 8;
constexpr int ColumnasPrecio = 3;
constexpr int SinFila = -9999;

// The mode index (0-9) of a column of PLUSES, -1 for columns never shown.
int IndiceModo(const QString &columna);
// The mode of index i in a list of modes; 0 when there is none.
int Modo(const QVariant &modos, int i);
// A price column (PRECIO_00, PRECIO_10, PRECIO_20).
bool EsColumnaPrecio(const QString &columna);

// How the grid shows the query's columns.
struct Columnas
{
    QList<bool> visible;
    QList<bool> bloqueada;
    // The first and last column shown and not locked; the code and name
    // columns when shown.
    std::optional<int> PrimeraColumna, UltimaColumna, ColCodigo, ColNombre;
};
// A mode above 0 shows the column, exactly 1 locks it.
Columnas DisponerColumnas(const QStringList &nombres, const QVariant &modos);

// The price grid's rows: a bookmark is the row number as text, none (an
// invalid QVariant) at the grid's start or end.
int FilaRelativa(const QVariant &marca, int offset);
QVariant MarcaRelativa(const QVariant &marca, int offset);
QString MarcaDeFila(int fila);

// The Enter moves in the price grid (row = tariff, column = price).
struct Celda
{
    int fila = 0;
    int columna = 0;
    bool operator==(const Celda &) const = default;
};
// On the third price: price 1 of the next tariff (after 7 tariff 0);
// nothing on prices 1 and 2 (the grid's own Enter moves on).
std::optional<Celda> SiguientePrecio(Celda c);
// One tariff down; on tariff 7 tariff 0 of the next price (after 3, 1).
Celda SiguienteTarifa(Celda c);

// A stored amount as the PLU grid shows it: the decimal separator before the
// currency's decimals, 0 as an empty cell.
QString TextoImporte(qint64 valor);
// A price typed in the PLU grid: empty is 0, a number in currency units is
// turned into stored units; nullopt when it is no number or no price a
// device can hold (0 to GLOB740::PrecioMaximo).
std::optional<qint64> PrecioColumna(const QString &texto);
// A price typed in the price grid: empty is 0; nullopt with *mensaje 10050
// when it is no number, nullopt with *mensaje 0 when it is no price a device
// can hold (GLOB740::PrecioTecleado).
std::optional<qint32> PrecioCelda(const QString &texto, int *mensaje);

// The PLUs above code 2 of a section, every column of PLUSES, in code or
// name order, read as the view asks for them.
class ModeloRapido : public ModeloLectura
{
    Q_OBJECT
public:
    static constexpr int kLote = LecturaLotes::kLote;

    explicit ModeloRapido(QObject *parent = nullptr);
    static QString Consulta(bool porNombre);
    // Engine errors reach the caller; the list is then empty.
    void Cargar(const BaseDatos &Db, int seccion, bool porNombre);
    void Vaciar();

    QStringList Nombres() const { return m_campos; }
    QVariant Valor(int fila, const QString &columna) const;
    // Reads row fila again as PLU codigo after it was written.
    void ReleerFila(int fila, qint32 codigo);

    // Shown and edited as text; the name and the barcode prefix aligned
    // left, the rest right.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QString TextoCelda(int columna, const QVariant &v) const override;
    QString TituloColumna(int columna) const override;
    void LeerMas() override;

private:
    BaseDatos m_db;
    Recordset m_rs;
    int m_seccion = 0;
};

// Writes the changed columns (name -> typed value) of PLU (seccion, viejo)
// in place (its stock rows follow a new code), then clears the marks of the
// PLU (noting the section) and, for a new code, marks the old one for
// deletion; one transaction. Engine errors (a code taken, a value that does
// not fit its column) reach the caller with nothing written.
void GuardarFila(const BaseDatos &Db,
                 int seccion,
                 qint32 viejo,
                 const QMap<QString, QVariant> &valores);
// Writes price columna + 1 of tariff fila of PLU (seccion, codigo), then
// clears its marks and notes the section; one transaction.
void GrabarPrecio(
    const BaseDatos &Db, int seccion, qint32 codigo, int fila, int columna, qint32 precio);

} // namespace ModificacionRapida
