#include "Glob740TablaAjustes.h"

#include "Conversiones.h"
#include "Glob740Ajustes.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Glob740Rutas.h"
#include "Reloj.h"
#include "Utiles.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace GLOB740::TablaAjustes {
namespace {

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

// A session moment as the general date of a Spanish system writes it: day,
// month and year in this order and a 24-hour time, whatever the language,
// so the file reads back the same on any machine.
QString fechaGeneral(const QDateTime &m)
{
    if (m.time() == QTime(0, 0))
        return Conversiones::Format(m, QStringLiteral("dd/mm/yyyy"));
    if (m.date() == Conversiones::DiaCero())
        return Conversiones::Format(m, QStringLiteral("hh:nn:ss"));
    return Conversiones::Format(m, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
}

QString horaCorta(const QTime &h)
{
    return Conversiones::Format(h, QStringLiteral("Short Time"));
}

// ---- Defaults by language -----------------------------------------------------

// The national currency of each language: symbol, units per euro, decimals.
struct Moneda
{
    const char *simbolo;
    float cambio;
    quint8 decimales;
};

const Moneda &monedaNacional()
{
    static const Moneda monedas[] = {
        {"Pts", 166.386f, 0},  // 0 E
        {"Lire", 1936.27f, 0}, // 1 I
        {"  F", 6.55957f, 2},  // 2 F
        {"Pnd", 1, 2},         // 3 UK
        {"Zl", 1, 2},          // 4 PL
    };
    // Other languages have no national currency of their own. Their factor is
    // 1, not 0: every price conversion divides by it.
    static const Moneda nada{"", 1, 0};
    return Idioma >= 0 && Idioma < int(std::size(monedas)) ? monedas[Idioma] : nada;
}

QVariant lista(std::initializer_list<QVariant> valores)
{
    return QVariantList(valores);
}

// ---- The table ----------------------------------------------------------------

// Blocks of lines in the file, in the order they are written; an empty line
// ends each but the last. The channel block is written once per channel,
// each time after an empty line.
enum class Bloque {
    Rutas,
    Tiempos,
    Precios,
    Canal,
    Sesion,
    Moneda,
    Rapida,
    Etiquetas,
    Alta,
    Personal
};

using Lector = std::function<void(const QString &valor, const QString &valorR)>;
using LectorIndice = std::function<void(int n, const QString &valor, const QString &valorR)>;

// One row. A key with an index ("Puerto(2)") has leerIndice and valorIndice;
// the channel block's rows are written for channels 1 to 4, other indexed
// rows for the indices that indices() gives. A row without a key is a
// setting the file does not keep: only its default.
struct Ajuste
{
    const char16_t *clave = nullptr;
    Bloque bloque = Bloque::Rutas;
    std::function<void()> defecto;
    Lector leer;
    std::function<QString()> valor;
    LectorIndice leerIndice;
    std::function<QString(int n)> valorIndice;
    std::function<QList<int>()> indices;
};

// A whole number kept in a global: read with Val's rules, written as a print
// statement writes it.
template<typename T> Ajuste numero(const char16_t *clave, Bloque b, T &global, T defecto)
{
    Ajuste a;
    a.clave = clave;
    a.bloque = b;
    a.defecto = [&global, defecto] { global = defecto; };
    a.leer = [&global](const QString &, const QString &r) { ponerEntero(global, r); };
    a.valor = [&global] { return numeroPrint(global); };
    return a;
}

// A text kept as it stands (paths keep their letter case: file names are
// case-sensitive here).
Ajuste texto(const char16_t *clave, Bloque b, QString &global, std::function<QString()> defecto)
{
    Ajuste a;
    a.clave = clave;
    a.bloque = b;
    a.defecto = [&global, defecto] { global = defecto(); };
    a.leer = [&global](const QString &v, const QString &) { global = v; };
    a.valor = [&global] { return global; };
    return a;
}

// A moment, written and read day first (fechaGeneral, CDateDiaMes).
Ajuste momento(const char16_t *clave, QDateTime &global, std::function<QDateTime()> defecto)
{
    Ajuste a;
    a.clave = clave;
    a.bloque = Bloque::Sesion;
    a.defecto = [&global, defecto] { global = defecto(); };
    a.leer = [&global](const QString &, const QString &r) {
        if (const QDateTime m = Conversiones::CDateDiaMes(r); m.isValid())
            global = m;
    };
    a.valor = [&global] { return fechaGeneral(global); };
    return a;
}

Ajuste hora(const char16_t *clave, QTime &global, QTime defecto)
{
    Ajuste a;
    a.clave = clave;
    a.bloque = Bloque::Sesion;
    a.defecto = [&global, defecto] { global = defecto; };
    a.leer = [&global](const QString &, const QString &r) {
        if (const QDateTime m = Conversiones::CDate(r); m.isValid())
            global = m.time();
    };
    a.valor = [&global] { return horaCorta(global); };
    return a;
}

// A field of the channel record. Its default is the record's own
// (CanalPorDefecto), so channel rows carry none.
template<typename T> Ajuste canalNumero(const char16_t *clave, T CanalCom::*campo)
{
    Ajuste a;
    a.clave = clave;
    a.bloque = Bloque::Canal;
    a.leerIndice = [campo](int n, const QString &, const QString &r) {
        if (n >= 1 && n <= 4)
            ponerEntero(Canales[n].*campo, r);
    };
    a.valorIndice = [campo](int n) { return numeroPrint(Canales[n].*campo); };
    return a;
}

// Channel texts are kept as the reader upper-cases them.
Ajuste canalTexto(const char16_t *clave, std::function<QString &(CanalCom &)> campo)
{
    Ajuste a;
    a.clave = clave;
    a.bloque = Bloque::Canal;
    a.leerIndice = [campo](int n, const QString &, const QString &r) {
        if (n >= 1 && n <= 4)
            campo(Canales[n]) = r;
    };
    a.valorIndice = [campo](int n) { return campo(Canales[n]); };
    return a;
}

Ajuste sinClave(std::function<void()> defecto)
{
    Ajuste a;
    a.defecto = std::move(defecto);
    return a;
}

Ajuste especial(const char16_t *clave,
                Bloque b,
                std::function<void()> defecto,
                Lector leer,
                std::function<QString()> valor)
{
    Ajuste a;
    a.clave = clave;
    a.bloque = b;
    a.defecto = std::move(defecto);
    a.leer = std::move(leer);
    a.valor = std::move(valor);
    return a;
}

// A list read from "a|b|..." tokens.
QString siguiente(QString &resto, const char *sep)
{
    return Utiles::TomaToken(resto, QString::fromLatin1(sep));
}

const std::vector<Ajuste> &tabla()
{
    static const std::vector<Ajuste> t = [] {
        using B = Bloque;
        std::vector<Ajuste> filas;

        // Not in the file: the keys of each scale model.
        filas.push_back(sinClave([] { TeclasModelo = TeclasModeloDefecto; }));

        // The home folder is the folder the program starts in.
        filas.push_back(texto(u"HomeDir", B::Rutas, DirTrabajo, [] {
            const QString actual = QDir::currentPath();
            QDir::setCurrent(actual);
            return actual;
        }));
        filas.push_back(texto(u"BaseDatos", B::Rutas, RutaBD, [] {
            return RutaCompleta(QStringLiteral("QT740.MDB"));
        }));
        filas.push_back(texto(u"CopiaSeguridad", B::Rutas, DirCopias, [] { return QString(); }));

        filas.push_back(numero(u"WhoAmI", B::Tiempos, DireccionPC, qint16(0)));
        filas.push_back(numero(u"TimeOut", B::Tiempos, TiempoLimite, qint32(10000)));
        filas.push_back(numero(u"TimeCero", B::Tiempos, TiempoCero, qint32(150000)));
        filas.push_back(numero(u"IntentosManual", B::Tiempos, ReintentosManual, qint16(0)));
        filas.push_back(numero(u"TimeACK", B::Tiempos, TiempoACK, qint32(2000)));
        filas.push_back(numero(u"FactorEsperaTVO", B::Tiempos, FactorTVO, qint32(2000)));

        filas.push_back(especial(
            u"CalculoPrecios",
            B::Precios,
            [] {
                OpcCalcPrecios = lista({false, 0});
            },
            [](const QString &, const QString &r) {
                QString resto = r;
                QVariant l;
                for (int i = 0; i < 2; ++i) {
                    Utiles::AgregaElem(l, Utiles::TextoBool(siguiente(resto, "|")));
                    Utiles::AgregaElem(l, int(enteroLista(siguiente(resto, "|"))));
                }
                OpcCalcPrecios = l;
            },
            [] {
                const QVariantList l = elementos(OpcCalcPrecios);
                QString v =
                    Utiles::BoolTexto(esVerdad(elemento(l, 0))) + u'|' + entero16(elemento(l, 1));
                if (l.size() >= 4)
                    v += u'|' + Utiles::BoolTexto(esVerdad(l[2])) + u'|' + entero16(l[3]);
                return v;
            }));

        filas.push_back(sinClave([] {
            for (int n = 1; n <= 4; ++n)
                Canales[n] = CanalPorDefecto(n);
        }));
        filas.push_back(canalNumero(u"Puerto", &CanalCom::Puerto));
        filas.push_back(canalNumero(u"Device", &CanalCom::Device));
        filas.push_back(canalTexto(u"RS232", [](CanalCom &c) -> QString & { return c.RS232; }));
        filas.push_back(
            canalTexto(u"IniMdm0", [](CanalCom &c) -> QString & { return c.IniMdm[0]; }));
        {
            Ajuste a;
            a.clave = u"IniMdmX";
            a.bloque = B::Canal;
            a.leerIndice = [](int n, const QString &, const QString &r) {
                if (n >= 1 && n <= 4)
                    ponerIniMdmX(Canales[n], r);
            };
            a.valorIndice = [](int n) {
                const CanalCom &c = Canales[n];
                QStringList resto;
                for (int k = 1; k <= qBound(0, int(c.NumIniMdm), 8); ++k)
                    resto << c.IniMdm[k];
                return resto.join(u';');
            };
            filas.push_back(a);
        }
        filas.push_back(canalTexto(u"PfxDial", [](CanalCom &c) -> QString & { return c.PfxDial; }));
        filas.push_back(canalNumero(u"Intentos", &CanalCom::Intentos));
        filas.push_back(canalNumero(u"Espera", &CanalCom::Espera));
        filas.push_back(canalNumero(u"ATHang", &CanalCom::ATHang));
        filas.push_back(canalNumero(u"ControlLinea", &CanalCom::ControlLinea));

        filas.push_back(numero(u"SesiónAbier", B::Sesion, EstadoSesion, qint16(0)));
        // A session starts now, to the whole second.
        filas.push_back(momento(u"SesiónHasta", InicioSesion, [] {
            const QDateTime ahora = Reloj::ahora();
            return QDateTime(
                ahora.date(),
                QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
        }));
        filas.push_back(momento(u"SesiónACero", FechaCero, [] { return InicioSesion; }));
        filas.push_back(especial(
            u"ÚltimosPeriodos",
            B::Sesion,
            [] { PeriodosSesion = QVariant(); },
            [](const QString &, const QString &r) {
                // Every period must be a number, or the list stays as it was.
                QString resto = r;
                QVariant l;
                while (!resto.isEmpty()) {
                    qint32 n = 0;
                    if (!ponerEntero(n, siguiente(resto, "|")))
                        return;
                    Utiles::AgregaElem(l, n);
                }
                PeriodosSesion = l;
            },
            [] {
                QStringList periodos;
                for (const QVariant &p : elementos(PeriodosSesion))
                    periodos << Utiles::LngTexto(Conversiones::CLng(p));
                return periodos.join(u'|');
            }));
        filas.push_back(hora(u"InicioHorario", HoraApertura, QTime(8, 0)));
        filas.push_back(hora(u"FinalHorario", HoraCierre, QTime(20, 0)));
        filas.push_back(especial(
            u"ToleranciaHora",
            B::Sesion,
            [] { ToleranciaHorario = 0.25f; },
            [](const QString &, const QString &r) {
                if (const auto x = numeroRegional(r))
                    ToleranciaHorario = float(*x);
            },
            [] { return Conversiones::Format(ToleranciaHorario, QStringLiteral("0.00")); }));

        filas.push_back(numero(u"MonedaNativa", B::Moneda, ixMonedaNativa, quint8(1)));
        filas.push_back(numero(u"MonedaPreferente", B::Moneda, ixMonedaPreferente, quint8(1)));
        filas.push_back(especial(
            u"MonedaLogo",
            B::Moneda,
            [] {
                NombreMoneda[0] = SimboloMoneda(QLatin1String(monedaNacional().simbolo));
                NombreMoneda[1] = SimboloMoneda(QStringLiteral("Eur"));
                NombreMoneda[2] = SimboloMoneda({});
            },
            [](const QString &v, const QString &) {
                const qsizetype coma = v.indexOf(u',');
                NombreMoneda[0] = SimboloMoneda(coma < 0 ? v.trimmed() : v.left(coma).trimmed());
                NombreMoneda[1] = SimboloMoneda(coma < 0 ? QString() : v.mid(coma + 1).trimmed());
            },
            [] { return SimboloMoneda(NombreMoneda[0]) + u',' + SimboloMoneda(NombreMoneda[1]); }));
        filas.push_back(especial(
            u"Euro",
            B::Moneda,
            [] { CambioEuro = monedaNacional().cambio; },
            [](const QString &, const QString &r) {
                if (const auto x = numeroRegional(r))
                    CambioEuro = float(*x);
            },
            [] { return Conversiones::Format(CambioEuro, QStringLiteral("###0.000000")); }));
        // Not in the file: the decimals of the national currency.
        filas.push_back(sinClave([] { DecimalesNacional = monedaNacional().decimales; }));
        filas.push_back(especial(
            u"FestivoSemanal",
            B::Moneda,
            [] { DiasCierre.fill(false); },
            [](const QString &, const QString &r) {
                // Days 2 to 7 first, then day 1.
                QString resto = r;
                for (int d = 2; d <= 7; ++d)
                    DiasCierre[d] = Utiles::TextoBool(siguiente(resto, ","));
                DiasCierre[1] = Utiles::TextoBool(resto);
            },
            [] {
                QStringList dias;
                for (int d : {2, 3, 4, 5, 6, 7, 1})
                    dias << Utiles::BoolTexto(DiasCierre[d]);
                return dias.join(u',');
            }));
        filas.push_back(numero(u"NúmeroPedido", B::Moneda, UltimoPedido, qint32(0)));
        filas.push_back(numero(u"NúmeroInventario", B::Moneda, UltimoInventario, qint32(0)));
        filas.push_back(especial(
            u"EnviarCambios",
            B::Moneda,
            [] { EnviarGrupos = EnviarPLUs = 1; },
            [](const QString &, const QString &r) {
                QString resto = r;
                ponerEntero(EnviarGrupos, siguiente(resto, "|"));
                ponerEntero(EnviarPLUs, siguiente(resto, "|"));
            },
            [] { return numeroPrint(EnviarGrupos) + u'|' + numeroPrint(EnviarPLUs); }));
        filas.push_back(especial(
            u"OpcionesStockCompras",
            B::Moneda,
            [] {
                OpcStockCompras = lista({0, 0});
            },
            [](const QString &, const QString &r) {
                QString resto = r;
                QVariant l;
                for (int i = 0; i < 2; ++i)
                    Utiles::AgregaElem(l, int(enteroLista(siguiente(resto, "|"))));
                OpcStockCompras = l;
            },
            [] {
                const QVariantList l = elementos(OpcStockCompras);
                return numeroPrint(elemento(l, 0)) + u'|' + numeroPrint(elemento(l, 1));
            }));
        // Not in the file: how many PLUs one reception block holds.
        filas.push_back(sinClave([] { BloqueRxPLU = 300; }));

        filas.push_back(numero(u"ModoIntroRápido", B::Rapida, ModoEnterRapido, qint16(2)));
        filas.push_back(especial(
            u"ParrillaRápida",
            B::Rapida,
            [] {
                ColumnasRapidas = lista({1, 1, 2, 1, 1, 0, 0, 0, 0, 0});
                CamposAltaModo = lista({0, 0, 0, 0, 0, 0});
                CamposAltaValor =
                    lista({-1, QString(), QString(), QString(), QString(), QString()});
            },
            [](const QString &, const QString &r) {
                QString resto = r;
                QVariantList columnas, modos, valores;
                for (int i = 0; i < 10; ++i)
                    columnas << enteroLista(siguiente(resto, ","));
                // A mode that fast creation does not know is its default.
                for (int i = 0; i < 6; ++i) {
                    const qint16 m = enteroLista(siguiente(resto, ","));
                    modos << (m >= 0 && m <= 2 ? m : 0);
                }
                for (int i = 0; i < 6; ++i)
                    valores << siguiente(resto, ",");
                ColumnasRapidas = columnas;
                CamposAltaModo = modos;
                CamposAltaValor = valores;
            },
            [] {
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
                return v + fijos.join(u',');
            }));

        // The user's label texts 21 to 40; 1 to 20 come from the string
        // table (MAIN7401::TextosEtiquetaDefecto) and are not kept.
        {
            Ajuste a;
            a.clave = u"TextoEtiquetas";
            a.bloque = B::Etiquetas;
            a.defecto = [] { TextosFijos.fill(QString()); };
            a.leerIndice = [](int n, const QString &v, const QString &) {
                if (n >= 1 && n <= 40)
                    TextosFijos[n] = v;
            };
            a.valorIndice = [](int n) { return TextosFijos[n]; };
            a.indices = [] {
                QList<int> l;
                for (int n = 21; n <= 40; ++n)
                    l << n;
                return l;
            };
            filas.push_back(a);
        }

        filas.push_back(texto(u"PrefijoCódigos", B::Alta, PrefijoAlta, [] { return QString(); }));
        // The prefix is a run of digits kept as text: "02" stays "02".
        filas.back().leer = [](const QString &, const QString &r) {
            static const QRegularExpression digitos(QStringLiteral(R"(^\d*)"));
            const QString p = digitos.match(r).captured(0);
            PrefijoAlta = p.size() <= 6 ? p : QString();
        };
        // The fast creation grid takes 1 to 3 prices and 1 to 8 tariffs; a
        // value outside that is its default.
        filas.push_back(numero(u"NúmPreciosAlta", B::Alta, PreciosAlta, qint16(3)));
        filas.back().leer = [](const QString &, const QString &r) {
            qint16 n = 0;
            PreciosAlta = ponerEntero(n, r) && n >= 1 && n <= 3 ? n : qint16(3);
        };
        filas.push_back(numero(u"NúmTarifasAlta", B::Alta, TarifasAlta, qint16(8)));
        filas.back().leer = [](const QString &, const QString &r) {
            qint16 n = 0;
            TarifasAlta = ponerEntero(n, r) && n >= 1 && n <= 8 ? n : qint16(8);
        };

        {
            Ajuste a;
            a.clave = u"Personal";
            a.bloque = B::Personal;
            a.defecto = [] { MenuPersonal = QVariant(); };
            a.leerIndice = [](int n, const QString &v, const QString &) {
                if (n >= 1)
                    ponerPersonal(n, v);
            };
            a.valorIndice = [](int n) {
                const QStringList par = elementos(MenuPersonal).value(n - 1).toStringList();
                return par.value(0) + u'|' + par.value(1);
            };
            // An entry never set (a gap in the numbers read) is not written,
            // so the entries after it keep their numbers.
            a.indices = [] {
                QList<int> l;
                const QVariantList personal = elementos(MenuPersonal);
                for (qsizetype i = 0; i < personal.size(); ++i)
                    if (personal[i].isValid())
                        l << int(i + 1);
                return l;
            };
            filas.push_back(a);
        }
        return filas;
    }();
    return t;
}

QString mayus(const char16_t *clave)
{
    return QString::fromUtf16(clave).toUpper();
}

// The rows by upper-case key: those without an index and those with one.
const QHash<QString, const Ajuste *> &porClave(bool conIndice)
{
    static const auto construir = [](bool indice) {
        QHash<QString, const Ajuste *> h;
        for (const Ajuste &a : tabla())
            if (a.clave && bool(a.leerIndice) == indice)
                h.insert(mayus(a.clave), &a);
        return h;
    };
    static const QHash<QString, const Ajuste *> simples = construir(false);
    static const QHash<QString, const Ajuste *> indexadas = construir(true);
    return conIndice ? indexadas : simples;
}

} // namespace

void PonerDefectos()
{
    for (const Ajuste &a : tabla())
        if (a.defecto)
            a.defecto();
}

void AplicarLinea(const QString &linea)
{
    const qsizetype igual = linea.indexOf(u'=');
    if (igual < 0)
        return;
    QString clave = linea.left(igual).toUpper().trimmed();
    const QString valor = linea.mid(igual + 1).trimmed();
    const QString valorR = valor.toUpper();

    if (const Ajuste *a = porClave(false).value(clave)) {
        a->leer(valor, valorR);
        return;
    }
    int n = 0;
    if (!IndiceClave(clave, n))
        return;
    if (const Ajuste *a = porClave(true).value(clave))
        a->leerIndice(n, valor, valorR);
}

QStringList Lineas()
{
    QStringList lineas;
    const auto linea = [&lineas](const Ajuste &a, std::optional<int> n) {
        const QString nombre = QString::fromUtf16(a.clave);
        lineas << (n ? ClaveIndice(nombre, *n) + enUnaLinea(a.valorIndice(*n))
                     : nombre + QStringLiteral("= ") + enUnaLinea(a.valor()));
    };
    const auto escribirBloque = [&](Bloque b, std::optional<int> canal) {
        for (const Ajuste &a : tabla()) {
            if (!a.clave || a.bloque != b)
                continue;
            if (canal)
                linea(a, canal);
            else if (a.indices)
                for (int n : a.indices())
                    linea(a, n);
            else
                linea(a, std::nullopt);
        }
    };
    for (int b = int(Bloque::Rutas); b <= int(Bloque::Personal); ++b) {
        if (b > int(Bloque::Rutas))
            lineas << QString();
        if (Bloque(b) == Bloque::Canal) {
            for (int n = 1; n <= 4; ++n) {
                lineas << QString();
                escribirBloque(Bloque::Canal, n);
            }
        } else {
            escribirBloque(Bloque(b), std::nullopt);
        }
    }
    return lineas;
}

} // namespace GLOB740::TablaAjustes
