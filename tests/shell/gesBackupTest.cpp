// Backup and restore window: the file choices, the backup, and the restore
// with the captures it suspends and starts again.
#include "gesBackup.h"
#include "BaseHerramientas.h"
#include "Glob740Ventanas.h"
#include "HerramientasPortal.h"
#include "Main740.h"
#include "OnLineIf.h"
#include "schema/Esquema.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A capture that leaves the collection a moment after it is suspended.
class Captura : public QWidget, public OnLineIf
{
public:
    // Enters itself in the active captures under its key. It deletes itself on close, so it must
    // be created with new, and a test that looks at it after a restore needs a QPointer.
    explicit Captura(const QString &clave)
        : m_clave(clave)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        GLOB740::CapturasActivas.insert(clave, this);
    }
    // Only notes the request and leaves 10 ms later, so the restore must wait with events running
    // before the collection is empty. The key is removed before close(), which schedules the
    // deletion, so the collection never holds a dead capture. The timer is bound to this object
    // and dies with it.
    void SuspenderCaptura(bool ParaSiempre) override
    {
        suspendida = !ParaSiempre;
        QTimer::singleShot(10, this, [this] {
            GLOB740::CapturasActivas.remove(m_clave);
            close();
        });
    }
    // True only after a temporary suspension; a call with ParaSiempre set leaves it false.
    bool suspendida = false;

private:
    QString m_clave;
};

// Gives each test a fresh window, short waits and a counter in place of the real start of
// captures. Dialog answers are queued in guion before the click, because the click runs the whole
// dialogue before it returns.
class Copias : public BaseHerramientas
{
protected:
    void SetUp() override
    {
        BaseHerramientas::SetUp();
        gesBackup::setArrancarCapturas([this] { ++arranques; });
        Main740::setEsperaCapturas(5000);
        w = new gesBackup;
    }
    // The start callback captures this fixture, so it is taken away before the fixture goes. The
    // clear drops a capture that nobody suspended, as after a cancelled restore, and the wait goes
    // back to 60000 for other tests.
    void TearDown() override
    {
        delete w.data();
        gesBackup::setArrancarCapturas(nullptr);
        GLOB740::CapturasActivas.clear();
        Main740::setEsperaCapturas(60000);
        BaseHerramientas::TearDown();
    }

    // Adds one product for each code from desde to hasta, both included, so 11 to 20 makes ten
    // rows. They share one transaction, and without CommitTrans they would be lost when t goes out
    // of scope.
    void plus(const QString &ruta, int desde, int hasta)
    {
        BaseDatos db = DBEngine::OpenDatabase(ruta);
        Transaccion t;
        for (int c = desde; c <= hasta; ++c)
            db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU) VALUES (1, ?, 'P')"_s, {c});
        t.CommitTrans();
    }
    // Opens the file by its path instead of using a connection already at hand, so it can count
    // the rows of the base, of a copy or of any other database.
    qint64 cuantos(const QString &ruta)
    {
        BaseDatos db = DBEngine::OpenDatabase(ruta);
        return db.OpenRecordset(u"SELECT count(*) FROM PLUSES"_s)[0].Value().toLongLong();
    }
    QPointer<gesBackup> w;
    int arranques = 0;
};

} // namespace

TEST_F(Copias, LaVentanaMuestraLasRutasYSeAbreDesdeElPortal)
{
    EXPECT_EQ(w->PanDb->text(), GLOB740::RutaBD);
    EXPECT_EQ(w->PanBack->text(), GLOB740::DirCopias);
    EXPECT_EQ(w->windowTitle(), u"Mantenimiento de copias de seguridad"_s);
    gesBackup::Registrar();
    EXPECT_TRUE(HerramientasPortal::Registro().Registrada(HerramientasPortal::Backups));
}

