/*
 * Draws a prepared report on a paged device, a PDF among them. PrepararPagina must set the sheet
 * before Pintar starts, because Pintor measures the page once, when it is built. Pintor then walks
 * the rows in order, opens and closes groups as their columns change, adds up counts and sums per
 * scope, and moves m_y down the page, breaking it when the next line does not fit. Each piece of
 * text comes from TextoParte, which picks the value and has formatear write it. The data must stay
 * unchanged meanwhile, as rows and template lines are held by address.
 */
#include "Renderizador.h"

#include "Conversiones.h"
#include "Glob740Moneda.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <unordered_map>

using namespace Qt::StringLiterals;
using PlantillaInforme::Banda;
using PlantillaInforme::Linea;
using PlantillaInforme::Parte;

namespace Renderizador {
namespace {

// Dates that arrive as text go through the database's text form; what cannot be read gives an
// invalid QDate, which the callers print as blank.
QDate comoFecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString();
    const QDateTime m = Conversiones::FechaDeTextoBD(t);
    return m.isValid() ? m.date() : QDate();
}

QString comoTexto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate d = comoFecha(v);
        return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
    }
    case QMetaType::Double: {
        const double x = v.toDouble();
        // A whole number held as a double prints without decimals or exponent: 12.0 gives "12".
        // The limit keeps the cast well within qint64.
        if (x == std::floor(x) && std::fabs(x) < 1e15)
            return QString::number(qint64(x));
        return Conversiones::CStr(v);
    }
    default:
        return Conversiones::CStr(v);
    }
}

