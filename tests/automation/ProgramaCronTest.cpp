// The scheduler without its window: reading schedule files, and the clock
// starting the real runner (on the task windows' stand-ins) one run at a
// time, counting how each run ended.

#include "ProgramaCron.h"
#include "BaseMarcha.h"
#include "ConLocale.h"
#include "Cp1252.h"
#include "FinesDeLinea.h"
#include "Macros.h"
#include "Main7401.h"
#include "Reloj.h"
#include "TrazaMacro.h"
#include "Utiles.h"

using namespace Qt::StringLiterals;

namespace {

class Cron : public BaseMarcha
{
public:
    void SetUp() override
    {
        BaseMarcha::SetUp();
        carpeta.escribir(u"A.AUT"_s, "N:comentario\r\n");
        carpeta.escribir(u"B.AUT"_s, "P:LIMPIAR\r\n");
        // The runner works for the scheduler, and tells it the end.
        cron.setLanzador([this](const QVariant &t, const QString &h, const QString &n) {
            lanzados << n;
            return marcha().PROCESO(t, h, n);
        });
        MarchaMacro::setFinDeMacro([this](int r) { cron.FinDeMacro(r); });
    }
    void TearDown() override
    {
        MarchaMacro::setFinDeMacro({});
        BaseMarcha::TearDown();
    }

    // One clock tick of both, half a second apart; the runner's window goes
    // when it asks to.
    void tic()
    {
        Reloj::avanzar(500);
        marcha().Avanzar();
        if (descargado) {
            marcha().PedirCierre();
            descargado = false;
        }
        cron.Tick();
    }
    bool ticsHasta(const std::function<bool()> &cond, int n = 400)
    {
        for (int k = 0; k < n && !cond(); ++k)
            tic();
        return cond();
    }
    QString horario(const QString &texto)
    {
        return carpeta.escribir(u"NOCHE.CRO"_s, Cp1252::aBytes(texto));
    }

    ProgramaCron cron;
    QStringList lanzados;
};

const QString kTodos = u"Sí,Sí,Sí,Sí,Sí,Sí,Sí"_s;

struct CasoLectura
{
    const char *nombre;
    QString texto;
    bool bien;
    // Each line read: "hh:mm:ss days name state".
    QStringList lineas;
};

QString resumen(const EntradaCron &e)
{
    QString dias;
    for (bool d : e.Dias)
        dias += d ? u'1' : u'0';
    return u"%1 %2 %3 %4"_s.arg(e.Hora.toString(u"HH:mm:ss"_s), dias, e.Nombre).arg(e.Estado);
}

} // namespace

TEST_F(Cron, LeerCron)
{
    const CasoLectura casos[] = {
        {"un sí y seis no",
         u"08:00:00;Sí,No,No,No,No,No,No;A"_s,
         true,
         {u"08:00:00 1000000 A 0"_s}},
        {"en mayúsculas, leído como sí",
         u"08:00:00;SÍ,SÍ,NO,no,No,No,No;A"_s,
         true,
         {u"08:00:00 1100000 A 0"_s}},
        {"seis palabras", u"08:00:00;Sí,No,No,No,No,No;A"_s, false, {}},
        {"ocho palabras", u"08:00:00;Sí,No,No,No,No,No,No,No;A"_s, false, {}},
        {"una palabra vacía", u"08:00:00;Sí,,No,No,No,No,No;A"_s, false, {}},
        {"hora de un dígito, líneas vacías y bloque",
         u"\r\n8:05;No,No,No,No,No,No,Sí;A\r\n@INICIO BATCH\r\nN:x\r\n@FINAL BATCH\r\n"_s,
         true,
         {u"08:05:00 0000001 A 0"_s}},
        {"hora que no es hora", u"ocho;No,No,No,No,No,No,Sí;A"_s, false, {}},
        {"sin nombre", u"08:00:00;No,No,No,No,No,No,Sí; "_s, false, {}},
        {"línea @ y macro que no carga",
         u"09:00:00;"_s + kTodos + u";@\r\n10:00:00;"_s + kTodos +
             u";FALTA\r\n@INICIO BATCH\r\nN:propio\r\n@FINAL BATCH"_s,
         true,
         {u"09:00:00 1111111 NOCHE 0"_s, u"10:00:00 1111111 FALTA 5"_s}},
        {"línea mala tras buenas",
         u"08:00:00;"_s + kTodos + u";A\r\n09:00:00;"_s + kTodos + u";B\r\n25:00;x;C"_s,
         false,
         {u"08:00:00 1111111 A 0"_s, u"09:00:00 1111111 B 0"_s}},
    };
    for (const CasoLectura &c : casos) {
        SCOPED_TRACE(c.nombre);
        horario(c.texto);
        EXPECT_EQ(cron.LeerCron(u"NOCHE"_s), c.bien);
        QStringList leidas;
        for (const EntradaCron &e : cron.Entradas)
            leidas << resumen(e);
        EXPECT_EQ(leidas, c.lineas);
    }
    EXPECT_FALSE(cron.LeerCron(u"NO_ESTA"_s));
    // The "@" line carries the schedule's own block.
    horario(u"09:00:00;"_s + kTodos + u";@\r\n@INICIO BATCH\r\nN:propio\r\n@FINAL BATCH"_s);
    ASSERT_TRUE(cron.LeerCron(u"NOCHE"_s));
    EXPECT_EQ(cron.Entradas[0].Tareas.toList().size(), 1);
}

