// The period totals view's query, sums and report selection from the
// filters, and the range boxes' rewriting.

#include "VistaTotales.h"
#include "ConLocale.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using GESTTOT::FiltroVista;

namespace {

// The text after WHERE, and the values bound to it.
QString donde(const QString &sql)
{
    // Without a WHERE, indexOf gives -1 and mid returns the whole query, so the mismatch shows the
    // full text. With one, the GROUP BY and ORDER BY after it are compared as well.
    return sql.mid(sql.indexOf(u"WHERE"_s)).trimmed();
}

// Joins the values as text in binding order. The type is lost on the way: a number 5 and a text
// "5" both read 5, so a check of a bound type must look at the QVariant itself.
QString valores(const QVariantList &v)
{
    QStringList t;
    for (const QVariant &x : v)
        t << x.toString();
    return t.join(u',');
}

} // namespace

// The view and its sums must filter alike, so both are held to the same conditions and values. The
// report selection is narrower: the range 40000 to 50000 gives two SQL conditions but nothing in
// the selection.
TEST(VistaTotales, CondicionesDeLosFiltros)
{
    const struct
    {
        // The braces fill, in order, the table type, LINK, section, group, lowest code, highest
        // code and hourly operator, with a 1 at the end. An empty {} adds no condition, so a range
        // may have one end only.
        FiltroVista f;
        QString donde;
        QString valores; // after the two factors
        QString seleccion;
    } casos[] = {
        {{16, 5, {}, {}, {}, {}, {}, 1}, u"WHERE (LINK = ?)"_s, u"5"_s, u"{QNTPLU.LINK}= 5"_s},
        {{16, 5, 1, 3, 40000, 50000, {}, 1},
         u"WHERE (LINK = ?) AND (QNTPLU.SECCION = ?) AND (QNTPLU.GRUPO = ?) "
         "AND (QNTPLU.CODI >= ?) AND (QNTPLU.CODI <= ?)"_s,
         u"5,1,3,40000,50000"_s,
         u"{QNTPLU.LINK}= 5 AND {QNTPLU.SECCION}= 1 AND {QNTPLU.GRUPO}= 3"_s},
        {{16, 5, {}, 3, {}, 12, {}, 1},
         u"WHERE (LINK = ?) AND (QNTPLU.GRUPO = ?) AND (QNTPLU.CODI <= ?)"_s,
         u"5,3,12"_s,
         u"{QNTPLU.LINK}= 5 AND {QNTPLU.GRUPO}= 3"_s},
        {{19, 7, 2, {}, {}, {}, {}, 1},
         u"WHERE (QNTDEP.LINK = ?) AND (QNTDEP.SECCION = ?)"_s,
         u"7,2"_s,
         u"{QNTDEP.LINK}= 7 AND {QNTDEP.SECCION}= 2"_s},
        // A range only counts for PLU totals; an operator only per hour.
        {{17, 7, {}, {}, 1, 9, 4, 1}, u"WHERE (QNTGRT.LINK = ?)"_s, u"7"_s, u"{QNTGRT.LINK}= 7"_s},
        {{21, 7, {}, 2, 1, 9, 4, 1},
         u"WHERE (QTOPH.LINK = ?) AND (QTOPH.GRUPO = ?) AND (QTOPH.CODI = ?)"_s,
         u"7,2,4"_s,
         u"{QTOPH.LINK}= 7 AND {QTOPH.GRUPO}= 2 AND {QTOPH.CODI}= 4"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.donde.toStdString());
        const ConsultaSql vista = GESTTOT::ConsultaVista(c.f);
        const ConsultaSql sumas = GESTTOT::ConsultaSumas(c.f);
        EXPECT_EQ(donde(vista.Sql), c.donde);
        EXPECT_EQ(donde(sumas.Sql), c.donde);
        // mid(2) drops the two factors, which are bound ahead of the filter values in both
        // queries.
        EXPECT_EQ(valores(vista.Parametros.mid(2)), c.valores);
        EXPECT_EQ(valores(sumas.Parametros.mid(2)), c.valores);
        EXPECT_EQ(GESTTOT::SeleccionInforme(c.f), c.seleccion);
    }
}

