#include "Dispositivo.h"

#include "CamposGrupo.h"
#include "Conversiones.h"
#include "TextoDispositivo.h"
#include "Utiles.h"
#include "db/Recordset.h"

#include <limits>

namespace {
constexpr qint32 kMinInt = std::numeric_limits<qint16>::min();
constexpr qint32 kMaxInt = std::numeric_limits<qint16>::max();
constexpr qint32 kMinLng = std::numeric_limits<qint32>::min();
constexpr qint32 kMaxLng = std::numeric_limits<qint32>::max();
// Device models, scales and cash registers alike; 0 is a device whose model
// has not been set yet.
constexpr qint32 kPrimerModelo = 0;
constexpr qint32 kUltimoModelo = 8;
// MESS_R accepts 0 to 100 only.
constexpr qint32 kMaxTiempo = 100;
// A PLU code has at most 7 digits; a text cut short reads 0 of them.
constexpr qint32 kMinDigitosPlu = 0;
constexpr qint32 kMaxDigitosPlu = 7;
} // namespace

void Dispositivo::setTipo(qint32 m)
{
    m_tipo = m;
    Teclado.setTipo(m);
}

QString Dispositivo::RazonSocialDefecto()
{
    return QStringLiteral("C:0:\r\n").repeated(6);
}

void Dispositivo::EscribirTextoComun(TextoDispositivo::Escritor &e) const
{
    e.bloque({Teclado.TeclasStr, Teclado.HardPLUsStr, Teclado.HardTaraStr});
    e.bloque({Publici.mensaje, Utiles::IntTexto(Publici.Modo), Utiles::IntTexto(Publici.Tiempo())});
    e.campo(RazonSo);
    e.campo(Utiles::BoolTexto(CB_Habil));
    e.campo(Utiles::IntTexto(CB_tpEAN));
    e.campo(Utiles::LngTexto(CB_pFija));
    e.campo(CB_Fmato);
    for (const bool f : {FG_PrLib, FG_PrEsp, FG_Devol, FG_Abono, FG_DcSbt, FG_HabDp})
        e.campo(Utiles::BoolTexto(f));
    e.campo(Utiles::IntTexto(PL_digEn));
    e.campo(Utiles::LngTexto(Conversiones::CLng(PL_pFija)));
}

void Dispositivo::LeerModelo(TextoDispositivo::Lector &l)
{
    m_tipo = l.numero(kPrimerModelo, kUltimoModelo);
}

void Dispositivo::LeerTextoComun(TextoDispositivo::Lector &l)
{
    const QStringList tec = l.bloque(3);
    Teclado.TeclasStr = tec[0];
    Teclado.HardPLUsStr = tec[1];
    Teclado.HardTaraStr = tec[2];
    const QStringList pub = l.bloque(3);
    Publici.mensaje = pub[0];
    Publici.Modo = qint16(l.numero(pub[1], kMinInt, kMaxInt));
    Publici.setTiempo(qint16(l.numero(pub[2], 0, kMaxTiempo)));
    RazonSo = l.campo();
    CB_Habil = l.logico();
    CB_tpEAN = qint16(l.numero(kMinInt, kMaxInt));
    CB_pFija = l.numero(kMinLng, kMaxLng);
    CB_Fmato = l.campo();
    for (bool *f : {&FG_PrLib, &FG_PrEsp, &FG_Devol, &FG_Abono, &FG_DcSbt, &FG_HabDp})
        *f = l.logico();
    PL_digEn = qint16(l.numero(kMinDigitosPlu, kMaxDigitosPlu));
    const qint32 fijo = l.numero(kMinLng, kMaxLng);
    PL_pFija = (PL_digEn != 7 && fijo != 0) ? QVariant(fijo) : QVariant();
}

void Dispositivo::LeerColumnasComunes(const Recordset &rs)
{
    using namespace CamposGrupo;
    Teclado.TeclasStr = Requerido(rs, u"Teclado").toString();
    Teclado.HardPLUsStr = Utiles::VarTexto(rs[u"HARDPLU"]);
    Teclado.HardTaraStr = Utiles::VarTexto(rs[u"TARASME"]);
    RazonSo = Utiles::VarTexto(rs[u"RZSOCIAL"]);
    Publici.mensaje = Utiles::VarTexto(rs[u"MESSAG"]);
    Publici.Modo = Utiles::VarEntero(rs[u"MESS_T"]);
    Publici.setTiempo(Utiles::VarEntero(rs[u"MESS_R"]));
    CB_Habil = Logico(Requerido(rs, u"HABIL_BC"));
    CB_tpEAN = Entero(Requerido(rs, u"TIPO_BC"));
    CB_pFija = Largo(Requerido(rs, u"FIJO_BC"));
    CB_Fmato = Utiles::VarTexto(rs[u"FORMA_BC"]);
    FG_PrLib = Logico(Requerido(rs, u"P_LIBRE"));
    FG_PrEsp = Logico(Requerido(rs, u"P_ESPE"));
    FG_Devol = Logico(Requerido(rs, u"P_VOID"));
    FG_Abono = Logico(Requerido(rs, u"RESO"));
    FG_DcSbt = Logico(Requerido(rs, u"DCTSTT"));
    FG_HabDp = Logico(Requerido(rs, u"HABIL_DEP"));
    PL_digEn = Entero(Requerido(rs, u"DIGIT_PLU"));
    // No fixed part when all seven digits are keyed in.
    const QVariant fijo = rs[u"FIJO_PLU"];
    PL_pFija = QVariant();
    if (!EsNulo(fijo) && PL_digEn != 7) {
        const qint32 v = Largo(fijo);
        if (v != 0)
            PL_pFija = v;
    }
}

void Dispositivo::EscribirColumnasComunes(Recordset &rs) const
{
    rs[u"Teclado"] = Teclado.TeclasStr;
    // Empty keyboard lists and an empty barcode mask are stored as Null.
    rs[u"HARDPLU"] = CamposGrupo::NuloSiVacio(Teclado.HardPLUsStr);
    rs[u"TARASME"] = CamposGrupo::NuloSiVacio(Teclado.HardTaraStr);
    rs[u"RZSOCIAL"] = RazonSo;
    rs[u"MESSAG"] = Publici.mensaje;
    rs[u"MESS_T"] = Publici.Modo;
    rs[u"MESS_R"] = Publici.Tiempo();
    rs[u"HABIL_BC"] = CB_Habil;
    rs[u"TIPO_BC"] = CB_tpEAN;
    rs[u"FIJO_BC"] = CB_pFija;
    rs[u"FORMA_BC"] = CamposGrupo::NuloSiVacio(CB_Fmato);
    rs[u"P_LIBRE"] = FG_PrLib;
    rs[u"P_ESPE"] = FG_PrEsp;
    rs[u"P_VOID"] = FG_Devol;
    rs[u"RESO"] = FG_Abono;
    rs[u"DCTSTT"] = FG_DcSbt;
    rs[u"HABIL_DEP"] = FG_HabDp;
    rs[u"DIGIT_PLU"] = PL_digEn;
    rs[u"FIJO_PLU"] = CamposGrupo::EsNulo(PL_pFija) ? 0 : Conversiones::CLng(PL_pFija);
}
