/*
 * Prints masks, text templates whose lines are either printed or carried out as drawing commands
 * on the printer object. CargaMascaras cuts the decoded file into masks, InicioDatos and PonerDato
 * gather the data, and Imprimir takes one mask line by line, deciding what each line is before
 * Rellenar puts values into its pieces. The current position lives in the printer, so a relative
 * coordinate depends on what was printed before it. Masks and data both outlast a call to
 * Imprimir, so a mask can be printed again with the same data or with a new set.
 */
#include "clsImprimir.h"

#include "Conversiones.h"
#include "Cp1252.h"
#include "ImpresoraMascaras.h"
#include "Utiles.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The line end belongs to the separator: ten asterisks closing the file without CR LF stay in the
// last mask as ordinary text.
const QString kSeparador = u"**********\r\n"_s;
const QString kFinLinea = u"\r\n"_s;

enum class Clase { Posicion, Raya, Cuadro, Imagen, Texto, Comentario, Llano };

// Blanks off both ends (not tabs: the masks' own rule).
QString recortar(const QString &s)
{
    // i and j close in on the half-open range to keep; in a text of blanks only they meet, and the
    // result is empty.
    qsizetype i = 0, j = s.size();
    while (i < j && s.at(i) == u' ')
        ++i;
    while (j > i && s.at(j - 1) == u' ')
        --j;
    return s.mid(i, j - i);
}

// A bracketed line holding the keyword after its "[" and a "]" after that.
bool esOrden(const QString &linea, const QString &clave)
{
    if (!linea.startsWith(u'['))
        return false;
    // The keyword may stand anywhere after the bracket, so "[ POS,1,2]" counts too. The comparison
    // is case-sensitive.
    const qsizetype p = linea.indexOf(clave, 1);
    return p >= 0 && linea.indexOf(u']', p + clave.size()) >= 0;
}

// The order of the tests matters: the four keyword commands also satisfy the general bracket test,
// so that one has to come after them. A "[" with no "]" behind it ends up as Llano and is printed
// as it stands.
Clase clasificar(const QString &linea)
{
    if (esOrden(linea, u"POS,"_s))
        return Clase::Posicion;
    if (esOrden(linea, u"RAYA,"_s))
        return Clase::Raya;
    if (esOrden(linea, u"CUADRO,"_s))
        return Clase::Cuadro;
    if (esOrden(linea, u"BITMAP,"_s))
        return Clase::Imagen;
    if (linea.startsWith(u'[') && linea.indexOf(u']', 1) >= 0)
        return Clase::Texto;
    if (linea.startsWith(u'\'') || linea.startsWith(u';'))
        return Clase::Comentario;
    return Clase::Llano;
}

// Whole units, ties to even, within the signed 16-bit range.
qint16 entero16(double v)
{
    const double r = std::nearbyint(v); // the default rounding: ties to even
    // The comparison is negated so that a NaN, for which every comparison is false, also lands on
    // the minimum instead of reaching the cast. Examples: 2.5 gives 2, 3.5 gives 4, 40000 gives
    // 32767.
    if (!(r >= std::numeric_limits<qint16>::min()))
        return std::numeric_limits<qint16>::min();
    if (r > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return qint16(r);
}

// The pen of a line or box: the field's number rounded, at least 1.
qint16 pluma(const QString &campo)
{
    const qint16 w = entero16(Conversiones::Val(campo));
    return w < 1 ? qint16(1) : w;
}

// The coordinate of a field: the whole size, half of it, a step from the
// current position, a number, or the current position.
qint16 coordenada(const QString &v, double tamano, double actual)
{
    // A step has one to three digits and no blanks: with the current position at 100, "+25" gives
    // 125. "+1000" is too long for it, matches numero instead and means the absolute coordinate
    // 1000.
    static const QRegularExpression paso(u"^\\+([0-9]{1,3})$"_s);
    static const QRegularExpression numero(u"^ *[+-]? *([0-9]+(\\.[0-9]*)?|\\.[0-9]+) *$"_s);
    double r = actual;
    if (v == u"W"_s || v == u"H"_s) // each caller passes only its own letter
        r = tamano;
    else if (v == u"C"_s)
        r = tamano / 2;
    else if (const auto m = paso.match(v); m.hasMatch())
        r = actual + m.captured(1).toInt();
    else if (numero.match(v).hasMatch()) {
        QString t = v;
        t.remove(u' ');
        r = t.toDouble();
    }
    return entero16(r);
}

// The fields of a bracket, taken one at a time from the left.
class Campos
{
public:
    explicit Campos(QString dentro)
        : m_resto(std::move(dentro))
    {}
    // Each call uses up a field, so the order of the calls is the order of the fields. Callers
    // keep each result in a local of its own, because C++ does not fix the order in which the
    // arguments of one call are evaluated.
    QString siguiente() { return Utiles::TomaToken(m_resto, u","_s); }
    bool quedan() const { return !m_resto.isEmpty(); }

private:
    QString m_resto;
};

} // namespace

