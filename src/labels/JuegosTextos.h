#pragma once
// Label text sets: rows of TEXTOSETQ whose 20 lines (Texto, joined by CR
// LF) are the fixed label texts 21 to 40 of the formats that name them
// (ETIQUETAS.SETTXT). A format without a set uses the user texts of the
// settings (TextoEtiquetas(21..40)) instead.
//
// EdicionJuegos is what the text-set window does without the window: the
// table of 40 texts it shows, loading a set into it, saving it back, and
// creating and deleting sets, on a connection of its own.

#include "db/BaseDatos.h"
#include "db/Recordset.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace JuegosTextos {

constexpr int kLineas = 20;      // lines of a set: texts 21 to 40
constexpr int kNumFilas = 40;    // fixed texts 1 to 40
constexpr int kLargoMaximo = 37; // characters of a line the user types
constexpr int kLargoCodigo = 20; // characters of a set's code

// The Texto of a new set: all 20 lines empty.
QString TextoNuevo();

// The lines of the set codigo, found with Seek on RsJuegos (TEXTOSETQ with
// index CODSET); none when no set has that code.
std::optional<QString> LeerJuego(Recordset &RsJuegos, const QString &codigo);
// Stores texto as the lines of the set codigo, adding its row when there is
// none; RsJuegos is left on that row.
void EscribirJuego(Recordset &RsJuegos, const QString &codigo, const QString &texto);

// Texts 1 to 40 as they apply with the set juego (or the settings' user
// texts without one).
QStringList TextosFilas(const std::optional<QString> &juego);
// Writes texts 1 to 40 back: 21 to 40 into the lines of juego when it holds
// a set (which then holds exactly 20 lines), else into the settings' texts.
void PonerFilas(const QStringList &filas, std::optional<QString> *juego);

} // namespace JuegosTextos

class EdicionJuegos
{
public:
    EdicionJuegos() = default;
    ~EdicionJuegos();
    EdicionJuegos(const EdicionJuegos &) = delete;
    EdicionJuegos &operator=(const EdicionJuegos &) = delete;

    // Opens the connection on RutaBD and TEXTOSETQ on index CODSET; a
    // database error is shown and gives false.
    bool Abrir();
    void Cerrar();

    // The codes of the stored sets, in code order.
    QStringList Codigos();

    // Fills Filas with the texts of the set codigo, or with those of the
    // settings when no set has that code (CodigoCargado then none).
    void CargarJuego(const QString &codigo);
    // Writes Filas back: the lines of the loaded set into its row, or texts
    // 21 to 40 into the settings; then saves the settings file. A database
    // error is shown and gives false.
    bool GuardarJuego();
    // Adds the set codigo with 20 empty lines. An empty code does nothing;
    // a storing error (a code already there) is shown, nothing is added:
    // false either way.
    bool CrearJuego(const QString &codigo);
    // Deletes the loaded set, lines not yet saved included. Nothing happens
    // when no code is shown or the loaded code names no set (false).
    bool BorrarJuego(const QString &codigoMostrado);

    QStringList Filas; // texts 1 to 40
    std::optional<QString> CodigoCargado;

private:
    BaseDatos m_db;
    Recordset RsJuegos;
};
