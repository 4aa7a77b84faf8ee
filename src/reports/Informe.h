#pragma once
// The report control of the listings: a template file, the database it
// reads, formulas by index, sort fields, a selection formula, where the
// report goes and where its preview window stands. Action runs it:
//
//   Informe rep;
//   rep.ReportFileName = Informe::RutaPlantilla(u"LISTPLU.RPT"_s);
//   rep.setFormulas(0, u"Desde= 0000012"_s);
//   rep.Tag = u"204"_s;
//   rep.TextosInforme(9);              // RPT00... from string block 204
//   rep.Destination = Informe::Ventana;
//   rep.Action(1);
//
// Every formula becomes a named value (FormulasInforme::Leer) that the
// template's query binds as a parameter by its name (":Desde") and its
// fields print ({@Desde}); a selection formula adds bound conditions on the
// result's columns and sort fields its order. Failures are told to the user
// here: a missing or bad template (text 10975), a database error
// (MensajeErrorBD), a file that cannot be written (10976); the caller goes
// on as before.

#include "DatosInforme.h"

#include <QMap>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Informe
{
public:
    enum Destino { Ventana = 0, Impresora = 1, Fichero = 2 };

    // The template file: DirTrabajo/name.
    static QString RutaPlantilla(const QString &nombre);
    // A listing as the listing windows run it: the template of that name,
    // the program's database, to the preview window at 5 %, 10 %, 90 % and
    // 80 % of the screen, under titulo.
    static Informe Listado(const QString &plantilla, const QString &titulo);
    // "Ndec=" and the decimals of the currency amounts are stored in, as
    // every listing passes them.
    static QString FormulaNdec();
    // A place on the primary screen, each side a fraction of its size.
    static QRect LugarPantalla(double izquierda, double arriba, double ancho, double alto);

    QString ReportFileName;
    QString Tag; // the number of the string block of RPTnn texts
    QString SelectionFormula;
    int Destination = Ventana;
    QString PrintFileName; // Destination Fichero: the PDF written
    QRect Lugar;           // Destination Ventana: the preview window's place
    QString WindowTitle;   // Destination Ventana: the preview's caption

    void setDataFiles(int indice, const QString &ruta);
    QString DataFiles(int indice) const { return m_datos.value(indice); }
    void setFormulas(int indice, const QString &texto);
    QString Formulas(int indice) const { return m_formulas.value(indice); }
    void setSortFields(int indice, const QString &texto);
    QString SortFields(int indice) const { return m_orden.value(indice); }
    // The texts of the string block named by Tag as formulas Primera on.
    void TextosInforme(int Primera);

    // Runs the report (action 1; any other does nothing). True when it was
    // shown, printed or written.
    bool Action(int accion = 1);

    // The report as it would be drawn: template read, formulas taken, query
    // run. std::nullopt after telling the user what failed.
    std::optional<DatosInforme> Preparar() const;

    // Registered by the report windows: the preview (Destination Ventana)
    // and the printer (Impresora). Until then those destinations do nothing.
    using Salida = std::function<bool(std::shared_ptr<const DatosInforme>, const Informe &)>;
    static void RegistrarVista(Salida vista);
    static void RegistrarImpresora(Salida impresora);

private:
    QMap<int, QString> m_datos;
    QMap<int, QString> m_formulas;
    QMap<int, QString> m_orden;
};
