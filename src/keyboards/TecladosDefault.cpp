#include "TecladosDefault.h"

#include "CodigosTecla.h"
#include "Glob740Idioma.h"
#include "LecturaTeclado.h"
#include "TextosTeclado.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace TecladosDefault {
namespace {

const QString kFinLinea = QStringLiteral("\r\n");

// Country block: the keys of a layout that follow no rule, written as row
// strings of comma-separated tokens and read into a table of codes.
using Tabla = QList<QList<int>>;

// Value of one token: "PLUdd" is direct PLU dd, "OPEdd" operator dd,
// anything else its leading number (an empty token is 0).
int valorToken(const QString &token)
{
    static const QRegularExpression plu(QStringLiteral("^PLU\\d\\d$"));
    static const QRegularExpression ope(QStringLiteral("^OPE\\d\\d$"));
    if (plu.match(token).hasMatch())
        return PrimerPluDirecto - 1 + token.right(2).toInt();
    if (ope.match(token).hasMatch())
        return PrimerOperador - 1 + token.right(2).toInt();
    return int(LecturaTeclado::ValInicial(token));
}

// Rows 0 .. ultimaFila, tokens 0 .. ultimoToken. Missing rows and tokens give
// vacio.
Tabla TablaDeFilas(const QStringList &filas, int ultimaFila, int ultimoToken, int vacio = 0)
{
    Tabla tabla(ultimaFila + 1, QList<int>(ultimoToken + 1, vacio));
    for (int r = 0; r <= ultimaFila && r < filas.size(); ++r) {
        const QStringList tokens = filas.at(r).split(u',');
        for (int t = 0; t <= ultimoToken && t < tokens.size(); ++t)
            tabla[r][t] = valorToken(tokens.at(t));
    }
    return tabla;
}

// A language without a block of its own gets empty keys there: a code of 0
// would be the numeric key "0" on every one of them.
Tabla tablaVacia(int ultimaFila, int ultimoToken)
{
    return TablaDeFilas({}, ultimaFila, ultimoToken, CodigoVacio);
}

Tabla BloqueModelo1(int idioma)
{
    QStringList filas = {
        QStringLiteral("PLU91,  18,  20,  19"),
        QStringLiteral("PLU92, 152, 151, 153"),
        QStringLiteral("PLU93, 154,  15,  13"),
        QStringLiteral("PLU94,  17,  14,  16"),
        QStringLiteral("PLU95, 131, 132, 133"),
        QStringLiteral("PLU96,   7,   8,   9"),
        QStringLiteral("PLU97,   4,   5,   6"),
        QStringLiteral("PLU98,   1,   2,   3"),
        QStringLiteral("PLU99,   0,  12,  12"),
    };
    switch (idioma) {
    case 0:
        break;
    case 1:
    case 3:
    case 4:
        filas[4] = QStringLiteral("PLU95, 999, 999, 999");
        break;
    case 2:
        filas[4] = QStringLiteral("PLU95, 161, 160, 159");
        filas[5] = QStringLiteral("    7,   8,   9, 158");
        filas[6] = QStringLiteral("    4,   5,   6, 157");
        filas[7] = QStringLiteral("    1,   2,   3, 156");
        filas[8] = QStringLiteral("    0,  10,  12,  12");
        break;
    default:
        return tablaVacia(8, 3);
    }
    return TablaDeFilas(filas, 8, 3);
}

Tabla BloqueModelo3(int idioma)
{
    if (idioma < 0 || idioma > 4)
        return tablaVacia(2, 9);
    return TablaDeFilas(
        {
            QStringLiteral("133, 151,  17,   7,   8,   9,   0,  18,  14, 131"),
            QStringLiteral("134, 153, 162,   4,   5,   6,  10,  15, 160, 132"),
            QStringLiteral(" 19,  20, 154,   1,   2,   3,  11,  13,  16,  12"),
        },
        2,
        9);
}

Tabla BloqueModelo5(int idioma)
{
    switch (idioma) {
    case 0:
        return TablaDeFilas(
            {
                QStringLiteral("131,  19, 160,  14,  18"),
                QStringLiteral("132,  17, 154, 151, 162"),
                QStringLiteral("133,  15,   7,   8,   9"),
                QStringLiteral("134, 153,   4,   5,   6"),
                QStringLiteral("135,  16,   1,   2,   3"),
                QStringLiteral("136,  13,   0,  10,  12"),
            },
            5,
            4);
    case 1:
    case 3:
    case 4:
        return TablaDeFilas(
            {
                QStringLiteral("131,  14,  19, 160,  18"),
                QStringLiteral("132,  17, 154, 151, 162"),
                QStringLiteral("133,  15,   7,   8,   9"),
                QStringLiteral("134, 159,   4,   5,   6"),
                QStringLiteral("135,  16,   1,   2,   3"),
                QStringLiteral("136,  13,   0,  10,  12"),
            },
            5,
            4);
    case 2:
        return TablaDeFilas(
            {
                QStringLiteral("131,  14,  19, 160,  18"),
                QStringLiteral("132,  17, 154, 151,  12"),
                QStringLiteral("133,  15,   7,   8,   9"),
                QStringLiteral("134, 159,   4,   5,   6"),
                QStringLiteral("135,  13,   1,   2,   3"),
                QStringLiteral(" 16, 155,   0,  10, 156"),
            },
            5,
            4);
    default:
        return tablaVacia(5, 4);
    }
}

Tabla BloqueModelo8()
{
    return TablaDeFilas(
        {
            QStringLiteral("PLU01,PLU02,PLU03,PLU04,PLU05,PLU06,PLU07,PLU08,PLU09,"
                           "    7,    8,    9,   16,   12"),
            QStringLiteral("PLU10,PLU11,PLU12,PLU13,PLU14,PLU15,PLU16,PLU17,PLU18,"
                           "    4,    5,    6,  152,   15"),
            QStringLiteral("PLU19,PLU20,PLU21,PLU22,PLU23,PLU24,PLU25,PLU26,PLU27,"
                           "    1,    2,    3,  151,  199"),
            QStringLiteral("PLU28,PLU29,PLU30,PLU31,PLU32,PLU33,PLU34,PLU35,PLU36,"
                           "    0,   10,   13,   14,  160"),
            QStringLiteral("OPE01,OPE02,OPE03,OPE04"),
            QStringLiteral(" 20, 17,162,154,159, 19"),
        },
        5,
        13);
}

void AgregaLinea(QString &texto, const QString &linea)
{
    texto += linea;
    texto += kFinLinea;
}

// Builds the text of numTeclas keys, the code of key k given by codigo(k).
template<typename F> QString construir(int numTeclas, F codigo)
{
    QString texto;
    texto.reserve(numTeclas * 9);
    for (int k = 1; k <= numTeclas; ++k)
        AgregaLinea(texto, TextosTeclado::LineaTecla(k, codigo(k)));
    return texto;
}

// Columns of nine keys: the first ten columns are direct PLUs 1 to 90, the
// last four come from the country block.
QString TecladoModelo1(int idioma)
{
    const Tabla bloque = BloqueModelo1(idioma);
    return construir(TeclasDeModelo(1), [&](int k) {
        const int j = k - 1;
        if (j / 9 < 10)
            return PrimerPluDirecto - 1 + k;
        return bloque[j % 9][j / 9 - 10];
    });
}

// All direct PLUs; keys run down columns of eight, PLUs along rows of twelve.
QString TecladoModelo2()
{
    return construir(TeclasDeModelo(2), [](int k) {
        const int j = k - 1;
        return PrimerPluDirecto + 12 * (j % 8) + j / 8;
    });
}

// Columns of eight: five direct PLUs, then three keys of the country block.
QString TecladoModelo3(int idioma)
{
    const Tabla bloque = BloqueModelo3(idioma);
    return construir(TeclasDeModelo(3), [&](int k) {
        const int j = k - 1;
        const int p = j % 8;
        if (p < 5)
            return PrimerPluDirecto + 5 * (j / 8) + p;
        return bloque[p - 5][j / 8];
    });
}

// Columns of six: nine columns of direct PLUs 1 to 54, then the country
// block.
QString TecladoModelo5(int idioma)
{
    const Tabla bloque = BloqueModelo5(idioma);
    return construir(TeclasDeModelo(5), [&](int k) {
        const int j = k - 1;
        if (k <= 54)
            return PrimerPluDirecto - 1 + k;
        return bloque[j % 6][j / 6 - 9];
    });
}

// Four rows of fourteen keys, then four operator keys and six function keys.
QString TecladoModelo8()
{
    const Tabla bloque = BloqueModelo8();
    return construir(TeclasDeModelo(8), [&](int k) {
        const int j = k - 1;
        if (k <= 56)
            return bloque[j / 14][j % 14];
        if (k <= 60)
            return bloque[4][k - 57];
        return bloque[5][k - 61];
    });
}

// Model 7 keeps its keyboard in a format of its own; a new device starts
// with every key empty, in that format, so that its editor and the transfer
// to the scale read it as it is.
QString TecladoModelo7()
{
    return Teclado4TM::GrabarTeclado(QList<Teclado4TM::Asignacion>(TeclasDeModelo(7)));
}

} // namespace

QString TecladoModelo(int modelo)
{
    return TecladoModelo(modelo, GLOB740::Idioma);
}

QString TecladoModelo(int modelo, int idioma)
{
    switch (modelo) {
    case 1:
        return TecladoModelo1(idioma);
    case 2:
        return TecladoModelo2();
    case 3:
        return TecladoModelo3(idioma);
    case 7:
        return TecladoModelo7();
    case 8:
        return TecladoModelo8();
    default:
        return TecladoModelo5(idioma);
    }
}

QString HardPluDefecto()
{
    QString texto;
    for (int n = 1; n <= TextosTeclado::NumHardPLU; ++n)
        AgregaLinea(texto, TextosTeclado::LineaHardPLU(n, n <= 2 ? n + 70 : n));
    return texto;
}

QString TarasDefecto()
{
    QString texto;
    for (int n = 1; n <= TextosTeclado::NumTaras; ++n)
        AgregaLinea(texto, TextosTeclado::LineaTara(n, TextosTeclado::SinValor));
    return texto;
}

} // namespace TecladosDefault