// Tried in order: "@Name" is a formula, a column found in the result is read from the row, and the
// rest must be a number, as "2". Otherwise the result is an invalid QVariant, which the callers'
// toLongLong turns into 0.
QVariant valorArgumento(const DatosInforme &datos, const Parte &parte, const QVariantList *fila)
{
    if (parte.argumento.startsWith(u'@'))
        return datos.formula(parte.argumento.mid(1));
    if (parte.columnaArgumento >= 0 && fila)
        return fila->value(parte.columnaArgumento);
    bool ok = false;
    const qint64 n = parte.argumento.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

QString formatear(const DatosInforme &datos,
                  const Parte &parte,
                  const QVariant &v,
                  const QVariantList *fila)
{
    if (parte.formato.isEmpty())
        return comoTexto(v);
    // Ahead of the formats, so that a null amount prints blank and not as zero.
    if (!v.isValid() || v.isNull())
        return {};
    if (parte.formato == u"importe"_s) {
        // With 2 decimals and a factor of 100, a stored 12345 is printed from 123.45.
        const int d = int(valorArgumento(datos, parte, fila).toLongLong());
        const double x = v.toDouble() / GLOB740::FactorDecimales(d);
        return Conversiones::Format(x, GLOB740::MascaraDecimales(d));
    }
    if (parte.formato == u"cantidad"_s)
        return GLOB740::FormatoCantidad(qint32(v.toLongLong()),
                                        int(valorArgumento(datos, parte, fila).toLongLong()));
    if (parte.formato == u"fecha"_s) {
        const QDate d = comoFecha(v);
        return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
    }
    return Conversiones::Format(v, parte.formato);
}

// An aggregate of one scope: the report or one group.
struct Ambito
{
    qint64 cuenta = 0;
    // One slot for each result column, so a Suma finds its total by the column's own index.
    QList<double> sumas;
    void reiniciar(qsizetype columnas)
    {
        cuenta = 0;
        sumas = QList<double>(columnas, 0.0);
    }
};

class Pintor
{
public:
    // m_kx and m_ky are dots per millimetre: at 600 dpi, 600 / 25.4 = 23.6, so a 10 mm margin is
    // about 236 dots. They are set before the body because altoBanda needs them. m_abajo is the
    // end of the body and also the top of the page foot, whose height is set aside here.
    Pintor(const DatosInforme &d, QPagedPaintDevice &dev, QPainter &p)
        : m_d(d)
        , m_dev(dev)
        , m_p(p)
        , m_kx(dev.logicalDpiX() / 25.4)
        , m_ky(dev.logicalDpiY() / 25.4)
    {
        const auto &pl = d.plantilla;
        m_izq = pl.margen * m_kx;
        m_der = dev.width() - pl.margen * m_kx;
        m_arriba = pl.margen * m_ky;
        m_abajo = dev.height() - pl.margen * m_ky - altoBanda(pl.piePagina);
        // Scope 0 is the whole report and scope k + 1 is group k, so the last one is the innermost
        // group, or the report itself when there are no groups.
        m_ambitos.resize(pl.grupos.size() + 1);
        for (Ambito &a : m_ambitos)
            a.reiniciar(d.columnas.size());
    }

    int pintar()
    {
        const auto &pl = m_d.plantilla;
        const auto &filas = m_d.filas;
        const int n = int(pl.grupos.size());
        // The first row is handed over so that the page head can already show its columns.
        abrirPagina(filas.isEmpty() ? nullptr : &filas.first());
        for (qsizetype i = 0; i < filas.size(); ++i) {
            const QVariantList &fila = filas[i];
            int desde = 0;
            if (i > 0) {
                // desde becomes the outermost group whose value changed, or stays n when none did.
                // Everything inside it restarts too: with groups cliente and fecha, going from (A,
                // 1) to (B, 1) gives desde 0, so both close and reopen although fecha is equal.
                desde = n;
                for (int k = 0; k < n; ++k) {
                    const int c = pl.grupos[k].columna;
                    if (fila.value(c) != filas[i - 1].value(c)) {
                        desde = k;
                        break;
                    }
                }
                // Feet go from the innermost outwards, with the previous row and before the scopes
                // are reset below, so they print the totals of the group that has just ended.
                for (int k = n - 1; k >= desde; --k)
                    banda(pl.grupos[k].pie, &filas[i - 1], k + 1);
            }
            if (desde < n) {
                // The opening heads and one detail are measured together, so that a head is not
                // left alone at the bottom of a page.
                double alto = altoBanda(pl.detalle);
                for (int k = desde; k < n; ++k)
                    alto += altoBanda(pl.grupos[k].cabecera);
                if (m_y + alto > m_abajo && m_conLineas)
                    saltoPagina(&fila);
                for (int k = desde; k < n; ++k) {
                    m_ambitos[k + 1].reiniciar(m_d.columnas.size());
                    banda(pl.grupos[k].cabecera, &fila, k + 1);
                }
            }
            // The row is counted after the group heads and before its detail, so #cuenta in the
            // detail numbers the rows from 1. Only integer and double values are summed. A row may
            // not have more values than d.columnas, which sized sumas.
            for (Ambito &a : m_ambitos) {
                ++a.cuenta;
                for (qsizetype c = 0; c < fila.size(); ++c) {
                    const QVariant &v = fila[c];
                    const int t = v.typeId();
                    if (t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Double)
                        a.sumas[c] += v.toDouble();
                }
            }
            banda(pl.detalle, &fila, n);
        }
        // Without rows the group feet are skipped, but the report foot and page foot still print,
        // with blank columns and zero totals.
        const QVariantList *ultima = filas.isEmpty() ? nullptr : &filas.last();
        if (ultima)
            for (int k = n - 1; k >= 0; --k)
                banda(pl.grupos[k].pie, ultima, k + 1);
        banda(pl.pieInforme, ultima, 0);
        cerrarPagina(ultima);
        return m_pagina;
    }

private:
    // A line's letter, its metrics on the device and its height, worked out
    // once per line of the template.
    struct Medidas
    {
        QFont letra;
        QFontMetricsF metricas{QFont()};
        // Advance of each character met so far: a field's width is the sum,
        // which spares shaping every text twice (to measure and to draw).
        mutable QHash<char16_t, double> avances;
        // Adding single advances leaves out kerning, so the width can differ slightly from the
        // drawn text.
        double ancho(const QString &t) const
        {
            double w = 0;
            for (const QChar c : t) {
                auto i = avances.constFind(c.unicode());
                if (i == avances.cend())
                    i = avances.insert(c.unicode(), metricas.horizontalAdvance(c));
                w += *i;
            }
            return w;
        }
        double alto = 0;
    };

    // Cached by the address of the template's line.
    const Medidas &medidas(const Linea &l)
    {
        auto i = m_medidas.find(&l);
        if (i != m_medidas.end())
            return i->second;
        Medidas m;
        m.letra = QFont(m_d.plantilla.familia);
        m.letra.setPointSizeF(l.letra > 0 ? l.letra : m_d.plantilla.letra);
        m.letra.setBold(l.negrita);
        // Measured for the device, because the dots a point size takes depend on its resolution;
        // screen metrics would give wrong heights and widths.
        m.metricas = QFontMetricsF(m.letra, &m_dev);
        // A height in the template wins; otherwise a rule takes 2 mm and text its line spacing
        // plus a tenth.
        if (l.alto > 0)
            m.alto = l.alto * m_ky;
        else if (l.raya)
            m.alto = 2 * m_ky;
        else
            m.alto = m.metricas.lineSpacing() * 1.1;
        return m_medidas.emplace(&l, std::move(m)).first->second;
    }

    double alto(const Linea &l) { return medidas(l).alto; }

    double altoBanda(const Banda &b)
    {
        double h = 0;
        for (const Linea &l : b.lineas)
            h += alto(l);
        return h;
    }

    // Lines go straight to pintarLinea: through banda, a head too tall for the page could ask for
    // a page break, which would open another head. Scope 0 makes sums here the running totals of
    // the report.
    void abrirPagina(const QVariantList *fila)
    {
        m_y = m_arriba;
        m_conLineas = false;
        for (const Linea &l : m_d.plantilla.cabeceraPagina.lineas)
            pintarLinea(l, fila, 0);
    }

    void cerrarPagina(const QVariantList *fila)
    {
        // Jumps to the space the constructor set aside, however far the body got.
        m_y = m_abajo;
        for (const Linea &l : m_d.plantilla.piePagina.lineas)
            pintarLinea(l, fila, 0);
    }

    void saltoPagina(const QVariantList *fila)
    {
        // The foot belongs to the page being left: it gets the row of the last finished band and
        // the old page number, so it must come before newPage and the increment. The new head gets
        // the row about to be printed.
        cerrarPagina(m_ultimaFila);
        m_dev.newPage();
        ++m_pagina;
        abrirPagina(fila);
    }

    void banda(const Banda &b, const QVariantList *fila, int ambito)
    {
        for (const Linea &l : b.lineas) {
            // m_conLineas is false until the page has a body line, so a line taller than the body
            // is drawn where it is instead of leaving an empty page before it.
            if (m_y + alto(l) > m_abajo && m_conLineas)
                saltoPagina(fila);
            pintarLinea(l, fila, ambito);
            m_conLineas = true;
        }
        if (fila)
            m_ultimaFila = fila;
    }

    void pintarLinea(const Linea &l, const QVariantList *fila, int ambito)
    {
        const double h = alto(l);
        if (l.raya) {
            m_p.setPen(QPen(Qt::black, 0.25 * m_ky));
            m_p.drawLine(QPointF(m_izq, m_y + h / 2), QPointF(m_der, m_y + h / 2));
            m_y += h;
            return;
        }
        const Medidas &m = medidas(l);
        // Sets the painter's font only when the line differs from the last one drawn.
        if (m_lineaLetra != &m) {
            m_p.setFont(m.letra);
            m_lineaLetra = &m;
        }
        const QFontMetricsF &fm = m.metricas;
        // drawText at a point places the baseline there, so the ascent is added to the top of the
        // line.
        const double base = m_y + fm.ascent();
        const Ambito &a = m_ambitos[ambito];
        for (const auto &c : l.campos) {
            QString t;
            for (const Parte &pt : c.partes)
                t += TextoParte(m_d, pt, fila, m_pagina, a.cuenta, a.sumas);
            if (t.isEmpty())
                continue;
            const double ancho = c.ancho * m_kx;
            double w = m.ancho(t);
            // Text too wide is cut with an ellipsis and measured again, since the alignment below
            // needs the width really drawn.
            if (w > ancho) {
                t = fm.elidedText(t, Qt::ElideRight, ancho);
                w = fm.horizontalAdvance(t);
            }
            // For a field at 20 mm, 30 mm wide, a 12 mm text starts at 20 mm aligned left, 29 mm
            // centred and 38 mm aligned right, each from the left margin.
            double x = m_izq + c.x * m_kx;
            if (c.alineacion & Qt::AlignRight)
                x += ancho - w;
            else if (c.alineacion & Qt::AlignHCenter)
                x += (ancho - w) / 2;
            m_p.drawText(QPointF(x, base), t);
        }
        m_y += h;
    }

    const DatosInforme &m_d;
    QPagedPaintDevice &m_dev;
    QPainter &m_p;
    double m_kx, m_ky;
    double m_izq = 0, m_der = 0, m_arriba = 0, m_abajo = 0, m_y = 0;
    int m_pagina = 1;
    bool m_conLineas = false;
    const QVariantList *m_ultimaFila = nullptr;
    QList<Ambito> m_ambitos;
    // Node-based, so a line's measures stay where they are as others join.
    std::unordered_map<const Linea *, Medidas> m_medidas;
    const Medidas *m_lineaLetra = nullptr;
};

} // namespace

