#include "OperacionesPeriodos.h"

#include "Dialogos.h"
#include "FicheroExp.h"
#include "Glob740Almacenes.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Periodos.h"
#include "TablaAbierta.h"
#include "Totales.h"
#include "db/DBEngine.h"

using namespace Qt::StringLiterals;

namespace GESTTOT {

namespace {

QString marca(int Tipo)
{
    return u"ACUM"_s + QString::number(Tipo);
}

// Positions Rs (COLUMNA on index LINK) on period Link; false when gone.
bool situar(Recordset &Rs, qint32 Link)
{
    Rs.Seek(u"=", Link);
    return !Rs.NoMatch();
}

} // namespace

int EstadoAcumulado(qint32 Link, const QDateTime &F1, const QDateTime &FF, int Tipo)
{
    QDateTime d1 = F1, d2;
    LimitesPeriodo(Tipo, d1, d2);
    TablaAbierta t(u"COLUMNA"_s, u"INTV"_s);
    Recordset &rs = t.rs();
    const QString campo = marca(Tipo);
    for (int j = 1; j <= 5; ++j) {
        if (j >= Tipo && j != 5)
            continue;
        // The periods of kind j that start within the containing period.
        // Only kind j: reading on into the next kind would take in periods
        // of any date, depending on whether a later one of kind j exists.
        rs.Seek(u">=", j, d1);
        if (rs.NoMatch())
            continue;
        for (; !rs.Eof() && rs[u"TIPO"].toInt() == j; rs.MoveNext()) {
            const QDateTime desde = rs[u"FECHA1"].toDateTime();
            if (desde >= d2)
                break;
            const QDateTime hasta = rs[u"FECHAF"].toDateTime();
            // Periods that only touch do not overlap.
            const bool solapa = (F1 <= desde && desde < FF) || (desde < F1 && F1 < hasta);
            if (solapa && rs[campo].toBool())
                return rs[u"LINK"].toLongLong() == Link ? 2 : 1;
        }
    }
    return 0;
}

void OperacionesPeriodos::espera(bool activa)
{
    if (activa == m_espera)
        return;
    m_espera = activa;
    if (Espera)
        Espera(activa);
}

void OperacionesPeriodos::fallo(const ErrorBD &e, bool &Result)
{
    espera(false);
    GLOB740::MensajeErrorBD(e);
    Result = false;
}

bool OperacionesPeriodos::sinSeleccion(bool Silencio, const QList<qint32> &Links, bool &Result)
{
    if (!Links.isEmpty())
        return false;
    if (!Silencio)
        Dialogos::MsgBox(GLOB740::CargaTexto(10345), Dialogos::vbExclamation);
    Result = false;
    return true;
}

Dialogos::Contestacion OperacionesPeriodos::preguntar(const Dialogos::Peticion &p)
{
    const bool antes = m_espera;
    espera(false);
    const Dialogos::Contestacion r = Dialogos::preguntar(p);
    espera(antes);
    return r;
}

int OperacionesPeriodos::preguntar(const QString &texto, int estilo)
{
    Dialogos::Peticion p;
    p.clase = Dialogos::kMsgBox;
    p.texto = texto;
    p.estilo = estilo;
    return preguntar(p).boton;
}

bool OperacionesPeriodos::decidirNoProcesable()
{
    Dialogos::Peticion p;
    p.clase = kNoStkBleDecide;
    p.texto = GLOB740::CargaTexto(8901) + u'\n' + GLOB740::CargaTexto(8902) + u'\n' +
              GLOB740::CargaTexto(8903);
    p.estilo = Dialogos::vbOKCancel + Dialogos::vbExclamation;
    p.opciones = {GLOB740::CargaTexto(8905), GLOB740::CargaTexto(8906)};
    return preguntar(p).boton == Dialogos::vbOK;
}

void OperacionesPeriodos::AcumularEn(bool Silencio,
                                     int Tipo,
                                     const QList<qint32> &Links,
                                     bool &Result)
{
    Result = true;
    try {
        // Held open for the whole loop, so the shared database stays open.
        TablaAbierta intv(u"COLUMNA"_s, u"INTV"_s);
        TablaAbierta t(u"COLUMNA"_s, u"LINK"_s);
        Recordset &rs = t.rs();
        espera(true);
        for (qint32 link : Links) {
            if (!situar(rs, link))
                continue;
            const int e =
                EstadoAcumulado(link, rs[u"FECHA1"].toDateTime(), rs[u"FECHAF"].toDateTime(), Tipo);
            if (e == 2) {
                if (!Silencio)
                    preguntar(GLOB740::CargaTexto(10311), Dialogos::vbCritical);
                continue;
            }
            if (e == 1 && !Silencio &&
                preguntar(GLOB740::CargaTexto(10312),
                          Dialogos::vbYesNo + Dialogos::vbExclamation) != Dialogos::vbYes)
                continue;
            // The question may have let other work move the table.
            if (!situar(rs, link))
                continue;
            const bool ok = AcumularPeriodo(Tipo, rs);
            Result = Result && ok;
        }
    } catch (const ErrorBD &e) {
        fallo(e, Result);
    }
    espera(false);
}

void OperacionesPeriodos::DesacumularDe(int Tipo, const QList<qint32> &Links, bool &Result)
{
    Result = true;
    try {
        TablaAbierta t(u"COLUMNA"_s, u"LINK"_s);
        Recordset &rs = t.rs();
        espera(true);
        for (qint32 link : Links) {
            if (situar(rs, link))
                Result = DesacumularPeriodo(Tipo, rs);
        }
    } catch (const ErrorBD &e) {
        fallo(e, Result);
    }
    espera(false);
}

int OperacionesPeriodos::SumarSelec(bool Silencio, const QList<qint32> &Links, bool &Result)
{
    Result = true;
    if (sinSeleccion(Silencio, Links, Result))
        return 0;
    int tipo = 0;
    try {
        TablaAbierta intv(u"COLUMNA"_s, u"INTV"_s);
        DestinoSuma d;
        {
            TablaAbierta t(u"COLUMNA"_s, u"LINK"_s);
            Recordset &rs = t.rs();
            for (qint32 link : Links) {
                if (!situar(rs, link))
                    continue;
                const QDateTime desde = rs[u"FECHA1"].toDateTime();
                const QDateTime hasta = rs[u"FECHAF"].toDateTime();
                if (!d.Desde.isValid() || desde < d.Desde)
                    d.Desde = desde;
                if (!d.Hasta.isValid() || hasta > d.Hasta)
                    d.Hasta = hasta;
            }
        }
        if (!d.Desde.isValid() || !d.Hasta.isValid()) {
            Result = false;
            return 0;
        }
        // A kind 1 to 4 only when the span is that whole period: a few days
        // taken for their week would hold them twice once the days are
        // accumulated into the real week.
        d.Tipo = FicheroExp::TipoDeLimites(d.Desde, d.Hasta);
        d.Link = BuscarPeriodo(d.Tipo, d.Desde, d.Hasta, d.Descr);
        if (!Silencio && (!ConfirmarSuma || !ConfirmarSuma(d)))
            return 0;
        // A missing destination is made in the sum's own commit: a sum
        // that fails or is cut short leaves no empty period. One that
        // cannot be made ends the sum: nothing is written under an invalid
        // number.
        Transaccion tr;
        if (d.Link < 1) {
            QDateTime desde = d.Desde, hasta = d.Hasta;
            d.Link = NuevoPeriodo(d.Tipo, desde, hasta, false, d.Descr);
            if (d.Link < 1) {
                Result = false;
                return 0;
            }
        }
        tipo = d.Tipo;
        espera(true);
        for (qint32 link : Links) {
            if (link == d.Link)
                continue;
            AcumularTotales(d.Link, link, Result);
            if (!Result)
                break;
        }
        if (Result)
            tr.CommitTrans();
    } catch (const ErrorBD &e) {
        fallo(e, Result);
    }
    espera(false);
    return tipo;
}

bool OperacionesPeriodos::StockSelec(bool Silencio,
                                     bool Deshacer,
                                     const QList<qint32> &Links,
                                     bool &Result)
{
    Result = true;
    if (sinSeleccion(Silencio, Links, Result))
        return false;
    if (!Silencio) {
        const QString q = Deshacer ? GLOB740::CargaTexto(10348) + GLOB740::CargaTexto(10349)
                                   : GLOB740::CargaTexto(10346) + GLOB740::CargaTexto(10347);
        if (Dialogos::MsgBox(q + u'\n' + GLOB740::CargaTexto(10350),
                             Dialogos::vbOKCancel + Dialogos::vbExclamation) != Dialogos::vbOK)
            return false;
    }
    const qint16 signo = Deshacer ? -1 : 1;
    DescuentoVentas *const almacenes = GLOB740::LosAlmacenes;
    try {
        TablaAbierta t(u"COLUMNA"_s, u"LINK"_s);
        Recordset &rs = t.rs();
        espera(true);
        for (qint32 link : Links) {
            if (!situar(rs, link))
                continue;
            if (rs[u"stkABLE"].toBool()) {
                Result = almacenes && almacenes->DescontarVenta(link, signo);
                continue;
            }
            if (Silencio) {
                Result = false;
                continue;
            }
            // Without warehouses there is nothing to ask about.
            if (!almacenes || !decidirNoProcesable())
                continue;
            // Processing it anyway marks it for stock, together with the
            // stock change: a refused change leaves it unmarked.
            Transaccion tr;
            if (!situar(rs, link))
                continue;
            rs.Edit();
            rs[u"stkABLE"] = true;
            rs.Update();
            Result = almacenes->DescontarVenta(link, signo);
            if (Result)
                tr.CommitTrans();
        }
    } catch (const ErrorBD &e) {
        fallo(e, Result);
    }
    espera(false);
    return true;
}

} // namespace GESTTOT
