/*
 * Builds, cuts and reads the decimal-check frames. Construir puts sequence and address ahead of
 * the body that Cuerpo made and wraps them with the check, while Cortar takes one run off the
 * buffer and lets Valida judge it. Leer checks nothing itself, so it needs a frame that Valida
 * accepted.
 */
#include "TramaKLD.h"

#include "TramaCorte.h"
#include "Utiles.h"

namespace TramaKLD {

namespace {

bool esDigito(char c)
{
    return c >= '0' && c <= '9';
}

int numero(QByteArrayView bytes)
{
    int n = 0;
    for (char c : bytes)
        n = n * 10 + (c - '0');
    return n;
}

} // namespace

char CaracterDireccion(int dno)
{
    if (dno == 0)
        return 'V';
    if (dno >= 1 && dno <= 9)
        return char('0' + dno);
    return char((55 + dno) & 0xFF);
}

QByteArray Cuerpo(int bz, int tk, QByteArrayView dat)
{
    QByteArray cuerpo = Utiles::PadCeros(bz, 2).toLatin1();
    cuerpo += Utiles::PadCeros(tk, 3).toLatin1();
    cuerpo += dat;
    return cuerpo;
}

QByteArray Check(QByteArrayView bytes)
{
    // For the bytes "01V" the sum is 48 + 49 + 86 = 183, which gives "83".
    return Utiles::PadCeros(int(TramaCorte::sumaBytes(bytes) % 100), 2).toLatin1();
}

QByteArray Construir(int secuencia, int dno, QByteArrayView cuerpo)
{
    QByteArray sumados = Utiles::PadCeros(secuencia, 2).toLatin1();
    sumados += CaracterDireccion(dno);
    sumados += cuerpo;
    QByteArray trama;
    trama.reserve(sumados.size() + 4);
    trama += STX;
    trama += sumados;
    trama += Check(sumados);
    trama += ETX;
    return trama;
}

int SiguienteSecuencia(int contador)
{
    return contador >= 99 ? 0 : contador + 1;
}

bool Valida(QByteArrayView t, bool Largo)
{
    const qsizetype L = t.size();
    // Twelve bytes is a frame with empty data; the fixed offsets below rely on that minimum.
    if (L < 12 || t[0] != STX || t[L - 1] != ETX)
        return false;
    if (!esDigito(t[1]) || !esDigito(t[2]))
        return false;
    const char dir = t[3];
    if (!((dir >= '1' && dir <= '9') || (dir >= 'A' && dir <= 'F') || dir == 'V'))
        return false;
    // Ends at the first non-digit from index 4, or at 9; a refusal stops at 8, on the E of "ERR".
    qsizetype digitos = 4;
    while (digitos < 9 && esDigito(t[digitos]))
        ++digitos;
    // A register's refusal: its four-digit code, then "ERR" and two digits.
    const bool rechazo = Largo && digitos == 8 && L >= 16 && t.sliced(8, 3) == "ERR" &&
                         esDigito(t[11]) && esDigito(t[12]);
    if (digitos < 9 && !rechazo)
        return false;
    if (!esDigito(t[L - 3]) || !esDigito(t[L - 2]))
        return false;
    // L - 4 leaves out STX, the two check digits and ETX.
    return Check(t.sliced(1, L - 4)) == t.sliced(L - 3, 2);
}

Campos Leer(QByteArrayView t, int esperado)
{
    const qsizetype L = t.size();
    Campos c;
    c.secuencia = numero(t.sliced(1, 2));
    if (esperado <= 999) {
        c.bz = numero(t.sliced(4, 2));
        c.tk = numero(t.sliced(6, 3));
        c.dat = t.sliced(9, L - 12).toByteArray();
    } else {
        c.bz = -1;
        c.tk = numero(t.sliced(4, 4));
        c.dat = t.sliced(8, L - 11).toByteArray();
    }
    return c;
}

Corte Cortar(QByteArray &buffer, QByteArray &trama, bool Largo)
{
    if (!TramaCorte::cortarHasta(buffer, STX, ETX, LargoMaximo, trama))
        return Corte::Nada;
    // cortarHasta limits only unterminated runs, so a terminated frame can still be too long here.
    if (trama.size() > LargoMaximo || !Valida(trama, Largo))
        return Corte::Mala;
    return Corte::Buena;
}

} // namespace TramaKLD
