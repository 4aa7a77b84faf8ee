/*
 * Builds the function catalogue for one language and sorts key codes into seven types by range.
 * iniciar settles the language-dependent codes once; after that the classifying and palette
 * methods only read them, and CambiarEntrada alone alters an entry. A palette cell is no stored
 * number: it is counted on each lookup by walking the catalogue and skipping entries with a
 * negative code. Descripcion ties both halves together, using the palette text for function keys
 * and a type label plus number for the rest.
 */
#include "CodigosTecla.h"

#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "LecturaTeclado.h"
#include "Utiles.h"

namespace {

constexpr int kAnchoTexto = 30;
// Palette cell that stands for a code the catalogue does not hold.
constexpr int kCeldaDesconocida = 22;

// Catalogue entries 1 .. 29 (string number and code); the empty key follows.
// Some codes depend on the language and are settled when the catalogue is
// made.
enum : int {
    kCambioCaducidad = -10, // 183 in Spanish, else the department label
    kEuro = -11,
    kCambioPrecio = -12, // 185 in Spanish, else the direct-total label
    // Settled as the euro code plus 5, because the four direct totals take the codes in between:
    // 198 after 193, or 208 after 203.
    kOnline = -13,
};
struct Entrada
{
    int texto;
    int codigo;
};
// Order matters: palette cells follow it, and kEntradaDeTipo points into it by 1-based position.
// An entry whose settled code is negative takes no cell.
constexpr Entrada kCatalogo[29] = {
    {10076, -1},      {10077, 12},
    {10078, 13},      {10079, 14},
    {10080, 15},      {10081, 16},
    {10082, 17},      {10083, 18},
    {10084, 19},      {10085, 20},
    {10086, -1},      {10087, -1},
    {10088, 151},     {10089, 152},
    {10090, 153},     {10091, 154},
    {10092, 155},     {10093, 156},
    {10094, 157},     {10095, 158},
    {10096, 159},     {10097, 160},
    {10098, 161},     {10099, 162},
    {10100, -1},      {10101, kCambioCaducidad},
    {10555, kEuro},   {10556, kCambioPrecio},
    {10557, kOnline},
};
constexpr int kTextoNulo = 10102;

// Catalogue entries whose text heads the description of types 1 .. 5.
constexpr int kEntradaDeTipo[6] = {1, 11, 12, 25, 26, 28};

QString textoFijo(int numero)
{
    return Utiles::RellenaDer(GLOB740::CargaTexto(numero), kAnchoTexto);
}

} // namespace

QString TituloTipo(int tipo)
{
    static constexpr int textos[7] = {10071, 10072, 10073, 10074, 10553, 10554, 10075};
    return tipo >= 0 && tipo <= 6 ? GLOB740::CargaTexto(textos[tipo]) : QString();
}

CodigosTecla::CodigosTecla()
{
    // The entry count comes from the global here, while the other constructor derives it from the
    // language.
    iniciar(GLOB740::Idioma, GLOB740::NoEspanol, GLOB740::NumFunciones);
}

CodigosTecla::CodigosTecla(int idioma)
{
    iniciar(idioma, idioma != 0, idioma != 0 ? 30 : 29);
}

void CodigosTecla::iniciar(int idioma, bool noEspanol, int numFunciones)
{
    m_idioma = idioma;
    m_noEspanol = noEspanol;
    m_numDepartamentos = idioma == 2 ? 20 : 10;
    // The euro code follows the last department: departments 183 to 192 put it at 193, and the 20
    // departments of language 2 (183 to 202) put it at 203. TipoTecla relies on the two values
    // agreeing. It must be set before the catalogue loop, where the lambda reads it.
    m_codigoEuro = idioma == 2 ? 203 : 193;

    const bool espanol = !noEspanol;
    const auto codigo = [&](int c) {
        switch (c) {
        case kCambioCaducidad:
            return espanol ? 183 : -1;
        case kEuro:
            return m_codigoEuro;
        case kCambioPrecio:
            return espanol ? 185 : -1;
        case kOnline:
            return m_codigoEuro + 5;
        default:
            return c;
        }
    };
    m_funciones.clear();
    // The last entry is always the empty key: in place of the on-line key
    // when the catalogue has 29 entries, after it when it has 30.
    for (int i = 0; i < numFunciones - 1 && i < 29; ++i)
        m_funciones.append({textoFijo(kCatalogo[i].texto), codigo(kCatalogo[i].codigo)});
    m_funciones.append({textoFijo(kTextoNulo), CodigoVacio});
}

