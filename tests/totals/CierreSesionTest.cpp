// Closing the session: the analysis of the inbox, the memorizing into one
// period or into each entry's own, the take-back and re-application of an
// existing period's accumulations and stock, the transitions of the state
// and a memorizing that fails.

#include "BaseTotales.h"
#include "GestorQuieto.h"

#include "CierreSesion.h"
#include "GestCommIf.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Ini.h"
#include "Periodos.h"
#include "TablaAbierta.h"
#include "Totales.h"

#include <QDir>
#include <QFile>

#include <memory>

using namespace Qt::StringLiterals;
using namespace GESTTOT;

namespace {

class Cierre : public BaseTotales
{
protected:
    void SetUp() override
    {
        BaseTotales::SetUp();
        GLOB740::EstadoSesion = 2;
        // Group 1 as the group editor makes it (seven closed days), group 2
        // with no timetable written at all.
        db.Execute(u"UPDATE GRUPOS SET HORARIO = '||||||' WHERE CODGPO = 1"_s);
        db.Execute(u"UPDATE GRUPOS SET HORARIO = NULL WHERE CODGPO = 2"_s);
        almacenes = std::make_unique<AlmacenesDePrueba>(DBEngine::OpenDatabase(GLOB740::RutaBD));
        GLOB740::LosAlmacenes = almacenes.get();
    }

    // The inbox of the fixture: both groups, PLU and grand total, all of
    // Monday.
    void bandeja()
    {
        for (int g : {1, 2}) {
            recibido(g, 16, kLunes, kMartes);
            recibido(g, 17, kLunes, kMartes);
            fila(u"TOTPLU"_s, 0, g, 10, 2, 500, 300 * g);
            fila(u"TOTPLU"_s, 0, g, 11, 1, 0, 120);
            fila(u"TOTGRT"_s, 0, g, 1, 3, 500, 420 * g);
        }
    }

    QStringList columna()
    {
        return filas(u"SELECT LINK, TIPO, FECHA1, DESCR, ACUM2, stkABLE, stkADO FROM COLUMNA "
                     "ORDER BY LINK"_s);
    }
    // A period's PLU rows; a row taken back to nothing is no row.
    QStringList filasDe(qint32 link)
    {
        return filas(u"SELECT GRUPO, CODI, CON, PES, IMP FROM TOTPLU WHERE LINK = ? "
                     "AND (CON <> 0 OR PES <> 0 OR IMP <> 0) ORDER BY GRUPO, CODI"_s,
                     {link});
    }

