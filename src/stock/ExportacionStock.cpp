/*
 * Turns stored documents into lines of fixed-width text and appends them to a file, one document
 * per call. Seleccionar loads the headers into m_docs, Abrir prepares the file, and Escribir has
 * lineasDe build the document at m_siguiente before it writes a byte. A value that does not fit
 * travels as an empty optional from Campo through unir and lineasDe, and comes out as NoCabe.
 * Escribir notes each number in m_escritos, which BorrarEscritos uses, so that call belongs after
 * a successful Cerrar and before the next Abrir, which empties the list.
 */
#include "ExportacionStock.h"

#include "Conversiones.h"
#include "Cp1252.h"
#include "DocumentosStock.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Moneda.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ExportacionStock {

namespace {

// A number as the files hold it: Null as 0, fractions half to even, in 64
// bits; nothing when it is no number.
std::optional<qint64> entero(const QVariant &v)
{
    if (Conversiones::EsNulo(v) || Conversiones::EsVacio(v))
        return 0;
    bool ok = false;
    const double d = Conversiones::CDbl(v, &ok);
    // The limit lies just under the largest qint64, about 9.22e18, so the cast below cannot
    // overflow; NaN and infinities are turned away as well.
    if (!ok || !std::isfinite(d) || std::fabs(d) > 9e18)
        return std::nullopt;
    return qint64(Conversiones::RedondeoBancario(d));
}

// A stored quantity times 1000, rounded half to even.
QVariant porMil(const QVariant &v)
{
    if (Conversiones::EsNulo(v) || Conversiones::EsVacio(v))
        return 0;
    // Not yet rounded: Campo does that through entero. A stored 1.5 becomes 1500, which an 8-digit
    // field shows as 00001500.
    return Utiles::VarNumero(v) * 1000.0;
}

QString texto(const QVariant &v, int ancho)
{
    // Returns a plain string, not an optional, so a text column never makes a document fail to
    // fit.
    return Utiles::RellenaDer(Utiles::VarTexto(v), ancho);
}

// Joins the fields; nothing when any of them did not fit.
std::optional<QString> unir(std::initializer_list<std::optional<QString>> partes)
{
    QString r;
    for (const auto &p : partes) {
        if (!p)
            return std::nullopt;
        r += *p;
    }
    return r;
}

std::optional<QString> fijo(const QString &s)
{
    // Lets fixed text stand beside the results of Campo in the list that unir takes.
    return s;
}

} // namespace

QString Extension(Clase c)
{
    switch (c) {
    case Clase::Albaranes:
        return u".ALB"_s;
    case Clase::Inventarios:
        return u".INV"_s;
    case Clase::Pedidos:
        return u".PED"_s;
    }
    return {};
}

QString FechaExportada(const QDateTime &fecha)
{
    // The separator of the system's short date form ("/" on a Spanish one).
    QString sep = u"/"_s;
    // Takes the first character of the pattern that is neither a letter nor a quote. With
    // yyyy-MM-dd that is "-", yet the parts still go out as day, month, year.
    for (const QChar c : QLocale().dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && c != u'\'') {
            sep = c;
            break;
        }
    const QDate d = fecha.date();
    return Utiles::PadCeros(d.day(), 2) + sep + Utiles::PadCeros(d.month(), 2) + sep +
           Utiles::PadCeros(d.year(), 4);
}

std::optional<QString> Campo(const QVariant &valor, int ancho)
{
    const auto n = entero(valor);
    // The width is tested after rounding: with ancho 4, 12 gives 0012 and 9999 fits, but 9999.6
    // rounds to 10000 and gives nothing.
    if (!n || *n < 0 || QString::number(*n).size() > ancho)
        return std::nullopt;
    return Utiles::PadCeros(*n, ancho);
}

std::optional<QString> CabeceraAlbaran(Formato f,
                                       const QVariant &proveedor,
                                       const QVariant &numero,
                                       const QDateTime &fecha,
                                       const QVariant &stkAdo)
{
    // Supplier 12 and number 345 start the line as *001200000345, followed by a space and the
    // date.
    const auto base = unir({fijo(u"*"_s),
                            Campo(proveedor, 4),
                            Campo(numero, 8),
                            fijo(u" "_s + FechaExportada(fecha))});
    if (f == Formato::QTM)
        return base;
    // base may be empty here; unir then returns nothing as well, so it needs no test of its own.
    return unir({base, fijo(u" "_s), Campo(stkAdo, 3)});
}

QString ObservacionAlbaran(const QVariant &observacion)
{
    return u"*"_s + Utiles::VarTexto(observacion);
}

