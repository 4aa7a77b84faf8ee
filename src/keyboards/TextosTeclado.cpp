#include "TextosTeclado.h"

#include "CodigosTecla.h"
#include "Dialogos.h"
#include "Glob740Textos.h"
#include "LecturaTeclado.h"
#include "Utiles.h"

#include <QStringView>

using LecturaTeclado::Lineas;
using LecturaTeclado::Recortar;
using LecturaTeclado::ValInicial;
using LecturaTeclado::ValorNumerico;
using Utiles::PadCeros;
using Utiles::TomaToken;

namespace {

const QString kFinLinea = QStringLiteral("\r\n");
const QString kSeparadorPortapapeles = QStringLiteral("|");

// The value of a list line after its slot prefix: a whole number within the
// field's width, or SinValor for an empty field or anything else.
int valorDeLista(QStringView resto, int maximo)
{
    if (Recortar(resto).isEmpty())
        return TextosTeclado::SinValor;
    const std::optional<qint64> v = ValorNumerico(resto);
    return v && *v >= 0 && *v <= maximo ? int(*v) : TextosTeclado::SinValor;
}

// Reads a list text into values[0 .. n-1]: the slot number is the leading
// number of the first anchoPrefijo characters, the value follows the ":"
// after it (slots are not always written at full width: "7:1234567"), or
// the prefix when the line has no ":".
void cargarLista(const QString &texto, int anchoPrefijo, int maximo, QList<int> &valores)
{
    for (const QString &linea : Lineas(texto)) {
        if (linea.size() < anchoPrefijo)
            continue;
        const qint64 k = ValInicial(QStringView(linea).left(anchoPrefijo));
        if (k < 1 || k > valores.size())
            continue;
        const qsizetype dosPuntos = linea.indexOf(u':');
        const qsizetype inicio = dosPuntos < 0 ? anchoPrefijo : dosPuntos + 1;
        valores[k - 1] = valorDeLista(QStringView(linea).sliced(inicio), maximo);
    }
}

} // namespace

TextosTeclado::TextosTeclado(int numTeclas)
    : m_codigos(numTeclas, CodigoVacio)
    , m_plus(NumHardPLU, SinValor)
    , m_taras(NumTaras, SinValor)
{}

void TextosTeclado::setCodigo(int k, int codigo)
{
    m_codigos[k - 1] = codigo >= 0 && codigo <= CodigoMaximo ? codigo : CodigoVacio;
}

void TextosTeclado::setPlu(int slot, int plu)
{
    m_plus[slot - 1] = plu >= 0 && plu <= PluMaximo ? plu : SinValor;
}

void TextosTeclado::setTara(int n, int tara)
{
    m_taras[n - 1] = tara >= 0 && tara <= TaraMaxima ? tara : SinValor;
}

QString TextosTeclado::LineaTecla(int k, int codigo)
{
    return PadCeros(k, 3) + u':' + PadCeros(codigo, 3);
}

QString TextosTeclado::LineaHardPLU(int slot, int plu)
{
    QString linea = PadCeros(slot, 3) + u':';
    if (plu != SinValor)
        linea += PadCeros(plu, 7);
    return linea;
}

QString TextosTeclado::LineaTara(int n, int tara)
{
    QString linea = PadCeros(n, 2) + u':';
    if (tara != SinValor)
        linea += PadCeros(tara, 4);
    return linea;
}

void TextosTeclado::CargarTeclado(const QString &vtec, const QString &vhp, const QString &vta)
{
    m_codigos.fill(CodigoVacio);
    for (const QString &linea : Lineas(vtec)) {
        if (linea.size() < 4)
            continue;
        const std::optional<qint64> k = ValorNumerico(QStringView(linea).left(3));
        if (!k || *k < 1 || *k > numTeclas())
            continue;
        // The separator may be any character. Codes are written in three
        // digits, so anything outside 0..999 could not be written back and
        // the line is skipped.
        const std::optional<qint64> c = ValorNumerico(Recortar(QStringView(linea).sliced(4)));
        if (!c || *c < 0 || *c > CodigoMaximo)
            continue;
        m_codigos[*k - 1] = int(*c);
    }
    CargarHardPLU(vhp);
    CargarTaras(vta);
}

