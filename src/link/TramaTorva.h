#pragma once
// TORVA frames: the hexadecimal-header framing of the Zu4RI model line.
//
//   STX  source(2)  destination(2)  seq(2)  command(2)  data  ETX  check(2)  CR
//
// Header fields are upper-case hex. The check makes source + destination +
// sequence + command + data bytes + check come to 0 modulo 256. Every frame
// but an acknowledgement (command 6) or a negative one (command 21) is
// acknowledged with a frame of command 6 and no data. Pure functions; the link
// object keeps the counters.

#include <QByteArray>
#include <QByteArrayView>

namespace TramaTorva {

constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char CR = 13;

// The commands the link itself acts on. Any other command is a record.
enum class Comando : int {
    ACK = 6,       // acknowledgement
    Rechazo = 7,   // the device refuses the operation
    MasTiempo = 8, // the device asks for more time: n units of FactorTVO
    NAK = 21,      // negative acknowledgement
};

constexpr bool EsComando(int comando, Comando c)
{
    return comando == int(c);
}

// Longer than any record: such a frame, or an unterminated run this long, is
// dropped.
constexpr qsizetype LargoMaximo = 2048;

// Two upper-case hex digits of n modulo 256.
QByteArray ByteHex(int n);

// What the link hands the frame builder: the command in hex, then the
// sub-address in hex when it is 0 or more, then the data. A sub-address thus
// travels as the first two data characters. Empty (refused) when the command
// is not 0-255: no frame can carry it.
QByteArray Carga(int subdireccion, int tk, QByteArrayView dat);

// Whole frame. The first two characters of the payload are the command; the
// rest is data. Empty (refused) when the payload does not start with a
// command in two upper-case hex digits.
QByteArray Construir(int origen, int destino, int secuencia, QByteArrayView carga);

// The acknowledgement of a frame received from `destino`.
QByteArray Acuse(int origen, int destino, int secuencia);

// The send counter before each frame (acknowledgements included).
int SiguienteSecuencia(int contador);

struct Campos
{
    int origen = 0;
    int destino = 0;
    int secuencia = 0;
    int comando = 0;
    QByteArray dat;
};

enum class Corte {
    Nada,  // no CR in the buffer: nothing taken (an overlong run is dropped)
    Mala,  // a frame was cut off and refused (pattern, sum or length)
    Buena, // a good frame was cut off and read into `campos`
};

// Takes the text up to and including the first CR off the buffer (one frame
// per call), checks it and reads its fields. Bytes ahead of the first STX are
// dropped first: they can start no frame.
Corte Cortar(QByteArray &buffer, Campos &campos);

} // namespace TramaTorva
