/*
 * Checks the conversions between texts and values behind the group options: VAT rates, operator
 * list entries, barcode masks, number boxes and the opening hours grid. The functions are called
 * directly with values, without a window or a database, mostly from tables of cases. Unreadable
 * rates, codes and numbers become 0, while an unreadable time is reported with its row and column
 * so that the caller can point at it.
 */
#include "ConLocale.h"
#include "IvaSeccion.h"
#include "OpcionesAvanzadas.h"
#include "OperadoresGrupo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(IvaSeccion, TasasDelTexto)
{
    const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    const struct
    {
        QString ivas;
        IvaSeccion::Tasas tasas;
    } casos[] = {
        {u"7@7@7@7@7"_s, {7, 7, 7, 7, 7}},
        {QString(), {0, 0, 0, 0, 0}},
        {u"21@10@4"_s, {21, 10, 4, 0, 0}},
        // Written by an older version with the system's separator.
        {u"21,00@10,50@4,00@0,00@0,00"_s, {21, 10.5, 4, 0, 0}},
        {u"21.00@10.50@x@@7"_s, {21, 10.5, 0, 0, 7}},
        {u"1.000,5@5"_s, {0, 5, 0, 0, 0}},
    };
    // The regional settings play no part.
    for (const QLocale &l : {kEspana, ingles}) {
        // In US English the comma groups thousands, so a reading that followed the current locale
        // would not take "21,00" as 21.
        ConLocale loc(l);
        for (const auto &c : casos)
            EXPECT_EQ(IvaSeccion::LeerTasas(c.ivas), c.tasas) << c.ivas.toStdString();
    }
}

TEST(IvaSeccion, TextoDeLasTasas)
{
    // The decimals are written with a full stop and without closing zeros, so a whole rate has
    // none.
    EXPECT_EQ(IvaSeccion::TextoTasas({21, 10.5, 100, 0, 4}), u"21@10.5@100@0@4"_s);
    EXPECT_EQ(IvaSeccion::TextoTasas({7, 7, 7, 7, 7}), u"7@7@7@7@7"_s);
    // At most two decimals are kept: 16.499 rounds to 16.50 and is written 16.5, and the exact
    // half 0.125 goes up to 0.13.
    EXPECT_EQ(IvaSeccion::TextoTasas({16.499, 0.125, 3.1, 0, 0}), u"16.5@0.13@3.1@0@0"_s);
    // Five rates always fit the column's 30 characters.
    EXPECT_LE(IvaSeccion::TextoTasas({100, 100, 100, 100, 100}).size(), 30);
    // The longer case: five rates of 5 characters and four separators make 29.
    EXPECT_LE(IvaSeccion::TextoTasas({99.99, 99.99, 99.99, 99.99, 99.99}).size(), 30);
}

TEST(OperadoresGrupo, ElementoElegido)
{
    // The code ends at the first blank and the name follows, after one blank or two, keeping the
    // blanks inside it. A code of 0 means no operator, so "0000  NADIE" and "abc  X" lose their
    // names as well.
    const struct
    {
        QString texto;
        int codigo;
        QString nombre;
    } casos[] = {
        {u"0012  ANA"_s, 12, u"ANA"_s},
        {u"0012  JOSE LUIS"_s, 12, u"JOSE LUIS"_s},
        {u"0012"_s, 12, QString()},
        {u"12 X"_s, 12, u"X"_s},
        {QString(), 0, QString()},
        {u"0000  NADIE"_s, 0, QString()},
        {u"abc  X"_s, 0, QString()},
    };
    for (const auto &c : casos) {
        const OperadoresGrupo::Slot s = OperadoresGrupo::LeerItem(c.texto);
        EXPECT_EQ(s.codigo, c.codigo) << c.texto.toStdString();
        EXPECT_EQ(s.nombre, c.nombre) << c.texto.toStdString();
    }
}

TEST(OpcionesAvanzadas, FiltroDeMascaras)
{
    // A null character means the key is refused. Small letters are accepted as capitals; here x,
    // the hyphen, the 1, the blank and Z drop out and ten letters remain.
    QString caja;
    for (QChar c : u"ccikx-1 BpSoQrZ"_s)
        if (const QChar m = OpcionesAvanzadas::FiltrarMascara(c); !m.isNull())
            caja += m;
    EXPECT_EQ(caja, u"CCIKBPSOQR"_s);
    // Backspace has to pass the filter unchanged, or nothing typed in a mask box could be deleted.
    EXPECT_EQ(OpcionesAvanzadas::FiltrarMascara(QChar(8)), QChar(8));
    EXPECT_TRUE(OpcionesAvanzadas::EsMascara(u"CCIIKK"_s));
    EXPECT_FALSE(OpcionesAvanzadas::EsMascara(u"CCx"_s));
}

