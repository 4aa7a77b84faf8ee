// The records of cash registers read into inbox rows: exact bytes in, the
// row (or none) out.

#include "RegistrosCaja.h"

#include <gtest/gtest.h>

using RegistrosTotales::FilaTotal;
namespace C = RegistrosCaja;

namespace {

FilaTotal fila(qint64 codi, qint64 imp, qint32 con)
{
    FilaTotal f;
    f.Codi = codi;
    f.Imp = imp;
    f.Con = con;
    f.Sumar = true;
    return f;
}

} // namespace

TEST(RegistrosCaja, PLUQuantityRoundsHalvesToEvenAndTakesTheAmountsSign)
{
    struct Caso
    {
        const char *dat;
        qint64 barras, imp;
        qint32 con;
    };
    const Caso casos[] = {
        {"0000000000012340000001500-000000250", 1234, -250, -2},
        {"0000000000012340000002500-000000250", 1234, -250, -2},
        {"0000000000012340000003500000000025", 1234, 25, 4}, // amount cut short: 25
        {"008412345678901-0000025000000000300", 8412345678901, 300, 2},
        {"00             00000000000000000000", 0, 0, 0}, // the end record
    };
    for (const Caso &c : casos) {
        const C::LecturaPLU l = C::LeerPLU(c.dat);
        EXPECT_EQ(l.Barras, c.barras) << c.dat;
        EXPECT_EQ(l.Imp, c.imp) << c.dat;
        EXPECT_EQ(l.Con, c.con) << c.dat;
    }
    EXPECT_EQ(C::FilaPLU({0, -250, -2}, 7), fila(7, -250, -2));
    EXPECT_FALSE(C::FilaPLU({1234, 0, 0}, 7)) << "neither amount nor quantity";
}

TEST(RegistrosCaja, BarcodeFindsThePLUOrBooksOnPLU2)
{
    const std::vector<C::BarrasPLU> sel{{1000, 5}, {2000, 7}, {2000, 8}, {3000, 12}};
    struct Caso
    {
        qint64 b;
        std::optional<qint32> plu;
    };
    const Caso casos[] = {
        {2000, 7},            // its PLU (the first of two sharing it)
        {1500, 2},            // below a PLU in range: no PLU carries it
        {3000, 12},           // the last one
        {500, std::nullopt},  // the next PLU (5) lies below the range
        {3001, std::nullopt}, // beyond the selection
        {0, std::nullopt},    // the end record, below PLU 5
    };
    for (const Caso &c : casos)
        EXPECT_EQ(C::PLUDeBarras(sel, c.b, 6, 20), c.plu) << c.b;
    EXPECT_EQ(C::PLUDeBarras(sel, 0, 0, 20), 2) << "a blank barcode below the first PLU";
    EXPECT_FALSE(C::PLUDeBarras(sel, 2500, 6, 11)) << "the next PLU (12) above the range";
}

TEST(RegistrosCaja, GrandTotalAndDepartmentRecords)
{
    EXPECT_EQ(C::LeerGranTotal("0012000000000005-000001000", 4), fila(4, -1000, 5));
    EXPECT_EQ(C::LeerGranTotal("0017000000000002000000030", 4), fila(4, 30, 2));
    EXPECT_FALSE(C::LeerGranTotal("0013000000000002000000030", 4));
    EXPECT_FALSE(C::LeerGranTotal("0099000000000000000000000", 4));

    EXPECT_EQ(C::LeerDepartamento("0001040000001500000000500"), fila(4, 500, 2));
    EXPECT_EQ(C::LeerDepartamento("000104-000002500-000000500"), fila(4, -500, -2));
    EXPECT_FALSE(C::LeerDepartamento("0001040000003000000000000")) << "amount 0, quantity 3";
    EXPECT_EQ(C::LeerDepartamento("0001040000000000000000000"), fila(4, 0, 0));
    EXPECT_FALSE(C::LeerDepartamento("0002040000001000000000500")) << "type 2";
    EXPECT_FALSE(C::LeerDepartamento("0099000000000000000000000"));
}
