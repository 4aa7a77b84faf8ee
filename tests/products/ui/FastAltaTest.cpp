// Fast creation driven as a user does: the code field, Enter and Tab, the
// price grid's keys, adding PLUs with their stock rows, the answers No and
// Cancel, the remembered values, the settings dialog and its checks.

#include "BasePLUs.h"

#include "BrowPLUs.h"
#include "CfgFastA.h"
#include "DBCombo.h"
#include "FastAlta.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Cross.h"
#include "Glob740Ini.h"
#include "Modal.h"
#include "TextoGirado.h"
#include "VentanasArbol.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Drives the fast creation window and its settings dialog with keys and clicks, then checks the
// widgets, the PLUSES and MovsAlm tables, the GLOB740 settings and the ini file. VentanaAlta opens
// a new window for each test; a test that changes how fields are kept or remembered calls abrir()
// again, so that the window starts with those settings. Answers to questions and dialogs are
// queued before the click that raises them, because that click returns only once they are
// answered. DialogoAjustes needs no window: it calls CfgFastA::editar on its own values.
class VentanaAlta : public BasePLUs
{
protected:
    void SetUp() override
    {
        BasePLUs::SetUp();
        // A second warehouse, so that a new PLU is expected to get two stock rows.
        db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (7, 'SEGUNDO')"_s);
        abrir();
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes down what it works on.
        v.reset();
        BasePLUs::TearDown();
    }
    void abrir()
    {
        // Destroys the old window first; with the assignment alone, the new one would be built
        // while the old one still existed.
        v.reset();
        v = std::make_unique<FastAlta>();
        v->show();
        v->activateWindow();
        // Focus and key events need an active window, and activation is not immediate.
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    }
    // Also the way to leave a field: moving the focus elsewhere runs what the window does on
    // leaving, such as completing the code.
    void foco(QWidget *w)
    {
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }, 2000));
    }
    // Types into the field without clearing it first, so tests call clear() when they need it
    // empty. An empty text only moves the focus.
    void escribir(QWidget *w, const QString &texto)
    {
        foco(w);
        QTest::keyClicks(w, texto);
    }
    // A valid PLU in the window (section 2 has departments 1 and 4).
    void rellenar(const QString &codigo, const QString &nombre)
    {
        // setText skips the key handling and the completion on leaving, so a code of 43 stays "43"
        // in the field. The barcode prefix and the grid are not touched.
        v->txCod->setText(codigo);
        v->txNom->setText(nombre);
        v->LstCada->setCurrentRow(2);
        v->txdep->setText(u"04"_s);
        v->txetq->setText(u"05"_s);
        v->txdi1->setText(u"1"_s);
        v->txdi2->setText(u"2"_s);
    }
    void alta(int respuesta)
    {
        guion.responder(respuesta);
        v->Alta->click();
    }
    int filasStock(qint32 codigo)
    {
        return valor(u"SELECT COUNT(*) FROM MovsAlm WHERE SECCION=2 AND CODIGO=?"_s, {codigo})
            .toInt();
    }
    // The cell must already have an item, since QTableWidget::item returns null for one without.
    QString celda(int f, int c) const { return v->grd->item(f, c)->text(); }

    std::unique_ptr<FastAlta> v;
};

TEST_F(VentanaAlta, AbreConLasSeccionesPorNombre)
{
    EXPECT_EQ(v->windowTitle(), u"PLU's: Alta rápida"_s);
    // The order is by name, so 002 CARNES comes first and 001 UNO third. BoundText gives the
    // section number without the padding.
    EXPECT_EQ(v->LstSec->itemText(0), u"002  CARNES"_s);
    EXPECT_EQ(v->LstSec->itemText(2), u"001  UNO"_s);
    EXPECT_EQ(v->LstSec->BoundText(), u"2"_s);
    EXPECT_EQ(v->LstCada->item(1)->text(), u"g:  por 100g"_s);
    EXPECT_TRUE(v->LstCada->selectedItems().isEmpty());
    EXPECT_EQ(v->grd->columnCount(), 3);
    EXPECT_EQ(v->grd->rowCount(), 8);
    EXPECT_TRUE(v->txCod->text().isEmpty());
}