    std::unique_ptr<AlmacenesDePrueba> almacenes;
};

TEST_F(Cierre, AnalisisPropondraElPeriodoDeMasEntradas)
{
    struct Caso
    {
        const char *nombre;
        QList<std::tuple<int, int, QDateTime, QDateTime>> recibidos;
        QList<std::pair<QDate, int>> intervalos; // day, count
        int elegido;
    };
    const QList<Caso> casos{
        {"todo el mismo dia",
         {{1, 16, kLunes, kMartes}, {1, 17, kLunes, kMartes}, {2, 16, kLunes, kMartes}},
         {{kLunes.date(), 3}},
         0},
        {"el dia de mas entradas",
         {{1, 16, kMartes, kMiercoles}, {2, 16, kLunes, kMartes}, {2, 17, kMartes, kMiercoles}},
         {{kLunes.date(), 1}, {kMartes.date(), 2}},
         1},
        {"un empate, el primero",
         {{1, 16, kMartes, kMiercoles}, {2, 17, kLunes, kMartes}},
         {{kLunes.date(), 1}, {kMartes.date(), 1}},
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        db.Execute(u"UPDATE Sesiones SET SS_PLU = 0, SS_GRT = 0"_s);
        for (const auto &[g, k, d, h] : c.recibidos)
            recibido(g, k, d, h);
        CierreSesion cierre;
        cierre.AnalizarScratch();
        ASSERT_EQ(cierre.ListaSesiones.size(), c.recibidos.size());
        ASSERT_EQ(cierre.Intervalos.size(), c.intervalos.size());
        for (qsizetype i = 0; i < c.intervalos.size(); ++i) {
            const IntervaloSesion &iv = cierre.Intervalos[i];
            EXPECT_EQ(iv.Tipo, 1);
            EXPECT_EQ(iv.Desde, QDateTime(c.intervalos[i].first, QTime(0, 0)));
            EXPECT_EQ(iv.Hasta, QDateTime(c.intervalos[i].first, QTime(23, 59, 59)));
            EXPECT_EQ(iv.Cuenta, c.intervalos[i].second);
        }
        int tipo = 0;
        QDateTime d, h;
        cierre.IntervaloDominante(tipo, d, h);
        EXPECT_EQ(cierre.IntervaloElegido, c.elegido);
    }
}

TEST_F(Cierre, AnalisisDeEntradasIncompletas)
{
    // No start: 1 January 2000, written back, and kind 5 from it. No end
    // (a reception that failed after emptying the inbox): left out.
    recibido(1, 16, QVariant(), kMartes);
    recibido(2, 16, kLunes, QVariant());
    db.Execute(u"INSERT INTO Sesiones (CODGPO, SS_PLU, DD_PLU, HT_PLU) VALUES (7, 1, ?, ?)"_s,
               {kLunes, kMartes}); // a group deleted since: the settings' hours
    CierreSesion cierre;
    cierre.AnalizarScratch();
    ASSERT_EQ(cierre.ListaSesiones.size(), 2);
    const EntradaSesion &dia = cierre.ListaSesiones[0];
    EXPECT_EQ(std::tie(dia.Grupo, dia.TipoPeriodo), std::tuple(7, 1));
    const EntradaSesion &otro = cierre.ListaSesiones[1];
    EXPECT_EQ(std::tie(otro.Grupo, otro.TipoTotal, otro.TipoPeriodo), std::tuple(1, 16, 5));
    EXPECT_EQ(otro.Desde, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_EQ(otro.Hasta, kMartes);
    EXPECT_EQ(valor(u"SELECT DD_PLU FROM Sesiones WHERE CODGPO = 1"_s).toDateTime(),
              QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
}

TEST_F(Cierre, UnHorarioConDiasAbiertosDecide)
{
    // Group 1 open round the clock: its sessions start inside business
    // hours, so they are no one period.
    db.Execute(u"UPDATE GRUPOS SET HORARIO = ? WHERE CODGPO = 1"_s,
               {QStringList(7, u"00:00|23:30"_s).join(u"||"_s)});
    recibido(1, 16, kLunes, kMartes);
    recibido(2, 16, kLunes, kMartes);
    CierreSesion cierre;
    cierre.AnalizarScratch();
    ASSERT_EQ(cierre.ListaSesiones.size(), 2);
    EXPECT_EQ(cierre.ListaSesiones[0].Grupo, 2);
    EXPECT_EQ(cierre.ListaSesiones[0].TipoPeriodo, 1);
    EXPECT_EQ(cierre.ListaSesiones[1].TipoPeriodo, 5);
}

TEST_F(Cierre, MemorizarEnUnPeriodoNuevo)
{
    bandeja();
    const QStringList antes = totales();
    CierreSesion cierre;
    cierre.Cargar();
    cierre.Descrip = u"Ventas #D/#M"_s;
    ListaPeriodos p;
    cierre.LaSesion(true, p, 0);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, QList<qint32>{1});
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    EXPECT_EQ(columna(), QStringList{u"1|1|2024-03-11T00:00:00.000|Ventas 11/03|0|true|1"_s});
    EXPECT_EQ(filasDe(1),
              (QStringList{
                  u"1|10|2|500|300"_s, u"1|11|1|0|120"_s, u"2|10|2|500|600"_s, u"2|11|1|0|120"_s}));
    EXPECT_EQ(valor(u"SELECT IMP FROM TOTGRT WHERE LINK = 1 AND GRUPO = 2"_s).toInt(), 840);
    // Applied to stock once; the inbox stays.
    EXPECT_EQ(almacenes->llamadas, (QStringList{u"1:0"_s, u"1:1"_s}));
    for (const QString &f : antes)
        EXPECT_TRUE(totales().contains(f)) << f.toStdString();
    EXPECT_EQ(cierre.FilasHechas, 6);
    EXPECT_EQ(cierre.TotalFilas, 6);
}

TEST_F(Cierre, UnPeriodoQueExisteSeSustituyeOSeAumenta)
{
    struct Caso
    {
        bool sustituir;
        QStringList filas;
        const char *descr;
    };
    const QList<Caso> casos{
        // Only the memorized groups' rows change; group 3's stay.
        {true,
         {u"1|10|2|500|300"_s,
          u"1|11|1|0|120"_s,
          u"2|10|2|500|600"_s,
          u"2|11|1|0|120"_s,
          u"3|10|9|0|900"_s},
         "nueva"},
        {false,
         {u"1|10|7|500|1300"_s,
          u"1|11|1|0|120"_s,
          u"1|12|4|0|40"_s,
          u"2|10|2|500|600"_s,
          u"2|11|1|0|120"_s,
          u"3|10|9|0|900"_s},
         "x"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sustituir);
        db.Execute(u"DELETE FROM COLUMNA"_s);
        for (const QString &t : {u"TOTPLU"_s, u"TOTGRT"_s})
            db.Execute(u"DELETE FROM %1"_s.arg(t));
        almacenes->llamadas.clear();
        GLOB740::EstadoSesion = 2;
        bandeja();
        // Monday exists with rows of group 1 and of group 3, memorized
        // earlier, applied to stock once and accumulated into its week.
        periodo(5, 1, dia(2024, 3, 11), dia(2024, 3, 11, 23, 59, 59));
        db.Execute(u"UPDATE COLUMNA SET stkABLE = 1, stkADO = 1"_s);
        fila(u"TOTPLU"_s, 5, 1, 10, 5, 0, 1000);
        fila(u"TOTPLU"_s, 5, 1, 12, 4, 0, 40);
        fila(u"TOTPLU"_s, 5, 3, 10, 9, 0, 900);
        {
            TablaAbierta t(u"COLUMNA"_s, u"LINK"_s);
            t.rs().Seek(u"=", 5);
            ASSERT_TRUE(AcumularPeriodo(2, t.rs()));
        }
        CierreSesion cierre;
        cierre.Cargar();
        cierre.Descrip = u"nueva"_s;
        cierre.OverWr = c.sustituir;
        ListaPeriodos p;
        cierre.LaSesion(true, p, 0);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(*p, QList<qint32>{5});
        EXPECT_EQ(filasDe(5), c.filas);
        EXPECT_EQ(valor(u"SELECT DESCR FROM COLUMNA WHERE LINK = 5"_s).toString(),
                  QString::fromUtf8(c.descr));
        // The week holds the day as it is now, once.
        const qint32 semana = valor(u"SELECT LINK FROM COLUMNA WHERE TIPO = 2"_s).toInt();
        EXPECT_EQ(filasDe(semana), c.filas);
        EXPECT_EQ(valor(u"SELECT ACUM2 FROM COLUMNA WHERE LINK = 5"_s).toBool(), true);
        // Stock taken back with the old rows and applied once with the new.
        EXPECT_EQ(almacenes->llamadas, (QStringList{u"5:-1"_s, u"5:1"_s}));
        EXPECT_EQ(valor(u"SELECT stkADO FROM COLUMNA WHERE LINK = 5"_s).toInt(), 1);
    }
}

TEST_F(Cierre, CadaEntradaEnSuPeriodo)
{
    recibido(1, 16, kLunes, kMartes);
    recibido(1, 17, kLunes, kMartes);
    recibido(2, 16, kMartes, kMiercoles);
    fila(u"TOTPLU"_s, 0, 1, 10, 2, 0, 200);
    fila(u"TOTGRT"_s, 0, 1, 1, 2, 0, 200);
    fila(u"TOTPLU"_s, 0, 2, 10, 3, 0, 330);
    CierreSesion cierre;
    cierre.Cargar();
    cierre.TodoAUno = false;
    cierre.Descrip = u"#D"_s;
    ListaPeriodos p;
    cierre.LaSesion(true, p, 0);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, (QList<qint32>{1, 1, 2})); // once per group and kind
    EXPECT_EQ(columna(),
              (QStringList{u"1|1|2024-03-11T00:00:00.000|11|0|true|1"_s,
                           u"2|1|2024-03-12T00:00:00.000|12|0|true|1"_s}));
    EXPECT_EQ(filasDe(1), QStringList{u"1|10|2|0|200"_s});
    EXPECT_EQ(filasDe(2), QStringList{u"2|10|3|0|330"_s});
    EXPECT_EQ(valor(u"SELECT CON FROM TOTGRT WHERE LINK = 1"_s).toInt(), 2);
    EXPECT_EQ(almacenes->llamadas, (QStringList{u"1:0"_s, u"1:1"_s, u"2:0"_s, u"2:1"_s}));
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
}

TEST_F(Cierre, Transiciones)
{
    struct Caso
    {
        int desde;
        int hasta;
        bool aceptada;
    };
    const QList<Caso> casos{{0, 1, true},
                            {0, 2, false},
                            {1, 2, true},
                            {1, 0, true},
                            {2, 1, false},
                            {2, 0, true},
                            {1, 1, true}};
    bandeja();
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.desde).arg(c.hasta).toStdString());
        GLOB740::EstadoSesion = qint16(c.desde);
        CierreSesion cierre;
        ListaPeriodos p{QList<qint32>{99}};
        // Not memorizing: a list holding 0.
        cierre.LaSesion(false, p, c.hasta);
        EXPECT_EQ(GLOB740::EstadoSesion, c.aceptada ? c.hasta : c.desde);
        if (c.aceptada)
            EXPECT_EQ(p, QList<qint32>{0});
        else
            EXPECT_FALSE(p.has_value());
    }
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM COLUMNA"_s).toInt(), 0);

    // Memorizing with one period per entry but none asked: nothing listed.
    GLOB740::EstadoSesion = 2;
    CierreSesion cierre;
    cierre.TodoAUno = false;
    ListaPeriodos p;
    cierre.LaSesion(false, p, 0);
    EXPECT_FALSE(p.has_value());
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
}

