// Fast modification and its settings dialog on a database, as a user drives
// them.

#include "BasePLUs.h"

#include "BrowPLUs.h"
#include "CfgFastPlu.h"
#include "DBCombo.h"
#include "FastModf.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740Cross.h"
#include "Glob740Ini.h"
#include "Modal.h"
#include "RejillaEditable.h"
#include "TextoGirado.h"
#include "VentanasArbol.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Shares the steps the tests repeat: opening the window on a section, reading the code of the
// current row and typing into a cell of either of its two grids, grd with the PLUs and GrdP with
// the prices of the current one.
class FastModfTest : public BasePLUs
{
protected:
    // The section is chosen before show(), so the window comes up on it. Waiting for activation
    // matters because the tests send keys and check focus. The check is an EXPECT because a
    // googletest ASSERT can't be used in a function that returns a value.
    std::unique_ptr<FastModf> abrir(int seccion = 2)
    {
        auto v = std::make_unique<FastModf>();
        v->LstSec->setBoundText(QString::number(seccion));
        v->show();
        v->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(v.get()));
        return v;
    }
    // Gives the code as a number, 12, where the cell shows it padded to seven digits, 0000012.
    qint32 codigo(const FastModf &v) const
    {
        return v.Lista()->Valor(v.grd->fila(), u"CODPLU"_s).toInt();
    }
    int columna(const FastModf &v, const QString &nombre) const
    {
        return v.Lista()->Columna(nombre);
    }
    // Leaves texto in cell (fila, col) of grid g and closes the editor.
    void escribir(RejillaEditable *g, int fila, int col, const QString &texto)
    {
        // The editor is looked up as the index widget of the current cell, so the cell has to be
        // current and in edit before the cast. setText() puts the text in as a paste would,
        // without passing key by key through the editor. In GrdP closing the editor is enough to
        // store the value; in grd the row stays pending until confirmarFila().
        g->setCurrentIndex(g->model()->index(fila, col));
        g->edit(g->currentIndex());
        auto *e = qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex()));
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(e);
        e->setText(texto);
        g->terminarEdicion();
    }
};

TEST_F(FastModfTest, PorDefectoIntroPasaAlSiguientePLU)
{
    auto v = abrir();
    EXPECT_EQ(v->windowTitle(), u"PLU's: Modificación rápida"_s);
    EXPECT_EQ(v->Lista()->rowCount(), 4);
    const int precio1 = columna(*v, u"PRECIO_00"_s);
    // First and last editable column are the same one here, so Enter finds no further cell in the
    // row and goes down to the next PLU.
    EXPECT_EQ(v->PrimeraColumna, precio1);
    EXPECT_EQ(v->UltimaColumna, precio1);
    EXPECT_TRUE(v->grd->columnaBloqueada(*v->ColCodigo));
    EXPECT_TRUE(v->grd->columnaBloqueada(*v->ColNombre));
    EXPECT_TRUE(v->grd->isColumnHidden(columna(*v, u"DEPTO"_s)));
    EXPECT_FALSE(v->grd->isColumnHidden(columna(*v, u"PRECIO_20"_s)));
    EXPECT_EQ(v->grd->model()->index(0, *v->ColCodigo).data().toString(), u"0000003"_s);
    EXPECT_EQ(v->grd->model()->index(0, precio1).data().toString(), u"3,00"_s);
    // There is a label per Enter mode and the current one is shown. Mode 2 is the one the settings
    // dialog lists as "Siguiente PLU".
    EXPECT_TRUE(v->lbModo[2]->isVisible());
    EXPECT_FALSE(v->lbModo[0]->isVisible());

    v->grd->setFocus();
    QTest::keyClick(v->grd, Qt::Key_Return);
    EXPECT_EQ(codigo(*v), 12);
    EXPECT_EQ(v->grd->currentIndex().column(), precio1);

    // Prices typed in the price grid: stored, the marks cleared, the section
    // noted; 10000 refused, a pasted non-number refused with 10050.
    GLOB740::MarcarCross(2, 12, false);
    // In GrdP the column gives the first digit of the price field and the row the second, so cell
    // (7, 2) is PRECIO_27. Prices are stored as whole hundredths: 9999,99 becomes 999999.
    escribir(v->GrdP, 7, 2, u"9999,99"_s);
    EXPECT_EQ(valor(u"SELECT PRECIO_27 FROM PLUSES WHERE SECCION=2 AND CODPLU=12"_s).toInt(),
              999999);
    EXPECT_TRUE(marcas(2, 12).isEmpty());
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});
    // One step above the highest price accepted. The cell goes back to its former value and no
    // message appears, unlike the text "1a" below.
    escribir(v->GrdP, 7, 2, u"10000"_s);
    EXPECT_EQ(v->GrdP->model()->index(7, 2).data().toString(), u"9.999,99"_s);
    EXPECT_TRUE(guion.preguntas().isEmpty());
    escribir(v->GrdP, 0, 0, u"1a"_s);
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas().at(0).texto, u"La entrada no es válida"_s);

    // Enter in mode 2 on the price grid: next PLU, same cell; on the last
    // PLU nothing moves.
    v->GrdP->setFocus();
    v->GrdP->setCurrentIndex(v->GrdP->model()->index(4, 1));
    QTest::keyClick(v->GrdP, Qt::Key_Return);
    EXPECT_EQ(codigo(*v), 150);
    EXPECT_EQ(v->GrdP->currentIndex(), v->GrdP->model()->index(4, 1));
    // Page Down changes PLU from the price grid too. Section 2 holds the codes 3, 12, 150 and 160,
    // so this reaches the last one.
    QTest::keyClick(v->GrdP, Qt::Key_PageDown);
    EXPECT_EQ(codigo(*v), 160);
    QTest::keyClick(v->GrdP, Qt::Key_Return);
    EXPECT_EQ(codigo(*v), 160);
}

