#pragma once
// What the group tree does to stored sections and departments: create the
// next one, rename or renumber one through its tree label, copy a section
// with its departments and PLUs or with its groups, and delete one with
// everything that belongs to it. Every operation that writes more than one
// row runs in one transaction (a savepoint inside a caller's), so a failure
// leaves every table as it was; engine errors reach the caller as ErrorBD
// unless said otherwise.

#include "NodosArbol.h"

#include <QList>
#include <QString>

#include <functional>

class BaseDatos;

namespace OperacionesSeccion {

// A new section or department: its number and name, or nothing written
// because the next number is past the highest its key holds.
struct Alta
{
    bool hecha = false;
    int numero = 0; // the new number (the would-be number when refused)
    QString nombre;
};

// The section after the highest stored one (1 in an empty table), named
// text 10765. Numbers freed by deletions are not reused.
Alta NuevaSeccion(BaseDatos &Db);

// Stores an edited label of section Seccion; a new number is carried into
// every row that names the section (RenumerarSeccion) in the same
// transaction. Engine errors come back in the result.
NodosArbol::Renombre RenombrarSeccion(BaseDatos &Db, int Seccion, const NodosArbol::Etiqueta &e);

// Carries a section's new number into its departments, PLUs (their stock
// counters follow by the schema's cascade), groups, pending PLU marks,
// offers and the lines of delivery notes, orders and inventories. Totals
// rows keep theirs: their views take the section from the group.
void RenumerarSeccion(BaseDatos &Db, int Viejo, int Nuevo);

// A node the copy of a section adds under the new section.
struct NodoCopiado
{
    int numero = 0;
    QString nombre;
    int tipo = 0; // the group's type; 0 for a department
};

struct CopiaSeccion
{
    enum Estado { Hecha, SinOrigen, FueraDeRango };
    Estado estado = SinOrigen;
    int numero = 0; // the new section
    QString nombre; // text 10766 with the source's name
    // With FueraDeRango, the kind of node whose number ran past its key
    // (a section, or a group copied with it).
    int tipoFuera = NodosArbol::Ninguno;
    QList<NodoCopiado> deptos;
    QList<NodoCopiado> grupos;
};

// Told how far a copy has come, 0 to 100.
using Avance = std::function<void(int porcentaje)>;

// Copies section Origen under the number after the highest stored one,
// named "Copia de" + its name. With Deptos its departments and PLUs go with
// it (same numbers and codes, avance told after every PLU); with Grupos
// each of its groups is copied with its devices under the next group
// number. All or nothing: a number past a key's highest copies nothing.
CopiaSeccion
CopiarSeccion(BaseDatos &Db, int Origen, bool Deptos, bool Grupos, const Avance &avance = {});

// The warning before a section is deleted: text 10291, then one line per
// kind of row deleted with it (PLUs 10297, departments 10298, groups 10764)
// with its count, for the kinds it has.
QString AvisoBorrarSeccion(BaseDatos &Db, int Seccion);

// Deletes the section's SECCS row and with it its PLUs (with their stock
// counters, pending marks and offers), its departments and its groups (as
// OperacionesGrupo::BorrarGrupo does). Stock documents and totals stay as
// history. False when no section has that number.
bool BorrarSeccion(BaseDatos &Db, int Seccion);

} // namespace OperacionesSeccion

namespace OperacionesDepto {

// The department after the section's highest one (1 when it has none),
// named text 10768. Numbers are per section.
OperacionesSeccion::Alta NuevoDepto(BaseDatos &Db, int Seccion);

// Stores an edited label of department Depto of a section; a new number is
// carried into the department's PLUs (RenumerarDepto) in the same
// transaction. Engine errors come back in the result.
NodosArbol::Renombre
RenombrarDepto(BaseDatos &Db, int Seccion, int Depto, const NodosArbol::Etiqueta &e);

// The department's PLUs take the new number and are marked changed for the
// section's scale groups (GLOB740::MarcarCross), so the devices get it.
void RenumerarDepto(BaseDatos &Db, int Seccion, int Viejo, int Nuevo);

// Text 10296, and when the department has PLUs a second line with text
// 10297 and their count.
QString AvisoBorrarDepto(BaseDatos &Db, int Seccion, int Depto);

// Deletes the department's DEPTS row and its PLUs; each PLU is first marked
// for deletion at the section's scale groups, so the devices drop it too.
// False when the section has no such department.
bool BorrarDepto(BaseDatos &Db, int Seccion, int Depto);

} // namespace OperacionesDepto
