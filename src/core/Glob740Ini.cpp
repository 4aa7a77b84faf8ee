#include "Glob740Ini.h"

#include "Conversiones.h"
#include "Dialogos.h"
#include "FicheroTexto.h"
#include "Glob740Ajustes.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Utiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace GLOB740 {
namespace {

const QString kNombreIni = QStringLiteral("QT740.INI");

struct EstadoIni
{
    QString ruta; // the file read at start-up, written ever since
    bool leido = false;
};

EstadoIni &estado()
{
    static EstadoIni e;
    return e;
}

// ---- Reading values ---------------------------------------------------------

// The leading number of a value in the way of Val; none when the value does
// not start with a number at all (then the setting keeps what it had).
std::optional<double> numeroVal(const QString &valor)
{
    static const QRegularExpression empieza(QStringLiteral(R"(^[ \t]*[+-]?[ \t]*(\d|\.\d|&))"));
    if (!empieza.match(valor).hasMatch())
        return std::nullopt;
    bool ok = true;
    const double x = Conversiones::Val(valor, &ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}

// Val, rounded half to even into T; false (destino untouched) when the
// value holds no number or it does not fit.
template<typename T> bool ponerEntero(T &destino, const QString &valor)
{
    const auto x = numeroVal(valor);
    if (!x)
        return false;
    const double r = Conversiones::RedondeoBancario(*x);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return false;
    destino = T(r);
    return true;
}

// A number for a list: Val's reading, 0 when the token holds none.
qint16 enteroLista(const QString &token)
{
    qint16 n = 0;
    ponerEntero(n, token);
    return n;
}

// A factor written by the regional rules. The writer never groups digits,
// so a value with at most one "." or "," reads with that as the decimal
// point whatever the regional settings now are: a file written under other
// settings still reads right instead of 166,386 turning into 166386.
std::optional<double> numeroRegional(const QString &valor)
{
    static const QRegularExpression simple(QStringLiteral(R"(^[+-]?\d*[.,]?\d*$)"));
    const QString t = valor.trimmed();
    bool ok = false;
    double x = 0;
    if (simple.match(t).hasMatch())
        x = QLocale::c().toDouble(QString(t).replace(u',', u'.'), &ok);
    else
        x = QLocale().toDouble(t, &ok);
    return ok && std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

// Channel n of an indexed key, when n is 1 to 4.
CanalCom *canal(int n)
{
    return n >= 1 && n <= 4 ? &Canales[n] : nullptr;
}

// The parts of an IniMdmX value: a ";" at the very end adds no part.
void ponerIniMdmX(CanalCom &c, QString valor)
{
    int k = 0;
    while (!valor.isEmpty()) {
        const QString parte = Utiles::TomaToken(valor, QStringLiteral(";"));
        if (k < 8)
            c.IniMdm[++k] = parte;
    }
    c.NumIniMdm = qint16(k);
}

void ponerPersonal(int n, const QString &valor)
{
    QVariantList l =
        MenuPersonal.typeId() == QMetaType::QVariantList ? MenuPersonal.toList() : QVariantList();
    while (l.size() < n)
        l.append(QVariant());
    QString archivo = valor;
    const QString titulo = Utiles::TomaToken(archivo, QStringLiteral("|"));
    l[n - 1] = QStringList{titulo, archivo};
    MenuPersonal = l;
}

// Applies one setting line: key as upper-cased and trimmed, value trimmed
// (valorR its upper-case form).
using Aplicar = std::function<void(const QString &valor, const QString &valorR)>;
using AplicarIndice = std::function<void(int n, const QString &valor, const QString &valorR)>;

QString mayus(const char16_t *clave)
{
    return QString::fromUtf16(clave).toUpper();
}

const QHash<QString, Aplicar> &clavesSimples()
{
    static const QHash<QString, Aplicar> t = [] {
        QHash<QString, Aplicar> h;
        // Paths keep their letter case: file names are case-sensitive here.
        h[mayus(u"HomeDir")] = [](const QString &v, const QString &) { DirTrabajo = v; };
        h[mayus(u"BaseDatos")] = [](const QString &v, const QString &) { RutaBD = v; };
        h[mayus(u"CopiaSeguridad")] = [](const QString &v, const QString &) { DirCopias = v; };
        h[mayus(u"WhoAmI")] = [](const QString &, const QString &r) {
            ponerEntero(DireccionPC, r);
        };
        h[mayus(u"TimeOut")] = [](const QString &, const QString &r) {
            ponerEntero(TiempoLimite, r);
        };
        h[mayus(u"TimeCero")] = [](const QString &, const QString &r) {
            ponerEntero(TiempoCero, r);
        };
        h[mayus(u"TimeACK")] = [](const QString &, const QString &r) { ponerEntero(TiempoACK, r); };
        h[mayus(u"IntentosManual")] = [](const QString &, const QString &r) {
            ponerEntero(ReintentosManual, r);
        };
        h[mayus(u"MonedaLogo")] = [](const QString &v, const QString &) {
            const qsizetype coma = v.indexOf(u',');
            NombreMoneda[0] = SimboloMoneda(coma < 0 ? v.trimmed() : v.left(coma).trimmed());
            NombreMoneda[1] = SimboloMoneda(coma < 0 ? QString() : v.mid(coma + 1).trimmed());
        };
        h[mayus(u"Euro")] = [](const QString &, const QString &r) {
            if (const auto x = numeroRegional(r))
                CambioEuro = float(*x);
        };
        h[mayus(u"MonedaNativa")] = [](const QString &, const QString &r) {
            ponerEntero(ixMonedaNativa, r);
        };
        h[mayus(u"MonedaPreferente")] = [](const QString &, const QString &r) {
            ponerEntero(ixMonedaPreferente, r);
        };
        h[mayus(u"InicioHorario")] = [](const QString &, const QString &r) {
            if (const QDateTime m = Conversiones::CDate(r); m.isValid())
                HoraApertura = m.time();
        };
        h[mayus(u"FinalHorario")] = [](const QString &, const QString &r) {
            if (const QDateTime m = Conversiones::CDate(r); m.isValid())
                HoraCierre = m.time();
        };
        h[mayus(u"ToleranciaHora")] = [](const QString &, const QString &r) {
            if (const auto x = numeroRegional(r))
                ToleranciaHorario = float(*x);
        };
        h[mayus(u"FestivoSemanal")] = [](const QString &, const QString &r) {
            // Days 2 to 7 first, then day 1.
            QString resto = r;
            for (int d = 2; d <= 7; ++d)
                DiasCierre[d] = Utiles::TextoBool(Utiles::TomaToken(resto, QStringLiteral(",")));
            DiasCierre[1] = Utiles::TextoBool(resto);
        };
        h[mayus(u"NúmeroPedido")] = [](const QString &, const QString &r) {
            ponerEntero(UltimoPedido, r);
        };
        h[mayus(u"NúmeroInventario")] = [](const QString &, const QString &r) {
            ponerEntero(UltimoInventario, r);
        };
        h[mayus(u"FactorEsperaTVO")] = [](const QString &, const QString &r) {
            ponerEntero(FactorTVO, r);
        };
        h[mayus(u"ModoIntroRápido")] = [](const QString &, const QString &r) {
            ponerEntero(ModoEnterRapido, r);
        };
        h[mayus(u"ParrillaRápida")] = [](const QString &, const QString &r) {
            QString resto = r;
            const auto token = [&resto] { return Utiles::TomaToken(resto, QStringLiteral(",")); };
            QVariantList columnas, modos, valores;
            for (int i = 0; i < 10; ++i)
                columnas << enteroLista(token());
            for (int i = 0; i < 6; ++i)
                modos << enteroLista(token());
            for (int i = 0; i < 6; ++i)
                valores << token();
            ColumnasRapidas = columnas;
            CamposAltaModo = modos;
            CamposAltaValor = valores;
        };
        h[mayus(u"PrefijoCódigos")] = [](const QString &, const QString &r) {
            // The prefix is a run of digits kept as text: "02" stays "02".
            static const QRegularExpression digitos(QStringLiteral(R"(^\d*)"));
            PrefijoAlta = digitos.match(r).captured(0);
        };
        h[mayus(u"NúmPreciosAlta")] = [](const QString &, const QString &r) {
            ponerEntero(PreciosAlta, r);
        };
        h[mayus(u"NúmTarifasAlta")] = [](const QString &, const QString &r) {
            ponerEntero(TarifasAlta, r);
        };
        h[mayus(u"EnviarCambios")] = [](const QString &, const QString &r) {
            QString resto = r;
            ponerEntero(EnviarGrupos, Utiles::TomaToken(resto, QStringLiteral("|")));
            ponerEntero(EnviarPLUs, Utiles::TomaToken(resto, QStringLiteral("|")));
        };
        h[mayus(u"OpcionesStockCompras")] = [](const QString &, const QString &r) {
            QString resto = r;
            QVariant l;
            for (int i = 0; i < 2; ++i)
                Utiles::AgregaElem(l,
                                   int(enteroLista(Utiles::TomaToken(resto, QStringLiteral("|")))));
            OpcStockCompras = l;
        };
        h[mayus(u"CalculoPrecios")] = [](const QString &, const QString &r) {
            QString resto = r;
            const auto token = [&resto] { return Utiles::TomaToken(resto, QStringLiteral("|")); };
            QVariant l;
            for (int i = 0; i < 2; ++i) {
                Utiles::AgregaElem(l, Utiles::TextoBool(token()));
                Utiles::AgregaElem(l, int(enteroLista(token())));
            }
            OpcCalcPrecios = l;
        };
        // Unindexed keys looked for only after the indexed ones.
        h[mayus(u"SesiónAbier")] = [](const QString &, const QString &r) {
            ponerEntero(EstadoSesion, r);
        };
        h[mayus(u"SesiónHasta")] = [](const QString &, const QString &r) {
            if (const QDateTime m = Conversiones::CDate(r); m.isValid())
                InicioSesion = m;
        };
        h[mayus(u"SesiónACero")] = [](const QString &, const QString &r) {
            if (const QDateTime m = Conversiones::CDate(r); m.isValid())
                FechaCero = m;
        };
        h[mayus(u"ÚltimosPeriodos")] = [](const QString &, const QString &r) {
            // Every period must be a number, or the list stays as it was.
            QString resto = r;
            QVariant l;
            while (!resto.isEmpty()) {
                qint32 n = 0;
                if (!ponerEntero(n, Utiles::TomaToken(resto, QStringLiteral("|"))))
                    return;
                Utiles::AgregaElem(l, n);
            }
            PeriodosSesion = l;
        };
        return h;
    }();
    return t;
}

const QHash<QString, AplicarIndice> &clavesIndice()
{
    static const QHash<QString, AplicarIndice> t = [] {
        QHash<QString, AplicarIndice> h;
        const auto numero = [](qint16 CanalCom::*campo) {
            return [campo](int n, const QString &, const QString &r) {
                if (CanalCom *c = canal(n))
                    ponerEntero(c->*campo, r);
            };
        };
        const auto numero32 = [](qint32 CanalCom::*campo) {
            return [campo](int n, const QString &, const QString &r) {
                if (CanalCom *c = canal(n))
                    ponerEntero(c->*campo, r);
            };
        };
        const auto texto = [](QString CanalCom::*campo) {
            return [campo](int n, const QString &, const QString &r) {
                if (CanalCom *c = canal(n))
                    c->*campo = r;
            };
        };
        h[mayus(u"Puerto")] = numero(&CanalCom::Puerto);
        h[mayus(u"Device")] = numero(&CanalCom::Device);
        h[mayus(u"RS232")] = texto(&CanalCom::RS232);
        h[mayus(u"IniMdm0")] = [](int n, const QString &, const QString &r) {
            if (CanalCom *c = canal(n))
                c->IniMdm[0] = r;
        };
        h[mayus(u"IniMdmX")] = [](int n, const QString &, const QString &r) {
            if (CanalCom *c = canal(n))
                ponerIniMdmX(*c, r);
        };
        h[mayus(u"PfxDial")] = texto(&CanalCom::PfxDial);
        h[mayus(u"Intentos")] = numero(&CanalCom::Intentos);
        h[mayus(u"Espera")] = numero32(&CanalCom::Espera);
        h[mayus(u"ATHang")] = numero32(&CanalCom::ATHang);
        h[mayus(u"ControlLinea")] = numero(&CanalCom::ControlLinea);
        h[mayus(u"TextoEtiquetas")] = [](int n, const QString &v, const QString &) {
            if (n >= 1 && n <= 40)
                TextosFijos[n] = v;
        };
        h[mayus(u"Personal")] = [](int n, const QString &v, const QString &) {
            if (n >= 1)
                ponerPersonal(n, v);
        };
        return h;
    }();
    return t;
}

void aplicarLinea(const QString &linea)
{
    const qsizetype igual = linea.indexOf(u'=');
    if (igual < 0)
        return;
    QString clave = linea.left(igual).toUpper().trimmed();
    const QString valor = linea.mid(igual + 1).trimmed();
    const QString valorR = valor.toUpper();

    if (const auto simple = clavesSimples().constFind(clave); simple != clavesSimples().cend()) {
        (*simple)(valor, valorR);
        return;
    }
    int n = 0;
    if (!IndiceClave(clave, n))
        return;
    if (const auto indice = clavesIndice().constFind(clave); indice != clavesIndice().cend())
        (*indice)(n, valor, valorR);
}

// ---- Writing values ---------------------------------------------------------

// A number as a print statement writes it: a blank for the plus sign.
QString numeroPrint(qint64 n)
{
    return n < 0 ? QString::number(n) : u' ' + QString::number(n);
}

QString numeroPrint(const QVariant &v)
{
    return numeroPrint(qint64(Conversiones::CLng(v)));
}

QString entero16(const QVariant &v)
{
    return Utiles::IntTexto(Conversiones::CInt(v));
}

bool esVerdad(const QVariant &v)
{
    return v.typeId() == QMetaType::Bool ? v.toBool() : Conversiones::CDbl(v) != 0;
}

QVariantList elementos(const QVariant &lista)
{
    return lista.typeId() == QMetaType::QVariantList ? lista.toList() : QVariantList();
}

QVariant elemento(const QVariantList &l, qsizetype i)
{
    return i < l.size() ? l[i] : QVariant();
}

// A value must stay on its line: a line break inside it would end the line
// and make the rest read as a key of its own.
QString enUnaLinea(QString valor)
{
    return valor.replace(u'\r', u' ').replace(u'\n', u' ');
}

class Escritor
{
public:
    void clave(const QString &nombre, const QString &valor)
    {
        m_lineas << nombre + QStringLiteral("= ") + enUnaLinea(valor);
    }
    void clave(const char16_t *nombre, const QString &valor)
    {
        clave(QString::fromUtf16(nombre), valor);
    }
    void indice(const char16_t *nombre, int n, const QString &valor)
    {
        m_lineas << ClaveIndice(QString::fromUtf16(nombre), n) + enUnaLinea(valor);
    }
    void blanco() { m_lineas << QString(); }
    const QStringList &lineas() const { return m_lineas; }

private:
    QStringList m_lineas;
};

QStringList lineasIni()
{
    Escritor e;
    e.clave(u"HomeDir", DirTrabajo);
    e.clave(u"BaseDatos", RutaBD);
    e.clave(u"CopiaSeguridad", DirCopias);
    e.blanco();

    e.clave(u"WhoAmI", numeroPrint(DireccionPC));
    e.clave(u"TimeOut", numeroPrint(TiempoLimite));
    e.clave(u"TimeCero", numeroPrint(TiempoCero));
    e.clave(u"IntentosManual", numeroPrint(ReintentosManual));
    e.clave(u"TimeACK", numeroPrint(TiempoACK));
    e.clave(u"FactorEsperaTVO", numeroPrint(FactorTVO));
    e.blanco();

    {
        const QVariantList l = elementos(OpcCalcPrecios);
        QString v = Utiles::BoolTexto(esVerdad(elemento(l, 0))) + u'|' + entero16(elemento(l, 1));
        if (l.size() >= 4)
            v += u'|' + Utiles::BoolTexto(esVerdad(l[2])) + u'|' + entero16(l[3]);
        e.clave(u"CalculoPrecios", v);
    }
    e.blanco();

    for (int n = 1; n <= 4; ++n) {
        const CanalCom &c = Canales[n];
        e.blanco();
        e.indice(u"Puerto", n, numeroPrint(c.Puerto));
        e.indice(u"Device", n, numeroPrint(c.Device));
        e.indice(u"RS232", n, c.RS232);
        e.indice(u"IniMdm0", n, c.IniMdm[0]);
        QStringList resto;
        for (int k = 1; k <= qBound(0, int(c.NumIniMdm), 8); ++k)
            resto << c.IniMdm[k];
        e.indice(u"IniMdmX", n, resto.join(u';'));
        e.indice(u"PfxDial", n, c.PfxDial);
        e.indice(u"Intentos", n, numeroPrint(c.Intentos));
        e.indice(u"Espera", n, numeroPrint(c.Espera));
        e.indice(u"ATHang", n, numeroPrint(c.ATHang));
        e.indice(u"ControlLinea", n, numeroPrint(c.ControlLinea));
    }

    e.blanco();
    e.clave(u"SesiónAbier", numeroPrint(EstadoSesion));
    e.clave(u"SesiónHasta", Conversiones::Format(InicioSesion, QStringLiteral("General Date")));
    e.clave(u"SesiónACero", Conversiones::Format(FechaCero, QStringLiteral("General Date")));
    {
        QStringList periodos;
        for (const QVariant &p : elementos(PeriodosSesion))
            periodos << Utiles::LngTexto(Conversiones::CLng(p));
        e.clave(u"ÚltimosPeriodos", periodos.join(u'|'));
    }
    e.clave(u"InicioHorario", Conversiones::Format(HoraApertura, QStringLiteral("Short Time")));
    e.clave(u"FinalHorario", Conversiones::Format(HoraCierre, QStringLiteral("Short Time")));
    e.clave(u"ToleranciaHora", Conversiones::Format(ToleranciaHorario, QStringLiteral("0.00")));
    e.blanco();

    e.clave(u"MonedaNativa", numeroPrint(ixMonedaNativa));
    e.clave(u"MonedaPreferente", numeroPrint(ixMonedaPreferente));
    e.clave(u"MonedaLogo", SimboloMoneda(NombreMoneda[0]) + u',' + SimboloMoneda(NombreMoneda[1]));
    e.clave(u"Euro", Conversiones::Format(CambioEuro, QStringLiteral("###0.000000")));
    {
        QStringList dias;
        for (int d : {2, 3, 4, 5, 6, 7, 1})
            dias << Utiles::BoolTexto(DiasCierre[d]);
        e.clave(u"FestivoSemanal", dias.join(u','));
    }
    e.clave(u"NúmeroPedido", numeroPrint(UltimoPedido));
    e.clave(u"NúmeroInventario", numeroPrint(UltimoInventario));
    e.clave(u"EnviarCambios", numeroPrint(EnviarGrupos) + u'|' + numeroPrint(EnviarPLUs));
    {
        const QVariantList l = elementos(OpcStockCompras);
        e.clave(u"OpcionesStockCompras",
                numeroPrint(elemento(l, 0)) + u'|' + numeroPrint(elemento(l, 1)));
    }
    e.blanco();

    e.clave(u"ModoIntroRápido", numeroPrint(ModoEnterRapido));
    {
        const QVariantList columnas = elementos(ColumnasRapidas);
        const QVariantList modos = elementos(CamposAltaModo);
        const QVariantList valores = elementos(CamposAltaValor);
        QString v;
        for (int i = 0; i < 10; ++i)
            v += entero16(elemento(columnas, i)) + u',';
        for (int i = 0; i < 6; ++i)
            v += entero16(elemento(modos, i)) + u',';
        QStringList fijos;
        for (int i = 0; i < 6; ++i)
            fijos << Utiles::VarTexto(elemento(valores, i));
        e.clave(u"ParrillaRápida", v + fijos.join(u','));
    }
    e.blanco();

    for (int n = 21; n <= 40; ++n)
        e.indice(u"TextoEtiquetas", n, TextosFijos[n]);
    e.blanco();

    e.clave(u"PrefijoCódigos", PrefijoAlta);
    e.clave(u"NúmPreciosAlta", numeroPrint(PreciosAlta));
    e.clave(u"NúmTarifasAlta", numeroPrint(TarifasAlta));
    e.blanco();

    // An entry never set (a gap in the numbers read) is not written, so the
    // entries after it keep their numbers.
    const QVariantList personal = elementos(MenuPersonal);
    for (qsizetype i = 0; i < personal.size(); ++i) {
        if (!personal[i].isValid())
            continue;
        const QStringList par = personal[i].toStringList();
        e.indice(u"Personal", int(i + 1), par.value(0) + u'|' + par.value(1));
    }
    return e.lineas();
}

} // namespace

void LeerIni()
{
    EstadoIni &e = estado();
    if (e.leido)
        return;
    e.leido = true;
    e.ruta = QFileInfo(QDir::current(), kNombreIni).absoluteFilePath();
    LeerIniDe(e.ruta);
}

void OlvidarLecturaIni()
{
    estado() = EstadoIni();
}

bool LeerIniDe(const QString &ruta)
{
    QStringList lineas;
    if (!FicheroTexto::leerLineas(ruta, lineas))
        return false;
    for (const QString &linea : lineas)
        aplicarLinea(linea);
    return true;
}

bool GrabarIni()
{
    const QString ruta = RutaIni();
    if (FicheroTexto::escribirLineas(ruta, lineasIni()))
        return true;
    QString texto = CargaTexto(10991);
    Utiles::Reemplaza(QStringLiteral("#"), QDir::toNativeSeparators(ruta), texto);
    Dialogos::MsgBox(texto, Dialogos::vbExclamation + Dialogos::vbOKOnly);
    return false;
}

QString RutaIni()
{
    const EstadoIni &e = estado();
    return e.leido ? e.ruta : RutaCompleta(kNombreIni);
}

QString ClaveIndice(const QString &clave, int indice)
{
    return clave + u'(' + Utiles::IntTexto(indice) + QStringLiteral(")= ");
}

bool IndiceClave(QString &clave, int &indice)
{
    const qsizetype abre = clave.indexOf(u'(');
    if (abre < 0)
        return false;
    const qsizetype cierra = clave.indexOf(u')', abre);
    if (cierra != clave.size() - 1)
        return false;
    bool ok = false;
    const double x = Conversiones::CDbl(clave.mid(abre + 1, cierra - abre - 1), &ok);
    if (!ok)
        return false;
    const qint16 n = Conversiones::CInt(x, &ok);
    if (!ok)
        return false;
    indice = n;
    clave.truncate(abre);
    return true;
}

} // namespace GLOB740
