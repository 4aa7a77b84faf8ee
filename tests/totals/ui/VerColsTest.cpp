// The period totals viewers offscreen: the grid over the view with its
// columns by kind, the sums in either currency, the section and group
// filters, the range boxes, the kind list, printing each kind's report to
// a PDF, and the operator-per-hour twin with its operator list.

#include "BaseTotales.h"

#include "CeldasRecortadas.h"
#include "Conversiones.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Informe.h"
#include "NavegadorRegistros.h"
#include "TextoPDF.h"
#include "Totales.h"
#include "UtilesVentana.h"
#include "V_ColOpH.h"
#include "VerCols.h"
#include "VerTot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 kPeriodo = 5;

class Visores : public BaseTotales
{
protected:
    void SetUp() override
    {
        BaseTotales::SetUp();
        GLOB740::ixMonedaNativa = 0;
        GLOB740::ixMonedaPreferente = 0;
        GLOB740::DecimalesNacional = 0;
        GLOB740::CambioEuro = 166.386f;
        periodo(kPeriodo, 1, dia(2024, 3, 11), dia(2024, 3, 11, 23, 59, 59));
        periodo(6, 1, dia(2024, 3, 12), dia(2024, 3, 12, 23, 59, 59));
        db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU) VALUES (1, 40000, 'PERA'), "
                   "(1, 45000, 'MANZANA'), (1, 12, 'UVA'), (2, 60000, 'JAMON')"_s);
        fila(u"TOTPLU"_s, kPeriodo, 1, 12, 3, 1500, 1201, 10);
        fila(u"TOTPLU"_s, kPeriodo, 1, 40000, 2, 2250, 999, 0);
        fila(u"TOTPLU"_s, kPeriodo, 1, 45000, 1, 0, 3333, 33);
        fila(u"TOTPLU"_s, kPeriodo, 2, 60000, 4, 800, 20000, 100);
        fila(u"TOTPLU"_s, 6, 1, 12, 9, 9, 9, 9); // another period
        fila(u"TOTGRT"_s, kPeriodo, 1, 1, 6, 3750, 5533, 43);
        fila(u"TOTHOR"_s, kPeriodo, 1, 9, 6, 3750, 5533, 43);
        fila(u"TOTOPE"_s, kPeriodo, 1, 3, 6, 3750, 5533, 43);
        fila(u"TOTDEP"_s, kPeriodo, 2, 35, 4, 800, 20000, 100);
    }

    std::unique_ptr<VerCols> abrir(int tipo)
    {
        auto v = std::make_unique<VerCols>();
        v->UpdateCaption(1, dia(2024, 3, 11), dia(2024, 3, 11, 23, 59, 59), u"Lunes"_s);
        v->IntvHandle(tipo, kPeriodo);
        return v;
    }

    static QStringList codigos(VisorTotales &v, int columna = 2)
    {
        QStringList c;
        for (int r = 0; r < v.DataTot->rowCount(); ++r)
            c << v.DataTot->index(r, columna).data().toString();
        return c;
    }

    static bool oculta(VisorTotales &v, int columna) { return v.Grid->isColumnHidden(columna); }

    // No cell, title or sum cut, and the window's frame no wider than the
    // screen's free area, as wide as its columns when they fit there.
    static void revisarAnchos(VisorTotales &v)
    {
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        ASSERT_GT(v.DataTot->rowCount(), 0);
        EXPECT_EQ(CeldasRecortadas(v.Grid), QStringList());
        const QHeaderView *h = v.Grid->horizontalHeader();
        int columnas = 0;
        for (int c = 0; c < v.DataTot->columnCount(); ++c) {
            if (oculta(v, c))
                continue;
            columnas += v.Grid->columnWidth(c);
            EXPECT_LE(Utiles::AnchoColumna(h, c, 0), v.Grid->columnWidth(c)) << c;
        }
        for (QLabel *suma : v.Sumas)
            EXPECT_LE(suma->fontMetrics().horizontalAdvance(suma->text()),
                      suma->contentsRect().width())
                << suma->text().toStdString();
        const QRect libre = v.screen()->availableGeometry();
        const QMargins marco = Utiles::MarcoVentana(&v);
        const QRect ventana = v.geometry().marginsAdded(marco);
        EXPECT_LE(ventana.width(), libre.width());
        if (v.Grid->viewport()->width() < columnas) {
            // Only on a screen too narrow, and the grid scrolls there.
            EXPECT_EQ(ventana.width(), libre.width());
            EXPECT_GT(v.Grid->horizontalScrollBar()->maximum(), 0);
        }
    }
};

