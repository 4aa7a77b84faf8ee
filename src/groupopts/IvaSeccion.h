#pragma once
// The VAT of one section as its window edits it: the five rates of the
// section (SECCS.IVAs, joined by "@") and the VAT type of each of its
// departments (DEPTS.IVA, an index into those rates).
//
// IVAs is written with "." and each rate in its shortest form ("21",
// "10.5", "100"), as the upgrade writes "7@7@7@7@7", so the text reads the
// same under any regional settings and five rates always fit the column's
// 30 characters; reading takes "," or "." alike.

#include <QString>

#include <array>
#include <vector>

namespace IvaSeccion {

using Tasas = std::array<double, 5>;

// The five rates of an IVAs text: pieces cut at "@"; a missing piece, or one
// that is no number, gives 0.
Tasas LeerTasas(const QString &ivas);
// The IVAs text of five rates, rounded to two decimals.
QString TextoTasas(const Tasas &tasas);

struct Departamento
{
    int numero = 0; // NUMDEP
    int tipo = 0;   // IVA; Null reads 0
};

struct Seccion
{
    int numero = 0;
    QString nombre; // NOMSEC
    Tasas tasas{};
    std::vector<Departamento> departamentos; // in NUMDEP order
};

// The section with its departments, from the database at RutaBD; false
// (s untouched) when the section has no departments.
bool Leer(int seccion, Seccion &s);

// Writes the rates into the section's row and the types, one per entry of
// s.departamentos, into its department rows, all in one transaction; an
// error rolls everything back and reaches the caller as ErrorBD.
void Guardar(const Seccion &s);

} // namespace IvaSeccion
