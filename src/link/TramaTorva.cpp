/*
 * Builds and reads the hexadecimal-header frames. Carga makes the payload, whose first two
 * characters Construir reads back as the command before adding header and check; Acuse takes the
 * same path with a bare command. Cortar reverses this, and fills the fields only from a frame that
 * passed all its tests.
 */
#include "TramaTorva.h"

#include "TramaCorte.h"
#include "Utiles.h"

namespace TramaTorva {

namespace {

int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1; // lower case is refused, as the devices never send it
}

int byteDeHex(QByteArrayView dos)
{
    const int alto = valorHex(dos[0]);
    const int bajo = valorHex(dos[1]);
    // One bad digit spoils the pair; -1 cannot be mistaken for a byte value.
    return alto < 0 || bajo < 0 ? -1 : alto * 16 + bajo;
}

} // namespace

QByteArray ByteHex(int n)
{
    return Utiles::ByteHex(n).toLatin1();
}

QByteArray Carga(int subdireccion, int tk, QByteArrayView dat)
{
    // ByteHex works modulo 256, so without this test 256 would travel as command "00".
    if (tk < 0 || tk > 255)
        return {};
    QByteArray carga = ByteHex(tk);
    if (subdireccion >= 0)
        carga += ByteHex(subdireccion);
    carga += dat;
    return carga;
}

QByteArray Construir(int origen, int destino, int secuencia, QByteArrayView carga)
{
    const int comando = carga.size() >= 2 ? byteDeHex(carga.first(2)) : -1;
    if (comando < 0)
        return {};
    const QByteArrayView datos = carga.sliced(2);
    const unsigned suma = unsigned(origen & 0xFF) + unsigned(destino & 0xFF) +
                          unsigned(secuencia & 0xFF) + unsigned(comando) +
                          TramaCorte::sumaBytes(datos);
    QByteArray trama;
    // The 13 bytes around the data are STX, eight header digits, ETX, two check digits and CR.
    trama.reserve(datos.size() + 13);
    trama += STX;
    trama += ByteHex(origen);
    trama += ByteHex(destino);
    trama += ByteHex(secuencia);
    trama += ByteHex(comando);
    trama += datos;
    trama += ETX;
    // Origin 1, destination 2, sequence 3 and command 6 without data sum to 12, so the check is
    // 244, "F4". A sum that is a multiple of 256 gives 256 here, which ByteHex writes as "00".
    trama += ByteHex(int(256 - suma % 256));
    trama += CR;
    return trama;
}

QByteArray Acuse(int origen, int destino, int secuencia)
{
    return Construir(origen, destino, secuencia, ByteHex(int(Comando::ACK)));
}

int SiguienteSecuencia(int contador)
{
    return (contador + 1) % 256;
}

Corte Cortar(QByteArray &buffer, Campos &campos)
{
    QByteArray t;
    if (!TramaCorte::cortarHasta(buffer, STX, CR, LargoMaximo, t))
        return Corte::Nada;

    const qsizetype L = t.size();
    // Counting back from the CR, the check takes two bytes and ETX stands before it, at L - 4.
    if (L < 13 || L > LargoMaximo || t[0] != STX || t[L - 4] != ETX)
        return Corte::Mala;
    int cabecera[4];
    for (int i = 0; i < 4; ++i) {
        cabecera[i] = byteDeHex(QByteArrayView(t).sliced(1 + 2 * i, 2));
        if (cabecera[i] < 0)
            return Corte::Mala;
    }
    const int check = byteDeHex(QByteArrayView(t).sliced(L - 3, 2));
    if (check < 0)
        return Corte::Mala;
    const QByteArrayView datos = QByteArrayView(t).sliced(9, L - 13);
    const unsigned suma = unsigned(cabecera[0] + cabecera[1] + cabecera[2] + cabecera[3] + check) +
                          TramaCorte::sumaBytes(datos);
    if (suma % 256 != 0)
        return Corte::Mala;
    // Written only now, so a refused frame leaves the caller's fields as they were.
    campos.origen = cabecera[0];
    campos.destino = cabecera[1];
    campos.secuencia = cabecera[2];
    campos.comando = cabecera[3];
    campos.dat = datos.toByteArray();
    return Corte::Buena;
}

} // namespace TramaTorva
