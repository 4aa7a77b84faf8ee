/*
 * Turns the text of a macro file into lists of task and schedule records, and turns such lists
 * back into text. Reading runs from LeerMacro, which walks the lines with a small state machine,
 * to LeerTarea or LeerHorario for one line. LeerTarea picks the class and passes the rest of the
 * line by reference to a reader for that class, which cuts its fields from the left with
 * CortarToken, so the order of the cuts is the order of the fields. Writing runs from TextoMacro
 * through TextoHorario and TextoTarea, whose branches must mirror those of the readers for a line
 * to survive the round trip.
 */
#include "Macros.h"

#include "Conversiones.h"
#include "FicheroTexto.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Literal.h"
#include "Periodos.h"
#include "Utiles.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace Macros {
namespace {

const QString kDosPuntos = QStringLiteral(":");
const QString kComa = QStringLiteral(",");
const QString kPuntoYComa = QStringLiteral(";");
const QString kTodos = QStringLiteral("ALL");

// The marker is looked up on each call, not held in a constant like the separators above, so it
// follows the text table as it stands at that moment.
QString marcaInicio()
{
    return GLOB740::CargaTexto(10701);
}

QString marcaFin()
{
    return GLOB740::CargaTexto(10702);
}

// Takes ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool esLista(const QVariant &v)
{
    return v.typeId() == QMetaType::QVariantList;
}

// Booleans and texts are not numbers here; numeroDe handles numeric texts on its own.
bool esNumeroVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return !v.isNull();
    default:
        return false;
    }
}

bool esFechaVariant(const QVariant &v)
{
    return (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) && !v.isNull();
}

QDateTime fechaDe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

// A flag element as a Boolean: texts by their word, numbers by being non-zero.
bool comoBool(const QVariant &v)
{
    // Empty and Null are settled first, so a flag that was never filled counts as false before any
    // conversion is tried.
    if (Conversiones::EsVacio(v) || Conversiones::EsNulo(v))
        return false;
    if (v.typeId() == QMetaType::QString)
        return Utiles::TextoBool(v.toString());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return Utiles::VarNumero(v) != 0;
}

// An unfilled flag is written as the negative word, so the field keeps its place in the line.
QString palabra(const QVariant &v)
{
    return Utiles::BoolTexto(comoBool(v));
}

// The number an element holds (a number, or a text that is numeric by the
// rule); false when it holds none.
bool numeroDe(const QVariant &v, double &x)
{
    if (esNumeroVariant(v)) {
        x = v.toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::QString && EsNumero(v.toString())) {
        x = ValorNumero(v.toString());
        return true;
    }
    return false;
}

// A whole number in w digits, zero-filled; a text in its place as it is.
QString ceros(const QVariant &v, int w)
{
    double x = 0;
    if (!numeroDe(v, x))
        return Utiles::VarTexto(v);
    x = Conversiones::RedondeoBancario(x);
    // The limit lies below 2^63 (about 9.22e18), so the cast to qint64 cannot overflow. A larger
    // value is written with all its digits and no zero filling.
    if (std::abs(x) < 9.0e18)
        return Utiles::PadCeros(qint64(x), w);
    return QString::number(x, 'f', 0);
}

// A number as the platform's number-to-text writes it: a leading blank in
// place of the sign of a value that is not negative. Never with an exponent,
// which the reader does not take: digits and a "." with as many decimals as
// read back to the same value.
QString numeroConSigno(const QVariant &v)
{
    double x = 0;
    if (!numeroDe(v, x))
        return Utiles::VarTexto(v);
    // Examples: 5 gives " 5", -5 gives "-5" and 0.5 gives " 0.5". The leading blank does no harm
    // on reading, because CortarToken trims each field.
    QString t = (x == std::floor(x) && std::abs(x) < 9.0e18)
                    ? Utiles::LngTexto(qint64(x))
                    : QString::number(x, 'f', QLocale::FloatingPointShortest);
    return x < 0 ? t : QStringLiteral(" ") + t;
}

