/*
 * Keeps the database schema as text in both directions: built-in table definitions are rendered to
 * CREATE TABLE statements, and statements stored by SQLite are parsed back into the same DefTabla
 * form, so a caller can read a table, edit its columns and rebuild it. A rebuild runs inside a
 * CambioEsquema scope, which switches off foreign keys before it opens its transaction and
 * switches them on again after the transaction has ended. Queries are composed here too and
 * written through ponerSqlConsulta, which leaves an unchanged view alone. crearPlantilla puts the
 * pieces together for an empty database: tables, their indexes, then views.
 */
#include "Esquema.h"

#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QRegularExpression>

#include <csignal>

using namespace Qt::StringLiterals;

namespace Esquema {
// Quotes an identifier for use in SQL text. A quote inside the name is doubled, so a"b becomes
// "a""b" and cannot end the name early.
QString citar(const QString &identificador)
{
    QString s = identificador;
    s.replace(u'"', u"\"\""_s);
    return u'"' + s + u'"';
}

namespace {

// The items of a CREATE TABLE body, split at the commas that stand outside
// parentheses and quotes.
QStringList partes(const QString &cuerpo)
{
    // A body such as "N" INTEGER, CHECK (N IN (1, 2)) gives two items: the second comma stands at
    // nivel 1 and stays in the text.
    QStringList items;
    QString actual;
    int nivel = 0;
    QChar comilla;
    for (QChar c : cuerpo) {
        if (!comilla.isNull()) {
            // A doubled quote inside quoted text closes here and opens again on the next
            // character. No comma can fall between the two, so the split still comes out right.
            if (c == comilla)
                comilla = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            comilla = c;
        } else if (c == u'[') {
            comilla = u']';
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (c == u',' && nivel == 0) {
            items << actual.trimmed();
            actual.clear();
            continue;
        }
        actual += c;
    }
    // Text after the last comma has no comma to push it out, so it is added here; an empty body
    // gives an empty list.
    if (!actual.trimmed().isEmpty())
        items << actual.trimmed();
    return items;
}

// The first token of an item: a quoted or plain name, and what follows.
std::pair<QString, QString> primerNombre(const QString &item)
{
    if (item.isEmpty())
        return {};
    const QChar c = item.at(0);
    if (c == u'"' || c == u'`' || c == u'[') {
        // A bracketed name closes with the other bracket; the remaining two quote kinds close with
        // the character that opened them.
        const QChar cierre = c == u'[' ? QChar(u']') : c;
        QString nombre;
        qsizetype i = 1;
        for (; i < item.size(); ++i) {
            if (item.at(i) == cierre) {
                // Within quotes or backticks a doubled closing mark stands for one character of
                // the name. Brackets have no such escape, so the first closing bracket ends the
                // name.
                if (cierre != u']' && i + 1 < item.size() && item.at(i + 1) == cierre) {
                    nombre += cierre;
                    ++i;
                    continue;
                }
                break;
            }
            nombre += item.at(i);
        }
        return {nombre, item.mid(i + 1).trimmed()};
    }
    qsizetype i = 0;
    while (i < item.size() && !item.at(i).isSpace())
        ++i;
    // A plain name runs up to the first blank: NUMALB INTEGER NOT NULL gives NUMALB and INTEGER
    // NOT NULL. A name alone gives an empty definition.
    return {item.left(i), item.mid(i).trimmed()};
}

// Tells a table rule from a column. The word boundary keeps a column named UNIQUE_ID from being
// taken for a rule, and a quoted column name starts with its quote, so it never matches. The item
// must come without leading blanks, as partes delivers it.
bool esRestriccion(const QString &item)
{
    static const QRegularExpression re(u"^(CONSTRAINT|PRIMARY|UNIQUE|CHECK|FOREIGN)\\b"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(item).hasMatch();
}

Columna col(const QString &nombre, const QString &definicion)
{
    return {nombre, definicion};
}

DefTabla tabla(const QString &nombre, std::vector<Columna> columnas, QStringList restricciones = {})
{
    return {nombre, std::move(columnas), std::move(restricciones)};
}

// A table together with the indexes that belong to it. The index names are the short ones, unique
// within the table; crearIndice adds the table name when it writes them.
struct Plantilla
{
    DefTabla tabla;
    std::vector<DefIndice> indices;
};

// Money is a whole number of the smallest unit (INTEGER, 64 bits); weights
// are grams. Section numbers go up to 999, so they are SMALLINT everywhere.
const std::vector<Plantilla> &plantillas()
{
    // Built on the first call and shared from then on, so the returned reference stays valid. The
    // order of the list is the order in which crearPlantilla creates the tables.
    static const std::vector<Plantilla> t = [] {
        std::vector<Plantilla> v;
        const QString si = u"SMALLINT"_s;
        const QString in = u"INTEGER"_s;
        const QString bo = u"BOOLEAN"_s;
        const QString fe = u"DATETIME"_s;

        // No table in this list declares a PRIMARY KEY: keys are unique indexes instead. Each
        // table therefore keeps SQLite's own row id, separate from its fields, and sqlLineas
        // relies on that for "__fila__".
        v.push_back({tabla(u"SECCS"_s,
                           {col(u"NMSECC"_s, si + u" NOT NULL"_s),
                            col(u"NOMSEC"_s, u"VARCHAR(30) COLLATE ESPANOL"_s),
                            col(u"IVAs"_s, u"VARCHAR(30)"_s)}),
                     {{u"NMSECC"_s, {u"NMSECC"_s}, true}}});

        v.push_back({tabla(u"DEPTS"_s,
                           {col(u"SECCION"_s, si + u" NOT NULL"_s),
                            col(u"NUMDEP"_s, si + u" NOT NULL"_s),
                            col(u"NomDep"_s, u"VARCHAR(30) COLLATE ESPANOL"_s),
                            col(u"IVA"_s, si + u" DEFAULT 1"_s)}),
                     {{u"PrimaryKey"_s, {u"SECCION"_s, u"NUMDEP"_s}, true}}});

        {
            std::vector<Columna> c{col(u"SECCION"_s, si + u" NOT NULL"_s),
                                   col(u"CODPLU"_s, in + u" NOT NULL"_s),
                                   col(u"NOMPLU"_s, u"VARCHAR(20) COLLATE ESPANOL"_s),
                                   col(u"CADA"_s, si),
                                   col(u"COSTE"_s, in),
                                   col(u"DEPTO"_s, si),
                                   col(u"FORMATO"_s, si)};
            // Gives 24 fields, PRECIO_00 to PRECIO_27: the first digit runs from 0 to 2 and the
            // second from 0 to 7.
            for (int p = 0; p < 3; ++p)
                for (int tr = 0; tr < 8; ++tr)
                    c.push_back(col(u"PRECIO_%1%2"_s.arg(p).arg(tr), in));
            // The fields the upgrade steps add stand at the end, where the
            // steps put them, so a new file and an upgraded one end alike.
            for (const auto &[n, d] : std::initializer_list<std::pair<QString, QString>>{
                     {u"PFX_BAR"_s, u"VARCHAR(7)"_s},
                     {u"BARRAS"_s, si},
                     {u"NUMDIAS_1"_s, si},
                     {u"NUMDIAS_2"_s, si},
                     {u"TEXTO_ETQ"_s, u"TEXT"_s},
                     {u"TARA"_s, in},
                     {u"MDF_PRE"_s, bo},
                     {u"minimo"_s, in},
                     {u"DESCTO"_s, in},
                     {u"HASTA_1"_s, in},
                     {u"HASTA_2"_s, in},
                     {u"STK_MAX"_s, in},
                     {u"STK_MIN"_s, in},
                     {u"CodBarExt"_s, u"VARCHAR(13) CHECK (\"CodBarExt\" <> '')"_s}})
                c.push_back(col(n, d));
            // SQLite refuses a row only when its CHECK is false, and a comparison with Null is not
            // false. An article without a barcode therefore passes the rule on CodBarExt when the
            // field is Null.
            v.push_back({tabla(u"PLUSES"_s, std::move(c)),
                         {{u"PrimaryKey"_s, {u"SECCION"_s, u"CODPLU"_s}, true},
                          {u"NOMBRE"_s, {u"SECCION"_s, u"NOMPLU"_s}, false},
                          // Unique where there is a barcode: SQLite never
                          // counts Null as a duplicate.
                          {u"CodBarExt"_s, {u"SECCION"_s, u"CodBarExt"_s}, true}}});
        }

        v.push_back({tabla(u"OFERTAS"_s,
                           {col(u"GRUPO"_s, si + u" NOT NULL"_s),
                            col(u"SECCION"_s, si + u" NOT NULL"_s),
                            col(u"CODIGO"_s, in + u" NOT NULL"_s),
                            col(u"PRECIO_0"_s, in),
                            col(u"PRECIO_1"_s, in),
                            col(u"PRECIO_2"_s, in),
                            col(u"FECHA_INI"_s, fe),
                            col(u"FECHA_FIN"_s, fe),
                            col(u"Enviado"_s, bo),
                            col(u"borrado"_s, bo)}),
                     {{u"PrimaryKey"_s, {u"GRUPO"_s, u"SECCION"_s, u"CODIGO"_s}, true}}});

        // The key leads with Secc and plu, so a search for the groups of one article can use it. A
        // search by Grupo alone cannot seek in it.
        v.push_back({tabla(u"Cross"_s,
                           {col(u"Grupo"_s, si + u" NOT NULL"_s),
                            col(u"Secc"_s, si + u" NOT NULL"_s),
                            col(u"plu"_s, in + u" NOT NULL"_s),
                            col(u"borra"_s, bo)}),
                     {{u"crossKey"_s, {u"Secc"_s, u"plu"_s, u"Grupo"_s}, true}}});

        v.push_back({tablaGRUPOS(), {{u"CODGPO"_s, {u"CODGPO"_s}, true}}});

        {
            std::vector<Columna> c{col(u"SUGPO"_s, si + u" NOT NULL"_s),
                                   col(u"NMBZA"_s, si + u" NOT NULL"_s),
                                   col(u"TIPO"_s, si)};
            for (int e = 11; e <= 20; ++e)
                c.push_back(col(u"ETQ%1"_s.arg(e), si));
            for (int m = 1; m <= 3; ++m)
                c.push_back(col(u"MODAL0%1"_s.arg(m), si));
            for (int m = 1; m <= 3; ++m)
                c.push_back(col(u"OPERA0%1"_s.arg(m), si));
            for (const auto &[n, d] : std::initializer_list<std::pair<QString, QString>>{
                     {u"Teclado"_s, u"TEXT"_s},
                     {u"HARDPLU"_s, u"TEXT"_s},
                     {u"TARASME"_s, u"TEXT"_s},
                     {u"RZSOCIAL"_s, u"TEXT"_s},
                     {u"MESSAG"_s, u"TEXT"_s},
                     {u"MESS_T"_s, si},
                     {u"MESS_R"_s, si}}) // its rule comes with the upgrade
                c.push_back(col(n, d));
            // FORMA_BC is inserted further down at eight places before the end, which puts it
            // between FIJO_BC and P_LIBRE. The 8 counts the names from P_LIBRE to FIJO_PLU, so
            // adding or removing a name in that stretch, or appending ADDR earlier, moves FORMA_BC
            // unless the number changes too.
            for (const char16_t *n : {u"HABIL_BC",
                                      u"TIPO_BC",
                                      u"FIJO_BC",
                                      u"P_LIBRE",
                                      u"P_ESPE",
                                      u"P_VOID",
                                      u"RESO",
                                      u"DCTSTT",
                                      u"HABIL_DEP",
                                      u"DIGIT_PLU",
                                      u"FIJO_PLU"})
                c.push_back(col(QString::fromUtf16(n), si));
            // The barcode format is a mask text ("CCCCCCKIIIII"): a numeric
            // field would refuse every scale the group model stores.
            c.insert(c.end() - 8, col(u"FORMA_BC"_s, u"VARCHAR(20)"_s));
            c.push_back(col(u"ADDR"_s, si)); // added by the upgrade, at the end
            v.push_back({tabla(u"BZAS"_s, std::move(c)),
                         {{u"PrimaryKey"_s, {u"SUGPO"_s, u"NMBZA"_s}, true}}});
        }

        v.push_back({tabla(u"OPERS"_s,
                           {col(u"CODOPE"_s, si + u" NOT NULL"_s),
                            col(u"NOMOPE"_s, u"VARCHAR(30) COLLATE ESPANOL"_s)}),
                     {{u"CODOPE"_s, {u"CODOPE"_s}, true}}});
        v.push_back({tabla(u"ETIQUETAS"_s,
                           {col(u"NUMETQ"_s, si + u" NOT NULL"_s),
                            col(u"ETQ"_s, u"VARCHAR(30)"_s),
                            col(u"CAMPOS"_s, u"TEXT"_s),
                            col(u"SETTXT"_s, u"VARCHAR(20)"_s)}),
                     {{u"NUMETQ"_s, {u"NUMETQ"_s}, true}}});
        v.push_back(
            {tabla(u"TEXTOSETQ"_s,
                   {col(u"CODSET"_s, u"VARCHAR(20) NOT NULL"_s), col(u"Texto"_s, u"TEXT"_s)}),
             {{u"CODSET"_s, {u"CODSET"_s}, true}}});

        // Sales totals: one table per kind; LINK 0 is the inbox.
        for (const char16_t *n : {u"TOTPLU", u"TOTGRT", u"TOTOPE", u"TOTDEP", u"TOTHOR"})
            v.push_back({tabla(QString::fromUtf16(n),
                               {col(u"LINK"_s, in + u" NOT NULL DEFAULT 0"_s),
                                col(u"GRUPO"_s, si),
                                col(u"SECCION"_s, si),
                                col(u"CODI"_s, in),
                                col(u"CON"_s, in),
                                col(u"PES"_s, in),
                                col(u"IMP"_s, in),
                                col(u"SCO"_s, in)}),
                         {{u"Cols"_s, {u"LINK"_s, u"GRUPO"_s, u"CODI"_s}, true},
                          {u"Filas"_s, {u"GRUPO"_s, u"CODI"_s, u"LINK"_s}, false}}});
        // HORA is part of the key because an operator has one row per hour. GRUPO, CODI and HORA
        // may be Null, and SQLite treats Nulls in a unique index as different, so the key stops
        // duplicates only among rows that fill all its fields.
        v.push_back({tabla(u"TOTOPHOR"_s,
                           {col(u"LINK"_s, in + u" NOT NULL DEFAULT 0"_s),
                            col(u"GRUPO"_s, si),
                            col(u"SECCION"_s, si),
                            col(u"CODI"_s, si),
                            col(u"HORA"_s, si),
                            col(u"CON"_s, in + u" DEFAULT 0"_s),
                            col(u"PES"_s, in + u" DEFAULT 0"_s),
                            col(u"IMP"_s, in + u" DEFAULT 0"_s),
                            col(u"SCO"_s, in + u" DEFAULT 0"_s)}),
                     {{u"Cols"_s, {u"LINK"_s, u"GRUPO"_s, u"CODI"_s, u"HORA"_s}, true},
                      {u"Filas"_s, {u"GRUPO"_s, u"CODI"_s, u"HORA"_s, u"LINK"_s}, false}}});
        // ACUM2..4 hold a mark or the period they went into: a number holds both.
        v.push_back({tabla(u"COLUMNA"_s,
                           {col(u"LINK"_s, in + u" NOT NULL"_s),
                            col(u"TIPO"_s, si),
                            col(u"Fecha1"_s, fe),
                            col(u"FechaF"_s, fe),
                            col(u"DESCR"_s, u"VARCHAR(50)"_s),
                            col(u"ACUM2"_s, in),
                            col(u"ACUM3"_s, in),
                            col(u"ACUM4"_s, in),
                            col(u"stkABLE"_s, bo),
                            col(u"stkADO"_s, si)}),
                     {{u"LINK"_s, {u"LINK"_s}, true},
                      {u"INTV"_s, {u"TIPO"_s, u"Fecha1"_s, u"FechaF"_s}, false}}});
        {
            // Three runs of six fields follow CODGPO and PZERO, in the same suffix order: SS_ at
            // positions 2 to 7, DD_ at 8 to 13 and HT_ at 14 to 19. Only the SS_ flags start at 0;
            // the dates start as Null.
            std::vector<Columna> c{col(u"CODGPO"_s, si + u" NOT NULL"_s), col(u"PZERO"_s, fe)};
            const QStringList sufijos{u"PLU"_s, u"GRT"_s, u"OPE"_s, u"DEP"_s, u"HOR"_s, u"OPH"_s};
            for (const QString &k : sufijos)
                c.push_back(col(u"SS_"_s + k, bo + u" DEFAULT 0"_s));
            for (const QString &k : sufijos)
                c.push_back(col(u"DD_"_s + k, fe));
            for (const QString &k : sufijos)
                c.push_back(col(u"HT_"_s + k, fe));
            v.push_back({tabla(u"Sesiones"_s, std::move(c)), {{u"CODGPO"_s, {u"CODGPO"_s}, true}}});
        }

        // Stock documents. Almacen and Origen come with the upgrade steps.
        v.push_back({tabla(u"ALBA_CAB"_s,
                           {col(u"NUMALB"_s, in + u" NOT NULL"_s),
                            col(u"FECHA"_s, fe),
                            col(u"PROVEE"_s, in),
                            col(u"OBSERVA"_s, u"VARCHAR(255)"_s),
                            col(u"stkADO"_s, si + u" DEFAULT 0"_s)}),
                     {{u"PrimaryKey"_s, {u"NUMALB"_s}, true}}});
        // The relation needs a unique key on the other side, which is the unique index on NUMALB
        // in ALBA_CAB. The index here is not unique, since a note has many lines; it also spares
        // SQLite a full scan when a deleted note takes its lines along.
        v.push_back({tabla(u"ALBA_LIN"_s,
                           {col(u"NUMALB"_s, in + u" NOT NULL"_s),
                            col(u"SECCION"_s, si),
                            col(u"CODIGO"_s, in),
                            col(u"UNIDS"_s, in),
                            col(u"PESO"_s, in),
                            col(u"COSTE"_s, in)},
                           {relacionAlbLin()}),
                     {{u"NUMALB"_s, {u"NUMALB"_s}, false}}});
        // stkADO has no default here, unlike in ALBA_CAB and PEDI_CAB, so a row that does not set
        // it holds Null and not 0.
        v.push_back({tabla(u"INVE_CAB"_s,
                           {col(u"NUMINV"_s, in + u" NOT NULL"_s),
                            col(u"FECHA"_s, fe),
                            col(u"GRUPO"_s, si),
                            col(u"OBSERVA"_s, u"VARCHAR(255)"_s),
                            col(u"stkADO"_s, si)}),
                     {{u"NUMINV"_s, {u"NUMINV"_s}, true}}});
        // The lines hold no cost of their own, so sqlQLININV takes it from the article.
        v.push_back({tabla(u"INVE_LIN"_s,
                           {col(u"NUMINV"_s, in + u" NOT NULL"_s),
                            col(u"SECCION"_s, si),
                            col(u"CODIGO"_s, in),
                            col(u"UNIDS"_s, in),
                            col(u"PESO"_s, in)}),
                     {{u"NUMINV"_s, {u"NUMINV"_s}, false}}});
        v.push_back({tabla(u"PEDI_CAB"_s,
                           {col(u"NUMPED"_s, in + u" NOT NULL"_s),
                            col(u"FECHA"_s, fe),
                            col(u"GRUPO"_s, si),
                            col(u"OBSERVA"_s, u"VARCHAR(255)"_s),
                            col(u"stkADO"_s, si + u" DEFAULT 0"_s)}),
                     {{u"NUMPED"_s, {u"NUMPED"_s}, true}}});
        // Served weight is in kilograms, with decimals.
        v.push_back({tabla(u"PEDI_LIN"_s,
                           {col(u"NUMPED"_s, in + u" NOT NULL"_s),
                            col(u"SECCION"_s, si),
                            col(u"CODIGO"_s, in),
                            col(u"UNIDS"_s, in),
                            col(u"PESO"_s, in),
                            col(u"SERV_UNI"_s, in),
                            col(u"SERV_PES"_s, u"DOUBLE"_s)}),
                     {{u"NUMPED"_s, {u"NUMPED"_s}, false}}});
        return v;
    }();
    return t;
}

// The value of a line in the smallest currency unit: its cost times the
// quantity. The cost of a weighed article is the cost of one kilogram,
// whether it is priced per kilogram or per 100 g, so grams are divided by
// 1000 for both. Real division: weights in grams must not be cut to whole
// kilograms.
QString importe(const QString &coste, const QString &peso, const QString &unidades)
{
    // With a cost of 850, 1500 g in a weighed article give 850 * 1.5 = 1275, while 3 units of a
    // counted one give 2550. When CADA is Null, as for a line whose article is not in PLUSES, the
    // test is not true and the ELSE branch counts units.
    return u"%1 * CASE WHEN CADA IN (0, 1) THEN %2 / 1000.0 ELSE %3 END"_s.arg(
        coste, peso, unidades);
}

// The line queries carry the row id of their line as a last column
// "__fila__", so the document editors change the lines through them; the
// product's columns stay read-only there. The columns before it are the
// documents' own, in their order: callers read them by position too.
QString sqlLineas(const QString &lineas,
                  const QString &numero,
                  const QStringList &propias,
                  const QString &coste)
{
    // The LEFT JOIN keeps a line whose article is gone, with Null for the article's fields. PLUSES
    // is unique on SECCION and CODPLU, so a line never comes out twice. The document number,
    // SECCION, CODIGO and NOMPLU take positions 0 to 3, and the fields in propias start at 4.
    return u"SELECT %2, %1.SECCION AS SECCION, %1.CODIGO AS CODIGO, NOMPLU, %3, %4 AS IMPORTE, "
           "CADA, %1._rowid_ AS __fila__ FROM %1 LEFT JOIN PLUSES ON "
           "(%1.CODIGO = PLUSES.CODPLU) AND (%1.SECCION = PLUSES.SECCION)"_s.arg(
               lineas, numero, propias.join(u", "), importe(coste, u"PESO"_s, u"UNIDS"_s));
}

// The totals of one kind with the name of each item. A totals row has no
// section of its own: it is its group's, so a row reads its section, and the
// names that depend on it, through the group.
QString
sqlTotales(const QString &origen, const QString &nombre, const QString &union_, bool hora = false)
{
    // The extra join goes last because it may refer to G.SECCION, which exists only once GRUPOS is
    // joined. These are LEFT JOINs, so totals of an unknown group or item still appear, with a
    // Null name. HORA, when asked for, comes after LINK and leaves the positions before it
    // unchanged.
    return u"SELECT G.SECCION AS SECCION, T.GRUPO AS GRUPO, T.CODI AS CODI, %1 AS NOMBRE, "
           "T.CON AS CON, T.PES AS PES, T.IMP AS IMP, T.SCO AS SCO, T.LINK AS LINK%2 FROM %3 AS T "
           "LEFT JOIN GRUPOS AS G ON G.CODGPO = T.GRUPO%4"_s.arg(
               nombre, hora ? u", T.HORA AS HORA"_s : QString(), origen, union_);
}

// One item's totals across periods, with the dates and description of
// each period; rows still in the inbox (LINK 0) belong to no period.
QString sqlPorPeriodos(const QString &origen)
{
    // The INNER JOIN drops totals whose LINK has no row in COLUMNA, because they would have no
    // dates to show. The group is joined loosely, so a total outlives its group and just loses its
    // section.
    return u"SELECT C.Fecha1 AS DIA1, C.FechaF AS DIAF, C.DESCR AS NOMBRE, T.GRUPO AS GRUPO, "
           "C.TIPO AS TIPO, G.SECCION AS SECCION, T.CODI AS CODI, T.CON AS CON, T.PES AS PES, "
           "T.IMP AS IMP, T.SCO AS SCO, T.LINK AS LINK FROM %1 AS T INNER JOIN COLUMNA AS C ON "
           "C.LINK = T.LINK LEFT JOIN GRUPOS AS G ON G.CODGPO = T.GRUPO WHERE T.LINK > 0"_s.arg(
               origen);
}

} // namespace

// Turns a field type code into the type name used in CREATE TABLE. The size counts for text alone,
// and text without a size gets 255. An unknown code gives an empty string. SQLite itself does not
// cut or refuse text longer than the declared length.
QString tipoSql(int tipo, int tamano)
{
    switch (tipo) {
    case dbBoolean:
        return u"BOOLEAN"_s;
    case dbByte:
        return u"TINYINT"_s;
    case dbInteger:
        return u"SMALLINT"_s;
    case dbLong:
        return u"INTEGER"_s;
    case dbSingle:
        return u"REAL"_s;
    case dbDouble:
        return u"DOUBLE"_s;
    case dbDate:
        return u"DATETIME"_s;
    case dbText:
        return tamano > 0 ? u"VARCHAR(%1)"_s.arg(tamano) : u"VARCHAR(255)"_s;
    case dbMemo:
        return u"TEXT"_s;
    default:
        return QString();
    }
}

// Index names are shared by the whole SQLite database, while several tables here have an index
// called PrimaryKey. The prefix keeps them apart: PLUSES:PrimaryKey and DEPTS:PrimaryKey.
QString nombreIndice(const QString &tabla, const QString &indice)
{
    return tabla + u':' + indice;
}

// Position of a field counted from 0, or -1 when there is none. Upper and lower case count as
// equal, as they do for column names in SQLite.
int DefTabla::posicion(QStringView c) const
{
    for (size_t i = 0; i < columnas.size(); ++i)
        if (QStringView(columnas[i].nombre).compare(c, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Gives the field itself for editing, or nullptr when it is missing. The pointer goes into the
// vector, so it must not be used after insertar or quitar.
Columna *DefTabla::columna(QStringView n)
{
    const int i = posicion(n);
    return i < 0 ? nullptr : &columnas[size_t(i)];
}

// A position below 0 puts the field first and one past the end puts it last, so a caller can
// append with a large number.
void DefTabla::insertar(int pos, Columna c)
{
    pos = std::clamp(pos, 0, int(columnas.size()));
    columnas.insert(columnas.begin() + pos, std::move(c));
}

// A missing field is no error. Only the column goes: a table rule in restricciones that names it
// stays and must be dealt with by the caller.
void DefTabla::quitar(QStringView c)
{
    const int i = posicion(c);
    if (i >= 0)
        columnas.erase(columnas.begin() + i);
}

// Renders the definition under a name given by the caller, which lets reconstruir create the new
// table beside the old one. Table rules come after the columns because SQLite accepts them only
// there.
QString DefTabla::sql(const QString &nombreTabla) const
{
    QStringList items;
    // A column without a type is valid in SQLite and comes back from leerTabla with an empty
    // definition, so only its name is written.
    for (const Columna &c : columnas)
        items << (c.definicion.isEmpty() ? citar(c.nombre) : citar(c.nombre) + u' ' + c.definicion);
    items << restricciones;
    return u"CREATE TABLE %1 (\n  %2\n)"_s.arg(citar(nombreTabla), items.join(u",\n  "));
}

// Rebuilds a definition from the CREATE TABLE text that SQLite stores. The name is looked up
// without regard to case, and the result carries the stored spelling, which later exact
// comparisons need. A view does not count as a table here: its name raises TablaNoEncontrada like
// an unknown one.
DefTabla leerTabla(BaseDatos &db, const QString &nombre)
{
    Recordset rs = db.OpenRecordset(
        u"SELECT name, sql FROM sqlite_schema WHERE type='table' AND name=? COLLATE NOCASE"_s,
        {nombre});
    if (rs.Eof())
        throw ErrorBD(ErrorBD::TablaNoEncontrada,
                      u"No se encuentra la tabla o consulta de entrada '%1'."_s.arg(nombre));
    DefTabla t;
    t.nombre = rs[u"name"].toString();
    const QString sql = rs[u"sql"].toString();
    // The body lies between the first and the last parenthesis, so inner pairs such as the one in
    // VARCHAR(30) stay whole for partes.
    const qsizetype a = sql.indexOf(u'(');
    const qsizetype c = sql.lastIndexOf(u')');
    for (const QString &item : partes(sql.mid(a + 1, c - a - 1))) {
        if (esRestriccion(item)) {
            t.restricciones << item;
        } else {
            auto [n, d] = primerNombre(item);
            t.columnas.push_back({n, d});
        }
    }
    return t;
}

namespace {

int g_cambiosAbiertos = 0; // CambioEsquema scopes open, outermost included

// The fields of an index as the file states them; an empty name stands for
// an expression.
QStringList camposDeIndice(BaseDatos &db, const QString &indice)
{
    QStringList campos;
    Recordset rs = db.OpenRecordset(u"PRAGMA index_info("_s + citar(indice) + u')');
    for (; !rs.Eof(); rs.MoveNext())
        campos << rs[u"name"].toString();
    return campos;
}

// The SQL of the indexes and triggers of a table, as stored.
QStringList sqlDe(BaseDatos &db, const QString &tipo, const QString &tabla, QStringList *nombres)
{
    QStringList sql;
    // Indexes that SQLite makes by itself for a UNIQUE or PRIMARY KEY rule have no SQL and are
    // left out; they come back with the CREATE TABLE. The table name is compared exactly here, so
    // it has to be in its stored spelling. Names and statements are added in step, so the same
    // position in both lists means the same object.
    Recordset rs = db.OpenRecordset(u"SELECT name, sql FROM sqlite_schema WHERE type=? AND "
                                    "tbl_name=? AND sql IS NOT NULL ORDER BY name"_s,
                                    {tipo, tabla});
    for (; !rs.Eof(); rs.MoveNext()) {
        sql << rs[u"sql"].toString();
        if (nombres)
            *nombres << rs[u"name"].toString();
    }
    return sql;
}

} // namespace

// Opens a scope in which tables can be dropped and replaced. Scopes nest: the outermost one sets
// the connection up and restores it, and inner ones only add their own transaction object.
CambioEsquema::CambioEsquema(BaseDatos &db)
    : m_db(db)
{
    // Only the outermost scope looks for an open transaction, since an inner one always finds that
    // of the scope around it.
    m_exterior = g_cambiosAbiertos == 0;
    if (m_exterior) {
        // SQLite ignores a change of foreign_keys while a transaction is open, so the setting has
        // to come first. Left on, dropping ALBA_CAB during a rebuild would delete its rows
        // implicitly, and the cascade would take the lines in ALBA_LIN with them.
        if (DBEngine::NivelTransaccion() > 0)
            throw ErrorBD(
                ErrorBD::ErrorGenerico,
                u"No se puede cambiar el esquema de '%1' dentro de una transacción."_s.arg(
                    db.Name()));
        // The old rename rules: views naming a table are left as they
        // stand, and name the new table once it is renamed.
        m_db.Execute(u"PRAGMA foreign_keys=OFF"_s);
        m_db.Execute(u"PRAGMA legacy_alter_table=ON"_s);
    }
    ++g_cambiosAbiertos;
    // The destructor does not run for an object whose constructor throws, so a failure to open the
    // transaction has to undo the counter and both settings here.
    try {
        m_t.emplace();
    } catch (...) {
        --g_cambiosAbiertos;
        if (m_exterior) {
            m_db.Execute(u"PRAGMA legacy_alter_table=OFF"_s);
            m_db.Execute(u"PRAGMA foreign_keys=ON"_s);
        }
        throw;
    }
}

// The transaction must end before the settings are restored, as foreign_keys cannot change inside
// it. An inner scope leaves the settings alone because the outer one still depends on them.
CambioEsquema::~CambioEsquema()
{
    m_t.reset(); // rolls back unless confirmed
    --g_cambiosAbiertos;
    if (!m_exterior)
        return;
    try {
        m_db.Execute(u"PRAGMA legacy_alter_table=OFF"_s);
        m_db.Execute(u"PRAGMA foreign_keys=ON"_s);
    } catch (const ErrorBD &) {
        // The connection is failing; the error that ended the change is
        // the one the caller reports.
    }
}

// Without this call the destructor rolls the work back. The stop point stands before the commit,
// so a process that ends there leaves this scope's changes unconfirmed.
void CambioEsquema::Confirmar()
{
    puntoDeParada();
    m_t->CommitTrans();
}

// Ends the process at the Nth call when QT740_PARADA is N; with 3, the third call does it. Unset,
// zero or not a number means no stop. SIGKILL cannot be caught, so no destructor and no rollback
// runs, and the file is left as a sudden end of the process leaves it.
void puntoDeParada()
{
    static const int parada = qEnvironmentVariableIntValue("QT740_PARADA");
    static int puntos = 0;
    if (parada > 0 && ++puntos == parada)
        std::raise(SIGKILL);
}

// Gives a table the layout in nueva and keeps its rows, for changes that ALTER TABLE cannot make.
// It creates a second table, copies the shared fields, drops the old table and renames the new
// one. An error at any step leaves before Confirmar, so the old table comes back whole.
void reconstruir(BaseDatos &db, const DefTabla &nueva)
{
    CambioEsquema cambio(db);
    const DefTabla vieja = leerTabla(db, nueva.nombre);
    // Fields are matched by name, not by place. From A, B, C to A, C, D the copy takes A and C; B
    // is lost and D gets its default or Null. A renamed field counts as one lost and one new.
    QStringList comunes;
    for (const Columna &c : nueva.columnas)
        if (vieja.posicion(c.nombre) >= 0)
            comunes << citar(c.nombre);
    // An index on a field that is gone goes with it.
    QStringList nombresIndices;
    // Indexes and triggers vanish with the old table, so their SQL is read before the drop.
    const QStringList todos = sqlDe(db, u"index"_s, vieja.nombre, &nombresIndices);
    QStringList indices;
    for (qsizetype i = 0; i < todos.size(); ++i) {
        // An index stays only if the new layout has every named field in it. An expression has no
        // field name to test, so it counts as present, and creating its index again fails if it
        // uses a field that is gone.
        const QStringList campos = camposDeIndice(db, nombresIndices.at(i));
        if (std::all_of(campos.begin(), campos.end(), [&](const QString &c) {
                return c.isEmpty() || nueva.posicion(c) >= 0;
            }))
            indices << todos.at(i);
    }
    const QStringList disparadores = sqlDe(db, u"trigger"_s, vieja.nombre, nullptr);
    const QString temporal = vieja.nombre + u"__nueva"_s;
    // The new table has no triggers yet, so the rules made by ponerRegla do not act on the copied
    // rows either.
    db.Execute(nueva.sql(temporal));
    if (!comunes.isEmpty()) {
        // The rows are kept as they are: a rule is for what is written
        // from now on.
        db.Execute(u"PRAGMA ignore_check_constraints=ON"_s);
        // The setting belongs to the connection and a rollback does not undo it, so it is switched
        // off on the error path as well. It suspends CHECK only: a Null for a NOT NULL field still
        // ends the copy.
        try {
            db.Execute(u"INSERT INTO %1 (%2) SELECT %2 FROM %3"_s.arg(
                citar(temporal), comunes.join(u", "), citar(vieja.nombre)));
        } catch (...) {
            db.Execute(u"PRAGMA ignore_check_constraints=OFF"_s);
            throw;
        }
        db.Execute(u"PRAGMA ignore_check_constraints=OFF"_s);
    }
    db.Execute(u"DROP TABLE "_s + citar(vieja.nombre));
    // Relations in other tables name the old table. Under the rename rules set by CambioEsquema
    // they are not rewritten, so they fit the new table as soon as it takes the name.
    db.Execute(u"ALTER TABLE %1 RENAME TO %2"_s.arg(citar(temporal), citar(vieja.nombre)));
    // This has to wait for the rename: the stored statements name the final table, and their own
    // names are free only after the drop.
    for (const QString &sql : indices + disparadores)
        db.Execute(sql);
    // Relations were not enforced during the copy, so they are tested now, while an error can
    // still undo everything.
    comprobarRelaciones(db, vieja.nombre);
    cambio.Confirmar();
}

// Checks the relations that a table declares, or those of the whole main database when the name is
// empty. Rows of other tables that point to the named one are not looked at. The first broken row
// raises the error; its third column is the table referred to, so a line without its note reports
// ALBA_CAB.
void comprobarRelaciones(BaseDatos &db, const QString &tabla)
{
    Recordset fallos = db.OpenRecordset(tabla.isEmpty() ? u"PRAGMA main.foreign_key_check"_s
                                                        : u"PRAGMA main.foreign_key_check("_s +
                                                              citar(tabla) + u')');
    if (!fallos.Eof())
        throw ErrorBD(ErrorBD::FaltaRelacionado,
                      u"No se puede agregar o cambiar el registro porque se necesita un "
                      "registro relacionado en la tabla '%1'."_s.arg(fallos.Fields(2).toString()));
}

// Enforces a condition on a field with two triggers, so a table gets a rule without being rebuilt
// and rows already there are not tested. The update trigger acts only when the statement sets the
// field, so an old row that breaks the rule can still have its other fields changed. A condition
// that yields Null does not fire the trigger, much as a CHECK lets Null pass.
void ponerRegla(BaseDatos &db, const QString &tabla, const QString &campo, const QString &condicion)
{
    const QString t = db.NombreTabla(tabla);
    for (const auto &[sufijo, cuando] :
         {std::pair{u":alta"_s, u"BEFORE INSERT ON %1"_s.arg(citar(t))},
          std::pair{u":cambio"_s, u"BEFORE UPDATE OF %1 ON %2"_s.arg(citar(campo), citar(t))}}) {
        // The name is also the error text. A rule on MESS_R of BZAS gives BZAS:MESS_R:alta and
        // BZAS:MESS_R:cambio, so the message tells which field and which operation failed.
        const QString nombre = t + u':' + campo + sufijo;
        const QString sql = u"CREATE TRIGGER %1 %2 WHEN NOT (%3) BEGIN SELECT RAISE(ABORT, "
                            "'%4'); END"_s.arg(citar(nombre), cuando, condicion, nombre);
        Recordset rs = db.OpenRecordset(
            u"SELECT sql FROM sqlite_schema WHERE type='trigger' AND name=?"_s, {nombre});
        // SQLite keeps the text of the statement, so equal text means the rule is current and
        // nothing is written. A changed condition falls through and replaces the trigger.
        if (!rs.Eof() && rs.Fields(0).toString() == sql)
            continue;
        rs.Close();
        db.Execute(u"DROP TRIGGER IF EXISTS "_s + citar(nombre));
        db.Execute(sql);
    }
}

// SQLite adds the field at the end of the table, and existing rows read its default or Null. A NOT
// NULL field therefore needs a default that is not Null. A field that exists already raises an
// error, so the caller has to check first.
void agregarColumna(BaseDatos &db, const QString &tabla, const Columna &c)
{
    db.Execute(
        u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(citar(tabla), citar(c.nombre), c.definicion));
}

// The order of the fields is the order of the key. There is no test for an index of the same name:
// a second call for it raises an error.
void crearIndice(BaseDatos &db, const QString &tabla, const DefIndice &indice)
{
    QStringList campos;
    for (const QString &c : indice.campos)
        campos << citar(c);
    db.Execute(u"CREATE %1INDEX %2 ON %3 (%4)"_s.arg(indice.unico ? u"UNIQUE "_s : QString(),
                                                     citar(nombreIndice(tabla, indice.nombre)),
                                                     citar(tabla),
                                                     campos.join(u", ")));
}

// A relation may be stated as a table rule or inside a column's definition, so both are searched.
// The name may be quoted or plain, and the blank required after it keeps AlbLin from matching
// AlbLin2. Any named constraint counts, not just a foreign key. A missing table raises the error
// of leerTabla.
bool existeRelacion(BaseDatos &db, const QString &tabla, const QString &relacion)
{
    const DefTabla t = leerTabla(db, tabla);
    QStringList items = t.restricciones;
    for (const Columna &c : t.columnas)
        items << c.definicion;
    const QRegularExpression re(
        u"\\bCONSTRAINT\\s+(\"%1\"|%1)\\s"_s.arg(QRegularExpression::escape(relacion)),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &i : std::as_const(items))
        if (re.match(i).hasMatch())
            return true;
    return false;
}

// Gives the SELECT of a view without its heading: CREATE VIEW "QLINK" AS SELECT * FROM TOTPLU
// returns SELECT * FROM TOTPLU. An unknown view gives an empty string, and text whose heading is
// not recognised comes back whole.
QString sqlConsulta(BaseDatos &db, const QString &consulta)
{
    Recordset rs = db.OpenRecordset(
        u"SELECT sql FROM sqlite_schema WHERE type='view' AND name=? COLLATE NOCASE"_s, {consulta});
    if (rs.Eof())
        return {};
    static const QRegularExpression cabecera(
        u"^\\s*CREATE\\s+VIEW\\s+(\"(?:[^\"]|\"\")*\"|\\S+)\\s+AS\\s+"_s,
        QRegularExpression::CaseInsensitiveOption);
    QString sql = rs[u"sql"].toString();
    const auto m = cabecera.match(sql);
    return m.hasMatch() ? sql.mid(m.capturedEnd()) : sql;
}

// Creates or replaces a view, and writes nothing when its text is already the same, so it can be
// called again at little cost. The comparison is exact: a different blank is enough to make the
// view anew. SQLite does not look up the tables until the view is read, so a view may come before
// them.
void ponerSqlConsulta(BaseDatos &db, const QString &consulta, const QString &sql)
{
    if (sqlConsulta(db, consulta) == sql)
        return;
    db.Execute(u"DROP VIEW IF EXISTS "_s + citar(consulta));
    db.Execute(u"CREATE VIEW %1 AS %2"_s.arg(citar(consulta), sql));
}

DefTabla tablaGRUPOS()
{
    // The operator slots stand at positions 14 to 53 (OP01_C ... OP20_T):
    // the operator list and the operator-per-hour viewer reach them by
    // position. TELEF is at 7, where the widening step puts it.
    const QString si = u"SMALLINT"_s;
    // The fourteen fields from CODGPO to TK_TCOP fill positions 0 to 13. A field added among them
    // would shift every operator slot.
    std::vector<Columna> c{
        col(u"CODGPO"_s, si + u" NOT NULL"_s),
        col(u"NOMGPO"_s, u"VARCHAR(30) COLLATE ESPANOL"_s),
        col(u"SECCION"_s, si),
        col(u"tarifa"_s, si),
        col(u"TIPO"_s, si),
        col(u"ADDR"_s, si),
        col(u"remoto"_s, si),
        col(u"TELEF"_s, u"VARCHAR(50)"_s),
        col(u"CANAL"_s, si),
        col(u"Baudios"_s, u"INTEGER"_s),
        col(u"EnLinea"_s, u"BOOLEAN"_s),
        col(u"TK_FLAGS"_s, u"VARCHAR(20)"_s),
        col(u"TK_CPIA"_s, si),
        col(u"TK_TCOP"_s, si),
    };
    // The code and the flag of an operator alternate: operator n has its code at 12 + 2n and its
    // flag at 13 + 2n. Operator 1 is at 14 and 15, operator 20 at 52 and 53.
    for (int n = 1; n <= 20; ++n) {
        c.push_back(col(u"OP%1_C"_s.arg(Utiles::PadCeros(n, 2)), si));
        c.push_back(col(u"OP%1_T"_s.arg(Utiles::PadCeros(n, 2)), u"BOOLEAN"_s));
    }
    for (int n = 1; n <= 5; ++n)
        c.push_back(col(u"IVA%1"_s.arg(Utiles::PadCeros(n, 2)), u"INTEGER"_s));
    // IVD01 to IVD10 are SMALLINT and IVD11 to IVD20 TINYINT. SQLite stores both alike, as whole
    // numbers; only the declared type differs.
    for (int n = 1; n <= 20; ++n)
        c.push_back(col(u"IVD%1"_s.arg(Utiles::PadCeros(n, 2)), n <= 10 ? si : u"TINYINT"_s));
    for (const auto &[n, d] :
         std::initializer_list<std::pair<QString, QString>>{{u"E13_PE"_s, u"VARCHAR(13)"_s},
                                                            {u"E08_PE"_s, u"VARCHAR(8)"_s},
                                                            {u"E13_CU"_s, u"VARCHAR(13)"_s},
                                                            {u"E08_CU"_s, u"VARCHAR(8)"_s},
                                                            {u"TOTE"_s, si},
                                                            {u"TOCO"_s, si},
                                                            {u"PITO"_s, u"BOOLEAN"_s},
                                                            {u"SALT"_s, u"BOOLEAN"_s},
                                                            {u"PRLI"_s, u"BOOLEAN"_s},
                                                            {u"HORARIO"_s, u"TEXT"_s}})
        c.push_back(col(n, d));
    return tabla(u"GRUPOS"_s, std::move(c));
}

// Returns a copy of the template's indexes for a table, found without regard to case, or an empty
// list for a table the template does not have. The names still lack the table prefix.
std::vector<DefIndice> indicesDe(const QString &nombre)
{
    for (const Plantilla &p : plantillas())
        if (p.tabla.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return p.indices;
    return {};
}

// One row per article and section. Initial 10, entered 5, bought 20, issued 3, sold 12 and wasted
// 1 give a stock of 19; nothing stops the figure from going below zero.
QString sqlSTOCKPLU()
{
    return u"SELECT SECCION, CODIGO, Sum(Inicial+Entrada+Compra-Salida-Venta-Merma) as STOCK, "
           "Sum(Inicial) as sIni, Sum(Entrada) as sEnt, Sum(Compra) as sCom, Sum(Salida) as sSal, "
           "Sum(Venta) as sVen, Sum(Merma) as sMer FROM MovsAlm GROUP BY SECCION, CODIGO"_s;
}

// Order lines hold no cost, so COSTE is the article's present one. IMPORTE values the quantities
// in UNIDS and PESO, not the served ones.
QString sqlQLINPED()
{
    return sqlLineas(u"PEDI_LIN"_s,
                     u"NUMPED"_s,
                     {u"UNIDS"_s, u"PESO"_s, u"SERV_UNI"_s, u"SERV_PES"_s},
                     u"COSTE"_s);
}

// Both ALBA_LIN and PLUSES have a COSTE, so the name must be qualified or SQLite rejects it as
// ambiguous. Taking the line's own cost keeps the value of a note unchanged when the article's
// cost changes later.
QString sqlQLINALB()
{
    return sqlLineas(u"ALBA_LIN"_s,
                     u"NUMALB"_s,
                     {u"UNIDS"_s, u"PESO"_s, u"ALBA_LIN.COSTE AS COSTE"_s},
                     u"ALBA_LIN.COSTE"_s);
}

QString relacionAlbLin()
{
    // Deleting a note deletes its lines.
    return u"CONSTRAINT \"AlbLin\" FOREIGN KEY (\"NUMALB\") REFERENCES \"ALBA_CAB\" "
           "(\"NUMALB\") ON DELETE CASCADE"_s;
}

// The value of a count follows the article's current cost, so it changes whenever that cost does.
QString sqlQLININV()
{
    return sqlLineas(u"INVE_LIN"_s, u"NUMINV"_s, {u"UNIDS"_s, u"PESO"_s, u"COSTE"_s}, u"COSTE"_s);
}

void crearVistasTotales(BaseDatos &db)
{
    // QLINK is all of TOTPLU: a reader that wants one period or one item
    // adds its own condition, so windows open at once never share a filter.
    ponerSqlConsulta(db, u"QLINK"_s, u"SELECT * FROM TOTPLU"_s);
    // An article code is unique only within its section, so the join needs the section of the
    // group as well as the code.
    ponerSqlConsulta(
        db,
        u"QNTPLU"_s,
        sqlTotales(u"TOTPLU"_s,
                   u"P.NOMPLU"_s,
                   u" LEFT JOIN PLUSES AS P ON P.SECCION = G.SECCION AND P.CODPLU = T.CODI"_s));
    // The item here is the group itself, whose name the common join already provides, so no
    // further table is joined.
    ponerSqlConsulta(db, u"QNTGRT"_s, sqlTotales(u"TOTGRT"_s, u"G.NOMGPO"_s, QString()));
    ponerSqlConsulta(
        db,
        u"QNTOPE"_s,
        sqlTotales(u"TOTOPE"_s, u"O.NOMOPE"_s, u" LEFT JOIN OPERS AS O ON O.CODOPE = T.CODI"_s));
    ponerSqlConsulta(
        db,
        u"QNTDEP"_s,
        sqlTotales(u"TOTDEP"_s,
                   u"D.NomDep"_s,
                   u" LEFT JOIN DEPTS AS D ON D.SECCION = G.SECCION AND D.NUMDEP = T.CODI"_s));
    // Hour bands have no name of their own.
    ponerSqlConsulta(db, u"QNTHOR"_s, sqlTotales(u"TOTHOR"_s, u"NULL"_s, QString()));
    ponerSqlConsulta(
        db,
        u"QNTOPH"_s,
        sqlTotales(
            u"TOTOPHOR"_s, u"O.NOMOPE"_s, u" LEFT JOIN OPERS AS O ON O.CODOPE = T.CODI"_s, true));
    // Like QNTOPH but without the operator's name, and with HORA in fourth place where QNTOPH has
    // it last; reading by position must tell the two apart.
    ponerSqlConsulta(db,
                     u"QTOPH"_s,
                     u"SELECT G.SECCION AS SECCION, T.GRUPO AS GRUPO, T.CODI AS CODI, T.HORA AS "
                     "HORA, T.CON AS CON, T.PES AS PES, T.IMP AS IMP, T.SCO AS SCO, T.LINK AS LINK "
                     "FROM TOTOPHOR AS T LEFT JOIN GRUPOS AS G ON G.CODGPO = T.GRUPO"_s);
    ponerSqlConsulta(db, u"QNFPLU"_s, sqlPorPeriodos(u"TOTPLU"_s));
    ponerSqlConsulta(db, u"QNFGRT"_s, sqlPorPeriodos(u"TOTGRT"_s));
    ponerSqlConsulta(db, u"QNFOPE"_s, sqlPorPeriodos(u"TOTOPE"_s));
    ponerSqlConsulta(db, u"QNFDEP"_s, sqlPorPeriodos(u"TOTDEP"_s));
}

// Fills an empty database. The tables are created without a test for existing ones, so a table
// already there raises an error. No CambioEsquema scope is opened here: keeping the whole creation
// in one transaction is up to the caller.
void crearPlantilla(BaseDatos &db)
{
    for (const Plantilla &p : plantillas()) {
        db.Execute(p.tabla.sql());
        for (const DefIndice &ix : p.indices)
            crearIndice(db, p.tabla.nombre, ix);
    }
    crearVistasTotales(db);
    // STOCKPLU reads MovsAlm, which the upgrade creates.
    ponerSqlConsulta(db, u"STOCKPLU"_s, sqlSTOCKPLU());
    ponerSqlConsulta(db, u"QLININV"_s, sqlQLININV());
    ponerSqlConsulta(db, u"QLINPED"_s, sqlQLINPED());
    ponerSqlConsulta(db, u"QLINALB"_s, sqlQLINALB());
}

} // namespace Esquema