TEST_F(VentanaAlta, CodigoCompuestoAlSalir)
{
    escribir(v->txCod, u"42"_s);
    foco(v->txNom);
    EXPECT_EQ(v->txCod->text(), u"0000042"_s);
    // Entering and leaving again keeps the completed code.
    escribir(v->txCod, QString());
    // End moves the caret without editing, so this visit leaves the text as it was.
    QTest::keyClick(v->txCod, Qt::Key_End);
    foco(v->txNom);
    EXPECT_EQ(v->txCod->text(), u"0000042"_s);

    // A prefix of two digits leaves five to type; a further digit with
    // the caret at the end drops the first one.
    GLOB740::PrefijoAlta = u"12"_s;
    v->txCod->clear();
    escribir(v->txCod, u"123456"_s);
    // After 12345 the field is full; the 6 pushes out the 1 and leaves 23456. On leaving, the
    // prefix 12 goes in front and makes 1223456.
    EXPECT_EQ(v->txCod->text(), u"23456"_s);
    foco(v->txNom);
    EXPECT_EQ(v->txCod->text(), u"1223456"_s);
    // A composed code edited and left again is not prefixed a second time.
    foco(v->txCod);
    // Seven digits that already begin with the prefix; adding it again would make nine.
    v->txCod->setText(u"1200043"_s);
    foco(v->txNom);
    EXPECT_EQ(v->txCod->text(), u"1200043"_s);
    // Letters are not typed.
    v->txCod->clear();
    escribir(v->txCod, u"4a5"_s);
    EXPECT_EQ(v->txCod->text(), u"45"_s);
}

TEST_F(VentanaAlta, EnterYTabSoloDejanUnCampoValido)
{
    escribir(v->txCod, u"2"_s);
    QTest::keyClick(v->txCod, Qt::Key_Return);
    EXPECT_TRUE(v->txCod->hasFocus()) << "code 2 is refused";
    QTest::keyClick(v->txCod, Qt::Key_Tab);
    EXPECT_TRUE(v->txCod->hasFocus());
    // Code 3 already exists in section 2, yet the field lets it pass: a duplicate is refused only
    // when the PLU is added.
    v->txCod->setText(u"3"_s);
    QTest::keyClick(v->txCod, Qt::Key_Return);
    EXPECT_TRUE(v->txNom->hasFocus());
    EXPECT_EQ(v->txCod->text(), u"0000003"_s);
    QTest::keyClick(v->txNom, Qt::Key_Tab);
    EXPECT_TRUE(v->txNom->hasFocus()) << "empty name";

    // For each field, a text that must be refused and one that must pass. The label format is
    // tried on both sides of its upper limit, 20 and 21; the two day fields accept 0 but not an
    // empty text.
    struct Caso
    {
        QLineEdit *campo;
        const char *malo;
        const char *bueno;
    };
    const Caso casos[] = {{v->txdep, "2", "4"}, // section 2 has departments 1 and 4
                          {v->txetq, "21", "20"},
                          {v->txdi1, "", "0"},
                          {v->txdi2, "", "7"}};
    for (const Caso &c : casos) {
        foco(c.campo);
        // The text is set and CampoValido asked directly, so no key or change of focus takes part.
        c.campo->setText(QString::fromLatin1(c.malo));
        EXPECT_FALSE(v->CampoValido(c.campo)) << c.campo->objectName().toStdString();
        c.campo->setText(QString::fromLatin1(c.bueno));
        EXPECT_TRUE(v->CampoValido(c.campo)) << c.campo->objectName().toStdString();
    }
    EXPECT_TRUE(v->CampoValido(v->txbar)) << "an empty barcode prefix passes";
    EXPECT_TRUE(v->CampoValido(v->grd));
    // The unit has no default: the list is valid only once a row has been chosen.
    EXPECT_FALSE(v->CampoValido(v->LstCada));
    v->LstCada->setCurrentRow(0);
    EXPECT_TRUE(v->CampoValido(v->LstCada));
    // Department and label format are written with two digits on leaving.
    escribir(v->txetq, u"x5"_s);
    foco(v->txbar);
    EXPECT_EQ(v->txetq->text(), u"05"_s);
}

