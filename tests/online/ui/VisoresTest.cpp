// The open transactions viewer and the closed tickets filter over a
// program database with groups, operators, PLUs and captured lines.

#include "BaseVisores.h"
#include "ConLocale.h"
#include "DBCombo.h"
#include "Espera.h"
#include "Modal.h"
#include "ModeloCapturas.h"
#include "VisoresCaptura.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Adds to BaseVisores what the VerTrAbi tests share: the grid read back as text, choices made in
// the group and operator lists, and a fixed set of captured lines. The Filtro tests below use none
// of these helpers, only the groups and the database of the base class.
class Visores : public BaseVisores
{
protected:
    // The rows of the viewer's grid, the visible columns' texts joined by "|".
    static QStringList filas(VerTrAbi &v)
    {
        // The texts come from the model, but the grid decides which columns count. Hiding Grupo
        // therefore shifts the row: it starts with the operator, and with both hidden it starts
        // with the date. An empty cell still adds its separator, so a line without a name reads
        // "0000999||01".
        QStringList r;
        for (int f = 0; f < v.dbAbi->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < v.dbAbi->columnCount(); ++c)
                if (!v.grd->isColumnHidden(c))
                    celdas << v.dbAbi->data(v.dbAbi->index(f, c)).toString();
            r << celdas.join(u'|');
        }
        return r;
    }
    static QStringList titulos(VerTrAbi &v)
    {
        // Uses the same visibility check as filas(), so title n belongs to the n-th piece of a
        // row.
        QStringList r;
        for (int c = 0; c < v.dbAbi->columnCount(); ++c)
            if (!v.grd->isColumnHidden(c))
                r << v.dbAbi->headerData(c, Qt::Horizontal).toString();
        return r;
    }
    static void elegirGrupo(VerTrAbi &v, int codigo)
    {
        // The list is bound by group code, not by position. The click handler is then called
        // directly, so the filter is applied whether or not setBoundText alone would trigger it.
        v.lstGpo->setBoundText(QString::number(codigo));
        v.lstGpo_Click();
    }
    static void elegirOperador(VerTrAbi &v, int entrada)
    {
        v.lstOpers->setCurrentIndex(entrada);
        v.lstOpers_Click();
    }
    // Lines of groups 12 and 14 at successive minutes.
    void lineas()
    {
        // The last number is the group's type. Group 20 has type 3 and is there to be left out of
        // the viewer's group list, which takes types 1 and 4.
        grupo(12, u"TIENDA"_s, 1);
        grupo(14, u"VRN"_s, 4);
        grupo(20, u"CAJAS"_s, 3);
        plu(100, u"PAN"_s);
        // Each line is 500 at 12,50, which makes 6,25. The minute offset gives every line its own
        // time, so the newest-first order has no ties.
        const auto a = [&](int g, int o, int n, int p, int min) {
            abierta(g, o, n, linea(1, p, 500, 1250, 625, 1, kAhora.addSecs(60 * min)));
        };
        // Three lines for group 12, two of them by operator 3, and one for group 14: the 4, 3 and
        // 2 rows expected later come from here. PLU 999 is used without being created, to get a
        // line with no name.
        a(12, 3, 1, 100, 1);
        a(12, 1, 1, 100, 2);
        a(12, 3, 2, 999, 3);
        a(14, 3, 1, 100, 4);
    }
};

