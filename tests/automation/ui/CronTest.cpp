// The scheduler window, the schedule file editor and the personal-entry
// dialog, offscreen.

#include "Automat.h"
#include "AutomaticosIf.h"
#include "CarpetaPrueba.h"
#include "CeldasRecortadas.h"
#include "ConLocale.h"
#include "Cp1252.h"
#include "Cronos.h"
#include "EdiCron.h"
#include "ElemPerso.h"
#include "FinesDeLinea.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Textos.h"
#include "Guion.h"
#include "Modal.h"
#include "Reloj.h"
#include "Utiles.h"
#include "VentanaPrincipal.h"
#include "VeoLog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class VentanasCron : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLOB740::DirTrabajo = carpeta.ruta();
        GLOB740::MenuPersonal = QVariant();
        // The main window the scheduler shows when it closes.
        VentanaPrincipal::RegistrarFabrica([] { return new QWidget; });
    }
    void TearDown() override
    {
        for (QWidget *w : {static_cast<QWidget *>(Cronos::Existente()),
                           static_cast<QWidget *>(Automat::Existente()),
                           VentanaPrincipal::Existente()})
            delete w;
        Reloj::soltar();
    }
    QString escribir(const QString &nombre, const QString &texto)
    {
        return carpeta.escribir(nombre, Cp1252::aBytes(texto));
    }

    CarpetaPrueba carpeta;
    ConLocale espanol{kEspana};
    Guion guion;
};

const QString kTodos = u"Sí,Sí,Sí,Sí,Sí,Sí,Sí"_s;

} // namespace

