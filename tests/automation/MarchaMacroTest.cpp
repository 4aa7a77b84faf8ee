// The runner on the stand-ins of its task windows: one table of macros with
// the calls each makes, its result and end; the trace of all of them against
// one golden file; then the commands, the reports and the ends of a run.

#include "BaseMarcha.h"
#include "Glob740Ajustes.h"
#include "Glob740Base.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "TrazaMacro.h"
#include "db/ErrorBD.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

class Marcha : public BaseMarcha
{
public:
    void grupos(const QList<int> &codigos)
    {
        for (int c : codigos)
            db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO) VALUES (?,?,1,1)"_s,
                       {c, u"G%1"_s.arg(c)});
    }
};

struct Caso
{
    const char *nombre;
    QString macro;
    std::function<void(Marcha &)> preparar;
    QStringList llamadas;
    int resultado;
    EstadoMarcha fin = EstadoMarcha::Terminada;
};

QString lineas(std::initializer_list<QString> l)
{
    return QStringList(l).join(u"\r\n"_s);
}

} // namespace

// Every macro of the table appends to one trace, TABLA.TZA, compared at the
// end with its golden file.
TEST_F(Marcha, TablaDeMacros)
{
    const QStringList ninguna;
    const QString abrir = u"VigilaProcesos(0,false)"_s;
    const QString cerrar = u"Descargar()"_s;
    const std::vector<Caso> casos = {
        {"ALL en el orden de CODGPO",
         u"T:TX_HORA,ALL"_s,
         [](Marcha &m) {
             m.grupos({3, 1, 2});
         },
         {abrir,
          u"NuevaTarea(1,true,0,0,7)"_s,
          u"NuevaTarea(2,true,0,0,7)"_s,
          u"NuevaTarea(3,true,0,0,7)"_s,
          cerrar},
         0},
        {"PLUs cambiados de un grupo",
         u"T:TXPLUS,0003, No, 0000100, 0000200"_s,
         {},
         {abrir, u"NuevaTarea(3,false,100,200,1)"_s, cerrar},
         0},
        {"Marca de grupo contestada",
         lineas({u"N:%1,Grupo"_s, u"T:TX_HORA,%1"_s, u"T:TX_ZERO,%1, Sí"_s}),
         [](Marcha &m) { m.guion.responder(Dialogos::vbOK, u"5"_s); },
         {abrir, u"NuevaTarea(5,true,0,0,7)"_s, u"NuevaTarea(5,true,0,0,6)"_s, cerrar},
         0},
        {"Marca de grupo sin contestar, grupo que no es de 16 bits o no entero",
         lineas({u"T:TX_HORA,%1"_s, u"T:TX_HORA,70000"_s, u"T:TX_HORA,1.5"_s}),
         {},
         {abrir, cerrar},
         1},
        {"Código PLU con marca", u"T:TXPLUS,3,,%D,%H"_s, {}, {abrir, cerrar}, 1},
        {"ABRIR con totales recibidos",
         u"S:ABRIR"_s,
         [](Marcha &) { GLOB740::EstadoSesion = 2; },
         {abrir, cerrar},
         1},
        {"ABRIR", u"S:ABRIR"_s, {}, {abrir, u"LaSesion(false,1)"_s, cerrar}, 0},
        {"OLVIDAR", u"S:OLVIDAR"_s, {}, {u"CerrSes.LaSesion(false,0)"_s}, 0},
        {"CERRAR sin sesión", u"S:CERRAR,VENTAS, Sí, Sí"_s, {}, ninguna, 1},
        {"CERRAR con la sesión abierta sin totales",
         u"S:CERRAR,VENTAS, Sí, Sí"_s,
         [](Marcha &) { GLOB740::EstadoSesion = 1; },
         {u"CerrSes.LaSesion(true,0)"_s},
         0},
        {"CERRAR que no hace periodo",
         u"S:CERRAR,VENTAS, No, Sí"_s,
         [](Marcha &m) {
             GLOB740::EstadoSesion = 2;
             m.suplentes.estadoTrasCierre = 2;
         },
         {u"Descrip(VENTAS)"_s,
          u"TodoAUno(false)"_s,
          u"OverWr(true)"_s,
          u"CerrSes.LaSesion(true,0)"_s},
         1},
        {"ESPERA con la cola vacía", u"C:ESPERA, 4, Sí"_s, {}, ninguna, 0},
        {"ESPERA con marca", u"C:ESPERA,%R, Sí"_s, {}, ninguna, 1},
        {"SEL. ULTIMO sin periodos de un cierre", u"P:SEL. ULTIMO"_s, {}, ninguna, 0},
        {"SEL. ULTIMO que no encuentra",
         u"P:SEL. ULTIMO"_s,
         [](Marcha &m) {
             GLOB740::PeriodosSesion = QVariantList{4, 5};
             m.suplentes.exito = false;
         },
         {u"SelecHnd(4)"_s, u"SelecHnd(5)"_s},
         1},
        {"CREAR que falla",
         u"P:CREAR,1,05/03/2026,05/03/2026,VENTAS"_s,
         [](Marcha &m) { m.suplentes.periodoCreado = -1; },
         {u"CrearIntvalo([1,2026-03-05 00:00:00,2026-03-05 23:59:59],VENTAS)"_s},
         1},
        {"BORRAR con una marca sin contestar", u"P:BORRAR,1,#1"_s, {}, ninguna, 1},
        {"Operaciones de periodos que fallan",
         lineas({u"P:SELECCIONAR,2,02/03/2026,08/03/2026"_s,
                 u"P:BORRAR,5,02/03/2026"_s,
                 u"P:LIMPIAR"_s,
                 u"P:ACUMULAR,3"_s,
                 u"P:DESACUMULAR,4"_s,
                 u"P:STOCK"_s,
                 u"P:SUMAR"_s,
                 u"P:NADA"_s}),
         [](Marcha &m) { m.suplentes.exito = false; },
         {u"Seleccionar(2,2026-03-02 00:00:00,2026-03-08 00:00:00)"_s,
          u"BorrarIntvalo(5,2026-03-02 00:00:00,2026-03-02 00:00:00)"_s,
          u"ClrSelec()"_s,
          u"AcumularIntv(3,1)"_s,
          u"AcumularIntv(4,-1)"_s,
          u"StockIntv()"_s,
          u"SumarIntv()"_s},
         1},
        {"Fechas contestadas",
         lineas({u"N:#1,Semana"_s, u"P:SELECCIONAR,2,#1"_s}),
         [](Marcha &m) { m.guion.responder(Dialogos::vbOK, u"02/03/2026|08/03/2026"_s); },
         {u"Seleccionar(2,2026-03-02 00:00:00,2026-03-08 00:00:00)"_s},
         0},
        {"Exportación sin nombre",
         u"E:TOTALIZA, No, Sí,"_s,
         [](Marcha &m) {
             m.suplentes.seleccion = {4, 9};
         },
         {u"LosSelec()"_s, u"XportRemoto([4,9],false,true,EX260314)"_s},
         0},
        {"Exportación con un nombre de texto contestado",
         lineas({u"N:$N,Nombre"_s, u"E:TOTALIZA, Sí, No,T$N"_s}),
         [](Marcha &m) {
             m.suplentes.seleccion = {4};
             m.guion.responder(Dialogos::vbOK, u"ARDE"_s);
         },
         {u"LosSelec()"_s, u"XportRemoto([4],true,false,TARDE)"_s},
         0},
        {"Exportación sin periodos seleccionados",
         u"E:TOTALIZA, No, No,"_s,
         {},
         {u"LosSelec()"_s},
         1},
        {"Exportación con un nombre que se rechaza",
         u"E:TOTALIZA, No, No,../FUERA"_s,
         [](Marcha &m) { m.suplentes.seleccion = {4}; },
         ninguna,
         1},
        {"Pregunta cancelada",
         lineas({u"N:%1,Grupo"_s, u"T:TX_HORA,%1"_s}),
         [](Marcha &m) { m.guion.responder(Dialogos::vbCancel); },
         ninguna,
         2,
         EstadoMarcha::Interrumpida},
        {"Lista vacía", QString(), {}, ninguna, 0},
    };

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        GLOB740::EstadoSesion = 0;
        GLOB740::PeriodosSesion = QVariant();
        suplentes.llamadas.clear();
        suplentes.exito = true;
        suplentes.seleccion.clear();
        suplentes.periodoCreado = 1;
        suplentes.periodosCierre.reset();
        suplentes.estadoTrasCierre = 0;
        db.Execute(u"DELETE FROM GRUPOS"_s);
        rehacer();
        if (c.preparar)
            c.preparar(*this);
        ASSERT_TRUE(correr(c.macro));
        EXPECT_EQ(suplentes.llamadas, c.llamadas);
        EXPECT_EQ(marcha().ResultadoMarcha(), c.resultado);
        EXPECT_EQ(marcha().Estado(), c.fin);
        EXPECT_EQ(descargado, c.fin == EstadoMarcha::Terminada);
        EXPECT_EQ(guion.pendientes(), 0);
    }
    comoDorado(carpeta.ruta(u"TABLA.TZA"_s), u"TABLA.TZA"_s);
}

