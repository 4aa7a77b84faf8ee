#pragma once
// The rows of a query for a read-only grid, the grids of the capture
// viewers: every column by its data field, each shown through its own
// format and caption. Cargar takes the query and reads its first rows; the
// grid asks for more as it scrolls (fetchMore), and LeerTodo reads the rest
// when every row is needed. Each batch is read by a statement of its own,
// closed at once.

#include "ModeloLectura.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QTableView;
class QWidget;

class ModeloCapturas : public ModeloLectura
{
    Q_OBJECT
public:
    explicit ModeloCapturas(QObject *parent = nullptr);

    // A date and time as the grids show one by default.
    static QString FechaHora(const QVariant &v);
    // The moment of a date read from the database (a date or its text).
    static QDateTime Momento(const QVariant &v);
    // The list queries divide stored amounts by "pot10": 10 to the power of
    // the native currency's decimals, written as a real number so that the
    // division keeps the decimals.
    static void PonerPot10(QString &sql);

    // Takes a SELECT on RutaBD (its text must take a trailing LIMIT) with
    // the values of its parameters, and reads its first rows.
    void Cargar(const QString &sql, const QVariantList &valores = {});
    void LeerTodo();
    QString Campo(int columna) const { return m_campos.value(columna); }
    void setFormato(const QString &campo, Formato f);
    void setTitulo(const QString &campo, const QString &titulo);
    QVariant Valor(int fila, const QString &campo) const;
    QString Texto(int fila, const QString &campo) const;

protected:
    // By the column's format, or else as the value's own text.
    QString TextoCelda(int columna, const QVariant &v) const override;
    // The caption set for the column's field, or else the field's name.
    QString TituloColumna(int columna) const override;
    void LeerMas() override;

private:
    void leer(qsizetype cuantas);

    QString m_sql;
    QVariantList m_valores;
    QHash<QString, Formato> m_formatos; // by field in lower case
    QHash<QString, QString> m_titulos;
};

// One column of a viewer's grid, found by its data field: its width in
// pixels, its caption (a string-table number; 0 none) and whether it hides.
struct ColumnaRejilla
{
    QString campo;
    int ancho;
    int titulo;
    bool oculta;
};

// Lays the columns out on the grid (the model's other columns keep theirs)
// and gives the width of the visible ones.
int DisponerColumnas(QTableView &grd, ModeloCapturas &m, const QList<ColumnaRejilla> &columnas);

// Makes the grid hold whole rows of the window's height and the window end
// a margin below it; nothing while ajustando (a resize of its own under
// way), which it sets while it resizes.
void AjustarFilasEnteras(QWidget &ventana, QTableView &grd, bool &ajustando);