// A failed activation unloads the scheduler and shows the main window; a
// good one shows the lines, their days and counts, and runs a due line.
TEST_F(VentanasCron, CronosActivacionYRejilla)
{
    escribir(u"MALO.CRO"_s, u"ocho;No;A"_s);
    EXPECT_FALSE(Cronos::ActivarCron(u"MALO"_s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Cronos::Existente(), nullptr);
    ASSERT_NE(VentanaPrincipal::Existente(), nullptr);
    EXPECT_TRUE(VentanaPrincipal::Existente()->isVisible());
    delete VentanaPrincipal::Existente();

    escribir(u"A.AUT"_s, u"N:comentario"_s);
    QDir(carpeta.ruta()).mkdir(u"otra"_s);
    const QString cro =
        escribir(u"otra/NOCHE.CRO"_s,
                 u"08:00:00;"_s + kTodos + u";A\r\n09:30:00;No,No,No,No,No,No,Sí;FALTA"_s);
    Reloj::fijar(QDateTime(QDate(2026, 3, 16), QTime(7, 59, 59)));
    ASSERT_TRUE(Cronos::ActivarCron(cro));
    Cronos *c = Cronos::Existente();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->windowTitle(), GLOB740::CargaTexto(3100));
    EXPECT_EQ(c->lblNom->text(), u"NOCHE"_s);
    EXPECT_TRUE(c->activo->isChecked());
    EXPECT_FALSE(c->Grid->isEnabled());
    ASSERT_EQ(c->Grid->rowCount(), 2);
    EXPECT_EQ(c->Grid->item(0, 1)->text(), u"08:00:00"_s);
    // The time shows whole in the grid's font.
    EXPECT_EQ(CeldasRecortadas(c->Grid, {1}), QStringList());
    EXPECT_EQ(c->Grid->item(1, 2)->text(), u" "_s);
    EXPECT_EQ(c->Grid->item(1, 8)->text(), u"X"_s);
    EXPECT_EQ(c->Grid->item(1, 9)->text(), u"FALTA"_s);
    EXPECT_EQ(c->Grid->item(1, 0)->data(Qt::UserRole).toInt(), 5);
    EXPECT_EQ(c->Grid->item(0, 10)->text(), QString());
    EXPECT_EQ(c->Grid->horizontalHeaderItem(1)->text(), QString());

    // The due line runs in the runner, and its good end is counted.
    for (int k = 0; k < 200 && c->Programa().Entradas[0].VecesOK == 0; ++k) {
        Reloj::avanzar(500);
        c->Tick();
        if (Automat *a = Automat::Existente())
            a->Marcha().Avanzar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    c->Tick();
    EXPECT_EQ(c->Grid->item(0, 10)->text(), u"1"_s);
    EXPECT_EQ(c->reloj->text().size(), 8);

    // The trace the viewer opens is the one the runs wrote, beside the
    // schedule.
    EXPECT_EQ(c->RutaTraza(), carpeta.ruta(u"otra/NOCHE.TZC"_s));
    EXPECT_TRUE(QFile::exists(c->RutaTraza()));
    QString titulo;
    alAbrirse([&titulo](QDialog *d) {
        titulo = d->windowTitle();
        d->reject();
    });
    c->ver->click();
    EXPECT_EQ(QDir::fromNativeSeparators(titulo), c->RutaTraza());

    // Cleared, the scheduler starts nothing; closed, the main window shows.
    c->activo->click();
    EXPECT_TRUE(c->Grid->isEnabled());
    EXPECT_FALSE(c->punt->isVisible());
    c->Salida->click();
    ASSERT_NE(VentanaPrincipal::Existente(), nullptr);
    EXPECT_TRUE(VentanaPrincipal::Existente()->isVisible());
}

// The entry dialog: a new entry in an empty menu, moving it, choosing a file
// after typing a title, refusals, and "|" that cannot be typed.
TEST_F(VentanasCron, ElemPersoNuevoYEditar)
{
    escribir(u"DIARIO.AUT"_s, u"N:x"_s);
    escribir(u"NOCHE.CRO"_s, QString());
    escribir(u"NOCHE.AUT"_s, u"N:x"_s);

    QString t, f;
    int p = -1;
    alAbrirse([](QDialog *d) {
        auto *e = static_cast<ElemPerso *>(d);
        EXPECT_EQ(e->LstMnu->count(), 1);
        QTest::keyClicks(e->titulo, u"Cierre|diario"_s);
        EXPECT_EQ(e->titulo->text(), u"Cierrediario"_s);
        e->Acepto->click(); // no file chosen: nothing
        EXPECT_TRUE(e->isVisible());
        e->LstCronos->activated(e->LstCronos->findText(u"NOCHE"_s));
        e->LstCronos->setCurrentIndex(e->LstCronos->findText(u"NOCHE"_s));
        EXPECT_EQ(e->titulo->text(), u"NOCHE"_s);
        e->titulo->setText(u"Noche"_s);
        e->up->click();
        e->down->click();
        e->Acepto->click();
    });
    ASSERT_TRUE(ElemPerso::Nuevo(t, f, p));
    EXPECT_EQ(t, u"Noche"_s);
    EXPECT_EQ(f, u"NOCHE"_s);
    EXPECT_EQ(p, 0);

    GLOB740::MenuPersonal = QVariantList{QVariantList{u"Uno"_s, u"DIARIO"_s},
                                         QVariantList{u"Dos"_s, u"DIARIO"_s},
                                         QVariantList{u"Tres"_s, u"DIARIO"_s}};
    alAbrirse([](QDialog *d) {
        auto *e = static_cast<ElemPerso *>(d);
        e->LstMacros->setCurrentIndex(0);
        e->titulo->setText(u"Cuatro"_s);
        e->up->click();
        e->up->click();
        EXPECT_EQ(e->LstMnu->item(1)->text(), u"Cuatro"_s);
        e->Acepto->click();
    });
    ASSERT_TRUE(ElemPerso::Nuevo(t, f, p));
    EXPECT_EQ(p, 1);

    // Editing: a name both ".AUT" and ".CRO" is found among the macros;
    // the first row cannot go up; Cancel leaves everything as it was.
    t = u"Noche"_s;
    f = u"NOCHE"_s;
    p = 0;
    alAbrirse([](QDialog *d) {
        auto *e = static_cast<ElemPerso *>(d);
        EXPECT_EQ(e->LstMacros->currentText(), u"NOCHE"_s);
        EXPECT_EQ(e->LstCronos->currentIndex(), -1);
        EXPECT_EQ(e->titulo->text(), u"Noche"_s);
        e->up->click();
        EXPECT_EQ(e->Posicion, 0);
        e->cancelo->click();
    });
    EXPECT_FALSE(ElemPerso::editar(t, f, p));
    EXPECT_EQ(t, u"Noche"_s);
    EXPECT_EQ(p, 0);
}

// The schedule editor: lines written again in its form, a line edited and
// applied, refusals, the name of a new schedule, and a schedule file's own
// task block handed back as it came.
TEST_F(VentanasCron, EdiCronTexto)
{
    escribir(u"DIARIO.AUT"_s, u"N:x"_s);
    escribir(u"nocturno.aut"_s, u"N:x"_s);
    const QString bloque =
        u"@INICIO BATCH\r\nN:propio, con comas\r\nT:TX_HORA,ALL\r\n@FINAL BATCH\r\n"_s;
    {
        EdiCron e;
        EXPECT_EQ(e.NomMacro->count(), 2);
        EXPECT_EQ(e.NomMacro->itemText(1), u"NOCTURNO"_s);
        e.ElTexto(u"8:05;Sí;nightly\r\n\r\nN:no es de horario\r\n09:00:00;"_s + kTodos +
                  u";@\r\n"_s + bloque);
        e.setWindowTitle(u"NOCHE"_s);
        e.show();
        EXPECT_FALSE(e.PanelNombre->isVisible());
        ASSERT_EQ(e.ListaBat->count(), 5);
        EXPECT_EQ(e.ListaBat->item(0)->text(), u"08:05:00;Sí,No,No,No,No,No,No;NIGHTLY"_s);
        EXPECT_EQ(e.ListaBat->item(1)->text(), QString());
        // A line that is no schedule line reads as midnight, no day, no name.
        EXPECT_EQ(e.ListaBat->item(2)->text(), u"00:00:00;No,No,No,No,No,No,No;"_s);

        // The empty line shows midnight, every day and no name; a change
        // edits it; an empty name is refused.
        e.ListaBat->setCurrentRow(4);
        EXPECT_EQ(e.Hora->time(), QTime(0, 0));
        EXPECT_TRUE(e.dia[6]->isChecked());
        e.Hora->setTime(QTime(22, 30, 15));
        EXPECT_TRUE(e.Editando());
        EXPECT_FALSE(e.ListaBat->isEnabled());
        e.Save->click();
        EXPECT_TRUE(e.isVisible());
        e.dia[0]->setChecked(false);
        e.NomMacro->setEditText(u"diario"_s);
        e.Aplicar->click();
        EXPECT_FALSE(e.Editando());
        EXPECT_EQ(e.ListaBat->count(), 6);
        e.ListaBat->setCurrentRow(1);
        QTest::keyClick(e.ListaBat, Qt::Key_Delete);
        e.Save->click();
        QString texto;
        EXPECT_TRUE(e.EdicionOK(texto));
        QFile dorado(
            QDir::cleanPath(QStringLiteral(QT740_TEST_DATA "/../../data/trazas/EDICRON.CRO")));
        ASSERT_TRUE(dorado.open(QIODevice::ReadOnly));
        EXPECT_EQ(Cp1252::aBytes(texto), dorado.readAll()) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(u"\r\n"_s + bloque));
    }
    {
        // An empty text opens as one empty line; a new schedule is named
        // first, without ".", with blanks.
        EdiCron e;
        e.ElTexto(QString());
        e.show();
        EXPECT_EQ(e.ListaBat->count(), 1);
        EXPECT_TRUE(e.PanelNombre->isVisible());
        QTest::keyClicks(e.txNombre, u"cierre.de mes"_s);
        EXPECT_EQ(e.txNombre->text(), u"cierrede mes"_s);
        QTest::keyClick(e.txNombre, Qt::Key_Return);
        EXPECT_EQ(e.windowTitle(), u"cierrede mes"_s);
        EXPECT_TRUE(e.PanelEditar->isVisible());
        e.Abandon->click();
        QString texto;
        EXPECT_FALSE(e.EdicionOK(texto));
        EXPECT_EQ(texto, u"\r\n"_s);
    }
}

