/*
 * Plays the modem as a small state machine fed by the pseudo-terminal. alRecibir() treats each
 * chunk according to the state: data to keep, a key that ends a silent dial, or command text
 * gathered until a CR and passed to ejecutar(). A dial in ejecutar() moves the modem to data mode
 * or silent dialling; the escape or a dropped carrier brings it back to commands.
 */
#include "ModemHayes.h"

#include <algorithm>

ModemHayes::ModemHayes(QObject *parent)
    : QObject(parent)
{
    connect(&m_pty, &Pty::datos, this, &ModemHayes::alRecibir);
}

void ModemHayes::responder(const QByteArray &comando, const QByteArray &respuesta)
{
    m_respuestas.insert(comando, respuesta);
}

void ModemHayes::responderOtros(const QByteArray &respuesta)
{
    m_otros = respuesta;
}

void ModemHayes::alMarcar(const QByteArrayList &resultados)
{
    m_marcados = resultados;
    m_marcado = 0;
}

void ModemHayes::alEscapar(const QByteArray &respuesta)
{
    m_escape = respuesta;
}

bool ModemHayes::esConexion(const QByteArray &resultado)
{
    QByteArray s = resultado;
    if (s.endsWith('\r'))
        s.chop(1);
    if (s.endsWith("LC"))
        s.chop(2);
    bool ok = false;
    const int codigo = s.toInt(&ok);
    // "15LC" with its CR is cut to "15" and accepted; a word such as "CONNECT" fails the
    // conversion.
    if (!ok || s.isEmpty() || s.size() > 2)
        return false;
    static const int conexiones[] = {1, 5, 9, 10, 11, 12, 13, 14, 15, 16, 28, 29, 31, 33, 56};
    return std::find(std::begin(conexiones), std::end(conexiones), codigo) != std::end(conexiones);
}

void ModemHayes::ponerPortadora(bool presente)
{
    if (m_portadora == presente)
        return;
    m_portadora = presente;
    emit cambioPortadora(presente);
}

void ModemHayes::soltarPortadora()
{
    if (!m_portadora)
        return;
    // Cleared before the signal, so its receivers already see command mode.
    m_enDatos = false;
    ponerPortadora(false);
    m_pty.escribir(QByteArrayLiteral("3\r"));
}

void ModemHayes::enviarDatos(const QByteArray &datos)
{
    if (m_enDatos)
        m_pty.escribir(datos);
}

void ModemHayes::alRecibir(const QByteArray &trozo)
{
    if (m_enDatos) {
        // Only a chunk of exactly these three bytes counts; split or joined to other bytes they
        // are kept as data. The carrier stays up after the escape.
        if (trozo == "+++" && !m_escape.isEmpty()) {
            m_enDatos = false;
            m_pty.escribir(m_escape);
            return;
        }
        m_datos += trozo;
        emit datosRecibidos(trozo);
        return;
    }
    // The chunk that ends the dial is dropped, not read as a command, and gets no reply.
    if (m_marcando) {
        // Any key stops a silent dial.
        m_marcando = false;
        return;
    }
    m_linea += trozo;
    for (qsizetype fin; (fin = m_linea.indexOf('\r')) >= 0;) {
        QByteArray linea = m_linea.left(fin);
        m_linea.remove(0, fin + 1);
        // Drops the LF left over when the previous command ended in CR LF.
        while (linea.startsWith('\n'))
            linea.remove(0, 1);
        if (!linea.isEmpty())
            ejecutar(linea);
        // Text after a dial in the same chunk is discarded, or it would run as a command later.
        if (m_enDatos || m_marcando) {
            m_linea.clear();
            return;
        }
    }
}

void ModemHayes::ejecutar(const QByteArray &linea)
{
    m_comandos << linea;
    // Echoed before the switch is read, so the command that turns echo off is itself still echoed.
    if (m_eco)
        m_pty.escribir(linea + '\r');
    const QByteArray mayus = linea.toUpper();
    if (mayus.contains("E0"))
        m_eco = false;
    else if (mayus.contains("E1"))
        m_eco = true;

    if (mayus.startsWith("ATD")) {
        // The index stops at the last result: with two scripted, successive dials take 0, 1, 1.
        const QByteArray resultado =
            m_marcados.isEmpty() ? QByteArray()
                                 : m_marcados.value(std::min(m_marcado, m_marcados.size() - 1));
        ++m_marcado;
        if (resultado.isEmpty()) {
            m_marcando = true;
            return;
        }
        // The carrier is up before the program can read the connect code.
        if (esConexion(resultado)) {
            ponerPortadora(true);
            m_enDatos = true;
        }
        m_pty.escribir(resultado);
        return;
    }

    // The script is matched against the line exactly as received, case included, unlike the ATD
    // and ATH tests.
    const QByteArray respuesta = m_respuestas.value(linea, m_otros);
    if (mayus.startsWith("ATH") && respuesta.startsWith("0"))
        ponerPortadora(false);
    if (!respuesta.isEmpty())
        m_pty.escribir(respuesta);
}
