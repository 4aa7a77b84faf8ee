// The totals records of KLD scales read into inbox rows, and the row store.

#include "RegistrosTotales.h"
#include "BaseComm.h"
#include "Glob740Base.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace RegistrosTotales;

namespace {

// Fills the fields a case does not care about, so that the ones after them stay at their
// positions.
QByteArray ceros(int n)
{
    return QByteArray(n, '0');
}

// The arguments go weight, count, second amount, which is not the order of every record. Sumar
// keeps its default; a test that expects an adding row sets it afterwards.
FilaTotal fila(qint64 codi, qint64 imp, qint64 pes, qint32 con, qint64 sco, int hora = 0)
{
    FilaTotal f;
    f.Codi = codi;
    f.Hora = hora;
    f.Imp = imp;
    f.Pes = pes;
    f.Con = con;
    f.Sco = sco;
    return f;
}

struct CasoPLU
{
    const char *nombre;
    QByteArray dat;
    // True when one PLU was asked for by its code, where a row of zeros is a valid answer. False
    // for a block, where empty PLUs are not stored.
    bool todos;
    std::optional<FilaTotal> fila;
    // Code to ask from next, one past the one read, or -1 when the block list has ended.
    qint32 desde;
};

TEST(RegistrosTotales, RegistroDePLU)
{
    // code (7) amount (9) weight (9) count (5) unread (9) second amount (9)
    const QByteArray resto = "00001" + ceros(9) + "000000007";
    // A full record has 48 characters, and fields past the end of a shorter one read 0. The weight
    // loses its own sign and takes that of the amount: -150 with "000000300" gives -300, while 0
    // with "000-00300" gives 300. The empty PLU 40 stores no row but still returns 41; returning
    // -1 there would cut the block short.
    const CasoPLU casos[] = {
        {"code 0 in a range: the scale has no more", ceros(48), false, std::nullopt, -1},
        {"code 0 asked by code", ceros(48), true, fila(0, 0, 0, 0, 0), 1},
        {"a refund returns weight",
         "0000012"
         "-00000150"
         "000000300"
         "00001" +
             ceros(9) + "000000000",
         false,
         fila(12, -150, -300, 1, 0),
         13},
        {"the weight's own sign is dropped",
         "0000012"
         "000000000"
         "000-00300" +
             resto,
         true,
         fila(12, 0, 300, 1, 7),
         13},
        {"an empty PLU of a range stores nothing and moves on",
         "0000040" + ceros(41),
         false,
         std::nullopt,
         41},
        {"a count beyond 16 bits",
         "0000005"
         "000001000"
         "000000000"
         "99999",
         true,
         fila(5, 1000, 0, 99999, 0),
         6},
        {"a minus after a digit reads 0",
         "0000007"
         "0001-0150"
         "000000010"
         "00001",
         false,
         fila(7, 0, 10, 1, 0),
         8},
        {"a record cut short reads 0",
         "0000009"
         "000000250",
         false,
         fila(9, 250, 0, 0, 0),
         10},
    };
    for (const CasoPLU &c : casos) {
        SCOPED_TRACE(c.nombre);
        const LecturaPLU r = LeerPLU(c.dat, c.todos);
        // Compares the optionals themselves: "no row" and "a row of zeros" are different results.
        EXPECT_EQ(r.Fila, c.fila);
        EXPECT_EQ(r.Desde, c.desde);
    }
}

TEST(RegistrosTotales, GranTotalSegunTipoDeGrupo)
{
    // amount, weight, unread (5), count, unread (28), second amount in two parts
    const QByteArray dat = "000012345"
                           "-00000500" +
                           ceros(5) + "00042" + ceros(28) + "000000100" + ceros(5) + "000000023";
    // The second argument is the group type and the third becomes the row's code. Unlike in a PLU
    // record, the weight keeps its own sign: -500 beside a positive amount.
    EXPECT_EQ(LeerGranTotal(dat, 1, 7), fila(7, 12345, -500, 42, 0));
    // Type 4 reads the second amount as the sum of its two parts, 100 + 23; type 1 leaves it at 0.
    EXPECT_EQ(LeerGranTotal(dat, 4, 7), fila(7, 12345, -500, 42, 123));
}

TEST(RegistrosTotales, OperadorDepartamentoYHora)
{
    // slot, amount, count, unread (33), second amount: added into the row
    FilaTotal op = fila(0, -2500, 0, 3, 40);
    // Marks the row to be added to a stored one instead of replacing it; GuardarFila acts on it.
    // The slot "03" does not reach the row, whose Codi stays 0.
    op.Sumar = true;
    EXPECT_EQ(LeerOperador("03"
                           "-00002500"
                           "00003" +
                           ceros(33) + "000000040"),
              op);
    // number, amount, weight, count: replaced
    EXPECT_EQ(LeerDepartamentoHora("11"
                                   "000000900"
                                   "-00000750"
                                   "00002"),
              fila(11, 900, -750, 2, 0));
    // With just the number present, the row is still made and its amounts are 0.
    EXPECT_EQ(LeerDepartamentoHora("23"), fila(23, 0, 0, 0, 0));
}

struct CasoOpHora
{
    const char *nombre;
    QByteArray dat;
    // The list is over: slot 0, or one above the number of slots given to the reader.
    bool fin;
    int slot, hora;
    std::optional<FilaTotal> fila;
};

TEST(RegistrosTotales, OperadorPorHora)
{
    // A full record has 27 characters: slot, hour, amount, weight and count. An empty hour gives
    // no row but does not end the list, and a count alone is enough for a row. Slot 20 is the last
    // one accepted and 25 ends the reading.
    const CasoOpHora casos[] = {
        {"slot 0 ends the list", "00" + ceros(25), true, 0, 0, std::nullopt},
        {"a slot the group has not",
         "25"
         "10"
         "000000100" +
             ceros(14),
         true,
         0,
         0,
         std::nullopt},
        {"an empty hour",
         "03"
         "09" +
             ceros(23),
         false,
         3,
         9,
         std::nullopt},
        {"only a count",
         "03"
         "09" +
             ceros(18) + "00001",
         false,
         3,
         9,
         fila(0, 0, 0, 1, 0, 9)},
        {"a refund hour",
         "20"
         "17"
         "-00000300"
         "-00000100"
         "00001",
         false,
         20,
         17,
         fila(0, -300, -100, 1, 0, 17)},
        {"a count beyond 16 bits",
         "01"
         "00" +
             ceros(18) + "99999",
         false,
         1,
         0,
         fila(0, 0, 0, 99999, 0, 0)},
    };
    for (const CasoOpHora &c : casos) {
        SCOPED_TRACE(c.nombre);
        const LecturaOperadorHora r = LeerOperadorHora(c.dat, 20);
        EXPECT_EQ(r.Fin, c.fin);
        // Slot and hour have no meaning once the list has ended, so they are compared only before
        // that.
        if (!c.fin) {
            EXPECT_EQ(r.Slot, c.slot);
            EXPECT_EQ(r.Hora, c.hora);
        }
        EXPECT_EQ(r.Fila, c.fila);
    }
}

TEST(RegistrosTotales, CodigoDeRespuestaYColumnaDeOperador)
{
    // For kind 16 the code depends on whether one PLU or a block was asked for; for kind 17 it
    // depends on the group type, 1 or 4. A kind without totals gives 0.
    EXPECT_EQ(CodigoRespuesta(16, 1, true), 830);
    EXPECT_EQ(CodigoRespuesta(16, 1, false), 835);
    EXPECT_EQ(CodigoRespuesta(17, 1, false), 850);
    EXPECT_EQ(CodigoRespuesta(17, 4, false), 860);
    EXPECT_EQ(CodigoRespuesta(21, 4, false), 820);
    EXPECT_EQ(CodigoRespuesta(1, 1, false), 0);
    EXPECT_EQ(ColumnaOperador(1, 20), u"OP01_C"_s);
    EXPECT_EQ(ColumnaOperador(20, 20), u"OP20_C"_s);
    // Slots outside 1 to 20 give an empty name, which a caller must check before using it as a
    // column.
    for (int slot : {0, -1, 21, 99})
        EXPECT_TRUE(ColumnaOperador(slot, 20).isEmpty()) << slot;
}

// Each answer names what it answers: one for an earlier request is none.
TEST(RegistrosTotales, RespuestaALaPeticion)
{
    const struct
    {
        const char *nombre;
        int kind;
        bool todos;
        QByteArray dat;
        // Key of the request: a code, slot, department or hour. For kind 21 it is slot * 100 +
        // hour, so 309 is slot 3 at 9 hours.
        qint64 pedido;
        bool responde;
    } casos[] = {
        {"the PLU asked for", 16, true, "0000012" + ceros(41), 12, true},
        {"an earlier PLU", 16, true, "0000011" + ceros(41), 12, false},
        {"a PLU the scale does not hold", 16, true, ceros(48), 12, true},
        {"a block from the code asked", 16, false, "0000012" + ceros(41), 12, true},
        {"a block naming a later PLU", 16, false, "0000040" + ceros(41), 12, true},
        {"a block naming an earlier PLU", 16, false, "0000007" + ceros(41), 12, false},
        {"the end of the block list", 16, false, ceros(48), 12, true},
        {"the operator slot asked for", 18, true, "03" + ceros(56), 3, true},
        {"another operator slot", 18, true, "02" + ceros(56), 3, false},
        {"the department asked for", 19, true, "10" + ceros(23), 10, true},
        {"another department", 19, true, "09" + ceros(23), 10, false},
        {"the hour asked for", 20, true, "00" + ceros(23), 0, true},
        {"another hour", 20, true, "23" + ceros(23), 0, false},
        {"the slot and hour asked for", 21, true, "0309" + ceros(23), 309, true},
        {"a later slot and hour", 21, true, "0501" + ceros(23), 310, true},
        {"an earlier hour of the slot", 21, true, "0309" + ceros(23), 310, false},
        {"the end of the slot list", 21, true, "0000" + ceros(23), 310, true},
        {"the grand total has no key", 17, true, ceros(79), 1, true},
    };
    // A single PLU must match exactly or come back as code 0, "not held". Blocks and kind 21 skip
    // empty entries, so a later key is a good answer too: 501 answers 310, but 309 does not. Kinds
    // 18 to 20 need the exact key, and there 0 is an ordinary value, the hour of midnight.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Responde(c.kind, c.todos, c.dat, c.pedido), c.responde);
    }
    // Only the two leading digits form the number; the 56 zeros after them are not part of it.
    EXPECT_EQ(Numero("07" + ceros(56)), 7);
}

