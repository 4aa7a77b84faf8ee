// Cash-register groups: every register is addressed by its own address and
// gets each record in turn; totals are asked for with a request and then
// come record after record until the register's end record, register after
// register.
//
// A register's report is kept apart until its end record arrives and then
// goes in whole: a register that missed an acknowledgement repeats a record,
// the link sends the request again after its wait, and the register starts
// its report from the beginning, so rows stored as they came would count
// twice.

#include "ConversacionCajas.h"

#include "ConversacionPLU.h"
#include "ConversacionTotalesKLD.h"
#include "RegistrosCaja.h"
#include "RegistrosGrupo.h"
#include "combzIP.h"

#include <utility>

namespace {

// Twelve blank barcode digits, then the register's PLU list selector.
const QByteArray PeticionPLUs = QByteArray(12, ' ') + "118000";

} // namespace

void ConversacionCajas::Trama(int i, int c, combzIP &enlace)
{
    TareaCom &t = tarea(i);
    combzIP *e = &enlace;
    const int bz = t.Direcciones.value(t.EquipoActual);
    const int codigo = t.Tarea == 16 ? 2057 : 2060;
    switch (t.Tarea) {
    case 1:
        if (t.Paso == 1)
            m_plu.Trama(i, c, *e);
        break;
    case 6:
        if (t.Paso >= 1 && t.Paso <= 3)
            e->Enviar(bz, 3052 + 2 * t.Paso, QByteArray());
        break;
    case 10:
        e->Enviar(bz, 4098, "00");
        break;
    case 16:
    case 17:
    case 19: {
        ReporteCaja &r = m_reportesCaja[t.Id];
        InformeRecibido &informe = m_informes[t.Id];
        // Resumed after the wait for a register ran out, having dropped as a
        // late copy of the register before a report no different from it:
        // that report was this register's own, so it is asked again.
        if (t.Paso == 2 && informe.CopiaDescartada() && informe.Vacio())
            t.Paso = 1;
        if (t.Paso == 1) {
            // A new report of this register: whatever an earlier request of
            // it gathered is dropped. When the register before was asked
            // more than once it may still send its report again.
            r.filas.clear();
            informe.Empezar(std::exchange(r.siguienteEquipo, false) && e->EnviosTrama() > 1);
            e->Pedir(bz, codigo, t.Tarea == 16 ? PeticionPLUs : QByteArray());
            r.envios = e->EnviosTrama();
        } else if (t.Paso == 2) {
            // Waiting again for the register being served; the failures it
            // had are kept, so a register that never answers is given up.
            t.FallosTransfer = qMax(t.FallosTransfer, t.AuxTransfer);
            t.AuxTransfer = t.FallosTransfer;
            // The register goes on with its report: what it sent stays.
            r.envios = e->EnviosTrama();
            e->RxKLD(t.Direccion, codigo);
        }
        break;
    }
    default:
        break;
    }
}

void ConversacionCajas::Avanzar(int i)
{
    TareaCom &t = tarea(i);
    switch (t.Tarea) {
    case 6:
    case 10:
        // The same record to every register before the next one.
        if (FinListaEquipos(t))
            ++t.Paso;
        break;
    case 16:
    case 19:
        t.Paso = 2;
        break;
    case 17:
        ++t.Paso;
        break;
    default:
        break;
    }
}

void ConversacionCajas::Decodificar(int i, int tk, const QByteArray &dat)
{
    TareaCom &t = tarea(i);
    switch (t.Tarea) {
    case 1:
    case 11:
        // The PLU counts as held by the group once its last register has it.
        if (t.EquipoActual >= t.Direcciones.size() - 1)
            m_plu.Decodificar(i, tk, dat);
        break;
    case 16:
    case 17:
    case 19:
        DecodificarTotales(i, tk, dat);
        break;
    default:
        break;
    }
}

QList<QByteArray> ConversacionCajas::TomarRegistro(int i, const QByteArray &dat)
{
    const TareaCom &t = tarea(i);
    if (t.Tarea != 16 && t.Tarea != 17 && t.Tarea != 19)
        return {dat};
    ReporteCaja &r = m_reportesCaja[t.Id];
    InformeRecibido &informe = m_informes[t.Id];
    if (combzIP *e = m_ctx.Enlace(t.NumCanal); e && e->EnviosTrama() != r.envios) {
        // The request went out again: the register starts over.
        r.filas.clear();
        r.envios = e->EnviosTrama();
        informe.Reiniciar();
    }
    return informe.Tomar(dat);
}

void ConversacionCajas::DecodificarTotales(int i, int tk, const QByteArray &dat)
{
    namespace C = RegistrosCaja;
    TareaCom &t = tarea(i);
    ReporteCaja &r = m_reportesCaja[t.Id];
    std::optional<RegistrosTotales::FilaTotal> f;
    switch (t.Tarea) {
    case 16: {
        if (!r.barras) {
            r.barras.emplace();
            if (t.Datos.isOpen())
                for (t.Datos.MoveFirst(); !t.Datos.Eof(); t.Datos.MoveNext())
                    r.barras->push_back(
                        {t.Datos[u"bar"].toLongLong(), qint32(t.Datos[u"CODPLU"].toLongLong())});
        }
        const C::LecturaPLU l = C::LeerPLU(dat);
        if (const std::optional<qint32> plu = C::PLUDeBarras(*r.barras, l.Barras, t.Desde, t.Hasta))
            f = C::FilaPLU(l, *plu);
        break;
    }
    case 17:
        f = C::LeerGranTotal(dat, t.CodGrupo);
        break;
    case 19:
        f = C::LeerDepartamento(dat);
        break;
    default:
        break;
    }
    if (f)
        r.filas.push_back(*f);
    if (!RegistrosGrupo::FinDatosCaja(tk, dat))
        return;
    std::vector<RegistrosTotales::FilaTotal> filas;
    filas.swap(r.filas);
    for (const RegistrosTotales::FilaTotal &fila : filas)
        m_totales.GuardarTotal(i, fila);
}

void ConversacionCajas::SiguienteEquipo(int i)
{
    m_reportesCaja[tarea(i).Id].siguienteEquipo = true;
}

void ConversacionCajas::Soltar(TareaCom &t)
{
    m_reportesCaja.erase(t.Id);
    m_informes.erase(t.Id);
}
