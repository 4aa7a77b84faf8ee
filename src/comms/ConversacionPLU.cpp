// PLU tasks: the PLU and prices-only records of the section's rows, the
// deletions the group still owes, the full renewal of a VRN group against
// the PLUs its scales hold, the listing of a scale's PLUs, offer prices, and
// the marks in Cross that the acknowledgements keep.
//
// Marks and offer flags change only when a device acknowledged the record:
// a record that never got through leaves everything as it was, so it goes
// again at the retry.

#include "ConversacionPLU.h"

#include "Glob740Base.h"
#include "Glob740Cross.h"
#include "Utiles.h"
#include "combzIP.h"
#include "db/DBEngine.h"

#include <QTimer>

#include <cmath>

namespace {

// One more than the largest PLU code: the scale holds no further PLU.
constexpr qint32 SinMasPLUs = 10000000;

qint32 codigoFila(const TareaCom &t)
{
    return qint32(t.Datos[u"CODPLU"].toLongLong());
}

bool esKLD(const TareaCom &t)
{
    return t.TipoGrupo == 1 || t.TipoGrupo == 4;
}

} // namespace

void ConversacionPLU::Trama(int i, int c, combzIP &e)
{
    TareaCom &t = tarea(i);
    const auto numero = [](qint64 n) { return Utiles::PadCeros(n, 7).toLatin1(); };
    if (t.Tarea == 24) {
        e.Enviar(0, 101, numero(t.Desde));
        return;
    }
    switch (t.Paso) {
    case 1:
    case 11:
        // A PLU whose record cannot be made is passed over; the task goes on
        // with the next one and ends interrupted.
        for (;;) {
            if (const std::optional<QByteArray> r = RegistroDeFila(i)) {
                if (t.TipoGrupo == 2)
                    e.Enviar(t.Direccion, 32, *r);
                else if (t.TipoGrupo == 3)
                    e.Enviar(t.Direcciones.value(t.EquipoActual), 4003, *r);
                else
                    e.Enviar(0, t.Tarea == 11 && t.Paso == 1 ? 101 : 100, *r);
                return;
            }
            ++t.PLUsNoEnviados;
            Avanzar(i);
            if (m_ctx.TareaAcabada(i) || (t.Paso != 1 && t.Paso != 11)) {
                m_ctx.SiguienteTrama(i, c);
                return;
            }
            m_ctx.MostrarProgreso(i);
        }
    case 2:
        e.Enviar(0, 120, numero(t.Datos[u"plu"].toLongLong()));
        break;
    case 10:
        e.Enviar(0, 101, numero(t.Desde));
        break;
    case 12:
        e.Enviar(0, 120, numero(t.Desde));
        break;
    default:
        break;
    }
}

// The record of the current row for the task: the PLU record, or at step 1
// of kind 11 the prices-only one; none when a value does not fit.
std::optional<QByteArray> ConversacionPLU::RegistroDeFila(int i)
{
    TareaCom &t = tarea(i);
    t.OfertaAlAcusar = AccionOferta::Ninguna;
    const PLU plu = t.ColumnasDatos ? PLU::DeFila(t.Datos, *t.ColumnasDatos) : PLU::DeFila(t.Datos);
    const std::optional<PreciosRegistro> precios = PreciosPLU(i, plu);
    if (!precios)
        return std::nullopt;
    if (t.Tarea == 11 && t.Paso == 1 && t.TipoGrupo != 2)
        return RegistroPrecios(plu, *precios);
    return RegistroPLU(t.TipoGrupo, plu, *precios);
}