std::optional<QString> LineaAlbaran(Formato f, const LineaAlbaranExp &l, const QVariant &stkAdo)
{
    // This layout has a 7-digit code without section, and carries both units and weight. The other
    // allows the code only 4 digits, so a code such as 12345 fits here and is refused there.
    if (f == Formato::QT740)
        return unir({Campo(l.codigo, 7),
                     fijo(texto(l.nombre, 30)),
                     Campo(l.unids, 8),
                     Campo(porMil(l.peso), 8)});
    // A product missing from PLUSES has no sale type: it counts as weighed.
    const bool aPeso = GLOB740::EsAPeso(l.cada);
    // One quantity column serves both sale types, and the 1 or 2 before it tells the reader which
    // it holds: weight times 1000, or units.
    return unir({Campo(l.seccion, 2),
                 Campo(l.codigo, 4),
                 fijo(texto(l.nombre, 30)),
                 fijo(aPeso ? u" 1"_s : u" 2"_s),
                 Campo(aPeso ? porMil(l.peso) : l.unids, 8),
                 Campo(l.coste, 8),
                 Campo(l.precio, 8),
                 Campo(stkAdo, 3)});
}

std::optional<QString> CabeceraDocumento(Clase c,
                                         Formato f,
                                         const QVariant &grupo,
                                         const QVariant &seccion,
                                         const QVariant &nombreSeccion,
                                         const QDateTime &fecha,
                                         const QVariant &numero)
{
    // Gives text 10424 for orders and 10426 for inventories in the QTM layout, and the number
    // after each, 10425 and 10427, for QT740.
    const int plantilla = (c == Clase::Pedidos ? 10424 : 10426) + (f == Formato::QT740 ? 1 : 0);
    const auto g = Campo(grupo, 2);
    const auto s = Campo(seccion, 2);
    const auto p = Campo(numero, 6);
    // Tested before the template is filled, so a header is never returned with a marker left for
    // want of a value.
    if (!g || !s || !p)
        return std::nullopt;
    QString linea = GLOB740::CargaTexto(plantilla);
    // In this order: a section name holding "#F", "#H" or "#P" has it
    // replaced too, as the readers of these files have always seen.
    Utiles::Reemplaza(u"#G"_s, *g, linea);
    Utiles::Reemplaza(u"#S"_s, *s, linea);
    Utiles::Reemplaza(u"#N"_s, texto(nombreSeccion, 20), linea);
    Utiles::Reemplaza(u"#F"_s, FechaExportada(fecha), linea);
    Utiles::Reemplaza(u"#H"_s, fecha.time().toString(u"HH:mm:ss"_s), linea);
    Utiles::Reemplaza(u"#P"_s, *p, linea);
    return linea;
}

std::optional<QString> LineaDocumento(Clase c, Formato f, const LineaDocumentoExp &l)
{
    // QTM leaves out the served quantities even for orders: its lines are 2 + 4 + 8 + 8 = 22
    // digits for both kinds.
    if (f == Formato::QTM)
        return unir(
            {Campo(l.seccion, 2), Campo(l.codigo, 4), Campo(porMil(l.peso), 8), Campo(l.unids, 8)});
    const auto base = unir({Campo(l.codigo, 7), Campo(porMil(l.peso), 8), Campo(l.unids, 8)});
    if (c != Clase::Pedidos)
        return base;
    // Orders add two 8-digit fields to the 23 digits of an inventory line, 39 in all.
    return unir({base, Campo(porMil(l.servPes), 8), Campo(l.servUni, 8)});
}

// ---- One export -----------------------------------------------------------

Exportacion::Exportacion(Clase c)
    : m_clase(c)
    , m_db(DBEngine::OpenDatabase(GLOB740::RutaBD))
{}

// The result of Cerrar is lost here, so a caller that must know whether the file was put in place
// calls Cerrar itself first.
Exportacion::~Exportacion()
{
    // An export held or interrupted keeps what it wrote.
    Cerrar();
}