QString TextoParte(const DatosInforme &datos,
                   const Parte &parte,
                   const QVariantList *fila,
                   int pagina,
                   qint64 cuenta,
                   const QList<double> &sumas)
{
    switch (parte.tipo) {
    case Parte::Literal:
        return parte.texto;
    case Parte::Columna:
        // A column that was not found (-1) reads as an invalid value and prints blank, as does any
        // column when there is no row.
        return fila ? formatear(datos, parte, fila->value(parte.columna), fila) : QString();
    case Parte::Formula:
        return formatear(datos, parte, datos.formula(parte.texto), fila);
    case Parte::Pagina:
        return formatear(datos, parte, qint64(pagina), fila);
    case Parte::Fecha:
        // The date comes from the data and not from the clock, so it is the same on all pages.
        return parte.formato.isEmpty() ? datos.momento.date().toString(u"dd/MM/yyyy"_s)
                                       : formatear(datos, parte, datos.momento, fila);
    case Parte::Cuenta:
        return formatear(datos, parte, cuenta, fila);
    case Parte::Suma:
        // value() gives 0 when the column is -1 or out of range.
        return formatear(datos, parte, sumas.value(parte.columna), fila);
    }
    return {};
}

// An unknown sheet name falls back to A4. The device's margins are zero because Pintor applies the
// template's own; with both, the margin would count twice.
void PrepararPagina(const PlantillaInforme::Plantilla &plantilla, QPagedPaintDevice &dispositivo)
{
    QPageSize::PageSizeId id = QPageSize::A4;
    if (plantilla.hoja.compare(u"A3"_s, Qt::CaseInsensitive) == 0)
        id = QPageSize::A3;
    else if (plantilla.hoja.compare(u"A5"_s, Qt::CaseInsensitive) == 0)
        id = QPageSize::A5;
    else if (plantilla.hoja.compare(u"Carta"_s, Qt::CaseInsensitive) == 0)
        id = QPageSize::Letter;
    dispositivo.setPageLayout(
        QPageLayout(QPageSize(id),
                    plantilla.horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0)));
}

