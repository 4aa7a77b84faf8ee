/*
 * Makes a report from a template, a database and the texts set by the caller, and sends it to a
 * PDF file, the printer or the preview. The setters just store texts; nothing is read or checked
 * until Action(1) calls Preparar. That loads the template, reads the texts, wraps the query, binds
 * its parameters, copies the rows and matches the template's names to the result's columns.
 * Printer and preview are functions registered beforehand and shared by all reports, and they
 * receive the finished data.
 */
#include "Informe.h"

#include "Dialogos.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Marcas.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Registrado.h"
#include "Reloj.h"
#include "Renderizador.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "db/Recordset.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

#include <cmath>

using namespace Qt::StringLiterals;
using PlantillaInforme::Banda;
using PlantillaInforme::Parte;

Q_LOGGING_CATEGORY(lcInformes, "qt740.reports")

namespace {

// The static lives inside the function, so it exists from the first call whatever the start-up
// order. Action tests the slot before using it and returns false when it is empty.
Informe::Salida &vista()
{
    static Registrado<Informe::Salida> s;
    return *s;
}

Informe::Salida &impresora()
{
    static Registrado<Informe::Salida> s;
    return *s;
}

// The hourglass while the report is made.
struct Espera
{
    // Override cursors need a GUI application; without one m_activa stays false and the pointer is
    // left alone.
    Espera()
        : m_activa(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_activa)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Espera() { soltar(); }
    // Back to the normal pointer before a message is shown.
    void soltar()
    {
        if (m_activa)
            QGuiApplication::restoreOverrideCursor();
        // Clearing the flag lets the destructor run after an early release without restoring
        // twice, which would pop a cursor set by somebody else.
        m_activa = false;
    }
    bool m_activa;
};

void avisar(int texto, const QString &que)
{
    QString t = GLOB740::CargaTexto(texto);
    Utiles::Reemplaza(u"#"_s, que, t);
    Dialogos::MsgBox(t, Dialogos::vbCritical);
}

// The detail goes to the log alone; the user's message carries just the template's file name.
void plantillaMala(const QString &ruta, const QString &detalle)
{
    qCWarning(lcInformes) << "report template" << ruta << detalle;
    avisar(10975, QFileInfo(ruta).fileName());
}

QString entreComillas(const QString &campo)
{
    return u"\"%1\""_s.arg(campo);
}

// Finds the result's columns that the template's values and groups name.
bool resolver(DatosInforme &d, QString &error)
{
    auto &pl = d.plantilla;
    const auto banda = [&](Banda &b) {
        for (auto &l : b.lineas)
            for (auto &c : l.campos)
                for (Parte &p : c.partes) {
                    if (p.tipo == Parte::Columna || p.tipo == Parte::Suma) {
                        p.columna = d.columna(p.texto);
                        if (p.columna < 0) {
                            error = u"no column %1"_s.arg(p.texto);
                            return false;
                        }
                    }
                    // An argument is a whole number, a text starting with "@", or a column name.
                    // The first two are left as they are: "2" needs no column, while "DEC" must be
                    // one.
                    if (!p.argumento.isEmpty() && !p.argumento.startsWith(u'@')) {
                        bool numero = false;
                        p.argumento.toLongLong(&numero);
                        if (!numero) {
                            p.columnaArgumento = d.columna(p.argumento);
                            if (p.columnaArgumento < 0) {
                                error = u"no column %1"_s.arg(p.argumento);
                                return false;
                            }
                        }
                    }
                }
        return true;
    };
    for (auto &g : pl.grupos) {
        g.columna = d.columna(g.campo);
        if (g.columna < 0) {
            error = u"no column %1"_s.arg(g.campo);
            return false;
        }
        if (!banda(g.cabecera) || !banda(g.pie))
            return false;
    }
    // The && chain stops at the first band that fails, so error keeps the first missing column.
    return banda(pl.cabeceraPagina) && banda(pl.piePagina) && banda(pl.detalle) &&
           banda(pl.pieInforme);
}

// Dates are bound as ISO text: Date(2026,3,5) becomes "2026-03-05", and an invalid date becomes an
// empty QVariant.
QVariant paraEnlazar(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? QVariant(v.toDate().toString(Qt::ISODate)) : QVariant();
    return v;
}

} // namespace

