// The delivery-note editor driven by key scripts: the header, the pending
// row, the live storing of articles, quantities and costs, the arrows and
// Delete, the name search, saving and leaving.
#include "EdiUnAlb.h"
#include "Albaranes.h"
#include "Almacenes.h"
#include "BaseStock.h"
#include "CeldasRecortadas.h"
#include "CerrarHijoIf.h"
#include "ConLocale.h"
#include "Dialogos.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"
#include "Informe.h"
#include "RejillaStock.h"
#include "buscAlfa.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

class Abridor : public QWidget, public CerrarHijoIf
{
public:
    void cerrarHijo(QWidget *hijo) override { cerrados << hijo; }
    QList<QWidget *> cerrados;
};

class Editor : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        Almacenes::Crear();
        MAIN7401::DetectarSeparadorDecimal();
        GLOB740::ixMonedaNativa = 1; // the euro: two decimals
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU, CADA) VALUES "
                   "(1, 12, 'LOMO', 0)"_s);
        albs = std::make_unique<Albaranes>();
    }
    void TearDown() override
    {
        delete abridor; // closes what is left
        albs.reset();
        BaseStock::TearDown();
    }
    // Note num opened in an editor.
    EdiUnAlb *abrir(qint32 num)
    {
        auto a = albs->Albaran(num);
        EXPECT_TRUE(a);
        EdiUnAlb *v = EdiUnAlb::EditarEllo(0, 0, std::move(a), abridor);
        v->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(v, 2000));
        return v;
    }
    // A purchase note of supplier 7 with the lines (code, quantity, cost).
    qint32 nota(std::initializer_list<std::array<qint32, 3>> lineas)
    {
        auto a = albs->Nuevo(QDateTime(kHoy, QTime(0, 0)), 7, u"obs"_s);
        for (const auto &l : lineas)
            EXPECT_TRUE(a->NuevaLinea(1, l[0], l[1], l[2]));
        EXPECT_TRUE(a->UpdateLins());
        return a->Numero();
    }
    static void tecla(EdiUnAlb *v, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(v->txEd, k, m);
    }
    static void teclear(EdiUnAlb *v, const QString &t) { QTest::keyClicks(v->txEd, t); }

    ConLocale coma{kEspana};
    std::unique_ptr<Albaranes> albs;
    Abridor *abridor = new Abridor;
};

TEST_F(Editor, NotaSinLineasYCodigoDigitoADigito)
{
    EdiUnAlb *v = abrir(nota({}));
    EXPECT_EQ(v->windowTitle(), u"Albarán de compra Nº 000001"_s);
    EXPECT_EQ(v->PrvAlb->text(), u"0007"_s);
    EXPECT_FALSE(v->cabzTran->isVisibleTo(v));
    EXPECT_EQ(v->filas(), 1);
    EXPECT_EQ(v->celda(1, 1), u"001"_s);
    EXPECT_EQ(v->columnaEditada(), 2);
    EXPECT_TRUE(v->FilaPendiente());
    EXPECT_EQ(v->lbltot->text(), QString());

    // "1" is already article 1; "12" moves the line to article 12.
    teclear(v, u"1"_s);
    EXPECT_FALSE(v->FilaPendiente());
    EXPECT_EQ(v->nota().Linea(1).toList().at(1), 1);
    teclear(v, u"2"_s);
    EXPECT_EQ(v->nota().Linea(1).toList().at(1), 12);
    EXPECT_EQ(v->celda(1, 3), u"LOMO"_s);
    // 123 does not exist: the name goes, the note keeps 12.
    teclear(v, u"3"_s);
    EXPECT_EQ(v->celda(1, 3), QString());
    EXPECT_EQ(v->nota().Linea(1).toList().at(1), 12);
    teclear(v, u"x"_s); // refused by the column
    EXPECT_EQ(v->txEd->text(), u"123"_s);
    EXPECT_TRUE(v->HayCambios());
}

TEST_F(Editor, CabeceraDeTraspaso)
{
    auto a = albs->Nuevo(QDateTime(kHoy, QTime(0, 0)), 0, u"t"_s);
    a->setOrigen(2);
    EdiUnAlb *v = abrir(a->Numero());
    EXPECT_EQ(v->windowTitle(), u"Albarán de Transferencia Nº 000001"_s);
    EXPECT_EQ(v->AlmOrg->text(), u"Norte"_s);
    EXPECT_FALSE(v->cabzCpra->isVisibleTo(v));
    EXPECT_TRUE(v->cabzTran->isVisibleTo(v));
}