// The editor takes a schedule whatever its line ends, empty lines kept, and
// hands it back with CR LF, its task block too.
TEST_F(VentanasCron, EdiCronTomaCualquierFinDeLinea)
{
    const QStringList lineas{u"08:00:00;"_s + kTodos + u";A"_s,
                             u"09:00:00;No,Sí,No,No,No,No,No;B"_s,
                             u"23:59:59;No,No,No,No,No,No,Sí;@"_s};
    for (const FinesDeLinea::Caso &c : FinesDeLinea::Casos(lineas)) {
        SCOPED_TRACE(c.nombre.toStdString());
        for (const bool conBloque : {false, true}) {
            // A block goes after a line end.
            if (conBloque && !c.bytes.endsWith('\n') && !c.bytes.endsWith('\r'))
                continue;
            EdiCron e;
            QByteArray bytes = c.bytes;
            if (conBloque)
                bytes += "@INICIO BATCH\nN:propio\rT:TX_HORA,ALL\r\n@FINAL BATCH";
            e.ElTexto(Cp1252::aTexto(bytes));
            QString esperado;
            for (const QString &l : c.lineas)
                esperado += l + u"\r\n"_s;
            if (!c.lineas.last().isEmpty())
                esperado += u"\r\n"_s;
            if (conBloque)
                esperado += u"@INICIO BATCH\r\nN:propio\r\nT:TX_HORA,ALL\r\n@FINAL BATCH\r\n"_s;
            QString texto;
            e.EdicionOK(texto);
            EXPECT_EQ(texto, esperado);
        }
    }
}

// The macro browser reaches the editor through the automatic processes: a
// new schedule is named, a line added, and both come back.
TEST_F(VentanasCron, EditarCronDesdeElNavegador)
{
    Automat::Registrar();
    QString texto, titulo;
    alAbrirse([](QDialog *d) {
        auto *e = static_cast<EdiCron *>(d);
        QTest::keyClicks(e->txNombre, u"NOCHE"_s);
        e->AceptoNom->click();
        e->Hora->setTime(QTime(6, 0));
        e->NomMacro->setEditText(u"diario"_s);
        e->Save->click();
    });
    const bool ok = AutomaticosIf::Actual()->EditarCron(texto, titulo);
    AutomaticosIf::Registrar(nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(titulo, u"NOCHE"_s);
    EXPECT_EQ(texto, u"06:00:00;Sí,Sí,Sí,Sí,Sí,Sí,Sí;DIARIO\r\n\r\n"_s);
}
