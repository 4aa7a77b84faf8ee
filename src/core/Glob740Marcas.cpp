/*
 * Fills marks in texts with names looked up by code, parts of a date or plural endings, and
 * gathers the text formulas of a report. SustituirMarca and ExpandirMacros build lists of Marca
 * and hand them to expandir, which scans the text once from left to right. Names come through a
 * BuscaNombre function, so the scan itself knows nothing of the database; NombresDeBase supplies
 * the lookup that does. Plural works apart, by successive replacements.
 */
#include "Glob740Marcas.h"

#include "Glob740AjustesRutas.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "db/Recordset.h"

#include "Glob740Textos.h"

#include <QHash>
#include <QLocale>

#include <limits>

namespace GLOB740 {
namespace {

// One kind of mark: either followed by the digits of a code (a name), or
// standing alone (a part of the date).
struct Marca
{
    QString texto;
    bool conCodigo = false;
    // Receives the code, or 0 for a mark that stands alone; nullopt means that no name was found.
    std::function<std::optional<QString>(qint64)> valor;
};

// The longest code a mark can carry; longer digit runs name no row.
constexpr qsizetype maxCifras = 18;

// Replaced text goes straight to out and is not scanned again. Where several marks fit at one
// position, the first in the list wins. With group 12 named "Norte", "#G12 x" reads code 12,
// appends "Norte" and then copies " x".
QString expandir(const QString &texto, const QList<Marca> &marcas)
{
    // One cache per mark, since the same code names different rows in different tables. Failed
    // lookups are kept too, so a repeated code costs a single query.
    QList<QHash<qint64, std::optional<QString>>> vistos(marcas.size());
    QString out;
    out.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        bool hecho = false;
        for (qsizetype m = 0; m < marcas.size() && !hecho; ++m) {
            const Marca &marca = marcas[m];
            if (!QStringView(texto).mid(i).startsWith(marca.texto))
                continue;
            hecho = true;
            qsizetype fin = i + marca.texto.size();
            if (!marca.conCodigo) {
                out += marca.valor(0).value_or(QString());
                i = fin;
                continue;
            }
            qint64 codigo = 0;
            const qsizetype cifras0 = fin;
            while (fin < texto.size() && texto[fin] >= u'0' && texto[fin] <= u'9') {
                // Eighteen digits fit in a qint64. Further ones are not added, but fin still
                // passes them, so an overlong run is copied whole instead of being replaced in
                // part.
                if (fin - cifras0 < maxCifras)
                    codigo = codigo * 10 + (texto[fin].unicode() - u'0');
                ++fin;
            }
            // Leading zeros do not matter, so "#G007" looks up code 7. A mark without digits looks
            // up code 0 and stays as written if there is no such row.
            std::optional<QString> nombre;
            if (fin - cifras0 <= maxCifras) {
                auto &cache = vistos[m];
                auto it = cache.constFind(codigo);
                if (it == cache.constEnd())
                    it = cache.insert(codigo, marca.valor ? marca.valor(codigo) : std::nullopt);
                nombre = *it;
            }
            // A code with no row keeps its mark as written.
            out += nombre ? *nombre : texto.mid(i, fin - i);
            i = fin;
        }
        if (!hecho)
            out += texto[i++];
    }
    return out;
}

Marca marcaNombre(const BuscaNombre &db,
                  const QString &marca,
                  const QString &tabla,
                  const QString &indice,
                  const QString &campo)
{
    Marca m{marca, true, {}};
    // Without a lookup function valor stays empty, and expandir then keeps the marks as written.
    if (db)
        m.valor = [=](qint64 codigo) { return db(tabla, indice, campo, codigo); };
    return m;
}

Marca marcaFija(const QString &marca, std::function<QString()> valor)
{
    return Marca{marca, false, [valor = std::move(valor)](qint64) {
                     return std::optional<QString>(valor());
                 }};
}

// The number at the start of a text, as the report tag is read: blanks
// skipped, then the digits; 0 when there are none.
qint64 numeroInicial(const QString &texto)
{
    qint64 n = 0;
    qsizetype i = 0;
    while (i < texto.size() && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    for (; i < texto.size() && texto[i] >= u'0' && texto[i] <= u'9'; ++i) {
        n = n * 10 + (texto[i].unicode() - u'0');
        // Stops long before n could overflow; TextosInforme takes -1 as a tag without formulas.
        if (n > std::numeric_limits<int>::max())
            return -1;
    }
    return n;
}

} // namespace

void Plural(QString &Texto, int n)
{
    // Zero counts as singular: "# caja+s" becomes "0 caja" for 0 and "3 cajas" for 3.
    const bool varios = n >= 2;
    Utiles::Reemplaza(QStringLiteral("#"), QString::number(n), Texto);
    Utiles::Reemplaza(QStringLiteral("+es"), varios ? QStringLiteral("es") : QString(), Texto);
    Utiles::Reemplaza(QStringLiteral("+s"), varios ? QStringLiteral("s") : QString(), Texto);
    Utiles::Reemplaza(QStringLiteral("+n"), varios ? QStringLiteral("n") : QString(), Texto);
}

void SustituirMarca(const BuscaNombre &Db,
                    const QString &Marca,
                    const QString &Tabla,
                    const QString &Indice,
                    const QString &Campo,
                    QString &Texto)
{
    // An empty mark would match at every position, and expandir would never get past a character
    // that is not a digit.
    if (Marca.isEmpty())
        return;
    Texto = expandir(Texto, {marcaNombre(Db, Marca, Tabla, Indice, Campo)});
}

QString ExpandirMacros(const QString &Texto, QDate Fecha, const BuscaNombre &Db)
{
    // Names and date parts are found together in the text as given, so a
    // group or section name that holds a mark is put in as it reads.
    const QList<Marca> marcas = {
        marcaNombre(Db,
                    QStringLiteral("#G"),
                    QStringLiteral("GRUPOS"),
                    QStringLiteral("CODGPO"),
                    QStringLiteral("NOMGPO")),
        marcaNombre(Db,
                    QStringLiteral("#S"),
                    QStringLiteral("SECCS"),
                    QStringLiteral("NMSECC"),
                    QStringLiteral("NOMSEC")),
        marcaFija(QStringLiteral("#D"), [Fecha] { return Utiles::PadCeros(Fecha.day(), 2); }),
        marcaFija(QStringLiteral("#M"), [Fecha] { return Utiles::PadCeros(Fecha.month(), 2); }),
        marcaFija(
            QStringLiteral("#A"),
            [Fecha] { return QStringLiteral("%1").arg(Fecha.year(), 4, 10, QLatin1Char('0')); }),
        marcaFija(QStringLiteral("#H"),
                  [Fecha] { return Utiles::PadCeros(NumeroSemana(Fecha), 2); }),
    };
    return expandir(Texto, marcas);
}

// Numbers the weeks by their last days: week 1 is the one that holds 1 January, and a week belongs
// to the year in which it ends. An invalid date gives 0.
int NumeroSemana(QDate Fecha)
{
    if (!Fecha.isValid())
        return 0;
    const int primero = QLocale().firstDayOfWeek();
    // The day before primero, in Qt's numbering from Monday 1 to Sunday 7. A week starting on
    // Monday gives (1 + 5) % 7 + 1 = 7, Sunday; one starting on Sunday gives 12 % 7 + 1 = 6,
    // Saturday.
    const int ultimo = (primero + 5) % 7 + 1;
    const auto finDeSemana = [ultimo](QDate d) {
        return d.addDays((ultimo - d.dayOfWeek() + 7) % 7);
    };
    const QDate fin = finDeSemana(Fecha);
    // The year is taken from fin, not from Fecha, so late December can fall in week 1. With weeks
    // from Monday, 30 December 2024 ends on 5 January 2025, as does the week of 1 January 2025: 0
    // / 7 + 1 = 1. For 8 January 2025 the ends are 7 days apart, which gives 2.
    const QDate inicio = finDeSemana(QDate(fin.year(), 1, 1));
    return int(inicio.daysTo(fin) / 7) + 1;
}

QString FormulaInforme::Formula() const
{
    return Nombre + QStringLiteral("=\"") + Texto + QLatin1Char('"');
}

QList<FormulaInforme> TextosInforme(int Primera, const QString &TagInforme)
{
    QList<FormulaInforme> formulas;
    const qint64 bloque = numeroInicial(TagInforme);
    if (bloque < 0)
        return formulas;
    for (qint64 i = 0;; ++i) {
        // A tag starting with 12 reads entries 1200, 1201 and so on. Only an empty text or the int
        // limit ends the run, so a block that fills its hundred entries would continue into the
        // next one.
        const qint64 id = bloque * 100 + i;
        if (id > std::numeric_limits<int>::max())
            break;
        const QString texto = CargaTexto(int(id));
        if (texto.isEmpty())
            break;
        // The number starts at Primera but the name starts at RPT00: with Primera 5, the second
        // text gets 6 and RPT01.
        formulas.append(
            {Primera + int(i), QStringLiteral("RPT%1").arg(i, 2, 10, QLatin1Char('0')), texto});
    }
    return formulas;
}

BuscaNombre NombresDeBase(const BaseDatos &Db)
{
    // Db is captured by value, so the returned function does not refer to the caller's object.
    return [Db](const QString &Tabla,
                const QString &Indice,
                const QString &NombreCampo,
                qint64 Codigo) -> std::optional<QString> {
        try {
            Recordset rs = BaseDatos(Db).OpenRecordset(Tabla);
            rs.setIndex(Indice);
            rs.Seek(u"=", Codigo);
            if (rs.NoMatch())
                return std::nullopt;
            const ::Campo campo = rs.Fields(NombreCampo);
            // A row with a null name still counts as found: its mark becomes empty text instead of
            // staying as written.
            return campo.isNull() ? QString() : campo.toString();
        } catch (const ErrorBD &) {
            // A failed lookup is treated like a missing row, so one bad name does not stop the
            // rest of the expansion.
            return std::nullopt;
        }
    };
}

QString ExpandirMacros(const QString &Texto, QDate Fecha)
{
    // The catch is there for a failed open, since NombresDeBase already absorbs database errors
    // during the lookups. The date marks are filled in either way.
    try {
        return ExpandirMacros(Texto, Fecha, NombresDeBase(DBEngine::OpenDatabase(RutaBD)));
    } catch (const ErrorBD &) {
        // Without a database the name marks stay as written.
        return ExpandirMacros(
            Texto, Fecha, [](const QString &, const QString &, const QString &, qint64) {
                return std::optional<QString>();
            });
    }
}

} // namespace GLOB740
