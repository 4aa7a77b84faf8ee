/*
 * Keeps the state of one group being edited. Loading or starting a group swaps in a new Grupo and
 * resets the stored code and HayCambios with it; after that the field handlers write typed values
 * straight into that Grupo, and the device handlers raise the area flags that Banderas hands out
 * by pointer. A group has to be loaded or started before ValidarCabecera runs, because
 * CodigoOriginal is what tells the group's own row from another group's. The key filters are
 * static and touch none of this state.
 */
#include "EdicionBase.h"

#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "OperacionesGrupo.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

using Conversiones::CInt;
using Conversiones::Val;

namespace {

constexpr int kBackspace = 8;
constexpr int kMsgCodigoNoValido = 10016;
constexpr int kMsgCodigoRepetido = 10012;
constexpr int kMsgSinNombre = 10761;

// GRUPOS in code order, as both loads open it.
Recordset abrirGrupos(BaseDatos &db)
{
    // The handle goes into the caller's db, so it stays open while the returned recordset is in
    // use and ValidarCabecera can reuse it for the totals check.
    db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(QStringLiteral("GRUPOS"));
    rs.setIndex(QStringLiteral("CODGPO"));
    return rs;
}

bool esDigito(int k)
{
    return k >= '0' && k <= '9';
}

} // namespace

EdicionBase::EdicionBase()
    : ElGrupo(std::make_unique<Grupo>())
{}

EdicionBase::~EdicionBase() = default;

EdicionBase::Cabecera EdicionBase::CargarGrupo(qint16 Codigo)
{
    // The row is read into locals and the members are replaced at the end, so a database error on
    // the way leaves the previous group, code and flag untouched.
    auto g = std::make_unique<Grupo>();
    Cabecera c;
    QVariant original;
    {
        BaseDatos db;
        Recordset rs = abrirGrupos(db);
        rs.Seek(u"=", Codigo);
        if (!rs.NoMatch()) {
            g->LetValues(rs);
            c.codigo = CInt(rs[u"CODGPO"].Value());
            c.nombre = Utiles::VarTexto(rs[u"NOMGPO"]);
            original = rs[u"CODGPO"].Value();
        }
    }
    // The previous Grupo is destroyed here with its devices: pointers taken from it earlier must
    // not be used after a load.
    ElGrupo = std::move(g);
    CodigoOriginal = original;
    HayCambios = false;
    return c;
}

EdicionBase::Cabecera EdicionBase::GrupoDefault()
{
    auto g = std::make_unique<Grupo>();
    Cabecera c;
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        c.codigo = qint16(OperacionesGrupo::NumeroLibre(db));
    }
    ElGrupo = std::move(g);
    // An invalid QVariant is what makes Nuevo() true.
    CodigoOriginal = QVariant();
    HayCambios = false;
    return c;
}

void EdicionBase::QuitarHijo(bool cambio)
{
    // The OR keeps an earlier accepted change when a later window is cancelled.
    HayCambios = HayCambios || cambio;
    CambioOpciones = CambioOpciones || cambio;
}

void EdicionBase::MarcarTodo()
{
    HayCambios = true;
    CambioPLUs = CambioTeclados = CambioTicket = true;
    CambioOpciones = CambioBalanzas = CambioEtiquetas = true;
}

EnvioCambios::Banderas EdicionBase::Banderas()
{
    // The order must match EnvioCambios::kTareas position by position (5, 8, 4, 2, 3, 1), because
    // Enviar pairs flag and task by index. The pointers lead into this object and are valid only
    // while it lives.
    return {&CambioBalanzas,
            &CambioEtiquetas,
            &CambioOpciones,
            &CambioTeclados,
            &CambioTicket,
            &CambioPLUs};
}

void EdicionBase::CambioDialogo(Dialogo d, bool cambio)
{
    if (!cambio)
        return;
    HayCambios = true;
    switch (d) {
    case Dialogo::Teclado:
        CambioTeclados = true;
        break;
    case Dialogo::Ticket:
        CambioTicket = true;
        break;
    case Dialogo::Cassettes:
        CambioBalanzas = CambioEtiquetas = true;
        break;
    case Dialogo::Opciones:
    case Dialogo::Publicidad:
        CambioBalanzas = true;
        break;
    }
}