// Only the day is written: a date that carries a time of day loses it here. A text, such as a date
// mark, passes through.
QString fechaOTexto(const QVariant &v)
{
    if (esFechaVariant(v))
        return TextoFecha(fechaDe(v));
    return Utiles::VarTexto(v);
}

QString tipoTexto(const QVariant &v)
{
    return Utiles::IntTexto(Utiles::VarEntero(v));
}

// Only the first letter decides, letter case counting, and the lowest class with that letter wins.
// The test for an empty word must come first, since the loop reads its first character.
int claseDe(const QString &palabraClase)
{
    if (palabraClase.isEmpty())
        return 0;
    for (int c = ClaseTarea; c <= ClaseNoper; ++c) {
        const QString clave = LITERAL::VerboOrden(c);
        if (!clave.isEmpty() && clave[0] == palabraClase[0])
            return c;
    }
    return 0;
}

int codigoEn(QString (*tabla)(int), int ultimo, const QString &p)
{
    for (int n = 1; n <= ultimo; ++n)
        if (tabla(n) == p)
            return n;
    return 0;
}

// The kind a field starts with (0 when it starts with no number).
int tipoDe(const QString &campo)
{
    return Conversiones::CInt(Conversiones::Val(campo));
}

// A period value from a kind and two date texts; Null when the first (for
// kind 5 either) is not a date.
QVariant periodoDeTextos(int tipo, const QString &desde, const QString &hasta)
{
    const QDateTime d = LeerFecha(desde);
    if (!d.isValid())
        return Conversiones::Nulo();
    // For kinds other than 5 the second text is not even parsed, so whatever stands there cannot
    // make the line fail.
    QDateTime h = d;
    if (tipo == 5) {
        h = LeerFecha(hasta);
        if (!h.isValid())
            return Conversiones::Nulo();
    }
    return PeriodoMacro(tipo, d, h);
}

// A from or to field: the date it stands for, or the text (a date mark).
QVariant fechaOMarca(const QString &campo)
{
    // A text that is not a date is kept as it is, without checking that it is a known mark, so
    // these fields never make a line invalid.
    const QDateTime f = LeerFecha(campo);
    return f.isValid() ? QVariant(f) : QVariant(campo);
}

bool leerTarea(QString &linea, QVariantList &r)
{
    const int tipo = LITERAL::TareaDeVerbo(CortarToken(linea, kComa));
    r[1] = tipo;
    // An unknown verb stops here before the parameter is cut. Element 1 is already 0 by then, but
    // the caller gets false.
    if (tipo == 0 || !LeerParametro(linea, r, 2))
        return false;
    switch (tipo) {
    case 1:
    case 11:
    case 16:
        r[3] = Utiles::TextoBool(CortarToken(linea, kComa));
        return LeerParametro(linea, r, 4) && LeerParametro(linea, r, 5);
    // This kind has a flag and nothing more: elements 4 and 5 stay Empty, whereas the default
    // branch sets elements 3 to 5 to Null.
    case 6:
        r[3] = Utiles::TextoBool(CortarToken(linea, kComa));
        return true;
    default:
        r[3] = r[4] = r[5] = Conversiones::Nulo();
        return true;
    }
}

bool leerSesion(QString &linea, QVariantList &r)
{
    const int verbo = CodigoSesion(CortarToken(linea, kComa));
    r[1] = verbo;
    if (verbo == 0)
        return false;
    if (verbo == SesionCerrar) {
        r[2] = CortarToken(linea, kComa);
        r[3] = Utiles::TextoBool(CortarToken(linea, kComa));
        r[4] = Utiles::TextoBool(CortarToken(linea, kComa));
    } else {
        // Opening and forgetting take no parameters. Any text after the verb is ignored, as
        // LeerTarea clears the line afterwards.
        r[2] = r[3] = r[4] = Conversiones::Nulo();
    }
    return true;
}

