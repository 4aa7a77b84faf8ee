#pragma once
// A report template (NAME.RPT): the page, the data query, the groups and
// the bands with their lines and fields. The text format is described in
// docs/architecture.md ("Report templates"); Leer reads it, and Cargar finds
// the file: the one in the home folder when it is there, else the copy
// compiled into the program under the same name.

#include "FormulasInforme.h"

#include <QList>
#include <QString>

#include <optional>

namespace PlantillaInforme {

// One piece of a field's text.
struct Parte
{
    enum Tipo { Literal, Columna, Formula, Pagina, Fecha, Cuenta, Suma };
    Tipo tipo = Literal;
    QString texto; // the literal, or the column or formula name
    // How a value is written: "" as it is; "importe" (an amount in its
    // smallest unit, divided by 10 to the decimals given by `argumento`);
    // "cantidad" (grams or units by the sale type in `argumento`); "fecha"
    // (day/month/year); anything else a Format mask ("0000000").
    QString formato;
    QString argumento; // "@Formula", a column, or a number
    // The columns of the query's result that texto and argumento name,
    // found when the report runs (-1: none).
    int columna = -1;
    int columnaArgumento = -1;
};

struct Campo
{
    double x = 0;     // mm from the left margin
    double ancho = 0; // mm
    Qt::Alignment alineacion = Qt::AlignLeft;
    QList<Parte> partes;
};

struct Linea
{
    double alto = 0;  // mm; 0: the height of its letter
    double letra = 0; // points; 0: the report's
    bool negrita = false;
    bool raya = false; // a rule across the page instead of fields
    QList<Campo> campos;
};

struct Banda
{
    QList<Linea> lineas;
    bool vacia() const { return lineas.isEmpty(); }
};

struct Grupo
{
    QString campo;    // a column of the query; a new value starts a group
    int columna = -1; // its position in the result, found when the report runs
    Banda cabecera;
    Banda pie;
};

struct Plantilla
{
    QString hoja = QStringLiteral("A4");
    bool horizontal = false;
    double margen = 10; // mm on every side
    double letra = 9;   // points
    QString familia = QStringLiteral("DejaVu Sans");
    QString consulta;                    // SQL with :Name parameters bound from the formulas
    QList<FormulasInforme::Orden> orden; // when the program gives none
    Banda cabeceraPagina;
    Banda piePagina;
    QList<Grupo> grupos; // outermost first
    Banda detalle;
    Banda pieInforme;
};

// Reads a template's text. std::nullopt, with the line and what is wrong in
// *error, when it is not a template.
std::optional<Plantilla> Leer(const QString &texto, QString *error = nullptr);

// The template at ruta: that file when it exists, else the compiled-in one
// of the same file name. std::nullopt when neither exists or it cannot be
// read.
std::optional<Plantilla> Cargar(const QString &ruta, QString *error = nullptr);

} // namespace PlantillaInforme
