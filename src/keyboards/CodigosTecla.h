#pragma once
// Key codes of the scale keyboards: what each code means, the seven key
// types, the function catalogue the keyboard editors offer with its palette
// cells, and the description of a code. The code ranges move with the
// language: departments and direct totals exist only outside Spain, and the
// euro and on-line keys sit after the departments.
//
// An editor window makes one CodigosTecla when it loads and keeps it; the
// values it fixes (department count, euro code, catalogue texts) do not
// change while the window lives.

#include "Glob740AjustesVarios.h"

#include <QList>
#include <QString>

// Keys of scale model 1 to 8 (the defaults of GLOB740::TeclasModelo); 0 for
// any other model.
constexpr int TeclasDeModelo(int modelo)
{
    return modelo >= 1 && modelo <= 8 ? GLOB740::TeclasModeloDefecto[modelo] : 0;
}

// Fixed codes and the first code of each numbered range.
inline constexpr int CodigoVacio = 999;     // the empty key, "NULO"
inline constexpr int CodigoMaximo = 999;    // codes are written in 3 digits
inline constexpr int PrimerPluDirecto = 21; // direct PLU slot 1
inline constexpr int PrimerOperador = 131;
inline constexpr int PrimeraTaraDirecta = 163;
inline constexpr int PrimerDepartamento = 183;

// Key types, as TipoTecla returns them.
enum : int {
    TipoNumerica = 0,
    TipoPluDirecto = 1,
    TipoOperador = 2,
    TipoTaraDirecta = 3,
    TipoDepartamento = 4,
    TipoTotalDirecto = 5,
    TipoOtras = 6, // function, euro, on-line, empty or a code without meaning
};

// Caption of a key type (0..6) from the string table; "" outside.
QString TituloTipo(int tipo);

// One entry of the function catalogue. Codigo -1: not a key of its own but
// the label of a numbered key type.
struct Funcion
{
    QString Texto; // always 30 characters, blank-padded
    int Codigo = -1;
};

class CodigosTecla
{
public:
    // The values of the language in force (GLOB740::Idioma, NoEspanol,
    // NumFunciones).
    CodigosTecla();
    // The values that start-up sets for language code idioma.
    explicit CodigosTecla(int idioma);

    int Idioma() const { return m_idioma; }
    bool NoEspanol() const { return m_noEspanol; }
    int NumDepartamentos() const { return m_numDepartamentos; }
    int CodigoEuro() const { return m_codigoEuro; }
    int NumFunciones() const { return int(m_funciones.size()); }
    // Catalogue entry i, 1 .. NumFunciones.
    const Funcion &Funciones(int i) const { return m_funciones.at(i - 1); }

    // Replaces catalogue entry i (1 .. NumFunciones) by string texto and
    // code codigo, for an editor with a function of its own there. The
    // descriptions of numbered key types keep the catalogue's own texts.
    void CambiarEntrada(int i, int texto, int codigo);

    // Key type 0..6 of a code.
    int TipoTecla(int codigo) const;
    // Number within a type: slot, operator, tare, department or total
    // number, the code itself for a numeric key; 0 for a tipo outside 0..5.
    // The code is not checked against the type.
    int numerocosa(int codigo, int tipo) const;

    // Palette cell of a function code; 22 when no entry has that code.
    int CeldaDeCodigo(int codigo) const;
    // Code of a palette cell; the last entry's (999) beyond the last cell.
    int CodigoDeCelda(int celda) const;
    // The 30-character text of a palette cell's entry.
    QString TextoDeCelda(int celda) const;

    // Label of a numeric key: "00" for 10, "000" for 11, else the digits.
    static QString TextoNumerica(int codigo);
    // Description of a key code, as the editors' status line shows it.
    QString Descripcion(int codigo) const;

private:
    void iniciar(int idioma, bool noEspanol, int numFunciones);
    // Catalogue index (0-based) of the entry that a palette walk for cell
    // ends on.
    int entradaDeCelda(int celda) const;

    int m_idioma = 0;
    bool m_noEspanol = false;
    int m_numDepartamentos = 10;
    int m_codigoEuro = 193;
    QList<Funcion> m_funciones;
};
