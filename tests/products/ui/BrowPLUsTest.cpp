// The PLU browser driven as a user does: search and order, paging, the
// price grid, in-place editing of the list, Escape, moving aside for child
// windows, and what its closing sends and tells its opener.

#include "BasePLUs.h"

#include "BrowGruposIf.h"
#include "BrowPLUs.h"
#include "CalcPre.h"
#include "CeldasRecortadas.h"
#include "DBCombo.h"
#include "Espera.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740Cross.h"
#include "Glob740VerFils.h"
#include "Modal.h"
#include "ModeloPLUs.h"
#include "NavegadorRegistros.h"
#include "PrnPLU.h"
#include "QueHacemos.h"
#include "RejillaEditable.h"
#include "VentanasArbol.h"
#include "VerFilsFalso.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A group tree as the browser's opener sees it.
class ArbolFalso : public QWidget, public BrowGruposIf
{
public:
    bool cargado = true;
    int menos = 0;
    bool Cargado() const override { return cargado; }
    void RefrescoArbol() override {}
    void UnHijoMenos() override { ++menos; }
};

class BrowPLUsVentana : public BasePLUs
{
protected:
    void SetUp() override
    {
        BasePLUs::SetUp();
        GestCommIf::Registrar(&gestor);
        BrowPLUs::Registrar();
        ASSERT_TRUE(VentanasArbol::AbrirArticulos(nullptr, 2, 0));
        b = BrowPLUs::Existente();
        ASSERT_TRUE(b);
        b->timer->stop();
    }
    void TearDown() override
    {
        if (b) {
            GLOB740::EnviarPLUs = 0;
            b->close();
            esperarHasta([this] { return b.isNull(); }, 2000);
        }
        GestCommIf::Registrar(nullptr);
        BasePLUs::TearDown();
    }

