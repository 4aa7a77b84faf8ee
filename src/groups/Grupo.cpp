/*
 * Moves a group between the database and memory. LetValues fills the fields from a GRUPOS row the
 * caller has positioned, looks up names in OPERS and DEPTS and builds the device list from BZAS;
 * SaveAs writes the row, the devices and a session row in one transaction. Three fields steer both
 * ways: tipo sets how many operators and departments are walked, ModoAcc says whether Acceso is a
 * text or a port, and CodigoCargado tells SaveAs which row to edit. CrearPorDefecto uses the same
 * save for the first group.
 */
#include "Grupo.h"

#include "Balanza.h"
#include "CamposGrupo.h"
#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Grupos.h"
#include "Glob740Varios.h"
#include "Registradora.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"
#include "schema/Upgrader.h"

using namespace CamposGrupo;

namespace {
constexpr int kSlotsOperador = 20;
constexpr int kTiposIVA = 5;
// The type EdicionCajas::PonerCaja gives a group of registers.
constexpr int kTipoCajas = 3;

// Access modes.
constexpr qint16 kSinAcceso = 0;
constexpr qint16 kModem = 1;
constexpr qint16 kSerie = 2;
constexpr qint16 kTcpIp = 3;
constexpr qint16 kConector = 4;

// A value of the row, or def when it is Null.
QVariant ValorOr(const Recordset &rs, QStringView columna, const QVariant &def)
{
    const QVariant v = rs[columna];
    return EsNulo(v) ? def : v;
}
} // namespace

// The operator table open for name look-ups between AbreOperadores and
// CierraOperadores.
struct Grupo::Operadores
{
    // Declared before rs because members are destroyed in reverse order, so the recordset goes
    // before its database.
    BaseDatos db;
    Recordset rs;
};

Grupo::Grupo()
{
    // Sized as for group type 1 until a type is loaded.
    m_operadores.resize(kSlotsOperador);
    // Each department starts with VAT type 1, the value IVADepartam also gives for a department
    // out of range.
    m_ivaDep.assign(std::size_t(GLOB740::MaxDepartamentosGrupo(1)), 1);
}

Grupo::~Grupo()
{
    CierraOperadores();
}

int Grupo::operadores() const
{
    // Follows tipo at every call, while the constructor sizes the slots once. CargaOperador
    // indexes up to this count without a check of its own, so it must not pass kSlotsOperador.
    return GLOB740::MaxOperadoresGrupo(tipo);
}

int Grupo::departamentos() const
{
    return GLOB740::MaxDepartamentosGrupo(tipo);
}

QString Grupo::Operador(int i) const
{
    return enRangoOperador(i) ? m_operadores[std::size_t(i - 1)].nombre : QString();
}

qint16 Grupo::CodOperador(int i) const
{
    return enRangoOperador(i) ? m_operadores[std::size_t(i - 1)].codigo : qint16(0);
}

void Grupo::setCodOperador(int i, qint16 v)
{
    if (!enRangoOperador(i))
        return;
    SlotOperador &s = m_operadores[std::size_t(i - 1)];
    // A code of 0 or less empties the whole slot, name and training mark included.
    if (v <= 0) {
        s = SlotOperador();
        return;
    }
    s.codigo = v;
    // Without the operator table open the name stays as it was.
    if (m_opers)
        s.nombre = NombreOperador(m_opers->rs, v);
}

bool Grupo::Training(int i) const
{
    return enRangoOperador(i) && m_operadores[std::size_t(i - 1)].training;
}

void Grupo::setTraining(int i, bool v)
{
    if (enRangoOperador(i))
        m_operadores[std::size_t(i - 1)].training = v;
}

float Grupo::TipoIVA(int i) const
{
    return (i >= 1 && i <= kTiposIVA) ? m_iva[std::size_t(i - 1)] : 0.0f;
}

void Grupo::setTipoIVA(int i, float v)
{
    // A rate above 100 is ignored and the old one stays.
    if (i >= 1 && i <= kTiposIVA && v <= 100)
        m_iva[std::size_t(i - 1)] = v;
}