TEST_F(Visores, ColumnasPorTipo)
{
    const struct
    {
        int tipo;
        bool codigo, nombre;
        QString titulo, primero;
    } casos[] = {
        {16, true, true, u"Código"_s, u"0000012"_s},
        {17, false, true, u"Código"_s, u"0001"_s},
        {18, true, true, u"Código"_s, u"0003"_s},
        {20, true, false, u"Hora"_s, u"09"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto v = abrir(c.tipo);
        EXPECT_EQ(v->Shape->isVisibleTo(v.get()), c.tipo == 16);
        EXPECT_EQ(oculta(*v, 2), !c.codigo);
        EXPECT_EQ(oculta(*v, 3), !c.nombre);
        EXPECT_EQ(v->DataTot->headerData(2, Qt::Horizontal).toString(), c.titulo);
        EXPECT_EQ(codigos(*v).value(0), c.primero);
        EXPECT_EQ(v->ListaMis->currentIndex(), c.tipo - 16);
    }
    auto v = abrir(16);
    EXPECT_EQ(v->windowTitle(), u"Totalización: Lunes"_s);
    // The other period's row is not there; weights in kilograms.
    EXPECT_EQ(v->DataTot->rowCount(), 4);
    EXPECT_EQ(v->DataTot->index(0, 5).data().toString(), Conversiones::Format(1.5, u"#,##0.000"_s));
}

TEST_F(Visores, SumasIgualesALaSumaDirectaEnAmbasMonedas)
{
    for (int nativa : {0, 1}) {
        GLOB740::ixMonedaNativa = quint8(nativa);
        auto v = abrir(16);
        v->show();
        for (int moneda : {0, 1}) {
            SCOPED_TRACE(nativa * 10 + moneda);
            v->OpcionMoneda[moneda]->click();
            const double f = GLOB740::FactorPrecio(moneda);
            EXPECT_DOUBLE_EQ(f,
                             nativa == 0 ? (moneda == 0 ? 1.0 : double(166.386f))
                                         : (moneda == 1 ? 100.0 : 100.0 / double(166.386f)));
            const QString m = GLOB740::MascaraMoneda(moneda);
            EXPECT_EQ(v->Sumas[0]->text(), u"10"_s);
            EXPECT_EQ(v->Sumas[1]->text(), Conversiones::Format(4.55, u"#,##0.000"_s));
            EXPECT_EQ(
                v->Sumas[2]->text(),
                Conversiones::Format(
                    valor(u"SELECT SUM(IMP) FROM TOTPLU WHERE LINK = 5"_s).toDouble() / f, m));
            EXPECT_EQ(v->Sumas[3]->text(), Conversiones::Format(143 / f, m));
            EXPECT_EQ(v->DataTot->index(0, 6).data().toString(), Conversiones::Format(1201 / f, m));
            // The flag of the shown currency is in front.
            EXPECT_EQ(v->bande[moneda]->parentWidget()->children().last(), v->bande[moneda]);
        }
        // A double click on the flag in front selects the other currency.
        QMouseEvent doble(QEvent::MouseButtonDblClick,
                          QPointF(2, 2),
                          QPointF(2, 2),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(v->bande[1], &doble);
        EXPECT_TRUE(v->OpcionMoneda[0]->isChecked());
        EXPECT_EQ(v->Moneda(), 0);
    }
}

TEST_F(Visores, SeccionYGrupo)
{
    auto v = abrir(16);
    EXPECT_FALSE(oculta(*v, 0));
    EXPECT_EQ(v->DataTot->rowCount(), 4);
    // Unchecking "all sections": the section column goes and the section
    // the navigator stands on (the first) is the condition.
    v->AllSec->click();
    EXPECT_TRUE(oculta(*v, 0));
    EXPECT_TRUE(v->dbSec->isVisibleTo(v.get()));
    EXPECT_EQ(codigos(*v), (QStringList{u"0000012"_s, u"0040000"_s, u"0045000"_s}));
    v->dbSec->MoveNext();
    EXPECT_EQ(v->dbSec->Caption(), u"002   Charcutería"_s);
    EXPECT_EQ(codigos(*v), QStringList{u"0060000"_s});
    // The group navigator offers the section's groups.
    v->AllGrp->click();
    EXPECT_TRUE(oculta(*v, 1));
    EXPECT_EQ(v->DbGrp->Caption(), u"0002   CAJAS"_s);
    EXPECT_EQ(codigos(*v), QStringList{u"0060000"_s});
    v->AllSec->click();
    EXPECT_FALSE(oculta(*v, 0));
    EXPECT_EQ(codigos(*v), QStringList{u"0060000"_s});
    v->AllGrp->click();
    EXPECT_EQ(v->DataTot->rowCount(), 4);
}

TEST_F(Visores, GrupoSinFilaNoCondiciona)
{
    db.Execute(u"INSERT INTO SECCS (NMSECC, NOMSEC) VALUES (3, 'VACIA')"_s);
    auto v = abrir(16);
    v->AllSec->click();
    v->AllGrp->click();
    v->dbSec->MoveLast();
    EXPECT_EQ(v->DbGrp->Caption(), QString());
    EXPECT_EQ(v->DbGrp->Texto->palette().color(QPalette::Window),
              v->palette().color(QPalette::Button));
    // Section 3 has no rows; with no group there is no group condition.
    EXPECT_EQ(v->DataTot->rowCount(), 0);
    for (QLabel *s : v->Sumas)
        EXPECT_FALSE(s->isVisibleTo(v.get()));
}

TEST_F(Visores, CajasDelRango)
{
    auto v = abrir(16);
    v->AllGrp->click(); // the range counts while there is a current group
    ASSERT_EQ(v->DataTot->rowCount(), 3);
    // 12 typed in the from box and the focus to the to box: rewritten,
    // not reloaded.
    v->desde->setText(u"12"_s);
    Q_EMIT v->desde->textEdited(u"12"_s);
    v->desde_LostFocus(v->hasta);
    EXPECT_EQ(v->desde->text(), u"0000012"_s);
    EXPECT_EQ(v->DataTot->rowCount(), 3);
    v->hasta->setText(u"40000"_s);
    Q_EMIT v->hasta->textEdited(u"40000"_s);
    v->hasta_LostFocus(v->Grid);
    EXPECT_EQ(v->hasta->text(), u"0040000"_s);
    EXPECT_EQ(codigos(*v), (QStringList{u"0000012"_s, u"0040000"_s}));
    // From greater than to: nothing, and no sums.
    v->desde->setText(u"50000"_s);
    Q_EMIT v->desde->textEdited(u"50000"_s);
    v->desde_LostFocus(v->Grid);
    EXPECT_EQ(v->DataTot->rowCount(), 0);
    EXPECT_FALSE(v->Sumas[0]->isVisibleTo(v.get()));
    // Not a number: emptied, no condition.
    v->desde->setText(u"x1"_s);
    Q_EMIT v->desde->textEdited(u"x1"_s);
    v->desde_LostFocus(v->Grid);
    EXPECT_EQ(v->desde->text(), QString());
    EXPECT_EQ(v->DataTot->rowCount(), 2);
    // Changing the kind empties the boxes and hides them.
    v->ListaMis->setCurrentIndex(3);
    v->ListaMis_Click();
    EXPECT_EQ(v->TipoTotal(), 19);
    EXPECT_EQ(v->hasta->text(), QString());
    EXPECT_FALSE(v->Shape->isVisibleTo(v.get()));
}

TEST_F(Visores, CierreAvisaAlNavegador)
{
    struct Padre : QWidget, PadreVisores
    {
        QList<qint32> descargados;
        void Descargo(qint32 &l) override { descargados << l; }
    } padre;
    auto v = abrir(17);
    v->Padre(&padre);
    v->close();
    EXPECT_EQ(padre.descargados, QList<qint32>{kPeriodo});
}

TEST_F(Visores, ImprimirCadaTipo)
{
    const struct
    {
        int tipo;
        int bloque;
        QString linea; // a total line of the report
    } casos[] = {
        {16, 216, u"TOTAL 10"_s},
        {17, 212, u"TOTAL 6"_s},
        {18, 214, u"TOTAL 6"_s},
        {19, 211, u"TOTAL 4"_s},
        {20, 213, u"Neto "_s + Conversiones::Format(5490.0, u"#,##0.00"_s)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto v = abrir(c.tipo);
        v->rep.Destination = Informe::Fichero;
        v->rep.PrintFileName = carpeta.ruta(u"tt%1.pdf"_s.arg(c.tipo));
        v->Imprimir();
        EXPECT_EQ(v->rep.Tag, QString::number(c.bloque));
        EXPECT_EQ(v->rep.SelectionFormula, u"{%1.LINK}= 5"_s.arg(GESTTOT::ConsultaTotal(c.tipo)));
        EXPECT_EQ(v->rep.Formulas(2), u"IvDesc= 'Lunes'"_s);
        const QString texto = TextoPDF(v->rep.PrintFileName);
        EXPECT_TRUE(texto.contains(GLOB740::CargaTexto(c.bloque * 100))) << texto.toStdString();
        const QStringList lineas = LineasTexto(texto);
        EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&](const QString &l) {
            return l.startsWith(c.linea);
        })) << texto.toStdString();
    }
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(u'\n').toStdString();
}

