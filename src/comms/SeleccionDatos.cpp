// The data each task kind works on, selected when its transfer starts (and
// again when it starts over): the rows to send or ask for, the first step,
// and what the families take from the selection.

#include "SeleccionDatos.h"

#include "ConversacionDocumentos.h"
#include "ConversacionGrupo.h"
#include "ConversacionPLU.h"
#include "Glob740AjustesComm.h"
#include "Glob740Base.h"
#include "RegistrosGrupo.h"
#include "RegistrosPLU.h"
#include "TotalesCom.h"
#include "combzIP.h"

// Runs in three stages: the common reset, the setup for the task kind, and the inbox for
// receptions. DatosListos is set last, so an exception from a query leaves before reaching it.
void SeleccionDatos::Seleccionar(int i)
{
    TareaCom &t = m_ctx.Tarea(i);
    // Never a selection over the one before.
    m_ctx.LiberarDatos(t);
    t.EquipoActual = 0;
    if (combzIP *e = m_ctx.Enlace(t.NumCanal))
        e->setTimeOut(GLOB740::TiempoLimite);
    const QVariantList grupo{t.CodGrupo};
    switch (t.Tarea) {
    case 1:
    case 11:
        t.PLUsNoEnviados = 0;
        t.OfertaAlAcusar = AccionOferta::Ninguna;
        // Both range ends are inclusive. The order by CODPLU matters, because the first row is
        // taken below as the lowest code.
        GLOB740::AbrirConsulta(t.Datos,
                               QStringLiteral("SELECT ") + ColumnasRegistro(t.Tarifa) +
                                   QStringLiteral(" FROM PLUSES WHERE SECCION=?"
                                                  " AND (CODPLU>=?) AND (CODPLU<=?) AND (CODPLU>2)"
                                                  " ORDER BY CODPLU"),
                               {t.Seccion, t.Desde, t.Hasta});
        // The column positions come from the open rows, so this has to follow the query.
        t.ColumnasDatos.emplace(t.Datos);
        t.Ofertas.Leer(t.CodGrupo, t.Seccion);
        if (t.Tarea == 1 && t.TipoGrupo == 4 && t.Todos) {
            // Matches the query's CODPLU>2. With Desde left at 1, a first row of 3 would look like
            // a gap before it.
            if (t.Desde < 3)
                t.Desde = 3;
            // Step 10 is for codes with no row ahead of the first one: Desde 3 with a first row of
            // 5 gives 10, with a first row of 3 gives 11. Testing Eof first avoids reading a field
            // when there are no rows.
            t.Paso = t.Datos.Eof() || t.Desde < t.Datos[u"CODPLU"].toInt() ? 10 : 11;
        } else {
            t.Paso = 1;
            if (!t.Todos) {
                // The marks are read before the search for the first changed PLU.
                m_plu.LeerMarcasCross(i);
                SeleccionarOfertas(i);
            } else if (t.Datos.Eof())
                m_plu.PasarABorrados(i);
        }
        break;
    case 2:
    case 3:
    case 5:
    case 8: {
        QString sql = QStringLiteral("SELECT * FROM BZAS WHERE (SUGPO=?)");
        QVariantList p = grupo;
        if (!t.Todos) {
            // For one scale, Desde holds its number rather than a PLU code.
            sql += QStringLiteral(" AND (NMBZA=?)");
            p << t.Desde;
        }
        GLOB740::AbrirConsulta(t.Datos, sql, p);
        // Keyboard and header lines are prepared only when a scale row was found; with none, kinds
        // 2 and 3 leave Paso as it stands.
        if (t.Tarea == 2 && !t.Datos.Eof()) {
            m_grupo.PrepararTeclado(i);
        } else if (t.Tarea == 3 && !t.Datos.Eof()) {
            t.Paso = 1;
            t.Contador = 1;
            t.Linea = 1;
            m_grupo.PrepararCabecera(i);
        } else if (t.Tarea == 5) {
            t.Paso = 1;
        } else if (t.Tarea == 8) {
            t.Paso = 1;
            t.Numero = 1;
            // A restart must not carry over the label texts of the scale served before.
            t.JuegoTextos.clear();
            t.TextosEtiqueta.reset();
        }
        break;
    }
    case 4:
        GLOB740::AbrirConsulta(
            t.Datos, QStringLiteral("SELECT * FROM GRUPOS WHERE CODGPO=?"), grupo);
        m_grupo.PrepararConfiguracion(i);
        t.Paso = 1;
        break;
    case 6:
    case 7:
    case 9:
    case 10:
    case 17:
        t.Paso = 1;
        break;
    case 16: {
        const RegistrosGrupo::Consulta q =
            RegistrosGrupo::ConsultaPorBarras(t.TipoGrupo, t.Seccion, t.Desde, t.Hasta);
        // With no query Datos is not opened here, and FinDatos() counts an unopened Datos as
        // having no rows left.
        if (!q.sql.isEmpty())
            GLOB740::AbrirConsulta(t.Datos, q.sql, q.parametros);
        break;
    }
    case 18:
    case 21:
        GLOB740::AbrirConsulta(
            t.Datos, QStringLiteral("SELECT * FROM GRUPOS WHERE CODGPO=?"), grupo);
        t.Paso = 1;
        t.Desde = 1;
        if (t.Tarea == 21)
            t.Linea = 0;
        break;
    case 19:
        t.Paso = 1;
        t.Desde = 1;
        break;
    case 20:
        t.Paso = 1;
        // Hours count from 0, unlike the slots and departments above, which start at 1.
        t.Desde = 0;
        break;
    case 22:
    case 23:
        m_documentos.Abrir(i, t.Tarea == 22);
        break;
    case 24:
        t.Desde = 1;
        break;
    default:
        break;
    }
    if (ConversacionFamilia::EsRecepcion(t.Tarea)) {
        const TotalesCom::Servicios &tot = TotalesCom::Totales();
        const QString tabla = tot.TablaTotal ? tot.TablaTotal(t.Tarea) : QString();
        // GuardarFila seeks by key, so the table has to be open on its Cols index.
        if (!tabla.isEmpty())
            GLOB740::AbrirTabla(t.DatosRx, tabla, QStringLiteral("Cols"));
        t.Paso = 1;
        // Operator totals add to the row already stored, so rows left from an earlier reception
        // would count twice: 500 received again would become 1000.
        if (tot.BorrarTotales)
            tot.BorrarTotales(0, t.CodGrupo, t.Tarea);
    }
    t.TotalesRecibidos = false;
    t.DatosListos = true;
}

// Calling Seleccionar here instead would send a held task back to its first step.
void SeleccionDatos::Preparar(int) {}

void SeleccionDatos::SeleccionarOfertas(int i)
{
    m_plu.SiguientePLUCambiado(i);
}
