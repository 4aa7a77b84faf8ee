/*
 * Imports a totals file into the database section by section, each in its own transaction.
 * AbrirFichero reads the first header and waits in state 1, Haz opens the transaction and prepares
 * the period, and Tick stores lines for a given time per call. The next header or the end of the
 * file commits the section; a bad line, an error or an earlier stop rolls it back, and sections
 * committed before stay. m_estado steers this: 1 header read, 2 storing, 3 stop requested, 4
 * stopped, 5 finished, 6 header or line not taken, 7 section not opened or not saved, 8 old period
 * being deleted.
 */
#include "ImportacionTotales.h"

#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Periodos.h"
#include "Totales.h"
#include "Utiles.h"
#include "db/DBEngine.h"

#include <QElapsedTimer>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Adds a line's counters to the row of its key in the period, a new row
// when there is none; a stored Null counter takes the file's value, as
// FicheroExp::SumarValor does. A sum that a counter's limit cannot hold
// changes nothing (no row affected).
QString sqlSumar(int Tipo)
{
    const bool hora = Tipo == 21;
    // ON CONFLICT needs a unique key on exactly these columns in the kind's table.
    const QString clave = hora ? u"LINK, GRUPO, CODI, HORA"_s : u"LINK, GRUPO, CODI"_s;
    QString sumas, limites;
    const std::pair<QString, qint64> contadores[] = {{u"CON"_s, FicheroExp::kMaxCon},
                                                     {u"PES"_s, FicheroExp::kMaxPes},
                                                     {u"IMP"_s, FicheroExp::kMaxImp},
                                                     {u"SCO"_s, FicheroExp::kMaxSco}};
    for (const auto &[c, maximo] : contadores) {
        if (!sumas.isEmpty()) {
            sumas += u", "_s;
            limites += u" AND "_s;
        }
        sumas += u"%1 = IFNULL(%1, 0) + excluded.%1"_s.arg(c);
        // Guards sums only: a new row goes in without this test, so GuardarLinea checks the line
        // with Cabe beforehand.
        limites += u"abs(IFNULL(%1, 0) + excluded.%1) <= %2"_s.arg(c).arg(maximo);
    }
    // The values are bound in this order: LINK, GRUPO, CODI, HORA for kind 21, then CON, PES, IMP,
    // SCO. GuardarLinea must list them the same way.
    return u"INSERT INTO %1 (%2, CON, PES, IMP, SCO) VALUES (%3?, ?, ?, ?, ?, ?, ?) "
           "ON CONFLICT (%2) DO UPDATE SET %4 WHERE %5"_s.arg(
               GESTTOT::TablaTotal(Tipo), clave, hora ? u"?, "_s : QString(), sumas, limites);
}

} // namespace

ImportacionTotales::ImportacionTotales(QObject *parent)
    : QObject(parent)
{
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

ImportacionTotales::~ImportacionTotales()
{
    Cerrar();
}

QString ImportacionTotales::Mensaje() const
{
    if (m_estado == 6 && m_lineaNoCabe > 0) {
        QString texto = GLOB740::CargaTexto(10987);
        Utiles::Reemplaza(u"#"_s, QString::number(m_lineaNoCabe), texto);
        return texto;
    }
    // Indexed by the state, 0 to 8, so a new state needs its entry here.
    static constexpr int textos[] = {10516, 10517, 10518, 10518, 10519, 10520, 10521, 10523, 10522};
    return GLOB740::CargaTexto(textos[m_estado]);
}

void ImportacionTotales::PonerEstado(int Estado)
{
    m_estado = Estado;
    // GuardarLinea sets the number just before the change to state 6, which therefore must keep it
    // for Mensaje.
    if (Estado != 6)
        m_lineaNoCabe = 0;
    if (Estado == 0) {
        CerrarSeccion(false);
        CerrarFichero();
        m_cab = {};
        m_tipoPeriodo = 0;
        m_periodo = -1;
        m_existe = false;
        m_tipoActual = 0;
        m_codigoActual.clear();
    }
    emit Cambio();
}

void ImportacionTotales::PonerReloj(bool Encendido)
{
    if (m_corriendo == Encendido)
        return;
    m_corriendo = Encendido;
    emit Cambio();
}

void ImportacionTotales::CerrarFichero()
{
    m_fichero.Cerrar();
}

void ImportacionTotales::AbrirFichero(const QString &Ruta)
{
    PonerReloj(false);
    // Rolls back a section still open from an earlier file and closes that file before the new one
    // is opened.
    PonerEstado(0);
    m_lineas = 0;
    m_todos = false;
    if (Ruta.isEmpty() || !m_fichero.Abrir(Ruta)) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10428), Dialogos::vbCritical);
        PonerEstado(0);
        return;
    }
    QString linea;
    PonerEstado(LeerCabecera(linea) ? 1 : 6);
}

