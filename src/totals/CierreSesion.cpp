#include "CierreSesion.h"

#include "GestCommIf.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Ini.h"
#include "Glob740Marcas.h"
#include "Glob740Textos.h"
#include "HorarioComercial.h"
#include "Periodos.h"
#include "Totales.h"
#include "Utiles.h"
#include "db/DBEngine.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace GESTTOT {

namespace {

// The start given to a received kind whose interval has none.
const QDateTime kSinComienzo(QDate(2000, 1, 1), QTime(0, 0));

// A memorizing that cannot go on; what failed has been reported already.
struct Fallo
{
};

BaseDatos base()
{
    return DBEngine::OpenDatabase(GLOB740::RutaBD);
}

// A group's timetable as the deduction takes it. A timetable with no open
// day (none written, or seven closed days, as a group made in the group
// editor has) is no timetable: the settings' hours apply, not seven closed
// days that would make every session of the group a period of kind 5.
std::optional<Horario> horarioDe(const QVariant &Texto)
{
    const Horario h = LeerHorario(Utiles::VarTexto(Texto));
    for (const std::optional<Franja> &dia : h)
        if (dia)
            return h;
    return std::nullopt;
}

// The ACUM2 to ACUM4 marks of period Link.
std::array<bool, 3> marcas(BaseDatos &db, qint32 Link)
{
    Recordset rs =
        db.OpenRecordset(u"SELECT ACUM2, ACUM3, ACUM4 FROM COLUMNA WHERE LINK = ?"_s, {Link});
    if (rs.Eof())
        return {false, false, false};
    return {rs[u"ACUM2"].toBool(), rs[u"ACUM3"].toBool(), rs[u"ACUM4"].toBool()};
}

} // namespace

// A received (group, kind) as Sesiones holds it.
struct CierreSesion::Recibida
{
    int Grupo = 0;
    int Tipo = 0;
    QDateTime Desde; // invalid when empty
    QDateTime Hasta;
    std::optional<Horario> Horas;
};

// A period being memorized into and the received (group, kind) pairs it
// takes. Existia: it was there before this memorizing; Descr: the text of
// Descrip for it.
struct CierreSesion::Destino
{
    qint32 Link = 0;
    bool Existia = false;
    QString Descr;
    QList<std::pair<int, int>> Pares;
};

CierreSesion::CierreSesion(VistaCierre *Vista)
    : m_vista(Vista ? Vista : &m_nula)
{}

void CierreSesion::Cargar()
{
    OverWr = true;
    TodoAUno = true;
    const int e = GLOB740::EstadoSesion;
    ListaPeriodos p;
    LaSesion(false, p, e);
    if (GLOB740::EstadoSesion == 0 && e != 0)
        LaSesion(false, p, 0);
}

void CierreSesion::LaSesion(bool Memorizar, ListaPeriodos &Periodos, int Estado)
{
    Periodos.reset();
    const int cur = GLOB740::EstadoSesion;
    const bool aceptada = Estado == cur || (cur == 0 && Estado == 1) ||
                          (cur == 1 && (Estado == 2 || Estado == 0)) || (cur == 2 && Estado == 0);
    if (!aceptada)
        return;

    bool ok = true;
    qint32 link = 0;
    if (cur == 2 && Estado == 0 && Memorizar) {
        if (TodoAUno) {
            CerrarLaSesionAUna(ok, link);
        } else {
            CerrarLaSesionSepara(Periodos);
            ok = Periodos.has_value();
        }
    }
    // A failed memorizing keeps the received totals: with state 0 the next
    // reception would delete the inbox they are still in.
    if (ok) {
        if (TodoAUno)
            Periodos = QList<qint32>{link};
        GLOB740::EstadoSesion = qint16(Estado);
        GLOB740::GrabarIni();
    } else {
        Periodos.reset();
    }
    refrescar();
    if (GestCommIf *g = GestCommIf::Actual(); g && g->Cargado())
        g->LaSesion(false, GLOB740::EstadoSesion);
}

