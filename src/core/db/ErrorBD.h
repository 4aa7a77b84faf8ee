#pragma once
// The one error type of the database layer. It carries the engine error
// number the program reacts to (the numbers of the original engine), so
// callers catch it where they handle a failed save, a lock or a duplicate,
// and report it with GLOB740::MensajeErrorBD. The language's own run-time
// errors are ErrorVB, beside it (ErrorEjecucion.h).

#include "ErrorEjecucion.h"

class ErrorBD : public ErrorEjecucion
{
public:
    // Error numbers raised by the layer.
    enum Numero : int {
        MemoriaInsuficiente = 7,        // out of memory
        ErrorGenerico = 3000,           // any engine error without a number of its own
        TablaYaExiste = 3010,           // a table or query of that name already exists
        SinIndiceActual = 3019,         // Seek on a recordset without a current index
        SinEdicion = 3020,              // Update or a field write without AddNew or Edit
        SinRegistroActual = 3021,       // no current record
        ClaveDuplicada = 3022,          // duplicate value in a unique index
        ArchivoNoEncontrado = 3024,     // the database file does not exist
        DiscoLleno = 3026,              // no space left on the disk
        SoloLectura = 3027,             // the recordset or database cannot be updated
        SinTransaccion = 3034,          // commit or rollback without a transaction
        ErrorDisco = 3043,              // the disk failed to read or write
        RutaNoValida = 3044,            // the folder of the path does not exist
        BaseDanada = 3049,              // the file is damaged
        NoSePuedeAbrir = 3051,          // the file exists but cannot be opened
        TablaNoEncontrada = 3078,       // no table or query of that name
        TextoTrasSql = 3142,            // more than one statement in one SQL text
        MarcaNoValida = 3159,           // a bookmark that leads to no record
        CampoDemasiadoPequeno = 3163,   // text longer than the field's size
        CampoNoActualizable = 3164,     // a calculated column of a query
        RegistroBorrado = 3167,         // the current record was deleted
        BloqueadoEnEstaMaquina = 3188,  // locked by another session of this machine
        CampoYaDefinido = 3191,         // a field of that name already exists
        TieneRelacionados = 3200,       // delete refused: related records exist
        FaltaRelacionado = 3201,        // insert/update refused: related record missing
        BaseYaExiste = 3204,            // the database file to create already exists
        OperacionNoAdmitida = 3251,     // operation not supported by this recordset
        BloqueadoPorOtraMaquina = 3260, // the data is locked by another process
        ElementoNoEncontrado = 3265,    // no field or index of that name
        IndiceYaExiste = 3284,          // an index of that name already exists
        CampoRequerido = 3314,          // a required field left empty
        ReglaValidacion = 3317,         // a validation rule refused the value
        FormatoNoReconocido = 3343,     // the file is not a database
        ObjetoNoValido = 3420,          // the recordset or database is closed
        ConversionTipo = 3421,          // a value that does not fit the field's type
    };

    using ErrorEjecucion::ErrorEjecucion;

    // The database or the disk failed (full, read-only, failing, damaged,
    // locked, not to be opened, out of memory), not the data: no other
    // value would have gone in.
    bool deLaBase() const
    {
        switch (numero()) {
        case MemoriaInsuficiente:
        case DiscoLleno:
        case SoloLectura:
        case ErrorDisco:
        case BaseDanada:
        case NoSePuedeAbrir:
        case BloqueadoEnEstaMaquina:
        case BloqueadoPorOtraMaquina:
        case FormatoNoReconocido:
            return true;
        default:
            return false;
        }
    }
};
