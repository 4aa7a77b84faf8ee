#include "EdOpsGpo.h"
#include "BaseOpciones.h"
#include "EntradasMenu.h"
#include "UtilesVentana.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString celda(const QTableWidget *g, int r, int c)
{
    const QTableWidgetItem *it = g->item(r, c);
    return it ? it->text() : QString();
}

// A double click as the user makes it: the first click of the pair makes
// the cell the pressed one.
void dobleClic(QTableWidget *g, int r, int c)
{
    const QPoint p = g->visualRect(g->model()->index(r, c)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

} // namespace

class EdOpsGpoTest : public BaseOpciones
{
protected:
    void SetUp() override
    {
        BaseOpciones::SetUp();
        operadores({{5, u"LUIS"_s}, {7, u"MARTA"_s}, {12, u"ANA MARIA"_s}});
    }

    // A group of the type with operator 7 (apprentice) in slot 1 and 5 in slot 3.
    void preparar(Grupo &g, int tipo)
    {
        g.tipo = qint16(tipo);
        g.AbreOperadores();
        g.setCodOperador(1, 7);
        g.setCodOperador(3, 5);
        g.CierraOperadores();
        g.setTraining(1, true);
    }

    EditorFalso ed;
};

TEST_F(EdOpsGpoTest, HuecosPorTipoDeGrupo)
{
    const struct
    {
        int tipo, huecos, columnas;
        QString primera, ultima;
    } casos[] = {
        {1, 20, 3, u"01"_s, u"20"_s},
        {2, 10, 2, u"00"_s, u"09"_s},
        {3, 20, 3, u"01"_s, u"20"_s},
        {4, 20, 3, u"01"_s, u"20"_s},
    };
    for (const auto &c : casos) {
        Grupo g;
        preparar(g, c.tipo);
        EdOpsGpo *v = EdOpsGpo::editar(g, ed);
        EXPECT_EQ(v->MxOpers(), c.huecos);
        ASSERT_EQ(v->GrdOps->rowCount(), c.huecos);
        EXPECT_EQ(v->GrdOps->columnCount(), c.columnas);
        EXPECT_EQ(v->GrdOps->verticalHeaderItem(0)->text(), c.primera);
        EXPECT_EQ(v->GrdOps->verticalHeaderItem(c.huecos - 1)->text(), c.ultima);
        EXPECT_EQ(celda(v->GrdOps, 0, 0), u"0007"_s);
        EXPECT_EQ(celda(v->GrdOps, 0, 1), u"MARTA"_s);
        EXPECT_EQ(celda(v->GrdOps, 1, 0), QString());
        EXPECT_EQ(v->Fila(1).aprendiz, c.tipo != 2) << c.tipo;
        EXPECT_FALSE(v->Fila(3).aprendiz);
        EXPECT_EQ(v->LstOpe->count(), 3);
        EXPECT_EQ(v->LstOpe->itemText(2), u"0012  ANA MARIA"_s);
        // Every slot is in sight, unless the screen is too short for them:
        // then the window takes its whole free height.
        const int filas = v->GrdOps->horizontalHeader()->height() +
                          c.huecos * v->GrdOps->verticalHeader()->defaultSectionSize();
        const int alto = v->geometry().marginsAdded(Utiles::MarcoVentana(v)).height();
        EXPECT_TRUE(v->GrdOps->height() == filas + 6 ||
                    alto == v->screen()->availableGeometry().height())
            << v->GrdOps->height() << " " << filas + 6 << " " << alto;
        v->Cancelar->click();
    }
    EXPECT_EQ(ed.cambios, std::vector<bool>(4, false));
}

TEST_F(EdOpsGpoTest, ElegirBorrarYAprendiz)
{
    Grupo g;
    preparar(g, 3);
    EdOpsGpo *v = EdOpsGpo::editar(g, ed);
    QTableWidget *grd = v->GrdOps;

    // Enter on slot 2 opens the list over it; its item for operator 12.
    grd->setCurrentCell(1, 1);
    QTest::keyClick(grd, Qt::Key_Return);
    ASSERT_TRUE(v->LstOpe->isVisible());
    EXPECT_EQ(grd->currentColumn(), 0);
    EXPECT_EQ(v->LstOpe->currentIndex(), -1);
    v->LstOpe->view()->setCurrentIndex(v->LstOpe->model()->index(2, 0));
    QTest::keyClick(v->LstOpe->view(), Qt::Key_Return);
    EXPECT_FALSE(v->LstOpe->isVisible());
    EXPECT_EQ(celda(grd, 1, 0), u"0012"_s);
    EXPECT_EQ(celda(grd, 1, 1), u"ANA MARIA"_s);

    // Escape leaves the row as it was.
    v->AbrirLista();
    EXPECT_EQ(v->LstOpe->currentText(), u"0012  ANA MARIA"_s);
    v->LstOpe->view()->setCurrentIndex(v->LstOpe->model()->index(0, 0));
    QTest::keyClick(v->LstOpe->view(), Qt::Key_Escape);
    EXPECT_FALSE(v->LstOpe->isVisible());
    EXPECT_EQ(celda(grd, 1, 0), u"0012"_s);

    // A double click on the apprentice cell of an empty slot changes
    // nothing; on an assigned slot it switches the picture.
    dobleClic(grd, 5, 2);
    EXPECT_EQ(grd->currentRow(), 5);
    EXPECT_FALSE(v->Fila(6).aprendiz);
    dobleClic(grd, 1, 2);
    EXPECT_TRUE(v->Fila(2).aprendiz);
    EXPECT_EQ(grd->item(1, 2)->data(Qt::DecorationRole).value<QPixmap>().cacheKey(),
              v->imgSI.cacheKey());

    // Delete empties slot 1 and clears its apprentice mark.
    grd->setCurrentCell(0, 2);
    QTest::keyClick(grd, Qt::Key_Delete);
    EXPECT_EQ(celda(grd, 0, 0), QString());
    EXPECT_EQ(celda(grd, 0, 1), QString());
    EXPECT_FALSE(v->Fila(1).aprendiz);
    EXPECT_EQ(grd->currentColumn(), 2);

    v->Aceptar->click();
    EXPECT_EQ(ed.cambios, std::vector<bool>{true});
    EXPECT_EQ(g.CodOperador(1), 0);
    EXPECT_FALSE(g.Training(1));
    EXPECT_EQ(g.CodOperador(2), 12);
    EXPECT_EQ(g.Operador(2), u"ANA MARIA"_s);
    EXPECT_TRUE(g.Training(2));
    EXPECT_EQ(g.CodOperador(3), 5);
}

TEST_F(EdOpsGpoTest, ElementoSinCodigoVaciaElHueco)
{
    Grupo g;
    preparar(g, 1);
    EdOpsGpo *v = EdOpsGpo::editar(g, ed);
    v->GrdOps->setCurrentCell(0, 0);
    v->AbrirLista();
    v->LstOpe->setCurrentIndex(-1);
    v->TomarEleccion();
    EXPECT_EQ(celda(v->GrdOps, 0, 0), QString());
    EXPECT_FALSE(v->Fila(1).aprendiz);
    // Delete in the open list does the same for the slot of operator 5.
    v->GrdOps->setCurrentCell(2, 0);
    v->AbrirLista();
    QTest::keyClick(v->LstOpe->view(), Qt::Key_Delete);
    EXPECT_FALSE(v->LstOpe->isVisible());
    EXPECT_EQ(celda(v->GrdOps, 2, 0), QString());
}

TEST_F(EdOpsGpoTest, Zu4RISinAprendices)
{
    Grupo g;
    preparar(g, 2);
    EXPECT_TRUE(g.Training(1));
    EdOpsGpo *v = EdOpsGpo::editar(g, ed);
    v->GrdOps->setCurrentCell(0, 1);
    v->CambiarAprendiz();
    v->Aceptar->click();
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(g.Training(i)) << i;
    EXPECT_EQ(g.CodOperador(1), 7);
}

TEST_F(EdOpsGpoTest, TrasEditarLaListaSeCompruebanLosHuecos)
{
    Grupo g;
    preparar(g, 1);
    EdOpsGpo *v = EdOpsGpo::editar(g, ed);
    // The operator list, modal, deletes operator 7 and renames 5.
    QWidget *abiertoCon = nullptr;
    EntradasMenu::Registrar(2, [&](QWidget *dad) {
        abiertoCon = dad;
        db.Execute(u"DELETE FROM OPERS WHERE CODOPE=7"_s);
        db.Execute(u"UPDATE OPERS SET NOMOPE='LUISA' WHERE CODOPE=5"_s);
        db.Execute(u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (30, 'PEPE')"_s);
    });
    v->CmdOpera->click();
    EXPECT_EQ(abiertoCon, v);
    EXPECT_EQ(celda(v->GrdOps, 0, 0), QString());
    EXPECT_EQ(celda(v->GrdOps, 0, 1), QString());
    EXPECT_FALSE(v->Fila(1).aprendiz);
    EXPECT_EQ(celda(v->GrdOps, 2, 0), u"0005"_s);
    EXPECT_EQ(celda(v->GrdOps, 2, 1), u"LUISA"_s);
    EXPECT_EQ(v->LstOpe->count(), 3);
    EXPECT_EQ(v->LstOpe->itemText(2), u"0030  PEPE"_s);
    EXPECT_EQ(g.CodOperador(1), 7); // the group changes only on accepting
}

// However tall its slots are drawn, the window's frame stays on the screen's
// free area: the grid then scrolls, and the last slot can be reached and
// chosen. Ten slots in the usual font are all in sight at once.
TEST_F(EdOpsGpoTest, VentanaDentroDeLaPantalla)
{
    const QFont fuente = QApplication::font();
    const struct
    {
        int tipo, puntos;
        bool enteras;
    } casos[] = {{2, 0, true}, {1, 0, false}, {1, 24, false}};
    for (const auto &c : casos) {
        QFont f = fuente;
        if (c.puntos)
            f.setPointSize(c.puntos);
        QApplication::setFont(f);
        Grupo g;
        preparar(g, c.tipo);
        EdOpsGpo *v = EdOpsGpo::editar(g, ed);
        QTableWidget *grd = v->GrdOps;
        const QRect area = v->screen()->availableGeometry();
        // The frame as the window system will draw it, title bar included.
        const QSize marco = v->geometry().marginsAdded(Utiles::MarcoVentana(v)).size();
        EXPECT_LE(marco.height(), area.height()) << c.tipo << " " << c.puntos;
        EXPECT_LE(marco.width(), area.width()) << c.tipo << " " << c.puntos;
        EXPECT_TRUE(area.contains(v->frameGeometry())) << c.tipo << " " << c.puntos;
        const int ultima = grd->rowCount() - 1;
        if (c.enteras) {
            EXPECT_TRUE(
                grd->viewport()->rect().contains(grd->visualRect(grd->model()->index(ultima, 1))));
        }
        // The last slot, reached by keys, gets its operator from the list.
        grd->setFocus();
        grd->setCurrentCell(0, 0);
        QTest::keyClick(grd, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(grd, Qt::Key_Home);
        EXPECT_EQ(grd->currentRow(), ultima);
        EXPECT_TRUE(
            grd->viewport()->rect().contains(grd->visualRect(grd->model()->index(ultima, 0))))
            << c.tipo << " " << c.puntos;
        QTest::keyClick(grd, Qt::Key_Return);
        ASSERT_TRUE(v->LstOpe->isVisible());
        EXPECT_TRUE(v->rect().contains(v->LstOpe->geometry())) << c.tipo << " " << c.puntos;
        v->LstOpe->view()->setCurrentIndex(v->LstOpe->model()->index(2, 0));
        QTest::keyClick(v->LstOpe->view(), Qt::Key_Return);
        EXPECT_EQ(celda(grd, ultima, 0), u"0012"_s);
        v->Cancelar->click();
        QApplication::setFont(fuente);
    }
}
