#include "Literal.h"

#include "Glob740Textos.h"

#include <initializer_list>
#include <utility>

namespace LITERAL {
namespace {

// Code-to-string-number pairs; a code not listed has no text.
using Tabla = std::initializer_list<std::pair<int, int>>;

// clang-format off

// State 2 shows the text of state 1.
constexpr Tabla estados = {
    {0, 10542}, {1, 10543}, {2, 10543}, {3, 10545}, {4, 10546},
    {5, 10547}, {6, 10548}, {7, 10549}, {8, 10550},
};

// Result 3 has no text; from 4 on the strings run one behind the codes.
constexpr Tabla erroresProceso = {
    {0, 10145}, {1, 10146}, {2, 10147}, {4, 10148}, {5, 10149}, {6, 10150}, {7, 10151},
    {8, 10152}, {9, 10153}, {10, 10154}, {11, 10155}, {12, 10156}, {13, 10157}, {14, 10158},
};

// String 10166 is not a command word.
constexpr Tabla ordenes = {
    {1, 10163}, {2, 10164}, {3, 10165}, {4, 10167}, {5, 10168}, {6, 10169},
};

constexpr Tabla verbosSesion = {{1, 10170}, {2, 10171}, {3, 10172}};
constexpr Tabla verbosControl = {{1, 10173}};
constexpr Tabla verbosExportar = {{1, 10201}};

constexpr Tabla verbosPeriodo = {
    {1, 10193}, {2, 10194}, {3, 10195}, {4, 10196}, {5, 10197},
    {6, 10198}, {7, 10199}, {8, 10200}, {9, 10907},
};

// Transfer kinds 8 (label formats) and 9 (closing open tickets) have their
// strings the other way round in all three tables of transfer kinds. The
// verbs run in string order, as TareaDeVerbo compares them.
constexpr Tabla verbosTarea = {
    {1, 10174}, {2, 10175}, {3, 10176}, {4, 10177}, {5, 10178}, {6, 10179}, {7, 10180},
    {9, 10181}, {8, 10182}, {10, 10183}, {11, 10184},
    {16, 10185}, {17, 10186}, {18, 10187}, {19, 10188}, {20, 10189}, {21, 10190},
    {22, 10191}, {23, 10192},
};

// Kind 24 has a short name only.
constexpr Tabla nombresCortos = {
    {1, 10109}, {2, 10110}, {3, 10111}, {4, 10112}, {5, 10113}, {6, 10114}, {7, 10115},
    {8, 10118}, {9, 10116}, {10, 10117}, {11, 10119},
    {16, 10120}, {17, 10121}, {18, 10122}, {19, 10123}, {20, 10124}, {21, 10125},
    {22, 10126}, {23, 10127}, {24, 10580},
};

constexpr Tabla nombresLargos = {
    {1, 10609}, {2, 10610}, {3, 10611}, {4, 10612}, {5, 10613}, {6, 10614}, {7, 10615},
    {8, 10618}, {9, 10616}, {10, 10617}, {11, 10619},
    {16, 10620}, {17, 10621}, {18, 10622}, {19, 10623}, {20, 10624}, {21, 10625},
    {22, 10626}, {23, 10627},
};

// Numbered like the reception kinds.
constexpr Tabla totales = {
    {16, 10128}, {17, 10129}, {18, 10130}, {19, 10131}, {20, 10132}, {21, 10133},
};

constexpr Tabla campos = {
    {1, 10450}, {2, 10451}, {3, 10452}, {4, 10453}, {5, 10454}, {6, 10455},
    {7, 10456}, {8, 10457}, {9, 10458}, {10, 10459}, {11, 10460}, {12, 10461},
    {13, 10462}, {14, 10463}, {15, 10464}, {16, 10465}, {17, 10466}, {18, 10467},
};

// clang-format on

QString buscar(Tabla tabla, int codigo)
{
    for (const auto &[c, id] : tabla) {
        if (c == codigo)
            return GLOB740::CargaTexto(id);
    }
    return {};
}

} // namespace

QString EstadoTarea(int Codigo)
{
    return buscar(estados, Codigo);
}

QString ErrorProceso(int Codigo)
{
    return buscar(erroresProceso, Codigo);
}

QString VerboOrden(int Codigo)
{
    return buscar(ordenes, Codigo);
}

QString VerboSesion(int Codigo)
{
    return buscar(verbosSesion, Codigo);
}

QString VerboControl(int Codigo)
{
    return buscar(verbosControl, Codigo);
}

QString VerboTarea(int Codigo)
{
    return buscar(verbosTarea, Codigo);
}

QString VerboPeriodo(int Codigo)
{
    return buscar(verbosPeriodo, Codigo);
}

QString VerboExportar(int Codigo)
{
    return buscar(verbosExportar, Codigo);
}

QString NombreCortoTarea(int Codigo)
{
    return buscar(nombresCortos, Codigo);
}

QString NombreLargoTarea(int Codigo)
{
    return buscar(nombresLargos, Codigo);
}

QString NombreTotal(int Codigo)
{
    return buscar(totales, Codigo);
}

QString NombreCampo(int Codigo)
{
    return buscar(campos, Codigo);
}

int TareaDeVerbo(const QString &Verbo)
{
    // An empty word is no verb, even where the string table lacks one.
    if (Verbo.isEmpty())
        return 0;
    for (const auto &[tipo, id] : verbosTarea) {
        if (GLOB740::CargaTexto(id) == Verbo)
            return tipo;
    }
    return 0;
}

} // namespace LITERAL
