#pragma once
// A scripted Hayes modem on a pseudo-terminal. The program opens dispositivo()
// as its serial port and talks to the modem as to a real one:
//
//   - Command mode: each line ending in CR is a command, recorded in comandos().
//     It is answered as the script says (responder), else with responderOtros
//     (numeric OK, "0" CR, unless changed). An empty answer keeps the modem
//     silent. With echo on, the line comes back first; "E0"/"E1" in a command
//     switch the echo.
//   - ATD...: dialling. Each dial takes the next result of alMarcar (the last
//     one repeats). A connect code (1, 5, 9-16, 28, 29, 31, 33, 56, with or
//     without "LC") raises the carrier and enters data mode; an empty result
//     keeps the modem dialling in silence.
//   - Data mode: bytes go to the far end (datos(), datosRecibidos); "+++" on its
//     own is the escape, answered with alEscapar (OK unless changed) and back to
//     command mode; with a silent escape the modem stays in data mode.
//   - ATH: answered like any command; when the answer is OK the carrier drops.
//   - soltarPortadora(): the far end hangs up ("3" CR, NO CARRIER).
//
// Pseudo-terminals have no modem lines, so the carrier is reported here
// (portadora(), cambioPortadora) for a test to put behind the program's line.

#include "Pty.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>

class ModemHayes : public QObject
{
    Q_OBJECT
public:
    explicit ModemHayes(QObject *parent = nullptr);

    bool ok() const { return m_pty.ok(); }
    QString dispositivo() const { return m_pty.esclavo(); }
    Pty &pty() { return m_pty; }
    const Pty &pty() const { return m_pty; }

    // --- The script --------------------------------------------------------
    void responder(const QByteArray &comando, const QByteArray &respuesta);
    void responderOtros(const QByteArray &respuesta);
    void alMarcar(const QByteArrayList &resultados);
    void alEscapar(const QByteArray &respuesta);
    void setEco(bool eco) { m_eco = eco; }

    // --- The far end -------------------------------------------------------
    void soltarPortadora();
    void enviarDatos(const QByteArray &datos);

    // --- What happened -----------------------------------------------------
    bool portadora() const { return m_portadora; }
    bool enDatos() const { return m_enDatos; }
    const QByteArrayList &comandos() const { return m_comandos; }
    const QByteArray &datos() const { return m_datos; }

    static bool esConexion(const QByteArray &resultado);

signals:
    void cambioPortadora(bool presente);
    void datosRecibidos(const QByteArray &trozo);

private:
    void alRecibir(const QByteArray &trozo);
    void ejecutar(const QByteArray &linea);
    void ponerPortadora(bool presente);

    Pty m_pty;
    QHash<QByteArray, QByteArray> m_respuestas;
    QByteArray m_otros = QByteArrayLiteral("0\r");
    QByteArrayList m_marcados = {QByteArrayLiteral("1\r")};
    qsizetype m_marcado = 0;
    QByteArray m_escape = QByteArrayLiteral("0\r");
    bool m_eco = false;
    bool m_portadora = false;
    bool m_enDatos = false;
    bool m_marcando = false;
    QByteArray m_linea;
    QByteArrayList m_comandos;
    QByteArray m_datos;
};
