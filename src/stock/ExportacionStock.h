#pragma once
// Export of stock documents to the text files other systems read: delivery
// notes (".ALB"), inventories (".INV") and replenishment orders (".PED"),
// each in the program's own layout or the older product's. The line writers
// are pure; Exportacion runs one export: the selection, the file, one
// document per step, and the deletion of what was written.
//
// Fields are fixed-width: a value that does not fit its field (too wide, or
// negative) would shift every later column for the reader, so such a
// document is not written and the export stops before it.

#include "db/BaseDatos.h"

#include <QDateTime>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace ExportacionStock {

enum class Clase { Albaranes, Inventarios, Pedidos };
enum class Formato { QT740, QTM };

// The extension of the kind's files, with its dot.
QString Extension(Clase c);
// A date as "dd/mm/yyyy" with the system's date separator.
QString FechaExportada(const QDateTime &fecha);
// The number (Null as 0, fractions half to even) zero-filled to ancho
// digits; nothing when it is negative or wider.
std::optional<QString> Campo(const QVariant &valor, int ancho);

// Delivery notes.
std::optional<QString> CabeceraAlbaran(Formato f,
                                       const QVariant &proveedor,
                                       const QVariant &numero,
                                       const QDateTime &fecha,
                                       const QVariant &stkAdo);
QString ObservacionAlbaran(const QVariant &observacion);
struct LineaAlbaranExp
{
    QVariant seccion, codigo, nombre, cada, unids, peso, coste, precio;
};
std::optional<QString> LineaAlbaran(Formato f, const LineaAlbaranExp &l, const QVariant &stkAdo);

// Inventories and orders.
std::optional<QString> CabeceraDocumento(Clase c,
                                         Formato f,
                                         const QVariant &grupo,
                                         const QVariant &seccion,
                                         const QVariant &nombreSeccion,
                                         const QDateTime &fecha,
                                         const QVariant &numero);
struct LineaDocumentoExp
{
    QVariant seccion, codigo, peso, unids, servPes, servUni;
};
std::optional<QString> LineaDocumento(Clase c, Formato f, const LineaDocumentoExp &l);

// States of an export, numbered as the windows show them.
enum class Estado : int {
    Seleccionando = 0,
    Preparada = 1,
    Exportando = 2,
    Retenida = 3,
    Escribiendo = 4,
    Terminada = 5,
};

// The selection's filters; an empty optional sets no condition. proveedor
// is for delivery notes, grupo for inventories and orders.
struct Filtro
{
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
    std::optional<qint32> proveedor;
    std::optional<qint32> grupo;
};

enum class Apertura { Abierto, SinNombre, NombreNoValido, NoSeAbre };
enum class Paso { Escrito, Fin, NoCabe };

class Exportacion
{
public:
    explicit Exportacion(Clase c);
    ~Exportacion();

    Clase clase() const { return m_clase; }
    // Reads the documents that pass the filter, in the order the database
    // gives them; returns how many.
    qint32 Seleccionar(const Filtro &f);
    qint32 Cuenta() const { return qint32(m_docs.size()); }

    // The file a destination name gives: the name with the kind's extension
    // when it has no "." at all, in the home folder; "" for a name with a
    // folder part or "..", or naming the database, the settings file or one
    // of the program's own kinds of file.
    static QString Ruta(Clase c, const QString &destino);
    // Starts writing the file: a new one, or a copy of the existing one
    // that the documents are appended to; the copy replaces the file when
    // the export ends (Cerrar).
    Apertura Abrir(const QString &destino);
    const QString &RutaAbierta() const { return m_ruta; }
    bool Abierto() const { return m_fichero != nullptr; }

    // Writes the next document in layout f. NoCabe: nothing of it written,
    // the export stays before it (NumeroPendiente).
    Paso Escribir(Formato f);
    qint32 NumeroPendiente() const;
    bool HayPendiente() const { return m_siguiente < m_docs.size(); }
    // Puts the file in place with what was written; false when it cannot.
    bool Cerrar();
    // Deletes exactly the documents written, with their lines, in one
    // transaction; an engine error rolls it back and is thrown.
    void BorrarEscritos();
    const QList<qint32> &Escritos() const { return m_escritos; }

private:
    struct Documento
    {
        QVariant numero, fecha, proveedor, observacion, stkAdo, grupo, seccion, nombreSeccion;
    };
    std::optional<QStringList> lineasDe(const Documento &d, Formato f);

    Clase m_clase;
    BaseDatos m_db;
    QList<Documento> m_docs;
    int m_siguiente = 0;
    QList<qint32> m_escritos;
    std::unique_ptr<QSaveFile> m_fichero;
    QString m_ruta;
};

} // namespace ExportacionStock
