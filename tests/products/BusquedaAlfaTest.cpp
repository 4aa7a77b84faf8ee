// The alphabetic PLU search.

#include "BusquedaAlfa.h"

#include "BasePLUs.h"

using namespace Qt::StringLiterals;

namespace {

class Busqueda : public BasePLUs
{
protected:
    void SetUp() override
    {
        // The base class has to open the database before plu() can store anything.
        BasePLUs::SetUp();
        plu(2, 20, u"MORCILLA"_s);
        plu(2, 21, u"mortadela"_s);
        plu(2, 22, u"MORRO DE CERDO"_s);
        plu(2, 23, u"L'ALBUFERA"_s);
        plu(2, 24, u"LA ALBUFERA"_s);
        plu(2, 25, u"ÑORA"_s);
        plu(2, 26, u"50% MAGRO"_s);
        plu(2, 27, u"50 MAGRO"_s);
        plu(2, 28, u"MÁS"_s);
        plu(3, 29, u"MANZANA"_s);
    }
    QList<qint32> codigos(const QString &texto, int seccion = 2)
    {
        QList<qint32> r;
        for (const auto &e : BusquedaAlfa::Buscar(db, seccion, texto))
            r << e.codigo;
        return r;
    }
};

TEST_F(Busqueda, ComienzoDelNombreEnMayusculasYLiteral)
{
    struct Caso
    {
        QString texto;
        QList<qint32> esperado;
    };
    // The order ignores case, so "mortadela" comes after MORRO. Spaces at the end count: "morro "
    // finds MORRO DE CERDO, but "mor " finds nothing. The signs "%" and "_" are taken literally;
    // as a wildcard, "50_" would have found both names starting with 50.
    const QList<Caso> casos{
        {u"m"_s, {28, 20, 22, 21}}, // by name; not MANZANA of section 3
        {u"MOR"_s, {20, 22, 21}},
        {u"morro "_s, {22}},
        {u"mor "_s, {}},
        {u"   "_s, {}},
        {u"l'a"_s, {23}},
        {u"ñ"_s, {25}},
        {u"n"_s, {}},
        {u"ma"_s, {}}, // "MÁS" starts with MÁ, not MA
        {u"50%"_s, {26}},
        {u"50_"_s, {}},
        {u"\""_s, {12}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(codigos(c.texto), c.esperado) << c.texto.toStdString();
    EXPECT_EQ(codigos(u"m"_s, 3), QList<qint32>({29}));
}

TEST_F(Busqueda, TextoDeLaEntradaYSuCodigo)
{
    // The code is padded to 7 digits and followed by two spaces and the name. CodigoDe must get
    // the number back from that text.
    const QString t = BusquedaAlfa::TextoEntrada({1234, u"POLLO"_s});
    EXPECT_EQ(t, u"0001234  POLLO"_s);
    EXPECT_EQ(BusquedaAlfa::CodigoDe(t), 1234);
}

} // namespace