// The prices of the PLU for the task's group: its offer's while one is in
// force, else the tariff's. What the record's acknowledgement is to do to
// the offer row goes in the task. None when the tariff is not one of 0-7.
std::optional<PreciosRegistro> ConversacionPLU::PreciosPLU(int i, const PLU &plu)
{
    TareaCom &t = tarea(i);
    bool usarTarifa = true;
    PreciosRegistro precios{};
    if (const OfertaPLU *o = t.Ofertas.Buscar(plu.Seccion, plu.CodPLU)) {
        usarTarifa = EstadoOferta(o->inicio, o->fin) != 0 || o->borrado;
        if (o->borrado)
            t.OfertaAlAcusar = AccionOferta::Borrar;
        else if (o->enviado && usarTarifa)
            t.OfertaAlAcusar = AccionOferta::NoEnviada;
        else if (!usarTarifa && !o->enviado)
            t.OfertaAlAcusar = AccionOferta::Enviada;
        if (!usarTarifa)
            precios = o->precios;
        t.PreciosOferta = o->precios;
    }
    if (usarTarifa) {
        if (t.Tarifa < 0 || t.Tarifa >= PLU::NumTarifas)
            return std::nullopt;
        for (int k = 0; k < 3; ++k)
            precios[k] = plu.Precio(k, t.Tarifa);
    }
    return precios;
}

// The offer row of the acknowledged PLU takes the change its record called
// for.
void ConversacionPLU::AplicarOferta(int i)
{
    TareaCom &t = tarea(i);
    const int accion = t.OfertaAlAcusar;
    t.OfertaAlAcusar = AccionOferta::Ninguna;
    if (accion == AccionOferta::Ninguna || t.FinDatos())
        return;
    const MarcaPLU::Accion a = accion == AccionOferta::Borrar    ? MarcaPLU::OfertaBorrada
                               : accion == AccionOferta::Enviada ? MarcaPLU::OfertaEnviada
                                                                 : MarcaPLU::OfertaNoEnviada;
    AnotarMarca(a, t.CodGrupo, t.Datos[u"SECCION"].toInt(), codigoFila(t), t.PreciosOferta);
}

// A device acknowledged the record of the task's step.
void ConversacionPLU::AnotarCross(int i)
{
    TareaCom &t = tarea(i);
    switch (t.Paso) {
    case 1:
    case 11:
        if (t.FinDatos())
            return;
        AplicarOferta(i);
        // Prices alone leave the PLU's other changes still to be sent.
        if (t.Tarea != 11)
            AnotarMarca(MarcaPLU::Retenida, t.CodGrupo, t.Seccion, codigoFila(t));
        break;
    case 2:
        if (!t.FinDatos())
            AnotarMarca(MarcaPLU::SinMarca,
                        t.Datos[u"Grupo"].toInt(),
                        t.Datos[u"Secc"].toInt(),
                        qint32(t.Datos[u"plu"].toLongLong()));
        break;
    case 12:
        AnotarMarca(MarcaPLU::SinMarca, t.CodGrupo, t.Seccion, t.Desde);
        break;
    default:
        break;
    }
}

void ConversacionPLU::AnotarMarca(
    MarcaPLU::Accion accion, int grupo, int seccion, qint32 plu, const PreciosRegistro &precios)
{
    m_marcasPLU.push_back({accion, grupo, seccion, plu, precios});
    if (m_marcasPLU.size() >= 500)
        GuardarMarcas();
    else
        ProgramarMarcas();
}

// The gathered marks are written a moment later.
void ConversacionPLU::ProgramarMarcas()
{
    if (m_marcasProgramadas)
        return;
    m_marcasProgramadas = true;
    QTimer::singleShot(100, &m_vida, [this] {
        m_marcasProgramadas = false;
        GuardarMarcas();
    });
}

