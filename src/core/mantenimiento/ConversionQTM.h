#pragma once
// Conversion of the PLU export file of the older product QTM: one product a
// line in fixed columns, Windows-1252, into the sections and PLUs of the
// program's database. The window reads one line per timer tick; this class
// holds the open file and the two tables it writes through.

#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QFile>
#include <QString>

#include <array>

class ConversionQTM
{
public:
    // How the file's section numbers are used.
    struct Opciones
    {
        bool cadaUno = false;         // each product to the file's section
        int seccion = 1;              // otherwise, all to this one
        bool porTarifa = false;       // the file's sections are tariffs of that one
        std::array<QString, 8> sec;   // for each tariff, the file's section with its prices
        std::array<QString, 10> pfjo; // barcode prefix of departments 0 to 9
    };

    // Opens the database at RutaBD and its two tables (ErrorBD on failure).
    ConversionQTM();

    // Opens the file; false when it cannot be opened.
    bool Abrir(const QString &ruta);
    bool abierto() const { return m_fichero.isOpen(); }
    void Cerrar();

    // One tick: false at the end of the file (closed then); otherwise the
    // next line is converted and nombre gets its columns 7-31. A database
    // error closes the file and reaches the caller.
    bool Paso(const Opciones &o, QString *nombre);

    // Writes the line's section and product; false when the line is skipped
    // (no tariff takes its section, or its PLU code reads 0).
    bool ConvertirLinea(const QString &linea, const Opciones &o);

private:
    void ValoresNuevoPLU();

    BaseDatos m_db;
    Recordset m_seccs;
    Recordset m_pluses;
    QFile m_fichero;
};
