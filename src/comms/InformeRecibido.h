#pragma once
// The records of one report a device sends for a request, taken once.
//
// A device that got a request twice (its acknowledgement came after the link
// had sent the request again) answers both copies: it may break its report
// off and send it again from the start, or send the whole report again after
// it. Records are compared as they come with those already taken: one equal
// to the first starts a copy, held while it repeats them record for record
// and dropped once whole; a copy that turns out to differ was none, and its
// held records are taken after all.
//
// A report may also be compared with the report before it (Empezar with
// Anterior), when that report's request went out more than once: a copy of
// it that comes after it ended is dropped the same way, once.

#include <QByteArray>
#include <QList>

class InformeRecibido
{
public:
    // A new request: its report starts. Anterior: the report taken so far
    // is kept to drop a late copy of it.
    void Empezar(bool Anterior);
    // The device starts the same report afresh: what was taken goes.
    void Reiniciar();
    // The records to take now that `registro` arrived: none while it belongs
    // to a copy, the held ones and it when a copy turns out to be none.
    QList<QByteArray> Tomar(const QByteArray &registro);
    // Some copy was dropped since the report started.
    bool CopiaDescartada() const { return m_descartada; }
    bool Vacio() const { return m_tomados.isEmpty() && m_retenidos.isEmpty(); }

private:
    QList<QByteArray> m_tomados;
    QList<QByteArray> m_anterior;
    QList<QByteArray> m_retenidos;
    bool m_copiaAnterior = false; // the held records copy m_anterior, else m_tomados
    bool m_descartada = false;
};