TEST_F(FastModfTest, SeccionSinPLUsYTodoInvisible)
{
    // Section 3 does get two PLUs, so the empty list expected below is not for want of data: what
    // differs from the other tests is that all ten column modes are 0, invisible.
    plu(3, 1, u"UNO"_s);
    plu(3, 2, u"DOS"_s);
    GLOB740::ColumnasRapidas = QVariantList{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto v = abrir(3);
    EXPECT_EQ(v->Lista()->rowCount(), 0);
    EXPECT_FALSE(v->grd->isEnabled());
    // With the PLU grid disabled, the focus has to land on the price grid. Page Down there must
    // cope with having no current PLU, and the row stays at -1.
    EXPECT_TRUE(v->GrdP->hasFocus());
    QTest::keyClick(v->GrdP, Qt::Key_PageDown);
    EXPECT_EQ(v->grd->fila(), -1);
}

TEST_F(FastModfTest, OrdenPorTituloYModoDeIntro)
{
    {
        auto v = abrir();
        const int precio = columna(*v, u"PRECIO_00"_s);
        // Emitting the header's signal directly runs the sort without depending on where the title
        // is painted. A price title leaves the order at 0, by code; the name title sets it to 1.
        v->grd->horizontalHeader()->sectionClicked(precio);
        EXPECT_EQ(FastModf::Orden, 0);
        EXPECT_FALSE(v->grd->selectionModel()->hasSelection());
        v->grd->horizontalHeader()->sectionClicked(*v->ColNombre);
        EXPECT_EQ(FastModf::Orden, 1);
        // The quotation mark sorts before the letters, so this name comes ahead of ALITAS.
        EXPECT_EQ(v->Lista()->Valor(0, u"NOMPLU"_s).toString(), u"\"ESPECIAL\" TERNERA"_s);

        // Three double clicks on the label: back to the first mode.
        GLOB740::ModoEnterRapido = 0;
        // Changing the global alone doesn't touch an open window; this call brings its labels into
        // line with mode 0 before the clicks start.
        v->AjustarPrecios();
        for (int i = 0; i < 3; ++i) {
            QLabel *visible = nullptr;
            // The visible label is looked for again in each round, because a double click hides it
            // and shows another.
            for (QLabel *l : v->lbModo)
                if (l->isVisible())
                    visible = l;
            ASSERT_TRUE(visible);
            QTest::mouseDClick(visible, Qt::LeftButton);
        }
        EXPECT_EQ(GLOB740::ModoEnterRapido, 0);
        EXPECT_TRUE(v->lbModo[0]->isVisible());
    }
    // The first window went away with the block above, so an order still by name must come from
    // the static Orden and not from the window.
    auto v = abrir();
    EXPECT_EQ(v->Lista()->Valor(0, u"NOMPLU"_s).toString(), u"\"ESPECIAL\" TERNERA"_s)
        << "the order survives reopening";
}

TEST_F(FastModfTest, EdicionDeFilasYMarcas)
{
    // Code, name and first price can be modified (2), the next two prices are shown but locked (1)
    // and the other five columns are hidden (0).
    GLOB740::ColumnasRapidas = QVariantList{2, 2, 2, 1, 1, 0, 0, 0, 0, 0};
    auto v = abrir();
    // Marks are set first, so that finding none after the row is confirmed shows that the edit
    // removed them.
    GLOB740::MarcarCross(2, 3, false);
    escribir(v->grd, 0, *v->ColNombre, u"CERDO IBERICO"_s);
    ASSERT_TRUE(v->grd->confirmarFila());
    EXPECT_TRUE(marcas(2, 3).isEmpty());
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});

    escribir(v->grd, 0, *v->ColCodigo, u"4"_s);
    ASSERT_TRUE(v->grd->confirmarFila());
    // Renumbering 3 as 4 leaves marks under the old code, whereas the change of name before it
    // cleared them.
    EXPECT_EQ(marcas(2, 3), (QStringList{u"21:1"_s, u"24:1"_s}));
    EXPECT_EQ(v->grd->model()->index(0, *v->ColCodigo).data().toString(), u"0000004"_s);

    // A code the section has: the database's message, the edit kept.
    escribir(v->grd, 0, *v->ColCodigo, u"12"_s);
    EXPECT_FALSE(v->grd->confirmarFila());
    EXPECT_EQ(guion.preguntas().size(), 1);
    EXPECT_GE(v->grd->filaPendiente(), 0);
    // The refused row is still pending with code 12 in it. Without cancelling, the price edits
    // below would be confirmed together with that code and be refused again.
    v->grd->cancelarFila();
    // A pasted non-number in a price column: 10050.
    escribir(v->grd, 0, columna(*v, u"PRECIO_00"_s), u"doce"_s);
    EXPECT_FALSE(v->grd->confirmarFila());
    // Index 1, since the message about the repeated code is already at 0.
    EXPECT_EQ(guion.textos().value(1), u"La entrada no es válida"_s);
    // The row is still pending after the refusal, so the good text simply replaces the bad one.
    // 12,5 is stored as 1250, under the new code 4.
    escribir(v->grd, 0, columna(*v, u"PRECIO_00"_s), u"12,5"_s);
    EXPECT_TRUE(v->grd->confirmarFila());
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=2 AND CODPLU=4"_s).toInt(), 1250);
}