TEST(OpcionesAvanzadas, NumerosDeLasCajas)
{
    // The digits at the start count, after any blanks, and what follows them is ignored: "3x" is
    // 3, but "x3" is 0. 99999 does not fit in a qint16 and gives 0, not a clipped or wrapped
    // number.
    const struct
    {
        QString texto;
        qint16 numero;
    } casos[] = {
        {u"5"_s, 5},
        {u"12"_s, 12},
        {u"3x"_s, 3},
        {u"x3"_s, 0},
        {QString(), 0},
        {u" 7"_s, 7},
        {u"99999"_s, 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(OpcionesAvanzadas::NumeroInicial(c.texto), c.numero) << c.texto.toStdString();
}

TEST(OpcionesAvanzadas, HorarioEnLaMatriz)
{
    using GESTTOT::Franja;
    GESTTOT::Horario h;
    h[2] = Franja{QTime(9, 0), QTime(14, 0)};
    // One row per day, open or not; a closed day is a pair of empty strings, not of null times.
    const QVariantList m = OpcionesAvanzadas::MatrizHorario(h);
    ASSERT_EQ(m.size(), 7);
    EXPECT_EQ(m[2].toList(), (QVariantList{QTime(9, 0), QTime(14, 0)}));
    EXPECT_EQ(m[0].toList(), (QVariantList{QString(), QString()}));
    EXPECT_EQ(OpcionesAvanzadas::MatrizHorario(std::nullopt), OpcionesAvanzadas::MatrizHorario({}));

    // The texts of the grid back: a row is a day only when both cells are
    // times, as a user types them; a row with an empty cell is closed.
    const QVariantList textos{
        QVariantList{u"08:00"_s, u"20:00"_s},
        QVariantList{u"09:00"_s, QString()},
        QVariantList{u"9:30"_s, u"14:00"_s},
        QVariantList{u"0830"_s, u"1400"_s},
        QVariantList{u"830"_s, u" 14:05 "_s},
        QVariantList{QString(), u"  "_s},
    };
    // A row of -1 says that no cell was refused. The matrix has six rows, so the seventh day has
    // none and is read as closed.
    const OpcionesAvanzadas::LecturaHorario leido = OpcionesAvanzadas::HorarioDeMatriz(textos);
    EXPECT_EQ(leido.fila, -1);
    EXPECT_EQ(leido.horario[0], (Franja{QTime(8, 0), QTime(20, 0)}));
    EXPECT_FALSE(leido.horario[1]);
    EXPECT_EQ(leido.horario[2], (Franja{QTime(9, 30), QTime(14, 0)}));
    EXPECT_EQ(leido.horario[3], (Franja{QTime(8, 30), QTime(14, 0)}));
    EXPECT_EQ(leido.horario[4], (Franja{QTime(8, 30), QTime(14, 5)}));
    EXPECT_FALSE(leido.horario[5]);
    EXPECT_FALSE(leido.horario[6]);

    // Any other text is no time: the reading stops at the first such cell
    // rather than dropping the day.
    for (const QString &malo :
         {u"25:00"_s, u"abc"_s, u"9:5"_s, u"12:60"_s, u"08300"_s, u"-1:00"_s, u"8.30"_s}) {
        // The bad text is in the second cell of row 1 and in the first of row 2. Counting from 0,
        // the answer 1, 1 shows that the reading goes row by row and reports the first bad cell,
        // not the last.
        const QVariantList matriz{QVariantList{u"08:00"_s, u"20:00"_s},
                                  QVariantList{u"09:00"_s, malo},
                                  QVariantList{malo, u"10:00"_s}};
        const OpcionesAvanzadas::LecturaHorario l = OpcionesAvanzadas::HorarioDeMatriz(matriz);
        EXPECT_EQ(l.fila, 1) << malo.toStdString();
        EXPECT_EQ(l.columna, 1) << malo.toStdString();
    }
}
