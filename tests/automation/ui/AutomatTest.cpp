// The runner window offscreen, the real program running a macro named on
// its command line, and whole runs against the real communication manager
// and a simulated scale on a pseudo-terminal.

#include "Automat.h"
#include "AutomaticosIf.h"
#include "BaseComm.h"
#include "CarpetaPrueba.h"
#include "ConLocale.h"
#include "Cp1252.h"
#include "Espera.h"
#include "Glob740AjustesComm.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesSesion.h"
#include "Glob740Textos.h"
#include "Guion.h"
#include "Macros.h"
#include "PLU.h"
#include "PLUsBalanza.h"
#include "Reloj.h"
#include "TotalesBalanza.h"
#include "TotalesComunicacion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QVariant tareas(const QString &texto)
{
    QVariant t, h;
    EXPECT_TRUE(Macros::LeerMacro(texto, t, h));
    return t;
}

} // namespace

// Esc asks the stop question and Ctrl holds a running run and resumes it,
// wherever the focus is in the window; a close while it runs is refused.
TEST(Automat, TeclasYCierre)
{
    CarpetaPrueba carpeta;
    ConLocale espanol(kEspana);
    GLOB740::DirTrabajo = carpeta.ruta();
    Guion guion;
    QPointer<Automat> w = Automat::Instancia();
    ASSERT_TRUE(w->PROCESO(tareas(u"N:uno\r\nN:dos"_s), {}, u"PRUEBA"_s));
    w->Mostrar(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->windowTitle(), GLOB740::CargaTexto(10135) + u"PRUEBA"_s);
    EXPECT_EQ(w->visor->count(), 2);
    EXPECT_EQ(w->visor->currentRow(), 0);
    EXPECT_TRUE(w->timer->isActive());

    w->visor->setFocus();
    QTest::keyClick(w->visor, Qt::Key_Control);
    EXPECT_EQ(w->Marcha().Estado(), EstadoMarcha::UnPaso);
    QTest::keyClick(w->visor, Qt::Key_Control);
    EXPECT_EQ(w->Marcha().Estado(), EstadoMarcha::EnMarcha);

    guion.responder(Dialogos::vbCancel);
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas()[0].clase, u"MyMsgBox.Decide"_s);
    EXPECT_EQ(w->Marcha().Estado(), EstadoMarcha::EnMarcha);

    EXPECT_FALSE(w->close());
    EXPECT_FALSE(w->timer->isActive());
    EXPECT_TRUE(w->isVisible());
    // Stepped to the end, the window unloads by itself.
    w->step->click();
    w->run->click();
    EXPECT_TRUE(esperarHasta([&w] { return w.isNull(); }, 10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(carpeta.leer(u"PRUEBA.TZA"_s).count("\r\n"), 4);
}

// The program started with a macro of comments alone runs it unattended,
// writes the start and the end to its trace and ends with code 0. The trace's
// dates are Spanish (day first) whatever the machine's locale.
TEST(Automat, ElProgramaCorreUnaMacroDeLaLineaDeOrdenes)
{
    for (const QString &locale : {u"C.UTF-8"_s, u"en_US.UTF-8"_s, u"es_ES.UTF-8"_s}) {
        SCOPED_TRACE(locale.toStdString());
        CarpetaPrueba carpeta;
        carpeta.escribir(u"PRUEBA.AUT"_s, "N:Solo un comentario\r\n");
        QProcess qt740;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"LANG"_s, locale);
        env.insert(u"LC_ALL"_s, locale);
        qt740.setProcessEnvironment(env);
        qt740.setWorkingDirectory(carpeta.ruta());
        const QDate hoy = QDate::currentDate();
        qt740.start(QStringLiteral(QT740_PROGRAMA), {u"PRUEBA"_s});
        ASSERT_TRUE(qt740.waitForStarted(10000));
        const bool acabado = qt740.waitForFinished(30000);
        if (!acabado) {
            qt740.kill();
            qt740.waitForFinished(5000);
        }
        ASSERT_TRUE(acabado);
        EXPECT_EQ(qt740.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(qt740.exitCode(), 0) << qt740.readAllStandardError().toStdString();
        const QStringList lineas =
            Cp1252::aTexto(carpeta.leer(u"PRUEBA.TZA"_s)).split(u"\r\n"_s, Qt::SkipEmptyParts);
        ASSERT_EQ(lineas.size(), 2);
        // The day of the start, unless midnight passed meanwhile.
        const QString inicio = lineas[0].mid(20, 10);
        EXPECT_TRUE(inicio == hoy.toString(u"dd/MM/yyyy"_s) ||
                    inicio == hoy.addDays(1).toString(u"dd/MM/yyyy"_s))
            << lineas[0].toStdString();
        EXPECT_TRUE(lineas[0].startsWith(u"Ejecución iniciada: "_s));
        EXPECT_TRUE(lineas[1].startsWith(u"Ejecución finalizada: "_s));
    }
}

// A macro with a schedule line in Spanish words is left to the scheduler,
// whatever the machine's locale: it runs at its time (traced as a delayed
// activation) and the program stays up, where a misread line would run it at
// once and end the program.
TEST(Automat, UnaMacroConHorarioEsperaSuHoraEnCualquierMaquina)
{
    const QStringList locales{u"C.UTF-8"_s, u"en_US.UTF-8"_s, u"es_ES.UTF-8"_s};
    std::vector<std::unique_ptr<CarpetaPrueba>> carpetas;
    std::vector<std::unique_ptr<QProcess>> procesos;
    const QTime hora = QTime::currentTime().addSecs(4);
    for (const QString &locale : locales) {
        auto &carpeta = carpetas.emplace_back(std::make_unique<CarpetaPrueba>());
        carpeta->escribir(u"PRUEBA.AUT"_s,
                          Cp1252::aBytes(hora.toString(u"HH:mm:ss"_s) +
                                         u";Sí,Sí,Sí,Sí,Sí,Sí,Sí;@\r\n@INICIO BATCH\r\n"
                                         u"N:Solo un comentario\r\n@FINAL BATCH\r\n"_s));
        auto &qt740 = procesos.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"LANG"_s, locale);
        env.insert(u"LC_ALL"_s, locale);
        qt740->setProcessEnvironment(env);
        qt740->setWorkingDirectory(carpeta->ruta());
        qt740->start(QStringLiteral(QT740_PROGRAMA), {u"PRUEBA"_s});
        ASSERT_TRUE(qt740->waitForStarted(10000));
    }
    for (std::size_t i = 0; i < procesos.size(); ++i) {
        SCOPED_TRACE(locales[qsizetype(i)].toStdString());
        QProcess &qt740 = *procesos[i];
        const CarpetaPrueba &carpeta = *carpetas[i];
        // Until the scheduled run has ended, or the program has; the trace
        // file is looked at every 50 ms.
        QTimer mirar;
        mirar.start(50);
        esperarHasta(
            [&] {
                return qt740.state() == QProcess::NotRunning ||
                       carpeta.leer(u"PRUEBA.TZC"_s).contains("finalizada");
            },
            30000);
        EXPECT_EQ(qt740.state(), QProcess::Running) << "the program ended";
        EXPECT_FALSE(QFile::exists(carpeta.ruta(u"PRUEBA.TZA"_s))) << "run at once";
        EXPECT_TRUE(carpeta.leer(u"PRUEBA.TZC"_s).contains("finalizada"));
        qt740.kill();
        qt740.waitForFinished(5000);
    }
}