TEST_F(Copias, HacerCopiaPreguntaElDestinoYCopiaLaBase)
{
    plus(GLOB740::RutaBD, 1, 30);
    const QString destino = dir.ruta(u"OTRA.mdb"_s);
    guion.responder(Dialogos::vbOK, destino);
    w->backup->click();
    ASSERT_EQ(guion.preguntas().size(), 1);
    const Dialogos::Peticion &p = guion.preguntas().first();
    EXPECT_EQ(p.clase, Dialogos::kGuardarFichero);
    // The chooser proposes the current copy path, while the answer names a different file. That
    // way the checks below can tell the chosen path from the proposed one.
    EXPECT_EQ(p.valor, dir.ruta(u"COPIA.MDB"_s));
    EXPECT_EQ(p.titulo, w->lbBack->text());
    EXPECT_TRUE(p.filtro.contains(u"*.mdb"_s) && p.filtro.contains(u"*.MDB"_s));
    EXPECT_EQ(w->PanBack->text(), destino);
    EXPECT_EQ(GLOB740::DirCopias, destino);
    EXPECT_TRUE(ini().contains(destino.toUtf8()));
    EXPECT_EQ(cuantos(destino), 30);
}

TEST_F(Copias, UnaEleccionCanceladaNoCambiaNada)
{
    const QByteArray antes = ini();
    guion.responder(Dialogos::vbCancel);
    w->backup->click();
    guion.responder(Dialogos::vbCancel);
    w->CambiarBase->click();
    EXPECT_EQ(ini(), antes);
    EXPECT_EQ(w->PanBack->text(), dir.ruta(u"COPIA.MDB"_s));
    EXPECT_EQ(w->PanDb->text(), GLOB740::RutaBD);
    EXPECT_FALSE(QFile::exists(dir.ruta(u"COPIA.MDB"_s)));
    // With no database path nothing is asked.
    w->PanDb->clear();
    w->backup->click();
    // Still two questions, one from each cancelled chooser: the third click, with the path
    // cleared, added none.
    EXPECT_EQ(guion.preguntas().size(), 2);
}

TEST_F(Copias, UnaBaseQueNoPasaLaComprobacionNoSeToma)
{
    const QByteArray antes = ini();
    const QString ruta = GLOB740::RutaBD;
    const QString basura = dir.escribir(u"BASURA.MDB"_s, QByteArray(4096, 'x'));
    guion.responder(Dialogos::vbOK, basura);
    w->CambiarBase->click();
    EXPECT_EQ(GLOB740::RutaBD, ruta);
    EXPECT_EQ(w->PanDb->text(), ruta);
    EXPECT_EQ(ini(), antes);
    EXPECT_EQ(guion.preguntas().size(), 2); // the chooser, then the engine's refusal
}

TEST_F(Copias, RestaurarConCapturasCanceladoLasDejaSeguir)
{
    auto *c = new Captura(u"0001"_s);
    guion.responder(Dialogos::vbCancel);
    w->Restore->click();
    // The question about the running captures is the only one asked; cancelling it ends the
    // restore before any file is chosen.
    EXPECT_EQ(guion.textos().size(), 1);
    EXPECT_FALSE(c->suspendida);
    EXPECT_EQ(GLOB740::CapturasEnMarcha(), 1);
    EXPECT_EQ(arranques, 0);
}

// Follows the row count through the whole cycle: 10 products are copied, 10 more make 20, and the
// restore must bring the base back to 10.
TEST_F(Copias, RestaurarSuspendeLasCapturasQuitaLoNuevoYLasArrancaDeNuevo)
{
    plus(GLOB740::RutaBD, 1, 10);
    guion.responder(Dialogos::vbOK, GLOB740::DirCopias);
    w->backup->click();
    plus(GLOB740::RutaBD, 11, 20);

    QPointer<Captura> c = new Captura(u"0001"_s);
    // The answers are used in the order they are queued. The first is needed only because a
    // capture is running; tests without one queue just the file and the last confirmation.
    guion.responder(Dialogos::vbOK);                  // 10951
    guion.responder(Dialogos::vbOK, GLOB740::RutaBD); // the database file
    guion.responder(Dialogos::vbOK);                  // 10950
    w->Restore->click();
    EXPECT_EQ(guion.pendientes(), 0);
    EXPECT_TRUE(guion.textos().join(u'\n').contains(u"suspender"_s, Qt::CaseInsensitive));
    EXPECT_EQ(GLOB740::CapturasEnMarcha(), 0);
    EXPECT_EQ(arranques, 1);
    EXPECT_EQ(cuantos(GLOB740::RutaBD), 10);
}

