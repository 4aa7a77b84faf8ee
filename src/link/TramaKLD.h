#pragma once
// KLD frames: the decimal-check framing spoken by the base-line scales, the
// VRN line, the cash registers and the on-line capture.
//
//   STX  seq(2)  address(1)  device(2)  code(3|4)  data  check(2)  ETX
//
// The check is the sum of the byte values from the sequence to the end of the
// data, modulo 100. The acknowledgement is a lone ACK byte. These functions
// are pure; the link object keeps the counters and decides what to do.

#include <QByteArray>
#include <QByteArrayView>

namespace TramaKLD {

constexpr char STX = 2;
constexpr char ETX = 3;
constexpr char ACK = 6;
// Held for completeness: the devices may send it, the link never does, and a
// received NAK is not recognised (the acknowledgement time-out covers it).
constexpr char NAK = 21;

// No record is anywhere near this long; a longer frame (or an unterminated
// run of bytes) is line noise and is thrown away instead of accumulated.
constexpr qsizetype LargoMaximo = 2048;

// Device address character: "V" for 0, "1".."9", then the character 55 + n
// ("A".."F" for 10..15).
char CaracterDireccion(int dno);

// Body of a frame: device number in two digits, record code in three (four
// for codes above 999), then the data.
QByteArray Cuerpo(int bz, int tk, QByteArrayView dat);

// Two-digit check of the given bytes (sum of their values modulo 100).
QByteArray Check(QByteArrayView bytes);

// Whole frame for a sequence number (0..99), device address and body.
QByteArray Construir(int secuencia, int dno, QByteArrayView cuerpo);

// The send counter before each frame: 0 after 99 or more, else one more.
int SiguienteSecuencia(int contador);

// True when the frame matches the received-frame pattern in full
// (STX, 2 digits, [1-9A-FV], 5 digits, anything, 2 digits, ETX) and its check
// digits are right. Largo: a four-digit record code is awaited (cash
// registers), and a refusal "ERR" plus two digits right after those four
// digits is read as well.
bool Valida(QByteArrayView trama, bool Largo = false);

// Fields of a valid frame. The layout follows the record code the link last
// sent or asked for: up to 999 the device number is at 5-6 and the code at
// 7-9; above 999 there is no device number (-1) and the code is at 5-8.
struct Campos
{
    int secuencia = 0;
    int bz = 0;
    int tk = 0;
    QByteArray dat;
};
Campos Leer(QByteArrayView trama, int esperado);

enum class Corte {
    Nada,  // no complete frame in the buffer (nothing taken, or noise dropped)
    Mala,  // a frame was cut off and refused (pattern, check or length)
    Buena, // a good frame was cut off into `trama`
};

// Takes the text up to and including the first ETX off the front of the
// buffer and checks it. Bytes ahead of the first STX are dropped first: they
// can start no frame. An unterminated run longer than any frame is dropped
// (keeping a recent STX, which may start a frame still arriving).
Corte Cortar(QByteArray &buffer, QByteArray &trama, bool Largo = false);

} // namespace TramaKLD