    qint32 codigoActual() const
    {
        const std::optional<PLU> p = b->PLUActual();
        return p ? p->CodPLU : -1;
    }
    // Opens the list's editor on the current row's column and leaves text in it.
    QLineEdit *editar(int columna, const QString &texto)
    {
        b->Grid->setCurrentIndex(b->Grid->model()->index(b->FilaActual(), columna));
        b->Grid->edit(b->Grid->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(b->Grid->indexWidget(b->Grid->currentIndex()));
        if (editor)
            editor->setText(texto);
        return editor;
    }
    void cerrar()
    {
        b->close();
        EXPECT_TRUE(esperarHasta([this] { return b.isNull(); }, 2000));
    }
    void buscar(const QString &texto)
    {
        b->EntBus->setFocus();
        b->EntBus->setText(texto);
        QTest::keyClick(b->EntBus, Qt::Key_Return);
    }

    GestorGrabador gestor;
    QPointer<BrowPLUs> b;
};

TEST_F(BrowPLUsVentana, AbreEnLaSeccionDelArbol)
{
    EXPECT_EQ(b->objectName(), u"BrowPLUs"_s);
    EXPECT_EQ(b->windowTitle(), u"Consulta y edición de PLUs"_s);
    EXPECT_EQ(b->FinEd->toolTip(), u"  Terminar  "_s);
    EXPECT_EQ(b->Grid->model()->headerData(1, Qt::Horizontal).toString(), u"Código"_s);
    EXPECT_TRUE(b->Cargado());
    EXPECT_EQ(b->GetSeccion(), 2);
    EXPECT_EQ(b->Lista()->rowCount(), 4);
    EXPECT_EQ(codigoActual(), 3);
    EXPECT_EQ(b->Precios[7], 300);

    b->LetSeccion(9); // no such section
    EXPECT_EQ(b->GetSeccion(), 2);
    b->LetDept(4);
    EXPECT_EQ(b->Lista()->rowCount(), 2);
    b->LetDept(0);
    EXPECT_EQ(b->Lista()->rowCount(), 4);

    // CambioPrecios: a matrix of other bounds does nothing; 3 x 8 writes every
    // price of the current PLU, with no mark and no section noted.
    GLOB740::MarcarCross(2, 3, false);
    b->CambioPrecios({{1, 2, 3}});
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s).toInt(), 300);
    QList<QList<qint64>> pre(3, QList<qint64>(8, 0));
    pre[0][0] = 111;
    pre[2][7] = 277;
    b->CambioPrecios(pre);
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s).toInt(), 111);
    EXPECT_EQ(valor(u"SELECT PRECIO_27 FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s).toInt(), 277);
    EXPECT_EQ(b->Precios[0], 111);
    EXPECT_EQ(marcas(2, 3).size(), 2);
    EXPECT_FALSE(GLOB740::SeccionesCambiadas.isValid());
}

// Codes, departments and formats show whole in the list's font, and in a
// larger one, rows and columns alike.
TEST_F(BrowPLUsVentana, CodigosEnterosEnLaLista)
{
    ASSERT_GT(b->Grid->model()->rowCount(), 0);
    EXPECT_EQ(CeldasRecortadas(b->Grid), QStringList());
    const QFont antes = b->font();
    QFont grande = antes;
    grande.setPointSize(antes.pointSize() > 0 ? antes.pointSize() * 2 : 20);
    b->setFont(grande);
    b->CargarLista();
    EXPECT_EQ(CeldasRecortadas(
                  b->Grid, {ModeloPLUs::ColCodigo, ModeloPLUs::ColDepto, ModeloPLUs::ColFormato}),
              QStringList());
    b->setFont(antes);
}

// Each tariff's label stands level with its row of the price grid: as the
// window opens, on another PLU, in a larger font and with the grid scrolled.
TEST_F(BrowPLUsVentana, TarifasAlLadoDeSusFilas)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    const auto revisar = [this](const char *cuando) {
        SCOPED_TRACE(cuando);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QWidget *vista = b->grdpre->viewport();
        for (int t = 0; t < BrowPLUs::NumFilas; ++t) {
            SCOPED_TRACE(t);
            const int arriba = vista->mapTo(b, QPoint(0, b->grdpre->rowViewportPosition(t))).y();
            const int abajo = arriba + b->grdpre->rowHeight(t);
            // A row whose middle is out of the grid's view has no label.
            const int medio = (arriba + abajo) / 2;
            const bool fuera = medio < vista->mapTo(b, QPoint()).y() ||
                               medio >= vista->mapTo(b, QPoint(0, vista->height())).y();
            QLabel *l = b->lbTfa[t];
            EXPECT_EQ(l->text(), QString::number(t));
            EXPECT_EQ(l->isVisibleTo(b), !fuera);
            if (fuera)
                continue;
            const int centro = l->mapTo(b, QPoint(0, l->height() / 2)).y();
            EXPECT_GE(centro, arriba);
            EXPECT_LT(centro, abajo);
            // Beside the grid, whole.
            EXPECT_LE(l->mapTo(b, QPoint(l->width(), 0)).x(), b->grdpre->mapTo(b, QPoint()).x());
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
        }
        EXPECT_EQ(CeldasRecortadas(b->grdpre), QStringList());
    };
    revisar("open");
    // The largest price shows whole too.
    db.Execute(u"UPDATE PLUSES SET PRECIO_07 = 999999 WHERE SECCION = 2 AND CODPLU = 160"_s);
    b->CargarLista();
    buscar(u"160"_s);
    revisar("another PLU");
    const QFont antes = b->font();
    QFont grande = antes;
    grande.setPointSize(antes.pointSize() > 0 ? antes.pointSize() * 2 : 20);
    b->setFont(grande);
    revisar("larger font");
    // Rows taller than the grid's room: it scrolls to its last row.
    b->grdpre->verticalHeader()->setDefaultSectionSize(b->grdpre->viewport()->height() / 3);
    b->grdpre->doItemsLayout();
    b->grdpre->scrollTo(b->grdpre->model()->index(7, 0));
    ASSERT_GT(b->grdpre->verticalScrollBar()->value(), 0);
    revisar("scrolled");
    b->setFont(antes);
}

