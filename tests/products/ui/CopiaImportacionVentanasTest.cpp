// The windows of copying and moving PLUs, the alphabetic search and the
// import, driven as a user does.

#include "BasePLUs.h"

#include "BrowPLUs.h"
#include "EntNmSc.h"
#include "Espera.h"
#include "Glob740AjustesEntrada.h"
#include "ImpPLU.h"
#include "Modal.h"
#include "ModeloPLUs.h"
#include "NavegadorRegistros.h"
#include "RejillaEditable.h"
#include "VentanasArbol.h"
#include "buscAlfa.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// Drives the browser's copy and move buttons, the section navigator, the alphabetic search and the
// file import through their own widgets, then checks the PLUSES table, the returned code or the
// window's state. A dialog blocks the call that opens it, so its answer is queued with alAbrirse
// before that call. The browser's and the import's timers are stopped, and the import is advanced
// by calling its tick by hand. Tests that use the browser start with abrirBrowser(); the others
// leave b null, which TearDown allows for.
class Ventanas : public BasePLUs
{
protected:
    void TearDown() override
    {
        if (b) {
            GLOB740::EnviarPLUs = 0;
            b->close();
            esperarHasta([this] { return b.isNull(); }, 2000);
        }
        // The registered object is a member of the fixture and dies with the test, so the pointer
        // is withdrawn while it is still valid.
        GestCommIf::Registrar(nullptr);
        BasePLUs::TearDown();
    }
    // Opens the browser on section 2. An ASSERT that fails here leaves only this helper, not the
    // test that called it.
    void abrirBrowser()
    {
        GestCommIf::Registrar(&gestor);
        BrowPLUs::Registrar();
        ASSERT_TRUE(VentanasArbol::AbrirArticulos(nullptr, 2, 0));
        b = BrowPLUs::Existente();
        ASSERT_TRUE(b);
        b->timer->stop();
    }
    // Selects rows of the browser's list.
    void seleccionar(std::initializer_list<int> filas)
    {
        // The Select flag adds to what is already selected, so the old selection has to go first.
        b->Grid->clearSelection();
        for (int f : filas)
            b->Grid->selectionModel()->select(b->Lista()->index(f, ModeloPLUs::ColCodigo),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    }
    // Answers the destination dialog: steps to section destino and accepts,
    // or cancels.
    void responderDestino(int destino, bool aceptar, QString *titulo = nullptr)
    {
        // Captures by value because the lambda runs after this function has returned. The string
        // behind titulo must live until the dialog has been answered.
        alAbrirse([=](QDialog *d) {
            auto *e = qobject_cast<EntNmSc *>(d);
            ASSERT_TRUE(e);
            if (titulo)
                *titulo = e->windowTitle();
            e->dbSec->Primero->click();
            // The limit of five steps ends the loop when the section does not exist; without it
            // the modal dialog would never be answered.
            for (int i = 0; i < 5 && e->Destino() != destino; ++i)
                e->dbSec->Siguiente->click();
            (aceptar ? e->Acepto : e->cancelo)->click();
        });
    }
    int filas(int seccion)
    {
        return valor(u"SELECT count(*) FROM PLUSES WHERE SECCION=?"_s, {seccion}).toInt();
    }

    GestorGrabador gestor;
    // Becomes null when the browser is destroyed, which is what TearDown waits for.
    QPointer<BrowPLUs> b;
};

TEST_F(Ventanas, CopiarYMoverDesdeElBrowser)
{
    abrirBrowser();
    ASSERT_EQ(b->Lista()->rowCount(), 4); // 3, 12, 150, 160
    // These are row positions, not codes: rows 0 and 2 are PLUs 3 and 150, and rows 1 and 3 are 12
    // and 160.
    seleccionar({0, 2});
    QString titulo;
    responderDestino(3, true, &titulo);
    b->Copio->click();
    EXPECT_EQ(titulo, u"COPIAR PLU EN SECCIÓN:"_s);
    EXPECT_EQ(valor(u"SELECT group_concat(CODPLU) FROM PLUSES WHERE SECCION=3"_s).toString(),
              u"3,150"_s);
    // Copying leaves the source section with its four rows.
    EXPECT_EQ(b->Lista()->rowCount(), 4);

    seleccionar({1, 3});
    responderDestino(3, false);
    b->Muevo->click();
    EXPECT_EQ(filas(2), 4); // cancelled

    seleccionar({1, 3});
    responderDestino(1, true, &titulo);
    b->Muevo->click();
    EXPECT_EQ(titulo, u"MOVER PLU A SECCIÓN:"_s);
    EXPECT_EQ(valor(u"SELECT group_concat(CODPLU) FROM PLUSES WHERE SECCION=1 AND CODPLU > 2"_s)
                  .toString(),
              u"12,160"_s);
    EXPECT_EQ(b->Lista()->rowCount(), 2); // reloaded
}

TEST_F(Ventanas, ElNavegadorMuestraLaSeccionConTresCifras)
{
    EntNmSc d;
    EXPECT_EQ(d.Destino(), 1);
    EXPECT_EQ(d.dbSec->Caption(), u"001   UNO"_s);
    d.dbSec->Ultimo->click();
    EXPECT_EQ(d.Destino(), 3);
    EXPECT_EQ(d.dbSec->Caption(), u"003   TRES"_s);
}

// In section 2, "m" finds 20 and 21, "mort" only 21, "ñ" only 1234 and "x" nothing. Section 3 has
// a single match for "M", so a search in the wrong section shows.
class Alfa : public Ventanas
{
protected:
    void SetUp() override
    {
        Ventanas::SetUp();
        plu(2, 20, u"MORCILLA"_s);
        plu(2, 21, u"mortadela"_s);
        plu(2, 1234, u"ÑORA"_s);
        plu(3, 22, u"MORRO"_s);
    }
    static void teclear(QWidget *w, Qt::Key k) { QTest::keyClick(w, k); }
};

TEST_F(Alfa, TeclasDelTextoYDeLaLista)
{
    // The text is what the search opens with, the action runs inside the open dialog, and the
    // expected value is the code returned, 0 when nothing is chosen.
    struct Caso
    {
        const char *que;
        QString texto;
        std::function<void(buscAlfa *)> accion;
        qint32 esperado;
    };
    const QList<Caso> casos{
        {"Enter con una", u"ñ"_s, [](buscAlfa *a) { teclear(a->txEn, Qt::Key_Return); }, 1234},
        {"Enter con dos no hace nada, bajar y Enter da la primera",
         u"m"_s,
         [](buscAlfa *a) {
             EXPECT_EQ(a->Lst->count(), 2);
             EXPECT_TRUE(a->Lst->isVisible());
             // With two matches Enter chooses neither and the window stays open; a row has to be
             // reached with Down first.
             teclear(a->txEn, Qt::Key_Return);
             EXPECT_TRUE(a->isVisible());
             teclear(a->txEn, Qt::Key_Down);
             teclear(a->Lst, Qt::Key_Return);
         },
         20},
        {"Escape en el texto", u"m"_s, [](buscAlfa *a) { teclear(a->txEn, Qt::Key_Escape); }, 0},
        {"Escape en la lista",
         u"m"_s,
         [](buscAlfa *a) {
             teclear(a->txEn, Qt::Key_Down);
             teclear(a->Lst, Qt::Key_Escape);
         },
         0},
        {"subir desde la primera vuelve al texto",
         u"m"_s,
         [](buscAlfa *a) {
             teclear(a->txEn, Qt::Key_Down);
             teclear(a->Lst, Qt::Key_Up);
             EXPECT_TRUE(a->Lst->selectedItems().isEmpty());
             // The letters go on after the "m" already there, giving "mORT", which matches
             // "mortadela" whatever the case.
             QTest::keyClicks(a->txEn, u"ORT"_s);
             EXPECT_EQ(a->Lst->count(), 1) << a->txEn->text().toStdString();
             teclear(a->txEn, Qt::Key_Return);
         },
         21},
        {"sin nada se oculta la lista",
         u"x"_s,
         [](buscAlfa *a) {
             EXPECT_FALSE(a->Lst->isVisible());
             // Without matches the window shrinks to the lower edge of the text field.
             EXPECT_EQ(a->height(), a->txEn->y() + a->txEn->height());
             teclear(a->txEn, Qt::Key_Escape);
         },
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // Capturing by reference is enough here, since Seleccion returns only after the dialog has
        // closed, within the same turn of the loop.
        alAbrirse([&](QDialog *d) {
            auto *a = qobject_cast<buscAlfa *>(d);
            ASSERT_TRUE(a);
            a->activateWindow();
            c.accion(a);
        });
        EXPECT_EQ(buscAlfa::Seleccion(2, c.texto, 1500, 1500, 3000), c.esperado);
    }
}

TEST_F(Alfa, OtraLlamadaBuscaEnLaNuevaSeccion)
{
    // The first search is cancelled in section 2; the second must list section 3 afresh, not the
    // two matches found before.
    alAbrirse([](QDialog *d) { teclear(static_cast<buscAlfa *>(d)->txEn, Qt::Key_Escape); });
    buscAlfa::Seleccion(2, u"M"_s);
    alAbrirse([](QDialog *d) {
        auto *a = static_cast<buscAlfa *>(d);
        EXPECT_EQ(a->Lst->count(), 1);
        EXPECT_EQ(a->Lst->item(0)->text(), u"0000022  MORRO"_s);
        teclear(a->txEn, Qt::Key_Down);
        teclear(a->Lst, Qt::Key_Return);
    });
    EXPECT_EQ(buscAlfa::Seleccion(3, u"M"_s), 22);
}

// Follows EstadoImportacion: 1 with a file chosen, 2 reading, 3 asked to stop, 4 stopped, and 0
// when ready for another file.
TEST_F(Ventanas, ImportarSeDetieneEntreTicksYHazNoHaceNadaMientrasLee)
{
    const QString ruta = carpeta.ruta(u"ARTIC.plu"_s);
    {
        // The inner block closes the file, and so flushes it, before the import opens it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // More lines than one 20 ms tick reads.
        for (int c = 500; c < 30500; ++c) {
            // Padding the code keeps the lines equal in length: 500 becomes 0000500.
            QByteArray l = "020" + QByteArray::number(c).rightJustified(7, '0') +
                           "ARTICULO            2000100";
            l += QByteArray(24 * 6, '1') + "0101" + QByteArray(8, ' ');
            f.write(l + "\r\n");
        }
    }
    ImpPLU w;
    w.show();
    EXPECT_FALSE(w.Dirs->isHidden());
    EXPECT_EQ(w.mensaje->text(), u"Seleccione (DbClick) un fichero de la lista"_s);
    w.setCarpeta(carpeta.ruta(QString()));
    w.ElegirFichero(ruta);
    EXPECT_EQ(w.EstadoImportacion(), 1);
    EXPECT_FALSE(w.ListaFi->isEnabled());
    w.Haz->click();
    EXPECT_EQ(w.EstadoImportacion(), 2);
    // From here a tick runs only when the test calls it, so the count cannot grow between two
    // checks.
    w.Dispa->stop();
    w.Dispa_Timer();
    const QString cuenta = w.Conta->text();
    EXPECT_GT(cuenta.toInt(), 0);
    w.Haz->click(); // ignored while reading
    EXPECT_EQ(w.EstadoImportacion(), 2);
    w.Dispa->stop();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.EstadoImportacion(), 3);
    // Escape only asks for the stop: the message still speaks of reading, and neither Haz nor Alto
    // changes state 3. The next tick completes it.
    EXPECT_EQ(w.mensaje->text(), u"En proceso de lectura..."_s);
    w.Haz->click();
    w.Alto->click();
    EXPECT_EQ(w.EstadoImportacion(), 3);
    w.Dispa_Timer();
    EXPECT_EQ(w.EstadoImportacion(), 4);
    EXPECT_EQ(w.mensaje->text(), u"Proceso interrumpido por el usuario"_s);
    EXPECT_EQ(w.Conta->text(), cuenta);
    // The stopping tick read nothing more, and the lines counted before it stay stored.
    EXPECT_EQ(valor(u"SELECT count(*) FROM PLUSES WHERE CODPLU >= 500"_s).toInt(), cuenta.toInt());
    w.Haz->click();
    EXPECT_EQ(w.EstadoImportacion(), 0);
    EXPECT_TRUE(w.ListaFi->isEnabled());
}

} // namespace
