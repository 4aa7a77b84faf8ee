#pragma once
// Module Upgrader: opens QT740.MDB at every start, creates it from the empty
// template when there is no file, checks its version and brings it to the
// current schema with the upgrade sequence, and the schema operations the
// steps use.

#include "db/BaseDatos.h"
#include "schema/Esquema.h"

#include <functional>

namespace Upgrader {

// The program's version as the database records it.
inline constexpr int kMayor = 3;
inline constexpr int kMenor = 2;

// Opens the database at RutaBD (creating it when no file is there), checks
// its version, writes the version row, runs the upgrade sequence and closes
// it again. False when the program must end: the message has been shown.
bool AbrirBaseDatos();

// The message for a file whose version the program refuses (another major
// version), "" when it takes it. The names of the engine are compared
// without regard to case: a table "VERSION" is the version table.
QString VersionRechazada(BaseDatos &Db);

// Restores the backup file Origen over the database Db. Before anything
// of Db changes, a copy of Origen beside Db must pass the engine's integrity
// check, carry this program's version and, once through the upgrade steps,
// hold every table (with its fields), index, trigger and query that Db
// holds; that upgraded copy is what replaces Db. Otherwise ErrorBD with the
// message to show, and Db and Origen are left as they were.
void RestaurarCopia(BaseDatos &Db, const QString &Origen);

// Opens RutaBD into Db; the engine's error number, 0 on success, and its
// description in Descripcion. Never creates a file and never raises.
int AbrirConError(BaseDatos &Db, QString *Descripcion = nullptr);

// Creates the database at RutaBD: the empty template (built by code) with
// its version row and every upgrade step, built beside the path and renamed
// into place only when whole. Never touches an existing file: false when
// something is already there or the file cannot be made; when the engine
// failed (a full disk, a folder that cannot be written), its message in
// Descripcion.
bool CrearBaseVacia(QString *Descripcion = nullptr);

// Schema operations of the upgrade steps. Tipo is an engine type code
// (Esquema::TipoCampo). Restricciones is added to the field's definition
// (a default, a rule).
void CrearCampo(BaseDatos &Db,
                const QString &Tabla,
                const QString &Nombre,
                int Tipo,
                int Tamano = 0,
                const QString &Restricciones = {});
// Never raises: a field that exists is moved to Posicion (when it is 0 or
// more); a new one is put there, or at the end for a negative Posicion.
void CrearCampoEnPosicion(BaseDatos &Db,
                          const QString &Tabla,
                          const QString &Nombre,
                          int Posicion,
                          int Tipo,
                          int Tamano,
                          const QString &Restricciones = {});
// Campos in the engine's index text: "+A;+B" ("-" for descending).
void CrearIndiceUnico(BaseDatos &Db,
                      const QString &Tabla,
                      const QString &Nombre,
                      const QString &Campos);
void CrearClavePrimaria(BaseDatos &Db,
                        const QString &Tabla,
                        const QString &Nombre,
                        const QString &Campos);

// Makes sure SECCS and GRUPOS hold a row each. The default group is built by
// GrupoPorDefecto, which the start-up code sets once Grupo.SaveAs exists.
void ComprobarGruposSecciones(BaseDatos &Db);
// Builds and saves group 1 "GRUPO" of type 1 with one scale of model 3,
// number 0, in warehouse Almacen. Not set: the group is not created.
extern std::function<void(BaseDatos &Db, int Almacen)> GrupoPorDefecto;

// The upgrade sequence, steps 1 to 25, in order, each all or nothing (one
// Esquema::CambioEsquema): a kill or a failure leaves a step wholly done or
// not at all, and the next start runs what is missing.
void SecuenciaActualizacion(BaseDatos &Db);

// The steps, each a no-op when its change is present.
void CrearPLUsVentaLibre(BaseDatos &Db);    // 1
void AgregarBorradoOfertas(BaseDatos &Db);  // 2
void AgregarEnLineaGrupos(BaseDatos &Db);   // 3
void CrearTablasStock(BaseDatos &Db);       // 4
void CrearAlmacenPorDefecto(BaseDatos &Db); // 5
void DefectosTOTOPHOR(BaseDatos &Db);       // 7
void ActualizarQLININV(BaseDatos &Db);      // 8
void ConvertirTipoDireccion(BaseDatos &Db); // 9
// The group type and the address that the old model-line value v (the
// field campo of GRUPOS) stands for, as SQL expressions: Null (1, 0), 0 (2, 1),
// v > 0 (2, v), v < 0 (1, -v - 1).
QString SqlTipoZu4RI(const QString &campo);
QString SqlDireccionZu4RI(const QString &campo);
void AgregarCodBarExt(BaseDatos &Db);       // 10
void AgregarIVAs(BaseDatos &Db);            // 11
void AmpliarTELEF(BaseDatos &Db);           // 12
void ReglaMESS_R(BaseDatos &Db);            // 13
void CrearTK_FLAGS(BaseDatos &Db);          // 14
void AgregarIVD11a20(BaseDatos &Db);        // 15
void RZSOCIALMemo(BaseDatos &Db);           // 16
void ContadoresStockACero(BaseDatos &Db);   // 17
void AgregarOrigenAlbaranes(BaseDatos &Db); // 18
// Files that reached the schema by the steps get what new files have:
void RelacionAlbLin(BaseDatos &Db);            // 19 the relation of notes to lines
void ActualizarConsultasLineas(BaseDatos &Db); // 20 QLINPED and QLINALB
void VistasTotales(BaseDatos &Db);             // 21 the totals queries
// Label text sets are named by text: their codes become text, kept as they
// were (3 becomes "3").
void CodigosJuegosTexto(BaseDatos &Db); // 22
void AmpliarPFX_BAR(BaseDatos &Db);     // 23 barcode prefixes of 7 digits
// The on-line capture's tables TikAbier and Transacs with their indexes and
// the queries QTKAB and QTKCE: each of the four is made on its own when the
// file lacks it (names in any case), so the viewers find them before any
// capture has run. The capture store calls it too when it opens.
void CrearTablasCaptura(BaseDatos &Db); // 24
// The warehouse that received a served order (PEDI_CAB.AlmDestino, with its
// relation from ALMACEN cascading updates), so that an undo takes the goods
// out of it even when the group has moved to another warehouse since.
void AgregarDestinoPedidos(BaseDatos &Db); // 25
// The note of an export with deletion whose period is deleted and whose file
// may not be in place yet (totals' ExportacionTotales): one row per file.
void CrearExportando(BaseDatos &Db); // 26

} // namespace Upgrader
