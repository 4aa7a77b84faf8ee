// The scale-group editor on the group tree's database, driven as a user
// would: drops sent to the drawing's pictures, keys typed into the fields.
#include "EdiGrupo.h"
#include "BaseArbol.h"
#include "BrowGrupos.h"
#include "DBCombo.h"
#include "EditAlmIf.h"
#include "Glob740Ajustes.h"
#include "Glob740Textos.h"
#include "PiezasEdiGrupo.h"
#include "Utiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

class Editor : public BaseArbol
{
protected:
    void SetUp() override
    {
        BaseArbol::SetUp();
        if (HasFatalFailure())
            return;
        // The scale of group 20 as a stored scale of model 3 has it.
        Recordset rs = db.OpenRecordset(u"SELECT * FROM BZAS WHERE SUGPO = 20"_s);
        ASSERT_FALSE(rs.Eof());
        Balanza b;
        b.setTipo(3);
        b.Numero = 0;
        rs.Edit();
        b.GetValues(rs);
        rs.Update();
    }

    void TearDown() override
    {
        EditorGrupo::Registrar(EditorGrupo::Clase::Balanzas, {});
        EditAlmIf::RegistrarNuevo({});
        QList<QPointer<QWidget>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!w->parentWidget() && !qobject_cast<QMenu *>(w))
                ventanas << w;
        for (const QPointer<QWidget> &w : ventanas)
            delete w.data();
        BaseArbol::TearDown();
    }

    // An editor on stored group codigo, or on a new group for 0.
    EdiGrupo *abrir(int codigo = 0)
    {
        auto *e = new EdiGrupo;
        if (codigo)
            e->CargarGrupo(qint16(codigo));
        else
            e->GrupoDefault();
        e->Mostrar(nullptr);
        return e;
    }

    // A drag that enters the picture and is dropped on it.
    static void soltar(QWidget *destino, QMimeData *datos)
    {
        QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(destino, &entra);
        QDropEvent suelta(QPointF(5, 5), Qt::CopyAction, datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(destino, &suelta);
        delete datos;
    }

    // "slot:model" of every device, in slot order.
    static QString dispositivos(const EdiGrupo *e)
    {
        QStringList l;
        for (int i = 0; i < 10; ++i)
            if (const Balanza *b = e->Estado().BalanzaEn(i))
                l << u"%1:%2"_s.arg(i).arg(b->tipo());
        return l.join(u' ');
    }

    static void salir(QLineEdit *campo)
    {
        QFocusEvent fuera(QEvent::FocusOut);
        QApplication::sendEvent(campo, &fuera);
    }

    void insertarGrupo(int codigo, const QString &columnas, const QString &valores)
    {
        db.Execute(u"INSERT INTO GRUPOS (CODGPO, NOMGPO, SECCION, TIPO, %1) VALUES (%2, 'G', 1, 1, "
                   "%3)"_s.arg(columnas)
                       .arg(codigo)
                       .arg(valores));
    }
};

// What a step of a slot rule does: a drag from origen/indice dropped on a
// slot, the trash ("basura") or the clipboard icon ("clipbrd").
struct Paso
{
    QString origen;
    int indice;
    QString destino;
    int slot = 0;
};

