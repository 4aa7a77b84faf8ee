// Cash-register groups end to end: the manager on a stepped tick, a real
// link on a pseudo-terminal, and one simulated line of three registers at
// addresses 1, 2 and 3.

#include "BaseComm.h"
#include "CajasSimuladas.h"
#include "Espera.h"
#include "Glob740AjustesComm.h"
#include "PLU.h"
#include "Reloj.h"
#include "Totales.h"
#include "TotalesComunicacion.h"
#include "combzIP.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using Fallo = DispositivoSimulado::Fallo;
using Par = QPair<int, int>;

namespace {

class Cajas : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
        GESTTOT::ServirComunicaciones();
        db.Execute(u"DELETE FROM PLUSES"_s);
        linea = std::make_unique<DispositivoSimulado>();
        ASSERT_TRUE(linea->enPty());
        linea->prepararCanal(1);
    }

    // Group 1 of cash registers at these addresses.
    void registradoras(const QList<int> &direcciones = {1, 2, 3})
    {
        grupo(1, 3, 2, QVariant(), 1, direcciones);
        cajas = std::make_unique<CajasSimuladas>(*linea, direcciones);
    }
    CajasSimuladas::Caja &caja(int d) { return cajas->cajas[d]; }

    // PLU c of section 1 with its external barcode.
    void plu(qint32 c, const QString &barras = {})
    {
        PLU p(1, c, 1);
        p.NomPLU = u"PLU %1"_s.arg(c);
        p.Guardar(db);
        if (!barras.isEmpty())
            db.Execute(u"UPDATE PLUSES SET CodBarExt=? WHERE CODPLU=?"_s, {barras, c});
    }

    // Runs the task until the queue is empty or it is interrupted.
    void correr(int kind, int tics = 300)
    {
        ASSERT_EQ(nueva(1, kind, true), 0);
        ASSERT_TRUE(ticsHasta(
            [this] {
                return gestor().NumTareas() == 0 || estado(0) == EstadoDeTarea::Interrumpida;
            },
            tics));
    }
    void completa(int kind, int tics = 300)
    {
        correr(kind, tics);
        ASSERT_EQ(gestor().NumTareas(), 0) << tarea(0).CodError;
    }

    // The inbox rows "CODI IMP CON" of a totals table for group 1.
    QStringList bandeja(const QString &tabla)
    {
        QStringList r;
        Recordset rs = db.OpenRecordset(
            u"SELECT CODI, IMP, CON, PES FROM %1 WHERE LINK=0 AND GRUPO=1 ORDER BY CODI"_s.arg(
                tabla));
        for (; !rs.Eof(); rs.MoveNext()) {
            EXPECT_EQ(rs[u"PES"].toLongLong(), 0);
            r << u"%1 %2 %3"_s.arg(rs[u"CODI"].toLongLong())
                     .arg(rs[u"IMP"].toLongLong())
                     .arg(rs[u"CON"].toLongLong());
        }
        return r;
    }

    QList<Par> en(const QList<int> &direcciones, const QList<int> &codigos)
    {
        QList<Par> r;
        for (int tk : codigos)
            for (int d : direcciones)
                r << Par{d, tk};
        return r;
    }

    // Sales of the three registers, with two barcodes no PLU carries.
    void ventas()
    {
        plu(5, u"2000000000050"_s);
        plu(7, u"2000000000070"_s);
        using C = CajasSimuladas;
        caja(1).totales = {C::registroPLU(2000000000050, 1500, 1000),
                           C::registroPLU(2000000000060, 1000, 40)};
        caja(2).totales = {C::registroPLU(2000000000050, 2500, 600),
                           C::registroPLU(2000000000055, 3000, 70)};
        caja(3).totales = {C::registroPLU(2000000000070, 1000, -250)};
    }

    std::unique_ptr<DispositivoSimulado> linea;
    std::unique_ptr<CajasSimuladas> cajas;
};

TEST_F(Cajas, ZeroingSendsEachRecordToEveryRegisterInTurn)
{
    registradoras();
    completa(6);
    EXPECT_EQ(cajas->recibidos, en({1, 2, 3}, {3054, 3056, 3058}));
    EXPECT_FALSE(valor(u"SELECT PZERO FROM Sesiones WHERE CODGPO=1"_s).isNull());
}

