#pragma once
// The task grid `s_espe` as a model: row r shows task r of the queue, with
// its number, state, short name, group name, device served, progress line
// and progress count. With an empty queue one blank row stays, as the grid
// always keeps one data row. The state column shows a picture in the
// window: the model gives the state number under RolEstado and no text.

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <array>

class ModeloTareas : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna { ColNumero, ColEstado, ColTarea, ColDestino, ColEquipo, ColTraza, ColAvance };
    static constexpr int Columnas = 7;
    static constexpr int RolEstado = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;

    // The queue's mirror, kept by the manager.
    void anadirFila(const QString &numero, const QString &tarea, const QString &destino);
    void quitarFila(int fila);
    void ponerEstado(int fila, int estado);
    void ponerCelda(const QString &valor, int fila, int columna);
    QString celda(int fila, int columna) const;
    int estado(int fila) const;
    int tareas() const { return int(filas.size()); }

private:
    struct Fila
    {
        std::array<QString, Columnas> texto;
        int estado = -1; // -1: no picture
    };
    QList<Fila> filas;
};