// Returns the number of pages, at least 1, or -1 when the painter cannot begin or end. It is ended
// by hand because the destructor could not report a failure.
int Pintar(const DatosInforme &datos, QPagedPaintDevice &dispositivo)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return -1;
    Pintor pintor(datos, dispositivo, p);
    const int paginas = pintor.pintar();
    if (!p.end())
        return -1;
    return paginas;
}

std::unique_ptr<QPdfWriter> AbrirPDF(const QString &ruta)
{
    // QPdfWriter reports no failure of its own: see that the file can be
    // made first.
    {
        // WriteOnly empties a file already there. The inner block closes it before QPdfWriter
        // opens the same path.
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
    }
    auto w = std::make_unique<QPdfWriter>(ruta);
    // Must be set before painting, as Pintor takes its scale from the device's resolution.
    w->setResolution(600);
    w->setCreator(u"QT740"_s);
    return w;
}

bool EscribirPDF(const DatosInforme &datos, const QString &ruta)
{
    {
        // The inner block destroys the writer, and with it closes the file, before the size is
        // read below.
        const std::unique_ptr<QPdfWriter> w = AbrirPDF(ruta);
        if (!w)
            return false;
        PrepararPagina(datos.plantilla, *w);
        if (Pintar(datos, *w) < 0)
            return false;
    }
    // Something must have been written.
    return QFile(ruta).size() > 0;
}

} // namespace Renderizador
