/*
 * Exercises recordsets opened on a whole table, mostly PLUSES through one of its indexes: seeking,
 * moving, adding, editing, deleting, bookmarks, clones, value conversion and error numbers. An
 * index has to be set before Seek, and from then on it also decides the order of the moves. The
 * fixture adds its rows out of key order, so that index order and insertion order can be told
 * apart. Several tests write to the table in the middle of a walk, which must then carry on from
 * the current key.
 */
#include "BasePrueba.h"

using namespace Qt::StringLiterals;

namespace {

class RecordsetTabla : public BasePrueba
{
protected:
    void SetUp() override
    {
        BasePrueba::SetUp();
        // Section 1 holds codes 10, 20, 30; section 2 holds 5 and 15.
        anadir({{1, 20, "B", 200},
                {2, 15, "E", 150},
                {1, 10, "A", 100},
                {2, 5, "D", 50},
                {1, 30, "C", 300}});
    }
};

// One Seek and its expected outcome. seccion and codigo are read only when hallado is true, eof
// and bof only when it is false; the other pair is filler.
struct CasoSeek
{
    const char16_t *comparacion;
    QVariantList clave;
    bool hallado;
    int seccion; // of the record found
    int codigo;
    bool eof; // where a failed seek leaves the recordset
    bool bof;
};

// GoogleTest finds this function by the argument's namespace and uses it to name the case in its
// messages, for example ">= (1,25)". Without it the struct would be shown as raw bytes.
void PrintTo(const CasoSeek &c, std::ostream *os)
{
    QStringList k;
    for (const QVariant &v : c.clave)
        k << v.toString();
    *os << QString::fromUtf16(c.comparacion).toStdString() << " (" << k.join(u',').toStdString()
        << ")";
}

// Joins the table fixture with the parameter, so each case runs on a newly filled database.
class SeekCompuesto : public RecordsetTabla, public ::testing::WithParamInterface<CasoSeek>
{
};

TEST_P(SeekCompuesto, EncuentraElRegistroDelIndice)
{
    const CasoSeek &c = GetParam();
    // Table and index are written in lower case, so every case also depends on names being matched
    // without regard to case.
    Recordset rs = db.OpenRecordset(u"pluses"_s);
    rs.setIndex(u"primarykey"_s);
    rs.Seek(c.comparacion, c.clave);
    EXPECT_EQ(rs.NoMatch(), !c.hallado);
    if (c.hallado) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs[u"SECCION"].toInt(), c.seccion);
        EXPECT_EQ(rs[u"CODPLU"].toInt(), c.codigo);
    } else {
        // A failed seek leaves no current record. The side depends on the direction of the search:
        // "=", ">=" and ">" end at Eof, "<=" and "<" at Bof.
        EXPECT_EQ(rs.Eof(), c.eof);
        EXPECT_EQ(rs.Bof(), c.bof);
        EXPECT_THROW(rs[u"CODPLU"].Value(), ErrorBD);
    }
}

// The keys in order are (1,10), (1,20), (1,30), (2,5) and (2,15). So ">" (1,30) crosses into
// section 2 and finds (2,5), and "<" (2,5) goes back to (1,30). With the section alone, every
// record of section 1 equals the key 1: ">" skips them all to (2,5), while "<=" takes the last of
// them, (1,30).
INSTANTIATE_TEST_SUITE_P(Operadores,
                         SeekCompuesto,
                         ::testing::Values(
                             // "=" found, between two keys, before the first, after the last
                             CasoSeek{u"=", {1, 20}, true, 1, 20, false, false},
                             CasoSeek{u"=", {1, 25}, false, 0, 0, true, false},
                             CasoSeek{u"=", {0, 1}, false, 0, 0, true, false},
                             CasoSeek{u"=", {9, 1}, false, 0, 0, true, false},
                             // ">=" and ">" find the first key at or after the one sought
                             CasoSeek{u">=", {1, 20}, true, 1, 20, false, false},
                             CasoSeek{u">=", {1, 25}, true, 1, 30, false, false},
                             CasoSeek{u">=", {0, 0}, true, 1, 10, false, false},
                             CasoSeek{u">=", {2, 16}, false, 0, 0, true, false},
                             CasoSeek{u">", {1, 20}, true, 1, 30, false, false},
                             CasoSeek{u">", {1, 30}, true, 2, 5, false, false},
                             CasoSeek{u">", {2, 15}, false, 0, 0, true, false},
                             // "<=" and "<" find the last key at or before it
                             CasoSeek{u"<=", {1, 20}, true, 1, 20, false, false},
                             CasoSeek{u"<=", {1, 25}, true, 1, 20, false, false},
                             CasoSeek{u"<=", {9, 9}, true, 2, 15, false, false},
                             CasoSeek{u"<=", {1, 5}, false, 0, 0, false, true},
                             CasoSeek{u"<", {2, 5}, true, 1, 30, false, false},
                             CasoSeek{u"<", {1, 10}, false, 0, 0, false, true},
                             // fewer values than index fields compare on those alone
                             CasoSeek{u"=", {2}, true, 2, 5, false, false},
                             CasoSeek{u">", {1}, true, 2, 5, false, false},
                             CasoSeek{u"<=", {1}, true, 1, 30, false, false},
                             // a text key is converted as the field's type asks
                             CasoSeek{u"=", {u"1"_s, u"30"_s}, true, 1, 30, false, false}));