void CierreSesion::refrescar()
{
    const bool llena = GLOB740::EstadoSesion == 2;
    m_vista->Bandeja(llena);
    if (!llena)
        return;
    try {
        AnalizarScratch();
    } catch (const ErrorBD &e) {
        // The state stays: nothing is known about the inbox.
        m_vista->Estado(QString());
        GLOB740::MensajeErrorBD(e);
        return;
    }
    if (Intervalos.isEmpty()) {
        // Nothing was received after all; saved by the next transition.
        GLOB740::EstadoSesion = 0;
        m_vista->Bandeja(false);
        return;
    }
    int tipo = 5;
    QDateTime desde, hasta;
    IntervaloDominante(tipo, desde, hasta);
    m_vista->Periodo(DescribirPeriodo(tipo, desde, hasta));
}

QList<CierreSesion::Recibida> CierreSesion::recibidas() const
{
    QList<Recibida> lista;
    BaseDatos db = base();
    Recordset rs = db.OpenRecordset(
        u"SELECT Sesiones.*, GRUPOS.HORARIO AS HORARIO FROM Sesiones LEFT JOIN GRUPOS "
        "ON Sesiones.CODGPO = GRUPOS.CODGPO ORDER BY Sesiones.CODGPO"_s);
    for (; !rs.Eof(); rs.MoveNext()) {
        for (int k = GLOB740::PrimerRx; k <= GLOB740::UltimoRx; ++k) {
            if (!rs[ColumnaSesion(k)].toBool())
                continue;
            // A reception that emptied the inbox and then failed leaves the
            // flag with no end of interval: nothing to analyse or memorize.
            const QVariant hasta = rs[ColumnaHasta(k)].Value();
            if (hasta.isNull())
                continue;
            const QVariant desde = rs[ColumnaDesde(k)].Value();
            lista << Recibida{rs[u"CODGPO"].toInt(),
                              k,
                              desde.isNull() ? QDateTime() : desde.toDateTime(),
                              hasta.toDateTime(),
                              horarioDe(rs[u"HORARIO"].Value())};
        }
    }
    return lista;
}

void CierreSesion::AnalizarScratch()
{
    m_vista->Estado(GLOB740::CargaTexto(10303));
    ListaSesiones.clear();
    Intervalos.clear();
    const QList<Recibida> recibidos = recibidas();
    BaseDatos db = base();
    for (const Recibida &r : recibidos) {
        QDateTime desde = r.Desde;
        if (!desde.isValid()) {
            desde = kSinComienzo;
            db.Execute(u"UPDATE Sesiones SET %1 = ? WHERE CODGPO = ?"_s.arg(ColumnaDesde(r.Tipo)),
                       {desde, r.Grupo});
        }
        QDateTime hasta = r.Hasta;
        int tipo = 5;
        DeducirTipoPeriodo(tipo, desde, hasta, r.Horas);
        ListaSesiones << EntradaSesion{r.Grupo, r.Tipo, tipo, desde, hasta};
    }
    AgruparIntervalos();
    m_vista->Estado(QString());
}

void CierreSesion::AgruparIntervalos()
{
    const auto antes = [](const EntradaSesion &a, const EntradaSesion &b) {
        return std::tie(a.TipoPeriodo, a.Desde, a.Hasta) <
               std::tie(b.TipoPeriodo, b.Desde, b.Hasta);
    };
    // An exchange sort, as the entries have always been listed: each later
    // entry that orders before entry i is swapped with it.
    for (qsizetype i = 0; i < ListaSesiones.size(); ++i)
        for (qsizetype j = i + 1; j < ListaSesiones.size(); ++j)
            if (antes(ListaSesiones[j], ListaSesiones[i]))
                std::swap(ListaSesiones[i], ListaSesiones[j]);
    Intervalos.clear();
    for (const EntradaSesion &e : std::as_const(ListaSesiones)) {
        if (!Intervalos.isEmpty()) {
            IntervaloSesion &u = Intervalos.last();
            if (u.Tipo == e.TipoPeriodo && u.Desde == e.Desde && u.Hasta == e.Hasta) {
                ++u.Cuenta;
                continue;
            }
        }
        Intervalos << IntervaloSesion{e.TipoPeriodo, e.Desde, e.Hasta, 1};
    }
}

