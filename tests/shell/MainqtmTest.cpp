// Conversion of the older product's PLU file: the three ways of reading a
// line's section, prefixes, skipped lines, the states and ticks of the
// window, and a database failure that stops the conversion.
#include "Mainqtm.h"
#include "BaseHerramientas.h"
#include "Consultas.h"
#include "Cp1252.h"
#include "FinesDeLinea.h"
#include "HerramientasPortal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A line of the file: section and code in columns 1-6, the name in 7-36,
// kind 37, cost 38-43, price 44-49, department 54-55.
QString linea(const QString &seccionCodigo,
              const QString &nombre,
              const QString &tipo,
              const QString &coste,
              const QString &precio,
              const QString &depto)
{
    // The pieces add up to 6 + 30 + 1 + 6 + 6 + 4 + 2 = 55 columns. Only the name is padded, and
    // leftJustified does not cut a longer one, so callers must pass every other piece at its full
    // width, as in "1E10  " for a cost.
    return seccionCodigo + nombre.leftJustified(30, u' ') + tipo + coste + precio + u"    "_s +
           depto;
}

// Section 05, code 0123, kind 1, cost 150, price 199, department 3. The extra spaces in the name
// are deliberate: the stored name is expected as "PERA CONFERENCIA", with the leading ones gone
// and the double one reduced.
const QString k050123 =
    linea(u"050123"_s, u"  PERA  CONFERENCIA"_s, u"1"_s, u"000150"_s, u"000199"_s, u"03"_s);

// Gives each test a database holding only section 1, a full set of prefixes, and helpers that read
// the tables back as text.
class Qtm : public BaseHerramientas
{
protected:
    void SetUp() override
    {
        BaseHerramientas::SetUp();
        sql(u"DELETE FROM SECCS WHERE NMSECC <> 1"_s);
        // Prefixes "20" to "29", one per department digit, so an expected row shows which entry
        // was used: department 3 gives 23.
        for (int d = 0; d < 10; ++d)
            opciones.pfjo[d] = u"2%1"_s.arg(d);
    }

    // One string per PLU, its fields joined by "|" in the order of the SELECT. In "5|123|PERA
    // CONFERENCIA|0|150|3|23|199|0|1" the 199 is PRECIO_00 and the 0 after it PRECIO_02.
    QStringList plus()
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        return Consultas::Filas(
            db,
            u"SELECT SECCION, CODPLU, NOMPLU, CADA, COSTE, DEPTO, PFX_BAR, "
            "PRECIO_00, PRECIO_02, TARA FROM PLUSES ORDER BY SECCION, CODPLU"_s);
    }
    QStringList secciones()
    {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        return Consultas::Filas(db, u"SELECT NMSECC, NOMSEC FROM SECCS ORDER BY NMSECC"_s);
    }
    // Writes the lines in Windows-1252 with CRLF ends, to the same path each time, so a new call
    // replaces the previous file. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString fichero(const QStringList &lineas)
    {
        const QString ruta = dir.ruta(u"EXPORT.PLU"_s);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString &l : lineas)
            f.write(Cp1252::aBytes(l) + "\r\n");
        return ruta;
    }

    // Kept for the whole test: an option set for one line still holds for the next unless it is
    // set again.
    ConversionQTM::Opciones opciones;
};

} // namespace

