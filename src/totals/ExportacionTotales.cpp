/*
 * Writes totals periods as sections of one exchange file, a step at a time. LinkHandle takes a
 * list and MostrarPeriodo loads its first period and starts the count; Tick then runs ContarTipo
 * per total kind, XporYA opens the file, EscribirLinea writes row after row, and FinPeriodo closes
 * the section and takes the next period. m_estado and m_tipo decide what a step does, and the
 * recordsets opened while counting are the ones read while writing. A section is built in a copy,
 * which CerrarFichero or TerminarPendientes renames over the destination.
 */
#include "ExportacionTotales.h"

#include "Conversiones.h"
#include "Cp1252.h"
#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Literal.h"
#include "Periodos.h"
#include "Totales.h"
#include "Utiles.h"
#include "db/DBEngine.h"

#include <QElapsedTimer>
#include <QFile>

#include <cmath>
#include <cstdio>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTextoSinSitio = 10446;
// This text carries the marks #T, #G and #C, which EscribirLinea fills with the kind, group and
// code of the refused row.
constexpr int kTextoFila = 10527;

// Renames the finished copy over the file in one step.
bool ponerEnSuSitio(const QString &Terminado, const QString &Ruta)
{
    // POSIX rename replaces an existing target atomically when both names are on one file system,
    // which holds here because RutaTerminada keeps the copy in the destination's folder.
    return std::rename(QFile::encodeName(Terminado).constData(),
                       QFile::encodeName(Ruta).constData()) == 0;
}

// Null or missing values count as 0. Floating values are rounded to the nearest integer, halves
// away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 entero(const Campo &c)
{
    const QVariant v = c.Value();
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return std::llround(v.toDouble());
    return v.toLongLong();
}

} // namespace

ExportacionTotales::ExportacionTotales(QObject *parent)
    : QObject(parent)
{
    // The non-Spanish installations start with the own layout.
    Qtm = !GLOB740::NoEspanol;
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    } catch (const ErrorBD &e) {
        // The object lives on without a database: MostrarPeriodo tests isOpen, so LinkHandle then
        // refuses any list.
        GLOB740::MensajeErrorBD(e);
    }
}

ExportacionTotales::~ExportacionTotales()
{
    Cerrar();
}

bool ExportacionTotales::XportRemoto(const QList<qint32> &Periodos,
                                     bool Qtm,
                                     bool Borrar,
                                     const QString &Destino)
{
    ExportacionTotales x;
    // Set before LinkHandle, so that an engine error while the first period is read shows no
    // message.
    x.Desatendido = true;
    if (!x.LinkHandle(Periodos))
        return false;
    // The layout, the deletion and the destination are read when the file is opened, written and
    // closed, not while counting, so they can be set after LinkHandle.
    x.Qtm = Qtm;
    x.Borrar = Borrar;
    x.Destino = Destino;
    x.m_todos = true;
    // Every tick moves on; a stop without an end would be a fault here.
    while (!x.m_terminado && x.m_corriendo)
        x.Tick(1000);
    x.Cerrar();
    return x.m_terminado && !x.m_fallo;
}

bool ExportacionTotales::LinkHandle(const QList<qint32> &Periodos)
{
    if (Periodos.isEmpty())
        return false;
    // MostrarPeriodo reads the first number of m_lista, so the new list has to be in place before
    // it can be checked; the old one is put back when that fails.
    const QList<qint32> antes = m_lista;
    m_lista = Periodos;
    if (MostrarPeriodo())
        return true;
    m_lista = antes;
    return false;
}

QString ExportacionTotales::RutaDestino(const QString &Nombre)
{
    // " MAYO " becomes "MAYO.EXP", while "MAYO.TXT" keeps its extension. A blank name goes on
    // empty, without an extension, and AbrirFichero refuses an empty path.
    QString n = Nombre.trimmed();
    if (!n.isEmpty() && !n.contains(u'.'))
        n += u".EXP"_s;
    return GLOB740::RutaSalida(n);
}

