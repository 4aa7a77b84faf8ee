// The item history viewer offscreen (rows per period or per period and
// group, columns by period kind, currency, sums, leaving its opener's list)
// and its print options (date limits, selection and formulas, a PDF per
// template).

#include "BaseTotales.h"

#include "Conversiones.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740VerFils.h"
#include "ImpUnaFila.h"
#include "Informe.h"
#include "Modal.h"
#include "NavegadorRegistros.h"
#include "Reloj.h"
#include "TextoPDF.h"
#include "VerFils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Checks the history viewer VerFils and its print dialog ImpUnaFila against one small set of
// periods and totals. abrir plays the opener: it enters the viewer in lista, loads it through
// RowHandle and shows it, after which the tests read the grid and the sums or switch period kind,
// group and currency. The print tests fill ImpUnaFila by hand, send the report to a PDF and look
// for the expected words in its text. Amounts are stored in cents here, with both currency indexes
// at 1.
class Historia : public BaseTotales
{
protected:
    void SetUp() override
    {
        BaseTotales::SetUp();
        GLOB740::ixMonedaNativa = 1;
        GLOB740::ixMonedaPreferente = 1;
        db.Execute(
            u"INSERT INTO GRUPOS (CODGPO, NOMGPO, TIPO, SECCION) VALUES (3, 'OTRO', 1, 1)"_s);
        db.Execute(u"INSERT INTO OPERS (CODOPE, NOMOPE) VALUES (3, 'ANA')"_s);
        periodo(5, 1, dia(2024, 3, 11), dia(2024, 3, 11, 23, 59, 59));
        periodo(6, 1, dia(2024, 3, 12), dia(2024, 3, 12, 23, 59, 59));
        // Kind 5 and overlapping both days, so a viewer that filtered by date instead of kind
        // would show it among the day periods.
        periodo(7, 5, dia(2024, 3, 1), dia(2024, 3, 20, 23, 59, 59));
        fila(u"TOTPLU"_s, 5, 1, 42, 2, 1500, 1250, 10);
        fila(u"TOTPLU"_s, 5, 3, 42, 1, 500, 250, 0);
        fila(u"TOTPLU"_s, 6, 1, 42, 3, 0, 999, 0);
        fila(u"TOTPLU"_s, 7, 1, 42, 1, 0, 100, 0);
        // Link 0 is none of the periods above; its 50 units would stand out in the sums if the row
        // were counted.
        fila(u"TOTPLU"_s, 0, 1, 42, 50, 0, 5000, 0); // still in the inbox
        // The same operator in two groups: 4 + 1 units and 400 + 100 cents must come out as one
        // row of 5 units and 5.00.
        fila(u"TOTOPE"_s, 5, 1, 3, 4, 0, 400, 0);
        fila(u"TOTOPE"_s, 5, 2, 3, 1, 0, 100, 0);
        fila(u"TOTGRT"_s, 5, 1, 1, 4, 0, 400, 0);
        GLOB740::NuevaListaFilas(lista);
    }

    // The returned pointer owns the viewer, while lista keeps a plain pointer to it under the key
    // of section and code. The entry is made before RowHandle, which receives the list.
    std::unique_ptr<VerFils>
    abrir(int tipo, int seccion, qint32 codigo, const QString &nombre, int tipoPeriodo = 1)
    {
        auto v = std::make_unique<VerFils>();
        lista.ventanas.insert(GLOB740::ClaveVerFils(seccion, codigo), v.get());
        v->RowHandle(lista, tipo, seccion, codigo, nombre, tipoPeriodo);
        v->show();
        return v;
    }

    // Joins description, column 3, units and amount of each row. Column 3 holds the number of
    // groups while all groups are summed, and the group's code once one group is chosen.
    static QStringList filas(VerFils &v)
    {
        QStringList r;
        for (int i = 0; i < v.DataTot->rowCount(); ++i) {
            QStringList c;
            for (int j : {2, 3, 4, 6})
                c << v.DataTot->index(i, j).data().toString();
            r << c.join(u'|');
        }
        return r;
    }

    // Must outlive the viewers, which leave it when closed; they are locals of the test bodies, so
    // they are destroyed first.
    GLOB740::ListaFilas lista;
};