TEST_F(Visores, ImprimirRangoYDepartamentos)
{
    auto v = abrir(16);
    v->AllGrp->click();
    v->desde->setText(u"0040000"_s);
    v->hasta->setText(u"0050000"_s);
    v->rep.Destination = Informe::Fichero;
    v->rep.PrintFileName = carpeta.ruta(u"rango.pdf"_s);
    v->Imprimir();
    EXPECT_EQ(v->rep.Formulas(5), u"desde=40000"_s);
    EXPECT_EQ(v->rep.Formulas(6), u"hasta=50000"_s);
    EXPECT_EQ(v->rep.SelectionFormula, u"{QNTPLU.LINK}= 5 AND {QNTPLU.GRUPO}= 1"_s);
    const QString texto = TextoPDF(v->rep.PrintFileName);
    EXPECT_TRUE(texto.contains(u"PERA"_s));
    EXPECT_FALSE(texto.contains(u"UVA"_s));

    // Department 35 of the cash-register group prints its own rate, a quote
    // in the description cannot break the report.
    // (A database whose groups keep the VAT types of departments 21 to 40.)
    for (int n = 21; n <= 40; ++n)
        db.Execute(u"ALTER TABLE GRUPOS ADD COLUMN IVD%1 TINYINT"_s.arg(n));
    db.Execute(u"UPDATE GRUPOS SET IVD35 = 2, IVA02 = 750 WHERE CODGPO = 2"_s);
    auto d = abrir(19);
    d->UpdateCaption(1, dia(2024, 3, 11), dia(2024, 3, 11), u"O'Brien"_s);
    d->rep.Destination = Informe::Fichero;
    d->rep.PrintFileName = carpeta.ruta(u"dep.pdf"_s);
    d->Imprimir();
    const QString dep = TextoPDF(d->rep.PrintFileName);
    EXPECT_TRUE(dep.contains(u"7.5 %"_s)) << dep.toStdString();
    EXPECT_TRUE(dep.contains(u"O'Brien"_s));
}