QString Informe::RutaPlantilla(const QString &nombre)
{
    // filePath returns an absolute name unchanged, so a template outside the working directory can
    // be given too.
    return QDir(GLOB740::DirTrabajo).filePath(nombre);
}

Informe Informe::Listado(const QString &plantilla, const QString &titulo)
{
    Informe rep;
    rep.ReportFileName = RutaPlantilla(plantilla);
    rep.setDataFiles(0, GLOB740::RutaBD);
    rep.Destination = Ventana;
    rep.Lugar = LugarPantalla(0.05, 0.10, 0.90, 0.80);
    rep.WindowTitle = titulo;
    return rep;
}

QString Informe::FormulaNdec()
{
    // A currency without known decimals counts as 0. With two decimals the text is "Ndec= 2",
    // which Leer reads back as the number 2.
    return u"Ndec="_s +
           FormulasInforme::Str(GLOB740::DecimalesMoneda(GLOB740::ixMonedaNativa).value_or(0));
}

QRect Informe::LugarPantalla(double izquierda, double arriba, double ancho, double alto)
{
    QScreen *s = QGuiApplication::primaryScreen();
    // Without a screen a 1024x768 area is assumed. There Listado's fractions give left 51, top 77,
    // width 922 and height 614.
    const QRect r = s ? s->geometry() : QRect(0, 0, 1024, 768);
    return QRect(r.left() + int(std::lround(r.width() * izquierda)),
                 r.top() + int(std::lround(r.height() * arriba)),
                 int(std::lround(r.width() * ancho)),
                 int(std::lround(r.height() * alto)));
}

void Informe::setDataFiles(int indice, const QString &ruta)
{
    m_datos.insert(indice, ruta);
}

void Informe::setFormulas(int indice, const QString &texto)
{
    m_formulas.insert(indice, texto);
}

void Informe::setSortFields(int indice, const QString &texto)
{
    // An empty text must not be stored: LeerOrden would reject it and Preparar would refuse the
    // whole report.
    if (texto.isEmpty())
        m_orden.remove(indice);
    else
        m_orden.insert(indice, texto);
}

void Informe::TextosInforme(int Primera)
{
    for (const auto &f : GLOB740::TextosInforme(Primera, Tag))
        setFormulas(f.Indice, f.Formula());
}

void Informe::RegistrarVista(Salida v)
{
    vista() = std::move(v);
}

void Informe::RegistrarImpresora(Salida i)
{
    impresora() = std::move(i);
}