bool leerControl(QString &linea, QVariantList &r)
{
    const int verbo = CodigoControl(CortarToken(linea, kComa));
    r[1] = verbo;
    if (verbo == 0 || !LeerParametro(linea, r, 2))
        return false;
    r[3] = Utiles::TextoBool(CortarToken(linea, kComa));
    return true;
}

bool leerPeriodos(QString &linea, QVariantList &r)
{
    const int verbo = CodigoPeriodo(CortarToken(linea, kComa));
    r[1] = verbo;
    switch (verbo) {
    case PeriodoCrear: {
        // The three fields are cut into locals, one statement each, because C++ does not fix the
        // order in which call arguments are evaluated and each cut changes the line.
        const int tipo = tipoDe(CortarToken(linea, kComa));
        const QString desde = CortarToken(linea, kComa);
        const QString hasta = CortarToken(linea, kComa);
        const QVariant periodo = periodoDeTextos(tipo, desde, hasta);
        if (Conversiones::EsNulo(periodo))
            return false;
        r[2] = periodo;
        r[3] = CortarToken(linea, kComa);
        return true;
    }
    case PeriodoBorrar:
    case PeriodoSeleccionar: {
        r[2] = Conversiones::Val(CortarToken(linea, kComa));
        r[3] = fechaOMarca(CortarToken(linea, kComa));
        // A to field that is not a date is replaced by the from field, whatever it holds: from
        // "01/02/2024" with a blank to field gives 1 February 2024 in both elements.
        const QDateTime hasta = LeerFecha(CortarToken(linea, kComa));
        // One date mark in the from field serves for both.
        r[4] = hasta.isValid() ? QVariant(hasta) : r[3];
        return true;
    }
    case PeriodoAcumular:
    case PeriodoDesacumular:
        r[2] = Conversiones::Val(CortarToken(linea, kComa));
        return true;
    // Verbs without parameters end here, and so does an unknown word, stored as verb 0. Both are
    // accepted, with elements 2 to 4 left Empty.
    default:
        return true;
    }
}

// There is no result to test: an unknown verb is stored as 0 and missing fields are read as empty
// texts.
void leerExportar(QString &linea, QVariantList &r)
{
    r[1] = CodigoExportar(CortarToken(linea, kComa));
    r[2] = Utiles::TextoBool(CortarToken(linea, kComa));
    r[3] = Utiles::TextoBool(CortarToken(linea, kComa));
    r[4] = CortarToken(linea, kComa);
}

} // namespace

// ---- The one rule for numbers, dates and words ------------------------------

bool EsNumero(const QString &Texto)
{
    const QString t = Texto.trimmed();
    const QString &sep = GLOB740::SepDecimal;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digitos = 0;
    bool decimal = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (esDigito(c))
            ++digitos;
        else if (!decimal && (c == u'.' || (sep.size() == 1 && c == sep[0])))
            decimal = true;
        else
            return false;
    }
    // At least one digit is required, so "+" and "." fail while ".5" and "5." pass. "1.2.3" fails
    // at its second point, and "1e5" at the letter.
    return digitos > 0;
}

double ValorNumero(const QString &Texto)
{
    return Conversiones::Val(Texto);
}