// Writes the gathered marks in one transaction. Should the database fail,
// they are lost: those PLUs count as changed and simply go again. While a
// long transaction is open they wait in memory for it to end.
void ConversacionPLU::GuardarMarcas()
{
    if (m_marcasPLU.empty())
        return;
    if (TransaccionLarga::Abierta()) {
        ProgramarMarcas();
        return;
    }
    std::vector<MarcaPLU> marcas;
    marcas.swap(m_marcasPLU);
    Recordset cross;
    try {
        GLOB740::AbrirTabla(cross, QStringLiteral("Cross"), QStringLiteral("CrossKey"));
        Transaccion tr;
        // There is one of these for every PLU a send gets through: they go
        // together, before any later mark removed from Cross (the offer
        // marks are on another table).
        std::vector<GLOB740::MarcaCross> retenidas;
        const auto retener = [&retenidas] {
            GLOB740::RetenerCross(GLOB740::LaBase, retenidas);
            retenidas.clear();
        };
        for (const MarcaPLU &m : marcas) {
            if (m.accion == MarcaPLU::SinMarca)
                retener();
            switch (m.accion) {
            case MarcaPLU::Retenida:
                retenidas.push_back({m.grupo, m.seccion, m.plu});
                break;
            case MarcaPLU::SinMarca:
                cross.Seek(u"=", m.seccion, m.plu, m.grupo);
                if (!cross.NoMatch())
                    cross.Delete();
                break;
            case MarcaPLU::OfertaBorrada:
                GLOB740::LaBase.Execute(
                    QStringLiteral("DELETE FROM OFERTAS WHERE GRUPO=? AND SECCION=? AND CODIGO=?"
                                   " AND coalesce(borrado, 0)<>0"),
                    {m.grupo, m.seccion, m.plu});
                break;
            case MarcaPLU::OfertaNoEnviada:
                GLOB740::LaBase.Execute(
                    QStringLiteral("UPDATE OFERTAS SET Enviado=? WHERE GRUPO=? AND SECCION=?"
                                   " AND CODIGO=? AND coalesce(Enviado, 0)<>0"),
                    {false, m.grupo, m.seccion, m.plu});
                break;
            case MarcaPLU::OfertaEnviada:
                // Not when the row's prices are no longer those the scale got
                // (the offers window changed them and left the row unsent).
                GLOB740::LaBase.Execute(
                    QStringLiteral("UPDATE OFERTAS SET Enviado=? WHERE GRUPO=? AND SECCION=?"
                                   " AND CODIGO=? AND coalesce(Enviado, 0)=0"
                                   " AND coalesce(PRECIO_0, 0)=? AND coalesce(PRECIO_1, 0)=?"
                                   " AND coalesce(PRECIO_2, 0)=?"),
                    {true, m.grupo, m.seccion, m.plu, m.precios[0], m.precios[1], m.precios[2]});
                break;
            }
        }
        retener();
        tr.CommitTrans();
    } catch (const std::exception &) {
        qWarning("PLU marks not written: those PLUs will be sent again");
    }
    GLOB740::CerrarTabla(cross);
}

void ConversacionPLU::Decodificar(int i, int, const QByteArray &dat)
{
    TareaCom &t = tarea(i);
    if (t.Tarea == 24) {
        t.Desde = dat == "ERR05" ? 0 : qint32(std::nearbyint(LeerNumero(dat, 21, 7)));
        return;
    }
    if (t.Paso != 10) {
        AnotarCross(i);
        return;
    }
    t.Desde =
        dat.contains("ERR05") ? SinMasPLUs : qint32(std::nearbyint(LeerCampoSigno(dat, 21, 7)));
}

void ConversacionPLU::Avanzar(int i)
{
    TareaCom &t = tarea(i);
    if (t.Tarea == 24) {
        if (t.Desde > 0)
            ++t.Desde;
        return;
    }
    // A cash register group gets each record at every register first.
    if (t.TipoGrupo == 3 && !FinListaEquipos(t))
        return;
    // After the full renewal's steps: a question when the scale may hold a
    // PLU below the next row, else the row.
    const auto preguntarOEnviar = [&t] {
        t.Paso = t.FinDatos() || t.Desde < codigoFila(t) ? 10 : 11;
    };
    switch (t.Paso) {
    case 1:
        if (!t.Datos.isOpen())
            return;
        t.Datos.MoveNext();
        if (t.Todos) {
            if (t.Datos.Eof())
                PasarABorrados(i);
            else
                t.Desde = codigoFila(t);
        } else {
            SiguientePLUCambiado(i);
            if (t.Paso == 1 && !t.Datos.Eof())
                t.Desde = codigoFila(t);
        }
        break;
    case 2:
        if (t.Datos.isOpen())
            t.Datos.MoveNext();
        break;
    case 10:
        t.Paso = t.FinDatos() || t.Desde < codigoFila(t) ? 12 : 11;
        break;
    case 11:
        if (t.FinDatos())
            return;
        if (codigoFila(t) == t.Desde)
            ++t.Desde;
        t.Datos.MoveNext();
        preguntarOEnviar();
        break;
    case 12:
        ++t.Desde;
        preguntarOEnviar();
        break;
    default:
        break;
    }
}

