#pragma once
// The link error codes: what a link passes to its owners and returns from
// AbrirEnlace, and what the carriers turn their own error numbers into. Their
// texts come from GLOB740::TextoErrorComm.

namespace CodigosEnlace {

enum Codigo : int {
    Correcto = 0,
    PuertoOcupado = 4,
    SinRespuestaTVO = 6,
    TramaTVOSinConfirmar = 8,
    FalloModem = 10,   // initialisation failed, or an unexpected answer to the dial
    SinContestar = 11, // dial time-out, no dial tone or no answer
    LineaOcupada = 12,
    Interrumpida = 13,
    TipoIncorrecto = 15, // a send or request the link cannot take
    TramaKLDSinACK = 16,
    TramaKLDSinRespuesta = 17,
    SinSenales = 18, // CTS or DSR missing
    Rechazada = 19,
    ErrorDesconexion = 20,
    // What the connector reports of its links; the first also when a device
    // server's address refuses the channel's connection.
    PuertoTCPCerrado = 23,
    EnlaceDesconocido = 24,
    SinModem = 25,
    HostDesconocido = 26,
    EnlaceEnUso = 27,
    EquipoDesconocido = 28,
    PortadoraPerdida = 29,
    ConexionTCPCaida = 30,
    DesconexionIncompleta = 31,
    // Any other error of the channel or the connector.
    ErrorCanal = 200,
};

} // namespace CodigosEnlace
