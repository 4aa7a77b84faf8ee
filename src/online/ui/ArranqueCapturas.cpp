/*
 * Opens capture windows and registers them in the shared CapturasActivas. ArrancarCapturas hands
 * each selected row to IniciarCapturaGrupo, which sets up a window from it, registers it and only
 * then starts it. CapturaActiva keeps a group from being started twice.
 */
#include "ArranqueCapturas.h"

#include "Glob740AjustesRutas.h"
#include "Glob740Ventanas.h"
#include "Grupo.h"
#include "OnLine.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

using namespace Qt::StringLiterals;

namespace GestOnLine {

void ArrancarCapturas()
{
    GLOB740::CapturasActivas.clear();
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    {
        // The block destroys the recordset before its database is closed.
        Recordset rs = db.OpenRecordset(u"SELECT * FROM GRUPOS WHERE EnLinea <> 0"_s);
        while (!rs.Eof()) {
            OnLine *frm = nullptr;
            IniciarCapturaGrupo(frm, rs);
            rs.MoveNext();
        }
        rs.Close();
    }
    db.Close();
}

bool IniciarCapturaGrupo(OnLine *&frm, const Recordset &rs)
{
    const int codigo = Utiles::VarEntero(rs[u"CODGPO"]);
    if (CapturaActiva(codigo))
        return false;
    frm = new OnLine;
    Grupo g;
    g.LetValues(rs);
    frm->DatosGrupo(Utiles::VarTexto(rs[u"NOMGPO"]), qint16(codigo));
    frm->SetAcceso(g.ModoAcc, g.Acceso);
    frm->BauPrf(g.Baudios);
    GLOB740::CapturasActivas.insert(Utiles::PadCeros(frm->CodigoGrupo(), 4), frm);
    frm->IniciarCaptura();
    return true;
}

bool CapturaActiva(int grupo)
{
    const QString clave = Utiles::PadCeros(grupo, 4);
    const QList<QPointer<QWidget>> capturas = GLOB740::CapturasActivas.values();
    for (const QPointer<QWidget> &w : capturas) {
        // A window already destroyed leaves a null QPointer here, so its leftover entry does not
        // count as a running capture.
        const auto *o = qobject_cast<const OnLine *>(w.data());
        if (o && Utiles::PadCeros(o->CodigoGrupo(), 4) == clave)
            return true;
    }
    return false;
}

} // namespace GestOnLine
