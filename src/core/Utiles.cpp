/*
 * Gathers small conversions, text and list helpers and key filters. The functions are independent
 * of each other and keep no state; several change their argument in place (counters, texts, lists,
 * key codes) and use the result to say whether it worked. Value conversions rest on Conversiones
 * and file reading on FicheroTexto.
 */
#include "Utiles.h"

#include "Conversiones.h"
#include "FicheroTexto.h"
#include "Glob740Idioma.h"

#include <limits>

namespace Utiles {

// ---- Values that may be empty or null ---------------------------------------

qint16 VarEntero(const QVariant &v)
{
    return Conversiones::CInt(v);
}

double VarNumero(const QVariant &v)
{
    return Conversiones::CDbl(v);
}

QString VarTexto(const QVariant &v)
{
    return Conversiones::CStr(v);
}

QString BoolTexto(bool b)
{
    return Conversiones::PalabraSiNo(b);
}

bool TextoBool(const QString &s)
{
    return Conversiones::EsPalabraSi(s.trimmed());
}

namespace {
template<typename T> bool sumar(T &n, int paso)
{
    // The sum is made in 64 bits, so an int at its own limit cannot overflow before the test. The
    // 16-bit range binds int counters too: 40000 less 1 is still outside it, so the counter stays
    // at 40000 and the result is false.
    const qint64 r = qint64(n) + paso;
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        return false;
    n = T(r);
    return true;
}
} // namespace

bool Incrementa(qint16 &n)
{
    return sumar(n, 1);
}

bool Incrementa(int &n)
{
    return sumar(n, 1);
}

bool Decrementa(qint16 &n)
{
    return sumar(n, -1);
}

bool Decrementa(int &n)
{
    return sumar(n, -1);
}

QString RellenaDer(const QString &s, int n)
{
    // left() returns the whole string for a negative count, so without this bound a width of -1
    // would give s uncut instead of an empty text.
    n = qMax(n, 0);
    return s.size() >= n ? s.left(n) : s + QString(n - s.size(), u' ');
}

QString RellenaIzq(const QString &s, int n)
{
    n = qMax(n, 0);
    return s.size() >= n ? s.left(n) : QString(n - s.size(), u' ') + s;
}

QString ByteHex(qint64 n)
{
    // The % operator keeps the sign of n: -1 % 256 is -1. Adding 256 and reducing again gives 255,
    // while 256 goes through 0 and 256 back to 0.
    const int b = int(((n % 256) + 256) % 256);
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

QString PadCeros(qint64 n, int w)
{
    if (n < 0) {
        // The magnitude of the most negative value still prints correctly.
        const QString cifras = QString::number(n).mid(1);
        return u'-' + cifras.rightJustified(qMax(w - 1, 0), u'0');
    }
    return QString::number(n).rightJustified(qMax(w, 0), u'0');
}

QString NumAncho(qint64 n, int w)
{
    w = qMax(w, 0);
    const QString s = QString::number(n);
    return s.size() > w ? s.right(w) : s.rightJustified(w, u' ');
}

QString IntTexto(int n)
{
    return QString::number(n);
}

QString LngTexto(qint64 n)
{
    return QString::number(n);
}

QString FechaSQL(const QDate &dia)
{
    // NULL goes without quotes, so SQL takes it as the null value and not as a text. A comparison
    // with "=" against it matches no row.
    if (!dia.isValid())
        return QStringLiteral("NULL");
    return u'\'' + Conversiones::TextoFechaBD(QDateTime(dia, QTime(0, 0))) + u'\'';
}

QString FechaSQL(const QDateTime &momento)
{
    return FechaSQL(momento.date());
}

QDateTime SoloFecha(const QDateTime &momento)
{
    return QDateTime(momento.date(), QTime(0, 0));
}

QTime SoloHora(const QDateTime &momento)
{
    return momento.time();
}

bool LeeFichero(const QString &ruta, QString &texto)
{
    QString leido;
    if (!FicheroTexto::leer(ruta, leido))
        return false;
    texto = leido;
    return true;
}

void Reemplaza(const QString &busca, const QString &pon, QString &texto)
{
    if (busca.isEmpty())
        return;
    if (pon.contains(busca)) {
        texto.replace(busca, pon);
        return;
    }
    // Searching again from the start finds nothing before the last
    // replacement but what it may have formed with the text just before it,
    // so each search starts busca.size() - 1 characters back. A rewrite that
    // would never end is cut off after a generous number of steps.
    const qsizetype limite = 64 * (texto.size() + 1024);
    qsizetype desde = 0;
    for (qsizetype pasos = 0; pasos < limite; ++pasos) {
        const qsizetype p = texto.indexOf(busca, desde);
        if (p < 0)
            return;
        texto.replace(p, busca.size(), pon);
        // Stepping back catches a match formed across the join. With busca "ab" and an empty pon,
        // "aabb" matches at 1 and becomes "ab"; the search restarts at 1 - 2 + 1 = 0 and finds the
        // new "ab".
        desde = qMax<qsizetype>(0, p - busca.size() + 1);
    }
}

QString TomaToken(QString &texto, const QString &sep)
{
    // An empty sep would be found at 0 and remove nothing, so a caller looping until texto is
    // empty would not end. Such a loop gets "a" and "b" from "a;b", but only "a" from "a;": the
    // empty last item cannot be told from the end.
    const qsizetype p = sep.isEmpty() ? -1 : texto.indexOf(sep);
    if (p < 0) {
        QString todo;
        todo.swap(texto);
        return todo;
    }
    const QString token = texto.left(p);
    texto.remove(0, p + sep.size());
    return token;
}

void AgregaElem(QVariant &lista, const QVariant &elem)
{
    if (lista.typeId() == QMetaType::QVariantList) {
        QVariantList l = lista.toList();
        l.append(elem);
        lista = l;
        return;
    }
    QVariantList l;
    if (lista.isValid() && !lista.isNull())
        l.append(lista);
    l.append(elem);
    lista = l;
}

void AgregaLista(QString &lista, const QString &sep, const QString &elem)
{
    if (elem.isEmpty())
        return;
    if (!lista.isEmpty())
        lista += sep;
    lista += elem;
}

namespace {
bool esControl(int k)
{
    return (k >= 0 && k < 32) || k == 127;
}

bool esDigito(int k)
{
    return k >= '0' && k <= '9';
}
} // namespace

bool FiltraNumero(int &KeyAscii, const QString &extra, bool decimal)
{
    const int k = KeyAscii;
    // Where the decimal separator may be typed, "," and "." both pass: either
    // is read as the decimal mark (Conversiones::NumeroRegional).
    const QString &sep = GLOB740::SepDecimal;
    // Every text contains the empty string, so without the isEmpty test an unset separator would
    // let both marks pass in any field.
    const bool conDecimal = decimal || (!sep.isEmpty() && extra.contains(sep));
    const bool pasa = esControl(k) || esDigito(k) ||
                      (k > 0 && k <= 0xFFFF && extra.contains(QChar(k))) ||
                      (conDecimal && (k == ',' || k == '.'));
    if (!pasa)
        KeyAscii = 0;
    return pasa;
}

bool FiltraFecha(int &KeyAscii)
{
    const int k = KeyAscii;
    const bool pasa = esControl(k) || esDigito(k) || k == '/' || k == '-' || k == '.';
    if (!pasa)
        KeyAscii = 0;
    return pasa;
}

QString AdaptaTexto(const QString &nombre)
{
    QString r;
    r.reserve(nombre.size());
    bool blanco = false;
    for (QChar c : nombre) {
        if (c.isSpace() || c.unicode() < 32) {
            blanco = true;
            continue;
        }
        // The pending blank is written only when a visible character follows text already kept, so
        // "  Pan   rallado " becomes "Pan rallado".
        if (blanco && !r.isEmpty())
            r += u' ';
        blanco = false;
        r += c;
    }
    // Cutting last keeps the blanks dropped above from using up the 20 characters.
    return r.left(20);
}

} // namespace Utiles
