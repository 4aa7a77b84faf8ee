// The operator list offscreen (codes refused, a changed code carried into
// the groups' slots, deleting, a failed group update undoing it all, the
// totals history of an operator) and the operator picker.

#include "BaseOpciones.h"

#include "BrowOper.h"
#include "Glob740Textos.h"
#include "Glob740VerFils.h"
#include "Modal.h"
#include "SelOpe.h"
#include "UtilesVentana.h"
#include "VerFilsFalso.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class ListaOps : public BaseOpciones
{
protected:
    void SetUp() override
    {
        BaseOpciones::SetUp();
        db.Execute(u"DELETE FROM OPERS"_s);
        db.Execute(u"DELETE FROM GRUPOS"_s);
        operadores({{5, u"LUIS"_s}, {7, u"EVA"_s}, {8, u"ANA"_s}});
        // Operator 5 in slots 1, 10, 11 and 20 of a type-2 group (ten
        // slots) and of a type-1 group (twenty); slot 1 an apprentice.
        for (auto [codigo, tipo] : {std::pair{1, 2}, std::pair{2, 1}}) {
            db.Execute(
                u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES (?, 'G', ?, 1)"_s,
                {codigo, tipo});
            db.Execute(u"UPDATE GRUPOS SET OP01_C = 5, OP01_T = 1, OP10_C = 5, OP11_C = 5, "
                       "OP20_C = 5, OP02_C = 7, OP02_T = 1 WHERE CODGPO = ?"_s,
                       {codigo});
        }
    }

    // Slots 1, 2, 10, 11 and 20 of a group: "code/flag".
    QString ranuras(int grupo)
    {
        QStringList r;
        for (int n : {1, 2, 10, 11, 20}) {
            const QString s = u"%1"_s.arg(n, 2, 10, QChar(u'0'));
            Recordset rs = db.OpenRecordset(
                u"SELECT OP%1_C, OP%1_T FROM GRUPOS WHERE CODGPO = ?"_s.arg(s), {grupo});
            r << rs.Fields(0).toString() + u'/' + QString::number(rs.Fields(1).toBool());
        }
        return r.join(u' ');
    }

    QStringList opers()
    {
        QStringList r;
        Recordset rs = db.OpenRecordset(u"SELECT CODOPE, NOMOPE FROM OPERS ORDER BY CODOPE"_s);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Fields(0).toString() + u' ' + rs.Fields(1).toString();
        return r;
    }

    static QModelIndex celda(BrowOper &w, int fila, int col) { return w.Data->index(fila, col); }
};

TEST_F(ListaOps, CodigosRechazados)
{
    BrowOper w;
    w.show();
    for (const QString &c : {u"0"_s, u"10000"_s, QString(), u"abc"_s}) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_FALSE(w.Data->setData(celda(w, 0, 0), c));
        // The new row too: a name with no code.
        EXPECT_FALSE(w.Data->setData(celda(w, 3, 1), u"NADIE"_s));
    }
    EXPECT_EQ(guion.textos(), QStringList(8, GLOB740::CargaTexto(10300)));
    // Nothing opens an edit by itself.
    QApplication::processEvents();
    EXPECT_FALSE(w.Grid->Editando());
    EXPECT_EQ(opers(), (QStringList{u"5 LUIS"_s, u"7 EVA"_s, u"8 ANA"_s}));
}

// However many operators there are, the list keeps its size on the screen
// and its grid scrolls.
TEST_F(ListaOps, MuchosOperadoresCabenEnLaPantalla)
{
    QList<QPair<int, QString>> muchos;
    for (int c = 100; c < 400; ++c)
        muchos.append({c, u"OPERADOR %1"_s.arg(c)});
    operadores(muchos);
    BrowOper w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect area = w.screen()->availableGeometry();
    EXPECT_LE(w.geometry().marginsAdded(Utiles::MarcoVentana(&w)).height(), area.height());
    EXPECT_TRUE(area.contains(w.frameGeometry()));
    EXPECT_TRUE(w.Grid->verticalScrollBar()->isVisible());
}