int ExportacionTotales::Progreso() const
{
    if (m_estado != 2 && m_estado != 4)
        return -1;
    // The product is taken in 64 bits because a large row count times 100 can overflow an int. The
    // result is cut down, so 1 row of 3 gives 33; a period without rows gives 0.
    return m_porEscribir > 0 ? int(qint64(m_escritas) * 100 / m_porEscribir) : 0;
}

// The state is stored before Cambio is emitted, so listeners read the new one. States without a
// case, such as 2, keep the previous text. Calling it again with the same state still refreshes
// the text, which ContarTipo uses to show each new count.
void ExportacionTotales::PonerEstado(int Estado)
{
    m_estado = Estado;
    switch (Estado) {
    case 0: {
        QString t = GLOB740::CargaTexto(10437);
        // Marks in the text's order: PLU, grand total, departments,
        // operators, hour bands; operators per hour have none.
        const int tipos[] = {16, 17, 19, 18, 20};
        for (int i = 0; i < 5; ++i) {
            // The position in the array is the mark and the value is the kind: i = 2 fills "#3"
            // with the count of kind 19, held at index 3.
            const int k = tipos[i] - 16;
            t.replace(u'#' + QString::number(i + 1),
                      m_contado[k] ? Utiles::IntTexto(m_cuentas[k]) : u"XX"_s);
        }
        m_aviso = t;
        break;
    }
    case 1:
        m_aviso = GLOB740::CargaTexto(10438).replace(u"#N"_s, Utiles::IntTexto(m_porEscribir));
        break;
    case 3:
        m_aviso = GLOB740::CargaTexto(10433);
        break;
    case 5:
        m_aviso = GLOB740::CargaTexto(10439);
        break;
    case 6:
        m_aviso = GLOB740::CargaTexto(10431);
        break;
    default:
        break;
    }
    emit Cambio();
}

// There is no timer here, just the flag that Corriendo shows and that also ends the loops of Tick
// and XportRemoto. Cambio is emitted on a real change alone.
void ExportacionTotales::PonerReloj(bool Encendido)
{
    if (m_corriendo == Encendido)
        return;
    m_corriendo = Encendido;
    emit Cambio();
}

// Loads the heading data of the first period in the list and restarts the count from the first
// kind. It returns false for an empty list, a closed database, a missing period or an engine
// error, and then leaves state and counters as they were, so the caller must drop the period or
// stop.
bool ExportacionTotales::MostrarPeriodo()
{
    if (m_lista.isEmpty() || !m_db.isOpen())
        return false;
    try {
        Recordset rs = m_db.OpenRecordset(
            u"SELECT TIPO, Fecha1, FechaF, DESCR FROM COLUMNA WHERE LINK = ?"_s, {m_lista[0]});
        if (rs.Eof()) {
            m_descr.clear();
            emit Cambio();
            return false;
        }
        m_tipoPeriodo = rs[u"TIPO"].toInt();
        m_desde = rs[u"Fecha1"].toDateTime();
        m_hasta = rs[u"FechaF"].toDateTime();
        m_descr = rs[u"DESCR"].toString();
    } catch (const ErrorBD &e) {
        if (!Desatendido)
            GLOB740::MensajeErrorBD(e);
        return false;
    }
    const QString formato = GESTTOT::FormatoTipoPeriodo(m_tipoPeriodo);
    m_tipoTexto = GESTTOT::NombreTipoPeriodo(m_tipoPeriodo);
    m_fechaTexto = Conversiones::Format(m_desde, formato);
    // Kind 5 has two free dates, so both are shown. The text is also passed to the section's
    // heading, not just to the panel.
    if (m_tipoPeriodo == 5)
        m_fechaTexto += u"  "_s + Conversiones::Format(m_hasta, formato);
    // The open recordsets still hold the rows of the previous period.
    CerrarRecordsets();
    m_cuentas.fill(0);
    m_contado.fill(false);
    m_porEscribir = 0;
    m_escritas = 0;
    m_tipo = GLOB740::PrimerRx;
    PonerEstado(0);
    PonerReloj(true);
    return true;
}