TEST_F(RecordsetTabla, SeekYMoveNextSiguenElOrdenDelIndice)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    // No record has the key (1,15), so the walk starts at the next one, (1,20), and goes on into
    // section 2.
    rs.Seek(u">=", 1, 15);
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{20, 30, 5, 15}));
    rs.Seek(u"<=", 2, 5);
    QList<int> atras;
    for (; !rs.Bof(); rs.MovePrevious())
        atras << rs[u"CODPLU"].toInt();
    EXPECT_EQ(atras, (QList<int>{5, 30, 20, 10}));
    // After the last record, MovePrevious comes back to it.
    rs.MoveLast();
    // The first MoveNext past the last record is allowed and sets Eof; another one from there
    // throws.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.MoveNext(), ErrorBD);
    rs.MovePrevious();
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 15);
}

TEST_F(RecordsetTabla, SinIndiceNoHaySeekYElOrdenEsElDeAlta)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    // Opening a table selects no index, not even PrimaryKey, so Seek fails with 3019 until one is
    // set.
    EXPECT_EQ(rs.Index(), QString());
    EXPECT_EQ(codigosHastaElFinal(rs), (QList<int>{20, 15, 10, 5, 30}));
    EXPECT_EQ(numeroDeError([&] { rs.Seek(u"=", 1, 10); }), 3019);
    EXPECT_THROW(rs.setIndex(u"NOEXISTE"_s), ErrorBD);
}

TEST_F(RecordsetTabla, AltaLuegoSeekYLaPosicionNoCambia)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    // The new code 25 will fall between this record and 30, which makes the later MoveNext show
    // whether the order is refreshed.
    rs.Seek(u"=", 1, 20);
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), Recordset::dbEditAdd);
    EXPECT_EQ(rs[u"PRECIO"].toInt(), 0) << "a new record starts with the field defaults";
    rs[u"SECCION"] = 1;
    rs[u"CODPLU"] = 25;
    rs[u"NOMPLU"] = u"Nuevo"_s;
    rs.Update();
    // The record current before AddNew stays current; the next move sees
    // the new one in its place.
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 20);
    rs.MoveNext();
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 25);
    // Update does not move to the added record, so LastModified is the way to reach it without
    // knowing its key.
    rs.setBookmark(rs.LastModified());
    EXPECT_EQ(rs[u"NOMPLU"].toString(), u"Nuevo"_s);
    rs.Seek(u"=", 1, 25);
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs[u"NOMPLU"].toString(), u"Nuevo"_s);
}