TEST_F(VentanaAlta, TeclasDeLaParrilla)
{
    foco(v->grd);
    EXPECT_EQ(v->grd->currentRow(), 0);
    QTest::keyClicks(v->grd, u"12,5,6"_s);
    EXPECT_EQ(celda(0, 0), u"12,56"_s) << "a second separator is ignored";
    QTest::keyClick(v->grd, Qt::Key_Right);
    QTest::keyClicks(v->grd, u"000012345"_s);
    // A cell takes eight characters: of the nine keys, the final 5 is dropped.
    EXPECT_EQ(celda(0, 1), u"00001234"_s);
    QTest::keyClick(v->grd, Qt::Key_Backspace);
    EXPECT_EQ(celda(0, 1), u"0000123"_s);
    QTest::keyClick(v->grd, Qt::Key_Left);
    // Coming back to a cell starts a new entry, so 9 replaces 12,56 and is not added to it.
    QTest::keyClick(v->grd, Qt::Key_9);
    EXPECT_EQ(celda(0, 0), u"9"_s) << "the first digit in a cell replaces it";
    QTest::keyClick(v->grd, Qt::Key_Delete);
    // Delete leaves a 0, not an empty cell.
    EXPECT_EQ(celda(0, 0), u"0"_s);
    QTest::keyClick(v->grd, Qt::Key_Down);
    // Neither letters nor a minus sign are taken, so a negative price cannot be typed.
    QTest::keyClicks(v->grd, u"a-7"_s);
    EXPECT_EQ(celda(1, 0), u"7"_s);

    // A currency without decimals takes no separator.
    GLOB740::ixMonedaNativa = 0;
    GLOB740::DecimalesNacional = 0;
    // The cell has not been left since the 7, so the 3 is added to it and makes 73; the point and
    // the comma are ignored.
    QTest::keyClicks(v->grd, u".,3"_s);
    EXPECT_EQ(celda(1, 0), u"73"_s);
}

// A price no scale's PLU record can hold is refused as it is typed, with a
// message, and the cell keeps what it held; the largest one is stored.
TEST_F(VentanaAlta, PrecioDemasiadoGrande)
{
    foco(v->grd);
    QTest::keyClicks(v->grd, u"99999999"_s);
    EXPECT_EQ(celda(0, 0), u"9999"_s);
    // The first four nines fit; each of the other four would make 99999 and is refused with its
    // own message.
    EXPECT_EQ(guion.textos(), QStringList(4, u"La entrada no es válida"_s));
    QTest::keyClicks(v->grd, u",99"_s);
    EXPECT_EQ(celda(0, 0), u"9999,99"_s);
    EXPECT_EQ(guion.textos().size(), 4);
    rellenar(u"44"_s, u"CARO"_s);
    alta(Dialogos::vbYes);
    // Prices are stored in hundredths, so 9999,99 becomes 999999.
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=2 AND CODPLU=44"_s).toInt(),
              999999);
}

TEST_F(VentanaAlta, DosAltasConSuStock)
{
    // One mode for each field, in the order unit, department, label format, barcode prefix and the
    // two day fields: 0 clears it after adding, 1 keeps it and 2 keeps it and disables it.
    GLOB740::CamposAltaModo = QVariantList{0, 1, 2, 0, 1, 0};
    abrir();
    rellenar(u"0000042"_s, u"PRIMERO"_s);
    v->grd->item(0, 0)->setText(u"1,5"_s);
    // The column name takes the grid column and then the row: row 7, column 2 is PRECIO_27, and
    // the 9 is stored as 900.
    v->grd->item(7, 2)->setText(u"9"_s);
    alta(Dialogos::vbYes);
    EXPECT_EQ(guion.textos().last(), u"¿Añadir el Artículo?"_s);
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=42"_s), u"PRIMERO"_s);
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=2 AND CODPLU=42"_s).toInt(), 150);
    EXPECT_EQ(valor(u"SELECT PRECIO_27 FROM PLUSES WHERE SECCION=2 AND CODPLU=42"_s).toInt(), 900);
    EXPECT_EQ(valor(u"SELECT FORMATO FROM PLUSES WHERE SECCION=2 AND CODPLU=42"_s).toInt(), 5);
    // One row for each of the two warehouses, with all the quantities at zero, as the next check
    // shows.
    EXPECT_EQ(filasStock(42), 2);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM MovsAlm WHERE SECCION=2 AND CODIGO=42 AND "
                    "Inicial=0 AND Entrada=0 AND Compra=0 AND Salida=0 AND Venta=0 AND Merma=0"_s)
                  .toInt(),
              2);
    // The section is noted as changed once; the second PLU below must not add it again.
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});
    EXPECT_TRUE(marcas(2, 42).isEmpty()) << "no marks: a new PLU counts as changed";
    // Position 1 holds the latest PLU; the next one moves it to position 0.
    EXPECT_EQ(v->lbUltimo[1]->text(), u"0000042   PRIMERO"_s);
    // Cleared: code, name, grid, unit and barcode prefix (clear), days 2.
    EXPECT_TRUE(v->txCod->text().isEmpty());
    EXPECT_TRUE(v->txNom->text().isEmpty());
    EXPECT_TRUE(celda(0, 0).isEmpty());
    EXPECT_TRUE(v->LstCada->selectedItems().isEmpty());
    EXPECT_EQ(v->txdep->text(), u"04"_s);
    EXPECT_EQ(v->txetq->text(), u"05"_s);
    EXPECT_FALSE(v->txetq->isEnabled()) << "fixed";
    EXPECT_EQ(v->txdi1->text(), u"1"_s);
    EXPECT_TRUE(v->txdi2->text().isEmpty());

    // Fills in again what the first PLU cleared. setText also works on the disabled label field.
    rellenar(u"43"_s, u"SEGUNDO"_s);
    alta(Dialogos::vbYes);
    EXPECT_EQ(v->lbUltimo[0]->text(), u"0000042   PRIMERO"_s);
    EXPECT_EQ(v->lbUltimo[1]->text(), u"0000043   SEGUNDO"_s);
    EXPECT_EQ(filasStock(43), 2);
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});
}