// A closing of received totals keeps the periods it made for the run's
// later tasks and in the settings file.
TEST_F(Marcha, CerrarGuardaLosPeriodosDeLaSesion)
{
    GLOB740::EstadoSesion = 2;
    GLOB740::PeriodosSesion = QVariantList{99};
    suplentes.periodosCierre = QList<qint32>{7, 8};
    suplentes.seleccion = {7};
    ASSERT_TRUE(correr(lineas({u"S:CERRAR,VENTAS %1, Sí, No"_s, u"P:LIMPIAR"_s, u"P:SEL. ULTIMO"_s})
                           .replace(u"%1"_s, u"#D"_s)));
    EXPECT_EQ(suplentes.llamadas,
              (QStringList{u"Descrip(VENTAS #D)"_s,
                           u"TodoAUno(true)"_s,
                           u"OverWr(false)"_s,
                           u"CerrSes.LaSesion(true,0)"_s,
                           u"ClrSelec()"_s,
                           u"SelecHnd(7)"_s,
                           u"SelecHnd(8)"_s}));
    EXPECT_EQ(GLOB740::PeriodosSesion, (QVariantList{7, 8}));
    EXPECT_EQ(marcha().ResultadoMarcha(), 0);
    // The settings file was written by the closing, with the two periods.
    GLOB740::PeriodosSesion = QVariant();
    MAIN7401::ValoresPorDefecto();
    EXPECT_EQ(GLOB740::PeriodosSesion, (QVariantList{7, 8}));
}