// Takes one viewer through its filters in turn: all groups, group 12, operator 3 of that group,
// all its operators, and all groups again. The rows go 4, 3, 2, 3, 4, and a column is hidden while
// a filter gives it a single value.
TEST_F(Visores, VerTrAbiFiltraPorGrupoYOperador)
{
    // The expected amounts have a decimal comma, so the locale is set before the viewer formats
    // anything.
    ConLocale es(kEspana);
    lineas();
    VerTrAbi *v = VerTrAbi::Instancia();
    v->Mostrar(nullptr);
    // Newest first, all groups, with Grupo and Op; a PLU missing from
    // PLUSES has no name; the amounts keep their decimals.
    EXPECT_EQ(titulos(*v),
              (QStringList{u"Grupo"_s,
                           u"Op"_s,
                           u"Fecha-Hora"_s,
                           u"Cód.PLU"_s,
                           u"Nombre"_s,
                           u"Tr"_s,
                           u"gr/Unid."_s,
                           u"Precio"_s,
                           u"Importe"_s}));
    const QStringList todas = filas(*v);
    ASSERT_EQ(todas.size(), 4);
    // The newest line, at minute 4, is the one of group 14 and operator 3. Rows 1 and 3 below are
    // minutes 3 and 1 of group 12.
    EXPECT_TRUE(todas[0].startsWith(u"0014|03|"_s)) << todas[0].toStdString();
    EXPECT_TRUE(todas[1].endsWith(u"|0000999||01|500|12,50|6,25"_s)) << todas[1].toStdString();
    EXPECT_TRUE(todas[3].endsWith(u"|0000100|PAN|01|500|12,50|6,25"_s)) << todas[3].toStdString();
    EXPECT_EQ(v->lstGpo->count(), 2); // types 1 and 4 only
    EXPECT_EQ(v->lstGpo->itemText(0), u"0012  TIENDA"_s);

    elegirGrupo(*v, 12);
    ASSERT_EQ(v->lstOpers->count(), 21);
    EXPECT_EQ(v->lstOpers->itemText(0), u"(Todos)"_s);
    EXPECT_EQ(v->lstOpers->itemText(3), u"03  MARTA"_s);
    EXPECT_EQ(v->lstOpers->itemText(20), u"20  "_s);
    EXPECT_EQ(filas(*v).size(), 3);
    // With a single group chosen, Grupo would repeat the same code in every row. Op stays, because
    // the three lines belong to operators 1 and 3.
    EXPECT_FALSE(titulos(*v).contains(u"Grupo"_s));
    EXPECT_TRUE(titulos(*v).contains(u"Op"_s));

    elegirOperador(*v, 3);
    const QStringList tres = filas(*v);
    // Operator 3 has the lines of minutes 1 and 3 here. Its line of minute 4 is in group 14, so a
    // count of 3 would mean that the group condition was lost.
    ASSERT_EQ(tres.size(), 2);
    for (const QString &f : tres)
        EXPECT_FALSE(f.startsWith(u"0012"_s));
    EXPECT_EQ(titulos(*v).first(), u"Fecha-Hora"_s);
    // The query must join both conditions with "and" and sort by date downwards; the row counts
    // alone would not show the order.
    EXPECT_TRUE(
        v->ConsultaAbiertas().contains(u"where (grupo=12) and (opera=3) order by fecha desc"_s));

    // Entry 0 removes only the operator condition. The group stays at 12, hence 3 rows and not 4.
    elegirOperador(*v, 0);
    EXPECT_TRUE(titulos(*v).contains(u"Op"_s));
    EXPECT_EQ(filas(*v).size(), 3);

    // Ticking the box must clear the group filter itself, not just hide the list, so both columns
    // and the line of group 14 come back.
    v->todos->setChecked(true);
    v->todos_Click();
    EXPECT_FALSE(v->FiltroGrupo().isValid());
    EXPECT_FALSE(v->lstGpo->isVisible());
    EXPECT_EQ(filas(*v).size(), 4);
    EXPECT_EQ(titulos(*v).mid(0, 2), (QStringList{u"Grupo"_s, u"Op"_s}));
    // The grid is as wide as its visible columns (their laid-out widths at
    // least, wider where a title needs it: "Grupo" shows whole) and 13 rows
    // high.
    EXPECT_GE(v->grd->width(), 590 + 18);
    EXPECT_GE(v->grd->columnWidth(0),
              v->grd->horizontalHeader()->fontMetrics().horizontalAdvance(u"Grupo"_s));
    EXPECT_EQ(v->grd->height(), 13 * v->grd->verticalHeader()->defaultSectionSize());
}

