#pragma once
// The program's recordsets over SQLite, with what its code expects of the
// original engine's: table recordsets ordered by a named index and found
// with Seek, recordsets on SQL text and stored queries, AddNew/Edit/Update/
// Delete, Move*, EOF/BOF, RecordCount, bookmarks, clones, fields by name
// (any case) and by position, Null as an invalid QVariant. Engine errors
// arrive as ErrorBD with the number the program reacts to.
//
//   BaseDatos db = DBEngine::OpenDatabase(ruta);
//   Recordset rs = db.OpenRecordset(u"PLUSES"_s);
//   rs.setIndex(u"PrimaryKey"_s);
//   rs.Seek(u"=", seccion, codigo);
//   if (!rs.NoMatch()) { rs.Edit(); rs[u"NOMPLU"] = nombre; rs.Update(); }

#include "BaseDatos.h"
#include "ErrorBD.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

namespace BdInterno {
class RecordsetImpl;
}

// One field of the current record. Reading gives the value of the record
// (or of the pending AddNew/Edit); assigning writes into the pending
// AddNew/Edit, converted to the field's type as the engine did.
class Campo
{
public:
    QString Name() const;
    QVariant Value() const;
    void setValue(const QVariant &v);
    // Assigning a Campo copies its value, as the original's field
    // assignments did (rs1!A = rs2!B).
    Campo &operator=(const QVariant &v);
    Campo &operator=(const Campo &o);
    Campo(const Campo &) = default;
    operator QVariant() const { return Value(); }

    // Null is an invalid QVariant; it reads as 0 or "" in the conversions.
    // An empty text is not Null.
    bool isNull() const;
    int toInt() const;
    qint64 toLongLong() const { return Value().toLongLong(); }
    double toDouble() const { return Value().toDouble(); }
    bool toBool() const { return Value().toBool(); }
    QString toString() const { return Value().toString(); }
    QDateTime toDateTime() const { return Value().toDateTime(); }
    QDate toDate() const { return Value().toDate(); }
    // Most characters a text field takes; 0 when unlimited or not text.
    int Size() const;

private:
    friend class Recordset;
    Campo(BdInterno::RecordsetImpl *rs, int indice)
        : m_rs(rs)
        , m_indice(indice)
    {}
    BdInterno::RecordsetImpl *m_rs;
    int m_indice;
};

class Recordset
{
public:
    using Marca = qint64; // a bookmark
    enum Tipo { dbOpenDefault = 0, dbOpenTable = 1, dbOpenDynaset = 2 };
    enum Edicion { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

    Recordset();
    ~Recordset();
    Recordset(Recordset &&o) noexcept;
    Recordset &operator=(Recordset &&o) noexcept;

    bool isOpen() const { return m_impl != nullptr; }
    void Close();
    int Type() const;
    QString Name() const; // the table, or the SQL text

    // Position. A failed Seek leaves no current record: EOF for "=", ">="
    // and ">", BOF for "<=" and "<".
    bool Eof() const;
    bool Bof() const;
    bool NoMatch() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Table recordsets with a current index: comparison "=", ">=", ">",
    // "<=" or "<" and the key values, first to last (fewer than the index's
    // fields compare on those alone). "=", ">=" and ">" find the first
    // record in index order, "<=" and "<" the last.
    void Seek(QStringView comparacion, const QVariantList &clave);
    template<class... T> void Seek(QStringView comparacion, const T &...clave)
    {
        Seek(comparacion, QVariantList{variante(clave)...});
    }
    // Every record of a table; every record of a query, deleted ones not
    // counted.
    int RecordCount() const;
    Marca Bookmark() const;
    void setBookmark(Marca marca);
    Marca LastModified() const;
    // The current index of a table recordset; "" for the table's own order.
    // Setting it makes the first record in the new order current.
    QString Index() const;
    void setIndex(const QString &indice);
    // A second recordset on the same rows, positioned on the same record;
    // bookmarks are shared.
    Recordset Clone() const;

    // Fields
    int FieldCount() const;
    Campo Fields(int indice) const;
    Campo Fields(QStringView nombre) const;
    Campo operator[](QStringView nombre) const { return Fields(nombre); }
    Campo operator[](int indice) const { return Fields(indice); }
    // Whether a field of that name is there (any case): Fields(nombre)
    // raises 3265 for one that is not.
    bool ExisteCampo(QStringView nombre) const;
    // The position of the field of that name (any case); -1 when there is
    // none.
    int IndiceCampo(QStringView nombre) const;

    // Editing. After AddNew + Update the current record is the one before
    // AddNew (LastModified gives the new one); a move cancels a pending edit.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const;

private:
    friend class BaseDatos;
    explicit Recordset(std::unique_ptr<BdInterno::RecordsetImpl> impl);
    BdInterno::RecordsetImpl &impl() const;

    template<class T> static QVariant variante(const T &v)
    {
        if constexpr (std::is_same_v<T, QVariant>)
            return v;
        else
            return QVariant::fromValue(v);
    }

    std::unique_ptr<BdInterno::RecordsetImpl> m_impl;
};