// A code refused in its editor is said once; the editor stays on the cell
// with the typed text until it is corrected or left with Escape.
TEST_F(ListaOps, CodigoRechazadoEnSuCelda)
{
    BrowOper w;
    w.show();
    const QModelIndex nueva = celda(w, 3, 0);
    w.Grid->setCurrentIndex(nueva);
    w.Grid->edit(nueva);
    auto *editor = qobject_cast<QLineEdit *>(w.Grid->indexWidget(nueva));
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, u"ab"_s);
    QTest::keyClick(editor, Qt::Key_Tab);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString malo = GLOB740::CargaTexto(10300);
    EXPECT_EQ(guion.textos(), QStringList{malo});
    EXPECT_EQ(w.Grid->indexWidget(nueva), editor);
    EXPECT_EQ(w.Grid->currentIndex(), nueva);
    EXPECT_EQ(editor->text(), u"ab"_s);
    EXPECT_EQ(editor->selectedText(), u"ab"_s);
    // A click on another cell says nothing more and stays.
    w.Grid->setCurrentIndex(celda(w, 1, 1));
    EXPECT_EQ(guion.textos().size(), 1);
    EXPECT_EQ(w.Grid->currentIndex(), nueva);
    EXPECT_EQ(w.Grid->indexWidget(nueva), editor);
    // What is typed next replaces it; refused again, said again, once.
    QTest::keyClicks(editor, u"JUAN"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(guion.textos(), QStringList(2, malo));
    EXPECT_EQ(editor->text(), u"JUAN"_s);
    // Escape leaves it: the new row is empty again and the window closes.
    QTest::keyClick(editor, Qt::Key_Escape);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(w.Grid->Editando());
    EXPECT_EQ(w.Data->rowCount(), 4);
    EXPECT_EQ(w.Data->data(nueva).toString(), QString());
    EXPECT_EQ(guion.textos().size(), 2);
    w.Salir->click();
    EXPECT_FALSE(w.isVisible());
    // A good code in the editor is written and the edit moves on.
    BrowOper otra;
    otra.show();
    otra.Grid->setCurrentIndex(celda(otra, 3, 0));
    otra.Grid->edit(celda(otra, 3, 0));
    auto *e2 = qobject_cast<QLineEdit *>(otra.Grid->indexWidget(celda(otra, 3, 0)));
    ASSERT_TRUE(e2);
    QTest::keyClicks(e2, u"12"_s);
    QTest::keyClick(e2, Qt::Key_Tab);
    EXPECT_EQ(guion.textos().size(), 2);
    EXPECT_EQ(opers().last(), u"12 "_s);
}

TEST_F(ListaOps, CambioDeCodigoEnLosGrupos)
{
    BrowOper w;
    // A name alone, and a new operator, leave the groups as they are.
    const QString antes1 = ranuras(1), antes2 = ranuras(2);
    EXPECT_TRUE(w.Data->setData(celda(w, 0, 1), u"LUISA"_s));
    EXPECT_TRUE(w.Data->setData(celda(w, 3, 0), u"12"_s));
    EXPECT_EQ(ranuras(1), antes1);
    EXPECT_EQ(ranuras(2), antes2);
    // 5 to 7 is refused: 7 exists.
    EXPECT_FALSE(w.Data->setData(celda(w, 0, 0), u"8"_s));
    EXPECT_EQ(guion.textos(), QStringList{GLOB740::CargaTexto(10012)});
    EXPECT_EQ(ranuras(1), antes1);
    // 5 to 9: every slot a group has; a type-2 group has ten.
    EXPECT_TRUE(w.Data->setData(celda(w, 0, 0), u"9"_s));
    EXPECT_EQ(ranuras(1), u"9/1 7/1 9/0 5/0 5/0"_s);
    EXPECT_EQ(ranuras(2), u"9/1 7/1 9/0 9/0 9/0"_s);
    EXPECT_EQ(opers(), (QStringList{u"7 EVA"_s, u"8 ANA"_s, u"9 LUISA"_s, u"12 "_s}));
    EXPECT_EQ(w.Data->data(celda(w, 0, 0)).toString(), u"0009"_s);
}