class FilasTotales : public BaseComm
{
protected:
    Recordset abrir(const QString &tabla)
    {
        Recordset rs;
        GLOB740::AbrirTabla(rs, tabla, u"Cols"_s);
        return rs;
    }
    // Writes the table as LINK/GRUPO/CODI, then IMP, PES, CON and SCO, with the rows joined by ";
    // ". One string thus checks both the values and the number of rows.
    QString filas(const QString &tabla)
    {
        QStringList r;
        // The rows are sorted by their key, as SQL promises no order without it. TOTOPHOR also
        // needs HORA, because one operator has a row for each hour.
        Recordset rs = db.OpenRecordset(u"SELECT * FROM %1 ORDER BY LINK, GRUPO, CODI%2"_s.arg(
                                            tabla, tabla == u"TOTOPHOR" ? u", HORA"_s : QString()),
                                        {});
        for (; !rs.Eof(); rs.MoveNext()) {
            QString s = u"%1/%2/%3"_s.arg(rs[u"LINK"].toInt())
                            .arg(rs[u"GRUPO"].toInt())
                            .arg(rs[u"CODI"].toLongLong());
            if (tabla == u"TOTOPHOR")
                s += u"/h%1"_s.arg(rs[u"HORA"].toInt());
            r << s + u" %1 %2 %3 %4"_s.arg(rs[u"IMP"].toLongLong())
                         .arg(rs[u"PES"].toLongLong())
                         .arg(rs[u"CON"].toLongLong())
                         .arg(rs[u"SCO"].toLongLong());
        }
        return r.join(u"; ");
    }
};

