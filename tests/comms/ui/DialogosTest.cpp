// The manager's dialogs on their own: the group picker, the diagnosis and the
// PLU task dialogs.

#include "BaseVentana.h"
#include "DBCombo.h"
#include "Diagnostico.h"
#include "Glob740Comm.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "GrpDlg.h"
#include "Literal.h"
#include "Modal.h"
#include "RxPLUDlg.h"
#include "TxPLUdlg.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Drives each dialog without a user and checks what it hands back. A test first registers with
// alAbrirse what to do once the dialog opens, then calls ENTER, which comes back only after that
// callback has accepted, cancelled or closed the dialog. The checks after ENTER read the answer
// structure it filled by reference. Diagnostico is the exception: it is never opened, only given a
// state and a code, and its widgets are read directly. Most tests walk a table of cases, building
// new dialogs for each one.
class Cuadros : public BaseVentana
{
};

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
QList<int> listados(const DBCombo *lista)
{
    QList<int> r;
    for (const QVariant &v : lista->ValoresLigados())
        r.append(v.toInt());
    return r;
}

// The user leaves a code box.
void salir(QLineEdit *caja, const QString &texto)
{
    caja->setText(texto);
    // setText alone never makes the box lose focus, so the event is sent by hand. sendEvent
    // delivers it before returning, which lets callers read the corrected text on their next line.
    QFocusEvent fuera(QEvent::FocusOut);
    QApplication::sendEvent(caja, &fuera);
}

} // namespace

// Which groups each kind lists, and how.
TEST_F(Cuadros, GrpDlgListaLosGruposDeLaTarea)
{
    grupo(7, 1, 2, QVariant(), 1);
    struct Caso
    {
        int tarea;
        QList<int> grupos;
    };
    // Group 7 is expected wherever group 1 is, and nowhere else. Task 9 lists a single group, the
    // one case here where UnSoloGrupo must be true.
    const Caso casos[] = {
        {4, {1, 4, 7}}, {9, {2}}, {10, {2, 3}}, {0, {1, 2, 3, 4, 7}}, {13, {1, 2, 3, 4, 7}}};
    for (const Caso &c : casos) {
        GrpDlg d;
        d.inicio(c.tarea, u"T"_s, 0);
        EXPECT_EQ(listados(d.lstGpo), c.grupos) << c.tarea;
        // The first group comes preselected, so accepting without choosing returns it; the
        // "balanza abc" case below relies on this to get group 1.
        EXPECT_EQ(d.lstGpo->BoundText(), QString::number(c.grupos.first()));
        EXPECT_EQ(d.UnSoloGrupo(), c.grupos.size() == 1);
    }
    GrpDlg d;
    d.inicio(4, u"T"_s, 0);
    // Index 2 is the third of groups 1, 4 and 7. The text is the code padded to four digits, two
    // spaces and the name.
    EXPECT_EQ(d.lstGpo->itemText(2), u"0007  GRUPO 7"_s);
    EXPECT_EQ(d.windowTitle(), u"T"_s);
}