// The factor takes two placeholders, one for IMP and one for SCO. Its digits stay out of the SQL,
// so no decimal separator can end up in the query text.
TEST(VistaTotales, ElFactorSeEnlazaComoRealYNoComoTexto)
{
    FiltroVista f;
    f.Tipo = 21;
    f.Factor = 166.386;
    const ConsultaSql c = GESTTOT::ConsultaVista(f);
    EXPECT_TRUE(c.Sql.startsWith(
        u"SELECT SECCION, GRUPO, CODI, HORA, CON, PES / 1000.0, IMP / ?, SCO / ? FROM QTOPH"_s));
    EXPECT_FALSE(c.Sql.contains(u"166"_s));
    EXPECT_EQ(c.Parametros.value(0).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(c.Parametros.value(1).toDouble(), 166.386);
}

// The text is read as a number, rounded and padded to seven digits: 12.6 becomes 13 and then
// 0000013. Text that is no number, or blank, gives an empty string.
TEST(VistaTotales, CajasDelRango)
{
    const ConLocale es(kEspana);
    const struct
    {
        QString texto;
        bool invariante;
        QString esperado;
    } casos[] = {
        {u"12"_s, true, u"0000012"_s},
        {u"12"_s, false, u"0000012"_s},
        {u"12.6"_s, true, u"0000013"_s},
        // The second box reads the regional settings: "," is the decimal.
        {u"12,6"_s, false, u"0000013"_s},
        {u"abc"_s, true, QString()},
        {u""_s, false, QString()},
        {u"   "_s, true, QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(GESTTOT::TextoRango(c.texto, c.invariante), c.esperado)
            << c.texto.toStdString() << " " << c.invariante;
    // The padded text reads back as decimal in spite of its leading zeros. An empty box gives no
    // value, which is different from a limit of 0.
    EXPECT_EQ(GESTTOT::ValorRango(u"0040000"_s), 40000);
    EXPECT_FALSE(GESTTOT::ValorRango(QString()).has_value());
}

TEST(VistaTotales, HistoriaDeUnElemento)
{
    const struct
    {
        // In order: table type, TIPO, section, code, group and a final 1. In the operator case the
        // section 0 is not bound, so only 2,9 remains.
        GESTTOT::FiltroHistoria f;
        QString donde;
        QString valores; // after the two factors
    } casos[] = {
        {{16, 1, 3, 42, {}, 1},
         u"WHERE (TIPO = ?) AND (SECCION = ?) AND (LINK > 0) AND (CODI = ?) "
         "GROUP BY DIA1, DIAF, NOMBRE ORDER BY DIA1"_s,
         u"1,3,42"_s},
        {{19, 5, 3, 42, 7, 1},
         u"WHERE (TIPO = ?) AND (SECCION = ?) AND (CODI = ?) AND (GRUPO = ?) ORDER BY DIA1, GRUPO"_s,
         u"5,3,42,7"_s},
        // An operator has no section condition; a grand total is the rows
        // whose code is the group.
        {{18, 2, 0, 9, {}, 1},
         u"WHERE (TIPO = ?) AND (CODI = ?) GROUP BY DIA1, DIAF, NOMBRE ORDER BY DIA1"_s,
         u"2,9"_s},
        {{17, 1, 1, 4, {}, 1},
         u"WHERE (TIPO = ?) AND (SECCION = ?) AND (CODI = ?) GROUP BY DIA1, DIAF, NOMBRE "
         "ORDER BY DIA1"_s,
         u"1,1,4"_s},
    };
    for (const auto &c : casos) {
        const ConsultaSql q = GESTTOT::ConsultaHistoria(c.f);
        EXPECT_EQ(donde(q.Sql), c.donde);
        EXPECT_EQ(valores(q.Parametros.mid(2)), c.valores);
        // The space after the table name keeps a longer name with the same beginning from
        // matching.
        EXPECT_TRUE(q.Sql.contains(u"FROM "_s + GESTTOT::ConsultaFila(c.f.Tipo) + u' '));
        // With no group the rows of a period are merged and counted; with a group each row stands
        // by itself.
        EXPECT_EQ(q.Sql.contains(u"COUNT(CON)"_s), !c.f.Grupo.has_value());
    }
}