// A schedule file in the words of any language the program has is read under
// any regional settings, in any letter case.
TEST_F(Cron, PalabrasDeCualquierIdiomaEnCualquierMaquina)
{
    for (const QLocale &maquina : kMaquinas) {
        const ConLocale l(maquina);
        for (const QString &dias : {u"Sí,No,No,No,No,No,Sí"_s,
                                    u"Yes,No,No,No,No,No,Yes"_s,
                                    u"YES,no,NO,No,Non,Nie,SÍ"_s}) {
            SCOPED_TRACE(dias.toStdString() + " " + maquina.name().toStdString());
            horario(u"08:00:00;"_s + dias + u";A"_s);
            ASSERT_TRUE(cron.LeerCron(u"NOCHE"_s));
            ASSERT_EQ(cron.Entradas.size(), 1);
            EXPECT_EQ(resumen(cron.Entradas[0]), u"08:00:00 1000001 A 0"_s);
        }
    }
}

TEST_F(Cron, NombresYRutas)
{
    EXPECT_EQ(ProgramaCron::CompletarNombre(u"NOCHE"_s, u".CRO"_s), carpeta.ruta(u"NOCHE.CRO"_s));
    EXPECT_EQ(ProgramaCron::CompletarNombre(u"/a.b/NOCHE"_s, u".CRO"_s), u"/a.b/NOCHE.CRO"_s);
    EXPECT_EQ(ProgramaCron::CompletarNombre(u"/a/NOCHE.cro"_s, u".CRO"_s), u"/a/NOCHE.cro"_s);
    EXPECT_EQ(ProgramaCron::NombreVisible(u"C:\\DATOS\\NOCHE.CRO"_s), u"NOCHE"_s);
    EXPECT_EQ(ProgramaCron::NombreVisible(u"/home/u/a.b/noche.x.CRO"_s), u"NOCHE"_s);
    EXPECT_TRUE(ProgramaCron::DiasValidos(u"SÍ,Sí,No,No,No,No,No"_s));
}

