#pragma once
// The shop's operator list (OPERS) as its window edits it: reading the
// operators, writing one (a new code, a changed code or name) and deleting
// one. The groups refer to operators by code in their slots (OPnn_C, with
// the apprentice flag OPnn_T; MaxOperadoresGrupo slots by group type), so a
// changed code is carried into every slot that held the old one and a
// deleted operator's slots are emptied. The operator's row and the groups'
// slots change in one transaction: a failure leaves both as they were.

#include "db/BaseDatos.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ListaOperadores {

struct Operador
{
    qint32 codigo = 0;
    QString nombre;
};

// Every operator in code order.
QList<Operador> Leer(BaseDatos &Db);

// The code a text stands for: the number at its start, rounded to a whole
// number, when it is 1 to 9999.
std::optional<qint32> LeerCodigo(const QString &texto);

enum class Resultado { Hecho, CodigoMalo, Duplicado };
// Writes operator Anterior (0: a new one) with code Codigo and name Nombre.
// A code outside 1 to 9999 and a code another operator has are refused
// and nothing changes. Engine errors reach the caller, all rolled back.
Resultado Grabar(BaseDatos &Db, qint32 Anterior, qint32 Codigo, const QString &Nombre);
// Deletes the operator and empties its slots in every group (code 0,
// apprentice flag cleared). Progreso is told the groups done in per cent,
// from 0 to 100. Engine errors reach the caller, all rolled back.
void Borrar(BaseDatos &Db, qint32 Codigo, const std::function<void(int)> &Progreso = {});

// The group slots alone, inside the caller's transaction.
void RenumerarEnGrupos(BaseDatos &Db, qint32 Viejo, qint32 Nuevo);
void QuitarDeGrupos(BaseDatos &Db, qint32 Codigo, const std::function<void(int)> &Progreso = {});

} // namespace ListaOperadores

// The operators as an editable table: code ("0000") and name, and one empty
// row at the end where a new operator is typed. An edit is written at once
// through ListaOperadores::Grabar. A refusal is told to the user (10300 a bad
// code, 10012 a code that exists), so is an engine error; the data stays as
// it was and Rechazado names the cell, so the view can edit it again.
class ModeloOperadores : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModeloOperadores(QObject *parent = nullptr);

    // Reads the operators again from Db.
    void Cargar(const BaseDatos &Db);
    const QList<ListaOperadores::Operador> &Operadores() const { return m_ops; }
    BaseDatos &Db() { return m_db; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void Rechazado(const QModelIndex &index);

private:
    BaseDatos m_db;
    QList<ListaOperadores::Operador> m_ops;
};