// The task windows: opened when a task first needs them (nothing else that
// tick), disabled while the run goes, enabled when it holds, unloaded at
// the end.
TEST_F(Marcha, VentanasDeLasTareas)
{
    marcha().setVentana(nullptr, 40);
    ASSERT_TRUE(marcha().PROCESO(tareas(lineas({u"T:TX_HORA,1"_s, u"P:LIMPIAR"_s})), {}, u"P"_s));
    marcha().Avanzar();
    EXPECT_EQ(suplentes.ventanasPedidas,
              (QStringList{u"gestcomm.Mostrar()"_s,
                           u"gestcomm.Colocar(40)"_s,
                           u"gestcomm.Habilitar(false)"_s}));
    EXPECT_TRUE(suplentes.llamadas.filter(u"NuevaTarea"_s).isEmpty());
    marcha().Avanzar();
    EXPECT_EQ(suplentes.llamadas.filter(u"NuevaTarea"_s).size(), 1);
    marcha().Retener();
    EXPECT_EQ(suplentes.ventanasPedidas.mid(3),
              (QStringList{u"gestcomm.AlFrente()"_s, u"gestcomm.Habilitar(true)"_s}));
    suplentes.ventanasPedidas.clear();
    suplentes.llamadas.clear();
    marcha().Arrancar();
    EXPECT_EQ(suplentes.ventanasPedidas, QStringList{u"gestcomm.Habilitar(false)"_s});
    EXPECT_EQ(suplentes.llamadas, QStringList{u"CambioAModo(true)"_s});
    suplentes.ventanasPedidas.clear();
    ASSERT_TRUE(ticsHasta([this] { return descargado; }));
    EXPECT_EQ(suplentes.ventanasPedidas,
              (QStringList{u"VerTot.Mostrar()"_s,
                           u"VerTot.Colocar(40)"_s,
                           u"VerTot.Habilitar(false)"_s,
                           u"VerTot.AlFrente()"_s,
                           u"gestcomm.Descargar()"_s,
                           u"VerTot.Descargar()"_s}));
}

