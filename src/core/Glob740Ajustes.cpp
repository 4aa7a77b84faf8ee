#include "Glob740Ajustes.h"

#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Reloj.h"
#include "Utiles.h"

#include <QDir>

namespace GLOB740 {

std::array<qint16, 9> TeclasModelo{};
QString DirTrabajo;
QString RutaBD;
QString DirCopias;
qint16 DireccionPC = 0;
qint32 TiempoLimite = 10000;
qint32 TiempoCero = 150000;
qint32 TiempoACK = 2000;
qint16 ReintentosManual = 0;
std::array<CanalCom, 5> Canales{};

qint16 EstadoSesion = 0;
QDateTime InicioSesion;
QDateTime FechaCero;
QVariant PeriodosSesion;
QTime HoraApertura(8, 0);
QTime HoraCierre(20, 0);
float ToleranciaHorario = 0.25f;
std::array<bool, 8> DiasCierre{};

quint8 ixMonedaNativa = 1;
quint8 ixMonedaPreferente = 1;
std::array<QString, 3> NombreMoneda;
float CambioEuro = 0;
quint8 DecimalesNacional = 0;
qint32 FactorTVO = 2000;
qint16 BloqueRxPLU = 300;

QVariant ColumnasRapidas;
qint16 ModoEnterRapido = 2;
QVariant CamposAltaModo;
QVariant CamposAltaValor;
qint16 PreciosAlta = 3;
qint16 TarifasAlta = 8;
qint16 EnviarGrupos = 1;
qint16 EnviarPLUs = 1;
QVariant OpcStockCompras;
QVariant OpcCalcPrecios;

std::array<QString, 41> TextosFijos;
qint32 UltimoPedido = 0;
qint32 UltimoInventario = 0;
QString PrefijoAlta;
QVariant MenuPersonal;

CanalCom CanalPorDefecto(int n)
{
    CanalCom c;
    c.Puerto = qint16(n);
    c.RS232 = QStringLiteral("9600,O,7,1");
    c.Device = 0;
    c.IniMdm = {QStringLiteral("AT&FE0V0Q0Y1L3"),
                QStringLiteral("AT&C1"),
                QStringLiteral("AT&D2"),
                QStringLiteral("AT&A0")};
    c.NumIniMdm = 3;
    c.PfxDial = QStringLiteral("ATDT");
    c.Intentos = 4;
    c.Espera = 40;
    c.ATHang = 10000;
    c.ControlLinea = 1;
    return c;
}

QString SimboloMoneda(const QString &texto)
{
    return Utiles::RellenaDer(texto, 3);
}

} // namespace GLOB740

namespace MAIN7401 {

using namespace GLOB740;

namespace {

QVariant lista(std::initializer_list<QVariant> valores)
{
    return QVariantList(valores);
}

// The national currency of each language: symbol, units per euro, decimals.
void monedaPorIdioma()
{
    struct Moneda
    {
        const char *simbolo;
        float cambio;
        quint8 decimales;
    };
    static const Moneda monedas[] = {
        {"Pts", 166.386f, 0},  // 0 E
        {"Lire", 1936.27f, 0}, // 1 I
        {"  F", 6.55957f, 2},  // 2 F
        {"Pnd", 1, 2},         // 3 UK
        {"Zl", 1, 2},          // 4 PL
    };
    // Other languages have no national currency of their own. Their factor is
    // 1, not 0: every price conversion divides by it.
    const Moneda nada{"", 1, 0};
    const Moneda &m = (Idioma >= 0 && Idioma < int(std::size(monedas))) ? monedas[Idioma] : nada;
    NombreMoneda[0] = SimboloMoneda(QLatin1String(m.simbolo));
    CambioEuro = m.cambio;
    DecimalesNacional = m.decimales;
}

} // namespace

void PonerValoresPorDefecto()
{
    DetectarSeparadorDecimal();
    TeclasModelo = TeclasModeloDefecto;

    // The home folder is the folder the program starts in.
    DirTrabajo = QDir::currentPath();
    QDir::setCurrent(DirTrabajo);
    RutaBD = RutaCompleta(QStringLiteral("QT740.MDB"));

    DireccionPC = 0;
    TiempoLimite = 10000;
    TiempoCero = 150000;
    TiempoACK = 2000;
    for (int n = 1; n <= 4; ++n)
        Canales[n] = CanalPorDefecto(n);

    EstadoSesion = 0;
    const QDateTime ahora = Reloj::ahora();
    InicioSesion = QDateTime(
        ahora.date(), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
    FechaCero = InicioSesion;
    PeriodosSesion = QVariant();
    HoraApertura = QTime(8, 0);
    HoraCierre = QTime(20, 0);
    ToleranciaHorario = 0.25f;
    DiasCierre.fill(false);

    ixMonedaNativa = 1;
    ixMonedaPreferente = 1;
    NombreMoneda[1] = SimboloMoneda(QStringLiteral("Eur"));
    NombreMoneda[2] = SimboloMoneda({});
    monedaPorIdioma();

    FactorTVO = 2000;
    BloqueRxPLU = 300;

    ColumnasRapidas = lista({1, 1, 2, 1, 1, 0, 0, 0, 0, 0});
    ModoEnterRapido = 2;
    CamposAltaModo = lista({0, 0, 0, 0, 0, 0});
    CamposAltaValor = lista({-1, QString(), QString(), QString(), QString(), QString()});
    PreciosAlta = 3;
    TarifasAlta = 8;
    EnviarGrupos = 1;
    EnviarPLUs = 1;
    OpcStockCompras = lista({0, 0});
    OpcCalcPrecios = lista({false, 0});

    // Only the settings file fills these; they start empty.
    DirCopias.clear();
    ReintentosManual = 0;
    UltimoPedido = 0;
    UltimoInventario = 0;
    PrefijoAlta.clear();
    MenuPersonal = QVariant();
    TextosFijos.fill(QString());
}

void ValoresPorDefecto()
{
    PonerValoresPorDefecto();
    LeerIni();
    TextosEtiquetaDefecto();
}

void TextosEtiquetaDefecto()
{
    // Texts 2 to 4 name the currency: the national one when amounts are
    // stored in it, the euro otherwise.
    const bool nacional = ixMonedaNativa == 0;
    for (int n = 1; n <= 20; ++n) {
        int numero = 10488 + n;
        if (!nacional && n >= 2 && n <= 4)
            numero = 10740 + (n - 2);
        TextosFijos[n] = CargaTexto(numero);
    }
}

} // namespace MAIN7401