TEST_F(BrowPLUsVentana, BusquedaYOrden)
{
    QList<qint32> repos;
    QObject::connect(b->Avisos(), &AvisosBrowPLUs::Reposition, b, [&](const std::optional<PLU> &p) {
        repos << (p ? p->CodPLU : -1);
    });
    buscar(u"12"_s);
    EXPECT_EQ(codigoActual(), 12);
    EXPECT_TRUE(b->EntBus->text().isEmpty());
    EXPECT_EQ(repos.value(repos.size() - 1), 12);
    buscar(u"9999"_s);
    EXPECT_EQ(codigoActual(), 12) << "nothing qualifies: the row stays";
    EXPECT_EQ(b->EntBus->maxLength(), 7);

    b->ModoNom->click();
    EXPECT_EQ(codigoActual(), 12) << "the same PLU in name order";
    EXPECT_EQ(b->EntBus->maxLength(), 30);
    buscar(u"B"_s);
    EXPECT_EQ(codigoActual(), 3) << "CERDO, the first name from B";
    buscar(u"\"ESPECIAL\""_s);
    EXPECT_EQ(codigoActual(), 12);

    // A refresh from a child in name order finds by the name it is given;
    // an empty name makes the first PLU current.
    b->RefrescoRemoto(150, true, QString());
    EXPECT_EQ(b->FilaActual(), 0);
}