// Reports of the manager: the task's heading once for several reports, the
// heading again after a task error; in a scheduler's run each entry starts
// with the process name, and the trace is the schedule's beside it (a "."
// in a folder's name is no extension).
TEST_F(Marcha, InformesYPrefijoDelPlanificador)
{
    QDir(carpeta.ruta()).mkdir(u"turno.b"_s);
    const QString horario = carpeta.ruta(u"turno.b/NOCHE.CRO"_s);
    EXPECT_EQ(TrazaMacro::RutaCronos(horario), carpeta.ruta(u"turno.b/NOCHE.TZC"_s));
    EXPECT_EQ(TrazaMacro::RutaCronos(carpeta.ruta(u"turno.b/NOCHE"_s)),
              carpeta.ruta(u"turno.b/NOCHE.TZC"_s));
    int fin = -1;
    MarchaMacro::setFinDeMacro([&fin](int r) { fin = r; });

    ASSERT_TRUE(marcha().PROCESO(
        tareas(lineas({u"T:TXPLUS,0003, Sí, 0000000, 9999999"_s, u"T:TX_HORA,%9"_s})),
        horario,
        u"NOCHE"_s));
    EXPECT_EQ(marcha().FicheroTraza(), carpeta.ruta(u"turno.b/NOCHE.TZC"_s));
    ASSERT_TRUE(ticsHasta([this] { return marcha().FaseTarea() == 0; }));
    int tsk = 1, dno = 3, err = 10;
    qint32 dd = 0;
    marcha().InformeRetry(tsk, dno, err, dd, 6);
    marcha().InformeProblema(tsk, dno, err, dd, 6);
    ASSERT_TRUE(
        ticsHasta([this] { return marcha().TareaActual() == 1 && marcha().FaseTarea() == 0; }));
    tsk = 7;
    err = 3;
    marcha().InformeRetry(tsk, dno, err, dd, 2);
    ASSERT_TRUE(ticsHasta([this] { return descargado; }));
    EXPECT_EQ(fin, -1); // booked only when the window really goes
    ASSERT_TRUE(marcha().PedirCierre());
    EXPECT_EQ(fin, 1);
    MarchaMacro::setFinDeMacro({});
    comoDorado(marcha().FicheroTraza(), u"NOCHE.TZC"_s);
    // The list shows the lines without the prefix, save the description's.
    const QStringList l = marcha().Problemas();
    ASSERT_GE(l.size(), 4);
    EXPECT_TRUE(l[1].startsWith(u"001:TAREA"_s)) << l[1].toStdString();
    EXPECT_TRUE(l[3].startsWith(u"NOCHE:  "_s)) << l[3].toStdString();
}