namespace {

// The manager's bench with the real totals store, a scale group 3 on a
// pseudo-terminal keeping PLUs and sales totals, and the runner on the
// program's windows.
class ExtremoMarcha : public BaseComm
{
protected:
    void SetUp() override
    {
        BaseComm::SetUp();
        GLOB740::TiempoACK = 100;
        GLOB740::DirTrabajo = carpeta.ruta();
        Reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 5)));
        GESTTOT::ServirComunicaciones();
        db.Execute(u"DELETE FROM PLUSES"_s);
        escala = std::make_unique<DispositivoSimulado>();
        ASSERT_TRUE(escala->enPty());
        escala->prepararCanal(1);
        grupo(3, 1, 2, QVariant(), 1);
        plus = std::make_unique<PLUsBalanza>(*escala);
        totales = std::make_unique<TotalesBalanza>(*escala);
        for (qint32 c : {10, 11, 12}) {
            PLU p(1, c, 1);
            p.NomPLU = u"PLU %1"_s.arg(c);
            p.setPrecio(0, 0, c * 100);
            p.Guardar(db);
        }
        // The scale holds 10 as it stands: 11 and 12 are changed.
        db.Execute(u"INSERT INTO Cross (Grupo, Secc, plu, borra) VALUES (3, 1, 10, 0)"_s);
        totales->granTotal = TotalesBalanza::Totales{123456, 7890, 321, 0};
        gestor();
        Automat::Registrar();
        marcha = std::make_unique<MarchaMacro>(VentanasMarcha::Actuales());
    }
    void TearDown() override
    {
        marcha.reset();
        AutomaticosIf::Registrar(nullptr);
        BaseComm::TearDown();
    }

    // Runner and manager ticking in turn until the run is over.
    bool correr(const QString &texto)
    {
        bool fin = false;
        QObject::connect(marcha.get(), &MarchaMacro::descargarse, [&fin] { fin = true; });
        if (!marcha->PROCESO(tareas(texto), {}, u"CIERRE"_s))
            return false;
        for (int k = 0; k < 600 && !fin; ++k) {
            marcha->Avanzar();
            tic();
        }
        return fin;
    }

    std::unique_ptr<DispositivoSimulado> escala;
    std::unique_ptr<PLUsBalanza> plus;
    std::unique_ptr<TotalesBalanza> totales;
    std::unique_ptr<MarchaMacro> marcha;
};