TEST_F(BrowPLUsVentana, PaginasYEnterEnLosPrecios)
{
    b->Grid->setFocus();
    b->SaltoPagUp();
    EXPECT_EQ(codigoActual(), 3) << "Page Up on the first stays";
    buscar(u"160"_s);
    QTest::keyClick(b->Grid, Qt::Key_PageDown);
    EXPECT_EQ(codigoActual(), 160) << "Page Down on the last stays";

    // 12,5 typed as "12.5" in tariff 0 of PLU 3, then Enter: the next PLU.
    b->LetDept(0);
    ASSERT_EQ(codigoActual(), 3);
    GLOB740::MarcarCross(2, 3, false);
    b->grdpre->setFocus();
    b->grdpre->setCurrentIndex(b->grdpre->model()->index(0, 0));
    b->grdpre->edit(b->grdpre->currentIndex());
    auto *editor = qobject_cast<QLineEdit *>(b->grdpre->indexWidget(b->grdpre->currentIndex()));
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, u"12x.5"_s);
    EXPECT_EQ(editor->text(), u"12,5"_s) << "letters dropped, '.' the decimal separator";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(codigoActual(), 12);
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s).toInt(), 1250);
    EXPECT_EQ(valor(u"SELECT PRECIO_01 FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s).toInt(), 300);
    EXPECT_TRUE(marcas(2, 3).isEmpty()) << "a new price reaches the scales";

    // A pasted non-number: refused with 10050, prices unchanged.
    b->grdpre->setCurrentIndex(b->grdpre->model()->index(2, 0));
    b->grdpre->edit(b->grdpre->currentIndex());
    editor = qobject_cast<QLineEdit *>(b->grdpre->indexWidget(b->grdpre->currentIndex()));
    ASSERT_TRUE(editor);
    editor->setText(u"1a"_s);
    b->grdpre->terminarEdicion();
    ASSERT_EQ(guion.preguntas().size(), 1);
    EXPECT_EQ(guion.preguntas().at(0).texto, u"La entrada no es válida"_s);
    EXPECT_EQ(b->Precios[2], 1200);
}

TEST_F(BrowPLUsVentana, EdicionEnLaLista)
{
    buscar(u"150"_s);
    QLineEdit *editor = editar(ModeloPLUs::ColCodigo, u"151"_s);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(b->Grid->confirmarFila());
    EXPECT_EQ(codigoActual(), 151);
    EXPECT_EQ(marcas(2, 150), (QStringList{u"21:1"_s, u"24:1"_s}));
    EXPECT_EQ(GLOB740::SeccionesCambiadas.toList(), QVariantList{2});

    // A bad department: the message, nothing written, the edit kept and the
    // list stays on the row.
    editar(ModeloPLUs::ColDepto, u"0"_s);
    b->Grid->terminarEdicion();
    QTest::keyClick(b->Grid, Qt::Key_Down);
    EXPECT_EQ(codigoActual(), 151);
    EXPECT_EQ(guion.textos().value(0), u"Departamento: El valor entrado es incorrecto"_s);
    EXPECT_EQ(b->Grid->filaPendiente(), b->FilaActual());
    EXPECT_EQ(valor(u"SELECT DEPTO FROM PLUSES WHERE SECCION=2 AND CODPLU=151"_s).toInt(), 1);

    // Corrected, with a pasted price that is no number: refused the same way.
    editar(ModeloPLUs::ColDepto, u"4"_s);
    editar(ModeloPLUs::ColPrecio, u"doce"_s);
    EXPECT_FALSE(b->Grid->confirmarFila());
    EXPECT_EQ(guion.textos().value(1), u"La entrada no es válida"_s);
    editar(ModeloPLUs::ColPrecio, u"12,34"_s);
    EXPECT_TRUE(b->Grid->confirmarFila());
    EXPECT_EQ(valor(u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=2 AND CODPLU=151"_s).toInt(),
              1234);
    EXPECT_EQ(valor(u"SELECT DEPTO FROM PLUSES WHERE SECCION=2 AND CODPLU=151"_s).toInt(), 4);

    // A code already taken: the database's message, no marks, the edit kept.
    GLOB740::MarcarCross(2, 151, false);
    editar(ModeloPLUs::ColCodigo, u"160"_s);
    EXPECT_FALSE(b->Grid->confirmarFila());
    EXPECT_EQ(guion.preguntas().size(), 3);
    EXPECT_EQ(marcas(2, 151).size(), 2);
    EXPECT_EQ(marcas(2, 160).size(), 0);
    EXPECT_GE(b->Grid->filaPendiente(), 0);
}

// A price no scale's PLU record can hold (above 9999,99 with two decimals)
// is refused with 10050 in the price grid and in the list, and the old price
// stays; the largest one is taken. A code that is no number is refused.
TEST_F(BrowPLUsVentana, PrecioDemasiadoGrandeYCodigoNoNumerico)
{
    b->LetDept(0);
    ASSERT_EQ(codigoActual(), 3);
    const QString sql = u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=2 AND CODPLU=3"_s;
    const int viejo = valor(sql).toInt();
    const QString textoViejo = b->grdpre->model()->index(0, 0).data().toString();
    const struct
    {
        QString texto;
        int guardado; // 0: refused
    } casos[] = {{u"99999999"_s, 0}, {u"10000"_s, 0}, {u"9999,99"_s, 999999}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const qsizetype antes = guion.textos().size();
        b->grdpre->setFocus();
        b->grdpre->setCurrentIndex(b->grdpre->model()->index(0, 0));
        b->grdpre->edit(b->grdpre->currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(b->grdpre->indexWidget(b->grdpre->currentIndex()));
        ASSERT_TRUE(editor);
        editor->setText(c.texto);
        b->grdpre->terminarEdicion();
        b->EscribirPrecios(b->FilaActual());
        if (c.guardado == 0) {
            EXPECT_EQ(guion.textos().mid(antes), QStringList{u"La entrada no es válida"_s});
            EXPECT_EQ(b->Precios[0], viejo);
            EXPECT_EQ(b->grdpre->model()->index(0, 0).data().toString(), textoViejo);
            EXPECT_EQ(valor(sql).toInt(), viejo);
        } else {
            EXPECT_EQ(guion.textos().size(), antes);
            EXPECT_EQ(valor(sql).toInt(), c.guardado);
        }
    }

    // In the list: the price as it was, the row not written.
    buscar(u"150"_s);
    const QString sql150 = u"SELECT PRECIO_00 FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s;
    const int viejo150 = valor(sql150).toInt();
    const qsizetype antes = guion.textos().size();
    editar(ModeloPLUs::ColPrecio, u"99999999"_s);
    EXPECT_FALSE(b->Grid->confirmarFila());
    EXPECT_EQ(guion.textos().mid(antes), QStringList{u"La entrada no es válida"_s});
    EXPECT_EQ(valor(sql150).toInt(), viejo150);
    b->Grid->cancelarFila();

    // "abc" as the code: refused, not taken as 0.
    editar(ModeloPLUs::ColCodigo, u"abc"_s);
    EXPECT_FALSE(b->Grid->confirmarFila());
    EXPECT_EQ(guion.textos().last(), u"Código PLU: El valor entrado es incorrecto"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PLUSES WHERE SECCION=2 AND CODPLU=150"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PLUSES WHERE CODPLU=0"_s).toInt(), 0);
}

TEST_F(BrowPLUsVentana, EscapeEditandoYOtraVez)
{
    QLineEdit *editor = editar(ModeloPLUs::ColNombre, u"OTRO"_s);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->Grid->editando());
    EXPECT_EQ(b->Lista()->Fila(0).nombre, u"CERDO"_s);
    QTest::keyClick(b->Grid, Qt::Key_Escape);
    EXPECT_TRUE(esperarHasta([this] { return b.isNull(); }, 2000));
}

// An item-history window sends the browser towards the corner; when it
// closes the browser comes back to where it was.
TEST_F(BrowPLUsVentana, SeApartaConUnaVentanaDeTotales)
{
    GLOB740::RegistrarFabricaVerFils([] { return new QWidget; });
    const QPoint inicial = b->Inicial;
    QWidget *filas = GLOB740::AbrirVerFils(b->ListaFilas, 16, 150);
    ASSERT_TRUE(filas);
    for (int i = 0; i < 60; ++i)
        b->timer_Timer();
    EXPECT_LE((b->pos() - QPoint(20, 20)).manhattanLength(), 2);
    delete filas;
    for (int i = 0; i < 60; ++i)
        b->timer_Timer();
    EXPECT_LE((b->pos() - inicial).manhattanLength(), 2);
    GLOB740::RegistrarFabricaVerFils({});

    b->UnHijoMas(true);
    b->timer_Timer();
    EXPECT_LT((b->pos() - QPoint(20, 20)).manhattanLength(),
              (inicial - QPoint(20, 20)).manhattanLength());
    b->UnHijoMas(false);
    EXPECT_EQ(b->NumHijos, 0);
}

// Closing after a change, asked with "do not ask again" ticked and answered
// yes: tasks for every group of section 2, the setting stored as 2, and the
// opener told.
TEST_F(BrowPLUsVentana, CerrarEnviaYAvisaAlArbol)
{
    ArbolFalso arbol;
    b->Padre(&arbol);
    buscar(u"150"_s);
    editar(ModeloPLUs::ColNombre, u"POLLO ASADO"_s);
    ASSERT_TRUE(b->Grid->confirmarFila());
    guion.responder(Dialogos::vbYes, QueHacemos::kMarcado);
    cerrar();
    EXPECT_EQ(arbol.menos, 1);
    EXPECT_EQ(gestor.llamadas,
              (QStringList{u"Mostrar"_s,
                           u"NuevaTarea 1 21 0"_s,
                           u"NuevaTarea 1 22 0"_s,
                           u"NuevaTarea 1 24 0"_s,
                           u"TerminaCuandoPuedas"_s}));
    EXPECT_EQ(GLOB740::EnviarPLUs, 2);
    EXPECT_FALSE(GLOB740::SeccionesCambiadas.isValid());
}

// "Do not send" chosen in the menu: nothing asked, nothing queued; a tree
// closed first is asked only whether it is loaded.
TEST_F(BrowPLUsVentana, NoEnviarYArbolCerrado)
{
    ArbolFalso arbol;
    arbol.cargado = false;
    b->Padre(&arbol);
    b->MnEnvio[0]->trigger();
    EXPECT_TRUE(b->MnEnvio[0]->isChecked());
    EXPECT_FALSE(b->MnEnvio[1]->isChecked());
    GLOB740::AnotarSeccion(2);
    cerrar();
    EXPECT_EQ(arbol.menos, 0);
    EXPECT_TRUE(gestor.llamadas.isEmpty());
    EXPECT_TRUE(guion.preguntas().isEmpty());
}

} // namespace

