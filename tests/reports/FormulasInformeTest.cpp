/*
 * Checks the text readers that a report relies on before it prints anything: the "name= value"
 * formulas, the row selection, the sort field and the template itself. Each gives a result that
 * tests false when the text is refused, and the template reader also reports an error that begins
 * with the line number. All of them work on plain strings, so no database is needed.
 */
#include "FormulasInforme.h"
#include "Plantilla.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace Qt::StringLiterals;
using namespace FormulasInforme;

TEST(FormulasInforme, LeeNombreYValor)
{
    struct Caso
    {
        QString texto;
        QString nombre;
        QVariant valor;
    };
    // The form of the value decides its type: whole digits give a qint64, a decimal point a
    // double, quotes a text and Date(...) a QDate. An impossible date such as 30 February is still
    // read, but as an invalid QDate. Whatever fits none of these, such as 1 21,00, stays as text.
    const QList<Caso> casos{
        {u"Desde= 0000012"_s, u"Desde"_s, qint64(12)},
        {u"Seccion=  2"_s, u"Seccion"_s, qint64(2)},
        {u"Ndec= -2"_s, u"Ndec"_s, qint64(-2)},
        {u"SelDep = 0"_s, u"SelDep"_s, qint64(0)},
        {u"Grupo= 0"_s, u"Grupo"_s, qint64(0)},
        {u"factor= 166.386"_s, u"factor"_s, 166.386},
        {u"DesdeStr = \"POLLO\""_s, u"DesdeStr"_s, u"POLLO"_s},
        {u"HastaStr= \"\""_s, u"HastaStr"_s, u""_s},
        {u"TxTpo= 'Diario'"_s, u"TxTpo"_s, u"Diario"_s},
        // A quote typed inside a name stays in the value.
        {u"DesdeStr = \"12\" TERNERA\""_s, u"DesdeStr"_s, u"12\" TERNERA"_s},
        {u"TxTpo= 'O'BRIEN'"_s, u"TxTpo"_s, u"O'BRIEN"_s},
        {u"DesdeStr = \"O'BRIEN\""_s, u"DesdeStr"_s, u"O'BRIEN"_s},
        {u"RPT00=\"QT740 - Listado = de Artículos\""_s,
         u"RPT00"_s,
         u"QT740 - Listado = de Artículos"_s},
        {u"FchDd= Date(2026,3,5)"_s, u"FchDd"_s, QDate(2026, 3, 5)},
        {u"FchHt=date( 2026 , 12 , 31 )"_s, u"FchHt"_s, QDate(2026, 12, 31)},
        {u"FchDd= Date(0,0,0)"_s, u"FchDd"_s, QDate()},
        {u"FchDd= Date(2026,2,30)"_s, u"FchDd"_s, QDate()},
        {u"iva= 1 21,00"_s, u"iva"_s, u"1 21,00"_s},
    };
    for (const Caso &c : casos) {
        const auto f = Leer(c.texto);
        ASSERT_TRUE(f) << c.texto.toStdString();
        EXPECT_EQ(f->nombre, c.nombre) << c.texto.toStdString();
        // The types are compared as well because QVariant treats equal numbers of different types
        // as equal, so 12 read as a double would pass the next check.
        EXPECT_EQ(f->valor.typeId(), c.valor.typeId()) << c.texto.toStdString();
        EXPECT_EQ(f->valor, c.valor) << c.texto.toStdString();
    }
    EXPECT_FALSE(Leer(u"sin igual"_s));
    // Str leaves a blank where the minus sign would go, so "Seccion= " followed by Str(2) gives
    // the two blanks of the second case above.
    EXPECT_EQ(Str(2), u" 2"_s);
    EXPECT_EQ(Str(-2), u"-2"_s);
    EXPECT_FALSE(Leer(u" = 3"_s));
}