clsImprimir::clsImprimir(ImpresoraMascaras &impresora)
    : m_impresora(impresora)
{}

void clsImprimir::CargaMascaras(const QString &Nombre)
{
    // The old masks go before the file is opened, so a failed load cannot leave those of an
    // earlier file in use.
    ListaMascaras.reset();
    QFile f(Nombre);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QString texto = Cp1252::aTexto(f.readAll());
    while (!texto.isEmpty()) {
        // "A", separator, "B" gives mask 0 "A" and mask 1 "B". A separator at the very end adds no
        // empty mask after it, but two in a row do produce an empty one between them, which keeps
        // its number.
        const qsizetype p = texto.indexOf(kSeparador);
        const QString mascara = p < 0 ? texto : texto.left(p);
        texto.remove(0, p < 0 ? texto.size() : p + kSeparador.size());
        // The list comes into being with the first mask, so an empty file leaves it unset, just as
        // an unreadable one does.
        if (!ListaMascaras)
            ListaMascaras.emplace();
        ListaMascaras->append(mascara);
    }
}

void clsImprimir::InicioDatos()
{
    ListaDatos.clear();
}

void clsImprimir::PonerDato(const QString &tag, const QString &dat)
{
    // A repeated tag is added, not replaced: the earlier pair is applied first and takes the
    // occurrences in the line.
    ListaDatos.append({tag, dat});
}

QString clsImprimir::HastaDecimal(const QString &s)
{
    // QLocale() is the application's default locale. With a decimal comma, "12,50" gives "12," and
    // "12" also gives "12,".
    const QString sep = QLocale().decimalPoint();
    const qsizetype p = s.indexOf(sep);
    return p >= 0 ? s.left(p + sep.size()) : s + sep;
}

// The values in a piece of a line: one left-to-right pass per tag, in the
// order registered, a line end in a value printed as a blank.
QString clsImprimir::Rellenar(QString texto) const
{
    // Later tags also work on the values put in by earlier ones. A tag that begins another must be
    // registered after it: with "A" = 1 first, "AB" has already become "1B" when its own turn
    // comes.
    for (const auto &[tag, dat] : ListaDatos) {
        // An empty tag would match at every position and scatter its value between the characters.
        if (tag.isEmpty())
            continue;
        QString valor = dat;
        // The CR LF pair goes first, so that it yields one blank and not two.
        valor.replace(kFinLinea, u" "_s);
        valor.replace(u'\r', u' ');
        valor.replace(u'\n', u' ');
        texto.replace(tag, valor);
    }
    return texto;
}

qint16 clsImprimir::CoordX(const QString &v) const
{
    // "H" means nothing on this axis. It is swapped for a text that fits none of the forms, so
    // coordenada falls back to the current position.
    return coordenada(v == u"H"_s ? u"?"_s : v, m_impresora.ScaleWidth(), m_impresora.CurrentX());
}

qint16 clsImprimir::CoordY(const QString &v) const
{
    return coordenada(v == u"W"_s ? u"?"_s : v, m_impresora.ScaleHeight(), m_impresora.CurrentY());
}