void ExportacionTotales::CerrarRecordsets()
{
    for (Recordset &rs : m_rs) {
        try {
            rs.Close();
        } catch (const ErrorBD &) {
            // Closing goes on whatever the engine says.
        }
    }
}

// The time is checked between steps, so one slow query can overrun it, and with 0 the loop ends
// after a single step. An engine error in any step ends the whole export, not just the current
// period.
void ExportacionTotales::Tick(int Milisegundos)
{
    QElapsedTimer reloj;
    reloj.start();
    try {
        do {
            if (m_estado == 0) {
                if (m_tipo <= GLOB740::UltimoRx) {
                    ContarTipo();
                } else {
                    PonerEstado(1);
                    // Without the run through all periods, the work rests in state 1 with the
                    // timer off until a command arrives.
                    if (!m_todos && !Desatendido) {
                        PonerReloj(false);
                        return;
                    }
                    XporYA();
                }
            } else if (m_estado == 2) {
                if (m_tipo <= GLOB740::UltimoRx)
                    EscribirLinea();
                else
                    FinPeriodo();
            } else {
                if (m_estado == 3)
                    PonerReloj(false);
                return;
            }
        } while (m_corriendo && !m_terminado && reloj.elapsed() < Milisegundos);
    } catch (const ErrorBD &e) {
        PonerReloj(false);
        // Dropping the copy leaves the destination as it was, with the sections of periods already
        // finished.
        DescartarFichero();
        if (!Desatendido)
            GLOB740::MensajeErrorBD(e);
        m_fallo = true;
        Cerrarse();
    }
}

// Opens the rows of one kind, counts them and leaves the recordset open for EscribirLinea, which
// therefore writes in the order fixed here. Kind 16 uses index 0 and kind 21 index 5.
void ExportacionTotales::ContarTipo()
{
    const int k = m_tipo - 16;
    const QString orden =
        m_tipo == 21 ? u" ORDER BY GRUPO, CODI, HORA"_s : u" ORDER BY GRUPO, CODI"_s;
    m_rs[k] = m_db.OpenRecordset(u"SELECT * FROM "_s + GESTTOT::ConsultaTotal(m_tipo) +
                                     u" WHERE LINK = ?"_s + orden,
                                 {m_lista[0]});
    // The columns the lines take, by position from here on.
    static const QString nombres[] = {
        u"GRUPO"_s, u"SECCION"_s, u"CODI"_s, u"HORA"_s, u"IMP"_s, u"SCO"_s, u"PES"_s, u"CON"_s};
    // The array starts out as zeros, and 0 is a valid position, so columns not found must be
    // marked -1 explicitly.
    for (int c = 0; c < 8; ++c)
        m_campos[k][c] = -1;
    for (int i = 0; i < m_rs[k].FieldCount(); ++i) {
        const QString n = m_rs[k].Fields(i).Name();
        for (int c = 0; c < 8; ++c)
            if (m_campos[k][c] < 0 && n.compare(nombres[c], Qt::CaseInsensitive) == 0)
                m_campos[k][c] = i;
    }
    m_cuentas[k] = m_rs[k].Eof() ? 0 : m_rs[k].RecordCount();
    m_contado[k] = true;
    m_porEscribir += m_cuentas[k];
    PonerEstado(0);
    ++m_tipo;
}