// Weight and unit columns, regional decimals, money in its smallest unit.
TEST_F(Editor, CantidadesYCostes)
{
    EdiUnAlb *v = abrir(nota({{10, 1500, 200}, {20, 3, 200}}));
    EXPECT_EQ(v->celda(1, 5), u"1,500"_s);
    EXPECT_EQ(v->celda(1, 4), QString());
    // Sections and PLU codes show whole in the grid's font.
    EXPECT_EQ(CeldasRecortadas(v->grd, {1, 2}), QStringList());
    EXPECT_EQ(v->celda(1, 7), GLOB740::FormatoPrecio(300, GLOB740::ixMonedaNativa));
    EXPECT_EQ(v->lbltot->text(), GLOB740::FormatoPrecio(900, GLOB740::ixMonedaNativa));
    // Under the amount column.
    const QRect importe = v->grd->visualRect(v->grd->model()->index(0, 7));
    EXPECT_EQ(v->lbltot->mapToGlobal(QPoint(0, 0)).x(),
              v->grd->viewport()->mapToGlobal(importe.topLeft()).x());
    EXPECT_EQ(v->lbltot->width(), v->grd->columnWidth(7));
    // On the weight row the units column takes nothing.
    tecla(v, Qt::Key_Return); // code -> weight
    EXPECT_EQ(v->columnaEditada(), 5);
    tecla(v, Qt::Key_Left);
    EXPECT_EQ(v->columnaEditada(), 4);
    teclear(v, u"7"_s);
    EXPECT_EQ(v->txEd->text(), QString());
    tecla(v, Qt::Key_Right);
    teclear(v, u"1,25"_s);
    EXPECT_EQ(v->nota().Cantidad(1), 1250);
    tecla(v, Qt::Key_Return); // -> cost
    EXPECT_EQ(v->columnaEditada(), 6);
    teclear(v, u"1,5"_s);
    EXPECT_EQ(v->nota().Coste(1), 150);
    // The unit row refuses weight keys.
    tecla(v, Qt::Key_Down);
    EXPECT_EQ(v->filaEditada(), 2);
    tecla(v, Qt::Key_Left); // cost -> weight
    teclear(v, u"5"_s);
    EXPECT_EQ(v->txEd->text(), QString());
}

TEST_F(Editor, FilaPendienteYFlechas)
{
    EdiUnAlb *v = abrir(nota({{30, 1000, 5}}));
    tecla(v, Qt::Key_Down); // on the last line: a pending row
    EXPECT_EQ(v->filas(), 2);
    EXPECT_EQ(v->celda(2, 1), u"001"_s);
    EXPECT_EQ(v->columnaEditada(), 2);
    // Right stops at the name column on a pending row.
    for (int k = 0; k < 4; ++k)
        tecla(v, Qt::Key_Right);
    EXPECT_EQ(v->columnaEditada(), 3);
    tecla(v, Qt::Key_Left);
    // An article already on the note: no line, no name; Enter stays.
    teclear(v, u"30"_s);
    EXPECT_TRUE(v->FilaPendiente());
    EXPECT_EQ(v->celda(2, 3), QString());
    tecla(v, Qt::Key_Return);
    EXPECT_EQ(v->columnaEditada(), 2);
    tecla(v, Qt::Key_Up); // no article typed: the row goes
    EXPECT_EQ(v->filas(), 1);
    EXPECT_FALSE(v->FilaPendiente());
    EXPECT_EQ(v->filaEditada(), 1);
    // On a line Right reaches the amount column.
    for (int k = 0; k < 8; ++k)
        tecla(v, Qt::Key_Right);
    EXPECT_EQ(v->columnaEditada(), 7);
}

TEST_F(Editor, CtrlSuprSobreLaUnicaLinea)
{
    EdiUnAlb *v = abrir(nota({{10, 1000, 5}}));
    tecla(v, Qt::Key_Delete); // text in the row: edits the text only
    EXPECT_EQ(v->nota().nLineas(), 1);
    tecla(v, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(v->nota().nLineas(), 1); // after the key event
    ASSERT_TRUE(QTest::qWaitFor([&] { return v->nota().nLineas() == 0; }, 2000));
    EXPECT_EQ(v->filas(), 1);
    EXPECT_TRUE(v->FilaPendiente());
    EXPECT_EQ(v->celda(1, 1), u"001"_s);
}

TEST_F(Editor, LetraEnElNombreAbreLaBusqueda)
{
    EdiUnAlb *v = abrir(nota({}));
    teclear(v, u"20"_s);
    tecla(v, Qt::Key_Right); // code -> name
    ASSERT_EQ(v->columnaEditada(), 3);
    teclear(v, u"7"_s); // a digit: ignored, no search
    // The search is answered once it shows, from its own event loop.
    QString texto;
    QPoint sitio;
    QTimer sondeo;
    sondeo.setInterval(5);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        buscAlfa *b = buscAlfa::Existente();
        if (!b || !b->isVisible())
            return;
        sondeo.stop();
        texto = b->txEn->text();
        sitio = b->pos();
        QTest::keyClick(b->txEn, Qt::Key_Return); // the one article: JAMON
    });
    sondeo.start();
    // Placed over the name cell, as it stands when the letter is typed.
    const QPoint celda =
        v->grd->viewport()->mapToGlobal(v->grd->visualRect(v->grd->model()->index(0, 3)).topLeft());
    teclear(v, u"j"_s);
    EXPECT_FALSE(sondeo.isActive());
    EXPECT_EQ(texto, u"j"_s);
    EXPECT_EQ(sitio, celda);
    EXPECT_EQ(v->nota().Linea(1).toList().at(1), 10);
    EXPECT_EQ(v->columnaEditada(), 5); // weighed: the weight column
}

