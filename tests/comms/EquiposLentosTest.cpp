// Receptions from slow devices end to end: a device that acknowledges a
// request after the link has sent it again answers both copies, one that
// answers late answers within the time-out, and one that breaks off its
// report and sends it again from the start. Whatever the timing, the inbox
// holds exactly the device's totals: nothing lost, nothing doubled, nothing
// under another key.
//
// The waits are scaled down: acknowledgement wait A, answer time-out 5 A,
// and the device late by 1.05 A, 1.25 A (acknowledgements) or 4.5 A
// (answers).

#include "BaseComm.h"
#include "CajasSimuladas.h"
#include "Glob740AjustesComm.h"
#include "GrupoSimulado.h"
#include "PLU.h"
#include "PedidoTorva.h"
#include "Reloj.h"
#include "Totales.h"
#include "TotalesBalanza.h"
#include "TotalesComunicacion.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using Registro = DispositivoSimulado::Registro;
using Fallo = DispositivoSimulado::Fallo;
using T = TotalesBalanza::Totales;

namespace {

// Milliseconds, and the unit the other times are derived from: the answer time-out is 5 * 30 = 150
// and the delays in lentitudes are fractions or multiples of it, so changing this number scales
// them all together.
constexpr int EsperaACK = 30;

enum class Familia { KLD, TORVA, Cajas };

struct Caso
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and has to be unique in the table.
    const char *nombre;
    Familia familia;
    int kind;
    bool todos;
    // Rows as guardado writes them: whole numbers joined by one blank, in the order of its query.
    // The comparison is exact, so a row missing, added or out of order fails the test.
    QStringList esperado;
};

struct Lentitud
{
    const char *nombre;
    int acuse;      // ms the device's acknowledgements are late
    int respuestas; // ms its answers are late
    bool doble;     // every report is broken off and sent again
};

// Readable parameters in test failures.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

void PrintTo(const Lentitud &l, std::ostream *os)
{
    *os << l.nombre;
}

// All 24 hours are expected, idle ones as zero rows. Only the two ends of the day carry sales, so
// a loop that stops short or starts late loses figures as well as a row.
QStringList filasHoras()
{
    QStringList r;
    for (int h = 0; h < 24; ++h)
        r << (h == 0 ? u"0 10 0 1 0"_s : h == 23 ? u"23 20 5 2 0"_s : u"%1 0 0 0 0"_s.arg(h));
    return r;
}

QStringList filasDepartamentos()
{
    QStringList r;
    for (int n = 1; n <= 10; ++n)
        r << (n == 2 ? u"2 600 100 3 0"_s : u"%1 0 0 0 0"_s.arg(n));
    return r;
}

// The full listing follows the six PLUs saved in the database: those without sales appear as
// zeros, and code 40, sold at the scale but not in the database, is absent. The block reception in
// casos expects the opposite on both points.
QStringList filasPLUs()
{
    QStringList r;
    for (int c = 1; c <= 6; ++c)
        r << (c == 3   ? u"3 1500 250 2 0"_s
              : c == 5 ? u"5 -150 -300 1 20"_s
                       : u"%1 0 0 0 0"_s.arg(c));
    return r;
}

// TORVA items: slot or number (2), amount (10), second amount (10), weight
// (8), count (6).
const QByteArray item00 = "00"
                          "0000001000"
                          "0000000050"
                          "00000200"
                          "000003";
const QByteArray item01 = "01"
                          "0000000500"
                          "0000000000"
                          "00000000"
                          "000001";
// A second item for number 00, sent in a separate record. Operators add the two up: 1000 + 100 =
// 1100, weight 200 + 20 = 220, count 3 + 1 = 4, second amount 50 + 5 = 55. Departments keep the
// later item alone, hence the expected "1 100 20 1 5".
const QByteArray item00b = "00"
                           "0000000100"
                           "0000000005"
                           "00000020"
                           "000001";

const Caso casos[] = {
    {"PLUsBloque",
     Familia::KLD,
     16,
     false,
     {u"3 1500 250 2 0"_s, u"5 -150 -300 1 20"_s, u"40 999 0 1 0"_s}},
    {"PLUsTodos", Familia::KLD, 16, true, filasPLUs()},
    {"GranTotal", Familia::KLD, 17, true, {u"1 123456 7890 99999 0"_s}},
    {"Operadores", Familia::KLD, 18, true, {u"0 0 0 0 0"_s, u"5 350 0 3 7"_s, u"8 -40 0 1 0"_s}},
    {"Departamentos", Familia::KLD, 19, true, filasDepartamentos()},
    {"Horas", Familia::KLD, 20, true, filasHoras()},
    {"OperadorHora",
     Familia::KLD,
     21,
     true,
     {u"5 9 300 50 2 0"_s, u"5 10 400 0 1 0"_s, u"8 17 -200 -100 1 0"_s}},
    {"OperadoresTorva", Familia::TORVA, 18, true, {u"11 1100 220 4 55"_s, u"12 500 0 1 0"_s}},
    {"DepartamentosTorva", Familia::TORVA, 19, true, {u"1 100 20 1 5"_s, u"2 500 0 1 0"_s}},
    {"PedidoTorva", Familia::TORVA, 22, true, {u"101 1500 0"_s, u"102 0 4"_s, u"103 250 1"_s}},
    {"PLUsCajas", Familia::Cajas, 16, true, {u"5 -150 -1"_s, u"7 300 2"_s}},
    {"GranTotalCajas", Familia::Cajas, 17, true, {u"1 1200 8"_s}},
};