// Writes at most one row per call. When the kinds run out, the call writes nothing and leaves
// m_tipo past the last one, which makes the next tick call FinPeriodo.
void ExportacionTotales::EscribirLinea()
{
    const int antes = m_estado;
    m_estado = 4;
    while (m_tipo <= GLOB740::UltimoRx && (!m_rs[m_tipo - 16].isOpen() || m_rs[m_tipo - 16].Eof()))
        ++m_tipo;
    if (m_tipo <= GLOB740::UltimoRx) {
        Recordset &rs = m_rs[m_tipo - 16];
        const auto &campos = m_campos[m_tipo - 16];
        // The argument is an index into the names listed in ContarTipo, from 0 for GRUPO to 7 for
        // CON, so both places must keep the same order. A column the query lacks gives 0.
        const auto v = [&](int c) { return campos[c] < 0 ? 0 : entero(rs.Fields(campos[c])); };
        FicheroExp::FilaTotal f;
        f.Tipo = m_tipo;
        f.Grupo = v(0);
        f.Seccion = v(1);
        f.Codi = v(2);
        f.Hora = v(3);
        f.Imp = v(4);
        f.Sco = v(5);
        f.Pes = v(6);
        f.Con = v(7);
        QString linea;
        if (!FicheroExp::TextoLinea(f, Qtm, linea)) {
            // Neither written nor deleted: the file keeps what it had.
            m_estado = antes;
            // The whole section goes, including rows already written, and the run moves on to the
            // next period; m_fallo stays set, so XportRemoto returns false in the end.
            DescartarFichero();
            m_fallo = true;
            if (!Desatendido)
                Dialogos::MsgBox(GLOB740::CargaTexto(kTextoSinSitio) + u'\n' +
                                     GLOB740::CargaTexto(kTextoFila)
                                         .replace(u"#T"_s, LITERAL::NombreTotal(f.Tipo))
                                         .replace(u"#G"_s, QString::number(f.Grupo))
                                         .replace(u"#C"_s, QString::number(f.Codi)),
                                 Dialogos::vbCritical);
            SaltarPeriodo();
            return;
        }
        // Digits only: one byte each.
        linea += u"\r\n"_s;
        m_fichero->write(linea.toLatin1());
        ++m_escritas;
        rs.MoveNext();
    }
    m_estado = antes;
    emit Cambio();
}

void ExportacionTotales::FinPeriodo()
{
    // Number 0 stands for no deletion. A file failure stops here, while a failed deletion is noted
    // and the list goes on.
    switch (CerrarFichero(Borrar ? m_lista[0] : 0)) {
    case Cierre::FalloFichero:
        FallaFichero(m_todos || Desatendido);
        return;
    case Cierre::FalloBorrado:
        m_fallo = true;
        break;
    case Cierre::Hecho:
        break;
    }
    if (m_lista.size() > 1) {
        QuitarPrimero();
        // A period gone since the list was made is skipped.
        while (!MostrarPeriodo()) {
            if (m_lista.size() <= 1) {
                m_lista.clear();
                break;
            }
            QuitarPrimero();
        }
        if (!m_lista.isEmpty())
            return;
    }
    if (!m_todos && !Desatendido) {
        PonerEstado(6);
        PonerReloj(false);
    } else {
        Cerrarse();
    }
}

// Moves to the next period that can be shown without closing a section. When none is left the
// export ends at once, without the "all done" state that FinPeriodo sets.
void ExportacionTotales::SaltarPeriodo()
{
    while (m_lista.size() > 1) {
        QuitarPrimero();
        if (MostrarPeriodo())
            return;
    }
    Cerrarse();
}

void ExportacionTotales::QuitarPrimero()
{
    if (!m_lista.isEmpty())
        m_lista.removeFirst();
}