TEST_F(Historia, PLUPorPeriodoYPorGrupo)
{
    auto v = abrir(16, 1, 42, u"PERA"_s);
    EXPECT_EQ(v->LblTtliz->text(), u"001/0000042   PERA"_s);
    EXPECT_EQ(v->windowTitle(), u"PERA"_s);
    EXPECT_EQ(v->LblMision->text(), GLOB740::CargaTexto(10128));
    // Day periods only (each described "x"), the inbox left out; the groups
    // summed per period.
    const QString m = GLOB740::MascaraMoneda(1);
    // Period 5 adds groups 1 and 3: 2 + 1 units and 1250 + 250 cents give 3 units and 15.00 over 2
    // groups. Period 6 has group 1 alone, with 3 units and 9.99.
    EXPECT_EQ(filas(*v),
              (QStringList{u"x|2|3|"_s + Conversiones::Format(15.0, m),
                           u"x|1|3|"_s + Conversiones::Format(9.99, m)}));
    EXPECT_EQ(v->DataTot->headerData(3, Qt::Horizontal).toString(), GLOB740::CargaTexto(10365));
    EXPECT_EQ(v->Sumas[0]->text(), u"6"_s);
    EXPECT_EQ(v->Sumas[2]->text(), Conversiones::Format(24.99, m));
    // One row per group and period: the group navigator's first group.
    v->AllGrp->click();
    EXPECT_TRUE(v->DbGrp->isVisible());
    EXPECT_EQ(filas(*v),
              (QStringList{u"x|0001|2|"_s + Conversiones::Format(12.5, m),
                           u"x|0001|3|"_s + Conversiones::Format(9.99, m)}));
    v->DbGrp->MoveLast();
    EXPECT_EQ(v->DbGrp->Caption(), u"0003   OTRO"_s);
    // Group 3 has no row in period 6, so just the 250 cents of period 5 remain.
    EXPECT_EQ(filas(*v), QStringList{u"x|0003|1|"_s + Conversiones::Format(2.5, m)});
    // Euro cents shown in the national currency.
    v->OpcionMoneda[0]->click();
    // Dividing cents by 100 / CambioEuro turns them into euros and then into the national
    // currency: 250 becomes 2.5 * CambioEuro.
    EXPECT_DOUBLE_EQ(GLOB740::FactorPrecio(0), 100.0 / double(GLOB740::CambioEuro));
    EXPECT_EQ(v->DataTot->index(0, 6).data().toString(),
              Conversiones::Format(250 / GLOB740::FactorPrecio(0), GLOB740::MascaraMoneda(0)));
}

TEST_F(Historia, TiposDePeriodo)
{
    auto v = abrir(16, 1, 42, u"PERA"_s);
    EXPECT_TRUE(v->Grid->isColumnHidden(1));
    EXPECT_EQ(v->Grid->columnWidth(2), 30 * 7);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so the
    // signal is sent by hand. Index 4 stands for kind 5, whose one period is 7.
    v->ListaTpos->setCurrentIndex(4);
    Q_EMIT v->ListaTpos->activated(4);
    EXPECT_FALSE(v->Grid->isColumnHidden(1));
    EXPECT_EQ(v->DataTot->headerData(1, Qt::Horizontal).toString(), u"Hasta..."_s);
    EXPECT_EQ(v->Grid->columnWidth(0), 16 * 7);
    EXPECT_EQ(v->Grid->columnWidth(2), 8 * 7);
    EXPECT_EQ(v->DataTot->rowCount(), 1);
    // No weeks: an empty grid and no sums.
    v->ListaTpos->setCurrentIndex(1);
    Q_EMIT v->ListaTpos->activated(1);
    EXPECT_EQ(v->DataTot->rowCount(), 0);
    for (QLabel *s : v->Sumas)
        EXPECT_FALSE(s->isVisible());
}

TEST_F(Historia, OperadorYGranTotal)
{
    auto o = abrir(18, 0, 3, u"ANA"_s);
    EXPECT_EQ(o->LblTtliz->text(), u"0003   ANA"_s);
    // An operator has no section: both groups' rows count.
    EXPECT_EQ(filas(*o),
              QStringList{u"x|2|5|"_s + Conversiones::Format(5.0, GLOB740::MascaraMoneda(1))});

    auto g = abrir(17, 1, 1, u"GRUPO"_s);
    // A group total is its own item, so there is neither a group column nor a group choice, and
    // the description widens from 30 to 35 units of 7 pixels.
    EXPECT_TRUE(g->Grid->isColumnHidden(3));
    EXPECT_FALSE(g->AllGrp->isVisible());
    EXPECT_TRUE(g->AllGrp->isChecked());
    EXPECT_EQ(g->Grid->columnWidth(2), 35 * 7);
    EXPECT_EQ(g->DataTot->rowCount(), 1);
}