bool Grupo::enRangoDepartamento(int d, std::size_t tam) const
{
    // Both limits are needed: departamentos() changes as soon as tipo does, but the tables are
    // resized only in LetValues and may be shorter. The constructor does not size the name table.
    return d >= 1 && d <= departamentos() && std::size_t(d) <= tam;
}

qint16 Grupo::IVADepartam(int d) const
{
    return enRangoDepartamento(d, m_ivaDep.size()) ? m_ivaDep[std::size_t(d - 1)] : qint16(1);
}

void Grupo::setIVADepartam(int d, qint16 v)
{
    // The value is an index into the five VAT rates, not a percentage; anything outside 1 to 5 is
    // ignored.
    if (enRangoDepartamento(d, m_ivaDep.size()) && v >= 1 && v <= kTiposIVA)
        m_ivaDep[std::size_t(d - 1)] = v;
}

QString Grupo::NombreDepartamento(int d) const
{
    return enRangoDepartamento(d, m_nomDep.size()) ? m_nomDep[std::size_t(d - 1)] : QString();
}

QString Grupo::NombreOperador(Recordset &opers, qint16 codigo)
{
    // The recordset must already have its index set to the operator code, as AbreOperadores and
    // LetValues do.
    opers.Seek(u"=", codigo);
    return opers.NoMatch() ? QString() : Utiles::VarTexto(opers[u"NOMOPE"]);
}

void Grupo::AbreOperadores()
{
    if (m_opers)
        return;
    // Opened into a local and handed over at the end: if opening throws, m_opers stays null and a
    // later call tries again.
    auto o = std::make_unique<Operadores>();
    o->db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    o->rs = o->db.OpenRecordset(QStringLiteral("OPERS"));
    o->rs.setIndex(QStringLiteral("CODOPE"));
    m_opers = std::move(o);
}

void Grupo::CierraOperadores()
{
    if (!m_opers)
        return;
    // The recordset is closed before the database it was opened from.
    m_opers->rs.Close();
    m_opers->db.Close();
    m_opers.reset();
}

bool Grupo::CargaOperador(int i, const Recordset &rs, Recordset &opers)
{
    // The numbered columns may be fewer than the slots: the first one
    // missing ends the operators quietly.
    const QString columna = Numerada(u"OP", i, u"_C");
    if (!rs.ExisteCampo(columna))
        return false;
    const qint16 codigo = Utiles::VarEntero(rs[columna]);
    SlotOperador &s = m_operadores[std::size_t(i - 1)];
    s.codigo = codigo;
    s.nombre = NombreOperador(opers, codigo);
    const QString training = Numerada(u"OP", i, u"_T");
    // Without this column the slot keeps the training mark it had, and loading goes on with the
    // next operator.
    if (rs.ExisteCampo(training))
        s.training = Logico(ValorOr(rs, training, false));
    return true;
}

bool Grupo::CargaDepartamento(int d, const Recordset &rs, Recordset &depts)
{
    // The name is looked up by section and department together, so seccion must be loaded first.
    // It is set before the column test, so the department where loading stops still gets its name.
    depts.Seek(u"=", seccion, d);
    m_nomDep[std::size_t(d - 1)] = depts.NoMatch() ? QString() : Utiles::VarTexto(depts[u"NomDep"]);
    const QString columna = Numerada(u"IVD", d);
    if (!rs.ExisteCampo(columna))
        return false;
    m_ivaDep[std::size_t(d - 1)] = Entero(ValorOr(rs, columna, 1));
    return true;
}