// A group without operators still offers all twenty numbers. The same viewer is then used to check
// the delayed reload and what is left after closing it.
TEST_F(Visores, VerTrAbiGrupoSinOperadoresYRecarga)
{
    // The final false creates the group without operators, so the entries checked below have a
    // number and no name.
    grupo(30, u"VACIO"_s, 1, false);
    abierta(30, 1, 1, linea(1, 1));
    VerTrAbi *v = VerTrAbi::Instancia();
    v->Mostrar(nullptr);
    elegirGrupo(*v, 30);
    ASSERT_EQ(v->lstOpers->count(), 21);
    // Adding 100 and dropping the first digit pads to two digits: 7 gives 107 and then "07".
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(v->lstOpers->itemText(i), QString::number(100 + i).mid(1) + u"  "_s);

    // Records stored in one pass fold into one reload on the next turn.
    abierta(30, 1, 2, linea(1, 2));
    // A refresh request only schedules the reload. The grid must still have 1 row right after both
    // calls, and reaches 2 once events are processed, so storing lines does not wait for the grid.
    VisoresCaptura::RefrescarAbiertas();
    VisoresCaptura::RefrescarAbiertas();
    EXPECT_EQ(v->dbAbi->rowCount(), 1);
    ASSERT_TRUE(esperarHasta([&] { return v->dbAbi->rowCount() == 2; }, 2000));

    // Closed, the viewer is gone and a capture's request does nothing; a
    // new one starts without filters.
    v->close();
    // An object given to deleteLater goes away only when its DeferredDelete event is delivered.
    // The test never returns to the main loop, so it sends these events itself; without this
    // Existente() could still return the closed viewer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VerTrAbi::Existente(), nullptr);
    VisoresCaptura::RefrescarAbiertas();
    VerTrAbi *otro = VerTrAbi::Instancia();
    otro->Mostrar(nullptr);
    // The closed viewer had group 30 chosen, so an invalid filter shows that the choice was not
    // carried over. Both lines are in the database and are loaded at once.
    EXPECT_FALSE(otro->FiltroGrupo().isValid());
    EXPECT_EQ(otro->dbAbi->rowCount(), 2);
}

// ---- Filtro -------------------------------------------------------------------

QString describir(const QVariant &v)
{
    // Invalid and null values both print as "-", which in these tests stands for a position
    // without a filter.
    if (!v.isValid() || v.isNull())
        return u"-"_s;
    // A chosen group or operator comes back as a code and a name: {7, "TIENDA"} prints as
    // "(7;TIENDA)", and an empty name as "(0;)".
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList p;
        for (const QVariant &e : v.toList())
            p << e.toString();
        return u"("_s + p.join(u';') + u")"_s;
    }
    // The ISO form keeps the expected text independent of the locale in force.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The five positions are phase, group, operator, first date and last date, in that order,
// separated by a space.
QString describirFiltro(const QVariant &dat)
{
    QStringList p;
    for (const QVariant &e : dat.toList())
        p << describir(e);
    return p.join(u' ');
}

const QVariantList kVacio{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};

// Gives null if the dialog that opened is not a Filtro.
Filtro *abierto(QDialog *d)
{
    return qobject_cast<Filtro *>(d);
}

// Entrar works on the caller's list in place: true means accepted and dat holds the new values.
// Empty positions must open with their "all" box ticked and their control hidden, and come back
// empty.
TEST_F(Visores, FiltroVacioYAceptar)
{
    grupo(7, u"TIENDA"_s, 1);
    QVariant dat = kVacio;
    bool oculto = false;
    // The action is registered before Entrar because Entrar returns only when the dialog is
    // closed. What it sees is kept in a variable and checked afterwards.
    alAbrirse([&](QDialog *d) {
        Filtro *f = abierto(d);
        ASSERT_TRUE(f);
        oculto = f->AllFase->isChecked() && f->AllGpo->isChecked() && f->AllOpe->isChecked() &&
                 f->AllFc1->isChecked() && f->AllFcF->isChecked() && f->lstFase->isHidden() &&
                 f->lstGpo->isHidden() && f->lstOpers->isHidden() && f->pkFecha1->isHidden() &&
                 f->pkFechaF->isHidden();
        f->Acepto->click();
    });
    ASSERT_TRUE(Filtro::Entrar(nullptr, dat));
    EXPECT_TRUE(oculto);
    EXPECT_EQ(describirFiltro(dat), u"- - - - -"_s);

    // A value that is not a list is refused and left as it was. No action is registered, since no
    // dialog is expected.
    QVariant noLista = 5;
    EXPECT_FALSE(Filtro::Entrar(nullptr, noLista));
    EXPECT_EQ(noLista, QVariant(5));
}

// Bare codes go in, and group and operator come back as code and name, while the phase stays a
// plain number.
TEST_F(Visores, FiltroMuestraYDevuelveNombres)
{
    grupo(5, u"OTRO"_s, 4);
    grupo(7, u"TIENDA"_s, 1);
    QVariant dat = QVariantList{1, 7, 3, QDate(2024, 3, 1), QVariant()};
    alAbrirse([&](QDialog *d) {
        Filtro *f = abierto(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->lstFase->currentText(), u"Procesados"_s);
        EXPECT_EQ(f->lstGpo->currentText(), u"0007  TIENDA"_s);
        EXPECT_EQ(f->lstOpers->count(), 20);
        EXPECT_EQ(f->lstOpers->currentText(), u"03  MARTA"_s);
        EXPECT_EQ(f->pkFecha1->date(), QDate(2024, 3, 1));
        EXPECT_TRUE(f->AllFcF->isChecked());
        f->Acepto->click();
    });
    ASSERT_TRUE(Filtro::Entrar(nullptr, dat));
    EXPECT_EQ(describirFiltro(dat), u"1 (7;TIENDA) (3;MARTA) 2024-03-01 -"_s);
}

