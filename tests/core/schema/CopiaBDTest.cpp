// Whole-file backup and restore through the engine's backup API.
#include "BaseNueva.h"

#include <QDir>

namespace {

// The engine's check of a whole file, through the layer (its indexes use
// the program's collation).
QString integridad(const QString &ruta)
{
    BaseDatos db = DBEngine::OpenDatabase(ruta);
    return db.OpenRecordset(u"PRAGMA integrity_check"_s)[0].toString();
}

qint64 cuantosEn(const QString &ruta)
{
    BaseDatos db = DBEngine::OpenDatabase(ruta);
    return db.OpenRecordset(u"SELECT count(*) FROM PLUSES"_s)[0].Value().toLongLong();
}

class CopiaBD : public BaseSinPLUs
{
protected:
    void SetUp() override
    {
        BaseSinPLUs::SetUp();
        plus(1, 50);
    }

    void plus(int desde, int hasta)
    {
        Transaccion t;
        for (int c = desde; c <= hasta; ++c)
            db.Execute(
                u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, PRECIO_00) VALUES (1, ?, ?, ?)"_s,
                {c, u"PLU %1"_s.arg(c), c * 10});
        t.CommitTrans();
    }
    qint64 cuantos()
    {
        return db.OpenRecordset(u"SELECT count(*) FROM PLUSES"_s)[0].Value().toLongLong();
    }
};

} // namespace

TEST_F(CopiaBD, LaCopiaConUnRecordsetAbiertoEsEnteraYSustituyeALaAnterior)
{
    const QString copia = carpeta.ruta(u"COPIA.MDB"_s);
    QFile viejo(copia);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("copia anterior");
    viejo.close();

    Recordset rs = db.OpenRecordset(u"PLUSES"_s);
    rs.MoveNext();
    db.CopiarA(copia);
    EXPECT_EQ(rs[u"CODPLU"].toInt(), 2); // the reader went on where it was
    EXPECT_EQ(integridad(copia), u"ok"_s);
    EXPECT_EQ(cuantosEn(copia), 50);
    EXPECT_FALSE(QFile::exists(copia + u".copia"_s));
}

TEST_F(CopiaBD, UnDestinoQueNoSePuedeEscribirDejaEnteraLaCopiaAnterior)
{
    const QString copia = carpeta.ruta(u"COPIA.MDB"_s);
    db.CopiarA(copia);
    const QByteArray antes = suma(copia);
    plus(51, 60);
    // The temporary file's place is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(copia + u".copia"_s));
    EXPECT_THROW(db.CopiarA(copia), ErrorBD);
    EXPECT_EQ(suma(copia), antes);
    EXPECT_THROW(db.CopiarA(carpeta.ruta(u"NOHAY/COPIA.MDB"_s)), ErrorBD);
}

TEST_F(CopiaBD, UnaTransaccionAbiertaRechazaCopiaYRestauracion)
{
    const QString copia = carpeta.ruta(u"COPIA.MDB"_s);
    db.CopiarA(copia);
    Transaccion t;
    EXPECT_THROW(db.CopiarA(copia), ErrorBD);
    EXPECT_THROW(db.RestaurarDe(copia), ErrorBD);
}

TEST_F(CopiaBD, RestaurarDevuelveLaBaseAlEstadoDeLaCopia)
{
    const QString copia = carpeta.ruta(u"COPIA.MDB"_s);
    db.CopiarA(copia);
    plus(51, 70);
    // A column the copy lacks: the table's description is read anew.
    db.Execute(u"ALTER TABLE PLUSES ADD COLUMN EXTRA INTEGER"_s);
    ASSERT_TRUE(db.ExisteCampo(u"PLUSES"_s, u"EXTRA"_s));
    Recordset abierto = db.OpenRecordset(u"SELECT CODPLU FROM PLUSES ORDER BY CODPLU"_s);
    BaseDatos otra = abrir(); // another handle on the same connection

    db.RestaurarDe(copia);
    EXPECT_EQ(cuantos(), 50);
    EXPECT_FALSE(otra.ExisteCampo(u"PLUSES"_s, u"EXTRA"_s));
    EXPECT_EQ(abierto[0].toInt(), 1);
    EXPECT_EQ(integridad(GLOB740::RutaBD), u"ok"_s);
}

TEST_F(CopiaBD, UnOrigenQueNoEsUnaBaseDelProgramaNoCambiaNada)
{
    const QString texto = carpeta.ruta(u"TEXTO.MDB"_s);
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    f.close();
    const QString ajena = carpeta.ruta(u"AJENA.MDB"_s);
    {
        BaseDatos otra = DBEngine::CreateDatabase(ajena);
        otra.Execute(u"CREATE TABLE T (A INTEGER)"_s);
    }
    for (const QString &origen : {texto, ajena, carpeta.ruta(u"NOHAY.MDB"_s)}) {
        SCOPED_TRACE(origen.toStdString());
        try {
            db.RestaurarDe(origen);
            ADD_FAILURE() << "restored";
        } catch (const ErrorBD &e) {
            EXPECT_FALSE(e.descripcion().isEmpty());
        }
        EXPECT_EQ(cuantos(), 50);
        EXPECT_TRUE(db.ExisteTabla(u"GRUPOS"_s));
    }
}