void TextosTeclado::CargarHardPLU(const QString &vhp)
{
    cargarLista(vhp, 4, PluMaximo, m_plus);
}

void TextosTeclado::CargarTaras(const QString &vta)
{
    cargarLista(vta, 3, TaraMaxima, m_taras);
}

void TextosTeclado::GrabarTeclado(QString &vtec, QString &vhp, QString &vta) const
{
    vtec.clear();
    for (int k = 1; k <= numTeclas(); ++k)
        vtec += LineaTecla(k, codigo(k)) + kFinLinea;
    vhp.clear();
    for (int slot = 1; slot <= NumHardPLU; ++slot)
        vhp += filaHplu(slot) + kFinLinea;
    vta.clear();
    for (int n = 1; n <= NumTaras; ++n)
        vta += filaTara(n) + kFinLinea;
}

QString TextosTeclado::CopiarTeclado() const
{
    QString tec, hp, ta;
    GrabarTeclado(tec, hp, ta);
    return PadCeros(numTeclas(), 3) + kSeparadorPortapapeles + tec + kSeparadorPortapapeles + hp +
           kSeparadorPortapapeles + ta;
}

TextosTeclado::Pegado TextosTeclado::PegarTeclado(const QString &portapapeles)
{
    QString resto = portapapeles;
    qint64 n = ValInicial(TomaToken(resto, kSeparadorPortapapeles));
    // A key count that does not fit the field is not a keyboard of ours.
    if (n < -32768 || n > 32767)
        n = 0;
    if (n == 0) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10551), Dialogos::vbCritical | Dialogos::vbOKOnly);
        return Pegado::Nada;
    }
    const bool soloListas = n != numTeclas();
    if (soloListas &&
        Dialogos::MsgBox(GLOB740::CargaTexto(10552), Dialogos::vbCritical | Dialogos::vbOKCancel) !=
            Dialogos::vbOK)
        return Pegado::Nada;

    const QString tec = TomaToken(resto, kSeparadorPortapapeles);
    const QString hp = TomaToken(resto, kSeparadorPortapapeles);
    const QString ta = TomaToken(resto, kSeparadorPortapapeles);
    if (soloListas) {
        CargarHardPLU(hp);
        CargarTaras(ta);
        return Pegado::Listas;
    }
    CargarTeclado(tec, hp, ta);
    return Pegado::Todo;
}

namespace Teclado4TM {

QString LetraTipo(int clase)
{
    if (clase == ClaseP)
        return QStringLiteral("P");
    if (clase == ClaseT)
        return QStringLiteral("T");
    return QStringLiteral("N");
}

int TipoLetra(const QString &letra)
{
    if (letra == u"P")
        return ClaseP;
    if (letra == u"T")
        return ClaseT;
    return ClaseN;
}

QList<Asignacion> CargarTeclado(const QString &vtec, int numTeclas)
{
    QList<Asignacion> teclas(numTeclas);
    for (const QString &linea : Lineas(vtec)) {
        if (linea.size() < 6)
            continue;
        const std::optional<qint64> n = ValorNumerico(QStringView(linea).left(2));
        if (!n || *n < 1 || *n > numTeclas)
            continue;
        // The number is written in 6 digits: a value that would not fit,
        // or a negative one, is not a key of this keyboard.
        const std::optional<qint64> v = ValorNumerico(Recortar(QStringView(linea).sliced(5)));
        if (!v || *v < 0 || *v > ValorMaximo)
            continue;
        Asignacion &a = teclas[*n - 1];
        a.Valor = int(*v);
        a.Clase = TipoLetra(linea.mid(3, 1).toUpper());
    }
    return teclas;
}

QString GrabarTeclado(const QList<Asignacion> &teclas)
{
    QString texto;
    for (int k = 1; k <= teclas.size(); ++k) {
        const Asignacion &a = teclas.at(k - 1);
        const int n = a.Clase == ClaseN ? 0 : a.Valor;
        texto += PadCeros(k, 2) + u':' + LetraTipo(a.Clase) + u':' + PadCeros(n, 6) + kFinLinea;
    }
    return texto;
}

} // namespace Teclado4TM
