/*
 * Checks the VAT window of a section, which works on the database itself: five rates joined by @
 * in SECCS.IVAs and a type in each row of DEPTS. The tests insert rows with seccion, open the
 * window with editar, type into its grids and read the tables back with valor and tipos. They
 * cover rate lists that are short or Null, departments with no valid type, both decimal separators
 * and a save that fails halfway.
 */
#include "EdIvaSeccs.h"
#include "BaseOpciones.h"
#include "ConLocale.h"
#include "Glob740Idioma.h"
#include "db/Recordset.h"

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QStringList columna(const QTableWidget *g, int c)
{
    QStringList t;
    for (int r = 0; r < g->rowCount(); ++r)
        t << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return t;
}

// The system's decimal separator and regional settings for one test.
class ConRegion
{
public:
    ConRegion(const QLocale &l, const QString &sep)
        : m_loc(l)
        , m_antes(GLOB740::SepDecimal)
    {
        GLOB740::SepDecimal = sep;
    }
    // The separator goes back before m_loc is destroyed, as members go after the body.
    ~ConRegion() { GLOB740::SepDecimal = m_antes; }

private:
    ConLocale m_loc;
    QString m_antes;
};

} // namespace

class EdIvaSeccsTest : public BaseOpciones
{
protected:
    // Section sec with its IVAs text and departments (number, type).
    void seccion(int sec, const QVariant &ivas, const QList<QPair<int, QVariant>> &deps)
    {
        db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC, IVAs) VALUES (?, 'FRUTA', ?)"_s,
                   {sec, ivas});
        for (const auto &[n, iva] : deps)
            db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep, IVA) VALUES (?, ?, 'D', ?)"_s,
                       {sec, n, iva});
    }
    QList<QVariant> tipos(int sec)
    {
        QList<QVariant> t;
        Recordset rs =
            db.OpenRecordset(u"SELECT IVA FROM DEPTS WHERE SECCION=? ORDER BY NUMDEP"_s, {sec});
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields(0).Value();
        return t;
    }

    // Parent of the windows: those a test leaves open are destroyed with it, before the base's db.
    QWidget arbol;
};

TEST_F(EdIvaSeccsTest, TasasDeLaSeccion)
{
    const struct
    {
        QVariant ivas;
        QStringList vistas;
    } casos[] = {
        {u"7@7@7@7@7"_s, {u"7,00"_s, u"7,00"_s, u"7,00"_s, u"7,00"_s, u"7,00"_s}},
        {QVariant(), {u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s}},
        {u"21@10.5@4"_s, {u"21,00"_s, u"10,50"_s, u"4,00"_s, u"0,00"_s, u"0,00"_s}},
    };
    int sec = 5;
    for (const auto &c : casos) {
        // Each case has its own section number, and one department, since without any editar
        // returns nullptr.
        seccion(sec, c.ivas, {{1, 1}});
        EdIvaSeccs *v = EdIvaSeccs::editar(sec, &arbol);
        ASSERT_TRUE(v);
        EXPECT_EQ(columna(v->GrdTpos, 0), c.vistas) << c.ivas.toString().toStdString();
        v->close();
        ++sec;
    }
}

TEST_F(EdIvaSeccsTest, SinDepartamentosNoSeAbre)
{
    seccion(5, u"7@7@7@7@7"_s, {});
    EXPECT_EQ(EdIvaSeccs::editar(5, &arbol), nullptr);
    EXPECT_EQ(EdIvaSeccs::editar(77, &arbol), nullptr);
    EXPECT_TRUE(arbol.findChildren<EdIvaSeccs *>().isEmpty());
}