// Two lines at the same time: the second starts only once the first run's
// end has been counted; a failed run counts as KO.
TEST_F(Cron, DosLineasALaMismaHora)
{
    Reloj::fijar(QDateTime(QDate(2026, 3, 16), QTime(7, 59, 58)));
    horario(u"08:00:00;"_s + kTodos + u";A\r\n08:00:00;"_s + kTodos + u";B"_s);
    ASSERT_TRUE(cron.LeerCron(u"NOCHE"_s));
    cron.Activo = true;
    suplentes.exito = false; // B's period task fails
    ASSERT_TRUE(ticsHasta([this] { return cron.Entradas[0].Estado == 2; }));
    EXPECT_EQ(cron.Entradas[1].Estado, 1);
    ASSERT_TRUE(ticsHasta([this] { return cron.Entradas[1].Estado == 2; }));
    EXPECT_EQ(cron.Entradas[0].VecesOK, 1);
    ASSERT_TRUE(ticsHasta([this] { return cron.Entradas[1].Estado == 0; }));
    EXPECT_EQ(cron.Entradas[1].VecesKO, 1);
    EXPECT_EQ(cron.Entradas[1].VecesOK, 0);
    EXPECT_EQ(lanzados, (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(cron.EstadoEjecucion, 0);
    // The runs wrote beside the schedule.
    EXPECT_EQ(marcha().FicheroTraza(), carpeta.ruta(u"NOCHE.TZC"_s));
}

TEST_F(Cron, ReglasDelReloj)
{
    horario(u"23:59:59;"_s + kTodos + u";A"_s);
    ASSERT_TRUE(cron.LeerCron(u"NOCHE"_s));
    cron.Entradas[0].Hora = QTime(23, 59, 59, 500);
    cron.RevisarEntradas(QTime(0, 0, 0, 200), 0);
    EXPECT_EQ(cron.Entradas[0].Estado, 0);
    cron.RevisarEntradas(QTime(23, 59, 58, 600), 0);
    EXPECT_EQ(cron.Entradas[0].Estado, 1);

    // Result codes: 5 counts as good; no run, no change.
    cron.FinDeMacro(1);
    EXPECT_EQ(cron.EstadoEjecucion, 0);
    cron.EstadoEjecucion = 1;
    cron.FinDeMacro(5);
    EXPECT_EQ(cron.EstadoEjecucion, 2);
    cron.EstadoEjecucion = 1;
    cron.FinDeMacro(2);
    EXPECT_EQ(cron.EstadoEjecucion, 3);
    EXPECT_EQ(cron.SiguienteEntrada(QTime(12, 0)), 0);
}

// A Sunday flag runs on Sundays whatever day the regional week starts on;
// an inactive scheduler starts nothing.
TEST_F(Cron, DomingoYActivo)
{
    for (const QLocale &l : {QLocale(QLocale::English, QLocale::UnitedStates), kEspana}) {
        SCOPED_TRACE(l.name().toStdString());
        ConLocale regional(l);
        const QString no = Utiles::BoolTexto(false) + u","_s;
        horario(u"08:00:00;"_s + no.repeated(6) + Utiles::BoolTexto(true) + u";A"_s);
        ASSERT_TRUE(cron.LeerCron(u"NOCHE"_s));
        Reloj::fijar(QDateTime(QDate(2026, 3, 15), QTime(8, 0, 0)));
        cron.Activo = false;
        cron.Tick();
        EXPECT_EQ(cron.Entradas[0].Estado, 0);
        cron.Activo = true;
        cron.Tick();
        EXPECT_EQ(cron.Entradas[0].Estado, 1);
        Reloj::fijar(QDateTime(QDate(2026, 3, 16), QTime(8, 0, 0)));
        cron.Entradas[0].Estado = 0;
        cron.Tick();
        EXPECT_EQ(cron.Entradas[0].Estado, 0);
    }
}

// A line due while a direct run goes on waits, and starts once it is over.
TEST_F(Cron, LineaDuranteUnaMarchaDirecta)
{
    Reloj::fijar(QDateTime(QDate(2026, 3, 16), QTime(7, 59, 59)));
    horario(u"08:00:00;"_s + kTodos + u";A"_s);
    ASSERT_TRUE(cron.LeerCron(u"NOCHE"_s));
    cron.Activo = true;
    ASSERT_TRUE(marcha().PROCESO(tareas(u"N:uno\r\nN:dos\r\nN:tres"_s), {}, u"DIRECTA"_s));
    cron.Tick();
    cron.Tick();
    Reloj::avanzar(1000);
    cron.Tick();
    EXPECT_EQ(cron.Entradas[0].Estado, 1);
    EXPECT_EQ(cron.EstadoEjecucion, 0);
    EXPECT_EQ(marcha().ElProceso(), u"DIRECTA"_s);
    ASSERT_TRUE(ticsHasta([this] { return cron.Entradas[0].Estado == 2; }));
    EXPECT_EQ(marcha().ElProceso(), u"A"_s);
    EXPECT_TRUE(marcha().PorCronos());
}

// A schedule file named on the command line goes to the scheduler even
// without "@" lines of its own.
TEST_F(Cron, ArranqueConUnFicheroCRO)
{
    horario(u"08:00:00;"_s + kTodos + u";A"_s);
    QStringList llamadas;
    MAIN7401::Servicios s;
    s.cargarMacro = [](const QString &f, QVariant &t, QVariant &h) {
        return Macros::CargarMacro(f, t, h);
    };
    s.activarCron = [&llamadas](const QString &f) {
        llamadas << u"cron "_s + f;
        return true;
    };
    s.proceso = [&llamadas](const QVariant &, const QString &, const QString &p) {
        llamadas << u"proceso "_s + p;
    };
    db.Close();
    EXPECT_EQ(MAIN7401::Main(u"NOCHE.CRO"_s, s), MAIN7401::Resultado::Terminado);
    EXPECT_EQ(llamadas, QStringList{u"cron "_s + carpeta.ruta(u"NOCHE.CRO"_s)});
    MAIN7401::SoltarCarpeta();
}

// Every line end reads alike; empty lines between schedule lines are skipped.
TEST_F(Cron, LeerCronConCualquierFinDeLinea)
{
    const QStringList lineas{u"08:00:00;"_s + kTodos + u";A"_s,
                             u"09:00:00;No,Sí,No,No,No,No,No;B"_s,
                             u"10:30:00;No,No,No,No,No,No,Sí;A"_s};
    for (const FinesDeLinea::Caso &c : FinesDeLinea::Casos(lineas)) {
        SCOPED_TRACE(c.nombre.toStdString());
        carpeta.escribir(u"NOCHE.CRO"_s, c.bytes);
        ASSERT_TRUE(cron.LeerCron(u"NOCHE"_s));
        QStringList leidas;
        for (const EntradaCron &e : cron.Entradas)
            leidas << resumen(e);
        EXPECT_EQ(
            leidas,
            QStringList(
                {u"08:00:00 1111111 A 0"_s, u"09:00:00 0100000 B 0"_s, u"10:30:00 0000001 A 0"_s}));
    }
}