// Each failure shows its own message before returning std::nullopt, so a caller must not add
// another.
std::optional<DatosInforme> Informe::Preparar() const
{
    QString error;
    auto plantilla = PlantillaInforme::Cargar(ReportFileName, &error);
    if (!plantilla) {
        plantillaMala(ReportFileName, error);
        return std::nullopt;
    }
    DatosInforme d;
    d.plantilla = std::move(*plantilla);
    d.momento = Reloj::ahora();
    // A text that is no formula is skipped without a message, unlike a bad sort field or
    // selection, which stops the report. Names are lowered to match the lookup of the parameters
    // below.
    for (const QString &t : m_formulas)
        if (const auto f = FormulasInforme::Leer(t))
            d.formulas.insert(f->nombre.toLower(), f->valor);

    // The selection and the order are put around the template's query, on
    // the columns of its result; their values are bound like the formulas.
    const auto seleccion = FormulasInforme::LeerSeleccion(SelectionFormula);
    QList<FormulasInforme::Orden> orden;
    for (const QString &t : m_orden) {
        const auto o = FormulasInforme::LeerOrden(t);
        if (!o) {
            plantillaMala(ReportFileName, u"bad sort field "_s + t);
            return std::nullopt;
        }
        orden.append(*o);
    }
    if (!seleccion) {
        plantillaMala(ReportFileName, u"bad selection "_s + SelectionFormula);
        return std::nullopt;
    }
    // The caller's sort fields replace the template's order as a whole; the two are not mixed.
    if (orden.isEmpty())
        orden = d.plantilla.orden;
    // The query may go inside parentheses below, where a closing semicolon would be a syntax
    // error.
    QString sql = d.plantilla.consulta.trimmed();
    while (sql.endsWith(u';'))
        sql.chop(1);
    // A copy, so the __sel values added for the selection do not show up among the report's
    // formulas.
    QHash<QString, QVariant> valores = d.formulas;
    // With no condition, order or group the template's query runs unwrapped. Otherwise
    // {QNFDEP.TIPO}= 1 sorted by -{QNFDEP.CODI}, without groups, adds WHERE "TIPO" = :__sel0 ORDER
    // BY "CODI" DESC.
    if (!seleccion->isEmpty() || !orden.isEmpty() || !d.plantilla.grupos.isEmpty()) {
        QStringList donde;
        for (qsizetype i = 0; i < seleccion->size(); ++i) {
            const QString n = u"__sel%1"_s.arg(i);
            donde << u"%1 = :%2"_s.arg(entreComillas(seleccion->at(i).campo), n);
            valores.insert(n, seleccion->at(i).valor);
        }
        // Group fields come before the sort fields, so the rows of one group stay together; the
        // chosen order applies within each group.
        QStringList por;
        for (const auto &g : d.plantilla.grupos)
            por << entreComillas(g.campo);
        for (const auto &o : orden)
            por << entreComillas(o.campo) + (o.descendente ? u" DESC"_s : QString());
        sql = u"SELECT * FROM (%1) AS __informe__"_s.arg(sql);
        if (!donde.isEmpty())
            sql += u" WHERE "_s + donde.join(u" AND "_s);
        if (!por.isEmpty())
            sql += u" ORDER BY "_s + por.join(u", "_s);
    }

    Espera espera;
    try {
        const QString ruta = DataFiles(0).isEmpty() ? GLOB740::RutaBD : DataFiles(0);
        BaseDatos db = DBEngine::OpenDatabase(ruta);
        // The engine itself says which names the query's parameters have,
        // so each gets its formula's value by name and never as text.
        QVariantList parametros;
        QStringList nombres;
        // An ErrorBD raised while reading the names is blamed on the template, whose query text it
        // concerns; the outer catch reports the remaining errors as database errors.
        try {
            nombres = db.NombresParametros(sql);
        } catch (const ErrorBD &e) {
            espera.soltar();
            plantillaMala(ReportFileName, e.descripcion());
            return std::nullopt;
        }
        for (const QString &nombre : std::as_const(nombres)) {
            if (nombre.isEmpty()) {
                espera.soltar();
                plantillaMala(ReportFileName, u"a parameter without a name"_s);
                return std::nullopt;
            }
            // Values go in the order of the names given by the engine. A parameter with no formula
            // of its name gets an empty QVariant and does not stop the report.
            parametros << paraEnlazar(valores.value(nombre.toLower()));
        }
        Recordset rs = db.OpenRecordset(sql, parametros);
        const int columnas = rs.FieldCount();
        // Names are taken before the rows, so resolver can check the template even when the query
        // gives no rows.
        for (int i = 0; i < columnas; ++i)
            d.columnas << rs.Fields(i).Name();
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList fila;
            fila.reserve(columnas);
            for (int i = 0; i < columnas; ++i)
                fila << rs.Fields(i).Value();
            d.filas.append(std::move(fila));
        }
    } catch (const ErrorEjecucion &e) {
        espera.soltar();
        GLOB740::MensajeErrorBD(e);
        return std::nullopt;
    }
    espera.soltar();
    if (!resolver(d, error)) {
        plantillaMala(ReportFileName, error);
        return std::nullopt;
    }
    return d;
}

bool Informe::Action(int accion)
{
    if (accion != 1)
        return false;
    auto d = Preparar();
    if (!d)
        return false;
    // Shared and constant, so a window can keep the data after this call returns and draw it again
    // unchanged.
    auto datos = std::make_shared<const DatosInforme>(std::move(*d));
    switch (Destination) {
    case Fichero: {
        Espera espera;
        if (Renderizador::EscribirPDF(*datos, PrintFileName))
            return true;
        // The hourglass must go before the message box opens, or it would cover the wait for the
        // user's answer.
        espera.soltar();
        avisar(10976, PrintFileName);
        return false;
    }
    case Impresora:
        return impresora() && impresora()(datos, *this);
    // Ventana and any value without a case of its own go to the preview.
    default:
        return vista() && vista()(datos, *this);
    }
}