TEST_F(EdIvaSeccsTest, DepartamentosYAceptar)
{
    QList<QPair<int, QVariant>> deps;
    // Department numbers run 2, 4 and so on to 24, so none equals its row. The third has type 0,
    // the fourth Null and the fifth 7, none of them one of the five types.
    for (int n = 1; n <= 12; ++n)
        deps.append({n * 2,
                     n == 3   ? QVariant(0)
                     : n == 4 ? QVariant()
                     : n == 5 ? QVariant(7)
                              : QVariant(2)});
    seccion(9, u"21@10@4@0@0"_s, deps);
    EdIvaSeccs *v = EdIvaSeccs::editar(9, &arbol);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), u"IVA por departamentos  (09  FRUTA)"_s);
    EXPECT_EQ(v->parentWidget(), &arbol);
    ASSERT_EQ(v->GrdDeps->rowCount(), 12);
    EXPECT_EQ(v->GrdDeps->verticalHeaderItem(0)->text(), u"02"_s);
    EXPECT_EQ(v->GrdDeps->verticalHeaderItem(11)->text(), u"24"_s);
    const QStringList t = columna(v->GrdDeps, 0);
    EXPECT_EQ(t.mid(0, 5), (QStringList{u"2"_s, u"2"_s, QString(), QString(), u"7"_s}));
    // Type 7 is shown as stored but gets no rate, as there are only five types.
    EXPECT_EQ(columna(v->GrdDeps, 1).mid(0, 5),
              (QStringList{u"10,00"_s, u"10,00"_s, QString(), QString(), QString()}));
    // Six rows in sight; the rest scroll.
    EXPECT_EQ(v->GrdDeps->height(), 6 * v->GrdDeps->verticalHeader()->defaultSectionSize() + 4);

    v->GrdTpos->setCurrentCell(4, 0);
    QTest::keyClicks(v->GrdTpos, u"100"_s);
    v->GrdTpos->setCurrentCell(1, 0);
    QTest::keyClicks(v->GrdTpos, u"10.5"_s);
    v->GrdDeps->setCurrentCell(0, 0);
    QTest::keyClick(v->GrdDeps, Qt::Key_5);
    QPointer<EdIvaSeccs> vivo(v);
    v->Aceptar->click();
    // Deferred deletes wait for the event loop, which does not run here, so they are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());

    EXPECT_EQ(valor(u"SELECT IVAs FROM SECCS WHERE NMSECC=9"_s).toString(), u"21@10.5@4@0@100"_s);
    QList<QVariant> esperados;
    // Accepting turns the fourth department's Null into 0 but keeps the 7 of the fifth; the first
    // has the 5 typed above.
    for (int n = 1; n <= 12; ++n)
        esperados << (n == 1 ? 5 : n == 3 || n == 4 ? 0 : n == 5 ? 7 : 2);
    EXPECT_EQ(tipos(9), esperados);
}

TEST_F(EdIvaSeccsTest, LasTasasSeLeenIgualConComaYConPunto)
{
    seccion(4, u"7@7@7@7@7"_s, {{1, 1}});
    {
        ConRegion r(kEspana, u","_s);
        EdIvaSeccs *v = EdIvaSeccs::editar(4, &arbol);
        EXPECT_EQ(columna(v->GrdTpos, 0)[0], u"7,00"_s);
        v->GrdTpos->setCurrentCell(0, 0);
        QTest::keyClicks(v->GrdTpos, u"16,5"_s);
        v->Aceptar->click();
    }
    // Typed with a comma, stored with a point: the stored text does not depend on the region.
    EXPECT_EQ(valor(u"SELECT IVAs FROM SECCS WHERE NMSECC=4"_s).toString(), u"16.5@7@7@7@7"_s);
    // The first ConRegion ended with its block, so this one saves the original separator, not the
    // one set there.
    ConRegion r(QLocale(QLocale::English, QLocale::UnitedStates), u"."_s);
    EdIvaSeccs *v = EdIvaSeccs::editar(4, &arbol);
    EXPECT_EQ(columna(v->GrdTpos, 0),
              (QStringList{u"16.50"_s, u"7.00"_s, u"7.00"_s, u"7.00"_s, u"7.00"_s}));
}

TEST_F(EdIvaSeccsTest, UnFalloNoDejaNadaEscrito)
{
    seccion(3, u"7@7@7@7@7"_s, {{1, 1}, {2, 1}, {3, 1}});
    // ABORT undoes only the statement that fails, so whatever the save wrote before it has to be
    // taken back by a rollback of the whole.
    db.Execute(u"CREATE TRIGGER falla BEFORE UPDATE ON DEPTS WHEN NEW.NUMDEP=3 "
               u"BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    EdIvaSeccs *v = EdIvaSeccs::editar(3, &arbol);
    v->GrdTpos->setCurrentCell(0, 0);
    QTest::keyClicks(v->GrdTpos, u"21"_s);
    v->GrdDeps->setCurrentCell(0, 0);
    QTest::keyClick(v->GrdDeps, Qt::Key_2);
    // Queued before the click, because the failed save asks its question inside it.
    guion.responder(1);
    v->Aceptar->click();
    EXPECT_EQ(guion.preguntas().size(), 1);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(valor(u"SELECT IVAs FROM SECCS WHERE NMSECC=3"_s).toString(), u"7@7@7@7@7"_s);
    EXPECT_EQ(tipos(3), (QList<QVariant>{1, 1, 1}));
}

TEST_F(EdIvaSeccsTest, CancelarNoEscribeNada)
{
    seccion(3, u"7@7@7@7@7"_s, {{1, 1}});
    EdIvaSeccs *v = EdIvaSeccs::editar(3, &arbol);
    v->GrdTpos->setCurrentCell(0, 0);
    QTest::keyClicks(v->GrdTpos, u"21"_s);
    // The 21 just typed is only in the grid, so the stored text must still be the old one.
    v->Cancelar->click();
    EXPECT_EQ(valor(u"SELECT IVAs FROM SECCS WHERE NMSECC=3"_s).toString(), u"7@7@7@7@7"_s);
}