TEST_F(RecordsetTabla, EdicionDelRegistroActual)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", 1, 10);
    rs.Edit();
    rs[u"PRECIO"] = 111;
    EXPECT_EQ(rs[u"PRECIO"].toInt(), 111) << "a pending edit reads its own values";
    rs.Update();
    EXPECT_EQ(rs[u"PRECIO"].toInt(), 111);
    // Changing the key moves the record to its new place in the order.
    rs.Edit();
    // The key goes from (1,10) to (1,99), now the last of section 1. The recordset follows the
    // record there, so the next one is in section 2, not code 20.
    rs[u"CODPLU"] = 99;
    rs.Update();
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 99);
    rs.MoveNext();
    EXPECT_EQ(rs[u"SECCION"].toInt(), 2);
    // A move drops a pending edit without saving it.
    rs.Edit();
    rs[u"PRECIO"] = 7;
    // The pending change is on (2,5), whose stored price is 50. The Seek below returns to that
    // record to show that the 7 was not saved.
    rs.MovePrevious();
    EXPECT_EQ(rs.EditMode(), Recordset::dbEditNone);
    rs.Seek(u"=", 2, 5);
    EXPECT_EQ(rs[u"PRECIO"].toInt(), 50);
    // CancelUpdate keeps the stored values.
    rs.Edit();
    rs[u"PRECIO"] = 7;
    rs.CancelUpdate();
    EXPECT_EQ(rs[u"PRECIO"].toInt(), 50);
    // Without Edit a field cannot be written.
    EXPECT_EQ(numeroDeError([&] { rs[u"PRECIO"] = 8; }), 3020);
}

TEST_F(RecordsetTabla, BorrarYMoverSigueDesdeElBorrado)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", 1, 20);
    // The position stays where (1,20) was. Its fields can no longer be read, but the moves still
    // work from its key: forward to 30, and from there back to 10.
    rs.Delete();
    EXPECT_EQ(numeroDeError([&] { rs[u"CODPLU"].Value(); }), 3167);
    rs.MoveNext();
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 30);
    rs.MovePrevious();
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 10);
    EXPECT_EQ(rs.RecordCount(), 4);
    // Deleting every record while walking leaves an empty table.
    rs.MoveFirst();
    // MoveNext after Delete goes to the record that followed the deleted one, so the loop takes
    // the four that remain one by one and none is skipped.
    while (!rs.Eof()) {
        rs.Delete();
        rs.MoveNext();
    }
    EXPECT_EQ(rs.RecordCount(), 0);
    rs.setIndex(u"PrimaryKey"_s);
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_THROW(rs.MoveFirst(), ErrorBD);
}

TEST_F(RecordsetTabla, RecorridoConEscriturasIntercaladasNoPierdeNiRepiteRegistros)
{
    // Writes on the connection stop the walking statement; the walk goes on
    // from the current key and sees what was written after it.
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    // The additions go through a second recordset so that they do not disturb the position or edit
    // state of rs.
    Recordset otro = db.OpenRecordset(u"PLUSES"_s);
    QList<int> vistos;
    for (; !rs.Eof(); rs.MoveNext()) {
        vistos << rs[u"CODPLU"].toInt();
        // rs now stands on (1,20), so 40 lands ahead of the walk and 1 behind it.
        if (vistos.size() == 2) {
            otro.AddNew();
            otro[u"SECCION"] = 1;
            otro[u"CODPLU"] = 40; // after the current key: seen
            otro.Update();
            otro.AddNew();
            otro[u"SECCION"] = 1;
            otro[u"CODPLU"] = 1; // before it: not seen
            otro.Update();
            // Rewrites every row without changing the order, since PRECIO is in no index.
            db.Execute(u"UPDATE PLUSES SET PRECIO=PRECIO+1"_s);
        }
    }
    EXPECT_EQ(vistos, (QList<int>{10, 20, 30, 40, 5, 15}));
}

TEST_F(RecordsetTabla, IndiceConClavesRepetidasYNulasSeRecorreEntero)
{
    // Section 1 now has two records without a name and three whose names compare equal, B, B and
    // b, so the index key alone no longer tells its records apart.
    anadir({{1, 40, "B", 0}, {1, 50, nullptr, 0}, {1, 60, nullptr, 0}, {1, 70, "b", 0}});
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"NOMBRE"_s);
    rs.Seek(u"=", 1, QVariant());
    EXPECT_TRUE(rs.NoMatch()) << "Null equals nothing";
    rs.MoveFirst();
    QList<int> orden;
    Recordset escritor = db.OpenRecordset(u"PLUSES"_s);
    for (; !rs.Eof(); rs.MoveNext()) {
        orden << rs[u"CODPLU"].toInt();
        // A write after every record makes each move ask from the key,
        // Null and repeated names included.
        db.Execute(u"UPDATE PLUSES SET PRECIO=1 WHERE CODPLU=?"_s, {orden.last()});
    }
    // Null names come first (50, 60), then A (10), the three equal names in the order they were
    // added (20, 40, 70) and C (30); section 2 follows with D (5) and E (15).
    EXPECT_EQ(orden, (QList<int>{50, 60, 10, 20, 40, 70, 30, 5, 15}));
    QList<int> atras;
    for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious()) {
        // Prepending turns the backward walk into forward order, so it can be compared with orden;
        // the first element is the record just read.
        atras.prepend(rs[u"CODPLU"].toInt());
        db.Execute(u"UPDATE PLUSES SET PRECIO=2 WHERE CODPLU=?"_s, {atras.first()});
    }
    EXPECT_EQ(atras, orden);
}