// Hold after the current task, step one task at a time, resume; a report
// while held is traced and counts, and resuming keeps the result.
TEST_F(Marcha, RetenerPasoYReanudar)
{
    const QString tres = lineas({u"N:uno"_s, u"N:dos"_s, u"N:tres"_s});
    ASSERT_TRUE(marcha().PROCESO(tareas(tres), {}, u"P"_s));
    EXPECT_EQ(marcha().Titulo(), GLOB740::CargaTexto(10135) + u"P"_s);
    marcha().Retener();
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::UnPaso);
    EXPECT_EQ(marcha().Titulo(), GLOB740::CargaTexto(10137) + u"P"_s);
    marcha().Avanzar(); // task 1 runs
    marcha().Avanzar(); // task 2 becomes current: held
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::Retenida);
    EXPECT_EQ(marcha().TareaActual(), 1);
    EXPECT_FALSE(marcha().RelojActivo());
    marcha().Avanzar();
    EXPECT_EQ(marcha().TareaActual(), 1);

    int tsk = 1, dno = 3, err = 10;
    qint32 dd = 0;
    marcha().InformeProblema(tsk, dno, err, dd, 6);
    EXPECT_EQ(marcha().ResultadoMarcha(), 1);

    marcha().PasoAPaso();
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::UnPaso);
    EXPECT_TRUE(marcha().RelojActivo());
    marcha().PasoAPaso(); // nothing while the timer runs
    marcha().Avanzar();
    marcha().Avanzar();
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::Retenida);
    EXPECT_EQ(marcha().TareaActual(), 2);
    marcha().Arrancar();
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::EnMarcha);
    ASSERT_TRUE(ticsHasta([this] { return descargado; }));
    EXPECT_EQ(marcha().ResultadoMarcha(), 1);
    const QStringList eventos = marcha().Problemas().filter(u"Ejecución"_s);
    ASSERT_EQ(eventos.size(), 5);
    EXPECT_TRUE(eventos[1].startsWith(GLOB740::CargaTexto(10140)));
    EXPECT_TRUE(eventos[2].startsWith(GLOB740::CargaTexto(10140)));
    EXPECT_TRUE(eventos[3].startsWith(GLOB740::CargaTexto(10139)));
}

// The stop question: Cancel leaves a held run held and a stopping run
// stopping; OK empties the manager's queue and ends as interrupted, and a
// second stop unloads.
TEST_F(Marcha, PreguntaDeAlto)
{
    ASSERT_TRUE(marcha().PROCESO(tareas(lineas({u"T:TX_HORA,1"_s, u"N:fin"_s})), {}, u"P"_s));
    marcha().Avanzar();
    marcha().Avanzar();
    marcha().Retener();
    marcha().Avanzar();
    ASSERT_EQ(marcha().Estado(), EstadoMarcha::Retenida);

    guion.responder(Dialogos::vbCancel);
    marcha().Alto();
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].clase, u"MyMsgBox.Decide"_s);
    EXPECT_EQ(guion.preguntas()[0].estilo, 49);
    EXPECT_EQ(guion.preguntas()[0].texto,
              GLOB740::CargaTexto(10790) + u"\n\n"_s + GLOB740::CargaTexto(10791));
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::Retenida);
    EXPECT_FALSE(marcha().RelojActivo());

    suplentes.pendientes = 1;
    suplentes.llamadas.clear();
    guion.responder(Dialogos::vbOK);
    marcha().Alto();
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::Deteniendo);
    EXPECT_EQ(marcha().TareaActual(), -1);
    EXPECT_EQ(suplentes.llamadas, QStringList{u"terminator()"_s});
    guion.responder(Dialogos::vbCancel);
    marcha().Alto();
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::Deteniendo);

    marcha().Avanzar(); // the queue still holds a task: stopped again
    EXPECT_EQ(suplentes.llamadas.count(u"terminator()"_s), 2);
    suplentes.pendientes = 0;
    marcha().Avanzar();
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::Interrumpida);
    EXPECT_EQ(marcha().ResultadoMarcha(), 2);
    EXPECT_FALSE(suplentes.cargado);
    EXPECT_TRUE(marcha().Problemas().last().startsWith(GLOB740::CargaTexto(10143)));
    EXPECT_FALSE(descargado);
    marcha().Alto();
    EXPECT_TRUE(descargado);
    EXPECT_EQ(guion.pendientes(), 0);
}

