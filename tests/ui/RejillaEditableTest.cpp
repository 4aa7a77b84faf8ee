// The editable grid's cell editors: an edit ended by Return and written by
// the owner at once is written once, and the delegate's own late close finds
// nothing left to close.
#include "RejillaEditable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList g_avisos;

void anotar(QtMsgType, const QMessageLogContext &, const QString &texto)
{
    g_avisos << texto;
}

class RejillaEditora : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modelo.setRowCount(2);
        modelo.setColumnCount(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                modelo.setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
        rejilla.setModelo(&modelo);
        rejilla.Actualizar = [this](int fila, const RejillaEditable::Cambios &c) {
            escritos << QString::number(fila) + u":"_s + c.value(0).toString();
            return true;
        };
        rejilla.resize(300, 200);
        rejilla.show();
        g_avisos.clear();
        m_anterior = qInstallMessageHandler(anotar);
    }
    void TearDown() override { qInstallMessageHandler(m_anterior); }

    QLineEdit *editar(int fila, int columna, const QString &texto)
    {
        rejilla.setCurrentIndex(rejilla.model()->index(fila, columna));
        rejilla.edit(rejilla.currentIndex());
        auto *editor = qobject_cast<QLineEdit *>(rejilla.indexWidget(rejilla.currentIndex()));
        if (editor)
            editor->setText(texto);
        return editor;
    }

    QStandardItemModel modelo;
    RejillaEditable rejilla;
    QStringList escritos;
    QtMessageHandler m_anterior = nullptr;
};

TEST_F(RejillaEditora, ReturnYConfirmacionInmediataEscribenUnaVez)
{
    QLineEdit *editor = editar(1, 0, u"55"_s);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The owner writes the row before the event loop runs again (a window
    // closing, a button): the editor is closed here.
    EXPECT_TRUE(rejilla.confirmarFila());
    EXPECT_FALSE(rejilla.editando());
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(escritos, QStringList{u"1:55"_s});
    EXPECT_EQ(rejilla.filaPendiente(), -1);
    EXPECT_TRUE(g_avisos.isEmpty()) << g_avisos.join(u'\n').toStdString();
}

} // namespace