void Grupo::LetValues(const Recordset &rs)
{
    // A handle of its own for the look-up tables and the devices; rs stays the caller's and is
    // only read.
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);

    // From here on SaveAs edits this row, even when it is given another code.
    CodigoCargado = rs[u"CODGPO"].Value();
    seccion = Entero(ValorOr(rs, u"SECCION", 1));
    tarifa = Utiles::VarEntero(rs[u"tarifa"]);
    Almacen = Entero(ValorOr(rs, u"Almacen", 0));
    NumGpo = Entero(ValorOr(rs, u"ADDR", 1));
    // Read before the loops below, which take their limits from it, and before the devices, whose
    // class depends on it.
    tipo = Entero(ValorOr(rs, u"TIPO", 1));

    // An empty access mode loads as no access rather than failing the load.
    ModoAcc = Entero(ValorOr(rs, u"remoto", 0));
    switch (ModoAcc) {
    case kSinAcceso:
        Acceso = QVariant();
        break;
    case kModem:
    case kTcpIp:
    case kConector:
        Acceso = Utiles::VarTexto(rs[u"TELEF"]);
        break;
    case kSerie:
        Acceso = int(Entero(ValorOr(rs, u"CANAL", 1)));
        break;
    // An unknown mode leaves Acceso as it was; SaveAs in turn leaves both access columns alone.
    default:
        break;
    }

    Baudios = Largo(Utiles::VarNumero(rs[u"Baudios"]));
    EnLinea = Logico(ValorOr(rs, u"EnLinea", false));

    const QString flags = Utiles::VarTexto(rs[u"TK_FLAGS"]);
    // Position in the text decides the flag, and SaveAs writes them in this same order. A short
    // text leaves the rest off: "101" sets TkFch and TkDes and clears the other six.
    bool *const tk[] = {&TkFch, &TkHor, &TkDes, &TkCam, &TkIVA, &TkEur, &TkIng, &TkLog};
    for (std::size_t k = 0; k < std::size(tk); ++k)
        *tk[k] = qsizetype(k) < flags.size() && flags[qsizetype(k)] == u'1';
    // An empty copy option loads as no copy rather than failing the load.
    const qint16 copia = Entero(ValorOr(rs, u"TK_CPIA", 0));
    // One number carries two flags: 0 gives neither, 1 gives TkCop, 2 or more gives both.
    TkCop = copia != 0;
    TkBCR = copia > 1;
    TkTpo = Utiles::VarEntero(rs[u"TK_TCOP"]);

    {
        Recordset opers = db.OpenRecordset(QStringLiteral("OPERS"));
        opers.setIndex(QStringLiteral("CODOPE"));
        for (int i = 1; i <= operadores(); ++i) {
            // Columns are taken to be numbered without gaps, so the first missing one ends the
            // loop.
            if (!CargaOperador(i, rs, opers))
                break;
        }
    }

    // Rates are stored as whole hundredths: 2100 in the column becomes 21.0 here, and SaveAs
    // multiplies by 100 again.
    for (int k = 1; k <= kTiposIVA; ++k)
        m_iva[std::size_t(k - 1)] = float(Utiles::VarEntero(rs[Numerada(u"IVA", k)])) / 100.0f;

    m_ivaDep.resize(std::size_t(departamentos()), 0);
    m_nomDep.resize(std::size_t(departamentos()));
    {
        Recordset depts = db.OpenRecordset(QStringLiteral("DEPTS"));
        depts.setIndex(QStringLiteral("PrimaryKey"));
        for (int d = 1; d <= departamentos(); ++d) {
            if (!CargaDepartamento(d, rs, depts))
                break;
        }
    }

    e13pe = Utiles::VarTexto(rs[u"E13_PE"]);
    e08pe = Utiles::VarTexto(rs[u"E08_PE"]);
    e13cu = Utiles::VarTexto(rs[u"E13_CU"]);
    e08cu = Utiles::VarTexto(rs[u"E08_CU"]);
    tte = Utiles::VarEntero(rs[u"TOTE"]);
    tco = Utiles::VarEntero(rs[u"TOCO"]);
    bip = Logico(ValorOr(rs, u"PITO", true));
    sat = Logico(ValorOr(rs, u"SALT", true));
    prl = Logico(ValorOr(rs, u"PRLI", true));
    HoraComer = GESTTOT::LeerHorario(Utiles::VarTexto(rs[u"HORARIO"]));

    LasBalanzas.Clear();
    Recordset bz =
        db.OpenRecordset(QStringLiteral("SELECT * FROM BZAS WHERE SUGPO=? ORDER BY NMBZA"),
                         {Requerido(rs, u"CODGPO")});
    for (; !bz.Eof(); bz.MoveNext()) {
        std::unique_ptr<Dispositivo> d;
        // The group's type picks the class for every row; the device row itself is not asked.
        if (tipo == kTipoCajas)
            d = std::make_unique<Registradora>();
        else
            d = std::make_unique<Balanza>();
        d->LetValues(bz);
        const QString clave = Utiles::IntTexto(Entero(Requerido(bz, u"NMBZA")));
        // A device number stored twice fails the load instead of dropping a device silently. By
        // then the other fields are already filled, which is why EdicionBase::CargarGrupo loads
        // into a separate Grupo.
        if (!LasBalanzas.Add(std::move(d), clave))
            Lanzar(ClaveRepetida);
    }
}

