#pragma once
// What a link calls on the windows that own it. A link has at most two owners
// at once: the communication manager and one on-line capture window. Every
// callback carries the result code last (0 for success, otherwise a link error
// code) and the channel index the owner gave to AbrirEnlace first. Arguments
// the link has no value for (a failure, an acknowledgement without an answer
// record) arrive empty.

#include <QByteArray>

#include <optional>

class AmoEnlace
{
public:
    virtual ~AmoEnlace() = default;

    // The open finished (or the owner joined a shared link); res 0 or the
    // failure. After a failure the link has already left its slot of Enlaces.
    virtual void Abrir_Evento(int c, int res) = 0;

    // The link closed, or released this owner from a shared link.
    virtual void Cerrar_Evento(int c, int res) = 0;

    // Manager: a KLD frame sent with Enviar was answered (bz, tk, dat of the
    // answer), acknowledged with no answer awaited, or failed (all empty).
    virtual void EnvioKLD_Evento(
        int c, std::optional<int> bz, std::optional<int> tk, std::optional<QByteArray> dat, int res)
    {
        Q_UNUSED(c)
        Q_UNUSED(bz)
        Q_UNUSED(tk)
        Q_UNUSED(dat)
        Q_UNUSED(res)
    }

    // Manager: a KLD record asked for with Pedir or RxKLD arrived.
    // Capture window: an on-line transaction record (code 995) arrived; c and
    // bz are not needed there and tk is always 995.
    virtual void ReciboKLD_Evento(
        int c, std::optional<int> bz, std::optional<int> tk, std::optional<QByteArray> dat, int res)
    {
        Q_UNUSED(c)
        Q_UNUSED(bz)
        Q_UNUSED(tk)
        Q_UNUSED(dat)
        Q_UNUSED(res)
    }

    // Capture window: an on-line transaction record (code 995) from device
    // number bz arrived. True once it is stored for good: only then does the
    // link acknowledge it and take it as received, so that one the capture
    // could not store comes again. By default the record goes to
    // ReciboKLD_Evento and counts as stored.
    virtual bool CapturaKLD_Evento(int c, int bz, const QByteArray &dat)
    {
        ReciboKLD_Evento(c, bz, 995, dat, 0);
        return true;
    }

    // Manager: a TORVA frame was acknowledged (0), refused (19) or got no
    // acknowledgement (8).
    virtual void EnvioTVO_Evento(int c, int res)
    {
        Q_UNUSED(c)
        Q_UNUSED(res)
    }

    // Manager: a TORVA record arrived (tk = command), or the wait for one ran
    // out (tk and dat empty).
    virtual void
    ReciboTVO_Evento(int c, std::optional<int> tk, std::optional<QByteArray> dat, int res)
    {
        Q_UNUSED(c)
        Q_UNUSED(tk)
        Q_UNUSED(dat)
        Q_UNUSED(res)
    }
};
