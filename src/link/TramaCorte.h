#pragma once
// What the two frame families share when they cut frames off a receive
// buffer.

#include <QByteArray>

namespace TramaCorte {

// Takes the bytes up to and including the first `fin` off the front of the
// buffer into `trama`. Bytes ahead of the first `inicio` can start no frame
// (line noise, a stray acknowledgement): they are dropped first, so the frame
// behind them is taken whole. Returns false, taking nothing, when there is no
// `fin`; then an unterminated run longer than `maximo` is dropped, keeping
// only a recent `inicio`, which may start a frame still arriving.
inline bool
cortarHasta(QByteArray &buffer, char inicio, char fin, qsizetype maximo, QByteArray &trama)
{
    qsizetype pos = buffer.indexOf(fin);
    const qsizetype comienzo = buffer.indexOf(inicio);
    if (comienzo > 0 && (pos < 0 || comienzo < pos)) {
        buffer.remove(0, comienzo);
        pos = buffer.indexOf(fin);
    }
    if (pos < 0) {
        if (buffer.size() > maximo) {
            const qsizetype desde = buffer.lastIndexOf(inicio);
            if (desde > 0 && buffer.size() - desde <= maximo)
                buffer.remove(0, desde);
            else
                buffer.clear();
        }
        return false;
    }
    trama = buffer.left(pos + 1);
    buffer.remove(0, pos + 1);
    return true;
}

inline unsigned sumaBytes(QByteArrayView bytes)
{
    unsigned suma = 0;
    for (char c : bytes)
        suma += static_cast<unsigned char>(c);
    return suma;
}

} // namespace TramaCorte
