#pragma once
// Every setting of the program, as globals of module GLOB740, with the
// record of one communication channel. Each setting's key, default, reading
// and writing are one row of the settings table (Glob740TablaAjustes.h):
// MAIN7401::ValoresPorDefecto gives each its default and then applies
// QT740.INI (Glob740Ini.h); windows read and write the globals directly and
// call GLOB740::GrabarIni after a change.
//
// Arrays keep the program's own numbering: TeclasModelo[1..8],
// Canales[1..4], DiasCierre[1..7], TextosFijos[1..40] (element 0 unused),
// IniMdm[0..8], NombreMoneda[0..2].
//
// A "list" is a QVariant holding a QVariantList, grown with
// Utiles::AgregaElem; "no list" is an invalid (Empty) QVariant.

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <array>

namespace GLOB740 {

// The settings of one communication channel. Settings keys are the field
// names with the channel number in parentheses.
// A new record holds the defaults of a channel.
struct CanalCom
{
    qint16 Puerto = 1;                            // serial port number
    QString RS232 = QStringLiteral("9600,O,7,1"); // speed, parity, data bits, stop bits
    qint16 Device = 0;                            // kind of device on the channel
    std::array<QString, 9> IniMdm{
        QStringLiteral("AT&FE0V0Q0Y1L3"),
        QStringLiteral("AT&C1"),
        QStringLiteral("AT&D2"),
        QStringLiteral("AT&A0")};             // 0 the modem reset, 1..NumIniMdm the rest
    qint16 NumIniMdm = 3;                     // how many of IniMdm[1..8] are in use
    QString PfxDial = QStringLiteral("ATDT"); // dial prefix
    qint16 Intentos = 4;                      // dial attempts
    qint32 Espera = 40;                       // modem wait
    qint32 ATHang = 10000;                    // hang-up wait
    qint16 ControlLinea = 1;                  // line control
};

// The defaults of channel n (1 to 4): all alike but for Puerto = n.
CanalCom CanalPorDefecto(int n);

extern std::array<qint16, 9> TeclasModelo; // keys of scale models 1..8
inline constexpr std::array<qint16, 9> TeclasModeloDefecto{0, 125, 96, 80, 110, 84, 84, 28, 66};
extern QString DirTrabajo;              // home folder
extern QString RutaBD;                  // database file
extern QString DirCopias;               // backup file
extern qint16 DireccionPC;              // the PC's station address
extern qint32 TiempoLimite;             // general protocol time-out, ms
extern qint32 TiempoCero;               // time-out of long link operations, ms
extern qint32 TiempoACK;                // wait for an acknowledgement, ms
extern qint16 ReintentosManual;         // retries of a task run by hand
extern std::array<CanalCom, 5> Canales; // channels 1..4 (link index n - 1)

extern qint16 EstadoSesion;     // 0 none open, 1 open, 2 open with totals received
extern QDateTime InicioSesion;  // start of the open totals session
extern QDateTime FechaCero;     // zeroing time of the session
extern QVariant PeriodosSesion; // list of 32-bit period numbers, or no list
extern QTime HoraApertura;
extern QTime HoraCierre;
extern float ToleranciaHorario;
extern std::array<bool, 8> DiasCierre; // [1..7] from the system's first day of the week

extern quint8 ixMonedaNativa;               // currency of storage: 0 national, 1 euro
extern quint8 ixMonedaPreferente;           // currency totals are shown in
extern std::array<QString, 3> NombreMoneda; // 3-character symbols: national, euro, blank
extern float CambioEuro;                    // national units per euro
extern quint8 DecimalesNacional;
extern qint32 FactorTVO;
extern qint16 BloqueRxPLU;

extern QVariant ColumnasRapidas; // list of 10 numbers
extern qint16 ModoEnterRapido;
extern QVariant CamposAltaModo;  // list of 6 numbers
extern QVariant CamposAltaValor; // list of 6 values: a list position, then 5 texts
extern qint16 PreciosAlta;
extern qint16 TarifasAlta;
extern qint16 EnviarGrupos;      // 0 never, 1 ask, 2 always
extern qint16 EnviarPLUs;        // 0 never, 1 ask, 2 always
extern QVariant OpcStockCompras; // list of 2 numbers
extern QVariant OpcCalcPrecios;  // list of Boolean, number (, Boolean, number)

extern std::array<QString, 41> TextosFijos; // label texts 1..40: 1-20 built in, 21-40 the user's
extern qint32 UltimoPedido;
extern qint32 UltimoInventario;
extern QString PrefijoAlta;   // code prefix of fast PLU creation, digits as text
extern QVariant MenuPersonal; // list of QStringList{title, file} (Empty for a gap), or no list

// A currency symbol as stored: left-aligned and blank-filled or cut to
// exactly three characters.
QString SimboloMoneda(const QString &texto);

} // namespace GLOB740

namespace MAIN7401 {

// Gives every setting its default (the language globals must be set
// first), then applies QT740.INI from the current folder and fills the
// built-in label texts.
void ValoresPorDefecto();

// The defaults alone, without reading the settings file.
void PonerValoresPorDefecto();

// TextosFijos[1..20] from the string table, the currency texts following
// the currency of storage.
void TextosEtiquetaDefecto();

} // namespace MAIN7401