TEST(FormulasInforme, SeleccionYOrden)
{
    // AND joins the conditions in upper or lower case, and the table name before the point is
    // dropped from campo.
    const auto s =
        LeerSeleccion(u"{QNFDEP.TIPO}= 1 AND {QNFDEP.CODI}= 42 and {QNFDEP.SECCION}= 3"_s);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), 3);
    EXPECT_EQ(s->at(1).campo, u"CODI"_s);
    EXPECT_EQ(s->at(1).valor, QVariant(qint64(42)));
    // An empty selection is valid and means no conditions, which is different from a refused one.
    EXPECT_TRUE(LeerSeleccion(u""_s)->isEmpty());
    // Anything but a plain column on the left is refused, never run.
    for (const QString &mala : {u"{Q.CODI}= 1 OR 1=1"_s,
                                u"CODI = 1"_s,
                                u"{Q.CODI); DROP TABLE X; --}= 1"_s,
                                u"{Q.TIPO}"_s})
        EXPECT_FALSE(LeerSeleccion(mala)) << mala.toStdString();

    const auto o = LeerOrden(u"+{PLUSES.NOMPLU}"_s);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->campo, u"NOMPLU"_s);
    EXPECT_FALSE(o->descendente);
    EXPECT_TRUE(LeerOrden(u"-{PLUSES.CODPLU}"_s)->descendente);
    EXPECT_FALSE(LeerOrden(u"+{PLUSES.CODPLU DESC}"_s));
}

TEST(PlantillaInforme, LasCompiladasSeLeen)
{
    for (const QString &n : {u"LISTPLU.RPT"_s, u"LISTOFR.RPT"_s}) {
        QString error;
        // The folder does not exist, so the template must come from those compiled into the
        // program, found by file name. A name that is not among them fails, as the last check
        // shows.
        const auto p = PlantillaInforme::Cargar(u"/no/existe/"_s + n, &error);
        ASSERT_TRUE(p) << n.toStdString() << ": " << error.toStdString();
        EXPECT_FALSE(p->detalle.vacia());
        EXPECT_FALSE(p->cabeceraPagina.vacia());
    }
    EXPECT_FALSE(PlantillaInforme::Cargar(u"/no/existe/OTRO.RPT"_s));
}

TEST(PlantillaInforme, ErroresConSuLinea)
{
    const QString consulta = u"[Consulta]\nSELECT 1 AS A\n"_s;
    struct Caso
    {
        QString texto;
        QString linea;
    };
    const QList<Caso> casos{
        {u"[Detalle]\ncampo 0 10 izquierda {A}\n"_s, u"3:"_s}, // no query
        {consulta + u"[Otra]\n"_s, u"3:"_s},
        {consulta + u"[Detalle]\ncampo 0 10 arriba {A}\n"_s, u"4:"_s},
        {consulta + u"[Detalle]\ncampo x 10 izquierda {A}\n"_s, u"4:"_s},
        {consulta + u"[Detalle]\ncampo 0 10 izquierda \"abierto\n"_s, u"4:"_s},
        {consulta + u"[Detalle]\ncampo 0 10 izquierda {A\n"_s, u"4:"_s},
        {consulta + u"[Detalle]\ncampo 0 10 izquierda {A B}\n"_s, u"4:"_s},
        {consulta + u"[Detalle]\nlinea grande\n"_s, u"4:"_s},
        {consulta + u"[Informe]\nletra = 0\n"_s, u"4:"_s},
        {consulta + u"[CabeceraGrupo A;B]\n"_s, u"3:"_s},
        {u"campo 0 10 izquierda {A}\n"_s + consulta, u"1:"_s},
    };
    for (const Caso &c : casos) {
        QString error;
        EXPECT_FALSE(PlantillaInforme::Leer(c.texto, &error)) << c.texto.toStdString();
        EXPECT_TRUE(error.startsWith(c.linea)) << error.toStdString();
    }
    const auto bien = PlantillaInforme::Leer(
        consulta + u"[Detalle]\ncampo 0 10 derecha \"x \"\"y\"\"\" {A:0000} {@F} {#suma(A)}\n"_s);
    ASSERT_TRUE(bien);
    // The field has four parts, in the order written. Inside quotes a doubled quote stands for
    // one, and what follows the colon in {A:0000} is kept as the format.
    const auto &partes = bien->detalle.lineas.at(0).campos.at(0).partes;
    ASSERT_EQ(partes.size(), 4);
    EXPECT_EQ(partes[0].texto, u"x \"y\""_s);
    EXPECT_EQ(partes[1].formato, u"0000"_s);
    EXPECT_EQ(partes[2].tipo, PlantillaInforme::Parte::Formula);
    EXPECT_EQ(partes[3].tipo, PlantillaInforme::Parte::Suma);
}
