#include "TramaKLD.h"
#include "TramaTorva.h"

#include <gtest/gtest.h>

namespace {

// KLD frame from what lies between STX and ETX.
QByteArray K(const char *interior)
{
    return QByteArray(1, '\x02') + interior + '\x03';
}

// TORVA frame from header plus data and the check.
QByteArray T(const QByteArray &cabeceraYDatos, const char *check)
{
    return '\x02' + cabeceraYDatos + '\x03' + check + '\r';
}

} // namespace

TEST(TramaKLD, BuiltFramesByteForByte)
{
    struct Caso
    {
        int seq, dno, bz, tk;
        const char *dat;
        QByteArray trama;
    };
    const Caso casos[] = {
        {5, 0, 1, 1, "ABC", K("05V01001ABC27")},  // the codes sum to 627
        {12, 0, 3, 2057, "X", K("12V032057X78")}, // four-digit record code
        {0, 0, 0, 850, "", K("00V0085035")},      // empty data
        {0, 0, 0, 850, "A", K("00V00850A00")},    // a check that sums to 0
        {99, 10, 5, 300, "LINEA", K("99A05300LINEA88")},
        {7, 15, 15, 420, "", K("07F1542025")},
        {31, 9, 9, 20, "", K("3190902008")},
        {40, 1, 1, 100, "", K("4010110091")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TramaKLD::Construir(c.seq, c.dno, TramaKLD::Cuerpo(c.bz, c.tk, c.dat)), c.trama)
            << c.seq << ' ' << c.tk;
}

TEST(TramaKLD, SequenceWrapsAfter99)
{
    EXPECT_EQ(TramaKLD::SiguienteSecuencia(5), 6);
    EXPECT_EQ(TramaKLD::SiguienteSecuencia(98), 99);
    EXPECT_EQ(TramaKLD::SiguienteSecuencia(99), 0);
    EXPECT_EQ(TramaKLD::SiguienteSecuencia(100), 0); // the open may start the counter at 100
}

TEST(TramaKLD, ReceivedFramesAcceptedOrRefused)
{
    struct Caso
    {
        QByteArray trama;
        int esperado;
        bool buena;
        int seq = 0, bz = 0, tk = 0;
        const char *dat = "";
    };
    const Caso casos[] = {
        {K("05V01001ABC27"), 1, true, 5, 1, 1, "ABC"},
        {K("4010110091"), 100, true, 40, 1, 100, ""},
        {K("12V20570001234"), 2057, true, 12, -1, 2057, "00012"}, // 4-digit layout: no device
                                                                  // number
        {K("12V20570001234"), 100, true, 12, 20, 570, "0012"},    // the same bytes read as 3 digits
        {K("99A05300LINEA88"), 300, true, 99, 5, 300, "LINEA"},
        {K("05V01001ABC28"), 1, false},              // wrong check
        {K("05v01001ABC27"), 1, false},              // address character in lower case
        {K("05G01001ABC27"), 1, false},              // address character out of range
        {K("05V0100ABC27"), 1, false},               // four digits where five are due
        {K("5V0100127"), 1, false},                  // too short
        {QByteArray("05V01001ABC27\x03"), 1, false}, // no STX
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(TramaKLD::Valida(c.trama), c.buena) << c.trama.toStdString();
        if (!c.buena)
            continue;
        const TramaKLD::Campos f = TramaKLD::Leer(c.trama, c.esperado);
        EXPECT_EQ(f.secuencia, c.seq);
        EXPECT_EQ(f.bz, c.bz);
        EXPECT_EQ(f.tk, c.tk);
        EXPECT_EQ(f.dat, QByteArray(c.dat));
    }
}

// A cash register refuses a four-digit record with "ERR" and two digits
// right after the code; only a link awaiting a four-digit code reads it.
TEST(TramaKLD, RegisterRefusalAfterAFourDigitCode)
{
    struct Caso
    {
        QByteArray trama;
        bool largo;
        bool buena;
    };
    const Caso casos[] = {
        {K("12V4003ERR0417"), true, true},
        {K("12V4003ERR0417"), false, false}, // a three-digit link reads it as today
        {K("12V400ERR0466"), true, false},   // three digits before the refusal
        {K("12V4003ERR469"), true, false},   // one digit after "ERR"
        {K("12V4003ERR0418"), true, false},  // wrong check
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TramaKLD::Valida(c.trama, c.largo), c.buena) << c.trama.toStdString();
    QByteArray buffer = K("12V4003ERR0417");
    QByteArray trama;
    ASSERT_EQ(TramaKLD::Cortar(buffer, trama, true), TramaKLD::Corte::Buena);
    const TramaKLD::Campos f = TramaKLD::Leer(trama, 4003);
    EXPECT_EQ(f.tk, 4003);
    EXPECT_EQ(f.dat, QByteArray("ERR04"));
}

TEST(TramaKLD, CuttingTakesOneFrameAndLeavesTheRest)
{
    QByteArray buffer = K("05V01001ABC27") + '\x02' + "06V01";
    QByteArray trama;
    EXPECT_EQ(TramaKLD::Cortar(buffer, trama), TramaKLD::Corte::Buena);
    EXPECT_EQ(trama, K("05V01001ABC27"));
    // The frame still arriving stays for the next read.
    EXPECT_EQ(TramaKLD::Cortar(buffer, trama), TramaKLD::Corte::Nada);
    EXPECT_EQ(buffer,
              QByteArray("\x02"
                         "06V01"));

    buffer = K("05V01001ABC28") + K("4010110091");
    EXPECT_EQ(TramaKLD::Cortar(buffer, trama), TramaKLD::Corte::Mala);
    EXPECT_EQ(buffer, K("4010110091"));
}

// Bytes ahead of the first STX can start no frame: they go, and the frame
// behind them is taken whole.
TEST(TramaKLD, CuttingDropsWhatComesBeforeTheFrame)
{
    const QByteArray F = K("05V01001ABC27");
    struct Caso
    {
        const char *porque;
        QByteArray buffer;
        TramaKLD::Corte corte;
        QByteArray trama, queda;
    };
    const Caso casos[] = {
        {"a stray ACK", '\x06' + F, TramaKLD::Corte::Buena, F, {}},
        {"a NAK", '\x15' + F, TramaKLD::Corte::Buena, F, {}},
        {"line noise", "\xff#~" + F, TramaKLD::Corte::Buena, F, {}},
        {"noise, then a frame still arriving",
         QByteArray("\xff\x02"
                    "05V0"),
         TramaKLD::Corte::Nada,
         {},
         QByteArray("\x02"
                    "05V0")},
        {"noise and nothing else", "\xff#~", TramaKLD::Corte::Nada, {}, "\xff#~"},
        // An end without a start is a frame that lost its beginning: refused,
        // and the next frame is cut on the next call.
        {"the end of a frame whose start was lost",
         "01ABC27\x03" + F,
         TramaKLD::Corte::Mala,
         "01ABC27\x03",
         F},
        {"noise after the frame", F + "\xff", TramaKLD::Corte::Buena, F, "\xff"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porque);
        QByteArray buffer = c.buffer;
        QByteArray trama;
        EXPECT_EQ(TramaKLD::Cortar(buffer, trama), c.corte);
        if (c.corte != TramaKLD::Corte::Nada) {
            EXPECT_EQ(trama, c.trama);
        }
        EXPECT_EQ(buffer, c.queda);
    }
}

TEST(TramaKLD, OverlongFramesAreNotAccumulated)
{
    // Noise without an end: dropped once longer than any frame, keeping a
    // frame that has just started.
    QByteArray buffer(TramaKLD::LargoMaximo, 'x');
    buffer += QByteArray("\x02"
                         "05V01");
    QByteArray trama;
    EXPECT_EQ(TramaKLD::Cortar(buffer, trama), TramaKLD::Corte::Nada);
    EXPECT_EQ(buffer,
              QByteArray("\x02"
                         "05V01"));

    buffer = QByteArray(1, '\x02') + QByteArray(TramaKLD::LargoMaximo + 1, '7');
    EXPECT_EQ(TramaKLD::Cortar(buffer, trama), TramaKLD::Corte::Nada);
    EXPECT_TRUE(buffer.isEmpty());

    // A terminated frame longer than any record is refused even with a good
    // check.
    QByteArray cuerpo = TramaKLD::Cuerpo(1, 100, QByteArray(TramaKLD::LargoMaximo, '0'));
    buffer = TramaKLD::Construir(1, 0, cuerpo);
    ASSERT_TRUE(TramaKLD::Valida(buffer));
    EXPECT_EQ(TramaKLD::Cortar(buffer, trama), TramaKLD::Corte::Mala);
}

TEST(TramaTorva, BuiltFramesByteForByte)
{
    struct Caso
    {
        int origen, destino, seq;
        QByteArray carga;
        QByteArray trama;
    };
    const Caso casos[] = {
        {0, 1, 0x10, TramaTorva::Carga(-1, 32, "AB"), T("00011020AB", "4C")},
        {0, 0x10, 0xF0, TramaTorva::Carga(-1, 0, ""), T("0010F000", "00")}, // sum 256: check "00"
        {3,
         0x21,
         0,
         TramaTorva::Carga(5, 0x21, "X"),
         T("032100"
           "21"
           "05X",
           "FE")}, // sub-address 5
        {255, 255, 255, TramaTorva::Carga(-1, 255, "~"), T("FFFFFFFF~", "86")},
        {0x100, 0x101, 0x10, TramaTorva::Carga(-1, 32, "AB"), T("00011020AB", "4C")}, // low 8 bits
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TramaTorva::Construir(c.origen, c.destino, c.seq, c.carga), c.trama);
    EXPECT_EQ(TramaTorva::Acuse(0, 1, 0x11), T("00011106", "E8"));
    EXPECT_EQ(TramaTorva::Carga(0, 8, ""), QByteArray("0800"));
    // A command that is not one byte, or a payload that does not start with
    // one, gives no frame (rather than one of command 00).
    EXPECT_TRUE(TramaTorva::Carga(-1, 256, "AB").isEmpty());
    EXPECT_TRUE(TramaTorva::Carga(-1, -1, "AB").isEmpty());
    for (const char *carga : {"", "2", "2g", "G0", "  AB"})
        EXPECT_TRUE(TramaTorva::Construir(0, 1, 0x10, carga).isEmpty()) << carga;
    EXPECT_EQ(TramaTorva::SiguienteSecuencia(255), 0);
    EXPECT_EQ(TramaTorva::SiguienteSecuencia(100), 101);
}

TEST(TramaTorva, ReceivedFramesAcceptedOrRefused)
{
    struct Caso
    {
        QByteArray trama;
        bool buena;
        int origen = 0, destino = 0, seq = 0, comando = 0;
        const char *dat = "";
    };
    const Caso casos[] = {
        {T("00011020AB", "4C"), true, 0, 1, 0x10, 0x20, "AB"},
        {T("0010F000", "00"), true, 0, 0x10, 0xF0, 0, ""},
        {T("FFFFFFFF~", "86"), true, 255, 255, 255, 255, "~"},
        {T("00011020AB", "4D"), false}, // wrong check
        {T("0001102aAB", "4C"), false}, // lower-case hex in the header
        {T("00011020AB", "4c"), false}, // lower-case hex in the check
        {QByteArray("\x02"
                    "00011020AB4C\r"),
         false}, // no ETX
        {QByteArray("00011020AB\x03"
                    "4C\r"),
         false},                    // no STX
        {T("000110", "E8"), false}, // header too short
        // Bytes ahead of STX are dropped and the frame behind them read.
        {"\x06" + T("00011020AB", "4C"), true, 0, 1, 0x10, 0x20, "AB"},
        {"\xff#~" + T("0010F000", "00"), true, 0, 0x10, 0xF0, 0, ""},
    };
    for (const Caso &c : casos) {
        QByteArray buffer = c.trama;
        TramaTorva::Campos f;
        const auto r = TramaTorva::Cortar(buffer, f);
        EXPECT_EQ(r, c.buena ? TramaTorva::Corte::Buena : TramaTorva::Corte::Mala)
            << c.trama.toStdString();
        EXPECT_TRUE(buffer.isEmpty());
        if (!c.buena)
            continue;
        EXPECT_EQ(f.origen, c.origen);
        EXPECT_EQ(f.destino, c.destino);
        EXPECT_EQ(f.secuencia, c.seq);
        EXPECT_EQ(f.comando, c.comando);
        EXPECT_EQ(f.dat, QByteArray(c.dat));
    }
}

TEST(TramaTorva, OneFramePerCutAndNothingWithoutCR)
{
    QByteArray buffer = T("00011020AB", "4C") + T("0010F000", "00") +
                        "\x02"
                        "0001";
    TramaTorva::Campos f;
    EXPECT_EQ(TramaTorva::Cortar(buffer, f), TramaTorva::Corte::Buena);
    EXPECT_EQ(f.comando, 0x20);
    EXPECT_EQ(TramaTorva::Cortar(buffer, f), TramaTorva::Corte::Buena);
    EXPECT_EQ(f.destino, 0x10);
    EXPECT_EQ(TramaTorva::Cortar(buffer, f), TramaTorva::Corte::Nada);
    EXPECT_EQ(buffer,
              QByteArray("\x02"
                         "0001"));

    buffer = QByteArray(TramaTorva::LargoMaximo + 1, 'x');
    EXPECT_EQ(TramaTorva::Cortar(buffer, f), TramaTorva::Corte::Nada);
    EXPECT_TRUE(buffer.isEmpty());
}