// Each row is slow in one way only, so a failure points to its cause. The multiplication comes
// before the division because these are integers: 30 * 105 / 100 gives 31, just past the wait of
// 30, whereas 105 / 100 first would give no delay beyond it. The late answer, 30 * 45 / 10 = 135,
// stays under the 150 of the time-out.
const Lentitud lentitudes[] = {
    {"Acuse105", EsperaACK * 105 / 100, 0, false},
    {"Acuse125", EsperaACK * 125 / 100, 0, false},
    {"Respuesta450", 0, EsperaACK * 45 / 10, false},
    {"InformeDoble", 0, 0, true},
};

class EquiposLentos : public BaseComm,
                      public ::testing::WithParamInterface<std::tuple<Caso, Lentitud>>
{
protected:
    void SetUp() override
    {
        // The base goes first so that the waits set below are the ones in force when the test
        // starts.
        BaseComm::SetUp();
        GLOB740::TiempoACK = EsperaACK;
        GLOB740::TiempoLimite = 5 * EsperaACK;
        GLOB740::ReintentosManual = 3;
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
        GESTTOT::ServirComunicaciones();
        // The full PLU listing expects codes 1 to 6 and nothing else, so no other PLU may be in
        // the table.
        db.Execute(u"DELETE FROM PLUSES"_s);
    }

    void escala()
    {
        d = equipo(1, 1, "pty");
        balanza = std::make_unique<TotalesBalanza>(*d);
        TotalesBalanza &b = *balanza;
        for (qint32 c = 1; c <= 6; ++c)
            PLU(1, c, 1).Guardar(db);
        // The four values come back as the columns IMP, PES, CON and SCO.
        b.plus[3] = T{1500, 250, 2, 0};
        // The weight is loaded as 300 but expected as -300: it takes the sign of the negative
        // amount.
        b.plus[5] = T{-150, 300, 1, 20};
        b.plus[40] = T{999, 0, 1, 0}; // sold at the scale, not in the database
        // The last value, 5, is there to be dropped: the grand total's row is expected with 0 in
        // that column.
        b.granTotal = T{123456, 7890, 99999, 5};
        // Slots 1 and 2 share operator code 5, so their totals must meet in one row: 100 + 250 =
        // 350, count 1 + 2 = 3, last column 7 + 0 = 7. Slot 3 goes under code 8.
        db.Execute(u"UPDATE GRUPOS SET OP01_C=5, OP02_C=5, OP03_C=8 WHERE CODGPO=1"_s);
        b.operadores[1] = T{100, 0, 1, 7};
        b.operadores[2] = T{250, 0, 2, 0};
        b.operadores[3] = T{-40, 0, 1, 0};
        b.departamentos[2] = T{600, 100, 3, 0};
        b.horas[0] = T{10, 0, 1, 0};
        b.horas[23] = T{20, 5, 2, 0};
        // The key is slot and hour, and the stored row carries the operator's code instead of the
        // slot: {1, 9} is expected as "5 9" and {3, 17} as "8 17".
        b.operadorHora[{1, 9}] = T{300, 50, 2, 0};
        b.operadorHora[{1, 10}] = T{400, 0, 1, 0};
        b.operadorHora[{3, 17}] = T{-200, -100, 1, 0};
    }

    void torva()
    {
        d = std::make_unique<DispositivoSimulado>(DispositivoSimulado::TORVA);
        d->setDireccion(7);
        ASSERT_TRUE(d->enPty());
        d->prepararCanal(1);
        grupo(1, 2, 2, QVariant(), 1);
        // Item number 00 belongs to the first operator and 01 to the second. The fifth has a code
        // but no item, and must leave no row.
        db.Execute(u"UPDATE GRUPOS SET OP01_C=11, OP02_C=12, OP05_C=15 WHERE CODGPO=1"_s);
        // Both requests get the same records, so the operators' and departments' rows differ only
        // through how the reception treats them.
        GrupoSimulado::TotalesTorva(*d, 65, {"xx" + item00 + item01, "xx" + item00b});
        GrupoSimulado::TotalesTorva(*d, 66, {"xx" + item00 + item01, "xx" + item00b});
        GrupoSimulado::PedidoTorva(*d, {kTresLineasPedido}, {"xx"});
    }

    void cajas()
    {
        d = std::make_unique<DispositivoSimulado>();
        ASSERT_TRUE(d->enPty());
        d->prepararCanal(1);
        grupo(1, 3, 2, QVariant(), 1, {1, 2});
        registradoras = std::make_unique<CajasSimuladas>(*d, QList<int>{1, 2});
        for (const auto &[c, barras] : {std::pair{5, "2000000000050"}, {7, "2000000000070"}}) {
            // The PLU has to be saved before its bar code is set, since the UPDATE only changes a
            // row that exists. The registers report bar codes, and the rows are expected under PLU
            // codes 5 and 7.
            PLU(1, c, 1).Guardar(db);
            db.Execute(u"UPDATE PLUSES SET CodBarExt=? WHERE CODPLU=?"_s,
                       {QString::fromLatin1(barras), c});
        }
        using C = CajasSimuladas;
        // The quantity is in thousandths and takes the amount's sign: 1000 with -150 is expected
        // as a count of -1, and 2000 with 300 as 2.
        registradoras->cajas[1].totales = {C::registroPLU(2000000000050, 1000, -150)};
        registradoras->cajas[2].totales = {C::registroPLU(2000000000070, 2000, 300)};
        // The grand total adds up both registers and both kinds of record: 1000 - 100 + 300 = 1200
        // for the amount and 5 + 1 + 2 = 8 for the count.
        registradoras->cajas[1].lista = {C::registroLista(12, 0, 5, 1000),
                                         C::registroLista(17, 0, 1, -100)};
        registradoras->cajas[2].lista = {C::registroLista(12, 0, 2, 300)};
    }

    // The rows the reception left, their columns joined by blanks.
    QStringList guardado(int kind)
    {
        QString sql;
        if (kind == 22)
            sql = u"SELECT CODIGO, PESO, UNIDS FROM PEDI_LIN ORDER BY CODIGO"_s;
        else if (std::get<0>(GetParam()).familia == Familia::Cajas)
            sql = u"SELECT CODI, IMP, CON FROM %1 WHERE LINK=0 AND GRUPO=1 ORDER BY CODI"_s;
        else if (kind == 21)
            sql = u"SELECT CODI, HORA, IMP, PES, CON, SCO FROM %1 WHERE LINK=0 AND GRUPO=1"
                  " ORDER BY CODI, HORA"_s;
        else
            sql = u"SELECT CODI, IMP, PES, CON, SCO FROM %1 WHERE LINK=0 AND GRUPO=1"
                  " ORDER BY CODI"_s;
        QStringList r;
        Recordset rs = db.OpenRecordset(sql.arg(GESTTOT::TablaTotal(kind)));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int k = 0; k < rs.FieldCount(); ++k)
                f << QString::number(qint64(rs.Fields(k).toDouble()));
            r << f.join(u' ');
        }
        return r;
    }

    // Declared before the two simulations built on it, so it is destroyed after them.
    std::unique_ptr<DispositivoSimulado> d;
    std::unique_ptr<TotalesBalanza> balanza;
    std::unique_ptr<CajasSimuladas> registradoras;
};

