/*
 * Checks the string, counter and list helpers of the TOOLS namespace against small tables of input
 * and expected result. TomaToken and Reemplaza change the string they are given, so the table
 * loops work on a copy and then compare what that copy holds.
 */
#include "Tools.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace TOOLS;

TEST(Tools, TomaTokenTomaHastaElSeparador)
{
    struct Caso
    {
        QString texto, sep, token, resto;
    };
    // Without the separator the whole text becomes the token and the rest is left empty. A
    // separator may be several characters long: "A[Cr]B[Cr]" gives "A" and leaves "B[Cr]".
    const Caso casos[] = {
        {u"9600,N,8,1"_s, u","_s, u"9600"_s, u"N,8,1"_s},
        {u"sin separador"_s, u","_s, u"sin separador"_s, {}},
        {{}, u"|"_s, {}, {}},
        {u"|B"_s, u"|"_s, {}, u"B"_s},
        {u"A|"_s, u"|"_s, u"A"_s, {}},
        {u"A[Cr]B[Cr]"_s, u"[Cr]"_s, u"A"_s, u"B[Cr]"_s},
    };
    for (const Caso &c : casos) {
        QString texto = c.texto;
        EXPECT_EQ(TomaToken(texto, c.sep), c.token) << c.texto.toStdString();
        EXPECT_EQ(texto, c.resto) << c.texto.toStdString();
    }
}

TEST(Tools, ReemplazaNoVuelveABuscarEnLoPuesto)
{
    struct Caso
    {
        QString busca, pon, texto, resultado;
    };
    // Text just put in is not searched again: "aba" with "a" turned into "aa" gives "aabaa", where
    // a rescan would keep finding its own output.
    const Caso casos[] = {
        {u"[Cr]"_s, u"\r"_s, u"[Cr][Cr]"_s, u"\r\r"_s},
        {u"[Cr]"_s, u"\r"_s, u"[C[Cr]r]"_s, u"[C\rr]"_s},
        {u"a"_s, u"aa"_s, u"aba"_s, u"aabaa"_s},
        {{}, u"x"_s, u"abc"_s, u"abc"_s},
        {u"zz"_s, u"x"_s, u"abc"_s, u"abc"_s},
        {u"ab"_s, {}, u"abcab"_s, u"c"_s},
    };
    for (const Caso &c : casos) {
        QString texto = c.texto;
        Reemplaza(c.busca, c.pon, texto);
        EXPECT_EQ(texto, c.resultado) << c.texto.toStdString();
    }
}

TEST(Tools, IntTextoSinBlancos)
{
    EXPECT_EQ(IntTexto(12), u"12"_s);
    EXPECT_EQ(IntTexto(-3), u"-3"_s);
    EXPECT_EQ(IntTexto(-32768), u"-32768"_s);
    EXPECT_EQ(IntTexto(32767), u"32767"_s);
}

TEST(Tools, ContadoresSeDesbordanSinCambiar)
{
    qint16 n = 32766;
    Incrementa(n);
    EXPECT_EQ(n, 32767);
    // At the limit the call throws and the counter keeps its value, so no wrapped number is left
    // behind.
    EXPECT_THROW(Incrementa(n), Desbordamiento);
    EXPECT_EQ(n, 32767);

    n = -32767;
    Decrementa(n);
    EXPECT_EQ(n, -32768);
    EXPECT_THROW(Decrementa(n), Desbordamiento);
    EXPECT_EQ(n, -32768);
}

TEST(Tools, AgregaElemCreceDesdeElIndiceCero)
{
    QStringList lista;
    AgregaElem(lista, u"a"_s);
    AgregaElem(lista, u"b"_s);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0], u"a"_s);
    EXPECT_EQ(lista[1], u"b"_s);

    // A pointer stays a reference to the same object.
    int x = 1;
    QList<int *> punteros;
    AgregaElem(punteros, &x);
    x = 2;
    EXPECT_EQ(*punteros[0], 2);
}
