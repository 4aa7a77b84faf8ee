#include "RegistrosPLU.h"

#include "Ofertas.h"

#include "Glob740Comm.h"
#include "Reloj.h"

#include <QDateTime>

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace {

// Writes the fields of one record, noting any value that does not fit. The
// record grows in a plain buffer (a dozen small fields for every PLU sent)
// and becomes a byte array once, at the end.
class Campos
{
public:
    explicit Campos(int tipoGrupo)
        : m_tipo(tipoGrupo)
    {
        m_datos.reserve(256);
    }

    // n in exactly w digits; negative or wider values do not fit.
    Campos &cifras(qint64 n, int w)
    {
        const std::string_view d = digitos(n, w);
        if (qsizetype(d.size()) < w)
            m_datos.append(size_t(w) - d.size(), '0');
        m_datos += d;
        return *this;
    }
    // n right-justified in w characters.
    Campos &ancho(qint64 n, int w)
    {
        std::string_view d = digitos(n, w);
        if (qsizetype(d.size()) > w)
            d.remove_prefix(d.size() - size_t(w));
        else if (qsizetype(d.size()) < w)
            m_datos.append(size_t(w) - d.size(), ' ');
        m_datos += d;
        return *this;
    }
    // A name in the devices' characters, cut or filled with blanks to w
    // (each character is one byte of the record).
    Campos &nombre(const QString &s, int w)
    {
        bytes(GLOB740::TextoParaBalanza(m_tipo, s.size() > w ? s.left(w) : s));
        if (s.size() < w)
            m_datos.append(size_t(w - s.size()), ' ');
        return *this;
    }
    // A text that must keep exactly w characters.
    Campos &fijo(const QString &s, int w)
    {
        if (s.size() > w)
            m_cabe = false;
        return nombre(s, w);
    }
    Campos &bytes(QByteArrayView b)
    {
        m_datos.append(b.data(), size_t(b.size()));
        return *this;
    }
    Campos &byte(char b)
    {
        m_datos += b;
        return *this;
    }
    std::optional<QByteArray> registro() const
    {
        if (!m_cabe)
            return std::nullopt;
        return QByteArray(m_datos.data(), qsizetype(m_datos.size()));
    }

private:
    // The decimal digits of n; a negative value, or one wider than w, does
    // not fit, and the record is not made.
    std::string_view digitos(qint64 n, int w)
    {
        if (n < 0) {
            m_cabe = false;
            n = 0;
        }
        const auto fin = std::to_chars(m_cifras.data(), m_cifras.data() + m_cifras.size(), n).ptr;
        const std::string_view d(m_cifras.data(), size_t(fin - m_cifras.data()));
        if (qsizetype(d.size()) > w)
            m_cabe = false;
        return d;
    }

    int m_tipo;
    std::array<char, 24> m_cifras{};
    std::string m_datos;
    bool m_cabe = true;
};

// The label text: lines joined by a single CR, closed by character 19. Every
// LF that follows a CR goes, those after it too ("\r\n\n" is one CR), in
// one pass over the text (there is one per PLU sent).
QByteArray textoEtiqueta(int tipoGrupo, const QString &texto)
{
    QString t(texto.size(), Qt::Uninitialized);
    QChar *const inicio = t.data();
    QChar *fin = inicio;
    for (const QChar c : texto)
        if (c != u'\n' || fin == inicio || fin[-1] != u'\r')
            *fin++ = c;
    t.truncate(fin - inicio);
    QByteArray r = GLOB740::TextoParaBalanza(tipoGrupo, t);
    r += char(19);
    return r;
}

} // namespace

QString ColumnasRegistro(int Tarifa)
{
    QString c = QStringLiteral("SECCION, CODPLU, NOMPLU, CADA, minimo, MDF_PRE, HASTA_1, HASTA_2,"
                               " DEPTO, BARRAS, PFX_BAR, CodBarExt, DESCTO, FORMATO, NUMDIAS_1,"
                               " NUMDIAS_2, TEXTO_ETQ, TARA");
    if (Tarifa >= 0 && Tarifa < PLU::NumTarifas)
        for (int p = 0; p < PLU::NumPrecios; ++p)
            c += QStringLiteral(", ") + PLU::ColumnaPrecio(p, Tarifa);
    return c;
}

QString Prefijo7(const QString &PfxBar)
{
    return PfxBar.trimmed().rightJustified(7, u'0');
}

