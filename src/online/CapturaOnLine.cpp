#include "CapturaOnLine.h"

#include "GestOnLine.h"
#include "Reloj.h"
#include "db/DBEngine.h"

#include <QLoggingCategory>

#include <exception>
#include <limits>

namespace CapturaOnLine {

namespace {

Q_LOGGING_CATEGORY(lcCaptura, "qt740.online")

bool soloDigitos(QByteArrayView s)
{
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

qint64 valorDigitos(QByteArrayView s)
{
    qint64 v = 0;
    for (char c : s) {
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<qint32>::max())
            return -1;
    }
    return v;
}

QByteArrayView campo(QByteArrayView texto, int pos, int largo)
{
    const qsizetype desde = pos - 1;
    if (desde < 0 || largo <= 0 || desde >= texto.size())
        return {};
    return texto.sliced(desde, qMin<qsizetype>(largo, texto.size() - desde));
}

// The capture goes on with the next record; this one left nothing behind.
ResultadoRegistro noGuardado(qint32 abiertas)
{
    ResultadoRegistro res;
    res.antes = res.despues = abiertas;
    return res;
}

} // namespace

bool esAnulacion(qint32 codigo)
{
    return codigo >= qint32(Comando::PrimeraAnulacion) &&
           codigo <= qint32(Comando::UltimaAnulacion);
}

qint32 CampoNumerico(QByteArrayView texto, int pos, int largo)
{
    const QByteArrayView f = campo(texto, pos, largo);
    if (soloDigitos(f)) {
        const qint64 v = valorDigitos(f);
        return v < 0 ? 0 : qint32(v);
    }
    // The scales write a negative amount as its digits after a minus sign
    // that follows the leading zeros.
    const qsizetype menos = f.indexOf('-');
    if (menos < 0)
        return 0;
    for (char c : f.first(menos))
        if (c != '0')
            return 0;
    const QByteArrayView resto = f.sliced(menos + 1);
    if (!soloDigitos(resto))
        return 0;
    const qint64 v = valorDigitos(resto);
    return v < 0 ? 0 : qint32(-v);
}

QDateTime CampoFechaHora(QByteArrayView texto, int pos, const QDateTime &siNoVale)
{
    const QByteArrayView d = campo(texto, pos, 8);
    const QByteArrayView t = campo(texto, pos + 8, 6);
    if (d.size() != 8 || t.size() != 6 || !soloDigitos(d) || !soloDigitos(t))
        return siNoVale;
    auto num = [](QByteArrayView s, int desde, int n) {
        return int(valorDigitos(s.sliced(desde, n)));
    };
    const QDate dia(num(d, 4, 4), num(d, 2, 2), num(d, 0, 2));
    const QTime hora(num(t, 0, 2), num(t, 2, 2), num(t, 4, 2));
    if (!dia.isValid() || !hora.isValid())
        return siNoVale;
    return QDateTime(dia, hora);
}

RegistroTransaccion LeerRegistro(QByteArrayView dat, const QDateTime &ahora)
{
    RegistroTransaccion r;
    r.linea.tipoT = CampoNumerico(dat, 1, 2);
    r.linea.cdPLU = CampoNumerico(dat, 3, 7);
    r.linea.canti = CampoNumerico(dat, 10, 5);
    r.linea.impor = CampoNumerico(dat, 15, 9);
    r.numTK = CampoNumerico(dat, 24, 5);
    r.opera = qint16(CampoNumerico(dat, 29, 2));
    r.linea.balan = qint16(CampoNumerico(dat, 31, 2));
    r.linea.preci = CampoNumerico(dat, 33, 9);
    r.linea.fecha = CampoFechaHora(dat, 44, ahora);
    return r;
}

ResultadoRegistro ReciboRegistro(qint16 grupo, QByteArrayView dat)
{
    // Written now, the record would join a transaction that pumps events
    // and go with its rollback: refused, it goes unacknowledged and the
    // scale sends it again once that transaction has ended.
    if (TransaccionLarga::Abierta()) {
        qCDebug(lcCaptura) << "record of group" << grupo << "held back: a long transaction is open";
        return {};
    }
    const RegistroTransaccion r = LeerRegistro(dat, Reloj::ahora());
    ResultadoRegistro res;
    try {
        Transaccion t;
        res.antes = GestOnLine::ContarAbiertas(grupo);
        const qint32 codigo = r.linea.tipoT;
        if (codigo == qint32(Comando::Cierre)) {
            // A close the scale sends again, our acknowledgement lost and
            // either side started afresh, is stored already: a second one
            // would make a ticket of its closing line alone.
            if (!GestOnLine::CierreGuardado(grupo, r.opera, r.numTK, r.linea)) {
                GestOnLine::CerrarTicket(grupo, r.opera, r.numTK, r.linea);
                res.accion = Accion::Cerrado;
                res.tickets = 1;
            }
        } else if (codigo == qint32(Comando::Reapertura)) {
            if (GestOnLine::ReabrirTicket(grupo, r.opera)) {
                res.accion = Accion::Reabierto;
                res.tickets = -1;
            }
        } else if (esAnulacion(codigo) && GestOnLine::AnularLinea(grupo, r.opera, r.linea)) {
            res.accion = Accion::Anulada;
        } else {
            // A cancellation that matches no open line is kept as a line.
            GestOnLine::InsertarLinea(grupo, r.opera, r.linea);
            res.accion = Accion::Insertada;
        }
        res.despues = GestOnLine::ContarAbiertas(grupo);
        if (res.tickets != 0)
            res.transacciones = res.antes - res.despues;
        t.CommitTrans();
        res.guardado = true;
    } catch (const std::exception &e) {
        qCWarning(lcCaptura) << "record of group" << grupo << "not stored:" << e.what();
        return noGuardado(res.antes);
    } catch (...) {
        qCWarning(lcCaptura) << "record of group" << grupo << "not stored";
        return noGuardado(res.antes);
    }
    return res;
}

} // namespace CapturaOnLine
