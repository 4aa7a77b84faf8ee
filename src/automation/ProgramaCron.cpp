/*
 * Reads schedule lines with a time, seven day flags and a macro, and starts each macro when its
 * time comes, one run at a time. RevisarEntradas, called by Tick, moves a line at most one state
 * per pass: waiting, due, running, ended, waiting again. The lines share EstadoEjecucion: a launch
 * sets it to 1, FinDeMacro turns it into 2 or 3, and the pass that hands this result to the
 * running line sets it back to 0.
 */
#include "ProgramaCron.h"

#include "Conversiones.h"
#include "FicheroTexto.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Macros.h"
#include "Reloj.h"
#include "Utiles.h"

#include <cstdlib>

namespace {

// A day word: 1 affirmative, 0 negative, -1 neither; letter case ignored,
// the words of every language the program has ("Sí" and "Yes" alike).
int palabraDia(const QString &Palabra)
{
    return Conversiones::ValorPalabraSiNo(Palabra, Qt::CaseInsensitive);
}

} // namespace

ProgramaCron::ProgramaCron(QObject *parent)
    : QObject(parent)
{}

void ProgramaCron::FinDeMacro(int Resultado)
{
    // A report that comes while no run is going is dropped, so it cannot be booked to a later
    // line.
    if (EstadoEjecucion != 1)
        return;
    EstadoEjecucion = Resultado == 1 || Resultado == 2 ? 3 : 2;
}

QString ProgramaCron::CompletarNombre(const QString &Nombre, const QString &Extension)
{
    // The dot is looked for only after the last folder separator: "/a.b/plan" has none there and
    // becomes "/a.b/plan.CRO".
    const qsizetype carpeta = std::max(Nombre.lastIndexOf(u'/'), Nombre.lastIndexOf(u'\\'));
    QString r = Nombre;
    if (Nombre.indexOf(u'.', carpeta + 1) < 0)
        r += Extension;
    if (carpeta < 0)
        r = GLOB740::RutaCompleta(r);
    return r;
}

QString ProgramaCron::NombreVisible(const QString &Ruta)
{
    QString r = Ruta;
    // Cuts after the last of each separator in turn: "C:\datos\Plan.v2.CRO" becomes "Plan.v2.CRO",
    // then "PLAN" below.
    for (QChar c : {u':', u'\\', u'/'}) {
        const qsizetype k = r.lastIndexOf(c);
        if (k >= 0)
            r = r.mid(k + 1);
    }
    const qsizetype punto = r.indexOf(u'.');
    if (punto >= 0)
        r = r.left(punto);
    return r.toUpper();
}

QString ProgramaCron::RutaHorario() const
{
    return CompletarNombre(Fichero, QStringLiteral(".CRO"));
}

bool ProgramaCron::DiasValidos(const QString &Campo)
{
    const QStringList palabras = Campo.split(u',');
    int cuenta = 0;
    for (const QString &p : palabras) {
        if (palabraDia(p.trimmed()) < 0)
            return false;
        ++cuenta;
    }
    return cuenta == 7;
}

bool ProgramaCron::LeerCron(const QString &NombreFichero)
{
    Fichero = NombreFichero;
    Entradas.clear();
    QString texto;
    if (!FicheroTexto::leer(RutaHorario(), texto))
        return false;
    const QString inicio = GLOB740::CargaTexto(10701);
    const QString final_ = GLOB740::CargaTexto(10702);
    // Lines from the opening mark to the closing mark are skipped; only those outside the block
    // are schedule lines.
    bool bloque = false;
    for (const QString &linea : FicheroTexto::partirLineas(texto)) {
        if (!bloque) {
            if (linea.trimmed().isEmpty())
                continue;
            if (linea.startsWith(inicio)) {
                bloque = true;
                continue;
            }
            if (!leerLinea(linea))
                return false;
        } else if (linea.startsWith(final_)) {
            bloque = false;
        }
    }
    return true;
}