// The words of a report's text, so an amount is found whole ("2,50" is not
// found in "12,50").
QSet<QString> palabras(const QString &texto)
{
    QSet<QString> r;
    for (const QString &l : LineasTexto(texto))
        for (const QString &p : l.split(u' ', Qt::SkipEmptyParts))
            r.insert(p);
    return r;
}

// With amounts stored in cents, every amount and discount of the listing and
// its sums are the viewer's, to the cent, in each kind's report.
TEST_F(Visores, ListadoConCentimosComoElVisor)
{
    GLOB740::ixMonedaNativa = 1;
    GLOB740::ixMonedaPreferente = 1;
    ASSERT_DOUBLE_EQ(GLOB740::FactorPrecio(1), 100.0);
    for (int tipo : {16, 17, 18, 19, 20}) {
        SCOPED_TRACE(tipo);
        auto v = abrir(tipo);
        v->rep.Destination = Informe::Fichero;
        v->rep.PrintFileName = carpeta.ruta(u"c%1.pdf"_s.arg(tipo));
        v->Imprimir();
        const QString texto = TextoPDF(v->rep.PrintFileName);
        const QSet<QString> hay = palabras(texto);
        ASSERT_GT(v->DataTot->rowCount(), 0);
        for (int r = 0; r < v->DataTot->rowCount(); ++r)
            for (int c : {6, 7}) {
                const QString cifra = v->DataTot->index(r, c).data().toString();
                EXPECT_TRUE(hay.contains(cifra)) << cifra.toStdString() << texto.toStdString();
            }
        for (int s : {2, 3})
            EXPECT_TRUE(hay.contains(v->Sumas[s]->text()))
                << v->Sumas[s]->text().toStdString() << texto.toStdString();
    }
}