void CierreSesion::IntervaloDominante(int &Tipo, QDateTime &Desde, QDateTime &Hasta)
{
    if (Intervalos.isEmpty())
        return;
    qsizetype mejor = 0;
    for (qsizetype i = 1; i < Intervalos.size(); ++i)
        if (Intervalos[i].Cuenta > Intervalos[mejor].Cuenta)
            mejor = i;
    IntervaloElegido = int(mejor);
    Tipo = Intervalos[mejor].Tipo;
    Desde = Intervalos[mejor].Desde;
    Hasta = Intervalos[mejor].Hasta;
}

void CierreSesion::memorizar(const QList<Destino> &Destinos)
{
    BaseDatos db = base();
    for (const Destino &d : Destinos) {
        // What the period was accumulated into: a take-back that did not
        // happen where a mark says it should have is a failed one.
        const std::array<bool, 3> antes = marcas(db, d.Link);
        bool semana = false, mes = false, anno = false;
        int stock = 0;
        DesacumularTodo(d.Link, semana, mes, anno, stock);
        if (semana != antes[0] || mes != antes[1] || anno != antes[2])
            throw Fallo{};
        if (d.Existia && OverWr) {
            // Only the groups and kinds memorized now: rows other groups
            // left in this period earlier stay.
            for (const auto &[grupo, tipo] : d.Pares)
                BorrarTotales(d.Link, grupo, tipo);
            db.Execute(u"UPDATE COLUMNA SET DESCR = ? WHERE LINK = ?"_s, {d.Descr, d.Link});
        }
        for (const auto &[grupo, tipo] : d.Pares) {
            Avanzar(MoverBandeja(grupo, tipo, d.Link));
            // Memorized: in the same commit as the period, so a closing
            // repeated because the settings never said the session was
            // closed (a kill, a file that cannot be written) finds nothing.
            db.Execute(u"UPDATE Sesiones SET %1 = 0 WHERE CODGPO = ?"_s.arg(ColumnaSesion(tipo)),
                       {grupo});
        }
        const bool s = semana, m = mes, a = anno;
        AcumularTodo(d.Link, semana, mes, anno, stock);
        if (semana != s || mes != m || anno != a)
            throw Fallo{};
    }
}

CierreSesion::Destino CierreSesion::destino(int Tipo, QDateTime Desde, QDateTime Hasta) const
{
    Destino d;
    d.Descr = GLOB740::ExpandirMacros(Descrip, Desde.date());
    QString actual;
    d.Link = BuscarPeriodo(Tipo, Desde, Hasta, actual);
    d.Existia = d.Link >= 1;
    // An entry whose period cannot be made is not dropped: the whole
    // memorizing fails and the inbox stays.
    if (!d.Existia && (d.Link = NuevoPeriodo(Tipo, Desde, Hasta, true, d.Descr)) < 0)
        throw Fallo{};
    return d;
}

bool CierreSesion::memorizarRecibidas(const Reparto &Repartir)
{
    bool ok = false;
    try {
        const QList<Recibida> recibidos = recibidas();
        TotalFilas = ContarBandeja();
        FilasHechas = 0;
        m_vista->Progreso(0);
        m_vista->Estado(GLOB740::CargaTexto(10304));
        Transaccion t;
        memorizar(Repartir(recibidos));
        t.CommitTrans();
        ok = true;
        m_vista->Estado(GLOB740::CargaTexto(10306));
    } catch (const ErrorBD &e) {
        m_vista->Estado(QString());
        GLOB740::MensajeErrorBD(e);
    } catch (const Fallo &) {
        m_vista->Estado(QString());
    }
    m_vista->Progreso(-1);
    return ok;
}