TEST_F(RecordsetTabla, MarcasYClones)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", 1, 30);
    const Recordset::Marca marca = rs.Bookmark();
    rs.MoveFirst();
    Recordset clon = rs.Clone();
    EXPECT_EQ(clon.Index(), u"PrimaryKey"_s);
    EXPECT_EQ(clon[u"CODPLU"].toInt(), 10) << "a clone starts on the same record";
    clon.MoveNext();
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 10) << "and moves on its own";
    // The mark was taken from rs but is valid in its clone too.
    clon.setBookmark(marca);
    EXPECT_EQ(clon[u"CODPLU"].toInt(), 30);
    rs.setBookmark(marca);
    // Both recordsets share the mark, so after this delete the clone cannot go to it either and
    // gets 3159.
    rs.Delete();
    EXPECT_EQ(numeroDeError([&] { clon.setBookmark(marca); }), 3159);
}

TEST_F(RecordsetTabla, NuloFechasYSiNoVanYVuelven)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", 1, 10);
    const QDateTime alta(QDate(2024, 2, 29), QTime(23, 59, 58));
    rs.Edit();
    rs[u"NOMPLU"] = QVariant();
    rs[u"ALTA"] = alta;
    rs[u"MDF_PRE"] = true;
    rs.Update();
    // Read through another recordset, so the values come from the table and not from the one that
    // wrote them.
    Recordset otro = db.OpenRecordset(u"SELECT * FROM PLUSES WHERE CODPLU=10"_s);
    EXPECT_TRUE(otro[u"NOMPLU"].isNull());
    EXPECT_EQ(otro[u"NOMPLU"].toString(), QString());
    EXPECT_EQ(otro[u"ALTA"].Value(), QVariant(alta));
    EXPECT_EQ(otro[u"MDF_PRE"].Value(), QVariant(true));
    EXPECT_TRUE(otro[u"CodBarExt"].isNull());
    // Stored as the design fixes: dates as sortable text, yes/no as 0/1.
    Recordset crudo =
        db.OpenRecordset(u"SELECT ALTA || '', MDF_PRE + 0 FROM PLUSES WHERE CODPLU=10"_s);
    // The query wraps both columns in expressions, which carry no declared type, so the stored
    // text and number show through without conversion to a date or a boolean.
    EXPECT_EQ(crudo.Fields(0).toString(), u"2024-02-29 23:59:58"_s);
    EXPECT_EQ(crudo.Fields(1).toInt(), 1);
}

TEST_F(RecordsetTabla, AsignarConvierteComoElMotorOFalla)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.AddNew();
    rs[u"SECCION"] = u" 3 "_s;
    rs[u"CODPLU"] = 2.5; // half to even
    rs[u"NOMPLU"] = 12345;
    // Conversion happens on assignment, so the converted values can be read back while the record
    // is still pending. This record is never saved.
    EXPECT_EQ(rs[u"SECCION"].Value(), QVariant(qlonglong(3)));
    EXPECT_EQ(rs[u"CODPLU"].Value(), QVariant(qlonglong(2)));
    EXPECT_EQ(rs[u"NOMPLU"].Value(), QVariant(u"12345"_s));
    // Gives the error number of a single assignment. The AddNew above is still pending, so a
    // failure comes from the field or the value and not from a missing Edit, which would be 3020.
    auto numero = [&](const char16_t *campo, const QVariant &v) {
        return numeroDeError([&] { rs[campo] = v; });
    };
    EXPECT_EQ(numero(u"PRECIO", u"doce"_s), 3421);
    EXPECT_EQ(numero(u"ALTA", u"ayer"_s), 3421);
    // NOMPLU is a VARCHAR(20): 21 characters are refused with 3163 and not cut short, while
    // exactly 20 fit.
    EXPECT_EQ(numero(u"NOMPLU", u"123456789012345678901"_s), 3163);
    EXPECT_EQ(numero(u"NOMPLU", u"12345678901234567890"_s), 0);
    EXPECT_EQ(numero(u"NADA", 1), 3265);
    EXPECT_EQ(rs[u"nomplu"].Name(), u"NOMPLU"_s);
    EXPECT_EQ(rs[u"nomplu"].Size(), 20);
}

