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