QDateTime LeerFecha(const QString &Texto)
{
    // Groups 1 to 3 are day, month and year, and 4 to 6 the optional time after them; groups 7 to
    // 9 are a time standing alone. The pattern checks only the shape, and QDate and QTime check
    // the ranges below.
    static const QRegularExpression re(
        QStringLiteral("^(?:([0-9]{1,2})/([0-9]{1,2})/"
                       "([0-9]{1,4})(?:\\s+([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?"
                       "|([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)$"));
    const QRegularExpressionMatch m = re.match(Texto.trimmed());
    if (!m.hasMatch())
        return {};
    QDate dia = Conversiones::DiaCero();
    // Number of the group that holds the hour: 7 for a time alone, 4 once a date has been found.
    int primeraHora = 7;
    if (m.capturedLength(1) > 0) {
        int anio = m.captured(3).toInt();
        // Years of one or two digits are placed between 1930 and 2029: 29 becomes 2029 and 30
        // becomes 1930. A longer year is taken as written, so "0024" is year 24 and is refused
        // below.
        if (m.capturedLength(3) <= 2)
            anio += anio < 30 ? 2000 : 1900;
        dia = QDate(anio, m.captured(2).toInt(), m.captured(1).toInt());
        if (!dia.isValid() || anio < 100)
            return {};
        primeraHora = 4;
    }
    int h = 0, n = 0, s = 0;
    // A date without a time has an empty hour group and falls at midnight.
    if (m.capturedLength(primeraHora) > 0) {
        h = m.captured(primeraHora).toInt();
        n = m.captured(primeraHora + 1).toInt();
        s = m.captured(primeraHora + 2).toInt(); // 0 when missing
    }
    const QTime hora(h, n, s);
    if (!hora.isValid())
        return {};
    return QDateTime(dia, hora);
}

bool EsFecha(const QString &Texto)
{
    return LeerFecha(Texto).isValid();
}

QString TextoFecha(const QDateTime &Fecha)
{
    return Fecha.date().toString(QStringLiteral("dd/MM/yyyy"));
}

int PalabraDia(const QString &Palabra)
{
    // The words of every language the program speaks: a file written with
    // "Yes" keeps its days in Spanish, one written with "Sí" in English.
    return Conversiones::ValorPalabraSiNo(Palabra, Qt::CaseSensitive);
}

// ---- Reading ----------------------------------------------------------------

bool CargarMacro(const QString &Ruta, QVariant &Tareas, QVariant &Horarios)
{
    QString texto;
    if (!FicheroTexto::leer(Ruta, texto)) {
        // LeerMacro is not reached on this path, so the Null that marks a failure is set here.
        Tareas = Conversiones::Nulo();
        return false;
    }
    return LeerMacro(texto, Tareas, Horarios);
}

bool LeerMacro(const QString &Texto, QVariant &Tareas, QVariant &Horarios)
{
    // Antes: no marker or task seen yet. Dentro: between the markers. Sueltas: bare task lines
    // without markers. Despues: reading is over and the remaining lines are ignored.
    enum Estado { Antes = 0, Dentro = 1, Despues = 2, Sueltas = 3 };
    // Set before any early return, so each failure leaves Null here. Horarios is assigned only at
    // the end, once the whole text has been accepted.
    Tareas = Conversiones::Nulo();
    const QString inicio = marcaInicio();
    const QString fin = marcaFin();
    QVariantList tareas;
    QVariantList horarios;
    int estado = Antes;

    const QStringList lineas = FicheroTexto::partirLineas(Texto);
    for (const QString &linea : lineas) {
        if (estado == Despues)
            break;
        // Only the beginning of the line is compared, so text after a marker is tolerated but a
        // blank before it is not.
        const bool esInicio = linea.startsWith(inicio);
        const bool esFin = linea.startsWith(fin);
        if (estado == Antes) {
            if (esInicio) {
                estado = Dentro;
                continue;
            }
            if (esFin)
                return false;
            if (EsLineaHorario(linea)) {
                QVariant h;
                // A line of the right form with an impossible time, such as 25:00:00, or an
                // unknown day word is dropped without failing the file.
                if (LeerHorario(linea, h) && esLista(h))
                    horarios.append(h);
                continue;
            }
            // Left by hand between the schedule lines and the block.
            if (linea.trimmed().isEmpty())
                continue;
        } else if (esFin) {
            if (estado == Sueltas)
                return false;
            estado = Despues;
            continue;
        } else if (esInicio) {
            return false;
        }
        // LeerTarea consumes its line, so it works on a copy.
        QString resto = linea;
        QVariant registro;
        if (!LeerTarea(resto, registro))
            return false;
        // A line of no class is judged by the state: before the tasks it is skipped, inside the
        // block it fails the file, and among bare tasks it ends the reading. Blank lines inside
        // the block or after the first bare task do give a list and are kept as empty records.
        if (esLista(registro)) {
            tareas.append(registro);
            if (estado == Antes)
                estado = Sueltas;
        } else if (estado == Dentro) {
            return false;
        } else if (estado == Sueltas) {
            estado = Despues;
        }
    }
    // A block must be closed, even an empty one.
    if (estado == Dentro)
        return false;
    Tareas = tareas.isEmpty() ? QVariant() : QVariant(tareas);
    // A block without schedule lines leaves Horarios Empty, not an empty list, so TextoMacro
    // writes such a file back as bare tasks unless its first record is empty.
    Horarios = horarios.isEmpty() ? QVariant() : QVariant(horarios);
    return true;
}

