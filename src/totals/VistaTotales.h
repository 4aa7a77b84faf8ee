#pragma once
// What the period totals viewers read: the view of one period's totals of
// one kind, narrowed to a section, a group, a PLU code range (PLU totals) or
// an operator (operator per hour band), with amounts in the shown currency
// and weights in kilograms; the sums of the same rows in one aggregate; the
// report selection of the same conditions. Every value is bound; only the
// stored query's name, a constant of the kind, is part of the text.

#include "ModeloConsulta.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace GESTTOT {

struct FiltroVista
{
    int Tipo = 16;   // total kind 16 to 21
    qint32 Link = 0; // the period
    std::optional<int> Seccion;
    std::optional<qint32> Grupo;
    std::optional<qint32> Desde, Hasta; // PLU codes, kind 16
    std::optional<qint32> Operador;     // kind 21
    double Factor = 1;                  // stored units per unit shown
};

// The rows: SECCION, GRUPO, CODI, NOMBRE (HORA for kind 21), CON,
// kilograms, amount and discount in the shown currency.
ConsultaSql ConsultaVista(const FiltroVista &f);
// One row: the sums of count, kilograms, amount and discount of the same
// rows (Null when there are none).
ConsultaSql ConsultaSumas(const FiltroVista &f);
// The report's selection formula: "{Q.LINK}= n", then " AND {Q.SECCION}= s",
// " AND {Q.GRUPO}= g" and, for kind 21, " AND {QTOPH.CODI}= c" as the filter
// has them. The code range is passed as formulas instead.
QString SeleccionInforme(const FiltroVista &f);

// A range box's text as the box rewrites it when it loses the focus: a
// number becomes the whole number it stands for in seven digits with leading
// zeros; anything else, empty included, becomes "". The first box reads the
// number as written in code (a point as decimal separator, up to the first
// character that is no part of a number), the second in the user's regional
// settings.
QString TextoRango(const QString &texto, bool invariante);
// The code of a range box's text; none when it is not a number.
std::optional<qint32> ValorRango(const QString &texto);

// One item's history across the periods of one kind (item history viewer):
// kind 16 PLU, 17 a group's grand total, 18 operator, 19 department.
struct FiltroHistoria
{
    int Tipo = 16;
    int TipoPeriodo = 1;
    int Seccion = 0; // not a condition for operators
    qint32 Codigo = 0;
    std::optional<qint32> Grupo; // one row per group of that group; none:
                                 // the groups summed per period
    double Factor = 1;
};
// The stored query of the kind: QNFPLU, QNFGRT, QNFOPE, QNFDEP; "" for any
// other kind.
QString ConsultaFila(int Tipo);
// The rows: DIA1, DIAF, NOMBRE, GRUPO (or the number of groups), count,
// kilograms, amount and discount in the shown currency.
ConsultaSql ConsultaHistoria(const FiltroHistoria &f);
// One row: the sums of the last four columns of a query's rows.
ConsultaSql SumasDe(const ConsultaSql &consulta);

} // namespace GESTTOT