// The totals of a PLU open once, modeless, and close with the browser.
TEST_F(BrowPLUsVentana, TotalesDelArticuloUnaVezPorPLU)
{
    QList<QPointer<VerFilsFalso>> ventanas;
    GLOB740::RegistrarFabricaVerFils([&ventanas]() -> QWidget * {
        auto *w = new VerFilsFalso;
        ventanas << w;
        return w;
    });
    buscar(u"150"_s);
    b->VerXtrac->click();
    b->VerXtrac->click();
    ASSERT_EQ(b->ListaFilas.ventanas.size(), 1);
    QPointer<QWidget> pollo = b->BuscarTotales();
    ASSERT_TRUE(pollo);
    EXPECT_TRUE(pollo->isVisible());
    EXPECT_FALSE(pollo->parentWidget());
    buscar(u"3"_s);
    b->VerXtrac->click();
    ASSERT_EQ(ventanas.size(), 2);
    EXPECT_EQ(ventanas[0]->llamadas, QStringList{u"16 2 150 POLLO 1"_s});
    EXPECT_EQ(ventanas[1]->llamadas, QStringList{u"16 2 3 CERDO 1"_s});
    cerrar();
    EXPECT_TRUE(esperarHasta([&] { return pollo.isNull(); }, 2000));
}