void EdicionBase::ValidarCabecera(const QString &Codigo,
                                  const QString &Nombre,
                                  QStringList &lineas) const
{
    const double codigo = Val(Codigo);
    if (codigo == 0)
        lineas << GLOB740::CargaTexto(kMsgCodigoNoValido);
    {
        BaseDatos db;
        Recordset rs = abrirGrupos(db);
        rs.Seek(u"=", CInt(codigo));
        // A group loaded as 12 and saved as 12 finds its own row and passes; changed to 15 while a
        // group 15 is stored, it adds the repeated-code line. For a new group every hit is a
        // repeat.
        const bool propio = !Nuevo() && CInt(CodigoOriginal) == CInt(codigo);
        if (!rs.NoMatch() && !propio)
            lineas << GLOB740::CargaTexto(kMsgCodigoRepetido);
        // A number left with a deleted group's totals would inherit them.
        else if (rs.NoMatch() && codigo != 0 && OperacionesGrupo::TieneTotales(db, CInt(codigo)))
            lineas << OperacionesGrupo::AvisoNumeroConTotales(CInt(codigo));
    }
    if (Nombre.isEmpty())
        lineas << GLOB740::CargaTexto(kMsgSinNombre);
}

void EdicionBase::TeclaCodigo(int &KeyAscii)
{
    if (!esDigito(KeyAscii) && KeyAscii != kBackspace)
        KeyAscii = 0;
}

void EdicionBase::TeclaTarifa(int &KeyAscii)
{
    if (!(KeyAscii >= '0' && KeyAscii <= '7') && KeyAscii != kBackspace)
        KeyAscii = 0;
}

void EdicionBase::TeclaNumeroHasta(int &KeyAscii,
                                   const QString &antes,
                                   const QString &despues,
                                   double maximo)
{
    // Backspace and other keys that are not digits leave here, so only a digit is tried against
    // the limit.
    if (!Utiles::FiltraNumero(KeyAscii) || !esDigito(KeyAscii))
        return;
    // The test is made on the text as it would become: with maximo 16 and "1" to the left, "6"
    // gives 16 and stays, "7" gives 17 and is dropped.
    if (Val(antes + QChar(KeyAscii) + despues) > maximo)
        KeyAscii = 0;
}

QString EdicionBase::CodigoAlSalir(const QString &texto)
{
    return Utiles::PadCeros(qint64(Val(texto)), 4);
}

void EdicionBase::CambioTarifa(const QString &texto)
{
    const double v = Val(texto);
    // Only ever set here: going back to the old tariff still sends.
    if (v != ElGrupo->tarifa)
        CambioPLUs = true;
    // Assigned after the comparison above, which needs the old tariff to see a change.
    ElGrupo->tarifa = CInt(v);
    HayCambios = true;
}

void EdicionBase::CambioSeccion(const QString &boundText)
{
    ElGrupo->seccion = CInt(Val(boundText));
    HayCambios = true;
}

void EdicionBase::CambioAlmacen(const QString &boundText)
{
    ElGrupo->Almacen = CInt(Val(boundText));
    HayCambios = true;
}

void EdicionBase::CambioAcceso(const QVariant &acceso)
{
    ElGrupo->Acceso = acceso;
    HayCambios = true;
}

void EdicionBase::ElegirModo(int modo, const QString &telefono, int entradaCom)
{
    Grupo &g = *ElGrupo;
    // The mode also fixes the type Acceso holds: nothing for 0, a number for 2, a text otherwise.
    // EdicionCajas::ValidarGrupo tests that type, and Grupo::SaveAs picks the column by the mode.
    g.ModoAcc = qint16(modo);
    if (modo == 0)
        g.Acceso = QVariant();
    else if (modo == 2)
        g.Acceso = qint16(qMax(0, entradaCom) + 1);
    else
        g.Acceso = telefono;
}