int CodigosTecla::TipoTecla(int codigo) const
{
    // Numeric codes stop at 11 because 10 and 11 are the "00" and "000" keys; 12 to 20 are
    // function keys and fall through to TipoOtras.
    if (codigo >= 0 && codigo <= 11)
        return TipoNumerica;
    if (codigo >= PrimerPluDirecto && codigo <= 130)
        return TipoPluDirecto;
    if (codigo >= PrimerOperador && codigo <= 150)
        return TipoOperador;
    if (codigo >= PrimeraTaraDirecta && codigo <= 182)
        return TipoTaraDirecta;
    // The language test is needed because in Spanish 183 and 185 are function keys of the
    // catalogue, not departments 1 and 3.
    if (m_noEspanol && codigo >= PrimerDepartamento &&
        codigo <= PrimerDepartamento - 1 + m_numDepartamentos)
        return TipoDepartamento;
    if (m_noEspanol && codigo >= m_codigoEuro + 1 && codigo <= m_codigoEuro + 4)
        return TipoTotalDirecto;
    return TipoOtras;
}

int CodigosTecla::numerocosa(int codigo, int tipo) const
{
    switch (tipo) {
    case TipoNumerica:
        return codigo;
    case TipoPluDirecto:
        return codigo - (PrimerPluDirecto - 1);
    case TipoOperador:
        return codigo - (PrimerOperador - 1);
    case TipoTaraDirecta:
        return codigo - (PrimeraTaraDirecta - 1);
    case TipoDepartamento:
        return codigo - (PrimerDepartamento - 1);
    case TipoTotalDirecto:
        // Direct totals start right after the euro code, so with euro at 193 code 194 is total 1
        // and 197 is total 4.
        return codigo - m_codigoEuro;
    default:
        return 0;
    }
}

int CodigosTecla::CeldaDeCodigo(int codigo) const
{
    int celda = 0;
    for (int i = 0; i < NumFunciones(); ++i) {
        const int c = m_funciones.at(i).Codigo;
        if (c == codigo)
            return celda;
        // Stops before the empty key is counted; its own code has already been compared above.
        if (i == NumFunciones() - 1)
            break;
        if (c >= 0)
            ++celda;
    }
    return kCeldaDesconocida;
}

int CodigosTecla::entradaDeCelda(int celda) const
{
    // Starts at -1 so that the first entry with a real code becomes cell 0. Cell 9, for example,
    // passes the nine codes 12 to 20, skips the two labels after them and ends on code 151.
    int contador = -1;
    for (int i = 0; i < NumFunciones(); ++i) {
        if (m_funciones.at(i).Codigo >= 0)
            ++contador;
        if (contador == celda)
            return i;
    }
    return NumFunciones() - 1;
}

int CodigosTecla::CodigoDeCelda(int celda) const
{
    return m_funciones.at(entradaDeCelda(celda)).Codigo;
}

QString CodigosTecla::TextoDeCelda(int celda) const
{
    return m_funciones.at(entradaDeCelda(celda)).Texto;
}

QString CodigosTecla::TextoNumerica(int codigo)
{
    if (codigo == 10)
        return QStringLiteral("00");
    if (codigo == 11)
        return QStringLiteral("000");
    return QString::number(codigo);
}

void CodigosTecla::CambiarEntrada(int i, int texto, int codigo)
{
    if (i >= 1 && i <= NumFunciones())
        m_funciones[i - 1] = {textoFijo(texto), codigo};
}

QString CodigosTecla::Descripcion(int codigo) const
{
    using LecturaTeclado::Recortar;
    const int tipo = TipoTecla(codigo);
    if (tipo == TipoOtras)
        return Recortar(TextoDeCelda(CeldaDeCodigo(codigo))).toString();
    // The label comes from the constant table and is trimmed of its padding before the number is
    // added. Code 25 is type 1, so it takes entry 11 (string 10086) followed directly by 5; only
    // numeric keys get a space in between.
    const QString prefijo =
        Recortar(textoFijo(kCatalogo[kEntradaDeTipo[tipo] - 1].texto)).toString();
    if (tipo == TipoNumerica)
        return prefijo + u' ' + TextoNumerica(codigo);
    return prefijo + QString::number(numerocosa(codigo, tipo));
}