TEST_F(Historia, CerrarLaSacaDeLaLista)
{
    auto v = abrir(16, 1, 42, u"PERA"_s);
    ASSERT_EQ(GLOB740::BuscarVerFils(lista, 1, 42), v.get());
    v->close();
    // v still owns the living window here, so it is the closing that removed the entry, not the
    // destructor.
    EXPECT_EQ(GLOB740::BuscarVerFils(lista, 1, 42), nullptr);
}

TEST_F(Historia, OpcionesDeFecha)
{
    ImpUnaFila imp;
    imp.setTipo(3);
    const int anno = Reloj::ahora().date().year();
    // From January down to December of the year before, and back up.
    imp.ckDesde->setChecked(true);
    // The dialog is not shown in this test, so visibility is asked relative to it; isVisible would
    // be false for its children.
    EXPECT_TRUE(imp.frDd->isVisibleTo(&imp));
    EXPECT_FALSE(imp.pkDesde->isVisibleTo(&imp));
    // Starts from January whatever the current month is. The values 0 and 13 lie just outside the
    // year: 0 becomes December and takes a year off, 13 becomes January and adds it back.
    imp.updnDd->setValue(1);
    imp.updnDd->setValue(0);
    EXPECT_EQ(imp.updnDd->value(), 12);
    EXPECT_EQ(imp.lbMesDd->text(), u"diciembre"_s); // the program speaks Spanish
    EXPECT_EQ(imp.lbAnoDd->text(), QString::number(anno - 1));
    EXPECT_EQ(imp.FechaDesde(), QVariant(QDate(anno - 1, 12, 1)));
    imp.updnDd->setValue(13);
    EXPECT_EQ(imp.updnDd->value(), 1);
    EXPECT_EQ(imp.lbAnoDd->text(), QString::number(anno));
    EXPECT_EQ(imp.lbMesDd->text(), u"enero"_s);
    // The upper limit is still unchecked, and then the function gives the number 1 instead of a
    // date.
    EXPECT_EQ(imp.FechaHasta(), QVariant(1));
    imp.setTipo(4);
    // With kind 4 the control holds a year, and the limit becomes its 1 January.
    imp.updnHt->setValue(2020);
    imp.ckHasta->setChecked(true);
    EXPECT_EQ(imp.FechaHasta(), QVariant(QDate(2020, 1, 1)));
    imp.setTipo(1);
    EXPECT_TRUE(imp.pkHasta->isVisibleTo(&imp));
    EXPECT_EQ(imp.FechaHasta(), QVariant(Reloj::ahora().date()));
}

TEST_F(Historia, ImprimirCadaTipo)
{
    const struct
    {
        int mision, seccion;
        qint32 codigo;
        int tipo;
        // codi shows the padding by kind: 7 digits for 16 and 4 for 17 and 18, while 19 gives a
        // plain 42. The operator has section 0, and its selection leaves the section out.
        QString seleccion, codi, titulo;
    } casos[] = {
        {16,
         1,
         42,
         1,
         u"{QNFPLU.TIPO}= 1 AND {QNFPLU.CODI}= 42 AND {QNFPLU.SECCION}= 1"_s,
         u"Codi='0000042'"_s,
         GLOB740::CargaTexto(21000)},
        {17,
         1,
         1,
         1,
         u"{QNFGRT.TIPO}= 1 AND {QNFGRT.CODI}= 1 AND {QNFGRT.SECCION}= 1"_s,
         u"Codi='0001'"_s,
         u"Grupo"_s},
        {18, 0, 3, 1, u"{QNFOPE.TIPO}= 1 AND {QNFOPE.CODI}= 3"_s, u"Codi='0003'"_s, u"ANA"_s},
        {19,
         3,
         42,
         1,
         u"{QNFDEP.TIPO}= 1 AND {QNFDEP.CODI}= 42 AND {QNFDEP.SECCION}= 3"_s,
         u"Codi='42'"_s,
         u"Departamento"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mision);
        ImpUnaFila imp;
        imp.setMision(c.mision);
        imp.setTipo(c.tipo);
        imp.Seccion = qint16(c.seccion);
        imp.Codigo = c.codigo;
        imp.UsoMoneda(1);
        imp.Nombre = u"ANA"_s;
        imp.rep.Destination = Informe::Fichero;
        imp.rep.PrintFileName = carpeta.ruta(u"tf%1.pdf"_s.arg(c.mision));
        imp.Imprimir_Click();
        EXPECT_EQ(imp.rep.SelectionFormula, c.seleccion);
        EXPECT_EQ(imp.rep.Formulas(5), c.codi);
        // Neither limit box is checked, so both dates go to the report as zeros.
        EXPECT_EQ(imp.rep.Formulas(7), u"fDesde=Date(0,0,0)"_s);
        EXPECT_EQ(imp.rep.Formulas(8), u"fHasta=Date(0,0,0)"_s);
        const QString texto = TextoPDF(imp.rep.PrintFileName);
        EXPECT_TRUE(texto.contains(c.titulo)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"TOTAL"_s)) << texto.toStdString();
    }
    EXPECT_TRUE(guion.textos().isEmpty()) << guion.textos().join(u'\n').toStdString();
}