bool LeerTarea(QString &Linea, QVariant &Registro)
{
    QVariantList r(kElementosTarea);
    if (Linea.trimmed().isEmpty()) {
        Linea.clear();
        Registro = r;
        return true;
    }
    // Without a colon the whole line is taken as the class word, so its first letter still picks a
    // class and no fields remain.
    const int clase = claseDe(CortarToken(Linea, kDosPuntos));
    if (clase == 0) {
        Linea.clear();
        Registro = QVariant();
        return true;
    }
    r[0] = clase;
    bool ok = true;
    switch (clase) {
    case ClaseTarea:
        ok = leerTarea(Linea, r);
        break;
    case ClaseSesion:
        ok = leerSesion(Linea, r);
        break;
    case ClaseControl:
        ok = leerControl(Linea, r);
        break;
    case ClasePeriodos:
        ok = leerPeriodos(Linea, r);
        break;
    case ClaseExportar:
        leerExportar(Linea, r);
        break;
    case ClaseNoper:
        // The rest of the line is kept whole, commas and further colons included.
        r[1] = Linea;
        break;
    }
    Linea.clear();
    // The record is handed over even when the line is invalid, perhaps half filled, so callers
    // must test the result first.
    Registro = r;
    return ok;
}

bool LeerHorario(const QString &Linea, QVariant &Registro)
{
    Registro = QVariant();
    if (Linea.isEmpty())
        return true;
    QString resto = Linea;
    const QDateTime hora = LeerFecha(CortarToken(resto, kPuntoYComa));
    if (!hora.isValid())
        return false;
    QVariantList r{hora};
    for (int d = 1; d <= 7; ++d) {
        // The seventh word ends at the semicolon; the "@" after it stays in the rest and is not
        // looked at.
        const int valor = PalabraDia(CortarToken(resto, d < 7 ? kComa : kPuntoYComa));
        if (valor < 0)
            return false;
        r.append(valor == 1);
    }
    Registro = r;
    return true;
}

bool EsLineaHorario(const QString &Linea)
{
    static const QRegularExpression re(
        QStringLiteral("^[0-9]{2}:[0-9]{2}:[0-9]{2};.*,.*,.*,.*,.*,.*,.*;@$"));
    return re.match(Linea).hasMatch();
}

bool LeerParametro(QString &Linea, QVariantList &Registro, int Indice)
{
    const QString campo = CortarToken(Linea, kComa);
    // "0012" is stored as the number 12, and TextoTarea fills it to "0012" again when it is a
    // group. The field is cut from the line even when it is refused.
    if (EsNumero(campo))
        Registro[Indice] = ValorNumero(campo);
    else if ((campo.size() == 2 && campo[0] == u'%') || campo == kTodos)
        Registro[Indice] = campo;
    else
        return false;
    return true;
}

