#pragma once
// One transfer task of the communication manager, and the use the manager
// makes of each channel. States keep the numbers the program has always
// shown and stored in its traces.

#include "OfertasSeccion.h"
#include "PLU.h"
#include "db/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

enum class EstadoDeTarea : int {
    EnEspera = 0,      // waiting to be processed
    Conectando = 1,    // connecting
    FalloConexion = 2, // connection failed, to be retried
    Transfiriendo = 3, // transferring data
    Terminada = 4,     // finished
    Rechazada = 5,     // refused because of the configuration
    Interrumpida = 6,  // interrupted by a problem
    Retenida = 7,      // held by the user
    Detenida = 8,      // stopped by the user
};

enum class EstadoDeCanal : int {
    NoConfigurado = 0, // the channel serves nothing
    Inactivo = 1,      // link open and idle, kept for a task to the same place
    Ocupado = 2,       // a task is bound: its link opens or works
    Libre = 3,         // no link
    Transfiriendo = 4, // a frame failed: the link is left to the scheduler
    Cerrando = 5,      // the close was asked, its callback is awaited
    Cerrado = 6,       // the link closed under a task that still needs it
    EsperaReconexion = 7,
    FalloApertura = 8, // the open failed: only the retry of its task opens it
    FalloCierre = 9,
    Detener = 10, // the user stopped the transfer: the link must close
};

// Task kinds by number.
namespace TipoTarea {
enum : int {
    TxPLUs = 1,
    TxTeclado = 2,
    TxTicket = 3,
    TxConfigGrupo = 4,
    TxConfigBalanzas = 5,
    PuestaACero = 6,
    FechaHora = 7,
    Etiquetas = 8,
    CerrarTickets = 9,
    BorrarPLUs = 10,
    SoloPrecios = 11,
    RxPLUs = 16,
    RxGranTotal = 17,
    RxOperadores = 18,
    RxDepartamentos = 19,
    RxHorarios = 20,
    RxOperadorHora = 21,
    RxPedidos = 22,
    RxInventarios = 23,
    RxDatosPLU = 24,
};
}

struct TareaCom
{
    qint32 Id = 0;
    EstadoDeTarea Situacion = EstadoDeTarea::EnEspera;
    int CodError = 0;
    bool PedirPausa = false;
    int Avance = 0;
    int FallosConexion = 0;
    int FallosTransfer = 0;
    int EsperaReintento = 0;
    int AuxTransfer = 0;
    int CodGrupo = 0;
    qint32 Baudios = 0;
    int Remoto = 0;
    int NumCanal = 0;
    QString Telefono;
    int Seccion = 0;
    int TipoGrupo = 0;
    int ClaseEnlace = 0;
    int Direccion = 0;
    int NumEquipos = 0;
    QList<int> Direcciones;
    int EquipoActual = 0;
    Recordset Datos;
    Recordset DatosRx;
    // No row of Datos left (or none selected).
    bool FinDatos() const { return !Datos.isOpen() || Datos.Eof(); }
    int Tarea = 0;
    int Paso = 0;
    qint32 Desde = 0;
    qint32 Hasta = 0;
    bool Todos = false;
    int Tarifa = 0;
    int Linea = 0;
    int LineaSiguiente = 0;
    QString TextoLinea;
    int Contador = 0;
    int Numero = 0;
    QStringList Departamentos;
    // The label text set of the scale being served ("" for none), and its
    // texts (nothing: the fixed label texts).
    QString JuegoTextos;
    std::optional<QString> TextosEtiqueta;

    // Its data are selected: a task that failed before they were has them
    // selected when it resumes.
    bool DatosListos = false;

    // PLU tasks: how many PLUs were left unsent because a value did not fit
    // its field, and what the acknowledgement of the record in flight does to
    // the PLU's offer (one of AccionOferta).
    int PLUsNoEnviados = 0;
    int OfertaAlAcusar = 0;
    // The offer prices that record carries, when it carries them.
    PreciosRegistro PreciosOferta{};
    // The group's offers on the section, read with the data.
    OfertasSeccion Ofertas;
    // A send of the changed PLUs: the group's marks on the section (PLU code
    // -> deletion mark), read with the data. Each row is looked at once, so
    // one query does what a seek per row did; a mark that changes meanwhile
    // (another window edits the PLU) leaves it pending for the next send.
    QHash<qint32, bool> MarcasCross;
    // Where the PLU fields lie in the rows of Datos, found when they were
    // selected.
    std::optional<ColumnasPLU> ColumnasDatos;

    // Orders and inventories: the document the task is receiving, until it
    // is whole (0 for none).
    qint32 Documento = 0;
    // TORVA PLU totals: the first code of the range asked for.
    std::optional<qint32> DesdePedido;
    // Receptions: some row was stored in the inbox since the data were
    // selected (the end of the task then notes the reception).
    bool TotalesRecibidos = false;
};

// What an acknowledged PLU record does to the PLU's offer row for the group.
namespace AccionOferta {
enum : int {
    Ninguna = 0,
    Borrar = 1,    // a deleted offer: its row goes
    NoEnviada = 2, // out of force: the tariff prices went
    Enviada = 3,   // in force: its prices went
};
}

struct UsoCanal
{
    EstadoDeCanal EstadoCanal = EstadoDeCanal::NoConfigurado;
    qint32 IdTarea = -1;
    QString NombreEnlace;
    int FallosCierre = 0;
    qint32 EsperaMs = 0;
};