// Amounts stored in cents: the history's listing gives each row's amount
// and the sums to the cent, as the viewer of the same item shows them.
TEST_F(Historia, ListadoConCentimosComoElVisor)
{
    fila(u"TOTOPE"_s, 6, 1, 3, 1, 0, 1234, 56);
    fila(u"TOTGRT"_s, 6, 1, 1, 1, 0, 777, 3);
    fila(u"TOTDEP"_s, 5, 1, 4, 2, 0, 1999, 1);
    // One cent beside 19.99: the row shows whether small amounts get lost, and the sum must reach
    // 20.00.
    fila(u"TOTDEP"_s, 6, 1, 4, 1, 0, 1, 0);
    const QString m = GLOB740::MascaraMoneda(1);
    const struct
    {
        int mision, seccion;
        qint32 codigo;
        QStringList filas; // amounts of single rows
    } casos[] = {
        {16, 1, 42, {Conversiones::Format(12.5, m), Conversiones::Format(9.99, m)}},
        {17, 1, 1, {Conversiones::Format(7.77, m)}},
        {18, 0, 3, {Conversiones::Format(12.34, m)}},
        {19, 1, 4, {Conversiones::Format(19.99, m), Conversiones::Format(0.01, m)}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mision);
        auto v = abrir(c.mision, c.seccion, c.codigo, u"X"_s);
        ASSERT_GT(v->DataTot->rowCount(), 0);
        ImpUnaFila imp;
        imp.setMision(c.mision);
        imp.setTipo(1);
        imp.Seccion = qint16(c.seccion);
        imp.Codigo = c.codigo;
        imp.UsoMoneda(1);
        imp.Nombre = u"X"_s;
        imp.rep.Destination = Informe::Fichero;
        imp.rep.PrintFileName = carpeta.ruta(u"cent%1.pdf"_s.arg(c.mision));
        imp.Imprimir_Click();
        const QString texto = TextoPDF(imp.rep.PrintFileName);
        // Whole words are compared, since a plain text search for 9.99 would also succeed inside
        // 19.99.
        QStringList palabras;
        for (const QString &l : LineasTexto(texto))
            palabras << l.split(u' ', Qt::SkipEmptyParts);
        for (const QString &cifra : c.filas)
            EXPECT_TRUE(palabras.contains(cifra)) << cifra.toStdString() << texto.toStdString();
        for (int s : {2, 3})
            EXPECT_TRUE(palabras.contains(v->Sumas[s]->text()))
                << v->Sumas[s]->text().toStdString() << texto.toStdString();
        v->close();
    }
}

TEST_F(Historia, ElVisorAbreLasOpcionesDeImpresion)
{
    auto v = abrir(16, 1, 42, u"PERA"_s);
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        auto *imp = qobject_cast<ImpUnaFila *>(d);
        ASSERT_NE(imp, nullptr);
        visto = imp->Codigo == 42 && imp->Seccion == 1 && imp->Nombre == u"PERA"_s &&
                imp->rep.Tag == u"210"_s;
        // Closes the dialog so that Imprime_Click can return to the test.
        d->reject();
    });
    v->Imprime_Click();
    EXPECT_TRUE(visto);
}

} // namespace
