#include "Upgrader.h"

#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Reloj.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace Esquema;

namespace Upgrader {

std::function<void(BaseDatos &Db, int Almacen)> GrupoPorDefecto;

namespace {

Q_LOGGING_CATEGORY(lcUpgrader, "qt740.db.upgrade")

// Position right after a field, -1 (the end) when the field is not there.
int posicionTras(BaseDatos &Db, const QString &tabla, const QString &anterior)
{
    const int p = leerTabla(Db, tabla).posicion(anterior);
    return p < 0 ? -1 : p + 1;
}

// The size of a text field as declared ("VARCHAR(15)" gives 15), 0 otherwise.
int tamanoTexto(const QString &definicion)
{
    static const QRegularExpression re(u"^\\s*(?:VAR)?CHAR\\s*\\(\\s*(\\d+)"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(definicion);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool esMemo(const QString &definicion)
{
    static const QRegularExpression re(u"^\\s*(TEXT|MEMO|LONGTEXT|CLOB)\\b"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(definicion).hasMatch();
}

// The definition without its CHECK clause.
QString sinCheck(const QString &definicion)
{
    static const QRegularExpression re(u"\\bCHECK\\s*\\("_s,
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(definicion);
    if (!m.hasMatch())
        return definicion;
    int nivel = 1;
    qsizetype i = m.capturedEnd();
    for (; i < definicion.size() && nivel > 0; ++i) {
        if (definicion.at(i) == u'(')
            ++nivel;
        else if (definicion.at(i) == u')')
            --nivel;
    }
    return (definicion.left(m.capturedStart()) + definicion.mid(i)).simplified();
}

// The definition with DEFAULT 0 in place of any other default.
QString conDefectoCero(const QString &definicion)
{
    static const QRegularExpression re(u"\\bDEFAULT\\s+(\\([^)]*\\)|'[^']*'|\\S+)"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    QString d = definicion;
    if (re.match(d).hasMatch())
        return d.replace(re, u"DEFAULT 0"_s);
    return (d + u" DEFAULT 0"_s).trimmed();
}

bool tieneDefectoCero(const QString &definicion)
{
    static const QRegularExpression re(u"\\bDEFAULT\\s+0\\b"_s,
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(definicion).hasMatch();
}

[[noreturn]] void faltaCampo(const QString &tabla, const QString &campo)
{
    throw ErrorBD(ErrorBD::ElementoNoEncontrado,
                  u"No se encontró el campo '%1' en la tabla '%2'."_s.arg(campo, tabla));
}

// The field of a table read from the file; a file without it is refused.
Columna &campoDe(DefTabla &t, const QString &campo)
{
    Columna *c = t.columna(campo);
    if (!c)
        faltaCampo(t.nombre, campo);
    return *c;
}

// Rebuilds the table with a text field as Text(tamano), same place, values
// kept, when its present size passes the test.
template<typename Prueba>
void ampliarTexto(
    BaseDatos &Db, const QString &tabla, const QString &campo, int tamano, Prueba aplica)
{
    DefTabla t = leerTabla(Db, tabla);
    Columna &c = campoDe(t, campo);
    if (!aplica(tamanoTexto(c.definicion)))
        return;
    c.definicion = tipoSql(dbText, tamano);
    reconstruir(Db, t);
}

DefIndice indiceDeTexto(const QString &nombre, const QString &campos, bool unico)
{
    DefIndice ix{nombre, {}, unico};
    for (QString c : campos.split(u';', Qt::SkipEmptyParts)) {
        c = c.trimmed();
        if (c.startsWith(u'+'))
            c.remove(0, 1);
        ix.campos << c;
    }
    return ix;
}

void crearPLUVentaLibre(Recordset &rs, int seccion, int codigo)
{
    rs.AddNew();
    for (int p = 0; p < 3; ++p)
        for (int t = 0; t < 8; ++t)
            rs[u"PRECIO_%1%2"_s.arg(p).arg(t)] = 0;
    rs[u"SECCION"] = seccion;
    rs[u"CODPLU"] = codigo;
    // A translated name longer than the field is cut rather than stopping
    // the start.
    const int tam = rs[u"NOMPLU"].Size();
    const QString nombre = GLOB740::CargaTexto(codigo == 1 ? 10558 : 10559);
    rs[u"NOMPLU"] = tam > 0 ? nombre.left(tam) : nombre;
    rs[u"CADA"] = codigo == 1 ? 0 : 2;
    rs[u"MDF_PRE"] = true;
    rs[u"minimo"] = 0;
    rs[u"BARRAS"] = 1;
    rs[u"PFX_BAR"] = u"0"_s;
    rs[u"DESCTO"] = 0;
    rs[u"HASTA_1"] = 0;
    rs[u"HASTA_2"] = 0;
    rs[u"FORMATO"] = 1;
    rs[u"TEXTO_ETQ"] = QString(u""_s);
    rs[u"STK_MAX"] = 0;
    rs[u"STK_MIN"] = 0;
    rs[u"COSTE"] = 0;
    rs.Update();
}

// The field Almacen of a table and its relation from ALMACEN, with cascading
// updates, in one rebuild. Whether a group's warehouse is at the end of its
// row matters to nothing: the operator slots come before it.
void relacionAlmacen(BaseDatos &Db, const QString &tabla, const QString &relacion, bool aCero)
{
    DefTabla t = leerTabla(Db, tabla);
    const bool nuevo = t.posicion(u"Almacen") < 0;
    if (nuevo)
        t.columnas.push_back({u"Almacen"_s, aCero ? u"SMALLINT DEFAULT 0"_s : u"SMALLINT"_s});
    if (!existeRelacion(Db, tabla, relacion))
        t.restricciones << u"CONSTRAINT %1 FOREIGN KEY (\"Almacen\") REFERENCES \"ALMACEN\" "
                           "(\"CODALM\") ON UPDATE CASCADE"_s.arg(citar(relacion));
    reconstruir(Db, t);
    if (nuevo && aCero)
        Db.Execute(u"update %1 set Almacen=0"_s.arg(tabla));
}

// Moves the stock columns of the schema before warehouses into the
// counters of warehouse 0.
void moverStockAntiguo(BaseDatos &Db)
{
    {
        Recordset plus = Db.OpenRecordset(u"PLUSES"_s);
        Recordset movs = Db.OpenRecordset(u"MovsAlm"_s);
        movs.setIndex(u"ALM"_s);
        for (; !plus.Eof(); plus.MoveNext()) {
            if (plus[u"CODPLU"].toLongLong() <= 2)
                continue; // the free-sale PLUs keep no stock
            movs.Seek(u"=", 0, plus[u"SECCION"].Value(), plus[u"CODPLU"].Value());
            if (movs.NoMatch()) {
                movs.AddNew();
                movs[u"CODALM"] = 0;
                movs[u"SECCION"] = plus[u"SECCION"].Value();
                movs[u"CODIGO"] = plus[u"CODPLU"].Value();
            } else {
                movs.Edit();
            }
            movs[u"Inicial"] = plus[u"STK_INI"].Value();
            movs[u"Entrada"] = 0;
            movs[u"Compra"] = plus[u"ENTRADA"].Value();
            movs[u"Salida"] = 0;
            movs[u"Venta"] = plus[u"SALIDA"].Value();
            movs[u"Merma"] = 0;
            movs.Update();
        }
    }
    for (const char16_t *c : {u"STK_INI", u"ENTRADA", u"SALIDA"})
        if (Db.ExisteCampo(u"PLUSES"_s, QString::fromUtf16(c)))
            Db.Execute(u"ALTER TABLE \"PLUSES\" DROP COLUMN "_s + citar(QString::fromUtf16(c)));
}

} // namespace

// ---------------------------------------------------------------- opening

namespace {

// With QT740_PARADA set (the kill tests, Esquema::puntoDeParada) the
// program ends at once, exit code 0, when its database check is over.
void finDeComprobacion()
{
    if (qEnvironmentVariableIsSet("QT740_PARADA"))
        std::_Exit(0);
}

// One step of the check, all or nothing: a step found half-done would be
// taken for done at the next start.
template<typename Paso> void enUnCambio(BaseDatos &Db, Paso &&paso)
{
    CambioEsquema cambio(Db);
    paso();
    cambio.Confirmar();
}

// The version table, when missing, and its row, marked with this version.
void escribirVersion(BaseDatos &db)
{
    enUnCambio(db, [&] {
        if (!db.ExisteTabla(u"version"_s))
            db.Execute(u"CREATE TABLE \"version\" (\"MAJOR\" SMALLINT, \"MINOR\" SMALLINT)"_s);
        Recordset rs = db.OpenRecordset(u"version"_s);
        if (!rs.Bof() && !rs.Eof())
            rs.Edit();
        else
            rs.AddNew();
        rs[u"Major"] = kMayor;
        rs[u"Minor"] = kMenor;
        rs.Update();
    });
}

// RutaBD names another file for a scope: the steps that build the default
// group reach the database through RutaBD.
class RutaProvisional
{
public:
    explicit RutaProvisional(const QString &ruta)
        : m_anterior(std::exchange(GLOB740::RutaBD, ruta))
    {}
    ~RutaProvisional() { GLOB740::RutaBD = m_anterior; }
    RutaProvisional(const RutaProvisional &) = delete;
    RutaProvisional &operator=(const RutaProvisional &) = delete;

private:
    QString m_anterior;
};

} // namespace

int AbrirConError(BaseDatos &Db, QString *Descripcion)
{
    const QFileInfo fi(GLOB740::RutaBD);
    // SQLite would take a file of no bytes for an empty database and write
    // into it; the original engine refused it.
    if (fi.isFile() && fi.size() == 0) {
        if (Descripcion)
            *Descripcion = DBEngine::DescripcionError(ErrorBD::FormatoNoReconocido) +
                           u" '%1'"_s.arg(GLOB740::RutaBD);
        return ErrorBD::FormatoNoReconocido;
    }
    try {
        Db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        return 0;
    } catch (const ErrorBD &e) {
        if (Descripcion)
            *Descripcion = e.descripcion();
        return e.numero();
    }
}

bool CrearBaseVacia(QString *Descripcion)
{
    const QString ruta = GLOB740::RutaBD;
    const QFileInfo fi(ruta);
    if (ruta.isEmpty() || fi.exists() || !fi.absoluteDir().exists())
        return false;
    // Built whole beside the final path, the template and every upgrade
    // step, and renamed into place only then: a failure or a kill half-way
    // leaves no file that would pass for a database.
    const QString temporal = ruta + u".nueva"_s;
    auto borrarTemporal = [&] {
        for (const char *s : {"", "-wal", "-shm", "-journal"})
            QFile::remove(temporal + QString::fromLatin1(s));
    };
    borrarTemporal();
    try {
        RutaProvisional provisional(temporal);
        BaseDatos db = DBEngine::CreateDatabase(temporal);
        enUnCambio(db, [&] { crearPlantilla(db); });
        escribirVersion(db);
        SecuenciaActualizacion(db);
        db.Close();
    } catch (const ErrorBD &e) {
        borrarTemporal();
        if (Descripcion)
            *Descripcion = e.descripcion();
        return false;
    }
    puntoDeParada();
    // The connection has closed and folded its journal into the file.
    if (QFile::exists(temporal + u"-wal"_s) || !QFile::rename(temporal, ruta)) {
        borrarTemporal();
        return false;
    }
    return true;
}

QString VersionRechazada(BaseDatos &Db)
{
    if (!Db.ExisteTabla(u"version"_s))
        return {};
    Recordset rs = Db.OpenRecordset(u"version"_s);
    if (rs.Bof() || rs.Eof() || rs[u"Major"].isNull())
        return {};
    const int mayor = rs[u"Major"].toInt();
    if (mayor < kMayor)
        return u"Base de datos de versión anterior: Realizar conversión"_s;
    if (mayor > kMayor)
        return u"Base de datos de versión posterior"_s;
    return {};
}

namespace {

// What a restore over the database file Ruta, or a backup of it, left
// there when killed: the candidate beside it and the candidate's own
// temporary file, with their journals.
void quitarRestos(const QString &Ruta)
{
    BaseDatos::QuitarCopiaInterrumpida(Ruta + u".copia"_s);
    BaseDatos::QuitarCopiaInterrumpida(Ruta);
}

// Each object of the schema as "type name", and each field of each table
// as "field table.name", all in lower case: what a file holds to compare.
QSet<QString> objetosEsquema(BaseDatos &Db)
{
    QSet<QString> v;
    QStringList tablas;
    {
        Recordset o = Db.OpenRecordset(
            u"SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"_s);
        for (; !o.Eof(); o.MoveNext()) {
            const QString tipo = o[u"type"].toString();
            const QString nombre = o[u"name"].toString().toLower();
            v.insert(tipo + u' ' + nombre);
            if (tipo == u"table")
                tablas << nombre;
        }
    }
    for (const QString &t : std::as_const(tablas)) {
        Recordset c = Db.OpenRecordset(u"PRAGMA table_info(%1)"_s.arg(citar(t)));
        for (; !c.Eof(); c.MoveNext())
            v.insert(u"field "_s + t + u'.' + c.Fields(1).toString().toLower());
    }
    return v;
}

} // namespace

void RestaurarCopia(BaseDatos &Db, const QString &Origen)
{
    if (DBEngine::NivelTransaccion() > 0) {
        Db.RestaurarDe(Origen); // refused with its own message
        return;
    }
    const QString ruta = Db.Name();
    const auto rechazo = [&](int numero) {
        return ErrorBD(numero, DBEngine::DescripcionError(numero) + u" '%1'"_s.arg(Origen));
    };
    // The candidate is checked and upgraded as a copy beside the database;
    // the database changes only in the last step, from that copy.
    struct Limpieza
    {
        QString ruta;
        ~Limpieza() { quitarRestos(ruta); }
    } limpieza{ruta};
    quitarRestos(ruta);
    const QString candidata = ruta + u".copia"_s;
    try {
        BaseDatos::CopiarFichero(Origen, candidata);
    } catch (const ErrorBD &e) {
        if (e.numero() == ErrorBD::ArchivoNoEncontrado || e.numero() == ErrorBD::BaseDanada ||
            e.numero() == ErrorBD::FormatoNoReconocido)
            throw;
        throw rechazo(ErrorBD::FormatoNoReconocido);
    }
    {
        BaseDatos c = DBEngine::OpenDatabase(candidata);
        QString integridad;
        try {
            integridad = c.OpenRecordset(u"PRAGMA integrity_check"_s)[0].toString();
        } catch (const ErrorBD &e) {
            throw rechazo(e.numero() == ErrorBD::FormatoNoReconocido ? ErrorBD::FormatoNoReconocido
                                                                     : ErrorBD::BaseDanada);
        }
        if (integridad != u"ok")
            throw rechazo(ErrorBD::BaseDanada);
        // A file without its version row is no database of the program.
        bool conVersion = false;
        if (c.ExisteTabla(u"version"_s)) {
            Recordset rs = c.OpenRecordset(u"version"_s);
            conVersion = !rs.Bof() && !rs.Eof() && !rs[u"Major"].isNull();
        }
        if (!conVersion)
            throw rechazo(ErrorBD::FormatoNoReconocido);
        if (const QString r = VersionRechazada(c); !r.isEmpty())
            throw ErrorBD(ErrorBD::FormatoNoReconocido, r);
        try {
            RutaProvisional provisional(candidata);
            escribirVersion(c);
            SecuenciaActualizacion(c);
        } catch (const ErrorEjecucion &) {
            throw rechazo(ErrorBD::FormatoNoReconocido);
        }
        if (!objetosEsquema(c).contains(objetosEsquema(Db)))
            throw rechazo(ErrorBD::FormatoNoReconocido);
        c.Close();
    }
    Db.RestaurarDe(candidata);
}

bool AbrirBaseDatos()
{
    auto mensaje = [](const QString &texto) { Dialogos::MsgBox(texto, Dialogos::vbOKOnly); };
    // An empty setting names no file: the database is the usual one.
    if (GLOB740::RutaBD.trimmed().isEmpty())
        GLOB740::RutaBD = GLOB740::RutaCompleta(u"QT740.MDB"_s);
    BaseDatos db;
    for (int intento = 0;; ++intento) {
        QString descripcion;
        const int error = AbrirConError(db, &descripcion);
        if (error == 0)
            break;
        // A folder that does not exist is a missing file too: the creation
        // then fails and says so.
        if ((error == ErrorBD::ArchivoNoEncontrado || error == ErrorBD::RutaNoValida) &&
            intento == 0) {
            QString porque;
            if (CrearBaseVacia(&porque))
                continue;
            // Where the engine failed (a full disk, a folder that cannot be
            // written), its reason; otherwise there is nowhere to create it.
            mensaje(porque.isEmpty() ? u"No se encuentra la base de datos: "_s + GLOB740::RutaBD
                                     : porque);
            return false;
        }
        mensaje(descripcion);
        return false;
    }
    // What a backup or a restore killed half-way left behind.
    quitarRestos(GLOB740::RutaBD);
    if (!GLOB740::DirCopias.isEmpty())
        BaseDatos::QuitarCopiaInterrumpida(GLOB740::DirCopias);
    try {
        // The names of the engine are compared without regard to case: a
        // table "VERSION" is the version table, not a reason to create one.
        if (const QString rechazo = VersionRechazada(db); !rechazo.isEmpty()) {
            mensaje(rechazo);
            return false;
        }
        escribirVersion(db);
        SecuenciaActualizacion(db);
        db.Close();
    } catch (const ErrorBD &e) {
        mensaje(e.descripcion());
        return false;
    }
    finDeComprobacion();
    return true;
}

// ---------------------------------------------------------------- schema operations

void CrearCampo(BaseDatos &Db,
                const QString &Tabla,
                const QString &Nombre,
                int Tipo,
                int Tamano,
                const QString &Restricciones)
{
    QString definicion = tipoSql(Tipo, Tamano);
    if (!Restricciones.isEmpty())
        definicion += u' ' + Restricciones;
    agregarColumna(Db, Tabla, {Nombre, definicion});
}

void CrearCampoEnPosicion(BaseDatos &Db,
                          const QString &Tabla,
                          const QString &Nombre,
                          int Posicion,
                          int Tipo,
                          int Tamano,
                          const QString &Restricciones)
{
    try {
        DefTabla t = leerTabla(Db, Tabla);
        const int actual = t.posicion(Nombre);
        if (actual >= 0) {
            if (Posicion < 0 || actual == Posicion)
                return;
            Columna c = t.columnas[size_t(actual)];
            t.columnas.erase(t.columnas.begin() + actual);
            t.insertar(Posicion, std::move(c));
            reconstruir(Db, t);
            return;
        }
        QString definicion = tipoSql(Tipo, Tipo == dbText ? Tamano : 0);
        if (!Restricciones.isEmpty())
            definicion += u' ' + Restricciones;
        if (Posicion < 0 || Posicion >= int(t.columnas.size())) {
            agregarColumna(Db, Tabla, {Nombre, definicion});
        } else {
            t.insertar(Posicion, {Nombre, definicion});
            reconstruir(Db, t);
        }
    } catch (const ErrorBD &) {
        // As the original: this operation never stops the upgrade.
    }
}

void CrearIndiceUnico(BaseDatos &Db,
                      const QString &Tabla,
                      const QString &Nombre,
                      const QString &Campos)
{
    crearIndice(Db, Tabla, indiceDeTexto(Nombre, Campos, true));
}

void CrearClavePrimaria(BaseDatos &Db,
                        const QString &Tabla,
                        const QString &Nombre,
                        const QString &Campos)
{
    // A primary key is a unique index over fields declared required.
    CrearIndiceUnico(Db, Tabla, Nombre, Campos);
}

void ComprobarGruposSecciones(BaseDatos &Db)
{
    // With no warehouse at all (every one deleted from the group tree) the
    // group goes to warehouse 0, which it stores as none.
    int almacen = 0;
    {
        Recordset rs = Db.OpenRecordset(u"select CODALM from ALMACEN order by CODALM"_s);
        if (!rs.Eof())
            almacen = rs[u"CODALM"].toInt();
    }
    {
        Recordset rs = Db.OpenRecordset(u"SECCS"_s);
        if (rs.Eof())
            GLOB740::CrearSeccionUnica(rs);
    }
    bool sinGrupos;
    {
        Recordset rs = Db.OpenRecordset(u"GRUPOS"_s);
        sinGrupos = rs.Eof();
    }
    if (sinGrupos && GrupoPorDefecto)
        GrupoPorDefecto(Db, almacen);
}

// ---------------------------------------------------------------- the steps

void SecuenciaActualizacion(BaseDatos &Db)
{
    const std::initializer_list<void (*)(BaseDatos &)> pasos = {
        CrearPLUsVentaLibre,
        AgregarBorradoOfertas,
        AgregarEnLineaGrupos,
        CrearTablasStock,
        CrearAlmacenPorDefecto,
        [](BaseDatos &db) {
            // A new file has no section when step 1 runs; the section made
            // here gets its free-sale PLUs at once, not at the next start.
            const bool sinSecciones = db.OpenRecordset(u"SECCS"_s).Eof();
            ComprobarGruposSecciones(db);
            if (sinSecciones)
                CrearPLUsVentaLibre(db);
        },
        DefectosTOTOPHOR,
        ActualizarQLININV,
        ConvertirTipoDireccion,
        AgregarCodBarExt,
        AgregarIVAs,
        AmpliarTELEF,
        ReglaMESS_R,
        CrearTK_FLAGS,
        AgregarIVD11a20,
        RZSOCIALMemo,
        ContadoresStockACero,
        AgregarOrigenAlbaranes,
        RelacionAlbLin,
        ActualizarConsultasLineas,
        VistasTotales,
        CodigosJuegosTexto,
        AmpliarPFX_BAR,
        CrearTablasCaptura,
        AgregarDestinoPedidos,
        CrearExportando,
    };
    for (auto paso : pasos)
        enUnCambio(Db, [&] { paso(Db); });
}

void CrearPLUsVentaLibre(BaseDatos &Db)
{
    Recordset plus = Db.OpenRecordset(u"PLUSES"_s);
    plus.setIndex(u"PrimaryKey"_s);
    Recordset secc = Db.OpenRecordset(u"SECCS"_s);
    for (; !secc.Eof(); secc.MoveNext()) {
        const int s = secc[u"NMSECC"].toInt();
        for (int codigo : {1, 2}) {
            plus.Seek(u"=", s, codigo);
            if (plus.NoMatch())
                crearPLUVentaLibre(plus, s, codigo);
        }
    }
}

void AgregarBorradoOfertas(BaseDatos &Db)
{
    if (!Db.ExisteCampo(u"OFERTAS"_s, u"borrado"_s))
        CrearCampo(Db, u"OFERTAS"_s, u"borrado"_s, dbBoolean);
}

void AgregarEnLineaGrupos(BaseDatos &Db)
{
    if (Db.ExisteCampo(u"GRUPOS"_s, u"EnLinea"_s))
        return;
    // In its place after Baudios, ahead of the operator slots.
    CrearCampoEnPosicion(
        Db, u"GRUPOS"_s, u"EnLinea"_s, posicionTras(Db, u"GRUPOS"_s, u"Baudios"_s), dbBoolean, 0);
}

void CrearTablasStock(BaseDatos &Db)
{
    if (Db.ExisteTabla(u"ALMACEN"_s))
        return;
    Db.Execute(u"CREATE TABLE \"ALMACEN\" (\n  \"CODALM\" SMALLINT NOT NULL,\n  \"NOMALM\" "
               "VARCHAR(50),\n  \"FCHINI\" DATETIME,\n  \"FCHREG\" DATETIME\n)"_s);
    CrearClavePrimaria(Db, u"ALMACEN"_s, u"CODALM"_s, u"CODALM"_s);
    CrearAlmacenPorDefecto(Db);
    // A section is stored as a whole number, not a byte: sections go up to 999.
    Db.Execute(
        u"CREATE TABLE \"MovsAlm\" (\n  \"CODALM\" SMALLINT NOT NULL,\n  \"SECCION\" SMALLINT NOT "
        "NULL,\n  \"CODIGO\" INTEGER NOT NULL,\n  \"Inicial\" INTEGER,\n  \"Entrada\" INTEGER,\n  "
        "\"Compra\" INTEGER,\n  \"Salida\" INTEGER,\n  \"Venta\" INTEGER,\n  \"Merma\" INTEGER,\n  "
        "\"tag\" SMALLINT,\n  CONSTRAINT \"AlmAlm\" FOREIGN KEY (\"CODALM\") REFERENCES "
        "\"ALMACEN\" "
        "(\"CODALM\") ON UPDATE CASCADE ON DELETE CASCADE,\n  CONSTRAINT \"AlmPlu\" FOREIGN KEY "
        "(\"SECCION\", \"CODIGO\") REFERENCES \"PLUSES\" (\"SECCION\", \"CODPLU\") ON UPDATE "
        "CASCADE "
        "ON DELETE CASCADE\n)"_s);
    CrearClavePrimaria(Db, u"MovsAlm"_s, u"ALM"_s, u"+CODALM;+SECCION;+CODIGO"_s);
    CrearIndiceUnico(Db, u"MovsAlm"_s, u"PLU"_s, u"+SECCION;+CODIGO;+CODALM"_s);
    relacionAlmacen(Db, u"GRUPOS"_s, u"AlmGpo"_s, true);
    relacionAlmacen(Db, u"ALBA_CAB"_s, u"AlmAlb"_s, false);
    relacionAlmacen(Db, u"PEDI_CAB"_s, u"AlmPed"_s, false);
    if (Db.ExisteCampo(u"PLUSES"_s, u"STK_INI"_s))
        moverStockAntiguo(Db);
    // A file of the older schema has no STOCKPLU; one that lost it gets it too.
    if (sqlConsulta(Db, u"STOCKPLU"_s).isEmpty())
        ponerSqlConsulta(Db, u"STOCKPLU"_s, sqlSTOCKPLU());
}

void CrearAlmacenPorDefecto(BaseDatos &Db)
{
    Recordset rs = Db.OpenRecordset(u"ALMACEN"_s);
    if (!rs.Eof())
        return;
    rs.AddNew();
    rs[u"CODALM"] = 0;
    rs[u"NOMALM"] = QString(u""_s);
    rs[u"FCHINI"] = Reloj::hoy();
    rs[u"FCHREG"] = Reloj::hoy();
    rs.Update();
}

void DefectosTOTOPHOR(BaseDatos &Db)
{
    DefTabla t = leerTabla(Db, u"TOTOPHOR"_s);
    bool cambia = false;
    for (const char16_t *n : {u"CON", u"PES", u"IMP", u"SCO"}) {
        Columna *c = &campoDe(t, QString::fromUtf16(n));
        if (!tieneDefectoCero(c->definicion)) {
            c->definicion = conDefectoCero(c->definicion);
            cambia = true;
        }
    }
    if (cambia)
        reconstruir(Db, t);
}

void ActualizarQLININV(BaseDatos &Db)
{
    ponerSqlConsulta(Db, u"QLININV"_s, sqlQLININV());
}

QString SqlTipoZu4RI(const QString &campo)
{
    return u"CASE WHEN %1 IS NULL OR %1 < 0 THEN 1 ELSE 2 END"_s.arg(citar(campo));
}

QString SqlDireccionZu4RI(const QString &campo)
{
    return u"CASE WHEN %1 IS NULL THEN 0 WHEN %1 = 0 THEN 1 WHEN %1 > 0 THEN %1 ELSE -%1 - 1 END"_s
        .arg(citar(campo));
}

void ConvertirTipoDireccion(BaseDatos &Db)
{
    if (Db.ExisteCampo(u"GRUPOS"_s, u"ADDR"_s))
        return;
    // TIPO and ADDR go in their place after tarifa: the operator slots must
    // stay at positions 14 to 53.
    DefTabla t = leerTabla(Db, u"GRUPOS"_s);
    int p = t.posicion(u"tarifa");
    p = p < 0 ? int(t.columnas.size()) : p + 1;
    if (t.posicion(u"TIPO") < 0)
        t.insertar(p++, {u"TIPO"_s, tipoSql(dbInteger)});
    else
        p = t.posicion(u"TIPO") + 1;
    t.insertar(p, {u"ADDR"_s, tipoSql(dbInteger)});
    reconstruir(Db, t);
    if (Db.ExisteCampo(u"GRUPOS"_s, u"ZU4RI"_s)) {
        Db.Execute(u"UPDATE GRUPOS SET TIPO = %1, ADDR = %2"_s.arg(SqlTipoZu4RI(u"ZU4RI"_s),
                                                                   SqlDireccionZu4RI(u"ZU4RI"_s)));
        Db.Execute(u"ALTER TABLE \"GRUPOS\" DROP COLUMN \"ZU4RI\""_s);
    }
    // The devices' address: where it stands in their row matters to nothing.
    if (!Db.ExisteCampo(u"BZAS"_s, u"ADDR"_s))
        CrearCampo(Db, u"BZAS"_s, u"ADDR"_s, dbInteger);
}

void AgregarCodBarExt(BaseDatos &Db)
{
    if (Db.ExisteCampo(u"PLUSES"_s, u"CODBAREXT"_s))
        return;
    // At the end: the PLU row is read by field name. No empty text: a PLU
    // without a barcode holds Null, which the unique index lets repeat.
    CrearCampoEnPosicion(
        Db, u"PLUSES"_s, u"CodBarExt"_s, -1, dbText, 13, u"CHECK (\"CodBarExt\" <> '')"_s);
    CrearIndiceUnico(Db, u"PLUSES"_s, u"CodBarExt"_s, u"+SECCION;+CodBarExt"_s);
}

void AgregarIVAs(BaseDatos &Db)
{
    if (!Db.ExisteCampo(u"SECCS"_s, u"IVAs"_s)) {
        CrearCampo(Db, u"SECCS"_s, u"IVAs"_s, dbText, 30);
        Db.Execute(u"update SECCS set IVAs='7@7@7@7@7'"_s);
    }
    if (!Db.ExisteCampo(u"DEPTS"_s, u"IVA"_s)) {
        CrearCampo(Db, u"DEPTS"_s, u"IVA"_s, dbInteger, 0, u"DEFAULT 1"_s);
        Db.Execute(u"update DEPTS set IVA=1"_s);
    }
}

void AmpliarTELEF(BaseDatos &Db)
{
    // Text(50) in the same place, values kept: what the original did through
    // a field xTELEF at position 7, a copy, a delete and a rename.
    ampliarTexto(Db, u"GRUPOS"_s, u"TELEF"_s, 50, [](int tamano) { return tamano == 15; });
}

void ReglaMESS_R(BaseDatos &Db)
{
    DefTabla t = leerTabla(Db, u"BZAS"_s);
    Columna *c = &campoDe(t, u"MESS_R"_s);
    // The rule applies to what is written from then on; rows already stored
    // are kept as they are, so it is not a CHECK, which the engine holds
    // against every row (a file may keep 250 from before the rule).
    if (sinCheck(c->definicion) != c->definicion) {
        c->definicion = sinCheck(c->definicion);
        reconstruir(Db, t);
    }
    ponerRegla(Db, t.nombre, c->nombre, u"NEW.\"MESS_R\" >= 0 AND NEW.\"MESS_R\" <= 100"_s);
}

void CrearTK_FLAGS(BaseDatos &Db)
{
    const DefTabla t = leerTabla(Db, u"GRUPOS"_s);
    if (t.posicion(u"TK_FLAGS") >= 0)
        return;
    const int p = std::max(t.posicion(u"TK_FCHA"), 0);
    CrearCampoEnPosicion(Db, u"GRUPOS"_s, u"TK_FLAGS"_s, p, dbText, 20);
    const QStringList viejos{u"TK_FCHA"_s, u"TK_HORA"_s, u"TK_DESC"_s, u"TK_CAMB"_s, u"TK_IVAS"_s};
    QStringList partes;
    for (const QString &v : viejos)
        partes << (t.posicion(v) >= 0 ? u"(CASE WHEN %1 THEN '1' ELSE '0' END)"_s.arg(citar(v))
                                      : u"'0'"_s);
    partes << u"'000'"_s;
    Db.Execute(u"update GRUPOS set TK_FLAGS = "_s + partes.join(u" || "));
    for (const QString &v : viejos)
        if (t.posicion(v) >= 0)
            Db.Execute(u"ALTER TABLE \"GRUPOS\" DROP COLUMN "_s + citar(v));
}

void AgregarIVD11a20(BaseDatos &Db)
{
    DefTabla t = leerTabla(Db, u"GRUPOS"_s);
    if (t.posicion(u"IVD20") >= 0)
        return;
    // Right after IVD10, in name order, in one rebuild.
    const int p = std::max(t.posicion(u"IVD10"), 0);
    int k = 0;
    for (int n = 11; n <= 20; ++n) {
        const QString nombre = u"IVD"_s + Utiles::PadCeros(n, 2);
        ++k;
        if (t.posicion(nombre) < 0)
            t.insertar(p + k, {nombre, tipoSql(dbByte)});
    }
    reconstruir(Db, t);
    for (int n = 11; n <= 20; ++n)
        Db.Execute(u"update Grupos set IVD%1=1"_s.arg(Utiles::PadCeros(n, 2)));
}

void RZSOCIALMemo(BaseDatos &Db)
{
    DefTabla t = leerTabla(Db, u"BZAS"_s);
    Columna *c = &campoDe(t, u"RZSOCIAL"_s);
    if (esMemo(c->definicion))
        return;
    // A Memo in the same place with the same values: what the original did
    // through a rename, a new field, a copy and a delete.
    c->definicion = tipoSql(dbMemo);
    reconstruir(Db, t);
}

void ContadoresStockACero(BaseDatos &Db)
{
    for (const char16_t *c : {u"Inicial", u"Entrada", u"Compra", u"Salida", u"Venta", u"Merma"}) {
        QString sql = u"update MovsAlm set campo=0 where campo is null"_s;
        Db.Execute(sql.replace(u"campo"_s, QString::fromUtf16(c)));
    }
}

void AgregarOrigenAlbaranes(BaseDatos &Db)
{
    if (Db.ExisteCampo(u"ALBA_CAB"_s, u"Origen"_s))
        return;
    const int n = int(leerTabla(Db, u"ALBA_CAB"_s).columnas.size());
    CrearCampoEnPosicion(Db, u"ALBA_CAB"_s, u"Origen"_s, n, dbLong, 0);
}

void VistasTotales(BaseDatos &Db)
{
    // The totals queries of older files read the section of each row, which
    // no writer of totals sets, and QLINK may still hold a report's filter.
    crearVistasTotales(Db);
}

void RelacionAlbLin(BaseDatos &Db)
{
    if (existeRelacion(Db, u"ALBA_LIN"_s, u"AlbLin"_s))
        return;
    // Lines without their note could never be reached nor deleted with it;
    // the relation cannot hold while they are there.
    const qint64 sueltas =
        Db.Execute(u"DELETE FROM ALBA_LIN WHERE NUMALB NOT IN (SELECT NUMALB FROM ALBA_CAB)"_s);
    if (sueltas > 0)
        qCInfo(lcUpgrader) << "delivery-note lines without a note removed:" << sueltas;
    DefTabla t = leerTabla(Db, u"ALBA_LIN"_s);
    t.restricciones << relacionAlbLin();
    reconstruir(Db, t);
}

void ActualizarConsultasLineas(BaseDatos &Db)
{
    ponerSqlConsulta(Db, u"QLINPED"_s, sqlQLINPED());
    ponerSqlConsulta(Db, u"QLINALB"_s, sqlQLINALB());
}

void CodigosJuegosTexto(BaseDatos &Db)
{
    for (const auto &[tabla, campo] :
         {std::pair{u"ETIQUETAS"_s, u"SETTXT"_s}, std::pair{u"TEXTOSETQ"_s, u"CODSET"_s}}) {
        DefTabla t = leerTabla(Db, tabla);
        Columna *c = &campoDe(t, campo);
        if (tamanoTexto(c->definicion) > 0)
            continue;
        const bool requerido = c->definicion.contains(u"NOT NULL"_s, Qt::CaseInsensitive);
        c->definicion = tipoSql(dbText, 20) + (requerido ? u" NOT NULL"_s : QString());
        // The copy into the text field stores each code as its digits.
        reconstruir(Db, t);
    }
}

void AmpliarPFX_BAR(BaseDatos &Db)
{
    // A barcode prefix has up to 7 digits; files made with room for 2
    // refused every longer one. Same place, values kept.
    ampliarTexto(
        Db, u"PLUSES"_s, u"PFX_BAR"_s, 7, [](int tamano) { return tamano > 0 && tamano < 7; });
}

void CrearExportando(BaseDatos &Db)
{
    if (Db.ExisteTabla(u"EXPORTANDO"_s))
        return;
    Db.Execute(
        DefTabla{u"EXPORTANDO"_s, {{u"FICHERO"_s, tipoSql(dbMemo) + u" NOT NULL"_s}}, {}}.sql());
}

void CrearTablasCaptura(BaseDatos &Db)
{
    // Integer, Long and Date of the engine; the fields of a primary key are
    // required.
    const QString si = tipoSql(dbInteger), lo = tipoSql(dbLong), fe = tipoSql(dbDate);
    const QString req = u" NOT NULL"_s;
    if (!Db.ExisteTabla(u"TikAbier"_s)) {
        DefTabla t{u"TikAbier"_s,
                   {{u"grupo"_s, si + req},
                    {u"opera"_s, si + req},
                    {u"linea"_s, si + req},
                    {u"fecha"_s, fe},
                    {u"balan"_s, si},
                    {u"tipoT"_s, si},
                    {u"cdPLU"_s, lo},
                    {u"canti"_s, lo},
                    {u"preci"_s, lo},
                    {u"impor"_s, lo}},
                   {}};
        Db.Execute(t.sql());
        crearIndice(Db, t.nombre, {u"key"_s, {u"grupo"_s, u"opera"_s, u"linea"_s}, true});
    }
    if (!Db.ExisteTabla(u"Transacs"_s)) {
        DefTabla t{u"Transacs"_s,
                   {{u"docID"_s, lo + req},
                    {u"linea"_s, si + req},
                    {u"tagID"_s, si},
                    {u"grupo"_s, si},
                    {u"balan"_s, si},
                    {u"numTK"_s, lo},
                    {u"opera"_s, si},
                    {u"fecha"_s, fe},
                    {u"tipoT"_s, si},
                    {u"cdPLU"_s, lo},
                    {u"canti"_s, lo},
                    {u"preci"_s, lo},
                    {u"impor"_s, lo}},
                   {}};
        Db.Execute(t.sql());
        crearIndice(Db, t.nombre, {u"docID"_s, {u"docID"_s, u"linea"_s}, true});
        crearIndice(
            Db,
            t.nombre,
            {u"scann"_s, {u"tagID"_s, u"grupo"_s, u"balan"_s, u"numTK"_s, u"linea"_s}, false});
    }
    // The closed tickets viewer lists the closing lines newest first: with
    // this index its first screen needs no sort of the whole table.
    if (!Db.ExisteIndice(u"Transacs"_s, u"cierres"_s))
        crearIndice(
            Db, Db.NombreTabla(u"Transacs"_s), {u"cierres"_s, {u"tipoT"_s, u"fecha"_s}, false});
    const std::pair<QString, QString> consultas[] = {
        {u"QTKAB"_s,
         u"select TikAbier.*, GRUPOS.Seccion as secc from TikAbier left join GRUPOS on "
         "TikAbier.grupo=GRUPOS.CODGPO"_s},
        {u"QTKCE"_s,
         u"select Transacs.*, GRUPOS.Seccion as secc from Transacs left join GRUPOS on "
         "Transacs.grupo=GRUPOS.CODGPO"_s},
    };
    for (const auto &[nombre, sql] : consultas)
        if (!Db.ExisteConsulta(nombre))
            ponerSqlConsulta(Db, nombre, sql);
}

void AgregarDestinoPedidos(BaseDatos &Db)
{
    if (!Db.ExisteTabla(u"PEDI_CAB"_s))
        return;
    DefTabla t = leerTabla(Db, u"PEDI_CAB"_s);
    const bool sinCampo = t.posicion(u"AlmDestino") < 0;
    const bool sinRelacion = !existeRelacion(Db, u"PEDI_CAB"_s, u"AlmPedDst"_s);
    if (!sinCampo && !sinRelacion)
        return;
    if (sinCampo)
        t.columnas.push_back({u"AlmDestino"_s, u"SMALLINT"_s});
    if (sinRelacion)
        t.restricciones << u"CONSTRAINT \"AlmPedDst\" FOREIGN KEY (\"AlmDestino\") REFERENCES "
                           "\"ALMACEN\" (\"CODALM\") ON UPDATE CASCADE"_s;
    reconstruir(Db, t);
}

} // namespace Upgrader