qint32 Exportacion::Seleccionar(const Filtro &f)
{
    // Each condition is added together with its value, which keeps the positional placeholders and
    // p in the same order.
    QStringList cond;
    QVariantList p;
    if (f.desde) {
        cond << u"(FECHA >= ?)"_s;
        p << QDateTime(*f.desde, QTime(0, 0));
    }
    if (f.hasta) {
        // The whole last day, whatever the time a document carries.
        cond << u"(FECHA < ?)"_s;
        p << QDateTime(f.hasta->addDays(1), QTime(0, 0));
    }
    QString sql;
    if (m_clase == Clase::Albaranes) {
        if (f.proveedor) {
            cond << u"(PROVEE = ?)"_s;
            p << *f.proveedor;
        }
        sql = u"SELECT NUMALB AS NUMERO, FECHA, PROVEE, OBSERVA, stkADO FROM ALBA_CAB"_s;
    } else {
        if (f.grupo) {
            cond << u"(GRUPO = ?)"_s;
            p << *f.grupo;
        }
        const bool pedido = m_clase == Clase::Pedidos;
        // The number column is renamed NUMERO so that the loop below reads all kinds alike. The
        // left joins keep a document whose group or section row is missing; its Null section is
        // then written as 00.
        sql = u"SELECT %1 AS NUMERO, FECHA, GRUPO, GRUPOS.SECCION AS SECCION, SECCS.NOMSEC AS "
              "NOMSEC FROM (%2 LEFT JOIN GRUPOS ON %2.GRUPO=GRUPOS.CODGPO) LEFT JOIN SECCS ON "
              "GRUPOS.SECCION=SECCS.NMSECC"_s.arg(DocumentosStock::ColumnaNumero(pedido),
                                                  DocumentosStock::TablaCabecera(pedido));
    }
    if (!cond.isEmpty())
        sql += u" WHERE "_s + cond.join(u" AND "_s);
    // A new selection starts again at its first document but leaves m_escritos alone; only Abrir
    // and BorrarEscritos empty that list.
    m_docs.clear();
    m_siguiente = 0;
    Recordset rs = m_db.OpenRecordset(sql, p);
    for (; !rs.Eof(); rs.MoveNext()) {
        Documento d;
        d.numero = rs[u"NUMERO"].Value();
        d.fecha = rs[u"FECHA"].Value();
        if (m_clase == Clase::Albaranes) {
            d.proveedor = rs[u"PROVEE"].Value();
            d.observacion = rs[u"OBSERVA"].Value();
            d.stkAdo = rs[u"stkADO"].Value();
        } else {
            d.grupo = rs[u"GRUPO"].Value();
            d.seccion = rs[u"SECCION"].Value();
            d.nombreSeccion = rs[u"NOMSEC"].Value();
        }
        m_docs << d;
    }
    return Cuenta();
}

QString Exportacion::Ruta(Clase c, const QString &destino)
{
    QString nombre = destino;
    // For orders, "lunes" becomes "lunes.PED", while "lunes.txt" keeps its own ending.
    if (!nombre.contains(u'.'))
        nombre += Extension(c);
    const QString ruta = GLOB740::RutaSalida(nombre);
    if (ruta.isEmpty())
        return {};
    // Never over the program's own files.
    const QString n = nombre.toUpper();
    // Compared in upper case, so "qt740.ini" is refused just like "QT740.INI"; the endings below
    // work the same way.
    if (n == QFileInfo(GLOB740::RutaBD).fileName().toUpper() || n == u"QT740.INI"_s)
        return {};
    for (const char16_t *ext : {u".AUT", u".CRO", u".RPT", u".TZA", u".TZC"})
        if (n.endsWith(QString::fromUtf16(ext)))
            return {};
    return ruta;
}

Apertura Exportacion::Abrir(const QString &destino)
{
    // Only delivery notes insist on a name: for the other kinds Ruta makes ".INV" or ".PED" out of
    // an empty one.
    if (destino.isEmpty() && m_clase == Clase::Albaranes)
        return Apertura::SinNombre;
    const QString ruta = Ruta(m_clase, destino);
    if (ruta.isEmpty())
        return Apertura::NombreNoValido;
    // Comes after the name checks, so a bad name leaves the current export open, and before the
    // read, so that text just written to the same path is part of the old content.
    Cerrar();
    // The new documents follow the file's old content in a copy that
    // replaces it when the export ends.
    QByteArray antes;
    if (QFile::exists(ruta)) {
        QFile viejo(ruta);
        if (!viejo.open(QIODevice::ReadOnly))
            return Apertura::NoSeAbre;
        antes = viejo.readAll();
    }
    // Held locally until the old content is copied. On failure the QSaveFile is destroyed without
    // a commit, which discards its temporary file and leaves the existing one untouched.
    auto f = std::make_unique<QSaveFile>(ruta);
    if (!f->open(QIODevice::WriteOnly) || f->write(antes) != antes.size())
        return Apertura::NoSeAbre;
    m_fichero = std::move(f);
    m_ruta = ruta;
    m_siguiente = 0;
    m_escritos.clear();
    return Apertura::Abierto;
}