TEST_F(Editor, GuardarRechazaFilasConDatosIncorrectos)
{
    const qint32 n = nota({{10, 1000, 5}, {11, 100, 5}, {20, 1, 5}, {30, 1, 5}, {2, 1, 5}});
    EdiUnAlb *v = abrir(n);
    // Row 2 moved to an article that does not exist, row 5 to one on row 1.
    tecla(v, Qt::Key_Down);
    teclear(v, u"99"_s);
    for (int k = 0; k < 3; ++k)
        tecla(v, Qt::Key_Down);
    teclear(v, u"10"_s);
    guion.responder(Dialogos::vbOK);
    v->Grabar->click();
    EXPECT_EQ(guion.textos(),
              QStringList{u"\"La(s) línea(s) 2, 5 contiene(n) datos incorrectos"_s});
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(filas(u"SELECT CODIGO FROM ALBA_LIN ORDER BY rowid"_s),
              (QStringList{u"10"_s, u"11"_s, u"20"_s, u"30"_s, u"2"_s}));
}

TEST_F(Editor, NotaAplicadaNoSeEscribe)
{
    const qint32 n = nota({{10, 1000, 5}, {11, 100, 5}, {20, 1, 5}});
    db.Execute(u"UPDATE ALBA_CAB SET stkADO = 1, Almacen = 1"_s);
    EdiUnAlb *v = abrir(n);
    EXPECT_EQ(v->columnaEditada(), 0); // read-only: no cell box
    guion.responder(Dialogos::vbOK);
    v->Grabar->click();
    EXPECT_EQ(guion.textos(),
              QStringList{u"\"La(s) línea(s) 1, 2, 3 contiene(n) datos incorrectos"_s});
    EXPECT_EQ(valor(u"SELECT count(*) FROM ALBA_LIN"_s).toInt(), 3);
}

TEST_F(Editor, GuardarYSalir)
{
    EdiUnAlb *v = abrir(nota({}));
    teclear(v, u"20"_s);
    tecla(v, Qt::Key_Return); // -> units
    teclear(v, u"4"_s);
    tecla(v, Qt::Key_Return); // -> cost
    teclear(v, u"2,5"_s);
    // The frame asks as Salida does: Cancel keeps the window and its changes.
    guion.responder(Dialogos::vbCancel);
    v->close();
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(abridor->cerrados.isEmpty());
    QPointer<EdiUnAlb> p(v);
    v->Grabar->click();
    EXPECT_EQ(filas(u"SELECT CODIGO, UNIDS, PESO, COSTE FROM ALBA_LIN"_s),
              QStringList{u"20|4|0|250"_s});
    ASSERT_EQ(abridor->cerrados.size(), 1);
    EXPECT_EQ(abridor->cerrados.first(), v);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 2000));
    EXPECT_EQ(guion.textos(), QStringList{u"Va a desechar los cambios efectuados:  ¿SEGURO?"_s});
}

// Printing shows the note as stored: edits not saved are not in it.
TEST_F(Editor, ImprimirMuestraLaNotaGuardada)
{
    std::shared_ptr<const DatosInforme> impreso;
    Informe::RegistrarVista([&](std::shared_ptr<const DatosInforme> d, const Informe &) {
        impreso = d;
        return true;
    });
    EdiUnAlb *v = abrir(nota({{10, 1500, 200}, {20, 3, 200}}));
    tecla(v, Qt::Key_Return); // -> weight
    teclear(v, u"9"_s);
    v->Imprimir->click();
    Informe::RegistrarVista({});
    ASSERT_TRUE(impreso);
    EXPECT_TRUE(guion.textos().isEmpty());
    ASSERT_EQ(impreso->filas.size(), 2);
    const int kilos = impreso->columna(u"KILOS"_s);
    const int importe = impreso->columna(u"IMPORTE"_s);
    EXPECT_EQ(impreso->filas[0].value(kilos).toDouble(), 1.5);
    EXPECT_EQ(impreso->filas[0].value(importe).toDouble(), 300.0);
    EXPECT_EQ(impreso->filas[1].value(importe).toDouble(), 600.0);
    EXPECT_EQ(impreso->formula(u"NmA"_s).toInt(), 1);
}

} // namespace
