#pragma once
// Copies the data of another database file of the program (another
// installation's, or one kept from an older version) into the program's
// database at RutaBD, by scope: everything, articles, articles and groups,
// articles with groups and invoicing, sales totals, or labels.
//
// The source is attached read-only and never changes. The whole copy is one
// transaction whose relations are checked before it commits: a row or a
// relation the current database refuses rolls everything back and the error
// (ErrorBD, naming the table) reaches the caller. It runs from start to end
// without returning to the event loop, so no other window's writes fall
// into it; the progress callback is where a window repaints its progress.
//
// Rows are matched field by field by name, so a source of an older or newer
// schema can be read: a field the source lacks, or whose value the current
// database refuses, becomes Null. A table whose common fields are declared
// alike in both files goes over in one statement; the others row by row.

#include <QString>
#include <QStringList>

#include <functional>

class BaseDatos;

class CopiarBase
{
public:
    enum Alcance { Toda, Articulos, ArtiGpos, ArtiFact, Totales, Etiquetas };

    // The table in hand and how much of it is done, 0 to 100.
    using Progreso = std::function<void(const QString &tabla, int porcentaje)>;

    explicit CopiarBase(Progreso progreso = {});

    // Whether the file is the program's database itself (same file, by its
    // canonical path): it cannot be copied from.
    static bool EsLaBaseActual(const QString &Origen);

    // The copy (ErrorBD on failure; nothing changed then). The current
    // database is refused with ErrorBD OperacionNoAdmitida.
    void Copiar(const QString &Origen, Alcance alcance);

private:
    enum class Modo {
        Reemplazar,  // the rows of the table (or those borrarDonde picks) are replaced
        Fusionar,    // rows found by key are updated, others added; none removed
        Sincronizar, // as Fusionar, and rows the source lacks are removed
    };
    struct Regla
    {
        Modo modo = Modo::Reemplazar;
        QString indice;      // the key's index, for Fusionar and Sincronizar
        QString borrarDonde; // Reemplazar: which rows go (all when empty)
        QString previo;      // a statement run on the destination first
    };

    void pasos(Alcance a);
    void restoDeTablas(Alcance a);
    void CopiarTabla(const QString &tabla);
    void CopiarTabla(const QString &tabla, const Regla &regla);
    void CopiarSecciones();
    void CopiarGrupos();
    void CopiarFacturacion();
    void CrearAlmacenCero();
    void QuitarAlmacenCero();
    // The source's own spelling of the table's name; "" when it has none.
    QString NombreEnOrigen(const QString &tabla) const;
    void progreso(const QString &tabla, int porcentaje) const;

    // The two ways of moving a table's rows.
    void enUnaSentencia(const QString &tabla,
                        const QString &tablaOrigen,
                        const QStringList &campos,
                        const QStringList &deOrigen,
                        const QStringList &clave,
                        const Regla &regla);
    // consulta: the source's rows in the destination's field order.
    void filaAFila(const QString &tabla,
                   const QString &consulta,
                   const QStringList &clave,
                   const Regla &regla);

    Progreso m_progreso;
    BaseDatos *m_db = nullptr;
};
