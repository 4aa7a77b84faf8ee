// What the group records read from the database: the operator text, the
// department names, label formats and their text sets, and the PLUs of a
// PLU-totals reception.

#include "BaseComm.h"
#include "Glob740Base.h"
#include "RegistrosGrupo.h"

#include <QVariantHash>

using namespace Qt::StringLiterals;
using namespace RegistrosGrupo;

namespace {

// Runs the readers of RegistrosGrupo straight against the rows each test inserts through `db`,
// with no device involved. Two tests also compare GLOB740::TablasAbiertas before and after the
// reads, so a table left open shows up as a failure.
class LecturasGrupo : public BaseComm
{
protected:
    // Stands in for a group's row. The hash is captured by value because callers pass temporaries;
    // a field left out yields an invalid QVariant.
    static Fila fila(const QVariantHash &campos)
    {
        return [campos](const QString &c) { return campos.value(c); };
    }
};

TEST_F(LecturasGrupo, TextoDeOperadores)
{
    // Operator 8 has seventeen characters with the Ñ as the fifteenth, so one name tests both the
    // folding and the cut.
    db.Execute(u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (7, 'Ana María'), "
               "(8, 'ABCDEFGHIJKLMNÑOP')"_s);
    QString texto;
    const int abiertas = GLOB740::TablasAbiertas;
    // OP01_T is left out and must read as flag 0.
    TextoOperadores(texto,
                    fila({{u"OP01_C"_s, 7},
                          {u"OP02_C"_s, 0},
                          {u"OP02_T"_s, true},
                          {u"OP03_C"_s, 99},
                          {u"OP04_C"_s, 8},
                          {u"OP04_T"_s, false},
                          {u"OP20_C"_s, 7},
                          {u"OP20_T"_s, true}}));
    EXPECT_EQ(GLOB740::TablasAbiertas, abiertas);
    // Twenty lines that each end in CR LF split into 21 pieces; dropping the empty last one leaves
    // slot n at index n - 1.
    QStringList lineas = texto.split(u"\r\n"_s);
    ASSERT_EQ(lineas.size(), 21);
    EXPECT_TRUE(lineas.takeLast().isEmpty()) << "every line ends with CR LF";
    const QString vacio = QString(16, u' ') + u'0';
    EXPECT_EQ(lineas[0], u"Ana Maria       0"_s);
    EXPECT_EQ(lineas[1], QString(16, u' ') + u'1') << "an empty slot keeps its flag";
    EXPECT_EQ(lineas[2], vacio) << "a code without an operator";
    EXPECT_EQ(lineas[3], u"ABCDEFGHIJKLMN\\O0"_s) << "seventeen characters cut to sixteen";
    for (int n = 4; n < 19; ++n)
        EXPECT_EQ(lineas[n], vacio) << n;
    EXPECT_EQ(lineas[19], u"Ana Maria       1"_s);
}

TEST_F(LecturasGrupo, NombresDeDepartamentos)
{
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (2, 'Dos')"_s);
    // Department 3 has a Null name and department 2 belongs to section 2, so both must come out
    // empty for section 1.
    db.Execute(u"INSERT INTO DEPTS (SECCION, NUMDEP, NomDep) VALUES (1, 1, 'Frutería'), "
               "(1, 3, NULL), (1, 20, 'Veinte'), (2, 2, 'Otra')"_s);
    // The old entry must go: the reader replaces the list instead of adding to it.
    QStringList nombres{u"de antes"_s};
    NombresDepartamentos(fila({{u"TIPO"_s, 4}, {u"SECCION"_s, 1}}), nombres);
    QStringList esperados(20, QString());
    esperados[0] = u"Frutería"_s;
    esperados[19] = u"Veinte"_s;
    EXPECT_EQ(nombres, esperados);
    // Type 1 has ten departments, so the list shrinks from twenty and department 20 drops out.
    NombresDepartamentos(fila({{u"TIPO"_s, 1}, {u"SECCION"_s, 1}}), nombres);
    EXPECT_EQ(nombres, esperados.mid(0, 10));
}

TEST_F(LecturasGrupo, FormatosYJuegosDeTextos)
{
    db.Execute(u"INSERT INTO ETIQUETAS (NUMETQ, CAMPOS, SETTXT) VALUES (5, 'cinco', 'A'), "
               "(6, NULL, 'B'), (7, 'siete', NULL), (8, 'ocho', '3')"_s);
    db.Execute(
        u"INSERT INTO TEXTOSETQ (CODSET, Texto) VALUES ('A', 'Uno\r\nDos'), ('3', 'Tres')"_s);
    const int abiertas = GLOB740::TablasAbiertas;
    // A marker that shows whether TextoFormato wrote to the set. Without a usable format it must
    // stay, even for format 6, whose row names set B.
    QString juego = u"X"_s;
    EXPECT_EQ(TextoFormato(QVariant(), juego), QString());
    EXPECT_EQ(TextoFormato(4, juego), QString());
    EXPECT_EQ(TextoFormato(6, juego), QString()) << "a format without fields";
    EXPECT_EQ(juego, u"X"_s);
    EXPECT_EQ(TextoFormato(5, juego), u"cinco"_s);
    EXPECT_EQ(juego, u"A"_s);
    EXPECT_EQ(TextosJuego(juego), std::optional<QString>(u"Uno\r\nDos"_s));
    EXPECT_EQ(TextoFormato(8, juego), u"ocho"_s);
    EXPECT_EQ(TextosJuego(juego), std::optional<QString>(u"Tres"_s));
    // `juego` still holds 3 from format 8 here, which proves that a Null set clears the earlier
    // value.
    EXPECT_EQ(TextoFormato(7, juego), u"siete"_s);
    EXPECT_EQ(juego, QString()) << "a format without a set";
    EXPECT_EQ(TextosJuego(juego), std::nullopt);
    EXPECT_EQ(TextosJuego(u"Z"_s), std::nullopt);
    EXPECT_EQ(GLOB740::TablasAbiertas, abiertas);
}

TEST_F(LecturasGrupo, ConsultaPorBarras)
{
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (2, 'Dos')"_s);
    // PLU 50 lies above the range and the second PLU 11 is in section 2; neither may appear.
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, PFX_BAR, CodBarExt) VALUES "
               "(1, 10, 'Diez', '20', '8412345678901'), (1, 11, 'Once', '20', NULL), "
               "(1, 12, 'Doce', NULL, '999'), (1, 13, 'Trece', NULL, NULL), "
               "(1, 50, 'Fuera', NULL, NULL), (2, 11, 'Otra', NULL, NULL)"_s);
    auto leer = [this](int tipo, const QString &campos) {
        const Consulta q = ConsultaPorBarras(tipo, 1, 10, 40);
        QStringList filas;
        Recordset rs = db.OpenRecordset(q.sql, q.parametros);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (const QString &c : campos.split(u','))
                f << QString::number(rs[c].toLongLong());
            filas << f.join(u':');
        }
        return filas;
    };
    const QStringList rango{u"10"_s, u"11"_s, u"12"_s, u"13"_s};
    EXPECT_EQ(leer(1, u"CODPLU"_s), rango);
    EXPECT_EQ(leer(4, u"CODPLU"_s), rango);
    // Type 3 sorts by the barcode ascending. The external code wins over the prefix (PLU 10);
    // prefix 20 with PLU 11 gives 20 * 1000000 + 11 = 20000011; with neither, the PLU number
    // itself serves (13).
    EXPECT_EQ(leer(3, u"CODPLU,bar"_s),
              (QStringList{u"13:13"_s, u"12:999"_s, u"11:20000011"_s, u"10:8412345678901"_s}));
    EXPECT_TRUE(ConsultaPorBarras(2, 1, 10, 40).sql.isEmpty());
}

} // namespace
