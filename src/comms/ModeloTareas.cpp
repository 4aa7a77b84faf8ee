/*
 * Holds the task list as a table whose rows are addressed by index. An empty list still shows one
 * blank row, so the first task added and the last one removed change that row's contents, while
 * other additions and removals insert or delete rows. Setters notify the view of just the cells
 * concerned and ignore indexes out of range.
 */
#include "ModeloTareas.h"

#include "Glob740Textos.h"

int ModeloTareas::rowCount(const QModelIndex &padre) const
{
    // No tasks and one task both give 1 row, two give 2.
    return padre.isValid() ? 0 : qMax(1, int(filas.size()));
}

int ModeloTareas::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : Columnas;
}

QVariant ModeloTareas::data(const QModelIndex &indice, int rol) const
{
    // Also catches the blank row, which has no entry in filas.
    if (!indice.isValid() || indice.row() >= filas.size())
        return {};
    const Fila &f = filas[indice.row()];
    // A negative state means none, and gives an empty value.
    if (rol == RolEstado)
        return f.estado >= 0 ? QVariant(f.estado) : QVariant();
    // The state column has no text; its value is read through RolEstado.
    if (rol == Qt::DisplayRole && indice.column() != ColEstado)
        return f.texto[indice.column()];
    if (rol == Qt::TextAlignmentRole) {
        if (indice.column() == ColEquipo)
            return int(Qt::AlignCenter);
        if (indice.column() == ColAvance)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant ModeloTareas::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || rol != Qt::DisplayRole || seccion < ColTarea || seccion > ColAvance)
        return {};
    // Text 10104 heads ColTarea, and each following column takes the next number.
    return GLOB740::CargaTexto(10104 + seccion - ColTarea);
}

void ModeloTareas::anadirFila(const QString &numero, const QString &tarea, const QString &destino)
{
    Fila f;
    f.texto[ColNumero] = numero;
    f.texto[ColTarea] = tarea;
    f.texto[ColDestino] = destino;
    const int r = int(filas.size());
    if (r == 0) {
        // The blank row takes the first task.
        filas.append(f);
        emit dataChanged(index(0, 0), index(0, Columnas - 1));
        return;
    }
    beginInsertRows({}, r, r);
    filas.append(f);
    endInsertRows();
}

void ModeloTareas::quitarFila(int fila)
{
    if (fila < 0 || fila >= filas.size())
        return;
    if (filas.size() == 1) {
        filas.clear();
        // index(0, 0) is still valid after the clear, because rowCount never goes below 1.
        emit dataChanged(index(0, 0), index(0, Columnas - 1));
        return;
    }
    beginRemoveRows({}, fila, fila);
    filas.removeAt(fila);
    endRemoveRows();
}

void ModeloTareas::ponerEstado(int fila, int estado)
{
    if (fila < 0 || fila >= filas.size())
        return;
    filas[fila].estado = estado;
    emit dataChanged(index(fila, ColEstado), index(fila, ColEstado));
}

void ModeloTareas::ponerCelda(const QString &valor, int fila, int columna)
{
    if (fila < 0 || fila >= filas.size() || columna < 0 || columna >= Columnas)
        return;
    // The progress cells are set at every record; one that stays the same
    // makes the view draw nothing again.
    if (filas[fila].texto[columna] == valor)
        return;
    filas[fila].texto[columna] = valor;
    emit dataChanged(index(fila, columna), index(fila, columna));
}

QString ModeloTareas::celda(int fila, int columna) const
{
    if (fila < 0 || fila >= filas.size() || columna < 0 || columna >= Columnas)
        return {};
    return filas[fila].texto[columna];
}

int ModeloTareas::estado(int fila) const
{
    return fila >= 0 && fila < filas.size() ? filas[fila].estado : -1;
}