std::string nombreCaso(const ::testing::TestParamInfo<std::tuple<Caso, Lentitud>> &p)
{
    return std::string(std::get<0>(p.param).nombre) + "_" + std::get<1>(p.param).nombre;
}

TEST_P(EquiposLentos, GuardaLoQueTieneElEquipo)
{
    const auto &[c, l] = GetParam();
    switch (c.familia) {
    case Familia::KLD:
        escala();
        break;
    case Familia::TORVA:
        torva();
        break;
    case Familia::Cajas:
        cajas();
        break;
    }
    // The delays go in once the device exists and before the task is created, so they cover the
    // conversation from its first record.
    d->setRetrasoACK(l.acuse);
    d->setRetrasoRespuestas(l.respuestas);
    if (l.doble)
        d->inyectar(Fallo::InformeDoble, 1000);
    ASSERT_EQ(nueva(1, c.kind, c.todos), 0);
    // Rows are compared only after the task has left the queue. If the ticks run out it is still
    // there, which is what lets the message read task 0.
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 2000))
        << "state " << int(estado(0)) << " code " << tarea(0).CodError;
    EXPECT_EQ(guardado(c.kind), c.esperado);
}

// Crosses the 12 receptions with the 4 kinds of slowness, 48 tests, with names such as
// PLUsBloque_Acuse105.
INSTANTIATE_TEST_SUITE_P(Tabla,
                         EquiposLentos,
                         ::testing::Combine(::testing::ValuesIn(casos),
                                            ::testing::ValuesIn(lentitudes)),
                         nombreCaso);

} // namespace