bool ImportacionTotales::LeerSiguiente(QString &Linea)
{
    if (m_fichero.Fin())
        return false;
    Linea = m_fichero.SiguienteTexto();
    return true;
}

bool ImportacionTotales::LeerCabecera(QString &Linea)
{
    m_cab = {};
    m_existe = false;
    m_periodo = -1;
    if (!FicheroExp::LeerCabecera(
            Linea, [this](QString &s) { return LeerSiguiente(s); }, m_cab))
        return false;
    m_tipoPeriodo = FicheroExp::TipoDeLimites(m_cab.Desde, m_cab.Hasta);
    // Copies, so that m_cab keeps the limits as the file gives them for NuevoPeriodo.
    QDateTime desde = m_cab.Desde, hasta = m_cab.Hasta;
    QString descr;
    m_periodo = GESTTOT::BuscarPeriodo(m_tipoPeriodo, desde, hasta, descr);
    m_existe = m_periodo >= 0;
    return true;
}

void ImportacionTotales::Haz()
{
    if (m_estado != 1) {
        PonerEstado(0);
        return;
    }
    try {
        DBEngine::BeginTrans();
        // Set only once the transaction is open: if BeginTrans throws, CerrarSeccion finds nothing
        // to roll back.
        m_seccion = true;
        m_larga.emplace();
        m_reacumular = m_existe;
        // Has to come before any row of the period changes. Its counterpart AcumularTodo runs in
        // CerrarSeccion before the commit, so the two take effect together or not at all.
        if (m_existe)
            GESTTOT::DesacumularTodo(m_periodo, m_semana, m_mes, m_anno, m_stock);
        if (m_existe && BorrPrevio) {
            PonerEstado(8);
            bool ok = false;
            GESTTOT::BorrarPeriodo(m_periodo, 0, ok);
            if (!ok) {
                CerrarSeccion(false);
                PonerEstado(7);
                return;
            }
            // Leads into the creation below. Without BorrPrevio an existing period is kept and the
            // file's lines are added to its rows.
            m_periodo = -1;
        }
        if (m_periodo < 0) {
            QDateTime desde = m_cab.Desde, hasta = m_cab.Hasta;
            m_periodo = GESTTOT::NuevoPeriodo(m_tipoPeriodo, desde, hasta, true, m_cab.Descr);
            if (m_periodo < 0) {
                CerrarSeccion(false);
                PonerEstado(7);
                return;
            }
        }
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        CerrarSeccion(false);
        PonerEstado(7);
        return;
    }
    m_tipoActual = 0;
    PonerEstado(2);
    PonerReloj(true);
}

void ImportacionTotales::hazTodos()
{
    // With m_todos set, Tick calls Haz by itself at each later header instead of waiting there.
    if (m_estado == 1)
        m_todos = true;
    Haz();
}

void ImportacionTotales::Alto()
{
    m_todos = false;
    if (m_estado == 2) {
        // Only a request; the next turn of Tick closes the section and the file.
        PonerEstado(3);
    } else {
        PonerReloj(false);
        PonerEstado(0);
    }
}

