// The offer rules on a database with three groups in section 1 and one in
// section 2.

#include "BasePLUs.h"

#include "Glob740Cross.h"
#include "Ofertas.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

using namespace Qt::StringLiterals;

namespace {

// Exercises the Ofertas functions that list, count, delete, synchronise and write offers,
// comparing whole rows of OFERTAS afterwards. An offer belongs to a group, a section and a code,
// and its flags drive most cases: deleting one with enviado set leaves the row with borrado set,
// while one not sent is removed at once. Changing a price clears enviado, but changing the dates
// alone keeps it. The same code in section 2 serves to show that work on section 1 does not spill
// over.
QVariant dia(int d)
{
    // Day 0 stands for no date and gives a null value; other numbers are days of March 2026.
    return d ? Ofertas::ValorFecha(QDate(2026, 3, d)) : QVariant();
}

TEST(Ofertas, VigentePorDias)
{
    const QDate hoy(2026, 3, 10);
    // Estado gives -1 before the start, 0 while in force and 1 after the end. Both limits are
    // inclusive and just the day counts: a start at 23:59 on the 10th is already in force that
    // day.
    const struct
    {
        QVariant ini, fin;
        int estado;
    } casos[] = {{dia(0), dia(0), 0},
                 {dia(10), dia(10), 0},
                 {QDateTime(QDate(2026, 3, 10), QTime(23, 59)), dia(0), 0},
                 {dia(11), dia(0), -1},
                 {dia(0), dia(9), 1},
                 {u"2026-03-09 18:00:00"_s, u"2026-03-10 00:00:00"_s, 0}};
    for (const auto &c : casos)
        EXPECT_EQ(Ofertas::Estado(c.ini, c.fin, hoy), c.estado)
            << c.ini.toString().toStdString() << " " << c.fin.toString().toStdString();
}

// The helpers keep set-up and checking apart from the code under test: oferta inserts straight
// into the table, so a test can choose enviado, and filas reads the rows back with plain SQL. Only
// lista goes through Ofertas::Consulta.
class OfertasBD : public BasePLUs
{
protected:
    void SetUp() override
    {
        BasePLUs::SetUp();
        // The base fixture's groups go, so that "every group of section 1" means exactly 11, 12
        // and 13.
        db.Execute(u"DELETE FROM GRUPOS"_s);
        db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES "
                   "(11, 'A', 1, 1), (12, 'B', 1, 1), (13, 'C', 4, 1), (21, 'D', 1, 2)"_s);
        for (qint32 c : {5, 6, 7, 8})
            plu(1, c, u"P%1"_s.arg(c), 100 * c);
        plu(2, 5, u"OTRO"_s, 500);
    }
    void oferta(int grupo,
                int seccion,
                qint32 codigo,
                int ini,
                int fin,
                bool enviado = false,
                qint64 precio = 50)
    {
        db.Execute(
            u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0, PRECIO_1, PRECIO_2, "
            "FECHA_INI, FECHA_FIN, enviado, borrado) VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, 0)"_s,
            {grupo, seccion, codigo, precio, dia(ini), dia(fin), enviado});
    }
    QStringList lista(int grupo, const QDate &desde = {}, const QDate &hasta = {})
    {
        QVariantList v;
        Recordset rs = db.OpenRecordset(Ofertas::Consulta(desde, hasta, v, grupo), v);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << u"%1 %2"_s.arg(rs[u"CODIGO"].toInt()).arg(rs[u"NOMPLU"].toString());
        // Sorted as text, so the tests do not depend on the order of the query.
        r.sort();
        return r;
    }
    // Gives one text per offer as group/section/code, first price, start day-end day and flags:
    // "11/1/5 70 1-9 e1b0". A missing date prints as 0, since an invalid QDate has day 0. The
    // tests pick rows by position, so they rely on the order by section, code and group.
    QStringList filas()
    {
        QStringList r;
        Recordset rs = db.OpenRecordset(
            u"SELECT GRUPO, SECCION, CODIGO, PRECIO_0, FECHA_INI, FECHA_FIN, enviado, borrado "
            "FROM OFERTAS ORDER BY SECCION, CODIGO, GRUPO"_s);
        for (; !rs.Eof(); rs.MoveNext())
            r << u"%1/%2/%3 %4 %5-%6 e%7b%8"_s.arg(rs[u"GRUPO"].toInt())
                     .arg(rs[u"SECCION"].toInt())
                     .arg(rs[u"CODIGO"].toInt())
                     .arg(rs[u"PRECIO_0"].toInt())
                     .arg(Ofertas::Dia(rs[u"FECHA_INI"].Value()).day())
                     .arg(Ofertas::Dia(rs[u"FECHA_FIN"].Value()).day())
                     .arg(rs[u"enviado"].toBool())
                     .arg(rs[u"borrado"].toBool());
        return r;
    }
};