// An operator number means something only within a group, so choosing all groups forces all
// operators and locks that box. Going back to one group unlocks it but does not bring operator 3
// back, while group 7 is still selected.
TEST_F(Visores, FiltroTodosLosGruposApagaElOperador)
{
    grupo(7, u"TIENDA"_s, 1);
    QVariant dat = QVariantList{QVariant(), 7, 3, QVariant(), QVariant()};
    alAbrirse([&](QDialog *d) {
        Filtro *f = abierto(d);
        ASSERT_TRUE(f);
        f->AllGpo->click();
        EXPECT_TRUE(f->AllOpe->isChecked());
        EXPECT_FALSE(f->AllOpe->isEnabled());
        f->AllGpo->click(); // a group again: the operator stays off
        EXPECT_TRUE(f->AllOpe->isChecked());
        EXPECT_TRUE(f->AllOpe->isEnabled());
        f->Acepto->click();
    });
    ASSERT_TRUE(Filtro::Entrar(nullptr, dat));
    EXPECT_EQ(describirFiltro(dat), u"- (7;TIENDA) - - -"_s);
}

TEST_F(Visores, FiltroCanceladoSigueCargado)
{
    grupo(7, u"TIENDA"_s, 1);
    grupo(9, u"OTRA"_s, 1);
    QVariant dat = QVariantList{0, 9, QVariant(), QVariant(), QVariant()};
    alAbrirse([](QDialog *d) { abierto(d)->Cancelo->click(); });
    // Cancelling leaves the list exactly as it went in: 9 is still a bare code and not "(9;OTRA)".
    // The dialog is closed but stays loaded, with the state of its boxes.
    EXPECT_FALSE(Filtro::Entrar(nullptr, dat));
    EXPECT_EQ(describirFiltro(dat), u"0 9 - - -"_s);
    Filtro *antes = Filtro::Existente();
    ASSERT_NE(antes, nullptr);

    // Phase, group and last date differ from the first call, so the result shows that these are
    // filled again on the loaded dialog. Operator 1 is asked for too, but the box left ticked
    // wins.
    QVariant otro = QVariantList{1, 7, 1, QVariant(), QDate(2024, 3, 10)};
    alAbrirse([&](QDialog *d) {
        EXPECT_EQ(d, antes); // not loaded again
        abierto(d)->Acepto->click();
    });
    ASSERT_TRUE(Filtro::Entrar(nullptr, otro));
    // The operator box stayed checked from the first call.
    EXPECT_EQ(describirFiltro(otro), u"1 (7;TIENDA) - - 2024-03-10"_s);

    // The close box unloads it. (The close event is sent as the frame sends
    // it: the offscreen platform's own close arrives a turn late.)
    QVariant tercero = kVacio;
    alAbrirse([](QDialog *d) {
        QCloseEvent cierre;
        QCoreApplication::sendEvent(d, &cierre);
    });
    EXPECT_FALSE(Filtro::Entrar(nullptr, tercero));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Filtro::Existente(), nullptr);
}

// Group 20 has type 3, so both lists are empty and the code asked for cannot be selected. The
// group box is not ticked, so accepting gives code 0 with an empty name rather than an empty
// position.
TEST_F(Visores, FiltroSinGruposDeBalanza)
{
    grupo(20, u"CAJAS"_s, 3);
    QVariant dat = QVariantList{QVariant(), 20, QVariant(), QVariant(), QVariant()};
    alAbrirse([](QDialog *d) {
        Filtro *f = abierto(d);
        EXPECT_EQ(f->lstGpo->count(), 0);
        EXPECT_EQ(f->lstOpers->count(), 0);
        f->Acepto->click();
    });
    ASSERT_TRUE(Filtro::Entrar(nullptr, dat));
    EXPECT_EQ(describirFiltro(dat), u"- (0;) - - -"_s);
}

} // namespace