QString CortarToken(QString &Linea, const QString &Separador)
{
    // An empty separator counts as not found. indexOf would find it at position 0, and the line
    // would never get shorter.
    const qsizetype p = Separador.isEmpty() ? -1 : Linea.indexOf(Separador);
    QString token;
    if (p < 0) {
        token = Linea.trimmed();
        Linea.clear();
    } else {
        // From "a , b,c" a comma cuts "a" and leaves "b,c". Once the line is empty, further calls
        // return empty text, which is how the readers see missing fields.
        token = Linea.left(p).trimmed();
        Linea = Linea.mid(p + Separador.size()).trimmed();
    }
    return token;
}

int CodigoControl(const QString &Palabra)
{
    return codigoEn(&LITERAL::VerboControl, 1, Palabra);
}

int CodigoSesion(const QString &Palabra)
{
    return codigoEn(&LITERAL::VerboSesion, 3, Palabra);
}

int CodigoPeriodo(const QString &Palabra)
{
    // The limit is the highest value of VerboPeriodo. In all four lookups a verb added to the enum
    // is not recognised until its limit is raised as well.
    return codigoEn(&LITERAL::VerboPeriodo, 9, Palabra);
}

int CodigoExportar(const QString &Palabra)
{
    return codigoEn(&LITERAL::VerboExportar, 1, Palabra);
}

// ---- Periods ----------------------------------------------------------------

QVariant PeriodoMacro(int Tipo, const QDateTime &Primero, const QDateTime &Ultimo)
{
    QDateTime desde = Primero;
    QDateTime hasta = Tipo == 5 ? Ultimo : Primero;
    if (Tipo != 5)
        GESTTOT::LimitesPeriodo(Tipo, desde, hasta);
    return QVariantList{Tipo, desde, hasta};
}

QVariant PeriodoDeControles(int Posicion, const QString &Desde, const QString &Hasta)
{
    // Position 4 becomes kind 5, the one kind for which Hasta is read.
    return periodoDeTextos(Posicion + 1, Desde, Hasta);
}

// ---- Writing ----------------------------------------------------------------

QString TextoCeros(const QVariant &Valor, int Ancho)
{
    return ceros(Valor, Ancho);
}

QString TextoTarea(const QVariant &Registro)
{
    if (!esLista(Registro))
        return {};
    QVariantList r = Registro.toList();
    // Short records are filled up with Empty elements, so the fixed indices below stay in range.
    while (r.size() < kElementosTarea)
        r.append(QVariant());
    if (Conversiones::EsVacio(r[0]) || Conversiones::EsNulo(r[0]))
        return {};
    const int clase = Utiles::VarEntero(r[0]);
    // One letter is enough, since claseDe looks at no more than the first.
    QString s = LITERAL::VerboOrden(clase).left(1) + kDosPuntos;
    if (clase == ClaseNoper)
        return s + Utiles::VarTexto(r[1]);
    const int verbo = Utiles::VarEntero(r[1]);
    const QString sep = QStringLiteral(", ");
    switch (clase) {
    case ClaseTarea:
        s += LITERAL::VerboTarea(verbo) + kComa + ceros(r[2], 4);
        // These kinds must match the cases in leerTarea. With 12 in element 2 and 345 in element
        // 4, the fields come out as "0012" and "0000345".
        if (verbo == 1 || verbo == 11 || verbo == 16)
            s += sep + palabra(r[3]) + sep + ceros(r[4], 7) + sep + ceros(r[5], 7);
        else if (verbo == 6)
            s += sep + palabra(r[3]);
        break;
    case ClaseSesion:
        s += LITERAL::VerboSesion(verbo);
        if (verbo == SesionCerrar)
            s += sep + Utiles::VarTexto(r[2]) + sep + palabra(r[3]) + sep + palabra(r[4]);
        break;
    case ClaseControl:
        s += LITERAL::VerboControl(verbo) + kComa + numeroConSigno(r[2]) + sep + palabra(r[3]);
        break;
    case ClasePeriodos:
        s += LITERAL::VerboPeriodo(verbo);
        switch (verbo) {
        case PeriodoCrear: {
            // A missing or short period still yields its commas, so the text in element 3 keeps
            // its place as the last field.
            const QVariantList p = esLista(r[2]) ? r[2].toList() : QVariantList();
            const auto elemento = [&p](int i) { return i < p.size() ? p[i] : QVariant(); };
            s += kComa + (p.isEmpty() ? QString() : tipoTexto(p[0])) + kComa +
                 fechaOTexto(elemento(1)) + kComa + fechaOTexto(elemento(2)) + kComa +
                 Utiles::VarTexto(r[3]);
            break;
        }
        case PeriodoBorrar:
        case PeriodoSeleccionar:
            s += kComa + tipoTexto(r[2]) + kComa + fechaOTexto(r[3]) + kComa + fechaOTexto(r[4]);
            break;
        case PeriodoAcumular:
        case PeriodoDesacumular:
            s += kComa + tipoTexto(r[2]);
            break;
        default:
            break;
        }
        break;
    case ClaseExportar:
        s += LITERAL::VerboExportar(verbo) + sep + palabra(r[2]) + sep + palabra(r[3]) + kComa +
             Utiles::VarTexto(r[4]).trimmed();
        break;
    default:
        break;
    }
    return s;
}

