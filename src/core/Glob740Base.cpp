/*
 * Opens and closes recordsets on one shared connection and turns run-time errors into texts and
 * message boxes. The opening functions funnel into abrir, which opens LaBase on demand and raises
 * TablasAbiertas; CerrarTabla lowers the count and closes LaBase at zero. Reported errors leave a
 * count and the last text behind for later queries. PrepararSecciones opens a connection of its
 * own, and its recordset is not counted.
 */
#include "Glob740Base.h"

#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"

namespace GLOB740 {

BaseDatos LaBase;
qint16 TablasAbiertas = 0;

namespace {

// Counts the recordset only once it is open: an open that failed used to
// raise the count all the same, and LaBase then never closed again.
void abrir(Recordset &Rs,
           const QString &Origen,
           const QVariantList &Parametros,
           const QString &Indice)
{
    if (TablasAbiertas == 0 || !LaBase.isOpen())
        LaBase = DBEngine::OpenDatabase(RutaBD);
    try {
        Recordset nuevo = LaBase.OpenRecordset(Origen, Parametros);
        if (!Indice.isEmpty())
            nuevo.setIndex(Indice);
        // Rs is replaced only after both the open and the index succeeded, so a failure leaves the
        // caller's recordset as it was.
        Rs = std::move(nuevo);
    } catch (...) {
        // Other counted recordsets still need LaBase, so a failed open closes it only when there
        // are none.
        if (TablasAbiertas == 0)
            LaBase.Close();
        throw;
    }
    ++TablasAbiertas;
}

} // namespace

void AbrirRecordset(Recordset &Rs, const QString &Origen, const QVariantList &Parametros)
{
    abrir(Rs, Origen, Parametros, {});
}

void AbrirTabla(Recordset &Rs, const QString &Tabla, const QString &Indice)
{
    abrir(Rs, Tabla, {}, Indice);
}

void AbrirConsulta(Recordset &Rs, const QString &Origen, const QVariantList &Parametros)
{
    abrir(Rs, Origen, Parametros, {});
}

void CerrarTabla(Recordset &Rs)
{
    // Without this test, a second close of the same recordset would take away another one's share
    // and could close LaBase under it.
    if (!Rs.isOpen())
        return;
    Rs.Close();
    if (TablasAbiertas > 0)
        --TablasAbiertas;
    if (TablasAbiertas == 0)
        LaBase.Close();
}

namespace {
struct ErroresMostrados
{
    int cuantos = 0;
    QString ultimo;
};
ErroresMostrados &erroresMostrados()
{
    static ErroresMostrados e;
    return e;
}
} // namespace

QString TextoErrorBD(const ErrorEjecucion &Error)
{
    switch (Error.numero()) {
    case ErrorBD::BloqueadoEnEstaMaquina:
        return CargaTexto(10014);
    case ErrorBD::MemoriaInsuficiente:
        return CargaTexto(10001);
    case ErrorBD::ClaveDuplicada:
        return CargaTexto(10012);
    case ErrorBD::BloqueadoPorOtraMaquina:
        return CargaTexto(10015);
    default:
        // Error 13 with the description "Type mismatch" gives "( 13)-Type mismatch".
        return QStringLiteral("( %1)-%2").arg(Error.numero()).arg(Error.descripcion());
    }
}

void MensajeErrorBD(const ErrorEjecucion &Error)
{
    const QString texto = TextoErrorBD(Error);
    ErroresMostrados &e = erroresMostrados();
    ++e.cuantos;
    e.ultimo = texto;
    Dialogos::MsgBox(texto, Dialogos::vbOKOnly);
}

int ErroresBDMostrados()
{
    return erroresMostrados().cuantos;
}

QString UltimoErrorBD()
{
    return erroresMostrados().ultimo;
}

qint32 ContarRegistros(BaseDatos &Db, const QString &Origen, const QVariantList &Parametros)
{
    Recordset rs = Db.OpenRecordset(Origen, Parametros);
    if (rs.Eof())
        return 0;
    rs.MoveLast();
    return rs.RecordCount();
}

void CrearSeccionUnica(Recordset &Rs)
{
    Rs.AddNew();
    Rs[u"NMSECC"] = 1;
    Rs[u"NOMSEC"] = CargaTexto(10026);
    Rs.Update();
    Rs.MoveFirst();
}

void PrepararSecciones(Recordset &Datos)
{
    BaseDatos db = DBEngine::OpenDatabase(RutaBD);
    Datos = db.OpenRecordset(QStringLiteral("SECCS"));
    Datos.setIndex(QStringLiteral("NMSECC"));
    if (Datos.Eof())
        CrearSeccionUnica(Datos);
}

} // namespace GLOB740