void CierreSesion::CerrarLaSesionAUna(bool &Ok, qint32 &Link)
{
    Ok = false;
    Link = 0;
    if (!TodoAUno || IntervaloElegido < 0 || IntervaloElegido >= Intervalos.size())
        return;
    const IntervaloSesion iv = Intervalos[IntervaloElegido];
    qint32 link = 0;
    Ok = memorizarRecibidas([&](const QList<Recibida> &recibidos) {
        Destino d = destino(iv.Tipo, iv.Desde, iv.Hasta);
        for (const Recibida &r : recibidos)
            d.Pares << std::pair{r.Grupo, r.Tipo};
        link = d.Link;
        return QList<Destino>{d};
    });
    if (Ok)
        Link = link;
}

void CierreSesion::CerrarLaSesionSepara(ListaPeriodos &Periodos)
{
    QList<qint32> lista;
    const bool ok = memorizarRecibidas([&](const QList<Recibida> &recibidos) {
        QList<Destino> destinos;
        for (const Recibida &r : recibidos) {
            QDateTime desde = r.Desde.isValid() ? r.Desde : kSinComienzo;
            QDateTime hasta = r.Hasta;
            int tipo = 5;
            DeducirTipoPeriodo(tipo, desde, hasta, r.Horas);
            const Destino d = destino(tipo, desde, hasta);
            auto hay = std::find_if(destinos.begin(), destinos.end(), [&d](const Destino &x) {
                return x.Link == d.Link;
            });
            if (hay == destinos.end())
                hay = destinos.insert(destinos.end(), d);
            hay->Pares << std::pair{r.Grupo, r.Tipo};
            lista << d.Link;
        }
        return destinos;
    });
    Periodos.reset();
    if (ok)
        Periodos = lista.isEmpty() ? QList<qint32>{0} : lista;
}

qint64 CierreSesion::MoverBandeja(int Grupo, int Tipo, qint32 Link)
{
    const QString tabla = TablaTotal(Tipo);
    if (tabla.isEmpty())
        return 0;
    const QString clave = Tipo == 21 ? u"GRUPO, CODI, HORA"_s : u"GRUPO, CODI"_s;
    // Replacing copies the counters; adding counts a Null destination
    // counter as 0, and a Null source counter leaves the sum Null.
    const QString cambio =
        OverWr ? u"CON = excluded.CON, PES = excluded.PES, IMP = excluded.IMP, SCO = excluded.SCO"_s
               : u"CON = coalesce(CON, 0) + excluded.CON, PES = coalesce(PES, 0) + excluded.PES, "
                 "IMP = coalesce(IMP, 0) + excluded.IMP, SCO = coalesce(SCO, 0) + excluded.SCO"_s;
    BaseDatos db = base();
    return db.Execute(u"INSERT INTO %1 (LINK, %2, CON, PES, IMP, SCO) SELECT ?, %2, CON, PES, IMP, "
                      "SCO FROM %1 WHERE LINK = 0 AND GRUPO = ? ON CONFLICT (LINK, %2) DO UPDATE "
                      "SET %3"_s.arg(tabla, clave, cambio),
                      {Link, Grupo});
}

qint64 CierreSesion::ContarBandeja()
{
    qint64 n = 0;
    BaseDatos db = base();
    for (const Recibida &r : recibidas()) {
        Recordset rs = db.OpenRecordset(
            u"SELECT COUNT(*) FROM %1 WHERE LINK = 0 AND GRUPO = ?"_s.arg(TablaTotal(r.Tipo)),
            {r.Grupo});
        n += rs.Fields(0).toLongLong();
    }
    return n;
}

void CierreSesion::Avanzar(qint64 Filas)
{
    FilasHechas += Filas;
    m_vista->Progreso(TotalFilas > 0 ? int(FilasHechas * 100 / TotalFilas) : 100);
}

} // namespace GESTTOT
