#pragma once
// Conversion of the PLU export file of the older product QTM: one product a
// line in fixed columns, Windows-1252, into the sections and PLUs of the
// program's database. The window reads one line per timer tick; this class
// holds the open file and the two tables it writes through. Lines end with
// CR LF, LF or a lone CR (FicheroTexto's one rule).

#include "FicheroTexto.h"
#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QString>

#include <array>

class ConversionQTM
{
public:
    // How the file's section numbers are used.
    struct Opciones
    {
        bool cadaUno = false;         // each product to the file's section
        double seccion = 1;           // otherwise, all to this one
        bool porTarifa = false;       // the file's sections are tariffs of that one
        std::array<QString, 8> sec;   // for each tariff, the file's section with its prices
        std::array<QString, 10> pfjo; // barcode prefix of departments 0 to 9
    };

    // Opens the database at RutaBD and its two tables (ErrorBD on failure).
    ConversionQTM();

    // Opens the file; false when it cannot be opened.
    bool Abrir(const QString &ruta);
    bool abierto() const { return m_fichero.Abierto(); }
    void Cerrar();

    enum class Resultado {
        Fin,       // the end of the file: closed
        Hecho,     // a line read (written, or skipped)
        Rechazada, // a line refused: closed, nothing of it written
    };
    // One tick: the next line is converted and nombre gets its columns 7-31.
    // A database error closes the file and reaches the caller.
    Resultado Paso(const Opciones &o, QString *nombre);

    // Writes the line's section and product; false when nothing is written:
    // the line is skipped (no tariff takes its section, or its PLU code
    // reads 0) or refused (rechazada): a section, code, cost, price or
    // department that its column of 16 or 32 bits cannot hold.
    bool ConvertirLinea(const QString &linea, const Opciones &o, bool *rechazada = nullptr);

private:
    void ValoresNuevoPLU();

    BaseDatos m_db;
    Recordset m_seccs;
    Recordset m_pluses;
    FicheroTexto::Lector m_fichero;
};
