// Several groups at once, as an unattended run works them: three scale groups,
// each behind its own serial device server (one client at a time, like real
// ones), are sent their PLUs and asked their PLU totals under a watcher that
// gives up what it cannot do. One group answers late, so its PLU send lasts
// long after the others have finished and freed their channels.
//
// The waits are scaled down: acknowledgement wait A, answer time-out 5 A, the
// slow group late by 1.25 A on every answer (2.5 s against the usual 2 s).

#include "BaseComm.h"
#include "Glob740AjustesComm.h"
#include "PLU.h"
#include "PLUsBalanza.h"
#include "Reloj.h"
#include "Totales.h"
#include "TotalesBalanza.h"
#include "TotalesComunicacion.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

constexpr int EsperaACK = 50;
constexpr int NumPLUs = 12;

class VariosGrupos : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        GLOB740::TiempoACK = EsperaACK;
        GLOB740::TiempoLimite = 5 * EsperaACK;
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
        GESTTOT::ServirComunicaciones();
        db.Execute(u"DELETE FROM PLUSES"_s);
        for (qint32 c = 11; c < 11 + NumPLUs; ++c) {
            PLU p(1, c, 1);
            p.NomPLU = u"PLU %1"_s.arg(c);
            p.Guardar(db);
        }
    }

    // Scale group g on channel g behind its own device server; PLU 13 sold
    // 1000 * g there.
    void escala(int g)
    {
        Escala e;
        e.equipo = equipo(g, g, "servidor");
        e.equipo->servidor()->setUnCliente(true);
        e.plus = std::make_unique<PLUsBalanza>(*e.equipo);
        e.totales = std::make_unique<TotalesBalanza>(*e.equipo);
        e.totales->plus[13] = TotalesBalanza::Totales{1000 * g, 0, 1, 0};
        escalas.push_back(std::move(e));
    }

    // Group g's PLU totals in the inbox, "CODI IMP" where IMP is not 0.
    QStringList bandeja(int g)
    {
        QStringList r;
        Recordset rs = db.OpenRecordset(
            u"SELECT CODI, IMP FROM %1 WHERE LINK=0 AND GRUPO=? AND IMP<>0 ORDER BY CODI"_s.arg(
                GESTTOT::TablaTotal(16)),
            {g});
        for (; !rs.Eof(); rs.MoveNext())
            r << u"%1 %2"_s.arg(rs.Fields(0).toLongLong()).arg(rs.Fields(1).toLongLong());
        return r;
    }

    struct Escala
    {
        std::unique_ptr<DispositivoSimulado> equipo;
        std::unique_ptr<PLUsBalanza> plus;
        std::unique_ptr<TotalesBalanza> totales;
    };
    std::vector<Escala> escalas;
};

// The slow group's totals wait for its own link instead of opening a second
// connection to its server on a channel the others freed; every group ends
// with its PLUs sent and its totals stored under its own code.
TEST_F(VariosGrupos, GrupoLentoRecibeSusTotales)
{
    for (int g : {1, 2, 3})
        escala(g);
    escalas[0].equipo->setRetrasoRespuestas(EsperaACK * 125 / 100);
    gestor().VigilaProcesos(3, true, &vigilante);
    for (int g : {1, 2, 3})
        ASSERT_EQ(nueva(g, 1, true), 0);
    for (int g : {1, 2, 3})
        ASSERT_EQ(nueva(g, 16, true), 0);

    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 1000))
        << "state " << int(estado(0)) << " code " << tarea(0).CodError;
    EXPECT_EQ(vigilante.problemas(), 0);
    for (int g : {1, 2, 3}) {
        SCOPED_TRACE(g);
        const Escala &e = escalas[g - 1];
        EXPECT_EQ(e.plus->plus.size(), NumPLUs);
        EXPECT_EQ(bandeja(g), QStringList{u"13 %1"_s.arg(1000 * g)});
        EXPECT_EQ(e.equipo->servidor()->rechazadas(), 0);
        EXPECT_TRUE(valor(u"SELECT SS_PLU FROM Sesiones WHERE CODGPO=?"_s, {g}).toBool());
    }
}

} // namespace