TEST_F(OfertasBD, ListaYFiltroDeFechas)
{
    oferta(11, 1, 5, 0, 0);
    oferta(11, 1, 6, 3, 0);
    oferta(11, 1, 7, 0, 20);
    oferta(11, 1, 99, 3, 20); // its PLU is gone
    oferta(11, 1, 8, 3, 20, true);
    db.Execute(u"UPDATE OFERTAS SET borrado = 1 WHERE CODIGO = 8"_s);
    oferta(12, 1, 5, 0, 0);
    // The offer whose PLU is gone stays listed with an empty name; the borrado one and group 12's
    // do not appear.
    EXPECT_EQ(lista(11), (QStringList{u"5 P5"_s, u"6 P6"_s, u"7 P7"_s, u"99 "_s}));
    EXPECT_EQ(lista(11, QDate(2026, 3, 1)), (QStringList{u"6 P6"_s, u"99 "_s}))
        << "a lower limit hides offers without start";
    EXPECT_EQ(lista(11, {}, QDate(2026, 3, 25)), (QStringList{u"7 P7"_s, u"99 "_s}))
        << "an upper limit hides offers without end";
    EXPECT_EQ(lista(11, QDate(2026, 3, 4)), QStringList()) << "starting before the limit";
}

TEST_F(OfertasBD, BorrarEnUnGrupoOEnTodos)
{
    for (int g : {11, 12, 13}) {
        oferta(g, 1, 5, 0, 0, g == 12);
        oferta(g, 1, 6, 1, 9, g == 12);
        oferta(g, 1, 7, 2, 0, g == 12);
    }
    oferta(12, 1, 8, 0, 0); // only in group 12
    // Group 13's PLU 5 has other dates: another offer.
    db.Execute(u"DELETE FROM OFERTAS WHERE GRUPO = 13 AND CODIGO = 5"_s);
    oferta(13, 1, 5, 1, 0);
    oferta(21, 2, 5, 0, 0);
    // A key carries section, code and both dates but no group, so one key can match an offer in
    // several groups. Null dates must match null ones, which a plain SQL "=" would not do.
    const QList<Ofertas::Clave> tres{
        {1, 5, dia(0), dia(0)}, {1, 6, dia(1), dia(9)}, {1, 7, dia(2), dia(0)}};
    // Three keys in three groups would be 9; one differs, which leaves 8.
    EXPECT_EQ(Ofertas::Contar(db, tres), 8) << "group 13's PLU 5 has other dates";
    EXPECT_EQ(Ofertas::Contar(db, {{1, 8, dia(0), dia(0)}}), 1);

    Ofertas::BorrarEnGrupo(db, 12, tres);
    // Group 12's offers were already sent, so they are flagged rather than removed and Contar
    // still includes them.
    EXPECT_EQ(Ofertas::Contar(db, tres), 8);
    EXPECT_EQ(valor(u"SELECT count(*) FROM OFERTAS WHERE GRUPO = 12 AND borrado"_s).toInt(), 3);

    // Removes the unsent matches in groups 11 and 13. What stays is group 12's flagged rows, the
    // offer with other dates, PLU 8, which was not in the list, and section 2.
    Ofertas::BorrarEnTodos(db, tres);
    EXPECT_EQ(filas(),
              (QStringList{u"12/1/5 50 0-0 e1b1"_s,
                           u"13/1/5 50 1-0 e0b0"_s,
                           u"12/1/6 50 1-9 e1b1"_s,
                           u"12/1/7 50 2-0 e1b1"_s,
                           u"12/1/8 50 0-0 e0b0"_s,
                           u"21/2/5 50 0-0 e0b0"_s}));
}