TEST_F(VentanaAlta, CodigoRepetidoYVentanaInvalida)
{
    rellenar(u"0000003"_s, u"OTRO"_s);
    alta(Dialogos::vbYes);
    EXPECT_EQ(guion.textos().last(), u"El código de registro ya existe: No debe duplicarse"_s);
    // The existing PLU keeps its name, no stock rows are added and the section is not marked as
    // changed: a refused PLU leaves no trace.
    EXPECT_EQ(valor(u"SELECT NOMPLU FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s), u"CERDO"_s);
    EXPECT_EQ(filasStock(3), 0);
    EXPECT_EQ(v->txNom->text(), u"OTRO"_s) << "the values stay for correction";
    EXPECT_FALSE(GLOB740::SeccionesCambiadas.isValid());

    rellenar(u"50"_s, QString());
    alta(Dialogos::vbYes);
    EXPECT_EQ(guion.textos().last(), u"Alguno de los valores entrados es incorrecto"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PLUSES WHERE CODPLU=50"_s).toInt(), 0);
    // The code is still the 50 that setText wrote, not completed to seven digits.
    EXPECT_EQ(v->txCod->text(), u"50"_s);
}

TEST_F(VentanaAlta, NoGuardaNadaYCancelarLimpia)
{
    // Only the unit and the barcode prefix are kept; the other fields are cleared on a reset.
    GLOB740::CamposAltaModo = QVariantList{1, 0, 0, 1, 0, 0};
    abrir();
    rellenar(u"0000060"_s, u"SESENTA"_s);
    v->txbar->setText(u"21"_s);
    v->grd->item(0, 0)->setText(u"3"_s);
    alta(Dialogos::vbNo);
    EXPECT_EQ(v->txNom->text(), u"SESENTA"_s);
    EXPECT_EQ(celda(0, 0), u"3"_s);
    // No changes nothing and writes no ini file. Cancel stores no PLU either, but it resets the
    // fields and saves the kept values, so the file exists after it.
    EXPECT_FALSE(QFile::exists(GLOB740::RutaIni()));

    alta(Dialogos::vbCancel);
    EXPECT_TRUE(v->txCod->text().isEmpty());
    EXPECT_TRUE(v->txNom->text().isEmpty());
    EXPECT_TRUE(celda(0, 0).isEmpty());
    EXPECT_EQ(v->LstCada->selectedItems().size(), 1) << "unit kept";
    EXPECT_TRUE(v->txdep->text().isEmpty());
    EXPECT_EQ(v->txbar->text(), u"21"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PLUSES WHERE CODPLU=60"_s).toInt(), 0);
    ASSERT_TRUE(QFile::exists(GLOB740::RutaIni()));

    // What was typed after the last reset is not remembered; reopening the
    // window (or reading the file on the next start) brings the reset back.
    v->txbar->setText(u"99"_s);
    // Drops the values held in memory, so that what the window shows next can only come from the
    // file.
    GLOB740::CamposAltaValor = QVariant();
    ASSERT_TRUE(GLOB740::LeerIniDe(GLOB740::RutaIni()));
    abrir();
    // The row that rellenar chose before the reset, and below it the 21 of that moment, not the 99
    // typed later.
    EXPECT_EQ(v->LstCada->currentRow(), 2);
    EXPECT_EQ(v->txbar->text(), u"21"_s);
    EXPECT_TRUE(v->txdep->text().isEmpty());
}

TEST_F(VentanaAlta, UnidadRecordadaQueNoEsPosicion)
{
    // 7 is not a row of the unit list, so no unit is selected, while the department beside it is
    // still restored.
    GLOB740::CamposAltaValor =
        QVariantList{u"7"_s, u"04"_s, QString(), QString(), QString(), QString()};
    abrir();
    EXPECT_TRUE(v->LstCada->selectedItems().isEmpty());
    EXPECT_EQ(v->txdep->text(), u"04"_s);
}

TEST_F(VentanaAlta, ConfigurarRehaceLaParrilla)
{
    v->grd->item(0, 0)->setText(u"5"_s);
    v->txdep->setText(u"04"_s);
    alAbrirse([](QDialog *d) {
        auto *c = qobject_cast<CfgFastA *>(d);
        ASSERT_TRUE(c);
        c->txNmPr->setText(u"2"_s);
        c->txNmTa->setText(u"3"_s);
        // The array stands for the mode and the index for the field: op2[1] fixes the department,
        // which gives the 2 in second place below.
        c->op2[1]->setChecked(true);
        c->Hacer->click();
    });
    v->Config->click();
    EXPECT_EQ(v->grd->columnCount(), 2);
    EXPECT_EQ(v->grd->rowCount(), 3);
    // Rebuilding the grid with two prices and three tariffs drops the 5 typed before.
    EXPECT_TRUE(celda(0, 0).isEmpty());
    EXPECT_FALSE(v->txdep->isEnabled());
    EXPECT_EQ(v->txdep->text(), u"04"_s) << "fixed with the value it held";
    EXPECT_EQ(GLOB740::PreciosAlta, 2);
    EXPECT_EQ(GLOB740::CamposAltaModo.toList(), (QVariantList{0, 2, 0, 0, 0, 0}));
    QFile f(GLOB740::RutaIni());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is Latin-1, so the accented letter is the single byte E1. The line ends with the
    // six modes and then the six values: -1 for a unit not chosen, 04, and four empty ones.
    EXPECT_TRUE(
        f.readAll().contains("ParrillaR\xE1pida= 1,1,2,1,1,0,0,0,0,0,0,2,0,0,0,0,-1,04,,,,"));
}

// Opened by itself the window starts on section 2; opened from a browser on section 3 it must
// start on 3.
TEST_F(VentanaAlta, ElNavegadorAbreEnSuSeccion)
{
    BrowPLUs::Registrar();
    FastAlta::Registrar();
    v.reset();
    ASSERT_TRUE(VentanasArbol::AbrirArticulos(nullptr, 3, 0));
    QPointer<BrowPLUs> b = BrowPLUs::Existente();
    ASSERT_TRUE(b);
    b->timer->stop();
    QString seccion;
    alAbrirse([&](QDialog *d) {
        auto *f = qobject_cast<FastAlta *>(d);
        ASSERT_TRUE(f);
        seccion = f->LstSec->BoundText();
        // Closes the window, so that the trigger() below can return.
        f->Salir->click();
    });
    b->MnRapido->trigger();
    EXPECT_EQ(seccion, u"3"_s);
    GLOB740::EnviarPLUs = 0;
    b->close();
    // This browser does not belong to the fixture, so the test itself waits until it is gone
    // before the base teardown runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.isNull(); }, 2000));
}

// The settings dialog.
class DialogoAjustes : public BasePLUs
{
protected:
    // editar takes these four values and writes them back only when accepted. The 5 has no column
    // of its own in the dialog, which shows just modes 0, 1 and 2.
    std::array<int, 6> modos{0, 1, 5, 0, 1, 2};
    QString prefijo = u"02"_s;
    qint16 precios = 3;
    qint16 tarifas = 8;
};

TEST_F(DialogoAjustes, ComprobacionesEnOrden)
{
    struct Caso
    {
        const char *pfx, *pr, *ta;
        QString mensaje;
    };
    // The first case has both a bad prefix and a bad price count, yet only the prefix is reported:
    // the checks stop at the first failure. An empty prefix passes, prices go from 1 to 3 and
    // tariffs from 1 to 8.
    const Caso casos[] = {
        {"1A", "0", "8", u"El prefijo del código debe ser numérico"_s},
        {"", "0", "8", u"Precios por tarifa incorrectos"_s},
        {"", "4", "8", u"Precios por tarifa incorrectos"_s},
        {"", "", "8", u"Precios por tarifa incorrectos"_s},
        {"12", "1", "0", u"Número incorrecto de tarifas"_s},
        {"12", "3", "9", u"Número incorrecto de tarifas"_s},
    };
    for (const Caso &c : casos) {
        QStringList vistos;
        bool abierto = false;
        alAbrirse([&](QDialog *d) {
            auto *cfg = qobject_cast<CfgFastA *>(d);
            ASSERT_TRUE(cfg);
            cfg->txPfx->setText(QString::fromLatin1(c.pfx));
            cfg->txNmPr->setText(QString::fromLatin1(c.pr));
            cfg->txNmTa->setText(QString::fromLatin1(c.ta));
            cfg->Hacer->click();
            // After a refusal the dialog must still be open for correction; Cancel then ends it,
            // which is why editar returns false.
            abierto = cfg->isVisible();
            cfg->Cancel->click();
        });
        // The messages pile up over the cases, so each one is checked to add exactly one.
        const int antes = int(guion.textos().size());
        EXPECT_FALSE(CfgFastA::editar(modos, prefijo, precios, tarifas));
        EXPECT_TRUE(abierto) << c.pfx << c.pr << c.ta;
        ASSERT_EQ(guion.textos().size(), antes + 1);
        EXPECT_EQ(guion.textos().last(), c.mensaje);
        // Masked because the style can carry other flags besides the icon.
        EXPECT_EQ(guion.preguntas().last().estilo & Dialogos::vbCritical, Dialogos::vbCritical);
    }
    EXPECT_EQ(prefijo, u"02"_s);
    EXPECT_EQ(precios, 3);
}

TEST_F(DialogoAjustes, AceptarDevuelveLosValores)
{
    alAbrirse([](QDialog *d) {
        auto *c = qobject_cast<CfgFastA *>(d);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->windowTitle(), u"Configurar entrada rápida"_s);
        EXPECT_EQ(c->lbModo[2]->text(), u"Fijar"_s);
        EXPECT_EQ(c->lbModo[2]->angulo(), 90);
        EXPECT_TRUE(c->op1[1]->isChecked());
        EXPECT_TRUE(c->op2[2]->isChecked()) << "mode 5 shows on the fixed column";
        EXPECT_EQ(c->txPfx->text(), u"02"_s);
        c->txPfx->setText(QString());
        // One price and one tariff are the lowest values accepted.
        c->txNmPr->setText(u"1"_s);
        c->txNmTa->setText(u"1"_s);
        c->op0[5]->setChecked(true);
        c->Hacer->click();
    });
    EXPECT_TRUE(CfgFastA::editar(modos, prefijo, precios, tarifas));
    // Mode 5 comes back as 2, the column it was shown on, although nobody touched it. The last
    // field goes from 2 to 0 because op0[5] was chosen.
    EXPECT_EQ(modos, (std::array<int, 6>{0, 1, 2, 0, 1, 0}));
    EXPECT_TRUE(prefijo.isEmpty());
    EXPECT_EQ(precios, 1);
    EXPECT_EQ(tarifas, 1);
    EXPECT_TRUE(guion.textos().isEmpty());
}

TEST_F(DialogoAjustes, CancelarOCerrarNoCambiaNada)
{
    // Closing the window must count as Cancel: both discard the edits, and mode 5 stays 5 because
    // nothing is written back.
    for (bool cerrar : {false, true}) {
        alAbrirse([cerrar](QDialog *d) {
            auto *c = qobject_cast<CfgFastA *>(d);
            ASSERT_TRUE(c);
            c->txNmPr->setText(u"1"_s);
            c->op0[2]->setChecked(true);
            if (cerrar)
                c->close();
            else
                c->Cancel->click();
        });
        EXPECT_FALSE(CfgFastA::editar(modos, prefijo, precios, tarifas));
        EXPECT_EQ(modos, (std::array<int, 6>{0, 1, 5, 0, 1, 2}));
        EXPECT_EQ(precios, 3);
    }
}

} // namespace