bool ImportacionTotales::CerrarSeccion(bool Guardar)
{
    if (!m_seccion)
        return true;
    // Cleared before the work, so that a later PonerEstado(0) or Cerrar does not roll back a
    // second time.
    m_seccion = false;
    // Runs on every way out, after the commit or the rollback.
    const auto terminada = qScopeGuard([this] { m_larga.reset(); });
    try {
        if (Guardar) {
            if (m_reacumular)
                GESTTOT::AcumularTodo(m_periodo, m_semana, m_mes, m_anno, m_stock);
            DBEngine::CommitTrans();
            return true;
        }
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
    }
    DBEngine::Rollback();
    // A rollback that was asked for is a success; one that follows a failed save is not.
    return !Guardar;
}

bool ImportacionTotales::GuardarLinea(const QString &Linea)
{
    FicheroExp::FilaTotal f;
    // Leaves m_lineaNoCabe alone, so Mensaje gives the general text of state 6 instead of a line
    // number.
    if (!FicheroExp::LeerLinea(Linea, f))
        return false;
    // A value that its column or the file's own layout cannot hold would
    // leave a period that can never be exported again.
    if (!FicheroExp::Cabe(f)) {
        m_lineaNoCabe = m_fichero.Numero();
        return false;
    }
    QVariantList valores{m_periodo, f.Grupo, f.Codi};
    if (f.Tipo == 21)
        valores << f.Hora;
    valores << f.Con << f.Pes << f.Imp << f.Sco;
    try {
        static const QString sql[] = {
            sqlSumar(16), sqlSumar(17), sqlSumar(18), sqlSumar(19), sqlSumar(20), sqlSumar(21)};
        m_db.Execute(sql[f.Tipo - 16], valores);
        // The statement's WHERE refused the sum: 20 onto a stored CON of 999990 would pass 999999.
        if (m_db.RecordsAffected() == 0) {
            m_lineaNoCabe = m_fichero.Numero();
            return false;
        }
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    m_tipoActual = f.Tipo;
    m_codigoActual = Utiles::PadCeros(f.Codi, FicheroExp::AnchoCodigo(Linea, f.Tipo));
    ++m_lineas;
    return true;
}

void ImportacionTotales::Tick(int Milisegundos)
{
    QElapsedTimer reloj;
    reloj.start();
    do {
        if (m_estado != 2 && m_estado != 3) {
            PonerReloj(false);
            return;
        }
        const bool fin = m_fichero.Fin();
        // The end of the file wins over a requested stop: fin then saves the section and the state
        // becomes 5, not 4.
        if (fin || m_estado == 3) {
            PonerReloj(false);
            const bool guardada = CerrarSeccion(fin);
            CerrarFichero();
            PonerEstado(!guardada ? 7 : fin ? 5 : 4);
            return;
        }
        QString linea;
        LeerSiguiente(linea);
        // Jumps to the time test at the end of the loop, so blank lines use up the slice too.
        if (linea.isEmpty())
            continue;
        if (linea.startsWith(u'*')) {
            // Must come before LeerCabecera, which replaces m_periodo, while AcumularTodo still
            // needs the period just filled.
            if (!CerrarSeccion(true)) {
                PonerReloj(false);
                PonerEstado(7);
                return;
            }
            // linea already holds the first header line and is passed on, as it cannot be read
            // from the file again.
            if (!LeerCabecera(linea)) {
                PonerReloj(false);
                PonerEstado(6);
                return;
            }
            PonerEstado(1);
            if (m_todos)
                Haz();
            // State 1 here means that Tick stops at this header until Haz is called; after a Haz
            // of its own, anything but 2 is a failure.
            if (m_estado != 2) {
                PonerReloj(false);
                return;
            }
            continue;
        }
        if (!GuardarLinea(linea)) {
            PonerReloj(false);
            // One refused line undoes its whole section, so no period is left half imported.
            CerrarSeccion(false);
            PonerEstado(6);
            return;
        }
    } while (reloj.elapsed() < Milisegundos);
    // Once per slice, not once per line stored.
    emit Cambio();
}

void ImportacionTotales::Cerrar()
{
    // Also the destructor's way out: an unfinished section is rolled back, and m_estado stays as
    // it was.
    PonerReloj(false);
    CerrarSeccion(false);
    CerrarFichero();
}
