// What the read-only list models share: the text of a value through a mask,
// the right alignment of numbers, the captions and the batches read on the
// view's request.
#include "ModeloLectura.h"
#include "ConLocale.h"
#include "Conversiones.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Two columns; each batch brings two rows of the five there are.
class ModeloPrueba : public ModeloLectura
{
public:
    explicit ModeloPrueba(bool alinear)
    {
        setAlinearNumeros(alinear);
        m_campos = {u"numero"_s, u"nombre"_s};
        m_quedan = true;
        LeerMas();
    }
    int lotes = 0;

protected:
    QString TextoCelda(int columna, const QVariant &v) const override
    {
        return columna == 0 ? ConMascara(v, u"000"_s) : v.toString();
    }
    QString TituloColumna(int columna) const override { return m_campos.value(columna).toUpper(); }
    void LeerMas() override
    {
        ++lotes;
        QList<QVariantList> nuevas;
        for (int i = 0; i < 2 && m_filas.size() + nuevas.size() < 5; ++i) {
            const int n = int(m_filas.size() + nuevas.size());
            nuevas.append({n, u"fila %1"_s.arg(n)});
        }
        m_quedan = m_filas.size() + nuevas.size() < 5;
        Agregar(std::move(nuevas));
    }
};

TEST(ModeloLectura, TextoConMascara)
{
    const ConLocale es(kEspana);
    const struct
    {
        QVariant valor;
        QString mascara;
        QString conMascara; // ConMascara
        QString formato;    // Mascara(): Null shows nothing either
    } casos[] = {
        {QVariant(), u"000"_s, QString(), QString()},
        {Conversiones::Nulo(),
         u""_s,
         Conversiones::Format(Conversiones::Nulo(), QString()),
         QString()},
        {7, u"000"_s, u"007"_s, u"007"_s},
        {u"2001-03-05 14:07:09"_s, u"dd/mm/yyyy"_s, u"05/03/2001"_s, u"05/03/2001"_s},
        // Without a mask a date kept as text stays as it is.
        {u"2001-03-05 14:07:09"_s, u""_s, u"2001-03-05 14:07:09"_s, u"2001-03-05 14:07:09"_s},
        {u"abc"_s, u""_s, u"abc"_s, u"abc"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString() + " / " + c.mascara.toStdString());
        EXPECT_EQ(ModeloLectura::ConMascara(c.valor, c.mascara), c.conMascara);
        EXPECT_EQ(ModeloLectura::Mascara(c.mascara)(c.valor), c.formato);
    }
}

TEST(ModeloLectura, LotesAPeticionTextosTitulosYAlineacion)
{
    for (const bool alinear : {false, true}) {
        SCOPED_TRACE(alinear);
        ModeloPrueba m(alinear);
        EXPECT_EQ(m.rowCount(), 2);
        EXPECT_EQ(m.columnCount(), 2);
        EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), u"NOMBRE"_s);
        EXPECT_EQ(m.index(1, 0).data().toString(), u"001"_s);
        EXPECT_EQ(m.index(1, 1).data().toString(), u"fila 1"_s);
        EXPECT_EQ(m.index(1, 0).data(Qt::TextAlignmentRole).isValid(), alinear);
        EXPECT_FALSE(m.index(1, 1).data(Qt::TextAlignmentRole).isValid());
        while (m.canFetchMore({}))
            m.fetchMore({});
        EXPECT_EQ(m.rowCount(), 5);
        EXPECT_EQ(m.lotes, 3);
        m.fetchMore({}); // nothing left: no further batch
        EXPECT_EQ(m.lotes, 3);
    }
}

} // namespace