// The listing opens on the browser's section, department filter and order.
TEST_F(BrowPLUsVentana, ListadoConElFiltroYElOrdenDeLaLista)
{
    b->LetDept(4);
    b->ModoNom->click();
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        auto *w = qobject_cast<PrnPLU *>(d);
        ASSERT_TRUE(w);
        visto = true;
        EXPECT_EQ(w->dbSec->Caption(), u"002   CARNES"_s);
        EXPECT_EQ(w->lstDep->currentText(), u"04  B"_s);
        EXPECT_TRUE(w->opPorAlf->isChecked());
        w->Salir->click();
    });
    b->Imprimir->click();
    EXPECT_TRUE(visto);
}

// The calculator refuses the reserved PLUs and opens on any other, and does
// nothing on an empty list.
TEST_F(BrowPLUsVentana, CalculadoraNoEnLosPLUsReservados)
{
    plu(2, 1, u"RESERVADO"_s);
    b->CargarLista();
    buscar(u"1"_s);
    ASSERT_EQ(codigoActual(), 1);
    b->MnCalculo->trigger();
    EXPECT_EQ(guion.textos(), QStringList{u"Los PLUs 0000001 y 0000002 no son modificables"_s});
    EXPECT_FALSE(CalcPre::Existente());

    buscar(u"150"_s);
    b->MnCalculo->trigger();
    QPointer<CalcPre> c = CalcPre::Existente();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isVisible());
    c->close();

    b->LetSeccion(3);
    ASSERT_EQ(b->Lista()->rowCount(), 0);
    b->MnCalculo->trigger();
    EXPECT_EQ(guion.textos().size(), 1);
}