bool ProgramaCron::leerLinea(const QString &Linea)
{
    // The fields are time;days;name. value() gives an empty text for a missing field, so a short
    // line fails the checks below instead of reading past the list.
    const QStringList campos = Linea.split(u';');
    const QDateTime hora = Macros::LeerFecha(campos.value(0).trimmed());
    if (!hora.isValid())
        return false;
    const QString dias = campos.value(1);
    if (!DiasValidos(dias))
        return false;
    const QString nombre = campos.value(2).trimmed();
    if (nombre.isEmpty())
        return false;
    EntradaCron e;
    e.Hora = hora.time();
    const QStringList palabras = dias.split(u',');
    // The flag is read by the same comparison that accepted the word.
    for (int k = 0; k < 7; ++k)
        e.Dias[size_t(k)] = palabraDia(palabras.value(k).trimmed()) == 1;
    QString ruta;
    // "@" stands for the tasks carried by the schedule file itself.
    if (nombre == u"@") {
        ruta = RutaHorario();
        e.Nombre = Fichero;
    } else {
        ruta = CompletarNombre(nombre, QStringLiteral(".AUT"));
        e.Nombre = nombre;
    }
    QVariant tareas, horarios;
    // A macro that does not load leaves its line listed in state 5, and the line still counts as
    // read.
    e.Estado = Macros::CargarMacro(ruta, tareas, horarios) ? 0 : 5;
    e.Tareas = tareas;
    Entradas.append(e);
    return true;
}

void ProgramaCron::Tick()
{
    if (!Activo)
        return;
    // One reading of the clock serves both values, so around midnight the time and the weekday
    // belong to the same instant.
    const QDateTime ahora = Reloj::ahora();
    // The files list Monday first: the ISO weekday, not the regional one.
    RevisarEntradas(ahora.time(), ahora.date().dayOfWeek() - 1);
}

void ProgramaCron::RevisarEntradas(const QTime &Hora, int Dia)
{
    bool acabada = false;
    bool restaurar_ = false;
    for (EntradaCron &e : Entradas) {
        switch (e.Estado) {
        case 0:
            // The margin is one second either way: a line for 08:00:00 becomes due at 08:00:00.900
            // (900 ms) but not at 08:00:01.200.
            if (std::abs(Hora.msecsSinceStartOfDay() - e.Hora.msecsSinceStartOfDay()) <= 1000 &&
                Dia >= 0 && Dia < 7 && e.Dias[size_t(Dia)])
                e.Estado = 1;
            break;
        case 1:
            if (EstadoEjecucion != 0)
                break;
            // A runner busy with a run of its own refuses: the line stays due.
            if (!m_lanzar || !m_lanzar(e.Tareas, RutaHorario(), QString(e.Nombre)))
                break;
            // Set inside the loop, so that another due line further down sees the run and waits.
            EstadoEjecucion = 1;
            e.Estado = 2;
            emit minimizar();
            break;
        case 2:
            if (EstadoEjecucion == 2 || EstadoEjecucion == 3) {
                e.Estado = EstadoEjecucion == 2 ? 3 : 4;
                acabada = true;
            }
            break;
        case 3:
            ++e.VecesOK;
            e.Estado = 0;
            restaurar_ = true;
            break;
        case 4:
            ++e.VecesKO;
            e.Estado = 0;
            restaurar_ = true;
            break;
        default:
            break;
        }
    }
    // Cleared only after the loop: due lines still saw 2 or 3 in this pass, so the next run starts
    // at a later one.
    if (acabada)
        EstadoEjecucion = 0;
    if (restaurar_)
        emit restaurar();
    emit cambiado();
}

int ProgramaCron::SiguienteEntrada(const QTime &Hora) const
{
    if (Entradas.isEmpty())
        return -1;
    // Goes by file order and looks at neither days nor states. With lines at 08:00 and 14:00,
    // 09:00 gives 1 and 15:00 gives 0.
    for (int i = 0; i < Entradas.size(); ++i)
        if (Entradas[i].Hora >= Hora)
            return i;
    return 0;
}
