#pragma once
// A read-only table model over the rows of one query, read from the
// statement as the view scrolls to them (never all at once), each column
// shown with its Format mask and numbers aligned right. The totals viewers
// show their period's rows through it. The statement stays open between
// batches.

#include "ModeloLectura.h"
#include "db/BaseDatos.h"
#include "db/LecturaLotes.h"
#include "db/Recordset.h"

#include <QStringList>
#include <QVariantList>

struct ConsultaSql
{
    QString Sql;
    QVariantList Parametros;
};

class ModeloConsulta : public ModeloLectura
{
    Q_OBJECT
public:
    static constexpr int kLote = LecturaLotes::kLote;

    explicit ModeloConsulta(QObject *parent = nullptr);

    // Runs the query on Db and reads its first rows. Engine errors reach the
    // caller; the model is then empty.
    void Cargar(const BaseDatos &Db, const ConsultaSql &consulta);
    void Vaciar();

    // Captions and Format masks by column ("" for none).
    void setTitulos(const QStringList &titulos) { m_titulos = titulos; }
    void setMascaras(const QStringList &mascaras);
    QString Mascara(int columna) const { return m_mascaras.value(columna); }
    // Whether the query gave at least one row.
    bool HayFilas() const { return !m_filas.isEmpty(); }
    QVariant Valor(int fila, int columna) const { return m_filas.at(fila).value(columna); }

protected:
    QString TextoCelda(int columna, const QVariant &v) const override;
    QString TituloColumna(int columna) const override { return m_titulos.value(columna); }
    void LeerMas() override { leer(kLote); }

private:
    void leer(int filas);

    BaseDatos m_db;
    Recordset m_rs;
    QStringList m_titulos;
    QStringList m_mascaras;
};