std::optional<QByteArray> RegistroPLU(int TipoGrupo, const PLU &Plu, const PreciosRegistro &Precios)
{
    Campos c(TipoGrupo);
    switch (TipoGrupo) {
    case 1:
    case 4: {
        // One character whose code is BARRAS + 22.
        const qint64 barras = Plu.Barras + 22;
        if (barras < 0 || barras > 255)
            return std::nullopt;
        c.nombre(Plu.NomPLU, 20)
            .cifras(Plu.CodPLU, 7)
            .cifras(Precios[0], 6)
            .cifras(Plu.Cada, 1)
            .cifras(Plu.Formato, 2)
            .byte(char(barras))
            .fijo(Prefijo7(Plu.PfxBar), 7)
            .cifras(Plu.Depto, 2)
            .cifras(Plu.Tara, 2)
            .ancho(Plu.NumDias1, 5)
            .ancho(Plu.NumDias2, 5)
            .byte(Plu.MdfPre ? '1' : '0')
            .cifras(Plu.Minimo, 6)
            .cifras(Plu.Descto / 100, 2)
            .cifras(Plu.Hasta1, 5)
            .cifras(Precios[1], 6)
            .cifras(Plu.Hasta2, 5)
            .cifras(Precios[2], 6)
            .bytes(textoEtiqueta(TipoGrupo, Plu.TextoEtq));
        return c.registro();
    }
    case 2: {
        // The sale kind: by weight (price per kg) or by unit, price fixed or
        // open to change at the scale.
        if (Plu.Cada < 0 || Plu.Cada > 2)
            return std::nullopt;
        const char venta = Plu.Cada == 2 ? (Plu.MdfPre ? '4' : '2') : (Plu.MdfPre ? '3' : '1');
        c.bytes("99")
            .cifras(Plu.CodPLU, 4)
            .nombre(Plu.NomPLU, 16)
            .cifras(Plu.Cada == 1 ? Precios[0] * 10 : Precios[0], 8)
            .byte(venta)
            .cifras(Plu.Depto - 1, 1);
        return c.registro();
    }
    case 3: {
        if (!Plu.CodBarExt.isEmpty()) {
            c.fijo(Plu.CodBarExt, 13);
        } else {
            const QString prefijo = Prefijo7(Plu.PfxBar);
            if (prefijo.size() > 7)
                return std::nullopt;
            c.bytes(prefijo.toLatin1()).cifras(Plu.CodPLU, 6);
        }
        c.nombre(Plu.NomPLU, 20).cifras(Precios[0], 9).cifras(Precios[1], 9).cifras(Plu.Depto, 2);
        return c.registro();
    }
    default:
        return QByteArray();
    }
}

std::optional<QByteArray> RegistroPrecios(const PLU &Plu, const PreciosRegistro &Precios)
{
    Campos c(1);
    c.cifras(Plu.CodPLU, 7).cifras(Precios[0], 6).cifras(Precios[1], 6).cifras(Precios[2], 6);
    return c.registro();
}

int EstadoOferta(const QVariant &FechaIni, const QVariant &FechaFin)
{
    return Ofertas::Estado(FechaIni, FechaFin, Reloj::ahora().date());
}

namespace {

// The number at the start of a text, blanks ignored: an optional sign,
// digits, a decimal point and digits; nothing read gives 0.
double valor(QByteArrayView s)
{
    QByteArray limpio;
    bool punto = false;
    for (char ch : s) {
        if (ch == ' ')
            continue;
        if ((ch == '-' || ch == '+') && limpio.isEmpty()) {
            limpio += ch;
        } else if (ch >= '0' && ch <= '9') {
            limpio += ch;
        } else if (ch == '.' && !punto) {
            punto = true;
            limpio += ch;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = limpio.toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace

namespace {

// The w characters at 1-based position p, fewer when the text ends earlier.
QByteArrayView campoEn(QByteArrayView dat, int p, int w)
{
    if (p < 1 || w <= 0 || p > dat.size())
        return {};
    return dat.sliced(p - 1, qMin<qsizetype>(w, dat.size() - (p - 1)));
}

} // namespace

double LeerNumero(QByteArrayView dat, int p, int w)
{
    return valor(campoEn(dat, p, w));
}

double LeerCampoSigno(QByteArrayView dat, int p, int w)
{
    const QByteArrayView campo = campoEn(dat, p, w);
    const qsizetype menos = campo.indexOf('-');
    if (menos < 0)
        return valor(campo);
    for (qsizetype k = 0; k < menos; ++k)
        if (campo[k] != '0')
            return 0;
    return valor(campo.sliced(menos));
}
