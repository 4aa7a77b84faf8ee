/*
 * Decides first and queues afterwards: the setting, the list of changed sections and perhaps the
 * user give a yes or no, then the groups of each section are read from a database opened for this
 * and each group becomes one task of the manager. Both steps read the global SeccionesCambiadas,
 * so it may be emptied only at the end.
 */
#include "EnvioSecciones.h"

#include "GestCommIf.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Cross.h"
#include "Glob740Ini.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"

using namespace Qt::StringLiterals;

namespace EnvioSecciones {

namespace {

// Kind of task of a PLU transmission.
constexpr int kTareaPLUs = 1;

bool hayCambios()
{
    // The type is tested as well because the list is reset to an invalid QVariant, not to an empty
    // list.
    return GLOB740::SeccionesCambiadas.typeId() == QMetaType::QVariantList &&
           !GLOB740::SeccionesCambiadas.toList().isEmpty();
}

bool decidir(const Pregunta &preguntar)
{
    switch (GLOB740::EnviarPLUs) {
    case 1: {
        if (!hayCambios())
            return false;
        bool noMas = false;
        // Without a question function the answer is no and noMas stays false, so the setting
        // remains 1.
        const bool si = preguntar && preguntar(noMas);
        if (noMas) {
            GLOB740::EnviarPLUs = si ? 2 : 0;
            GLOB740::GrabarIni();
        }
        return si;
    }
    case 2:
        return hayCambios();
    default:
        return false;
    }
}

void encolar(GestCommIf *Gestor, QWidget *Dueno)
{
    Gestor->Mostrar(Dueno);
    BaseDatos db;
    try {
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    if (db.isOpen()) {
        for (const QVariant &s : GLOB740::SeccionesCambiadas.toList()) {
            try {
                Recordset rs =
                    db.OpenRecordset(u"select CODGPO from GRUPOS where SECCION=?"_s, {s.toInt()});
                for (; !rs.Eof(); rs.MoveNext()) {
                    int res = 0;
                    Gestor->NuevaTarea(qint16(rs.Fields(0).toInt()),
                                       res,
                                       false,
                                       QVariant(),
                                       QVariant(),
                                       kTareaPLUs);
                }
            } catch (const ErrorEjecucion &e) {
                // One section that cannot be read does not keep the others
                // from the scales.
                GLOB740::MensajeErrorBD(e);
            }
        }
    }
    // Reached also when the database did not open or a section's groups could not be read, so the
    // manager shown above is still told to finish.
    Gestor->TerminaCuandoPuedas();
}

} // namespace

bool EnviarSecciones(GestCommIf *Gestor, QWidget *Dueno, const Pregunta &preguntar)
{
    bool enviado = false;
    if (decidir(preguntar) && Gestor) {
        encolar(Gestor, Dueno);
        enviado = true;
    }
    // After a no the changes are forgotten too: the next call asks again only if sections have
    // been noted since.
    GLOB740::SeccionesCambiadas = QVariant();
    return enviado;
}

} // namespace EnvioSecciones