TEST_F(ListaOps, FalloEnLosGruposLoDeshaceTodo)
{
    db.Execute(u"CREATE TRIGGER falla BEFORE UPDATE ON GRUPOS BEGIN "
               "SELECT RAISE(ABORT, 'no'); END"_s);
    BrowOper w;
    EXPECT_FALSE(w.Data->setData(celda(w, 0, 0), u"9"_s));
    EXPECT_EQ(guion.textos().size(), 1);
    EXPECT_EQ(opers(), (QStringList{u"5 LUIS"_s, u"7 EVA"_s, u"8 ANA"_s}));
    EXPECT_EQ(w.Data->data(celda(w, 0, 0)).toString(), u"0005"_s);
    // So with a deletion.
    w.Grid->setCurrentIndex(celda(w, 1, 0));
    w.Borro_Click();
    EXPECT_EQ(guion.textos().size(), 2);
    EXPECT_EQ(opers().size(), 3);
}

TEST_F(ListaOps, BorrarVaciaSusRanuras)
{
    BrowOper w;
    QList<int> progreso;
    QObject::connect(w.termo, &QProgressBar::valueChanged, [&](int v) { progreso << v; });
    w.Grid->setCurrentIndex(celda(w, 0, 0));
    w.Borro_Click();
    EXPECT_EQ(ranuras(1), u"0/0 7/1 0/0 5/0 5/0"_s);
    EXPECT_EQ(ranuras(2), u"0/0 7/1 0/0 0/0 0/0"_s);
    EXPECT_EQ(progreso.value(0), 0);
    EXPECT_EQ(progreso.last(), 100);
    EXPECT_FALSE(w.termo->isVisible());
    EXPECT_EQ(opers(), (QStringList{u"7 EVA"_s, u"8 ANA"_s}));
    EXPECT_EQ(w.Grid->currentIndex().row(), 0); // the next one, 7
    // The last one deleted: the new last is current.
    w.Grid->setCurrentIndex(celda(w, 1, 0));
    w.Borro_Click();
    EXPECT_EQ(w.Grid->currentIndex().row(), 0);
}

TEST_F(ListaOps, TotalesDeUnOperador)
{
    QPointer<VerFilsFalso> visor;
    GLOB740::RegistrarFabricaVerFils([&]() -> QWidget * {
        visor = new VerFilsFalso;
        QTimer::singleShot(0, visor, [&] { visor->close(); });
        return visor;
    });
    {
        BrowOper w;
        w.Grid->setCurrentIndex(celda(w, 1, 0));
        w.VerXtrac_Click();
        ASSERT_TRUE(visor);
        EXPECT_EQ(visor->llamadas, QStringList{u"18 0 7 EVA 1"_s});
        EXPECT_FALSE(visor->isVisible());
    }
    // Closing the list unloads its viewers.
    EXPECT_FALSE(visor);
    // An empty list opens nothing.
    db.Execute(u"DELETE FROM OPERS"_s);
    BrowOper vacia;
    vacia.VerXtrac_Click();
    EXPECT_FALSE(visor);
    GLOB740::RegistrarFabricaVerFils({});
}

TEST_F(ListaOps, SelectorDeOperador)
{
    qint32 codigo = -1;
    QString nombre = u"sin"_s;
    alAbrirse([](QDialog *d) { static_cast<SelOpe *>(d)->cancelo->click(); });
    EXPECT_FALSE(SelOpe::Seleccion(codigo, nombre));
    EXPECT_EQ(codigo, -1);
    alAbrirse([](QDialog *d) { static_cast<SelOpe *>(d)->Acepto->click(); });
    EXPECT_TRUE(SelOpe::Seleccion(codigo, nombre));
    EXPECT_EQ(codigo, 5);
    EXPECT_EQ(nombre, u"LUIS"_s);
    EXPECT_EQ(SelOpe().FilasVisibles(), 3);

    // An empty list: accepted, the arguments as they came.
    db.Execute(u"DELETE FROM OPERS"_s);
    codigo = -1;
    alAbrirse([](QDialog *d) { static_cast<SelOpe *>(d)->Acepto->click(); });
    EXPECT_TRUE(SelOpe::Seleccion(codigo, nombre));
    EXPECT_EQ(codigo, -1);

    for (int i = 1; i <= 30; ++i)
        db.Execute(u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (?, 'X')"_s, {i});
    EXPECT_EQ(SelOpe().FilasVisibles(), 12);
}

} // namespace
