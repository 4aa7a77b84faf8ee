/*
 * Swaps the database's whole set of groups for the ones found on the serial lines. Reemplazar
 * first deletes the old groups through OperacionesGrupo, then fills one Grupo for each group found
 * and stores it with SaveAs. The section and the name width are the same for all of them, so they
 * are read once before the loop.
 */
#include "GruposAsistente.h"

#include "Balanza.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Grupo.h"
#include "OperacionesGrupo.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

namespace GruposAsistente {
namespace {

constexpr int kNombreGrupo = 10813;
constexpr qint16 kTipoBalanzas = 1;
constexpr qint16 kLineaSerie = 2;
constexpr qint32 kModeloBalanza = 3;

// The index puts the lowest section number first. With an empty table the number is read from the
// same recordset after CrearSeccionUnica, so that call must leave it on the new row.
qint16 primeraSeccion(BaseDatos &db)
{
    Recordset secc = db.OpenRecordset(QStringLiteral("SECCS"));
    secc.setIndex(QStringLiteral("NMSECC"));
    if (secc.Eof())
        GLOB740::CrearSeccionUnica(secc);
    const qint16 seccion = qint16(secc[u"NMSECC"].toInt());
    secc.Close();
    return seccion;
}

// Most characters a group name takes (0: no limit).
int anchoNombre(BaseDatos &db)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("GRUPOS"));
    const int ancho = rs[u"NOMGPO"].Size();
    rs.Close();
    return ancho;
}

// The numbers are gathered and the recordset closed first, so that no deletion runs under an open
// reading of GRUPOS.
QList<int> codigosGrupos(BaseDatos &db)
{
    QList<int> codigos;
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT CODGPO FROM GRUPOS ORDER BY CODGPO"));
    for (; !rs.Eof(); rs.MoveNext())
        codigos << rs.Fields(0).Value().toInt();
    rs.Close();
    return codigos;
}

} // namespace

bool HayGrupos()
{
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    return GLOB740::ContarRegistros(db, QStringLiteral("GRUPOS")) > 0;
}

void Reemplazar(const QList<GrupoHallado> &grupos)
{
    // BorrarGrupo opens a transaction of its own inside this one; the deletions become final only
    // with the commit at the end.
    Transaccion t;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    for (const int c : codigosGrupos(db))
        OperacionesGrupo::BorrarGrupo(db, c);
    const qint16 seccion = primeraSeccion(db);

    GESTTOT::Horario horario;
    horario.fill(GESTTOT::Franja{GLOB740::HoraApertura, GLOB740::HoraCierre});
    // The name text is longer than the column of some databases: it is cut
    // to fit rather than failing the whole set-up.
    const int ancho = anchoNombre(db);
    qint16 codigo = 0;
    for (const GrupoHallado &h : grupos) {
        ++codigo;
        Grupo g;
        g.tipo = kTipoBalanzas;
        g.seccion = seccion;
        g.ModoAcc = kLineaSerie;
        g.Acceso = h.canal;
        g.NumGpo = qint16(h.direccion);
        g.HoraComer = horario;
        // The position itself is the device number, so gaps stay: answers at positions 0 and 2
        // give devices 0 and 2, not 0 and 1.
        for (int j = 0; j < h.presentes.size(); ++j) {
            if (!h.presentes[j])
                continue;
            auto b = std::make_unique<Balanza>();
            b->setTipo(kModeloBalanza);
            b->Numero = j;
            g.LasBalanzas.Add(std::move(b), QString::number(j));
        }
        QString nombre = GLOB740::CargaTexto(kNombreGrupo);
        Utiles::Reemplaza(QStringLiteral("#"), Utiles::PadCeros(codigo, 4), nombre);
        // A width of 0 means no limit and must not reach left(), which would return an empty name.
        g.SaveAs(codigo, ancho > 0 ? nombre.left(ancho) : nombre);
    }
    t.CommitTrans();
}

} // namespace GruposAsistente