namespace {

// Candidate files for a restore, each made from a real backup of the
// database or from nothing.
class Restauracion : public CopiaBD
{
protected:
    QString real()
    {
        const QString ruta = carpeta.ruta(u"REAL.MDB"_s);
        QFile::remove(ruta);
        db.CopiarA(ruta);
        return ruta;
    }
    QString bytes(const QByteArray &contenido)
    {
        return carpeta.escribir(u"CANDIDATA.MDB"_s, contenido);
    }
    QString sqlite(const QStringList &sentencias)
    {
        const QString ruta = carpeta.ruta(u"CANDIDATA.MDB"_s);
        QFile::remove(ruta);
        BaseDatos c = DBEngine::CreateDatabase(ruta);
        for (const QString &s : sentencias)
            c.Execute(s);
        c.Close();
        return ruta;
    }
    QString realCon(const QStringList &sentencias)
    {
        const QString ruta = real();
        BaseDatos c = DBEngine::OpenDatabase(ruta);
        for (const QString &s : sentencias)
            c.Execute(s);
        c.Close();
        return ruta;
    }
    // A real backup with one page in the middle of the PLUs overwritten.
    QString pagina()
    {
        const QString ruta = real();
        QFile f(ruta);
        if (!f.open(QIODevice::ReadWrite))
            return {};
        const qint64 paginas = f.size() / 4096;
        f.seek((paginas / 2) * 4096);
        f.write(QByteArray(4096, '\x55'));
        return ruta;
    }
};

} // namespace

// Only a file that the engine finds whole, of this program's version and
// with everything the program needs (after its upgrade steps) replaces the
// database; any other is refused with a message before anything is copied.
TEST_F(Restauracion, SoloUnaCopiaEnteraDeEstaVersionSeRestaura)
{
    plus(51, 600); // enough pages for one in the middle to be the PLUs'
    struct Caso
    {
        const char *nombre;
        std::function<QString()> hacer;
        bool restaurada;
    };
    const Caso casos[] = {
        {"text file", [&] { return bytes(QByteArray(8192, 'x')); }, false},
        {"empty file", [&] { return bytes(QByteArray()); }, false},
        {"database with no tables", [&] { return sqlite({u"PRAGMA user_version = 1"_s}); }, false},
        {"PLUSES and SECCS alone",
         [&] {
             return sqlite({u"CREATE TABLE PLUSES (CODPLU INTEGER)"_s,
                            u"CREATE TABLE SECCS (NMSECC INTEGER)"_s});
         },
         false},
        {"the two tables with a version row",
         [&] {
             return sqlite({u"CREATE TABLE PLUSES (CODPLU INTEGER)"_s,
                            u"CREATE TABLE SECCS (NMSECC INTEGER)"_s,
                            u"CREATE TABLE version (MAJOR SMALLINT, MINOR SMALLINT)"_s,
                            u"INSERT INTO version VALUES (3, 2)"_s});
         },
         false},
        {"no version table", [&] { return realCon({u"DROP TABLE version"_s}); }, false},
        {"a later version",
         [&] { return realCon({u"UPDATE version SET MAJOR = MAJOR + 1"_s}); },
         false},
        {"a corrupt page", [&] { return pagina(); }, false},
        {"a real backup",
         [&] { return realCon({u"DELETE FROM PLUSES WHERE CODPLU > 100"_s}); },
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString origen = c.hacer();
        const QByteArray copiaAntes = suma(origen);
        const QByteArray antes = suma(GLOB740::RutaBD);
        const qint64 plusAntes = cuantos();
        bool refusada = false;
        try {
            Upgrader::RestaurarCopia(db, origen);
        } catch (const ErrorBD &e) {
            refusada = true;
            EXPECT_FALSE(e.descripcion().isEmpty());
        }
        EXPECT_EQ(refusada, !c.restaurada);
        EXPECT_EQ(suma(origen), copiaAntes) << "the candidate never changes";
        if (c.restaurada) {
            EXPECT_EQ(cuantos(), 100);
            EXPECT_EQ(integridad(GLOB740::RutaBD), u"ok"_s);
        } else {
            EXPECT_EQ(suma(GLOB740::RutaBD), antes);
            EXPECT_EQ(cuantos(), plusAntes);
        }
        EXPECT_EQ(QDir(carpeta.ruta()).entryList({u"*.copia*"_s}), QStringList());
    }
}

// A backup killed half-way leaves its temporary file and the engine's
// journal beside the target: the next backup or start removes them.
TEST_F(Restauracion, LosRestosDeUnaCopiaInterrumpidaSeQuitan)
{
    const QString destino = carpeta.ruta(u"COPIA.MDB"_s);
    for (bool alArrancar : {false, true}) {
        SCOPED_TRACE(alArrancar);
        carpeta.escribir(u"COPIA.MDB.copia"_s, "a medias");
        carpeta.escribir(u"COPIA.MDB.copia-journal"_s, "diario");
        if (alArrancar) {
            GLOB740::DirCopias = destino;
            db.Close();
            ASSERT_TRUE(Upgrader::AbrirBaseDatos());
            db = abrir();
        } else {
            db.CopiarA(destino);
            EXPECT_EQ(integridad(destino), u"ok"_s);
        }
        EXPECT_EQ(QDir(carpeta.ruta()).entryList({u"*.copia*"_s}), QStringList());
    }
}