TEST_F(Visores, FalloDeBaseSeMuestraYLaVentanaSigue)
{
    auto v = abrir(16);
    db.Execute(u"DROP VIEW QNTPLU"_s);
    v->IntvHandle(16, kPeriodo);
    EXPECT_EQ(guion.textos().size(), 1);
    EXPECT_EQ(v->DataTot->rowCount(), 0);
    v->IntvHandle(17, kPeriodo);
    EXPECT_EQ(v->DataTot->rowCount(), 1);
}

// ---- Operator per hour band -------------------------------------------------

// Every column as wide as its title, its widest value and its sum need, with
// long names and amounts in the millions with cents; the window as wide as
// its columns up to the screen's free width, beyond which the grid scrolls
// rather than cut a cell.
TEST_F(Visores, ColumnasEnterasYVentanaEnLaPantalla)
{
    GLOB740::DecimalesNacional = 2;
    db.Execute(u"INSERT INTO PLUSES (SECCION, CODPLU, NOMPLU) VALUES "
               "(1, 9876543, 'QUESO MANCHEGO AÑEJO')"_s);
    db.Execute(u"UPDATE GRUPOS SET NOMGPO = 'SUPERMERCADO CENTRAL' WHERE CODGPO = 1"_s);
    fila(u"TOTPLU"_s, kPeriodo, 1, 9876543, 987654, 987654321, 1987654321, -987654321);
    fila(u"TOTGRT"_s, kPeriodo, 1, 2, 987654, 987654321, 1987654321, -987654321);
    fila(u"TOTDEP"_s, kPeriodo, 1, 99, 987654, 987654321, 1987654321, -987654321);
    for (int tipo : {16, 17, 18, 19, 20}) {
        SCOPED_TRACE(tipo);
        auto v = abrir(tipo);
        v->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        revisarAnchos(*v);
    }
    // In a font too large for the screen the window takes its whole width
    // and the grid scrolls.
    auto v = abrir(16);
    QFont grande = v->font();
    grande.setPixelSize(QFontInfo(grande).pixelSize() * 3);
    v->setFont(grande);
    v->IntvHandle(16, kPeriodo);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    revisarAnchos(*v);
    EXPECT_GT(v->Grid->horizontalScrollBar()->maximum(), 0);
}

class VisorOpH : public Visores
{
protected:
    void SetUp() override
    {
        Visores::SetUp();
        db.Execute(
            u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (3, 'ANA'), (5, 'LUIS'), (9, 'EVA')"_s);
        // Group 1 (section 1): slots 1 to 3 hold 5, 0 and 7 (7 is not an
        // operator); group 2 has operator 9 in slot 2.
        db.Execute(u"UPDATE GRUPOS SET OP01_C = 5, OP02_C = 0, OP03_C = 7 WHERE CODGPO = 1"_s);
        db.Execute(u"UPDATE GRUPOS SET OP02_C = 9 WHERE CODGPO = 2"_s);
        filaHora(kPeriodo, 1, 5, 9, 2, 500);
        filaHora(kPeriodo, 1, 5, 10, 1, 300);
        filaHora(kPeriodo, 1, 7, 10, 4, 100);
        filaHora(kPeriodo, 2, 9, 11, 1, 50);
        filaHora(6, 1, 5, 9, 1, 1);
    }

    std::unique_ptr<V_ColOpH> abrirOpH(int tipo = 16)
    {
        auto v = std::make_unique<V_ColOpH>();
        v->UpdateCaption(1, dia(2024, 3, 11), dia(2024, 3, 11), u"Lunes"_s);
        v->IntvHandle(tipo, kPeriodo);
        return v;
    }

    static QStringList entradas(QComboBox *c)
    {
        QStringList e;
        for (int i = 0; i < c->count(); ++i)
            e << c->itemText(i);
        return e;
    }
};

TEST_F(VisorOpH, ColumnasEnterasConImportesGrandes)
{
    GLOB740::DecimalesNacional = 2;
    filaHora(kPeriodo, 1, 5, 23, 987654, 1987654321);
    filaHora(kPeriodo, 1, 5, 22, 987654, -1987654321);
    auto v = abrirOpH(16);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    revisarAnchos(*v);
}

TEST_F(VisorOpH, CualquierTipoMuestraOperadorPorHora)
{
    auto v = abrirOpH(16);
    EXPECT_EQ(v->DataTot->rowCount(), 4);
    EXPECT_EQ(v->DataTot->index(0, 3).data().toString(), u"09"_s);
    EXPECT_EQ(v->Sumas[0]->text(), u"8"_s);
    EXPECT_EQ(v->Sumas[2]->text(), Conversiones::Format(950.0, GLOB740::MascaraMoneda(0)));
    // All operators while all groups are shown.
    EXPECT_EQ(entradas(v->ListOpe), (QStringList{u"0003  ANA"_s, u"0005  LUIS"_s, u"0009  EVA"_s}));
}

TEST_F(VisorOpH, OperadoresDelGrupoPorRanura)
{
    auto v = abrirOpH();
    v->AllGrp->click();
    EXPECT_EQ(entradas(v->ListOpe), (QStringList{u"0005  LUIS"_s, u"0007  "_s}));
    EXPECT_EQ(v->ListOpe->currentIndex(), 0);
    // Unchecking all operators: the selected one is the condition and its
    // column goes.
    v->AllOpe->click();
    EXPECT_TRUE(v->Grid->isColumnHidden(2));
    EXPECT_EQ(v->DataTot->rowCount(), 2);
    EXPECT_EQ(v->rep.SelectionFormula, QString());
    v->rep.Destination = Informe::Fichero;
    v->rep.PrintFileName = carpeta.ruta(u"oph.pdf"_s);
    v->Imprimir();
    EXPECT_EQ(v->rep.SelectionFormula,
              u"{QTOPH.LINK}= 5 AND {QTOPH.GRUPO}= 1 AND {QTOPH.CODI}= 5"_s);
    const QString texto = TextoPDF(v->rep.PrintFileName);
    EXPECT_TRUE(texto.contains(GLOB740::CargaTexto(21500))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"LUIS"_s));
    v->AllOpe->click();
    EXPECT_FALSE(v->Grid->isColumnHidden(2));
    EXPECT_EQ(v->DataTot->rowCount(), 3);
}

