#include "Glob740Ajustes.h"

#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Glob740TablaAjustes.h"
#include "Glob740Textos.h"
#include "Utiles.h"

namespace GLOB740 {

// The defaults are in the settings table (Glob740TablaAjustes.cpp); they are
// put in place at start-up, before anything reads these.
std::array<qint16, 9> TeclasModelo;
QString DirTrabajo;
QString RutaBD;
QString DirCopias;
qint16 DireccionPC;
qint32 TiempoLimite;
qint32 TiempoCero;
qint32 TiempoACK;
qint16 ReintentosManual;
std::array<CanalCom, 5> Canales;

qint16 EstadoSesion;
QDateTime InicioSesion;
QDateTime FechaCero;
QVariant PeriodosSesion;
QTime HoraApertura;
QTime HoraCierre;
float ToleranciaHorario;
std::array<bool, 8> DiasCierre;

quint8 ixMonedaNativa;
quint8 ixMonedaPreferente;
std::array<QString, 3> NombreMoneda;
float CambioEuro;
quint8 DecimalesNacional;
qint32 FactorTVO;
qint16 BloqueRxPLU;

QVariant ColumnasRapidas;
qint16 ModoEnterRapido;
QVariant CamposAltaModo;
QVariant CamposAltaValor;
qint16 PreciosAlta;
qint16 TarifasAlta;
qint16 EnviarGrupos;
qint16 EnviarPLUs;
QVariant OpcStockCompras;
QVariant OpcCalcPrecios;

std::array<QString, 41> TextosFijos;
qint32 UltimoPedido;
qint32 UltimoInventario;
QString PrefijoAlta;
QVariant MenuPersonal;

CanalCom CanalPorDefecto(int n)
{
    CanalCom c;
    c.Puerto = qint16(n);
    return c;
}

QString SimboloMoneda(const QString &texto)
{
    return Utiles::RellenaDer(texto, 3);
}

} // namespace GLOB740

namespace MAIN7401 {

using namespace GLOB740;

void PonerValoresPorDefecto()
{
    DetectarSeparadorDecimal();
    TablaAjustes::PonerDefectos();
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