TEST_F(Qtm, CadaModoLeeLaSeccionYElCodigoASuManera)
{
    struct Caso
    {
        const char *nombre;
        bool cadaUno, porTarifa;
        QStringList plus;
    };
    // The same line read three ways. "050123" is section 5, code 123 in the first; code 50123 in
    // section 1 in the second; in the third, section 05 matches box 2, so code 123 goes to section
    // 1 with its price in PRECIO_02.
    const std::vector<Caso> casos = {
        {"cada uno a su sección", true, false, {u"5|123|PERA CONFERENCIA|0|150|3|23|199|0|1"_s}},
        {"todos a la sección 1", false, false, {u"1|50123|PERA CONFERENCIA|0|150|3|23|199|0|1"_s}},
        {"secciones como tarifas", false, true, {u"1|123|PERA CONFERENCIA|0|150|3|23|0|199|1"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The framework runs SetUp once per test, not per case. Each expected list holds a single
        // row, so every case has to start from fresh tables.
        SetUp();
        opciones.cadaUno = c.cadaUno;
        opciones.porTarifa = c.porTarifa;
        opciones.seccion = 1;
        opciones.sec[2] = u"5"_s;
        ConversionQTM conv;
        EXPECT_TRUE(conv.ConvertirLinea(k050123, opciones));
        EXPECT_EQ(plus(), c.plus);
        // Only the first mode adds a section: number 5 joins section 1 and gets a made-up name.
        EXPECT_EQ(secciones().size(), c.cadaUno ? 2 : 1);
        if (c.cadaUno) {
            EXPECT_EQ(secciones().last(), u"5|SECCIÓN 5"_s);
        }
    }
}

TEST_F(Qtm, LineasQueNoEscribenNada)
{
    ConversionQTM conv;
    // Tariff mode: a file section no box holds.
    opciones.porTarifa = true;
    opciones.sec[2] = u"5"_s;
    // Box 2 holds 5 and the file says 07, so the price has no tariff to go to.
    EXPECT_FALSE(conv.ConvertirLinea(u"07"_s + k050123.mid(2), opciones));
    // A blank or short line would make PLU 0.
    opciones.porTarifa = false;
    EXPECT_FALSE(conv.ConvertirLinea(QString(), opciones));
    EXPECT_FALSE(conv.ConvertirLinea(u"   "_s, opciones));
    EXPECT_TRUE(plus().isEmpty());
    EXPECT_EQ(secciones().size(), 1);
}

// A number too large for its column refuses the line, which writes nothing.
TEST_F(Qtm, NumerosQueNoCabenRechazanLaLinea)
{
    struct Caso
    {
        const char *nombre;
        bool cadaUno;
        double seccion;
        QString linea;
    };
    // Exponents fit huge numbers into narrow columns: "9E99" fills the four columns of the code,
    // and "001E10" read whole is 1E10. The last case has a sound line, but the section chosen in
    // the window, 40000, is above the limit of 32767.
    const Caso casos[] = {
        {"code 9E99",
         true,
         1,
         linea(u"059E99"_s, u"X"_s, u"1"_s, u"000150"_s, u"000199"_s, u"03"_s)},
        {"code 1E10 in one section",
         false,
         1,
         linea(u"001E10"_s, u"X"_s, u"1"_s, u"000150"_s, u"000199"_s, u"03"_s)},
        {"cost", true, 1, linea(u"050123"_s, u"X"_s, u"1"_s, u"1E10  "_s, u"000199"_s, u"03"_s)},
        {"price", true, 1, linea(u"050123"_s, u"X"_s, u"1"_s, u"000150"_s, u"-9E99 "_s, u"03"_s)},
        {"section of the box", false, 40000, k050123},
    };
    ConversionQTM conv;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        opciones.cadaUno = c.cadaUno;
        opciones.seccion = c.seccion;
        // Reset for each case. A false return also fits a line that is merely skipped; the flag is
        // what tells a refusal.
        bool rechazada = false;
        EXPECT_FALSE(conv.ConvertirLinea(c.linea, opciones, &rechazada));
        EXPECT_TRUE(rechazada);
    }
    EXPECT_TRUE(plus().isEmpty());
    // Three of the refused lines named section 05 in the mode that creates sections, so a count of
    // 1 shows that the refusal leaves no new section behind either.
    EXPECT_EQ(secciones().size(), 1);
    // The largest values that fit are written.
    opciones.cadaUno = false;
    opciones.seccion = 32767;
    // Starts as true to show that a successful call clears it.
    bool rechazada = true;
    EXPECT_TRUE(
        conv.ConvertirLinea(linea(u"999999"_s, u"X"_s, u"1"_s, u"999999"_s, u"-99999"_s, u"03"_s),
                            opciones,
                            &rechazada));
    EXPECT_FALSE(rechazada);
    // The section is at its limit of 32767, while code, cost and price fill their six columns; the
    // minus sign takes one of them, which leaves -99999.
    EXPECT_EQ(plus(), QStringList({u"32767|999999|X|0|999999|3|23|-99999|0|1"_s}));
}

// Every line end reads alike, a line per tick; a refused line stops the
// conversion as a file that is not valid, the lines before it written.
TEST_F(Qtm, FinesDeLineaYLineaRechazadaEnLaVentana)
{
    const QStringList lineas{
        linea(u"000001"_s, u"UNO"_s, u"1"_s, u"000001"_s, u"000002"_s, u"01"_s),
        linea(u"000002"_s, u"DOS"_s, u"1"_s, u"000001"_s, u"000002"_s, u"01"_s),
        linea(u"000003"_s, u"TRES"_s, u"1"_s, u"000001"_s, u"000002"_s, u"01"_s)};
    Mainqtm w;
    w.Secc->setText(u"001"_s);
    // Runs one whole conversion: empties PLUSES, queues the file for the chooser, starts, and then
    // calls the timer's handler by hand so that no real time is needed. The limit of 20 ticks
    // keeps a conversion that never leaves state 4 from hanging the test.
    auto convertir = [&](const QByteArray &bytes) {
        sql(u"DELETE FROM PLUSES"_s);
        guion.responder(Dialogos::vbOK, dir.escribir(u"EXPORT.PLU"_s, bytes));
        w.ListArx->click();
        w.inicioproceso->click();
        for (int ticks = 0; w.EstadoConversion == 4 && ticks < 20; ++ticks)
            w.timer_Timer();
        EXPECT_FALSE(w.timer->isActive());
    };
    for (const FinesDeLinea::Caso &c : FinesDeLinea::Casos(lineas)) {
        SCOPED_TRACE(c.nombre.toStdString());
        convertir(c.bytes);
        EXPECT_EQ(w.EstadoConversion, 3);
        EXPECT_EQ(plus().size(), 3);
        // One more click dismisses the finished state, so that the next round can choose a file
        // and start again.
        w.inicioproceso->click();
    }
    // The bad line sits between two good ones. Only the first is stored: the third is never
    // reached, and what was already written is not undone.
    convertir(Cp1252::aBytes(lineas[0] + u"\r\n"_s +
                             linea(u"001E10"_s, u"X"_s, u"1"_s, u"0"_s, u"0"_s, u"01"_s) +
                             u"\r\n"_s + lineas[2]));
    EXPECT_EQ(w.EstadoConversion, 2);
    EXPECT_EQ(w.Panel->text(), u"El fichero no se encuentra o no es válido"_s);
    EXPECT_EQ(plus().size(), 1);
    w.inicioproceso->click();
    EXPECT_EQ(w.EstadoConversion, 0);
}

TEST_F(Qtm, PrefijoKindYNombreDeLaLinea)
{
    ConversionQTM conv;
    opciones.cadaUno = true;
    // Department 12 takes the prefix of department 0; kind 2 sells by unit;
    // a half rounds to the even neighbour; the "Ñ" comes through Windows-1252.
    ASSERT_TRUE(conv.ConvertirLinea(
        linea(u"010007"_s, u"AÑOJO"_s, u"2"_s, u"0002.5"_s, u"0003.5"_s, u"12"_s), opciones));
    // 2.5 becomes 2 and 3.5 becomes 4. The prefix is 20, not 22, so a department above 9 falls
    // back to entry 0 rather than to its last digit.
    EXPECT_EQ(plus(), QStringList({u"1|7|AÑOJO|2|2|12|20|4|0|1"_s}));
}

TEST_F(Qtm, LaVentanaVaDeEstadoEnEstadoUnaLineaPorTick)
{
    // Registration has to come first: the portal's registry can only open a window it knows.
    Mainqtm::Registrar();
    ASSERT_TRUE(HerramientasPortal::Registro().Registrada(HerramientasPortal::qtm));
    QWidget portal;
    HerramientasPortal::Registro().Abrir(HerramientasPortal::qtm, &portal);
    // A QPointer turns null by itself if the window is destroyed, where a plain pointer would
    // dangle.
    QPointer<Mainqtm> w = Mainqtm::Existente();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Conversión PLUs QTM->QT740"_s);
    EXPECT_EQ(w->Panel->text(), QString());

    // The section box pads to three digits.
    w->Secc->setText(u"7"_s);
    // Sent straight to the box, so the padding runs without the window having to hold the real
    // keyboard focus.
    QFocusEvent fuera(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->Secc, &fuera);
    EXPECT_EQ(w->Secc->text(), u"007"_s);
    w->Secc->setText(u"001"_s);

    // The option boxes.
    w->chksectfa->click();
    // isHidden() asks about the widget's own state, whereas isVisible() would also depend on its
    // parents being shown.
    EXPECT_FALSE(w->frmsectfa->isHidden());
    w->SSOption1->click();
    EXPECT_TRUE(w->Secc->isHidden());
    EXPECT_TRUE(w->frmsectfa->isHidden());
    w->AUnaSecc->click();
    // The frame returns without another click on chksectfa, whose tick outlived the change of
    // mode. The click below removes it, so the conversions that follow do not run in tariff mode.
    EXPECT_FALSE(w->frmsectfa->isHidden());
    w->chksectfa->click();

    // A file that is not there: state 2, then back to 0.
    w->inicioproceso->click();
    // With no file name the click starts nothing, and the state stays at 0.
    EXPECT_EQ(w->EstadoConversion, 0);
    w->NomArx->setText(u"NOHAY.PLU"_s);
    EXPECT_EQ(w->Panel->text(), u"Puede iniciar el proceso"_s);
    w->Dirs->setText(dir.ruta(QString()));
    w->inicioproceso->click();
    EXPECT_EQ(w->Panel->text(), u"El fichero no se encuentra o no es válido"_s);
    // The name is locked while the error is on show; the next click dismisses the error and
    // empties the box.
    EXPECT_TRUE(w->NomArx->isReadOnly());
    w->inicioproceso->click();
    EXPECT_EQ(w->EstadoConversion, 0);
    EXPECT_TRUE(w->NomArx->text().isEmpty());

    // n lines take n + 1 ticks; the chooser fills the folder and the name.
    for (const int n : {0, 2}) {
        SCOPED_TRACE(n);
        QStringList lineas;
        for (int i = 0; i < n; ++i)
            lineas << linea(u"0000%1"_s.arg(i + 1),
                            u"LINEA %1"_s.arg(i),
                            u"1"_s,
                            u"000001"_s,
                            u"000002"_s,
                            u"01"_s);
        guion.responder(Dialogos::vbOK, fichero(lineas));
        w->ListArx->click();
        EXPECT_EQ(w->NomArx->text(), u"EXPORT.PLU"_s);
        w->inicioproceso->click();
        EXPECT_EQ(w->EstadoConversion, 4);
        EXPECT_TRUE(w->timer->isActive());
        int ticks = 0;
        // The limit of 10 ends the loop if the state never changes, and the count below then
        // fails.
        while (w->EstadoConversion == 4 && ticks < 10) {
            ++ticks;
            w->timer_Timer();
        }
        EXPECT_EQ(ticks, n + 1);
        EXPECT_EQ(w->Panel->text(), u"Proceso Terminado correctamente"_s);
        EXPECT_FALSE(w->timer->isActive());
        w->inicioproceso->click();
    }
    EXPECT_EQ(plus().size(), 2);

    // Interrupting: Cancel goes on, OK stops.
    guion.responder(Dialogos::vbOK, fichero({k050123, k050123}));
    w->ListArx->click();
    w->inicioproceso->click();
    w->timer_Timer();
    EXPECT_TRUE(w->Panel->text().startsWith(u"Procesando fichero: "_s));
    guion.responder(Dialogos::vbCancel);
    w->inicioproceso->click();
    // Refusing the confirmation leaves the timer running, so the conversion carries on where it
    // was.
    EXPECT_TRUE(w->timer->isActive());
    guion.responder(Dialogos::vbOK);
    w->inicioproceso->click();
    EXPECT_EQ(w->EstadoConversion, 0);
    EXPECT_FALSE(w->timer->isActive());
    EXPECT_TRUE(guion.textos().contains(u"Interrumir el proceso: ¿Seguro?"_s));
    w->close();
}

TEST_F(Qtm, UnFalloDeLaBaseDetieneLaConversion)
{
    Mainqtm w;
    // Section 1 cannot take PLU 123: a rule of the database refuses its name.
    sql(u"CREATE TRIGGER falla BEFORE INSERT ON PLUSES BEGIN SELECT RAISE(ABORT, 'no'); END"_s);
    guion.responder(Dialogos::vbOK, fichero({k050123}));
    w.ListArx->click();
    w.inicioproceso->click();
    // One tick is enough, as the first line already fails. The window goes straight back to state
    // 0, unlike a refused line, which leaves it in state 2 until the next click.
    w.timer_Timer();
    EXPECT_EQ(w.EstadoConversion, 0);
    EXPECT_FALSE(w.timer->isActive());
    EXPECT_EQ(guion.preguntas().size(), 2); // the chooser and the error
}