TEST_F(FilasTotales, ReemplazaOSumaSegunElTipo)
{
    // Another period's row of the same key stays apart.
    db.Execute(u"INSERT INTO TOTPLU (LINK, GRUPO, CODI, IMP, PES, CON, SCO)"
               " VALUES (3, 1, 12, 1, 1, 1, 1)"_s);
    Recordset plu = abrir(u"TOTPLU"_s);
    GuardarFila(plu, 1, fila(12, 500, 100, 2, 0), false);
    // Same group and code: the second row replaces the first whole, so the amount is 700 and not
    // 1200. Group 2 below gets a row of its own, and the row with LINK 3 is not touched, since new
    // rows go in with LINK 0.
    GuardarFila(plu, 1, fila(12, 700, 200, 3, 9), false);
    GuardarFila(plu, 2, fila(12, 1, 2, 3, 4), false);
    EXPECT_EQ(filas(u"TOTPLU"_s), u"0/1/12 700 200 3 9; 0/2/12 1 2 3 4; 3/1/12 1 1 1 1"_s);

    Recordset ope = abrir(u"TOTOPE"_s);
    FilaTotal op = fila(4, 100, 0, 1, 10);
    op.Sumar = true;
    GuardarFila(ope, 1, op, false);
    // Only the amount changes; the count of 1 and the second amount of 10 are sent again. The
    // stored row ends as 100 - 30 = 70, 1 + 1 = 2 and 10 + 10 = 20.
    op.Imp = -30;
    GuardarFila(ope, 1, op, false);
    EXPECT_EQ(filas(u"TOTOPE"_s), u"0/1/4 70 0 2 20"_s);

    Recordset oph = abrir(u"TOTOPHOR"_s);
    // The last argument makes the hour part of the key. Hour 9 is stored twice and keeps the later
    // 300, while hour 10 stays a separate row; without it the three rows would share one key.
    GuardarFila(oph, 1, fila(4, 100, 5, 1, 0, 9), true);
    GuardarFila(oph, 1, fila(4, 200, 5, 1, 0, 10), true);
    GuardarFila(oph, 1, fila(4, 300, 5, 1, 0, 9), true);
    EXPECT_EQ(filas(u"TOTOPHOR"_s), u"0/1/4/h9 300 5 1 0; 0/1/4/h10 200 5 1 0"_s);
}

} // namespace