bool ExportacionTotales::AbrirFichero()
{
    const QString ruta = RutaDestino(Destino);
    m_fichero.reset();
    // A copy that an export killed after its deletion left goes in place
    // first: it holds that period, and the old sections are read from it.
    // One that stays where it is is never written over.
    if (!ruta.isEmpty() && (TerminarPendientes() || !QFile::exists(RutaTerminada(ruta)))) {
        // The file is rewritten whole into its finished copy, the old
        // sections first: a section reaches it complete or not at all.
        QByteArray antes;
        // A destination that does not exist yet is fine and starts empty. One that exists but
        // cannot be read whole must stop the export, since the rename would replace its old
        // sections with an incomplete copy.
        bool ok = true;
        QFile viejo(ruta);
        if (viejo.exists()) {
            ok = viejo.open(QIODevice::ReadOnly);
            if (ok)
                antes = viejo.readAll();
            ok = ok && viejo.error() == QFileDevice::NoError;
        }
        if (ok) {
            auto f = std::make_unique<QFile>(RutaTerminada(ruta));
            if (f->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                // The copy becomes the destination by renaming, so it must take over the old
                // file's permissions or they would be lost.
                if (viejo.exists())
                    f->setPermissions(viejo.permissions());
                f->write(antes);
                m_fichero = std::move(f);
                m_ruta = ruta;
            }
        }
    }
    // Still null after a bad name, a waiting copy, an unreadable destination or a copy that could
    // not be created.
    if (!m_fichero)
        return false;
    // Each kind is read again from its first row: a second try after a
    // failed write starts the section anew.
    for (Recordset &rs : m_rs)
        if (rs.isOpen() && !rs.Eof())
            rs.MoveFirst();
    m_tipo = GLOB740::PrimerRx;
    m_escritas = 0;
    QString cab;
    for (const QString &l :
         FicheroExp::EscribirCabecera(m_tipoPeriodo, m_descr, m_fechaTexto, m_desde, m_hasta))
        cab += l + u"\r\n"_s;
    m_fichero->write(Cp1252::aBytes(cab));
    return true;
}

// The order matters: sync the copy, delete the period and note the file in one commit, rename,
// then clear the note. Without an open file there is nothing to do and the result is Hecho.
ExportacionTotales::Cierre ExportacionTotales::CerrarFichero(qint32 Periodo)
{
    if (!m_fichero)
        return Cierre::Hecho;
    // A full disk may fail only at the flush of the last bytes or at their
    // sync; the copy must be whole on the disk before the period goes.
    // A write that failed earlier is only told by the error, which closing
    // would clear.
    bool ok = m_fichero->error() == QFileDevice::NoError && m_fichero->flush() &&
              ::fsync(m_fichero->handle()) == 0;
    m_fichero->close();
    const QString terminado = m_fichero->fileName();
    m_fichero.reset();
    if (!ok) {
        QFile::remove(terminado);
        return Cierre::FalloFichero;
    }
    if (Periodo > 0) {
        PonerEstado(5);
        // Closed first, so that none stays open on rows the deletion removes.
        CerrarRecordsets();
        bool hecho = false;
        try {
            Transaccion t;
            GESTTOT::BorrarPeriodo(Periodo, 0, hecho);
            if (hecho) {
                // The note holds the destination's path, from which TerminarPendientes derives the
                // copy's name. It is written before the commit, so a committed deletion has its
                // note.
                m_db.Execute(u"INSERT INTO EXPORTANDO (FICHERO) VALUES (?)"_s, {m_ruta});
                t.CommitTrans();
            }
        } catch (const ErrorBD &) {
            hecho = false;
        }
        if (!hecho) {
            // The period is still in the database, so putting the copy in place would let a later
            // export write the same section twice.
            QFile::remove(terminado);
            return Cierre::FalloBorrado;
        }
    }
    if (!ponerEnSuSitio(terminado, m_ruta)) {
        // With the period deleted, the noted copy waits for the next try.
        if (Periodo <= 0)
            QFile::remove(terminado);
        return Cierre::FalloFichero;
    }
    if (Periodo > 0) {
        try {
            m_db.Execute(u"DELETE FROM EXPORTANDO WHERE FICHERO = ?"_s, {m_ruta});
        } catch (const ErrorBD &) {
            // The note of a copy already in place is cleared next time.
        }
    }
    return Cierre::Hecho;
}

// Removes the copy alone and never touches the destination. It does nothing when no file is open,
// so Tick can call it after an error in any state.
void ExportacionTotales::DescartarFichero()
{
    if (!m_fichero)
        return;
    const QString terminado = m_fichero->fileName();
    m_fichero->close();
    m_fichero.reset();
    QFile::remove(terminado);
}

