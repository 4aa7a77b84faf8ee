// The set-up wizard turning what it found on pseudo-terminal lines into the
// channel kinds and the groups of the database: the question first, then
// all or nothing, and nothing left of the groups it replaced.

#include "AsistenteGrupos.h"
#include "../../link/EquiposAsistente.h"
#include "BaseGrupos.h"
#include "Glob740Ajustes.h"
#include "Main7401.h"
#include "WizInicio.h"

#include <gtest/gtest.h>

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using G = EquiposAsistente::Grupos;

namespace {

// Groups of every type and access mode, with devices, sessions (the first
// with a reception noted), PLU marks, an offer and totals.
class CreacionGrupos : public BaseGrupos
{
protected:
    BancoAsistente b;
    EquiposAsistente eq{b};
    std::unique_ptr<WizInicio> w;

    void SetUp() override
    {
        MAIN7401::PonerValoresPorDefecto();
        GLOB740::HoraApertura = QTime(9, 0);
        GLOB740::HoraCierre = QTime(21, 30);
        BaseGrupos::SetUp();
        if (HasFatalFailure())
            return;
        for (const QString &sql : {
                 u"DELETE FROM BZAS"_s,
                 u"DELETE FROM Sesiones"_s,
                 u"DELETE FROM GRUPOS"_s,
                 u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO, remoto, TELEF, CANAL, ADDR) "
                 "VALUES (1, 'Mostrador', 1, 1, 2, NULL, 2, 7), (2, 'Zu4RI', 1, 2, 1, '5551234', "
                 "1, 1), (3, 'Cajas', 1, 3, 3, '10.0.0.5:4001', 1, 0), (4, 'VRN', 1, 4, 4, "
                 "'ENLACE', 1, 0), (9, 'Obrador', 1, 1, 0, NULL, 1, 2)"_s,
                 u"INSERT INTO BZAS (SUGPO, NMBZA, TIPO, ADDR) VALUES (1, 0, 1, 0), (1, 5, 1, 0), "
                 "(2, 0, 7, 0), (3, 0, 1, 1), (3, 1, 1, 2), (4, 0, 8, 0), (9, 0, 3, 0)"_s,
                 u"INSERT INTO Sesiones (CODGPO, PZERO, SS_PLU) VALUES (1, '2026-03-02 08:00:00', "
                 "1), (2, NULL, 0), (3, NULL, 0), (4, NULL, 0), (9, NULL, 0)"_s,
                 u"INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES (1, 1, 1, 0), (2, 1, 1, 1), "
                 "(3, 1, 2, 0), (9, 1, 1, 0)"_s,
                 u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0) VALUES (2, 1, 1, 150)"_s,
                 u"INSERT INTO TOTGRT (LINK, GRUPO, CODI, CON, IMP) VALUES (3, 1, 1, 5, 900)"_s,
             })
            db.Execute(sql);
        AsistenteGrupos::Registrar();
        w = std::make_unique<WizInicio>(std::move(b.propia));
    }
    void TearDown() override
    {
        w.reset();
        WizInicio::RegistrarHallazgos({});
        BaseGrupos::TearDown();
    }

    // Explores, goes on to the results and asks for the set-up.
    void crear()
    {
        w->StartPoll->click();
        ASSERT_TRUE(b.hasta([&] { return w->Fase() != 1; }));
        w->StartPoll->click();
        ASSERT_EQ(w->Fase(), 3);
        w->StartPoll->click();
        EXPECT_EQ(w->Fase(), 3);
    }

    // Every table the creation may touch, row by row.
    QStringList todo()
    {
        QStringList t;
        for (const auto &[tabla, orden] : {std::pair{u"GRUPOS"_s, u"CODGPO"_s},
                                           {u"BZAS"_s, u"SUGPO, NMBZA"_s},
                                           {u"Sesiones"_s, u"CODGPO"_s},
                                           {u"Cross"_s, u"Grupo, plu"_s},
                                           {u"OFERTAS"_s, u"GRUPO"_s},
                                           {u"TOTGRT"_s, u"GRUPO"_s},
                                           {u"SECCS"_s, u"NMSECC"_s}})
            t << tabla << volcar(tabla, orden);
        return t;
    }
    static QList<qint16> tiposCanal()
    {
        QList<qint16> l;
        for (int p = 1; p <= 4; ++p)
            l << GLOB740::Canales[std::size_t(p)].Device;
        return l;
    }
};

} // namespace