TEST_F(FastModfTest, Configuracion)
{
    // editar() takes both values by reference and changes them when the dialog is accepted, so the
    // test hands it copies and can compare them with the globals after a cancel.
    QVariant modos = GLOB740::ColumnasRapidas;
    qint16 enter = GLOB740::ModoEnterRapido;
    // The handler is set beforehand because editar() doesn't return until the dialog closes; the
    // handler itself has to press a button.
    alAbrirse([](QDialog *d) {
        auto *c = qobject_cast<CfgFastPlu *>(d);
        ASSERT_TRUE(c);
        // op0, op1 and op2 hold the radio buttons for modes 0, 1 and 2, indexed by column. The
        // defaults checked here read 1,1,2,1,1,0,0,0,0,0.
        for (int i : {0, 1, 3, 4})
            EXPECT_TRUE(c->op1[i]->isChecked()) << i;
        EXPECT_TRUE(c->op2[2]->isChecked());
        for (int i = 5; i < 10; ++i)
            EXPECT_TRUE(c->op0[i]->isChecked()) << i;
        EXPECT_EQ(c->lstModo->currentText(), u"Siguiente PLU"_s);
        EXPECT_EQ(c->lbTit[0]->objectName(), u"lbTit_0"_s);
        c->Cancel->click();
    });
    EXPECT_FALSE(CfgFastPlu::editar(modos, enter));
    EXPECT_EQ(modos, GLOB740::ColumnasRapidas);

    // A mode 5 shows on "Modificar" and comes back as 2.
    modos = QVariantList{5, 1, 2, 1, 1, 0, 0, 0, 0, 0};
    alAbrirse([](QDialog *d) {
        auto *c = qobject_cast<CfgFastPlu *>(d);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->op2[0]->isChecked());
        c->Acepto->click();
    });
    ASSERT_TRUE(CfgFastPlu::editar(modos, enter));
    EXPECT_EQ(modos.toList().value(0).toInt(), 2);

    // Modes that are no list preselect nothing; every row invisible.
    modos = QVariant();
    alAbrirse([](QDialog *d) {
        auto *c = qobject_cast<CfgFastPlu *>(d);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->op0[0]->isChecked() || c->op1[0]->isChecked() || c->op2[0]->isChecked());
        EXPECT_EQ(c->lstModo->currentIndex(), -1);
        // Nothing is preselected, so the handler chooses a mode for every row, and an Enter mode
        // as well, before accepting.
        for (QRadioButton *b : c->op0)
            b->setChecked(true);
        c->lstModo->setCurrentIndex(1);
        c->Acepto->click();
    });
    ASSERT_TRUE(CfgFastPlu::editar(modos, enter));
    EXPECT_EQ(modos.toList(), QVariantList(10, 0));
    EXPECT_EQ(enter, 1);

    // From the window: accepted settings are written and the grid rebuilt.
    auto v = abrir();
    alAbrirse([](QDialog *d) {
        auto *c = qobject_cast<CfgFastPlu *>(d);
        ASSERT_TRUE(c);
        // Index 1 is the name column. Making it modifiable moves the first editable column from
        // the first price to the name.
        c->op2[1]->setChecked(true);
        c->Acepto->click();
    });
    v->Configurar->click();
    EXPECT_EQ(v->PrimeraColumna, v->ColNombre);
    QFile ini(GLOB740::RutaIni());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Compared as raw bytes: the á of the key is the single byte E1, not the two bytes of UTF-8.
    // Of the defaults, the second value has gone from 1 to 2.
    EXPECT_TRUE(ini.readAll().contains("ParrillaR\xE1pida= 1,2,2,1,1,0,0,0,0,0,"));
}

// The PLU browser's entry opens the window on the browser's section and
// reads its list again when it closes.
TEST_F(FastModfTest, ElNavegadorAbreEnSuSeccion)
{
    BrowPLUs::Registrar();
    FastModf::Registrar();
    ASSERT_TRUE(VentanasArbol::AbrirArticulos(nullptr, 3, 0));
    QPointer<BrowPLUs> b = BrowPLUs::Existente();
    ASSERT_TRUE(b);
    // Stopped so that no timed work of the browser runs in the middle of the test.
    b->timer->stop();
    QString seccion;
    // Capturing by reference is sound because trigger() below doesn't return until the handler has
    // closed the modal window.
    alAbrirse([&](QDialog *d) {
        auto *f = qobject_cast<FastModf *>(d);
        ASSERT_TRUE(f);
        seccion = f->LstSec->BoundText();
        f->Salir->click();
    });
    b->MnRapidoM->trigger();
    EXPECT_EQ(seccion, u"3"_s);
    GLOB740::EnviarPLUs = 0;
    b->close();
    // The browser deletes itself some time after close(), so the test waits for the guarded
    // pointer to turn null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.isNull(); }, 2000));
}

} // namespace
