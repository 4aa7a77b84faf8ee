#pragma once
// The label formats of ETIQUETAS as a table model, in the order the table
// yields its rows, for the format editor's list: NUMETQ (the one column the
// list shows, edited in place), ETQ, CAMPOS and SETTXT. Every write goes
// through the program's connection; renumbering or deleting a format moves
// or clears the scales' format slots ETQ11 to ETQ20 of BZAS in the same
// transaction as the format's own row, so a refused write leaves no slot
// pointing at another format. Writes throw ErrorEjecucion and change
// nothing then.

#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QAbstractTableModel>
#include <QVariant>

#include <array>
#include <vector>

class ModeloEtiquetas : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna { colNUMETQ, colETQ, colCAMPOS, colSETTXT, kColumnas };

    explicit ModeloEtiquetas(QObject *parent = nullptr);

    // Opens ETIQUETAS on the program's connection and reads every row.
    void Cargar();
    bool HayRecordset() const { return m_rs.isOpen(); }

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &i) const override;

    QVariant Valor(int fila, Columna c) const;
    Recordset::Marca Marca(int fila) const;
    int FilaDe(Recordset::Marca marca) const;

    // Gives the format of row fila the number nuevo and moves every scale
    // slot (BZAS, walked through RsBalanzas) that held its old number to the
    // new one.
    void Renumerar(int fila, const QVariant &nuevo, Recordset &RsBalanzas);
    // Deletes the format of row fila and empties every scale slot that held
    // its number.
    void Borrar(int fila, Recordset &RsBalanzas);
    void GrabarCampos(int fila, const QString &campos);
    void PonerJuego(int fila, const QVariant &codigo);
    // Adds a format; its row.
    int Agregar(const QVariant &numero, const QString &campos, const QVariant &juego);

    // The table recordset the rows come from (the list's data source), and
    // reading a row again after it was written through it.
    Recordset &Registros() { return m_rs; }
    void Releer(int fila);

private:
    struct Fila
    {
        Recordset::Marca marca;
        std::array<QVariant, kColumnas> valores;
    };
    void leer(Fila &f);
    void escribir(int fila, Columna c, const QVariant &v);
    // Sets every slot ETQ11..ETQ20 of BZAS holding viejo to nuevo.
    static void MoverRanuras(Recordset &RsBalanzas, const QVariant &viejo, const QVariant &nuevo);

    BaseDatos Db;
    Recordset m_rs;
    std::vector<Fila> m_filas;
};