TEST_F(OfertasBD, SincronizarYFijarFecha)
{
    oferta(11, 1, 5, 1, 9, true, 70);
    oferta(12, 1, 5, 2, 8, true, 70);
    oferta(13, 1, 5, 0, 0, true, 60);
    oferta(11, 1, 6, 1, 9);
    oferta(21, 2, 5, 1, 9);
    Ofertas::SincronizarGrupos(db, 1, 5, 11, {70, 0, 0}, dia(1), dia(9));
    // Code 5 sorts first, so the first three rows are its offers in groups 11, 12 and 13. Group 12
    // changes just its dates and stays sent; group 13 goes from 60 to 70 and does not.
    EXPECT_EQ(
        filas().mid(0, 3),
        (QStringList{u"11/1/5 70 1-9 e1b0"_s, u"12/1/5 70 1-9 e1b0"_s, u"13/1/5 70 1-9 e0b0"_s}))
        << "other dates overwritten; a changed price is no longer sent";

    // One end date for the listed offers of group 11, then with Sincro for
    // their codes in every group of section 1: section 2 stays.
    Ofertas::FijarFecha(db, u"FECHA_FIN"_s, dia(20), 11, {}, {}, false, 1, {5, 6});
    EXPECT_EQ(valor(u"SELECT count(*) FROM OFERTAS WHERE date(FECHA_FIN) = '2026-03-20'"_s).toInt(),
              2);
    // A null value clears the date. With Sincro on, code 5 loses its start in all three groups of
    // section 1, hence 3.
    Ofertas::FijarFecha(db, u"FECHA_INI"_s, QVariant(), 11, {}, {}, true, 1, {5});
    EXPECT_EQ(valor(u"SELECT count(*) FROM OFERTAS WHERE FECHA_INI IS NULL"_s).toInt(), 3);
    EXPECT_EQ(filas().last(), u"21/2/5 50 1-9 e0b0"_s);
}

TEST_F(OfertasBD, FilaCorregidaYEscritura)
{
    // Both offers begin as sent at price 70, so a cleared enviado can be put down to the write
    // under test.
    oferta(11, 1, 5, 1, 9, true, 70);
    oferta(11, 1, 6, 1, 9, true, 70);
    GLOB740::MarcarCross(1, 5, false);
    // Same prices, new days: still sent. A new code: not sent, and the old
    // code's marks go.
    Ofertas::GuardarFila(db, 11, 1, 5, 5, {70, 0, 0}, dia(2), dia(9));
    EXPECT_EQ(filas().first(), u"11/1/5 70 2-9 e1b0"_s);
    Ofertas::GuardarFila(db, 11, 1, 5, 7, {70, 0, 0}, dia(2), dia(9));
    // The renumbered offer now sorts after code 6, so it is in second place.
    EXPECT_EQ(filas().at(1), u"11/1/7 70 2-9 e0b0"_s);
    EXPECT_TRUE(marcas(1, 5).isEmpty());
    // Code 6 already has an offer in this group, so the renumbering is refused.
    EXPECT_THROW(Ofertas::GuardarFila(db, 11, 1, 7, 6, {70, 0, 0}, {}, {}), ErrorEjecucion);

    // The new-offer write: same prices keep enviado, a new price clears it,
    // a borrado offer comes back.
    Ofertas::Escribir(db, 11, 1, 6, {70, 0, 0}, dia(3), dia(4));
    EXPECT_EQ(filas().first(), u"11/1/6 70 3-4 e1b0"_s);
    Ofertas::Escribir(db, 11, 1, 6, {71, 0, 0}, dia(3), dia(4));
    EXPECT_EQ(filas().first(), u"11/1/6 71 3-4 e0b0"_s);
    db.Execute(u"UPDATE OFERTAS SET borrado = 1, enviado = 1 WHERE CODIGO = 7"_s);
    // An offer flagged borrado still counts as existing, so the write that follows revives its
    // row; the price is still 70, and enviado survives.
    EXPECT_EQ(Ofertas::Existente(db, 11, 1, 7), true);
    Ofertas::Escribir(db, 11, 1, 7, {70, 0, 0}, {}, {});
    EXPECT_EQ(filas().at(1), u"11/1/7 70 0-0 e1b0"_s);
    EXPECT_FALSE(Ofertas::Existente(db, 12, 1, 7));
}

} // namespace