TEST_F(Cajas, DeleteAllGoesTwiceToEveryRegister)
{
    registradoras();
    completa(10);
    EXPECT_EQ(cajas->recibidos, en({1, 2, 3}, {4098, 4098}));
    for (const DispositivoSimulado::Registro &r : linea->recibidos())
        EXPECT_EQ(r.dat, QByteArray("00"));
}

TEST_F(Cajas, EachPLUReachesEveryRegisterBeforeTheNext)
{
    registradoras();
    plu(5);
    plu(7);
    completa(1);
    EXPECT_EQ(cajas->recibidos, en({1, 2, 3}, {4003}) + en({1, 2, 3}, {4003}));
    for (int d : {1, 2, 3}) {
        ASSERT_EQ(caja(d).plus.size(), 2);
        EXPECT_EQ(caja(d).plus[0], caja(1).plus[0]);
        EXPECT_NE(caja(d).plus[0], caja(d).plus[1]);
    }
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM Cross WHERE Grupo=1 AND NOT borra"_s).toInt(), 2);
}

// The second register stops answering at the second PLU: the first PLU is
// held by the group, the second is not, and its offer is left as it was.
TEST_F(Cajas, ARegisterDroppingOutLeavesThatPLUUnmarked)
{
    registradoras();
    plu(5);
    plu(7);
    db.Execute(u"INSERT INTO OFERTAS (GRUPO, SECCION, CODIGO, PRECIO_0, PRECIO_1, PRECIO_2,"
               " FECHA_INI, FECHA_FIN, Enviado, borrado) VALUES (1, 1, 7, 1, 2, 3, NULL, NULL,"
               " 0, 0)"_s);
    QObject::connect(linea.get(),
                     &DispositivoSimulado::registroRecibido,
                     linea.get(),
                     [this](const DispositivoSimulado::Registro &r) {
                         if (r.bz == 1 && caja(1).plus.size() == 1 && r.tk == 4003)
                             linea->inyectar(Fallo::SinACK, 4);
                     });
    correr(1);
    ASSERT_EQ(gestor().NumTareas(), 1);
    EXPECT_EQ(tarea(0).CodError, combzIP::TramaKLDSinACK);
    EXPECT_EQ(caja(1).plus.size(), 2);
    EXPECT_EQ(caja(3).plus.size(), 1);
    // The batched marks are written.
    esperar([this] { return valor(u"SELECT COUNT(*) FROM Cross WHERE Grupo=1"_s).toInt() > 0; },
            2000);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM Cross WHERE Grupo=1 AND plu=5"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM Cross WHERE Grupo=1 AND plu=7"_s).toInt(), 0);
    EXPECT_FALSE(valor(u"SELECT Enviado FROM OFERTAS WHERE CODIGO=7"_s).toBool());
}

TEST_F(Cajas, GrandTotalsAskEachRegisterAfterThePreviousEnded)
{
    registradoras();
    using C = CajasSimuladas;
    caja(1).lista = {C::registroLista(12, 0, 5, 1000), C::registroLista(17, 0, 1, -100)};
    caja(2).lista = {C::registroLista(12, 0, 2, 300), C::registroLista(1, 4, 9000, 70)};
    completa(17);
    EXPECT_EQ(cajas->recibidos, en({1, 2, 3}, {2060}));
    EXPECT_EQ(bandeja(u"TOTGRT"_s), QStringList{u"1 1200 8"_s});
    EXPECT_FALSE(valor(u"SELECT HT_GRT FROM Sesiones WHERE CODGPO=1"_s).isNull());
}

TEST_F(Cajas, DepartmentTotalsAddUpOverTheRegisters)
{
    registradoras();
    using C = CajasSimuladas;
    caja(1).lista = {C::registroLista(12, 0, 5, 1000), C::registroLista(1, 4, 1500, 200)};
    caja(3).lista = {C::registroLista(1, 4, 2000, 100), C::registroLista(1, 6, 3000, 0)};
    completa(19);
    EXPECT_EQ(bandeja(u"TOTDEP"_s), QStringList{u"4 300 4"_s});
}