TEST_F(RecordsetTabla, ErroresConSuNumero)
{
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.AddNew();
    rs[u"SECCION"] = 1;
    rs[u"CODPLU"] = 10;
    // The key (1,10) is already taken, so the unique index refuses the record.
    EXPECT_EQ(numeroDeError([&] { rs.Update(); }), 3022);
    EXPECT_EQ(rs.EditMode(), Recordset::dbEditAdd) << "a failed Update keeps the pending record";
    rs.CancelUpdate();
    rs.AddNew();
    rs[u"SECCION"] = 1;
    // CODPLU was left without a value and is NOT NULL, so this Update fails with 3314 before any
    // question of duplicates.
    EXPECT_EQ(numeroDeError([&] { rs.Update(); }), 3314);
    rs.CancelUpdate();
    EXPECT_EQ(numeroDeError([&] { rs.Update(); }), 3020);
    rs.MoveLast();
    // Stepping off the last record is no error, but it leaves no current record, so Edit and
    // Delete then fail with 3021.
    EXPECT_EQ(numeroDeError([&] { rs.MoveNext(); }), 0);
    EXPECT_EQ(numeroDeError([&] { rs.Edit(); }), 3021);
    EXPECT_EQ(numeroDeError([&] { rs.Delete(); }), 3021);
    EXPECT_EQ(numeroDeError([&] { db.OpenRecordset(u"NOHAY"_s); }), 3078);
    EXPECT_EQ(
        numeroDeError([&] { db.OpenRecordset(u"PLUSES"_s, {}, Recordset::dbOpenTable).Close(); }),
        0);
    // PLUSES has no (9,9), so the foreign key refuses the stock row.
    EXPECT_EQ(numeroDeError([&] { db.Execute(u"INSERT INTO STOCK VALUES (9, 9, 1)"_s); }), 3201);
    rs.Close();
    EXPECT_EQ(numeroDeError([&] { rs.MoveFirst(); }), 3420);
}

TEST_F(RecordsetTabla, BorrarEnCascadaYContarAfectados)
{
    EXPECT_EQ(db.Execute(u"INSERT INTO STOCK VALUES (?, ?, ?)"_s, {1, 10, 4}), 1);
    EXPECT_EQ(db.RecordsAffected(), 1);
    // Execute returns the number of rows changed, here the three records of section 1.
    EXPECT_EQ(db.Execute(u"UPDATE PLUSES SET PRECIO=0 WHERE SECCION=?"_s, {1}), 3);
    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.setIndex(u"PrimaryKey"_s);
    rs.Seek(u"=", 1, 10);
    // Deleting through the recordset must also set off the cascade of the foreign key, which
    // removes the stock row (1, 10, 4).
    rs.Delete();
    Recordset stock = db.OpenRecordset(u"STOCK"_s);
    EXPECT_EQ(stock.RecordCount(), 0);
}

TEST_F(RecordsetTabla, ValoresDeUsuarioSeEnlazanNoSeEmpalman)
{
    // Pasted into the SQL text, this name would close the literal and start a second statement.
    // Bound as a value it is stored, and found again, character for character.
    const QString nombre = u"x'); DROP TABLE PLUSES; --"_s;
    db.Execute(u"UPDATE PLUSES SET NOMPLU=? WHERE CODPLU=?"_s, {nombre, 10});
    Recordset rs = db.OpenRecordset(u"SELECT NOMPLU FROM PLUSES WHERE NOMPLU=?"_s, {nombre});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs[u"NOMPLU"].toString(), nombre);
    // The whole text is refused before its first statement runs, which is why the five records are
    // still there below.
    EXPECT_EQ(numeroDeError([&] { db.Execute(u"DELETE FROM PLUSES; DELETE FROM STOCK"_s); }), 3142)
        << "two statements in one text";
    EXPECT_EQ(db.OpenRecordset(u"PLUSES"_s).RecordCount(), 5);
}

} // namespace