// A close while the run goes on is refused, stops the timer and books no end
// with the scheduler; a new list is refused until the run is over, and a
// stopped or finished run takes one from its first task.
TEST_F(Marcha, CierreRechazadoYNuevaLista)
{
    QList<int> fines;
    MarchaMacro::setFinDeMacro([&fines](int r) { fines.append(r); });
    const QString horario = carpeta.ruta(u"NOCHE.CRO"_s);
    ASSERT_TRUE(marcha().PROCESO(tareas(lineas({u"N:uno"_s, u"N:dos"_s})), horario, u"N"_s));
    marcha().Avanzar();
    marcha().Avanzar();
    EXPECT_FALSE(marcha().PedirCierre());
    EXPECT_FALSE(marcha().RelojActivo());
    EXPECT_TRUE(fines.isEmpty());

    EXPECT_FALSE(marcha().PROCESO(tareas(u"N:otra"_s), horario, u"N"_s));
    EXPECT_EQ(marcha().NumTareas(), 2);
    EXPECT_EQ(marcha().TareaActual(), 1);

    guion.responder(Dialogos::vbOK);
    marcha().Alto();
    marcha().Avanzar();
    ASSERT_EQ(marcha().Estado(), EstadoMarcha::Interrumpida);
    EXPECT_TRUE(
        marcha().PROCESO(tareas(lineas({u"N:otra"_s, u"N:más"_s, u"N:fin"_s})), horario, u"N"_s));
    EXPECT_EQ(marcha().TareaActual(), 0);
    EXPECT_EQ(marcha().ResultadoMarcha(), 0);
    EXPECT_EQ(marcha().Visor().size(), 3);
    ASSERT_TRUE(ticsHasta([this] { return marcha().Estado() == EstadoMarcha::Terminada; }));
    EXPECT_EQ(marcha().RelojIntervalo(), MarchaMacro::IntervaloFinal);
    EXPECT_TRUE(marcha().PROCESO(tareas(u"N:última"_s), horario, u"N"_s));
    EXPECT_EQ(marcha().Estado(), EstadoMarcha::EnMarcha);
    EXPECT_EQ(marcha().RelojIntervalo(), MarchaMacro::Intervalo);
    ASSERT_TRUE(ticsHasta([this] { return descargado; }));
    EXPECT_TRUE(marcha().PedirCierre());
    EXPECT_EQ(fines, QList<int>{0});
    MarchaMacro::setFinDeMacro({});
}

// At the end, with only failed tasks left in the manager's queue: the
// manager is asked to report and remove the exhausted ones (traced), what
// it keeps after that is cleared, and the run ends as failed.
TEST_F(Marcha, SoloTareasFallidasAlFinal)
{
    GLOB740::ReintentosManual = 3;
    ASSERT_TRUE(marcha().PROCESO(tareas(u"T:TX_HORA,1"_s), {}, u"P"_s));
    ASSERT_TRUE(ticsHasta([this] { return marcha().FaseTarea() == 0; }));
    suplentes.fallidas = 2;
    suplentes.alLlamar = [this](const QString &l) {
        if (l == u"terminator()"_s)
            suplentes.fallidas = 0;
    };
    suplentes.llamadas.clear();
    ASSERT_TRUE(ticsHasta([this] { return marcha().Estado() == EstadoMarcha::Acabando; }));
    marcha().Avanzar();
    EXPECT_EQ(suplentes.llamadas, QStringList{u"VigilaProcesos(3,true)"_s});
    EXPECT_EQ(suplentes.vigilante, &marcha());
    int tsk = 7, dno = 1, err = 13;
    qint32 dd = 0;
    suplentes.vigilante->InformeProblema(tsk, dno, err, dd, 6);
    suplentes.fallidas = 1;
    ASSERT_TRUE(ticsHasta([this] { return descargado; }));
    EXPECT_EQ(suplentes.llamadas,
              (QStringList{u"VigilaProcesos(3,true)"_s, u"terminator()"_s, u"Descargar()"_s}));
    EXPECT_EQ(marcha().ResultadoMarcha(), 1);
    EXPECT_EQ(marcha().Problemas().filter(GLOB740::CargaTexto(10142)).size(), 1);
}