TEST_F(Cajas, PLUTotalsEndOnABlankBarcodeAndAddUp)
{
    registradoras();
    ventas();
    completa(16);
    EXPECT_EQ(cajas->recibidos, en({1, 2, 3}, {2057}));
    ASSERT_FALSE(linea->recibidos().isEmpty());
    EXPECT_EQ(linea->recibidos().first().dat, QByteArray(12, ' ') + "118000");
    // PLU 2: two barcodes no PLU carries (60 on the first register, 55 on
    // the second), added.
    EXPECT_EQ(bandeja(u"TOTPLU"_s), (QStringList{u"2 110 4"_s, u"5 1600 4"_s, u"7 -250 -1"_s}));
}

// The second register misses the link's acknowledgement of its first record
// and sends it again: the link waits, asks again, and the register starts
// its report afresh. Its records count once.
TEST_F(Cajas, ARestartedReportCountsOnce)
{
    registradoras();
    ventas();
    QObject::connect(linea.get(),
                     &DispositivoSimulado::registroRecibido,
                     linea.get(),
                     [this](const DispositivoSimulado::Registro &r) {
                         if (r.bz == 2 && r.tk == 2057 && cajas->recibidos.size() == 1)
                             linea->inyectar(Fallo::TramaRepetida);
                     });
    completa(16, 1000);
    EXPECT_EQ(cajas->recibidos, (QList<Par>{{1, 2057}, {2, 2057}, {2, 2057}, {3, 2057}}));
    EXPECT_EQ(bandeja(u"TOTPLU"_s), (QStringList{u"2 110 4"_s, u"5 1600 4"_s, u"7 -250 -1"_s}));
}

// The register's first record comes in the same read as the
// acknowledgement of the request: it is one of the records asked for.
TEST_F(Cajas, AFirstRecordInTheReadOfTheAcknowledgementCounts)
{
    registradoras();
    using C = CajasSimuladas;
    caja(1).lista = {C::registroLista(12, 0, 5, 1000)};
    caja(2).lista = {C::registroLista(12, 0, 2, 300)};
    linea->inyectar(Fallo::ACKJunto, 3);
    completa(17);
    EXPECT_EQ(bandeja(u"TOTGRT"_s), QStringList{u"1 1300 7"_s});
}

TEST_F(Cajas, ARefusalAfterAFourDigitCodeEndsAtOnce)
{
    registradoras();
    plu(5);
    caja(2).rechazo = "ERR04";
    GLOB740::TiempoLimite = 60000; // a refusal read as silence would wait this long
    correr(1);
    ASSERT_EQ(gestor().NumTareas(), 1);
    EXPECT_EQ(tarea(0).CodError, 104);
    EXPECT_EQ(caja(3).plus.size(), 0);
}

TEST_F(Cajas, AGroupWithoutRegistersEndsAtOnce)
{
    registradoras({});
    for (int kind : {6, 17}) {
        completa(kind);
        EXPECT_TRUE(linea->tramas().isEmpty());
    }
    EXPECT_TRUE(valor(u"SELECT PZERO FROM Sesiones WHERE CODGPO=1"_s).isNull());
    EXPECT_TRUE(valor(u"SELECT HT_GRT FROM Sesiones WHERE CODGPO=1"_s).isNull());
}

// The first register misses the first copy of its request and answers the
// second: its request went out twice, so a report like its own under the
// next request may be a late copy and is dropped. The second register's
// report is no different; once the wait for more runs out, it is asked
// again and its report counts.
TEST_F(Cajas, ARegisterReportLikeThePreviousOneIsAskedAgain)
{
    registradoras({1, 2});
    GLOB740::TiempoACK = 100;
    GLOB740::TiempoLimite = 300;
    GLOB740::ReintentosManual = 3;
    using C = CajasSimuladas;
    caja(1).lista = {C::registroLista(12, 0, 5, 1000)};
    caja(2).lista = caja(1).lista;
    linea->inyectar(Fallo::SinACK);
    ASSERT_EQ(nueva(1, 17, true), 0);
    ASSERT_TRUE(ticsHasta([this] { return gestor().NumTareas() == 0; }, 600));
    EXPECT_EQ(cajas->recibidos, (QList<Par>{{1, 2060}, {2, 2060}, {2, 2060}}));
    EXPECT_EQ(bandeja(u"TOTGRT"_s), QStringList{u"1 2000 10"_s});
}
} // namespace