QString ExportacionTotales::RutaTerminada(const QString &Ruta)
{
    // The suffix follows the extension: "MAYO.EXP" gives "MAYO.EXP.exportando" in the same folder.
    return Ruta + u".exportando"_s;
}

// Being static, it opens its own connection. The names are read out in full before any note is
// deleted, and a copy that cannot be renamed keeps its note without holding up the others.
bool ExportacionTotales::TerminarPendientes()
{
    bool todos = true;
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        QStringList ficheros;
        {
            Recordset rs = db.OpenRecordset(u"SELECT DISTINCT FICHERO FROM EXPORTANDO"_s);
            for (; !rs.Eof(); rs.MoveNext())
                ficheros << rs[0].toString();
        }
        for (const QString &f : std::as_const(ficheros)) {
            // No copy: it was put in place before the note could go.
            const QString terminado = RutaTerminada(f);
            if (QFile::exists(terminado) && !ponerEnSuSitio(terminado, f)) {
                todos = false;
                continue;
            }
            db.Execute(u"DELETE FROM EXPORTANDO WHERE FICHERO = ?"_s, {f});
        }
    } catch (const ErrorBD &) {
        return false;
    }
    return todos;
}

void ExportacionTotales::FallaFichero(bool Seguir)
{
    Mensaje(10428);
    PonerEstado(1);
    emit EnfocarDestino();
    // Seguir arrives as an argument because the flag it may come from is cleared here.
    m_todos = false;
    PonerReloj(false);
    if (Seguir) {
        m_fallo = true;
        Cerrarse();
    }
}

// In state 1 this opens the file and starts writing; in state 3 it goes on with the same file at
// the next unwritten row. While counting it just asks for the focus, and in the remaining states
// it does nothing.
void ExportacionTotales::XporYA()
{
    switch (m_estado) {
    case 0:
        emit EnfocarDestino();
        break;
    case 1: {
        const bool seguir = m_todos || Desatendido;
        if (AbrirFichero()) {
            PonerEstado(2);
            PonerReloj(true);
        } else {
            FallaFichero(seguir);
        }
        break;
    }
    case 3:
        PonerEstado(2);
        PonerReloj(true);
        break;
    default:
        break;
    }
}

void ExportacionTotales::TodosOK()
{
    // The run through all periods is turned on from state 1 alone. From state 3 the held period
    // resumes with the flag off, so the next period waits again once counted.
    m_todos = m_estado == 1;
    if (m_estado <= 3)
        XporYA();
}

// While writing, the first call holds the export; a second one, in state 3, ends it. The file
// stays open then, and Cerrar puts it in place with the rows it has.
void ExportacionTotales::TodosKO()
{
    if (m_estado == 2)
        PonerEstado(3);
    else
        Cerrarse();
}

void ExportacionTotales::Cancelar()
{
    if (m_estado == 2) {
        PonerEstado(3);
        return;
    }
    // Called without a period number, so a held section that is given up goes into the file but
    // its period is not deleted, even with Borrar set.
    if (m_estado == 3 && CerrarFichero() != Cierre::Hecho)
        Mensaje(10428);
    SaltarPeriodo();
}

void ExportacionTotales::Cerrar()
{
    PonerReloj(false);
    // As in Cancelar, no period is deleted, because the section may be incomplete. A second call
    // finds no file open.
    if (m_fichero && CerrarFichero() != Cierre::Hecho)
        Mensaje(10428);
    CerrarRecordsets();
}

void ExportacionTotales::Cerrarse()
{
    PonerReloj(false);
    // Set before Terminar is emitted, so its listeners already see the export as ended; it also
    // ends the loops of Tick and XportRemoto.
    m_terminado = true;
    emit Terminar();
}

void ExportacionTotales::Mensaje(int Texto)
{
    if (!Desatendido)
        Dialogos::MsgBox(GLOB740::CargaTexto(Texto), Dialogos::vbCritical);
}
