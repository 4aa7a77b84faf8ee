#include "Glob740Comm.h"

#include "Cp1252.h"
#include "Glob740Textos.h"

#include <algorithm>
#include <array>
#include <utility>

namespace GLOB740 {
namespace {

// Explanation of each link and channel error, by code (0 = none).
constexpr std::array<int, 34> textoDeCodigo = {
    0,     10255, 10256, 10257, 10258, 10259, 10260, 10261, //  0 -  7
    10262, 0,     10263, 10264, 0,     10265, 10266, 10267, //  8 - 15
    10268, 10269, 10270, 10273, 10276, 10277, 10901, 10960, // 16 - 23
    10961, 10962, 10963, 10964, 10965, 10966, 10967, 10968, // 24 - 31
    10969,                                                  // 32: the database failed under a task
    10979, // 33: a PLU could not be put in its record and was not sent
};

// " ##0": a blank and the number with at least one digit.
QString subcodigo(int n)
{
    return QLatin1Char(' ') + QString::number(n);
}

QString causas(int primera, int segunda)
{
    return CargaTexto(primera) + QStringLiteral(" o ") + CargaTexto(segunda);
}

} // namespace

void TextoErrorComm(int Codigo, QString &Titulo, QString &Texto, QString &Causa)
{
    Titulo.clear();
    Texto.clear();
    Causa.clear();
    if (Codigo >= 1 && Codigo < int(textoDeCodigo.size())) {
        if (textoDeCodigo[Codigo] != 0)
            Texto = CargaTexto(textoDeCodigo[Codigo]);
        if (Codigo == 18)
            Causa = causas(10271, 10272);
        else if (Codigo == 19)
            Causa = causas(10274, 10275);
    } else if (Codigo >= 100 && Codigo <= 199) {
        const int sub = Codigo - 100;
        Titulo = CargaTexto(10278) + subcodigo(sub);
        if (sub >= 1 && sub <= 4)
            Texto = CargaTexto(10278 + sub);
    } else if (Codigo >= 200) {
        const int sub = Codigo - 200;
        Titulo = CargaTexto(10283) + subcodigo(sub);
        switch (sub) {
        case 3:
            Texto = CargaTexto(10284);
            break;
        case 6:
        case 7:
        case 8:
            Texto = CargaTexto(10279 + sub);
            break;
        default:
            break;
        }
    }
}

void CambiarCaracter(QChar Viejo, QChar Nuevo, QString &Texto)
{
    Texto.replace(Viejo, Nuevo);
}

QByteArray TextoParaBalanza(int TipoGrupo, const QString &Texto)
{
    // Most texts are plain ASCII without the grave accent: they go as they
    // are (every record of a PLU send has three).
    if (std::all_of(
            Texto.cbegin(), Texto.cend(), [](QChar c) { return c.unicode() < 0x80 && c != u'`'; }))
        return Texto.toLatin1();
    using Cambio = std::pair<char16_t, char16_t>;
    // National letters, by group type; group type 3 and any other keep them.
    static constexpr std::array<Cambio, 5> tipo1 = {
        {{u'Ñ', u'\\'}, {u'ñ', u'|'}, {u'Ç', u'}'}, {u'ç', u'}'}, {u'¿', u']'}}};
    static constexpr std::array<Cambio, 5> tipo2 = {
        {{u'Ñ', u'['}, {u'ñ', u'['}, {u'Ç', u'C'}, {u'ç', u'c'}, {u'¿', u'?'}}};
    static constexpr std::array<Cambio, 1> tipo4 = {{{u'¿', u'?'}}};
    // Every group type: accents dropped, loose accent marks become blanks,
    // and the euro sign goes on code 127.
    // clang-format off
    static constexpr std::array<Cambio, 37> comunes = {{
        {u'´', u' '}, {u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'}, {u'ó', u'o'}, {u'ú', u'u'},
        {u'`', u' '}, {u'à', u'a'}, {u'è', u'e'}, {u'ì', u'i'}, {u'ò', u'o'}, {u'ù', u'u'},
        {u'¨', u' '}, {u'ä', u'a'}, {u'ë', u'e'}, {u'ï', u'i'}, {u'ö', u'o'}, {u'ü', u'u'},
        {u'Á', u'A'}, {u'É', u'E'}, {u'Í', u'I'}, {u'Ó', u'O'}, {u'Ú', u'U'},
        {u'À', u'A'}, {u'È', u'E'}, {u'Ì', u'I'}, {u'Ò', u'O'}, {u'Ù', u'U'},
        {u'Ä', u'A'}, {u'Ë', u'E'}, {u'Ï', u'I'}, {u'Ö', u'O'}, {u'Ü', u'U'},
        {u'ª', u'a'}, {u'º', u'o'}, {u'¡', u'!'}, {u'€', char16_t(127)},
    }};
    // clang-format on

    // No letter a table changes is the result of another change, so one
    // pass, each character looked up in its group's table and then in the
    // common one, does what the changes one after another would; plain
    // ASCII (all but the grave accent) is left as it is.
    const auto buscar = [](const auto &tabla, char16_t c, char16_t &nuevo) {
        for (const auto &[viejo, por] : tabla)
            if (viejo == c) {
                nuevo = por;
                return true;
            }
        return false;
    };
    QString t = Texto;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < 0x80 && c != u'`')
            continue;
        char16_t nuevo = c;
        const bool propio = (TipoGrupo == 1 && buscar(tipo1, c, nuevo)) ||
                            (TipoGrupo == 2 && buscar(tipo2, c, nuevo)) ||
                            (TipoGrupo == 4 && buscar(tipo4, c, nuevo));
        if (propio || buscar(comunes, c, nuevo))
            t[i] = QChar(nuevo);
    }
    return Cp1252::aBytes(t);
}

} // namespace GLOB740