void clsImprimir::Imprimir(int NumMask)
{
    if (!ListaMascaras || NumMask < 0 || NumMask >= ListaMascaras->size())
        return;
    QString copia = ListaMascaras->at(NumMask);
    while (!copia.isEmpty()) {
        // An empty line inside the mask is still a line and prints as Llano. The line end that
        // closes the mask adds none, since the loop stops once copia is empty.
        const qsizetype p = copia.indexOf(kFinLinea);
        const QString linea = p < 0 ? copia : copia.left(p);
        copia.remove(0, p < 0 ? copia.size() : p + kFinLinea.size());

        const Clase clase = clasificar(linea);
        if (clase == Clase::Comentario)
            continue;
        if (clase == Clase::Llano) {
            m_impresora.Print(Rellenar(linea), true);
            continue;
        }
        const qsizetype cierre = linea.indexOf(u']');
        const QString dentro = recortar(linea.mid(1, cierre - 1));
        if (clase == Clase::Texto) {
            LineaTexto(dentro, linea.mid(cierre + 1));
            continue;
        }
        Campos campos(dentro);
        campos.siguiente(); // the keyword
        const auto campo = [&] { return Rellenar(campos.siguiente()); };
        switch (clase) {
        case Clase::Posicion: {
            const qint16 x = CoordX(campo());
            const qint16 y = CoordY(campo());
            m_impresora.setCurrentX(x);
            m_impresora.setCurrentY(y);
            break;
        }
        case Clase::Raya: {
            // All the fields are resolved before anything is drawn, so both ends count from the
            // same position: at x 100, "+10" and "+50" give a line from 110 to 150.
            const qint16 ancho = pluma(campo());
            const qint16 x1 = CoordX(campo());
            const qint16 x2 = CoordX(campo());
            const qint16 y = CoordY(campo());
            m_impresora.setDrawWidth(ancho);
            m_impresora.Line(x1, y, x2, y);
            break;
        }
        case Clase::Cuadro: {
            const qint16 ancho = pluma(campo());
            const qint16 x1 = CoordX(campo());
            const qint16 y1 = CoordY(campo());
            const qint16 x2 = CoordX(campo());
            const qint16 y2 = CoordY(campo());
            // The four sides run head to tail from x1,y1 and back to it, using coordinates fixed
            // before the first one is drawn.
            m_impresora.setDrawWidth(ancho);
            m_impresora.Line(x1, y1, x2, y1);
            m_impresora.Line(x2, y1, x2, y2);
            m_impresora.Line(x2, y2, x1, y2);
            m_impresora.Line(x1, y2, x1, y1);
            break;
        }
        case Clase::Imagen: {
            const QString fichero = campo();
            const qint16 x1 = CoordX(campo());
            const qint16 y1 = CoordY(campo());
            const qint16 x2 = CoordX(campo());
            const qint16 y2 = CoordY(campo());
            // The differences are taken as int because they can exceed 16 bits: from -30000 to
            // 30000 is 60000, and such a picture is skipped, as is one whose corners are reversed.
            const int ancho = x2 - x1, alto = y2 - y1;
            if (ancho < 0 || alto < 0 || ancho > std::numeric_limits<qint16>::max() ||
                alto > std::numeric_limits<qint16>::max())
                break;
            const QImage imagen(fichero);
            if (!imagen.isNull())
                m_impresora.PaintPicture(imagen, x1, y1, ancho, alto);
            break;
        }
        default:
            break;
        }
    }
}

// A text command: font and style, alignment on x, then the tail printed.
void clsImprimir::LineaTexto(QString dentro, QString cola)
{
    Campos campos(std::move(dentro));
    QStringList f;
    for (int i = 0; i < 6; ++i)
        f.append(recortar(Rellenar(campos.siguiente())));
    const bool finLinea = campos.quedan();

    QString texto = recortar(Rellenar(cola));
    // This comes after the trimming, so a middle dot in the mask stands for a blank that survives
    // at either end of the text.
    texto.replace(QChar(0xB7), u' ');

    const QString &a = f[0];
    double x = CoordX(f[1]);
    const qint16 y = CoordY(f[2]);
    // An empty font or size field leaves the printer's setting from earlier lines in place,
    // whereas the three styles are set anew on each text line.
    if (!f[3].isEmpty())
        m_impresora.setFontName(f[3]);
    if (!f[4].isEmpty()) {
        const double puntos = Conversiones::Val(f[4]);
        if (puntos > 0)
            m_impresora.setFontSize(puntos);
    }
    const QString estilo = f[5].toUpper();
    m_impresora.setFontBold(estilo == u"N"_s);
    m_impresora.setFontItalic(estilo == u"I"_s);
    m_impresora.setFontUnderline(estilo == u"S"_s);

    // The width is measured only now, once font and style are set. With x 400 and a width of 120,
    // C starts at 340 and D at 280; X measures only up to the separator, so that figures line up
    // on it. Any other letter starts at x itself.
    if (a == u"C"_s)
        x -= m_impresora.TextWidth(texto) / 2;
    else if (a == u"D"_s)
        x -= m_impresora.TextWidth(texto);
    else if (a == u"X"_s)
        x -= m_impresora.TextWidth(HastaDecimal(texto));
    m_impresora.setCurrentX(entero16(x));
    m_impresora.setCurrentY(y);
    m_impresora.Print(texto, finLinea);
}