TEST_F(Editor, ReglasDeLasCasillas)
{
    Balanza pegada;
    pegada.setTipo(2);
    pegada.CB_Fmato = u"CCCCCKIIIIII"_s;
    struct Caso
    {
        const char *nombre;
        int grupo; // 0 new
        QString portapapeles;
        QList<Paso> pasos;
        QString dispositivos;
        int tipo;
        QStringList mensajes;
    };
    const QString incompatibles = GLOB740::CargaTexto(10760);
    const QList<Caso> casos = {
        {"modelo 8 y luego 1",
         0,
         {},
         {{u"ico"_s, 8, u"bza"_s, 5}, {u"ico"_s, 1, u"bza"_s, 0}},
         u"5:8"_s,
         4,
         {incompatibles}},
        {"papelera y modelo 7", 20, {}, {{u"bza"_s, 0, u"basura"_s}}, {}, 1, {}},
        {"vacio tras papelera admite 7",
         20,
         {},
         {{u"bza"_s, 0, u"basura"_s}, {u"ico"_s, 7, u"bza"_s, 3}},
         u"3:7"_s,
         2,
         {}},
        {"copia de casilla",
         20,
         {},
         {{u"bza"_s, 0, u"bza"_s, 7}, {u"bza"_s, 7, u"bza"_s, 7}},
         u"0:3 7:3"_s,
         1,
         {}},
        {"casilla vacia no copia", 20, {}, {{u"bza"_s, 4, u"bza"_s, 6}}, u"0:3"_s, 1, {}},
        {"portapapeles ajeno", 20, u"hola"_s, {{u"clipbrd"_s, 0, u"bza"_s, 2}}, u"0:3"_s, 1, {}},
        {"cabecera sin fin de linea",
         20,
         Balanza::Cabecera,
         {{u"clipbrd"_s, 0, u"bza"_s, 2}},
         u"0:3"_s,
         1,
         {}},
        {"pegar balanza",
         20,
         pegada.Texto(),
         {{u"clipbrd"_s, 0, u"bza"_s, 4}},
         u"0:3 4:2"_s,
         1,
         {}},
        {"pegar en grupo vacio fija el tipo",
         0,
         [] {
             Balanza b;
             b.setTipo(7);
             return b.Texto();
         }(),
         {{u"clipbrd"_s, 0, u"bza"_s, 4}},
         u"4:7"_s,
         2,
         {}},
        {"texto de balanza rechazado",
         20,
         pegada.Texto() + u"||\r\nsobra"_s,
         {{u"clipbrd"_s, 0, u"bza"_s, 0}},
         u"0:3"_s,
         1,
         {GLOB740::CargaTexto(10769)}},
        {"papelera solo toma casillas", 20, {}, {{u"ico"_s, 3, u"basura"_s}}, u"0:3"_s, 1, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QApplication::clipboard()->setText(c.portapapeles);
        EdiGrupo *e = abrir(c.grupo);
        const qsizetype antes = guion.textos().size();
        for (const Paso &p : c.pasos) {
            QWidget *destino = p.destino == u"basura" ? static_cast<QWidget *>(e->basura)
                               : p.destino == u"clipbrd"
                                   ? static_cast<QWidget *>(e->clipbrd)
                                   : static_cast<QWidget *>(e->bza[std::size_t(p.slot)]);
            soltar(destino, e->DatosArrastre(p.origen, p.indice));
        }
        EXPECT_EQ(dispositivos(e), c.dispositivos);
        EXPECT_EQ(e->Estado().ElGrupo->tipo, c.tipo);
        EXPECT_EQ(guion.textos().mid(antes), c.mensajes);
        for (int i = 0; i < 10; ++i) {
            const Balanza *b = e->Estado().BalanzaEn(i);
            EXPECT_EQ(e->bza[std::size_t(i)]->Imagen, b ? b->tipo() : 0) << i;
            EXPECT_EQ(e->bza[std::size_t(i)]->arrastrable(), b != nullptr) << i;
            if (b) {
                EXPECT_EQ(b->Numero.toInt(), i);
            }
        }
        delete e;
    }
}

TEST_F(Editor, CopiarYPegarLlevanTodosLosAjustes)
{
    EdiGrupo *e = abrir(20);
    Balanza *origen = e->Estado().BalanzaEn(0);
    origen->CB_Fmato = u"CCCCCKIIIIII"_s;
    origen->setFormato(12, u"7"_s);
    soltar(e->bza[2], e->DatosArrastre(u"bza"_s, 0));
    ASSERT_TRUE(e->Estado().BalanzaEn(2));
    EXPECT_EQ(e->Estado().BalanzaEn(2)->Texto(), origen->Texto());

    // The scale dropped on the clipboard icon is pasted into another editor.
    soltar(e->clipbrd, e->DatosArrastre(u"bza"_s, 0));
    EXPECT_EQ(QApplication::clipboard()->text(), origen->Texto());
    EdiGrupo *otro = abrir(0);
    soltar(otro->bza[6], otro->DatosArrastre(u"clipbrd"_s, 0));
    ASSERT_TRUE(otro->Estado().BalanzaEn(6));
    EXPECT_EQ(otro->Estado().BalanzaEn(6)->Texto(), origen->Texto());
}

TEST_F(Editor, SoloTomaArrastresDeSiMismo)
{
    EdiGrupo *e = abrir(20);
    EdiGrupo *otro = abrir(0);
    soltar(e->bza[3], otro->DatosArrastre(u"ico"_s, 1));
    soltar(e->basura, otro->DatosArrastre(u"bza"_s, 0));
    auto *texto = new QMimeData;
    texto->setText(u"ico 1"_s);
    soltar(e->bza[3], texto);
    EXPECT_EQ(dispositivos(e), u"0:3"_s);
}

TEST_F(Editor, PonerOQuitarBalanzasEsUnCambio)
{
    // Every area goes with a scale put into a slot; a removal only asks.
    EdiGrupo *e = abrir(20);
    EXPECT_FALSE(e->Estado().HayCambios);
    soltar(e->bza[1], e->DatosArrastre(u"ico"_s, 1));
    const EdicionGrupo &s = e->Estado();
    EXPECT_TRUE(s.HayCambios && s.CambioPLUs && s.CambioTeclados && s.CambioTicket &&
                s.CambioOpciones && s.CambioBalanzas && s.CambioEtiquetas);

    EdiGrupo *f = abrir(20);
    soltar(f->basura, f->DatosArrastre(u"bza"_s, 0));
    EXPECT_TRUE(f->Estado().HayCambios);
    EXPECT_FALSE(f->Estado().CambioBalanzas);

    // Closing asks before the scale is lost; Cancel keeps the window.
    QPointer<EdiGrupo> vivo(e);
    guion.responder(Dialogos::vbCancel);
    EXPECT_FALSE(e->close());
    EXPECT_EQ(guion.textos().last(), GLOB740::CargaTexto(10006));
    EXPECT_TRUE(e->isVisible());
    guion.responder(Dialogos::vbOK);
    EXPECT_TRUE(e->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vivo);
}

TEST_F(Editor, CableYMenuDeLaCasilla)
{
    EdiGrupo *e = abrir();
    EXPECT_EQ(e->windowTitle(), GLOB740::CargaTexto(4000));
    EXPECT_EQ(e->bza[9]->toolTip(), GLOB740::CargaTexto(3945));
    EXPECT_EQ(e->cable232->Y1(), 480 + 192);
    soltar(e->bza[0], e->DatosArrastre(u"ico"_s, 3));
    EXPECT_EQ(e->cable232->Y1(), 480 + 432);
    soltar(e->bza[0], e->DatosArrastre(u"ico"_s, 5));
    EXPECT_EQ(e->cable232->Y1(), 480 + 192);
    soltar(e->bza[0], e->DatosArrastre(u"ico"_s, 1));
    soltar(e->bza[0], e->DatosArrastre(u"ico"_s, 4)); // its own height is open: the cable stays
    EXPECT_EQ(e->cable232->Y1(), 480 + 432);
    soltar(e->basura, e->DatosArrastre(u"bza"_s, 0));
    EXPECT_EQ(e->cable232->Y1(), 480 + 192);

    // The right button on an empty slot offers only to paste.
    QTest::mousePress(e->bza[7], Qt::RightButton);
    EXPECT_EQ(e->BzaSeleccionada(), 7);
    EXPECT_TRUE(e->MnBalanza->isVisible());
    QStringList visibles;
    for (QAction *a : e->MnBalanza->actions())
        if (a->isVisible())
            visibles << a->objectName();
    EXPECT_EQ(visibles, (QStringList{u"MnPeg"_s, u"MnSepa2"_s}));
    e->MnBalanza->hide();

    // A slot with a device shows the whole menu.
    soltar(e->bza[2], e->DatosArrastre(u"ico"_s, 2));
    QTest::mousePress(e->bza[2], Qt::RightButton);
    EXPECT_EQ(e->BzaSeleccionada(), 2);
    EXPECT_TRUE(e->MnTec->isVisible() && e->MnCop->isVisible() && e->MnOpc->isVisible());
    e->MnBalanza->hide();
}

TEST_F(Editor, MuestraComunicacionYBaudios)
{
    insertarGrupo(30, u"REMOTO, CANAL, BAUDIOS"_s, u"2, 3, 2400"_s);
    insertarGrupo(31, u"REMOTO, TELEF, BAUDIOS"_s, u"4, 'ENLACE', 14400"_s);
    insertarGrupo(32, u"REMOTO, TELEF, BAUDIOS"_s, u"1, '555 123', 0"_s);
    struct Caso
    {
        int grupo;
        QString baudios;
        bool telf;
        QString texto;
        bool com;
        QString canal;
        QLabel *EdiGrupo::*dibujo;
        QAction *EdiGrupo::*entrada;
    };
    for (const Caso &c : {
             Caso{30, u"2400"_s, false, {}, true, u"COM3"_s, &EdiGrupo::imgOrd, &EdiGrupo::MnCom},
             Caso{31,
                  {},
                  true,
                  u"ENLACE"_s,
                  false,
                  u"COM1"_s,
                  &EdiGrupo::imgACT,
                  &EdiGrupo::MnACTVX},
             Caso{
                 32, {}, true, u"555 123"_s, false, u"COM1"_s, &EdiGrupo::imgMdm, &EdiGrupo::MnMdm},
         }) {
        SCOPED_TRACE(c.grupo);
        EdiGrupo *e = abrir(c.grupo);
        EXPECT_EQ(e->lstBaud->currentText(), c.baudios);
        EXPECT_EQ(e->txTelf->isVisibleTo(e), c.telf);
        EXPECT_EQ(e->txTelf->text(), c.texto);
        EXPECT_EQ(e->lstCOM->isVisibleTo(e), c.com);
        EXPECT_EQ(e->lstCOM->currentText(), c.canal);
        for (QLabel *m : {e->ImgNul, e->imgMdm, e->imgOrd, e->imgTCP, e->imgACT})
            EXPECT_EQ(m->isVisibleTo(e), m == e->*c.dibujo) << m->objectName().toStdString();
        for (QAction *a : e->MnAcceso->actions())
            if (a->objectName() != u"MnRs485") {
                EXPECT_EQ(a->isChecked(), a == e->*c.entrada) << a->objectName().toStdString();
            }
        EXPECT_FALSE(e->Estado().HayCambios);
        delete e;
    }
}

TEST_F(Editor, CodigosPropuestosYGrupoDesconocido)
{
    EXPECT_EQ(abrir()->txCod->text(), u"0021"_s);
    db.Execute(u"DELETE FROM BZAS"_s);
    db.Execute(u"DELETE FROM Sesiones"_s);
    db.Execute(u"DELETE FROM GRUPOS"_s);
    EXPECT_EQ(abrir()->txCod->text(), u"0001"_s);
    for (int c : {3, 12, 7})
        insertarGrupo(c, u"REMOTO"_s, u"0"_s);
    EdiGrupo *nuevo = abrir();
    EXPECT_EQ(nuevo->txCod->text(), u"0013"_s);
    EXPECT_FALSE(nuevo->Estado().CodigoOriginal.isValid());
    EXPECT_FALSE(nuevo->Estado().HayCambios);
    EXPECT_FALSE(nuevo->TotalesSinAbrir());

    EdiGrupo *e = abrir(77);
    EXPECT_EQ(e->txCod->text(), u"0000"_s);
    EXPECT_EQ(e->txNombre(), QString());
    EXPECT_FALSE(e->Estado().CodigoOriginal.isValid());
    EXPECT_EQ(dispositivos(e), QString());
    EXPECT_FALSE(e->Estado().HayCambios);
    EXPECT_TRUE(abrir(12)->TotalesSinAbrir());
}

TEST_F(Editor, TeclasDeLosCampos)
{
    EdiGrupo *e = abrir(20);
    e->txCod->clear();
    QTest::keyClicks(e->txCod, u"1a2-"_s);
    EXPECT_EQ(e->txCod->text(), u"12"_s);
    salir(e->txCod);
    EXPECT_EQ(e->txCod->text(), u"0012"_s);
    QTest::keyClick(e->txCod, Qt::Key_Backspace);
    EXPECT_EQ(e->txCod->text(), u"001"_s);

    e->txAddr->setText(u"1"_s);
    e->txAddr->end(false);
    QTest::keyClick(e->txAddr, '6');
    EXPECT_EQ(e->txAddr->text(), u"1"_s);
    QTest::keyClick(e->txAddr, 'x');
    EXPECT_EQ(e->txAddr->text(), u"1"_s);
    QTest::keyClick(e->txAddr, '5');
    EXPECT_EQ(e->txAddr->text(), u"15"_s);
    EXPECT_EQ(e->Estado().ElGrupo->NumGpo, 15);
    // With "15" all selected a "9" replaces it.
    e->txAddr->selectAll();
    QTest::keyClick(e->txAddr, '9');
    EXPECT_EQ(e->txAddr->text(), u"9"_s);

    e->txTfa->selectAll();
    QTest::keyClick(e->txTfa, '8');
    QTest::keyClick(e->txTfa, '7');
    EXPECT_EQ(e->txTfa->text(), u"7"_s);
}

TEST_F(Editor, TarifaYSeccion)
{
    db.Execute(u"UPDATE GRUPOS SET TARIFA = 2 WHERE CODGPO = 20"_s);
    EdiGrupo *e = abrir(20);
    EXPECT_EQ(e->txTfa->text(), u"2"_s);
    EXPECT_FALSE(e->Estado().CambioPLUs);
    e->txTfa->selectAll();
    QTest::keyClick(e->txTfa, '3');
    EXPECT_EQ(e->Estado().ElGrupo->tarifa, 3);
    e->txTfa->selectAll();
    QTest::keyClick(e->txTfa, '2');
    EXPECT_EQ(e->Estado().ElGrupo->tarifa, 2);
    EXPECT_TRUE(e->Estado().CambioPLUs);

    EXPECT_EQ(e->LstSec->BoundText(), u"9"_s);
    EXPECT_EQ(e->LstSec->currentText(), u"Panaderia"_s);
    e->ClearCambios();
    e->LstSec->setCurrentIndex(1);
    emit e->LstSec->activated(1);
    EXPECT_EQ(e->Estado().ElGrupo->seccion, 4);
    EXPECT_TRUE(e->Estado().HayCambios);

    // The tree's section for a new group becomes the group's.
    EdiGrupo *n = abrir();
    n->setLstSecBoundText(u"004"_s);
    EXPECT_EQ(n->LstSec->currentText(), u"Fruteria"_s);
    EXPECT_EQ(n->Estado().ElGrupo->seccion, 4);
}

TEST_F(Editor, Almacenes)
{
    db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (3, 'Central')"_s);
    db.Execute(u"UPDATE GRUPOS SET Almacen = 3 WHERE CODGPO = 20"_s);
    EdiGrupo *e = abrir(20);
    EXPECT_EQ(e->LstAlm->currentText(), u"03  Central"_s);
    EXPECT_EQ(e->Estado().ElGrupo->Almacen, 3);

    // Without the warehouse dialog the button does nothing.
    QTest::mouseClick(e->NvoAlm, Qt::LeftButton);
    EXPECT_FALSE(e->Estado().HayCambios);

    EditAlmIf::RegistrarNuevo([this](QWidget *, int &codigo) {
        db.Execute(u"INSERT INTO ALMACEN (CODALM, NOMALM) VALUES (7, 'Norte')"_s);
        codigo = 7;
        return true;
    });
    QTest::mouseClick(e->NvoAlm, Qt::LeftButton);
    EXPECT_EQ(e->LstAlm->currentText(), u"07  Norte"_s);
    EXPECT_EQ(e->Estado().ElGrupo->Almacen, 7);
    EXPECT_TRUE(e->Estado().HayCambios);
}

TEST_F(Editor, ModosYRS485)
{
    insertarGrupo(33, u"REMOTO, TELEF, ADDR"_s, u"3, '10.0.0.5:4001', 0"_s);
    EdiGrupo *e = abrir(33);
    EXPECT_FALSE(e->txAddr->isVisibleTo(e));
    EXPECT_FALSE(e->MnRs485->isChecked());
    e->MnMdm->trigger();
    EXPECT_EQ(e->Estado().ElGrupo->ModoAcc, 1);
    EXPECT_EQ(e->Estado().ElGrupo->Acceso.toString(), u"10.0.0.5:4001"_s);
    EXPECT_EQ(e->txTelf->text(), u"10.0.0.5:4001"_s);
    EXPECT_TRUE(e->imgMdm->isVisibleTo(e));
    EXPECT_TRUE(e->Estado().HayCambios);

    // Any button on the mode picture opens the communication menu.
    QTest::mousePress(e->imgMdm, Qt::RightButton);
    EXPECT_TRUE(e->MnAcceso->isVisible());
    e->MnAcceso->hide();

    e->MnCom->trigger();
    e->lstCOM->setCurrentIndex(3);
    emit e->lstCOM->activated(3);
    EXPECT_EQ(e->Estado().ElGrupo->ModoAcc, 2);
    EXPECT_EQ(e->Estado().ElGrupo->Acceso.toInt(), 4);
    e->MnNoCom->trigger();
    EXPECT_EQ(e->Estado().ElGrupo->ModoAcc, 0);
    EXPECT_FALSE(e->Estado().ElGrupo->Acceso.isValid());

    e->ClearCambios();
    e->MnRs485->trigger();
    EXPECT_EQ(e->txAddr->text(), u"1"_s);
    EXPECT_EQ(e->Estado().ElGrupo->NumGpo, 1);
    EXPECT_TRUE(e->txAddr->isVisibleTo(e) && e->rs485->isVisibleTo(e));
    e->MnRs485->trigger();
    EXPECT_EQ(e->txAddr->text(), QString());
    EXPECT_EQ(e->Estado().ElGrupo->NumGpo, 0);
    EXPECT_FALSE(e->txAddr->isVisibleTo(e));
    EXPECT_FALSE(e->Estado().HayCambios);

    // A first device of the 4TM line hides the RS-485 entry and the
    // entries that line has no dialog for.
    EdiGrupo *k = abrir();
    soltar(k->bza[0], k->DatosArrastre(u"ico"_s, 7));
    EXPECT_FALSE(k->MnRs485->isVisible());
    EXPECT_FALSE(k->MnPub->isEnabled() || k->MnOpc->isEnabled() || k->MnCas->isEnabled());
    EXPECT_TRUE(k->MnRs485->isChecked());
    EXPECT_EQ(k->txAddr->text(), u"1"_s);
}

TEST_F(Editor, LoQueInformanLasVentanasDeOpciones)
{
    EdiGrupo *e = abrir(20);
    e->QuitarHijo(nullptr, false);
    EXPECT_FALSE(e->Estado().HayCambios || e->Estado().CambioOpciones);
    e->QuitarHijo(nullptr, true);
    const EdicionGrupo &s = e->Estado();
    EXPECT_TRUE(s.HayCambios && s.CambioOpciones);
    EXPECT_FALSE(s.CambioPLUs || s.CambioTeclados || s.CambioTicket || s.CambioBalanzas ||
                 s.CambioEtiquetas);
    e->ClearCambios();
    EXPECT_FALSE(s.HayCambios);
    EXPECT_TRUE(s.CambioOpciones);

    e->campoNombre->setText(u"Pesaje norte"_s);
    EXPECT_EQ(e->txNombre(), u"Pesaje norte"_s);
    EXPECT_EQ(e->LasBzasTop(), e->LasBzas->mapTo(e, QPoint()).y() + e->geometry().y() - e->Top());
}

TEST_F(Editor, EnvioMarcadoSegunElAjuste)
{
    GLOB740::EnviarGrupos = 2;
    EdiGrupo *e = abrir(20);
    EXPECT_FALSE(e->MnEnvio[0]->isChecked() || e->MnEnvio[1]->isChecked());
    EXPECT_TRUE(e->MnEnvio[2]->isChecked());
}

TEST_F(Editor, FalloDeLaBaseAlCargar)
{
    // The database path names a folder: nothing can be read.
    GLOB740::RutaBD = carpeta.ruta(u"carpeta"_s);
    ASSERT_TRUE(QDir().mkpath(GLOB740::RutaBD));
    QPointer<EdiGrupo> e = abrir(20);
    EXPECT_FALSE(guion.textos().isEmpty());
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
}

TEST_F(Editor, AbiertoDesdeElArbol)
{
    EdiGrupo::Registrar();
    auto *b = BrowGrupos::Abrir(nullptr, true, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b));
    b->Arbol->setCurrentItem(b->Nodo(u"G0020"_s));
    b->AbrirGrupo(false);
    b->Arbol->setCurrentItem(b->Nodo(u"S004"_s));
    b->AbrirGrupo(true);
    QList<EdiGrupo *> editores = b->findChildren<EdiGrupo *>();
    ASSERT_EQ(editores.size(), 2);
    std::sort(editores.begin(), editores.end(), [](EdiGrupo *x, EdiGrupo *y) {
        return x->txCod->text() < y->txCod->text();
    });
    EXPECT_EQ(editores[0]->txCod->text(), u"0020"_s);
    EXPECT_EQ(dispositivos(editores[0]), u"0:3"_s);
    EXPECT_EQ(editores[1]->txCod->text(), u"0021"_s);
    EXPECT_EQ(editores[1]->Estado().ElGrupo->seccion, 4);
    EXPECT_FALSE(editores[1]->Estado().HayCambios);
    for (EdiGrupo *e : editores)
        EXPECT_TRUE(e->close());
}

} // namespace