// When ENTER shows the dialog, and what it gives back.
TEST_F(Cuadros, GrpDlgEnter)
{
    using Accion = std::function<void(GrpDlg *)>;
    struct Caso
    {
        const char *que;
        int tarea, modo, idioma;
        Accion accion; // null: not shown
        bool ok;
        QList<int> grupos;
        // Empty means no number was given, which differs from any number: "2" comes back as 2,
        // "abc" as empty.
        std::optional<qint32> balanza;
        std::optional<bool> informe;
    };
    const Accion cancelar = [](GrpDlg *d) { d->cancelo->click(); };
    const Accion cerrar = [](GrpDlg *d) { d->close(); };
    // Task 9 has one group, so there is nothing to choose and mode 0 answers without a dialog.
    // Mode 1 still opens it to ask for NmBz, and mode 2 opens it for ConPrt, but only in language
    // 0.
    const Caso casos[] = {
        {"un grupo, modo 0", 9, 0, 0, {}, true, {2}, {}, {}},
        {"un grupo, modo 1",
         9,
         1,
         0,
         [](GrpDlg *d) {
             EXPECT_TRUE(d->NmBz->isVisible());
             EXPECT_FALSE(d->ConPrt->isVisible());
             d->NmBz->setText(u"2"_s);
             d->Acepto->click();
         },
         true,
         {2},
         2,
         {}},
        {"balanza abc",
         4,
         1,
         0,
         [](GrpDlg *d) {
             d->NmBz->setText(u"abc"_s);
             d->Acepto->click();
         },
         true,
         {1},
         {},
         {}},
        {"modo 2 en espanol",
         9,
         2,
         0,
         [](GrpDlg *d) {
             EXPECT_TRUE(d->ConPrt->isVisible());
             d->ConPrt->setChecked(true);
             d->Acepto->click();
         },
         true,
         {2},
         {},
         true},
        {"modo 2 en otra lengua", 9, 2, 1, {}, true, {2}, {}, {}},
        {"todos, filtrados",
         10,
         0,
         0,
         [](GrpDlg *d) {
             // Group 3 is chosen first to show that Todas overrides the choice: the answer is 2
             // and 3, the groups listed for task 10, not every group there is.
             d->lstGpo->setBoundText(u"3"_s);
             d->Todas->setChecked(true);
             EXPECT_FALSE(d->lstGpo->isVisible());
             d->Acepto->click();
         },
         true,
         {2, 3},
         {},
         {}},
        {"cancelar", 10, 1, 0, cancelar, false, {}, {}, {}},
        {"cerrar", 10, 2, 0, cerrar, false, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // The language is global and decides whether mode 2 opens the dialog, so each case sets
        // its own rather than inherit the previous one's.
        GLOB740::FijarIdioma(c.idioma);
        GrpDlg d;
        d.inicio(c.tarea, u"T"_s, c.modo);
        bool mostrado = false;
        if (c.accion)
            alAbrirse([&](QDialog *m) {
                mostrado = true;
                c.accion(qobject_cast<GrpDlg *>(m));
            });
        else
            sinModal();
        GrpDlg::Eleccion e;
        // No case expects 99, so it must be gone even after cancelling, when the list comes back
        // empty.
        e.Grupos = {99};
        EXPECT_EQ(d.ENTER(e), c.ok);
        EXPECT_EQ(mostrado, bool(c.accion));
        EXPECT_EQ(e.Grupos, c.grupos);
        EXPECT_EQ(e.NumBalanza, c.balanza);
        EXPECT_EQ(e.ConInforme, c.informe);
        // Unloaded: the next use starts afresh.
        EXPECT_EQ(d.lstGpo, nullptr);
    }
}

// With no group listed only cancelling leaves the dialog; a second ENTER on
// the same object starts from a fresh dialog.
TEST_F(Cuadros, GrpDlgSinGruposYOtraVez)
{
    db.Execute(u"DELETE FROM Sesiones"_s);
    db.Execute(u"DELETE FROM BZAS"_s);
    db.Execute(u"DELETE FROM GRUPOS"_s);
    GrpDlg d;
    d.inicio(7, u"T"_s, 0);
    alAbrirse([](QDialog *m) {
        auto *g = qobject_cast<GrpDlg *>(m);
        // Accepting with nothing to choose must leave the dialog open, and ticking Todas does not
        // change that. The final cancel is what lets ENTER return.
        g->Acepto->click();
        EXPECT_TRUE(g->isVisible());
        g->Todas->setChecked(true);
        g->Acepto->click();
        EXPECT_TRUE(g->isVisible());
        g->cancelo->click();
    });
    GrpDlg::Eleccion e;
    EXPECT_FALSE(d.ENTER(e));

    grupo(5, 1, 2, QVariant(), 1);
    grupo(6, 1, 2, QVariant(), 1);
    // ENTER unloaded the dialog, so inicio has to run again, and after the new groups are stored
    // so that it lists them.
    d.inicio(7, u"T"_s, 0);
    alAbrirse([](QDialog *m) {
        auto *g = qobject_cast<GrpDlg *>(m);
        // Todas was ticked in the first round; finding it clear shows that nothing was carried
        // over.
        EXPECT_FALSE(g->Todas->isChecked());
        g->lstGpo->setBoundText(u"6"_s);
        g->Acepto->click();
    });
    EXPECT_TRUE(d.ENTER(e));
    EXPECT_EQ(e.Grupos, QList<int>{6});
    EXPECT_FALSE(e.Todas);
}

// The pickers sit with their right edge on the manager's.
TEST_F(Cuadros, AlineadosConElGestor)
{
    gestcomm *w = ventana();
    w->move(40, 30);
    // Read after the move, since the dialogs are compared with the window's final place.
    const int derecha = w->frameGeometry().right();
    GrpDlg g;
    // Task 10 lists two groups, so the dialog does open. With a single group in mode 0 ENTER would
    // return at once and the position would never be checked.
    g.inicio(10, u"T"_s, 0);
    alAbrirse([&](QDialog *d) {
        EXPECT_EQ(d->frameGeometry().right(), derecha);
        d->reject();
    });
    GrpDlg::Eleccion e;
    g.ENTER(e);
    TxPLUdlg t;
    t.inicio(1, u"T"_s);
    alAbrirse([&](QDialog *d) {
        EXPECT_EQ(d->frameGeometry().right(), derecha);
        d->reject();
    });
    DialogoPLU::Respuesta r;
    t.ENTER(r);
}

// A good diagnosis shows two lines in a short window; a bad one the code
// and its three texts.
TEST_F(Cuadros, DiagnosticoBuenoYMalo)
{
    struct Caso
    {
        int estado, codigo;
        bool bueno;
    };
    // State 7 with code 13 is good, so a code other than zero does not by itself make a diagnosis
    // bad.
    const Caso casos[] = {{4, 0, true},
                          {0, 0, true},
                          {7, 13, true},
                          {6, 10, false},
                          {2, 4, false},
                          {5, 104, false},
                          {6, 203, false}};
    for (const Caso &c : casos) {
        // State and code in one number: state 7 with code 13 is traced as 7013.
        SCOPED_TRACE(c.estado * 1000 + c.codigo);
        Diagnostico d;
        d.setS(QString::number(c.estado));
        EXPECT_EQ(d.Linea[0]->text(), QString()); // evaluated only with the code
        d.setCod(QString::number(c.codigo));
        EXPECT_EQ(d.windowTitle(), GLOB740::CargaTexto(3200));
        // The dialog is never shown, so isVisible would be false for everything; isVisibleTo tells
        // what would appear if it were.
        EXPECT_EQ(d.bien->isVisibleTo(&d), c.bueno);
        EXPECT_EQ(d.mal->isVisibleTo(&d), !c.bueno);
        EXPECT_EQ(d.Linea[1]->text(), LITERAL::EstadoTarea(c.estado));
        for (int i = 2; i < 6; ++i)
            EXPECT_EQ(d.Linea[size_t(i)]->isVisibleTo(&d), !c.bueno) << i;
        EXPECT_EQ(d.Shape1->isVisibleTo(&d), !c.bueno);
        // A good diagnosis ends 800 twips below the top of the first hidden line, a bad one 1000
        // below the last line; the 1 is there because bottom() is the last row inside the
        // rectangle. At 15 twips per pixel those margins are 53 and 67 pixels, and Cerrar sits 60
        // above the window's end.
        const int alto =
            c.bueno ? d.Linea[2]->y() + qRound(800 / Utiles::TwipsPixelY())
                    : d.Linea[5]->geometry().bottom() + 1 + qRound(1000 / Utiles::TwipsPixelY());
        EXPECT_EQ(d.height(), alto);
        EXPECT_EQ(d.Cerrar->y(), alto - qRound(900 / Utiles::TwipsPixelY()));
        if (c.bueno) {
            EXPECT_EQ(d.Linea[0]->text(), GLOB740::CargaTexto(10252));
            continue;
        }
        EXPECT_EQ(d.Linea[0]->text(), GLOB740::CargaTexto(10253));
        EXPECT_EQ(d.Linea[2]->text(),
                  GLOB740::CargaTexto(10254) + u' ' + QString::number(c.codigo));
        QString titulo, texto, causa;
        // The expected texts come from the same lookup by code, so this checks which line gets
        // which text, not the wording.
        GLOB740::TextoErrorComm(c.codigo, titulo, texto, causa);
        EXPECT_EQ(d.Linea[3]->text(), titulo);
        EXPECT_EQ(d.Linea[4]->text(), texto);
        EXPECT_EQ(d.Linea[5]->text(), causa);
    }
}

// The groups each PLU dialog lists, its code boxes and its answers.
TEST_F(Cuadros, DialogosDePLUs)
{
    struct Caso
    {
        const char *que;
        int tarea; // 0: the reception dialog
        std::function<void(DialogoPLU *)> accion;
        bool ok;
        QList<int> listados;
        DialogoPLU::Respuesta r;
    };
    // These casts are unchecked: tx fits only cases with a task, rx only those with task 0.
    const auto tx = [](DialogoPLU *d) { return static_cast<TxPLUdlg *>(d); };
    const auto rx = [](DialogoPLU *d) { return static_cast<RxPLUDlg *>(d); };
    const Caso casos[] = {
        {"precios: tipos 1 y 4",
         11,
         [](DialogoPLU *d) { d->Acepto->click(); },
         true,
         {1, 4},
         {{1}, false, true, 0, 9999999}},
        {"todos los PLUs, todos los grupos",
         1,
         [](DialogoPLU *d) {
             d->Todas->setChecked(true);
             EXPECT_FALSE(d->lstGpo->isVisible());
             d->Acepto->click();
         },
         true,
         {1, 2, 3, 4},
         {{1, 2, 3, 4}, true, true, 0, 9999999}},
        {"modificados, codigos normalizados",
         1,
         [tx](DialogoPLU *d) {
             tx(d)->Solo->setChecked(true);
             d->lstGpo->setBoundText(u"3"_s);
             // Leaving a box keeps the leading digits and pads them to seven: "12ab" becomes
             // 0000012. With no digits at all, desde falls back to 0 and hasta to 9999999.
             salir(d->desde, u"12ab"_s);
             EXPECT_EQ(d->desde->text(), u"0000012"_s);
             salir(d->hasta, u"abc"_s);
             EXPECT_EQ(d->hasta->text(), u"9999999"_s);
             salir(d->hasta, u"5"_s);
             EXPECT_EQ(d->hasta->text(), u"0000005"_s);
             // Desde 12 is now above Hasta 5, and the answer returns both as typed, neither
             // swapped nor refused.
             d->Acepto->click();
         },
         true,
         {1, 2, 3, 4},
         {{3}, false, false, 12, 5}},
        {"recepcion",
         0,
         [rx](DialogoPLU *d) {
             EXPECT_EQ(d->windowTitle(), GLOB740::CargaTexto(10211));
             EXPECT_EQ(d->desde->text(), u"0000000"_s);
             EXPECT_EQ(d->hasta->text(), u"9999999"_s);
             d->Todas->setChecked(true);
             // Unlike the sending dialog above, this one keeps the list in sight when Todas is
             // ticked.
             EXPECT_TRUE(d->lstGpo->isVisible());
             salir(d->desde, u"abc"_s);
             EXPECT_EQ(d->desde->text(), u"0000000"_s);
             salir(d->hasta, u"x"_s);
             EXPECT_EQ(d->hasta->text(), u"9999999"_s);
             salir(d->desde, u"40"_s);
             rx(d)->opOptimizada->setChecked(true);
             d->Acepto->click();
         },
         true,
         {1, 2, 3, 4},
         {{1, 2, 3, 4}, true, false, 40, 9999999}},
        {"cancelar",
         0,
         [](DialogoPLU *d) { d->cancelo->click(); },
         false,
         {1, 2, 3, 4},
         {{77}, false, false, 7, 7}},
        {"cerrar",
         1,
         [](DialogoPLU *d) { d->close(); },
         false,
         {1, 2, 3, 4},
         {{77}, false, false, 7, 7}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        TxPLUdlg t;
        RxPLUDlg r;
        DialogoPLU *d = &r;
        // Only the sending dialog is given a task and a title through inicio; the reception one
        // goes straight to ENTER.
        if (c.tarea) {
            t.inicio(c.tarea, u"T"_s);
            d = &t;
        }
        alAbrirse([&](QDialog *m) {
            auto *p = qobject_cast<DialogoPLU *>(m);
            EXPECT_EQ(listados(p->lstGpo), c.listados);
            c.accion(p);
        });
        // The cancelled and closed cases expect these same values back: here, unlike GrpDlg,
        // leaving without accepting does not touch the caller's answer.
        DialogoPLU::Respuesta res{{77}, false, false, 7, 7};
        EXPECT_EQ(d->ENTER(res), c.ok);
        EXPECT_EQ(res.Grupos, c.r.Grupos);
        EXPECT_EQ(res.Todas, c.r.Todas);
        EXPECT_EQ(res.Todos, c.r.Todos);
        EXPECT_EQ(res.Desde, c.r.Desde);
        EXPECT_EQ(res.Hasta, c.r.Hasta);
    }
}

// With no group listed: Todas gives no group, nor does the empty list.
TEST_F(Cuadros, DialogoDePLUsSinGrupos)
{
    db.Execute(u"DELETE FROM Sesiones"_s);
    db.Execute(u"DELETE FROM BZAS"_s);
    db.Execute(u"DELETE FROM GRUPOS"_s);
    for (const bool todas : {false, true}) {
        RxPLUDlg r;
        alAbrirse([todas](QDialog *m) {
            auto *p = qobject_cast<DialogoPLU *>(m);
            p->Todas->setChecked(todas);
            p->Acepto->click();
        });
        DialogoPLU::Respuesta res;
        // GrpDlg refuses to accept an empty list, but this dialog does accept it, so a true result
        // does not promise that Grupos holds anything.
        EXPECT_TRUE(r.ENTER(res));
        EXPECT_TRUE(res.Grupos.isEmpty());
        EXPECT_EQ(res.Todas, todas);
    }
}