// A trace that cannot be written does not stop the run; the list still
// shows its lines.
TEST_F(Marcha, TrazaQueNoSePuedeEscribir)
{
    const QString horario = carpeta.ruta(u"no-existe/NOCHE.CRO"_s);
    ASSERT_TRUE(marcha().PROCESO(tareas(u"T:TX_HORA,%1"_s), horario, u"NOCHE"_s));
    ASSERT_TRUE(ticsHasta([this] { return descargado; }));
    EXPECT_FALSE(QFile::exists(marcha().FicheroTraza()));
    EXPECT_EQ(marcha().Problemas().size(), 4);
    EXPECT_EQ(marcha().ResultadoMarcha(), 1);
}

// A session closing or a period operation that failed on the database or
// the disk is traced with the engine's text, where the process error's text
// would blame the session or the periods; one that failed for its own
// reason keeps the process error.
TEST_F(Marcha, UnFalloDeLaBaseSeTrazaConElTextoDelMotor)
{
    const QString disco =
        GLOB740::TextoErrorBD(ErrorBD(ErrorBD::DiscoLleno, GLOB740::CargaTexto(10992)));
    const QString bloqueo =
        GLOB740::TextoErrorBD(ErrorBD(ErrorBD::BloqueadoPorOtraMaquina, QString()));
    suplentes.exito = false;
    suplentes.alLlamar = [](const QString &l) {
        // The browser shows the error and answers with a failure ...
        if (l.startsWith(u"CerrSes.LaSesion"_s) || l.startsWith(u"AcumularIntv"_s) ||
            l.startsWith(u"SumarIntv"_s))
            GLOB740::MensajeErrorBD(ErrorBD(ErrorBD::DiscoLleno, GLOB740::CargaTexto(10992)));
        // ... or lets it out.
        if (l.startsWith(u"StockIntv"_s))
            throw ErrorBD(ErrorBD::BloqueadoPorOtraMaquina, QString());
    };
    GLOB740::EstadoSesion = 2;
    guion.responder(Dialogos::vbOK).responder(Dialogos::vbOK).responder(Dialogos::vbOK);
    ASSERT_TRUE(
        correr(u"S:CERRAR,VENTAS, Sí, No\r\nP:ACUMULAR,2\r\nP:SUMAR\r\nP:STOCK\r\nP:LIMPIAR"_s));
    const QStringList esperado{
        u"001:SESIÓN"_s,
        u"    "_s + disco,
        u"002:PERIODOS"_s,
        u"    "_s + disco,
        u"003:PERIODOS"_s,
        u"    "_s + disco,
        u"004:PERIODOS"_s,
        u"    "_s + bloqueo,
        u"005:PERIODOS"_s,
        u"    "_s + GLOB740::CargaTexto(10153),
    };
    EXPECT_EQ(marcha().Problemas().mid(1, esperado.size()), esperado)
        << marcha().Problemas().join(u'\n').toStdString();
    EXPECT_EQ(marcha().ResultadoMarcha(), 1);
}