TEST_F(VisorOpH, ListadoConCentimosComoElVisor)
{
    GLOB740::ixMonedaNativa = 1;
    GLOB740::ixMonedaPreferente = 1;
    filaHora(kPeriodo, 1, 5, 11, 1, 1234);
    auto v = abrirOpH();
    v->rep.Destination = Informe::Fichero;
    v->rep.PrintFileName = carpeta.ruta(u"oph.pdf"_s);
    v->Imprimir();
    const QString texto = TextoPDF(v->rep.PrintFileName);
    const QSet<QString> hay = palabras(texto);
    for (int r = 0; r < v->DataTot->rowCount(); ++r) {
        const QString cifra = v->DataTot->index(r, 6).data().toString();
        EXPECT_TRUE(hay.contains(cifra)) << cifra.toStdString() << texto.toStdString();
    }
    EXPECT_TRUE(hay.contains(Conversiones::Format(12.34, GLOB740::MascaraMoneda(1))));
    EXPECT_TRUE(hay.contains(v->Sumas[2]->text())) << texto.toStdString();
}

TEST_F(VisorOpH, TodasLasSeccionesReenlazaLosGrupos)
{
    auto v = abrirOpH();
    v->AllGrp->click();
    v->AllSec->click(); // the section's groups: group 1, whose operators show
    v->dbSec->MoveNext();
    EXPECT_EQ(v->DbGrp->Caption(), u"0002   CAJAS"_s);
    EXPECT_EQ(entradas(v->ListOpe), QStringList{u"0009  EVA"_s});
    EXPECT_EQ(v->DataTot->rowCount(), 1);
    // Checking it again offers every group from the first.
    v->AllSec->click();
    EXPECT_EQ(v->DbGrp->Caption().left(4), u"0001"_s);
    EXPECT_EQ(entradas(v->ListOpe), (QStringList{u"0005  LUIS"_s, u"0007  "_s}));
}

TEST_F(VisorOpH, ElNavegadorAbreElVisorDeCadaTipo)
{
    VerCols::Registrar();
    auto *nav = VerTot::Instancia();
    nav->MostrarTipo(0);
    ASSERT_GE(nav->LinkActual(), 0);
    nav->VerIntervalo(21);
    auto *opH = dynamic_cast<V_ColOpH *>(nav->Visor(nav->LinkActual()));
    ASSERT_NE(opH, nullptr);
    opH->close();
    EXPECT_EQ(nav->Visor(nav->LinkActual()), nullptr);
    nav->VerIntervalo(18);
    auto *cols = dynamic_cast<VerCols *>(nav->Visor(nav->LinkActual()));
    ASSERT_NE(cols, nullptr);
    EXPECT_EQ(cols->TipoTotal(), 18);
    delete nav;
}

} // namespace