const QString kCierre = u"T:TXPLUS,0003, No, 0000000, 9999999\r\n"
                        u"T:RXGRTOT,0003\r\n"
                        u"C:ESPERA, 2, Sí\r\n"
                        u"S:CERRAR,VENTAS, Sí, Sí"_s;

} // namespace

// The changed PLUs go to the scale, its grand total comes back and is
// memorized into a new period, which the run keeps for its later tasks.
TEST_F(ExtremoMarcha, TransmisionRecepcionYCierre)
{
    ConLocale espanol(kEspana);
    ASSERT_TRUE(correr(kCierre)) << marcha->Problemas().join(u'\n').toStdString();
    EXPECT_EQ(plus->plus.keys(), (QList<qint32>{11, 12}));
    EXPECT_EQ(marcha->ResultadoMarcha(), 0) << marcha->Problemas().join(u'\n').toStdString();
    ASSERT_EQ(GLOB740::PeriodosSesion.toList().size(), 1);
    const qint32 link = GLOB740::PeriodosSesion.toList()[0].toInt();
    EXPECT_GT(link, 0);
    EXPECT_EQ(valor(u"SELECT IMP FROM TOTGRT WHERE LINK=? AND GRUPO=3"_s, {link}).toLongLong(),
              123456);
    EXPECT_EQ(valor(u"SELECT DESCR FROM COLUMNA WHERE LINK=?"_s, {link}).toString(), u"VENTAS"_s);
    EXPECT_EQ(GLOB740::EstadoSesion, 0);
    EXPECT_EQ(marcha->Problemas().size(), 2); // started, finished
    EXPECT_FALSE(gestor().Cargado());
}

// A scale that ignores every frame: both transfers are retried up to the
// wait's limit, given up, traced, and the run ends as failed.
TEST_F(ExtremoMarcha, EscalaSordaAbandonaLasTareas)
{
    ConLocale espanol(kEspana);
    escala->inyectar(DispositivoSimulado::Fallo::SinACK, 100000);
    ASSERT_TRUE(correr(kCierre)) << marcha->Problemas().join(u'\n').toStdString();
    EXPECT_TRUE(plus->plus.isEmpty());
    EXPECT_EQ(marcha->ResultadoMarcha(), 1);
    const QStringList l = marcha->Problemas();
    EXPECT_EQ(l.filter(GLOB740::CargaTexto(10142)).size(), 2) << l.join(u'\n').toStdString();
    EXPECT_EQ(l.filter(GLOB740::CargaTexto(10141)).size(), 4) << l.join(u'\n').toStdString();
    // The closing found no session with totals.
    EXPECT_EQ(l.filter(GLOB740::CargaTexto(10149)).size(), 1);
}