bool Grupo::GuardaOperador(int i, Recordset &rs) const
{
    const SlotOperador &s = m_operadores[std::size_t(i - 1)];
    const QString columna = Numerada(u"OP", i, u"_C");
    if (!rs.ExisteCampo(columna))
        return false;
    rs[columna] = s.codigo;
    const QString training = Numerada(u"OP", i, u"_T");
    if (rs.ExisteCampo(training))
        rs[training] = s.training;
    return true;
}

bool Grupo::GuardaDepartamento(int d, Recordset &rs) const
{
    // The table can be shorter than departamentos() when tipo changed after it was sized. Stopping
    // here leaves the remaining columns as they are, which in a new row is 1.
    if (std::size_t(d) > m_ivaDep.size())
        return false;
    const QString columna = Numerada(u"IVD", d);
    if (!rs.ExisteCampo(columna))
        return false;
    rs[columna] = m_ivaDep[std::size_t(d - 1)];
    return true;
}

void Grupo::SaveAs(qint16 Codigo, const QString &Nombre)
{
    // All or nothing: any failure below rolls back the group row, its
    // devices and its session row together.
    Transaccion t;
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);

    Recordset rs = db.OpenRecordset(QStringLiteral("GRUPOS"));
    bool editar = false;
    // No loaded code means a new row. A group loaded as 5 and saved as 8 finds row 5 and renumbers
    // it, while a row deleted since the load is not found and is added again.
    if (!EsNulo(CodigoCargado)) {
        rs.setIndex(QStringLiteral("CODGPO"));
        rs.Seek(u"=", CodigoCargado);
        editar = !rs.NoMatch();
    }
    if (editar) {
        rs.Edit();
    } else {
        rs.AddNew();
        // Every department column of a new row holds the VAT type the group
        // reads for a department it has no entry for (1): those the group's
        // table does not reach would otherwise stay empty and go out as 0.
        for (int d = 1;; ++d) {
            // The loop has no upper limit of its own; it relies on the numbering ending at a
            // column that does not exist.
            const QString columna = Numerada(u"IVD", d);
            if (!rs.ExisteCampo(columna))
                break;
            rs[columna] = 1;
        }
    }

    rs[u"CODGPO"] = Codigo;
    rs[u"NOMGPO"] = Nombre;
    rs[u"SECCION"] = seccion;
    rs[u"tarifa"] = tarifa;
    // A warehouse below 1 is stored as Null, which LetValues reads back as 0.
    rs[u"Almacen"] = Almacen < 1 ? QVariant() : QVariant(Almacen);
    rs[u"ADDR"] = NumGpo;
    rs[u"TIPO"] = tipo;
    rs[u"remoto"] = ModoAcc;
    // The column a mode does not use is reset, so no old phone text or port remains after a change
    // of mode. The 1 in CANAL is also what LetValues assumes for a Null.
    switch (ModoAcc) {
    case kSinAcceso:
        rs[u"TELEF"] = QVariant();
        rs[u"CANAL"] = 1;
        break;
    case kModem:
    case kTcpIp:
    case kConector:
        rs[u"TELEF"] = Utiles::VarTexto(Acceso);
        rs[u"CANAL"] = 1;
        break;
    case kSerie:
        rs[u"TELEF"] = QVariant();
        rs[u"CANAL"] = Acceso;
        break;
    default:
        break;
    }
    rs[u"Baudios"] = Baudios;
    rs[u"EnLinea"] = EnLinea;
    QString flags;
    // Keep this order equal to the pointer list in LetValues; the text carries no names, so a
    // moved flag would load into another one.
    for (const bool f : {TkFch, TkHor, TkDes, TkCam, TkIVA, TkEur, TkIng, TkLog})
        flags += GLOB740::BitTexto(f);
    rs[u"TK_FLAGS"] = flags;
    // TkBCR counts only together with TkCop: with TkCop off the column gets 0 and both load as
    // off.
    rs[u"TK_CPIA"] = !TkCop ? 0 : (TkBCR ? 2 : 1);
    rs[u"TK_TCOP"] = TkTpo;
    for (int i = 1; i <= operadores(); ++i) {
        if (!GuardaOperador(i, rs))
            break;
    }
    // Back to hundredths: 5.5 is written as 550.
    for (int k = 1; k <= kTiposIVA; ++k)
        rs[Numerada(u"IVA", k)] = Conversiones::CLng(double(m_iva[std::size_t(k - 1)]) * 100.0);
    // Overwrites the 1 put in a new row above for the departments this group covers.
    for (int d = 1; d <= departamentos(); ++d) {
        if (!GuardaDepartamento(d, rs))
            break;
    }
    rs[u"E13_PE"] = e13pe;
    rs[u"E08_PE"] = e08pe;
    rs[u"E13_CU"] = e13cu;
    rs[u"E08_CU"] = e08cu;
    rs[u"TOTE"] = tte;
    rs[u"TOCO"] = tco;
    rs[u"PITO"] = bip;
    rs[u"SALT"] = sat;
    rs[u"PRLI"] = prl;
    rs[u"HORARIO"] = GESTTOT::TextoHorario(HoraComer);
    rs.Update();
    rs.Close();

    // The devices are replaced as a set: deleting all rows of the code first means removed or
    // moved devices need no matching against the stored ones.
    db.Execute(QStringLiteral("DELETE FROM BZAS WHERE SUGPO=?"), {Codigo});
    Recordset bz = db.OpenRecordset(QStringLiteral("BZAS"));
    for (const Dispositivo &d : LasBalanzas) {
        bz.AddNew();
        bz[u"SUGPO"] = Codigo;
        d.GetValues(bz);
        bz.Update();
    }
    bz.Close();

    Recordset ses = db.OpenRecordset(QStringLiteral("Sesiones"));
    ses.setIndex(QStringLiteral("CODGPO"));
    ses.Seek(u"=", Codigo);
    // A session row already there for this code is left untouched.
    if (ses.NoMatch()) {
        ses.AddNew();
        ses[u"CODGPO"] = Codigo;
        ses.Update();
    }
    ses.Close();
    db.Close();
    t.CommitTrans();
    // Set only after the commit: a failed save keeps the old code, so a retry looks for the row
    // that is really stored. After a good one, saving this object again edits the row instead of
    // adding a second.
    CodigoCargado = Codigo;
}

void Grupo::CrearPorDefecto(int almacen)
{
    auto b = std::make_unique<Balanza>();
    b->setTipo(3);
    b->Numero = 0;
    // A fresh Grupo has no loaded code, so SaveAs adds a row rather than looking for one to edit.
    Grupo g;
    // The key is the text of Numero 0, the same form LetValues builds when it reads the device
    // back.
    g.LasBalanzas.Add(std::move(b), QStringLiteral("0"));
    g.Almacen = qint16(almacen);
    g.tipo = 1;
    // The name is written as it stands, not taken from the string table.
    g.SaveAs(1, QStringLiteral("GRUPO"));
}

// Has to run before an upgrade that needs the default group, since it only sets the hook and
// creates nothing itself.
void Grupo::InstalarPorDefecto()
{
    // The upgrade's own handle is on the same file as RutaBD, and every
    // handle on a file shares one connection: SaveAs works on that database.
    Upgrader::GrupoPorDefecto = [](BaseDatos &, int almacen) { CrearPorDefecto(almacen); };
}
