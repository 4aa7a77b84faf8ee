#include "EditorIVA.h"
#include "Glob740Idioma.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The system's decimal separator for one test.
class ConSeparador
{
public:
    explicit ConSeparador(const QString &s)
        : m_antes(GLOB740::SepDecimal)
    {
        GLOB740::SepDecimal = s;
    }
    ~ConSeparador() { GLOB740::SepDecimal = m_antes; }

private:
    QString m_antes;
};

// The keys typed one by one on rate cell 1; "<" stands for backspace.
void teclear(EditorIVA &e, const QString &teclas)
{
    for (QChar c : teclas)
        e.teclaTasa(1, c == u'<' ? QChar(8) : c);
}

} // namespace

TEST(EditorIVA, TeclasDeUnaTasa)
{
    const struct
    {
        QString sep;
        double inicial;
        QString previas; // typed after the cell became current
        QString teclas;
        QString resultado;
    } casos[] = {
        // A cell that just became current: the first digit replaces it.
        {u","_s, 21, {}, u"1"_s, u"1"_s},
        {u","_s, 21, {}, u"16,507"_s, u"16,50"_s},
        {u"."_s, 21, {}, u"16.507"_s, u"16.50"_s},
        {u"."_s, 21, {}, u"16,5"_s, u"16.5"_s},
        // Past 100 cannot be typed; 100 itself can.
        {u","_s, 0, u"99"_s, u"9"_s, u"99"_s},
        {u","_s, 0, u"10"_s, u"0"_s, u"100"_s},
        {u","_s, 0, u"100"_s, u",5"_s, u"100,"_s},
        // The separator once, whatever is typed for it.
        {u","_s, 0, u"4"_s, u".."_s, u"4,"_s},
        {u","_s, 0, u"4"_s, u".,"_s, u"4,"_s},
        // A separator on the shown rate leaves the next digit replacing it.
        {u","_s, 21, {}, u",7"_s, u"7"_s},
        // Backspace takes the last character and keeps typing; never below empty.
        {u","_s, 21, {}, u"<<5"_s, u"21,5"_s},
        {u","_s, 21, {}, u"<<<<<<"_s, QString()},
        // Anything else is swallowed.
        {u","_s, 21, {}, u"a-+ x"_s, u"21,00"_s},
    };
    for (const auto &c : casos) {
        ConSeparador sep(c.sep);
        EditorIVA e;
        e.setTasa(1, c.inicial);
        e.entrarTasa();
        teclear(e, c.previas);
        teclear(e, c.teclas);
        EXPECT_EQ(e.tasa(1), c.resultado)
            << c.previas.toStdString() << " + " << c.teclas.toStdString();
    }
}

TEST(EditorIVA, SuprimirYSalirDejaDosDecimales)
{
    ConSeparador sep(u","_s);
    EditorIVA e;
    for (int i = 1; i <= 5; ++i)
        e.setTasa(i, 4 * i);
    e.entrarTasa();
    e.suprimirTasa(1);
    EXPECT_EQ(e.tasa(1), QString());
    teclear(e, u"7,5"_s);
    e.teclaTasa(3, u',');
    e.salirTasas();
    EXPECT_EQ(e.tasa(1), u"7,50"_s);
    EXPECT_EQ(e.tasa(3), u"12,00"_s);

    e.suprimirTasa(2);
    e.salirTasas();
    EXPECT_EQ(e.tasa(2), u"0,00"_s);
    EXPECT_EQ(e.valorTasa(1), 7.5);
}

TEST(EditorIVA, TiposDeLosDepartamentos)
{
    ConSeparador sep(u"."_s);
    EditorIVA e;
    e.setTasa(2, 10);
    e.setTasa(3, 21);
    e.setTipos({2, 0, 7, 2});
    EXPECT_EQ(e.tipo(1), QString());
    // A stored type outside 1-5 shows as it is, without a rate.
    EXPECT_EQ(e.tipo(2), u"7"_s);
    EXPECT_EQ(e.tasaDepartamento(2), QString());
    EXPECT_EQ(e.valorTipo(2), 7);

    EXPECT_FALSE(e.teclaDepartamento(1, u'7'));
    EXPECT_FALSE(e.teclaDepartamento(1, u'0'));
    EXPECT_EQ(e.tipo(1), QString());
    EXPECT_TRUE(e.teclaDepartamento(1, u'3'));
    EXPECT_EQ(e.tipo(1), u"3"_s);
    EXPECT_EQ(e.tasaDepartamento(1), u"21.00"_s);
    EXPECT_FALSE(e.teclaDepartamento(99, u'3'));

    // A new rate of type 2 is at once the rate of every department of type 2.
    e.entrarTasa();
    e.teclaTasa(2, u'8');
    EXPECT_EQ(e.tasaDepartamento(0), u"8"_s);
    EXPECT_EQ(e.tasaDepartamento(3), u"8"_s);
}