QString TextoHorario(const QVariant &Registro)
{
    if (!esLista(Registro))
        return {};
    const QVariantList r = Registro.toList();
    if (r.size() < kElementosHorario)
        return {};
    QTime hora;
    // A plain time is accepted as well as a date with a time, whose day is dropped.
    if (r[0].typeId() == QMetaType::QTime)
        hora = r[0].toTime();
    else if (esFechaVariant(r[0]))
        hora = fechaDe(r[0]).time();
    if (!hora.isValid())
        return {};
    QStringList dias;
    for (int d = 1; d <= 7; ++d)
        dias << palabra(r[d]);
    // Two digits in each part are required, because EsLineaHorario does not recognise "8:00:00".
    return hora.toString(QStringLiteral("hh:mm:ss")) + kPuntoYComa + dias.join(kComa) +
           QStringLiteral(";@");
}

QString TextoMacro(const QVariant &Tareas, const QVariant &Horarios)
{
    bool bloque = esLista(Horarios);
    QStringList lineas;
    if (bloque) {
        for (const QVariant &h : Horarios.toList()) {
            const QString l = TextoHorario(h);
            if (!l.isEmpty())
                lineas << l;
        }
        lineas << marcaInicio();
    }
    if (esLista(Tareas)) {
        const QVariantList t = Tareas.toList();
        qsizetype ultima = t.size() - 1;
        // Empty records at the end are dropped, but those in between are written as blank lines so
        // that later tasks keep their positions.
        while (ultima >= 0 && TextoTarea(t[ultima]).isEmpty())
            --ultima;
        // Bare task lines cannot begin with an empty one (the reader skips
        // it as left between schedule lines and tasks): such records go
        // inside the markers, where an empty line is an empty record.
        if (!bloque && ultima >= 0 && TextoTarea(t[0]).isEmpty()) {
            bloque = true;
            lineas << marcaInicio();
        }
        for (qsizetype i = 0; i <= ultima; ++i)
            lineas << TextoTarea(t[i]);
    }
    // LeerMacro refuses a block that is not closed, so the end marker is written even when there
    // are no tasks.
    if (bloque)
        lineas << marcaFin();
    QString texto;
    for (const QString &l : std::as_const(lineas))
        texto += l + QStringLiteral("\r\n");
    return texto;
}

bool GrabarMacro(const QString &Ruta, const QVariant &Tareas, const QVariant &Horarios)
{
    return FicheroTexto::escribir(Ruta, TextoMacro(Tareas, Horarios));
}

} // namespace Macros