std::optional<QStringList> Exportacion::lineasDe(const Documento &d, Formato f)
{
    const qint32 num = qint32(Utiles::VarNumero(d.numero));
    const QDateTime fecha = d.fecha.toDateTime();
    QStringList lineas;
    if (m_clase == Clase::Albaranes) {
        const auto cab = CabeceraAlbaran(f, d.proveedor, d.numero, fecha, d.stkAdo);
        if (!cab)
            return std::nullopt;
        lineas << *cab << ObservacionAlbaran(d.observacion);
        Recordset rs = m_db.OpenRecordset(
            u"SELECT ALBA_LIN.SECCION AS SECCION, ALBA_LIN.CODIGO AS CODIGO, UNIDS, PESO, NOMPLU, "
            "CADA, PLUSES.COSTE AS COSTE, PRECIO_00 FROM ALBA_LIN LEFT JOIN PLUSES ON "
            "(ALBA_LIN.SECCION=PLUSES.SECCION) AND (ALBA_LIN.CODIGO=PLUSES.CODPLU) "
            "WHERE NUMALB=? ORDER BY ALBA_LIN.rowid"_s,
            {num});
        for (; !rs.Eof(); rs.MoveNext()) {
            // The values fill LineaAlbaranExp by position and are all QVariant, so a swapped pair
            // would still compile; units come before weight.
            const auto l = LineaAlbaran(f,
                                        {rs[u"SECCION"].Value(),
                                         rs[u"CODIGO"].Value(),
                                         rs[u"NOMPLU"].Value(),
                                         rs[u"CADA"].Value(),
                                         rs[u"UNIDS"].Value(),
                                         rs[u"PESO"].Value(),
                                         rs[u"COSTE"].Value(),
                                         rs[u"PRECIO_00"].Value()},
                                        d.stkAdo);
            // One line that does not fit drops the whole document, including the header already
            // built.
            if (!l)
                return std::nullopt;
            lineas << *l;
        }
        return lineas;
    }
    const bool pedido = m_clase == Clase::Pedidos;
    const auto cab =
        CabeceraDocumento(m_clase, f, d.grupo, d.seccion, d.nombreSeccion, fecha, d.numero);
    if (!cab)
        return std::nullopt;
    lineas << *cab;
    Recordset rs = m_db.OpenRecordset(
        u"SELECT * FROM %1 WHERE %2=? ORDER BY rowid"_s.arg(DocumentosStock::TablaLineas(pedido),
                                                            DocumentosStock::ColumnaNumero(pedido)),
        {num});
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaDocumentoExp e{rs[u"SECCION"].Value(),
                            rs[u"CODIGO"].Value(),
                            rs[u"PESO"].Value(),
                            rs[u"UNIDS"].Value(),
                            {},
                            {}};
        // The served columns are read for orders only; in inventories both fields stay null, and
        // LineaDocumento does not use them.
        if (pedido) {
            e.servPes = rs[u"SERV_PES"].Value();
            e.servUni = rs[u"SERV_UNI"].Value();
        }
        const auto l = LineaDocumento(m_clase, f, e);
        if (!l)
            return std::nullopt;
        lineas << *l;
    }
    // Closes each inventory or order, even one without lines; delivery notes return above and have
    // no such mark.
    lineas << u"."_s;
    return lineas;
}

Paso Exportacion::Escribir(Formato f)
{
    if (m_siguiente >= m_docs.size())
        return Paso::Fin;
    const Documento &d = m_docs.at(m_siguiente);
    const auto lineas = lineasDe(d, f);
    // m_siguiente has not moved, so the next call tries the same document again, perhaps in the
    // other layout.
    if (!lineas)
        return Paso::NoCabe;
    if (m_fichero) {
        QByteArray b;
        for (const QString &l : *lineas)
            b += Cp1252::aBytes(l) + "\r\n";
        // The result is not tested here because QSaveFile remembers a failed write and makes
        // commit return false, which reaches the caller through Cerrar.
        m_fichero->write(b);
    }
    m_escritos << qint32(Utiles::VarNumero(d.numero));
    ++m_siguiente;
    return Paso::Escrito;
}

qint32 Exportacion::NumeroPendiente() const
{
    // 0 means that nothing is pending; HayPendiente answers that question directly.
    return m_siguiente < m_docs.size() ? qint32(Utiles::VarNumero(m_docs.at(m_siguiente).numero))
                                       : 0;
}

bool Exportacion::Cerrar()
{
    // With no file open there is nothing to lose, so repeated calls, such as the destructor's
    // after an explicit one, give true.
    if (!m_fichero)
        return true;
    const bool ok = m_fichero->commit();
    // Released whether or not the commit worked: a failed file cannot be committed again, and
    // Abierto turns false.
    m_fichero.reset();
    return ok;
}

void Exportacion::BorrarEscritos()
{
    if (m_escritos.isEmpty())
        return;
    Transaccion tr;
    for (const qint32 n : std::as_const(m_escritos)) {
        if (m_clase == Clase::Albaranes)
            m_db.Execute(u"DELETE FROM ALBA_CAB WHERE NUMALB=?"_s, {n}); // lines by cascade
        else
            DocumentosStock::BorrarDocumento(m_clase == Clase::Pedidos, n);
    }
    tr.CommitTrans();
    // Emptied only after the commit, so if a deletion throws, the list still names every document
    // written.
    m_escritos.clear();
}

} // namespace ExportacionStock