TEST_F(Copias, UnaCopiaSinElUltimoPasoSeActualizaAlRestaurar)
{
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.CopiarA(GLOB740::DirCopias);
    }
    {
        BaseDatos copia = DBEngine::OpenDatabase(GLOB740::DirCopias);
        // The view is dropped in the copy alone, so the base would lack it after the restore if
        // the copy weren't brought up to date. The inner blocks close both connections before the
        // restore starts.
        copia.Execute(u"DROP VIEW QTKCE"_s);
    }
    guion.responder(Dialogos::vbOK, GLOB740::RutaBD);
    guion.responder(Dialogos::vbOK);
    w->Restore->click();
    EXPECT_EQ(arranques, 0); // none was suspended
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    EXPECT_TRUE(db.ExisteConsulta(u"QTKCE"_s));
}

TEST_F(Copias, UnOrigenQueNoEsBaseDaSuTextoYNoTocaLaBase)
{
    plus(GLOB740::RutaBD, 1, 5);
    dir.escribir(u"COPIA.MDB"_s, QByteArray(4096, 'x'));
    guion.responder(Dialogos::vbOK, GLOB740::RutaBD);
    guion.responder(Dialogos::vbOK);
    guion.responder(Dialogos::vbOK); // the error's text
    w->Restore->click();
    ASSERT_EQ(guion.preguntas().size(), 3);
    EXPECT_EQ(guion.preguntas().last().estilo, Dialogos::vbOKOnly | Dialogos::vbCritical);
    // The five rows show that the base was not overwritten by the 4096 bytes that are no database.
    EXPECT_EQ(cuantos(GLOB740::RutaBD), 5);
}

TEST_F(Copias, OtraBaseElegidaYCanceladaQuedaComoBaseSinCopiarNada)
{
    const QString otra = dir.ruta(u"OTRA.MDB"_s);
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.CopiarA(otra);
        db.CopiarA(GLOB740::DirCopias);
    }
    // Added after the copy was made, so the chosen base has 3 products and the copy has none.
    // Finding 3 at the end proves that nothing was restored over it.
    plus(otra, 1, 3);
    QPointer<Captura> c = new Captura(u"0002"_s);
    guion.responder(Dialogos::vbOK);
    guion.responder(Dialogos::vbOK, otra);
    guion.responder(Dialogos::vbCancel); // 10950
    w->Restore->click();
    EXPECT_EQ(GLOB740::RutaBD, otra);
    EXPECT_EQ(w->PanDb->text(), otra);
    EXPECT_TRUE(ini().contains(otra.toUtf8()));
    EXPECT_EQ(cuantos(otra), 3);
    EXPECT_EQ(arranques, 1); // abandoned: the captures go on all the same
}

TEST_F(Copias, UnaCopiaDeOtraVersionNoSeRestaura)
{
    plus(GLOB740::RutaBD, 1, 4);
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        db.CopiarA(GLOB740::DirCopias);
        BaseDatos copia = DBEngine::OpenDatabase(GLOB740::DirCopias);
        copia.Execute(u"UPDATE version SET Major = Major + 1"_s);
        // Emptying the copy makes the two files differ: 4 products at the end mean the base was
        // kept, 0 would mean the copy had replaced it.
        copia.Execute(u"DELETE FROM PLUSES"_s);
    }
    guion.responder(Dialogos::vbOK, GLOB740::RutaBD);
    guion.responder(Dialogos::vbOK);
    guion.responder(Dialogos::vbOK);
    w->Restore->click();
    EXPECT_EQ(guion.textos().last(), u"Base de datos de versión posterior"_s);
    EXPECT_EQ(cuantos(GLOB740::RutaBD), 4);
}