TEST_F(Cierre, UnFalloNoEscribeNadaYGuardaLaSesion)
{
    bandeja();
    // The grand totals cannot go into a period.
    db.Execute(u"CREATE TRIGGER sin_grt BEFORE INSERT ON TOTGRT WHEN NEW.LINK > 0 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const QStringList antes = totales();
    for (bool todoAUno : {true, false}) {
        SCOPED_TRACE(todoAUno);
        CierreSesion cierre;
        cierre.Cargar();
        cierre.TodoAUno = todoAUno;
        ListaPeriodos p;
        cierre.LaSesion(true, p, 0);
        EXPECT_FALSE(p.has_value());
        EXPECT_EQ(GLOB740::EstadoSesion, 2);
        EXPECT_EQ(totales(), antes);
        EXPECT_EQ(valor(u"SELECT COUNT(*) FROM COLUMNA"_s).toInt(), 0);
        EXPECT_FALSE(almacenes->llamadas.isEmpty()); // the stock's own work is rolled back too
    }
    EXPECT_EQ(guion.textos().size(), 2); // each failure reported
}

// The closing's commit marks the inbox as memorized. When the settings that
// say the session is closed never reach the file (the program was killed
// in between, or the file cannot be written), the session is read back as
// holding its totals; closing it again, even adding, memorizes nothing twice.
TEST_F(Cierre, CerrarOtraVezNoDuplicaNada)
{
    for (bool iniBloqueado : {false, true}) {
        SCOPED_TRACE(iniBloqueado);
        db.Execute(u"DELETE FROM COLUMNA"_s);
        db.Execute(u"DELETE FROM TOTPLU"_s);
        db.Execute(u"DELETE FROM TOTGRT"_s);
        almacenes->llamadas.clear();
        const qsizetype avisos = guion.textos().size();
        if (iniBloqueado) {
            QFile::remove(GLOB740::RutaIni());
            ASSERT_TRUE(QDir().mkpath(GLOB740::RutaIni()));
        }
        GLOB740::EstadoSesion = 2;
        bandeja();
        const QStringList esperado{
            u"1|10|2|500|300"_s, u"1|11|1|0|120"_s, u"2|10|2|500|600"_s, u"2|11|1|0|120"_s};
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            CierreSesion cierre;
            cierre.Cargar();
            cierre.OverWr = false;
            ListaPeriodos p;
            cierre.LaSesion(true, p, 0);
            EXPECT_EQ(filasDe(1), esperado);
            EXPECT_EQ(valor(u"SELECT COUNT(*) FROM COLUMNA"_s).toInt(), 1);
            EXPECT_EQ(almacenes->llamadas, (QStringList{u"1:0"_s, u"1:1"_s}));
            EXPECT_EQ(GLOB740::EstadoSesion, 0);
            // As the settings file says after the kill.
            GLOB740::EstadoSesion = 2;
        }
        // A settings file that cannot be written is reported.
        EXPECT_EQ(guion.textos().size() > avisos, iniBloqueado)
            << guion.textos().join(u'|').toStdString();
        if (iniBloqueado)
            QDir().rmdir(GLOB740::RutaIni());
    }
}

class GestorDePrueba : public GestorQuieto
{
public:
    bool Cargado() const override { return cargado; }
    void LaSesion(const QVariant &mem, int ss) override
    {
        llamadas << u"%1 %2"_s.arg(int(mem.toBool())).arg(ss);
    }

    bool cargado = true;
    QStringList llamadas;
};

TEST_F(Cierre, ElGestorSabeElEstadoSoloSiEstaCargado)
{
    GestorDePrueba gestor;
    GestCommIf::Registrar(&gestor);
    CierreSesion cierre;
    ListaPeriodos p;
    // Nothing received: the load saves and shows the empty state.
    cierre.Cargar();
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    cierre.LaSesion(false, p, 2); // refused: not told
    gestor.cargado = false;
    cierre.LaSesion(false, p, 1);
    GestCommIf::Registrar(nullptr);
    EXPECT_EQ(gestor.llamadas, (QStringList{u"0 0"_s, u"0 0"_s}));
}

} // namespace