// From the current row on, the first PLU the group lacks as it stands: no
// mark, a deletion mark, or an offer whose state its scales do not have yet.
// Past the last row, the deletions.
void ConversacionPLU::SiguientePLUCambiado(int i)
{
    TareaCom &t = tarea(i);
    if (t.Paso != 1 || !t.Datos.isOpen())
        return;
    for (; !t.Datos.Eof(); t.Datos.MoveNext()) {
        const qint32 plu = codigoFila(t);
        const auto marca = t.MarcasCross.constFind(plu);
        if (marca == t.MarcasCross.cend() || *marca)
            return;
        const OfertaPLU *o = t.Ofertas.Buscar(t.Datos[u"SECCION"].toInt(), plu);
        if (!o)
            continue;
        const bool borrado = o->borrado;
        const bool enviado = o->enviado;
        switch (EstadoOferta(o->inicio, o->fin)) {
        case 0:
            if (borrado || !enviado)
                return;
            break;
        case 1:
            if (enviado || borrado)
                return;
            break;
        default:
            break;
        }
    }
    PasarABorrados(i);
}

void ConversacionPLU::LeerMarcasCross(int i)
{
    TareaCom &t = tarea(i);
    t.MarcasCross.clear();
    Recordset marcas;
    GLOB740::AbrirConsulta(marcas,
                           QStringLiteral("SELECT plu, borra FROM Cross WHERE Grupo=? AND Secc=?"),
                           {t.CodGrupo, t.Seccion});
    for (; !marcas.Eof(); marcas.MoveNext())
        t.MarcasCross.insert(qint32(marcas[u"plu"].toLongLong()), marcas[u"borra"].toBool());
    GLOB740::CerrarTabla(marcas);
}

// The PLUs are done: scale groups go on with the PLUs marked for deletion.
void ConversacionPLU::PasarABorrados(int i)
{
    if (esKLD(tarea(i)))
        AbrirBorradosCross(i);
    tarea(i).Paso = 2;
}

// Only a code the section no longer holds is deleted: a PLU that exists
// keeps its mark (prices alone do not clear it) and goes whole with the
// next PLU transmission.
void ConversacionPLU::AbrirBorradosCross(int i)
{
    // The deletion marks of the PLUs sent meanwhile go first.
    GuardarMarcas();
    TareaCom &t = tarea(i);
    GLOB740::CerrarTabla(t.Datos);
    t.ColumnasDatos.reset();
    GLOB740::AbrirConsulta(t.Datos,
                           QStringLiteral("SELECT * FROM Cross WHERE Grupo=? AND borra"
                                          " AND NOT EXISTS (SELECT 1 FROM PLUSES"
                                          " WHERE PLUSES.SECCION=Cross.Secc"
                                          " AND PLUSES.CODPLU=Cross.plu)"),
                           {t.CodGrupo});
}

// A PLU task that passed over PLUs it could not encode ends interrupted with
// a code of its own, so no one takes the transfer as complete. A task the
// user aborts ends as any other.
bool ConversacionPLU::AcabarConPLUsPendientes(int i, int c)
{
    TareaCom &t = tarea(i);
    if ((t.Tarea != 1 && t.Tarea != 11) || t.PLUsNoEnviados == 0 ||
        t.Situacion != EstadoDeTarea::Transfiriendo)
        return false;
    m_ctx.CerrarDatosTarea(i);
    t.Paso = 0;
    m_ctx.FalloTransfer(i, c, ErrorPLUNoCabe);
    return true;
}

void ConversacionPLU::Soltar(TareaCom &t)
{
    GuardarMarcas();
    t.MarcasCross.clear();
    t.ColumnasDatos.reset();
    t.Ofertas.Vaciar();
}
