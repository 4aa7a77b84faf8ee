// Files of the oldest schema, with the rows such files hold, reach the
// current schema: old values outside a later rule are kept, and an
// upgraded file has the relations and queries of a new one.

#include "FicheroAntiguo.h"

namespace {

class FicheroViejo : public BaseNueva
{
protected:
    void SetUp() override
    {
        BaseNueva::SetUp();
        crear();
    }

    // The oldest schema, with the rows given.
    void envejecer(std::initializer_list<const char *> filas = {})
    {
        BaseDatos db = abrir();
        esquemaAntiguo(db);
        ejecutar(db, filas);
    }

    // The start-up's check on the file, which must pass without a word.
    void actualizar()
    {
        crear();
        EXPECT_TRUE(guion.preguntas().isEmpty()) << guion.textos().join(u'\n').toStdString();
        BaseDatos db = abrir();
        EXPECT_EQ(filas(db, u"PRAGMA integrity_check"_s), QStringList{u"ok"_s});
    }
};

// ---------------------------------------------------------------- MESS_R

struct CasoMESS_R
{
    const char *nombre;
    QVariant valor;
    bool reglaComoCheck; // a file whose rule was a CHECK, the row stored before it
};

void PrintTo(const CasoMESS_R &c, std::ostream *os)
{
    *os << c.nombre;
}

class ReglaMESS_R : public FicheroViejo, public ::testing::WithParamInterface<CasoMESS_R>
{
};

TEST_P(ReglaMESS_R, ElValorAntiguoSeQuedaYUnaEscrituraFueraDeRangoSeRechaza)
{
    const CasoMESS_R &c = GetParam();
    envejecer();
    {
        BaseDatos db = abrir();
        if (c.reglaComoCheck)
            definir(db,
                    u"BZAS"_s,
                    u"MESS_R"_s,
                    u"SMALLINT CHECK (\"MESS_R\" >= 0 AND \"MESS_R\" <= 100)"_s);
        db.Execute(u"PRAGMA ignore_check_constraints=ON"_s);
        db.Execute(u"INSERT INTO BZAS (SUGPO, NMBZA, RZSOCIAL, MESS_R) VALUES (1, 0, 'Uno', ?)"_s,
                   {c.valor});
        db.Execute(u"PRAGMA ignore_check_constraints=OFF"_s);
    }
    actualizar();
    BaseDatos db = abrir();
    Recordset rs = db.OpenRecordset(u"SELECT MESS_R, RZSOCIAL FROM BZAS"_s);
    EXPECT_EQ(rs.Fields(0).Value(), c.valor);
    EXPECT_EQ(rs.Fields(1).toString(), u"Uno"_s);
    rs.Close();
    // Another field of the same row can still be written.
    db.Execute(u"UPDATE BZAS SET RZSOCIAL='Otro'"_s);
    EXPECT_EQ(numeroDeError([&] { db.Execute(u"UPDATE BZAS SET MESS_R=250"_s); }), 3317);
    EXPECT_EQ(numeroDeError([&] {
                  db.Execute(u"INSERT INTO BZAS (SUGPO, NMBZA, MESS_R) VALUES (1, 1, 250)"_s);
              }),
              3317);
    EXPECT_EQ(numeroDeError([&] { db.Execute(u"UPDATE BZAS SET MESS_R=-1"_s); }), 3317);
    db.Execute(u"UPDATE BZAS SET MESS_R=100"_s);
    db.Execute(u"INSERT INTO BZAS (SUGPO, NMBZA, MESS_R) VALUES (1, 2, 0)"_s);
    db.Execute(u"INSERT INTO BZAS (SUGPO, NMBZA, MESS_R) VALUES (1, 3, NULL)"_s);
}

const CasoMESS_R casosMESS_R[] = {
    {"cero", 0, false},
    {"cien", 100, false},
    {"doscientos_cincuenta", 250, false},
    {"vacio", QVariant(), false},
    {"doscientos_cincuenta_bajo_check", 250, true},
    {"cero_bajo_check", 0, true},
};

INSTANTIATE_TEST_SUITE_P(Valores,
                         ReglaMESS_R,
                         ::testing::ValuesIn(casosMESS_R),
                         [](const auto &caso) { return std::string(caso.param.nombre); });

// ---------------------------------------------------------------- relations and queries

// The relations of the stock tables and the columns of the document line
// queries, as the schema's reference gives them: each relation with its
// foreign table and fields, the table and fields it refers to, and its
// cascades; each query's columns in order, the row key "__fila__" last.
const QStringList kRelaciones{
    u"ALBA_CAB(Almacen) AlmAlb -> ALMACEN(CODALM) update CASCADE delete NO ACTION"_s,
    u"ALBA_LIN(NUMALB) AlbLin -> ALBA_CAB(NUMALB) update NO ACTION delete CASCADE"_s,
    u"GRUPOS(Almacen) AlmGpo -> ALMACEN(CODALM) update CASCADE delete NO ACTION"_s,
    u"MovsAlm(CODALM) AlmAlm -> ALMACEN(CODALM) update CASCADE delete CASCADE"_s,
    u"MovsAlm(SECCION,CODIGO) AlmPlu -> PLUSES(SECCION,CODPLU) update CASCADE delete CASCADE"_s,
    u"PEDI_CAB(AlmDestino) AlmPedDst -> ALMACEN(CODALM) update CASCADE delete NO ACTION"_s,
    u"PEDI_CAB(Almacen) AlmPed -> ALMACEN(CODALM) update CASCADE delete NO ACTION"_s,
};

const std::pair<const char16_t *, const char16_t *> kConsultas[] = {
    {u"QLININV", u"NUMINV SECCION CODIGO NOMPLU UNIDS PESO COSTE IMPORTE CADA __fila__"},
    {u"QLINPED",
     u"NUMPED SECCION CODIGO NOMPLU UNIDS PESO SERV_UNI SERV_PES IMPORTE CADA __fila__"},
    {u"QLINALB", u"NUMALB SECCION CODIGO NOMPLU UNIDS PESO COSTE IMPORTE CADA __fila__"},
};

// The relations of the stock tables as the file holds them.
QStringList relaciones(BaseDatos &db)
{
    QStringList v;
    for (const char16_t *t :
         {u"ALBA_CAB", u"ALBA_LIN", u"GRUPOS", u"MovsAlm", u"PEDI_CAB", u"PEDI_LIN", u"PLUSES"}) {
        const QString tabla = QString::fromUtf16(t);
        if (!db.ExisteTabla(tabla))
            continue;
        // One row per field of a relation, in the relation's field order.
        Recordset f = db.OpenRecordset(u"PRAGMA foreign_key_list(\"%1\")"_s.arg(tabla));
        std::map<int, QStringList> porId; // id -> from, parent, to, update, delete
        for (; !f.Eof(); f.MoveNext()) {
            QStringList &r = porId[f[u"id"].toInt()];
            if (r.isEmpty())
                r = {QString(),
                     f[u"table"].toString(),
                     QString(),
                     f[u"on_update"].toString(),
                     f[u"on_delete"].toString()};
            r[0] += (r[0].isEmpty() ? u""_s : u","_s) + f[u"from"].toString();
            r[2] += (r[2].isEmpty() ? u""_s : u","_s) + f[u"to"].toString();
        }
        const QString sql =
            db.OpenRecordset(u"SELECT sql FROM sqlite_schema WHERE name=?"_s, {tabla})
                .Fields(0)
                .toString();
        for (const auto &[id, r] : porId) {
            // The relation's name: the CONSTRAINT whose key lists its fields.
            QString nombre;
            static const QRegularExpression re(
                u"CONSTRAINT\\s+\"([^\"]+)\"\\s+FOREIGN KEY\\s*\\(([^)]*)\\)"_s);
            for (auto m = re.globalMatch(sql); m.hasNext();) {
                const auto x = m.next();
                if (QString(x.captured(2)).remove(u'"').remove(u' ') == r[0])
                    nombre = x.captured(1);
            }
            v << u"%1(%2) %3 -> %4(%5) update %6 delete %7"_s.arg(
                tabla, r[0], nombre, r[1], r[2], r[3], r[4]);
        }
    }
    v.sort();
    return v;
}

QStringList columnas(BaseDatos &db, const QString &consulta)
{
    QStringList v;
    Recordset c = db.OpenRecordset(u"PRAGMA table_info(\"%1\")"_s.arg(consulta));
    for (; !c.Eof(); c.MoveNext())
        v << c[u"name"].toString();
    return v;
}

void comprobarRelacionesYConsultas(BaseDatos &db)
{
    EXPECT_EQ(relaciones(db), kRelaciones);
    for (const auto &[consulta, esperadas] : kConsultas)
        EXPECT_EQ(columnas(db, QString::fromUtf16(consulta)),
                  QString::fromUtf16(esperadas).split(u' '))
            << QString::fromUtf16(consulta).toStdString();
}

TEST_F(FicheroViejo, UnFicheroNuevoTieneLasRelacionesYConsultasDeReferencia)
{
    BaseDatos db = abrir();
    comprobarRelacionesYConsultas(db);
}

TEST_F(FicheroViejo, UnFicheroActualizadoTieneLasMismas)
{
    envejecer({
        "INSERT INTO ALBA_CAB (NUMALB) VALUES (1)",
        "INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, COSTE) VALUES (1, 1, 10, 5)",
        "INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, COSTE) VALUES (1, 1, 11, 6)",
        // lines whose note is gone
        "INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, COSTE) VALUES (7, 1, 10, 7)",
        "INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, COSTE) VALUES (8, 1, 10, 8)",
    });
    {
        BaseDatos db = abrir();
        EXPECT_NE(relaciones(db), kRelaciones) << "the old file must lack them";
    }
    actualizar();
    BaseDatos db = abrir();
    comprobarRelacionesYConsultas(db);
    EXPECT_EQ(filas(db, u"SELECT NUMALB, CODIGO, COSTE FROM QLINALB ORDER BY CODIGO"_s),
              (QStringList{u"1|10|5"_s, u"1|11|6"_s}));
    // Deleting the note deletes its lines, as the delivery-note delete expects.
    db.Execute(u"DELETE FROM ALBA_CAB WHERE NUMALB=1"_s);
    EXPECT_EQ(filas(db, u"SELECT count(*) FROM ALBA_LIN"_s), QStringList{u"0"_s});
}

TEST_F(FicheroViejo, LasLineasSeEditanPorSuConsulta)
{
    BaseDatos db = abrir();
    ejecutar(db,
             {"INSERT INTO ALBA_CAB (NUMALB) VALUES (3)",
              "INSERT INTO ALBA_LIN (NUMALB, SECCION, CODIGO, UNIDS, COSTE) VALUES (3, 1, 10, 2, "
              "40)"});
    Recordset rs = db.OpenRecordset(u"SELECT * FROM QLINALB WHERE NUMALB=3"_s);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).Name(), u"NUMALB"_s) << "the row key is no field of the recordset";
    rs.Edit();
    rs[u"UNIDS"] = 5;
    rs.Update();
    EXPECT_EQ(filas(db, u"SELECT UNIDS FROM ALBA_LIN WHERE NUMALB=3"_s), QStringList{u"5"_s});
}

} // namespace