TEST_F(CreacionGrupos, AcceptedTheGroupsFoundReplaceEveryGroup)
{
    eq.kld(1, G{{0, "1"}, {3, ""}, {5, "0110"}});
    eq.modem(2);
    eq.kld(3, G{{20, "11"}});
    eq.torva(4, G{{4, "1"}});
    guion.responder(Dialogos::vbYes);
    crear();

    ASSERT_EQ(guion.preguntas().size(), 1) << guion.textos().join(u'\n').toStdString();
    EXPECT_EQ(guion.preguntas()[0].texto,
              "Se borrarán todos los grupos existentes, con sus balanzas, sesiones y marcas de "
              "envío, y se crearán 4 grupos nuevos: ¿Está SEGURO?");
    EXPECT_EQ(guion.preguntas()[0].estilo & 7, Dialogos::vbYesNo);

    const QString horario = QStringList(7, u"09:00|21:30"_s).join(u"||"_s);
    // The name as far as the column takes it.
    Recordset rs = db.OpenRecordset(u"GRUPOS"_s);
    const int ancho = rs[u"NOMGPO"].Size();
    rs.Close();
    const auto fila = [&](int c, int canal, int addr) {
        return u"%1\t%2\t1\t1\t2\t%3\t%4\t"_s.arg(c)
                   .arg(u"Grupo %1 creado por  asistente"_s
                            .arg(QString::number(c).rightJustified(4, u'0'))
                            .left(ancho))
                   .arg(canal)
                   .arg(addr) +
               horario;
    };
    EXPECT_EQ(volcar(u"(SELECT CODGPO, NOMGPO, SECCION, TIPO, remoto, CANAL, ADDR, HORARIO "
                     "FROM GRUPOS)"_s,
                     u"CODGPO"_s),
              (QStringList{fila(1, 1, 0), fila(2, 1, 3), fila(3, 1, 5), fila(4, 3, 20)}));
    // Devices by presence, scales of model 3; nothing of the old groups.
    EXPECT_EQ(volcar(u"(SELECT SUGPO, NMBZA, TIPO FROM BZAS)"_s, u"SUGPO, NMBZA"_s),
              (QStringList{u"1\t0\t3"_s, u"3\t1\t3"_s, u"3\t2\t3"_s, u"4\t0\t3"_s, u"4\t1\t3"_s}));
    // Fresh session rows, no marks, no offers; totals filed in periods stay
    // as history.
    EXPECT_EQ(volcar(u"(SELECT CODGPO, PZERO, SS_PLU FROM Sesiones)"_s, u"CODGPO"_s),
              (QStringList{u"1\t<null>\tfalse"_s,
                           u"2\t<null>\tfalse"_s,
                           u"3\t<null>\tfalse"_s,
                           u"4\t<null>\tfalse"_s}));
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM Cross"_s).toInt(), 0);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM OFERTAS"_s).toInt(), 0);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM TOTGRT WHERE GRUPO = 1"_s).toInt(), 1);
    EXPECT_EQ(tiposCanal(), (QList<qint16>{2, 1, 2, 2}));

    // Loaded through the group model they are scale groups on their line.
    Grupo g;
    cargar(g, 3);
    EXPECT_EQ(g.tipo, 1);
    EXPECT_EQ(g.ModoAcc, 2);
    EXPECT_EQ(g.Acceso.toInt(), 1);
    EXPECT_EQ(g.NumGpo, 5);
    EXPECT_EQ(g.LasBalanzas.Count(), 2);
}

TEST_F(CreacionGrupos, DeclinedOrFailedNothingChanges)
{
    eq.kld(1, G{{0, "1"}, {2, "11"}, {5, "1"}});
    const QStringList antes = todo();
    const QList<qint16> canales = tiposCanal();

    guion.responder(Dialogos::vbNo);
    crear();
    EXPECT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(todo(), antes);
    EXPECT_EQ(tiposCanal(), canales);

    // The third group's devices cannot be stored: the two before go too,
    // and the error is shown.
    db.Execute(u"CREATE TRIGGER falla BEFORE INSERT ON BZAS WHEN NEW.SUGPO = 3 "
               "BEGIN SELECT RAISE(ABORT, 'disco'); END"_s);
    const QStringList conTrigger = todo();
    guion.responder(Dialogos::vbYes);
    w->StartPoll->click();
    ASSERT_EQ(guion.preguntas().size(), 3);
    EXPECT_EQ(guion.preguntas()[2].clase, Dialogos::kMsgBox);
    // The engine's refusal, through the database error message.
    EXPECT_EQ(guion.preguntas()[2].estilo, Dialogos::vbOKOnly);
    EXPECT_EQ(todo(), conTrigger);
    EXPECT_EQ(tiposCanal(), canales);
    EXPECT_EQ(w->Fase(), 3);
}

TEST_F(CreacionGrupos, AModemOnlySetsTheChannelsAndKeepsTheGroups)
{
    eq.modem(1);
    const QStringList antes = todo();
    crear();
    EXPECT_TRUE(guion.preguntas().isEmpty());
    EXPECT_EQ(todo(), antes);
    EXPECT_EQ(tiposCanal(), (QList<qint16>{1, 0, 0, 0}));
}

TEST_F(CreacionGrupos, TheGroupsGoToTheFirstSectionMadeWhenThereIsNone)
{
    struct Caso
    {
        QString secciones;
        QStringList despues;
        int seccion;
    };
    const Caso casos[] = {
        {{}, {u"1\tSECCIÓN ÚNICA"_s}, 1},
        {u"(9, 'Panaderia'), (4, 'Fruteria')"_s, {u"4\tFruteria"_s, u"9\tPanaderia"_s}, 4},
    };
    eq.kld(1, G{{0, "1"}});
    w->StartPoll->click();
    ASSERT_TRUE(b.hasta([&] { return w->Fase() != 1; }));
    w->StartPoll->click();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.seccion);
        // No group either: with nothing to replace nothing is asked.
        db.Execute(u"DELETE FROM GRUPOS"_s);
        db.Execute(u"DELETE FROM SECCS"_s);
        if (!c.secciones.isEmpty())
            db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES "_s + c.secciones);
        w->StartPoll->click();
        EXPECT_TRUE(guion.preguntas().isEmpty());
        EXPECT_EQ(volcar(u"(SELECT NMSECC, NOMSEC FROM SECCS)"_s, u"NMSECC"_s), c.despues);
        EXPECT_EQ(valor(u"SELECT SECCION FROM GRUPOS WHERE CODGPO = 1"_s).toInt(), c.seccion);
    }
}
