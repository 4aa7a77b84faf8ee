/*
 * Drives the advanced options window of a group as a user would. The usual path is to fill a Grupo
 * or load one from the database, open the window with AvanGpo::editar, work its controls and press
 * Aceptar or Cancelar. Accepting copies the controls into the group, cancelling leaves it alone,
 * and the test editor records the outcome in cambios and the return of the focus in focos. The
 * window is a child of that editor and writes to the group, so the group is declared first and
 * outlives both. Closed windows are deleted later, so tests that check for it send the pending
 * deletions themselves.
 */
#include "AvanGpo.h"
#include "BaseOpciones.h"
#include "EdMatrix.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// In the order of the digits of TK_FLAGS, which the tests compare as one string; a flag added or
// moved here must match its place in the column.
QList<QCheckBox *> banderas(const AvanGpo *v)
{
    return {v->TkFch, v->TkHor, v->TkDes, v->TkCam, v->TkIVA, v->TkEur, v->TkIng, v->TkLog};
}

// One text per day, opening and closing joined by a hyphen, so a closed day is a lone "-".
QStringList filas(const EdMatrix *m)
{
    QStringList t;
    for (const QVariant &f : m->Matriz().toList())
        t << f.toStringList().join(u'-');
    return t;
}

} // namespace

using AvanGpoTest = BaseOpciones;

TEST_F(AvanGpoTest, BanderasDelTicketYCopia)
{
    // Five digits for eight flags: the three missing ones must read as off. A TK_CPIA of 2 stands
    // for a copy with its barcode and checks both boxes.
    db.Execute(u"UPDATE GRUPOS SET TK_FLAGS='10111', TK_CPIA=2 WHERE CODGPO=1"_s);
    Grupo g;
    cargar(g, 1);
    EditorFalso ed;
    AvanGpo *v = AvanGpo::editar(g, ed);

    QString vistas;
    for (QCheckBox *c : banderas(v))
        vistas += c->isChecked() ? u'1' : u'0';
    EXPECT_EQ(vistas, u"10111000"_s);
    EXPECT_TRUE(v->TkCop->isChecked());
    EXPECT_TRUE(v->TkBCRc->isChecked());
    EXPECT_TRUE(v->frmCop->isVisibleTo(v));

    // Clearing Copia hides its frame; the barcode copy stays set but no
    // copy is stored.
    v->TkCop->click();
    EXPECT_FALSE(v->frmCop->isVisibleTo(v));
    v->Aceptar->click();
    // A single entry, so the editor is told once, with true for accepted.
    EXPECT_EQ(ed.cambios, std::vector<bool>{true});
    EXPECT_EQ(ed.focos, 1);
    // The columns are read after SaveAs, which writes the group to the table. The flags go back
    // with all eight digits although only five were stored.
    g.SaveAs(1, u"GRUPO"_s);
    EXPECT_EQ(valor(u"SELECT TK_FLAGS FROM GRUPOS WHERE CODGPO=1"_s).toString(), u"10111000"_s);
    EXPECT_EQ(valor(u"SELECT TK_CPIA FROM GRUPOS WHERE CODGPO=1"_s).toInt(), 0);
}

TEST_F(AvanGpoTest, EuroIngredientesYLogoSoloEnVRN)
{
    for (int tipo : {1, 3, 4}) {
        Grupo g;
        g.tipo = qint16(tipo);
        // Two flags come from the group and the third, TkIng, is set in its box, so hidden boxes
        // are tested both for being loaded and for being saved.
        g.TkEur = true;
        g.TkLog = true;
        EditorFalso ed;
        AvanGpo *v = AvanGpo::editar(g, ed);
        // isVisibleTo asks whether the box would show if the window did, so the answer does not
        // depend on the window being on screen.
        for (QCheckBox *c : {v->TkEur, v->TkIng, v->TkLog})
            EXPECT_EQ(c->isVisibleTo(v), tipo == 4) << tipo << c->objectName().toStdString();
        EXPECT_TRUE(v->TkEur->isChecked());
        v->TkIng->setChecked(true);
        v->Aceptar->click();
        // Hidden or not, the three hold and return the group's values.
        EXPECT_TRUE(g.TkEur && g.TkIng && g.TkLog) << tipo;
    }
}

TEST_F(AvanGpoTest, GrupoZu4RISoloHorario)
{
    Grupo g;
    // Type 2 shows the timetable alone, but Aceptar still goes through the hidden controls. A new
    // group has TkFch on, tte at 0 and another e13pe; with different values here, a window that
    // returned its own defaults would be caught.
    g.tipo = 2;
    g.TkFch = false;
    g.TkCop = true;
    g.TkBCR = true;
    g.TkTpo = 5;
    g.e13pe = u"IIIIIIIIIIII"_s;
    g.tte = 3;
    g.bip = false;
    g.prl = false;
    EditorFalso ed;
    AvanGpo *v = AvanGpo::editar(g, ed);
    EXPECT_FALSE(v->tabstr->isVisibleTo(v));
    EXPECT_TRUE(v->lbHorario->isVisibleTo(v));
    EXPECT_EQ(v->lbHorario->text(), u"Horario comercial"_s);
    // The frames are counted from 1; the fourth holds the timetable.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(v->frmAvz[std::size_t(i)]->isVisibleTo(v), i == 4) << i;

    v->Aceptar->click();
    EXPECT_FALSE(g.TkFch);
    EXPECT_TRUE(g.TkCop && g.TkBCR);
    EXPECT_EQ(g.TkTpo, 5);
    EXPECT_EQ(g.e13pe, u"IIIIIIIIIIII"_s);
    EXPECT_EQ(g.tte, 3);
    EXPECT_FALSE(g.bip);
    EXPECT_FALSE(g.prl);
}

TEST_F(AvanGpoTest, PestanasYFrames)
{
    Grupo g;
    g.tipo = 1;
    EditorFalso ed;
    AvanGpo *v = AvanGpo::editar(g, ed);
    EXPECT_EQ(v->tabstr->count(), 4);
    EXPECT_EQ(v->tabstr->tabText(1), u"Formato Códigos de barras"_s);
    for (int t = 0; t < 4; ++t) {
        // The tabs are visited as 1, 2, 3, 0, so each step is a real change of tab; selecting the
        // tab already current would send no signal. Tabs count from 0 and frames from 1: tab 2
        // shows frame 3.
        v->tabstr->setCurrentIndex((t + 1) % 4);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(v->frmAvz[std::size_t(i)]->isVisibleTo(v), i == (t + 1) % 4 + 1);
    }
}

TEST_F(AvanGpoTest, MascarasYNumeros)
{
    Grupo g;
    g.tipo = 1;
    EditorFalso ed;
    AvanGpo *v = AvanGpo::editar(g, ed);
    // The masks of a new group, not yet touched by anyone.
    EXPECT_EQ(v->e13pe->text(), u"CCCCCCKIIIII"_s);
    EXPECT_EQ(v->e08cu->text(), u"CCIIIII"_s);
    // Either the font asked for or the one the system really gives may be of fixed pitch, as that
    // depends on the fonts installed.
    EXPECT_TRUE(v->e13pe->font().fixedPitch() || QFontInfo(v->e13pe->font()).fixedPitch());

    v->e13pe->clear();
    // Typed key by key, because the filter works on key presses: x is swallowed and the rest
    // become capitals.
    QTest::keyClicks(v->e13pe, u"ccikx"_s);
    EXPECT_EQ(v->e13pe->text(), u"CCIK"_s);
    QTest::keyClick(v->e13pe, Qt::Key_Backspace);
    EXPECT_EQ(v->e13pe->text(), u"CCI"_s);
    v->e08pe->clear();
    // Nine valid letters for a box of seven: the closing i and c are refused for length, not by
    // the filter.
    QTest::keyClicks(v->e08pe, u"qrsopbkic"_s);
    EXPECT_EQ(v->e08pe->text(), u"QRSOPBK"_s);

    // Whatever the boxes hold is converted on accepting: a text without a number and an empty box
    // both give 0.
    v->TkTpo->setText(u"x"_s);
    v->tte->setText(u"12"_s);
    v->tco->setText(QString());
    // The group keeps one value for this choice: checking cpl stores prl as false.
    v->cpl->setChecked(true);
    v->Aceptar->click();
    EXPECT_EQ(g.e13pe, u"CCI"_s);
    EXPECT_EQ(g.e08pe, u"QRSOPBK"_s);
    EXPECT_EQ(g.TkTpo, 0);
    EXPECT_EQ(g.tte, 12);
    EXPECT_EQ(g.tco, 0);
    EXPECT_FALSE(g.prl);
}

TEST_F(AvanGpoTest, HorarioEscritoEnLaTerceraFila)
{
    Grupo g;
    g.tipo = 1;
    EditorFalso ed;
    AvanGpo *v = AvanGpo::editar(g, ed);
    // Without a timetable every day is empty.
    EXPECT_EQ(filas(v->Horario), QStringList(7, u"-"_s));

    v->tabstr->setCurrentIndex(3);
    // Key presses need the focus, and that goes to a widget only in an active window.
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    EdMatrix *m = v->Horario;
    m->Grd()->setFocus();
    // Row 2 is the third day, counting from 0, and column 0 its opening time. Each Return stores
    // the cell and goes on to the next: from the opening to the closing time, and from there to
    // the opening time of the following day.
    m->Grd()->setCurrentCell(2, 0);
    QTest::keyClicks(m->txEdGrd(), u"09:00"_s);
    QTest::keyClick(m->txEdGrd(), Qt::Key_Return);
    QTest::keyClicks(m->txEdGrd(), u"14:00"_s);
    QTest::keyClick(m->txEdGrd(), Qt::Key_Return);
    // The fourth day gets an opening time only.
    QTest::keyClicks(m->txEdGrd(), u"10:00"_s);
    QTest::keyClick(m->txEdGrd(), Qt::Key_Return);
    v->Aceptar->click();

    // Only the third day is open. The fourth has an opening time without a closing one, which
    // counts as closed and is not refused.
    ASSERT_TRUE(g.HoraComer);
    for (std::size_t r = 0; r < 7; ++r) {
        if (r == 2)
            EXPECT_EQ((*g.HoraComer)[r], (GESTTOT::Franja{QTime(9, 0), QTime(14, 0)}));
        else
            EXPECT_FALSE((*g.HoraComer)[r]) << r;
    }
}

TEST_F(AvanGpoTest, HorarioTecleadoYAceptadoConAltA)
{
    // The last time is still being typed when Alt+A accepts: it counts.
    // Times as users type them are read; any other text is shown to the
    // user and the window stays open on it.
    struct Caso
    {
        const char16_t *apertura, *cierre;
        std::optional<GESTTOT::Franja> dia; // nothing: refused
    };
    const Caso casos[] = {
        {u"09:00", u"14:00", GESTTOT::Franja{QTime(9, 0), QTime(14, 0)}},
        {u"0830", u"1400", GESTTOT::Franja{QTime(8, 30), QTime(14, 0)}},
        {u"8:30", u"930", GESTTOT::Franja{QTime(8, 30), QTime(9, 30)}},
        {u"09:00", u"9:5", std::nullopt},
        {u"09:00", u"abc", std::nullopt},
    };
    for (const Caso &c : casos) {
        const QString cierre = QString::fromUtf16(c.cierre);
        SCOPED_TRACE(cierre.toStdString());
        Grupo g;
        g.tipo = 1;
        EditorFalso ed;
        AvanGpo *v = AvanGpo::editar(g, ed);
        // Becomes null when the window is deleted, which is how the test sees that it closed.
        QPointer<AvanGpo> vivo(v);
        v->tabstr->setCurrentIndex(3);
        v->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(v));
        EdMatrix *m = v->Horario;
        m->Grd()->setFocus();
        m->Grd()->setCurrentCell(2, 0);
        QTest::keyClicks(m->txEdGrd(), QString::fromUtf16(c.apertura));
        QTest::keyClick(m->txEdGrd(), Qt::Key_Return);
        QTest::keyClicks(m->txEdGrd(), cierre);
        // The script of answers serves all the cases of the loop, so messages are counted from
        // here and not from zero.
        const qsizetype antes = guion.preguntas().size();
        // The answer is prepared before the keys that bring up the message; an accepted case
        // expects no message and prepares none.
        if (!c.dia)
            guion.responder(Dialogos::vbOK);
        // Sent to the cell's edit box without a Return first, so accepting must itself take in the
        // text still being typed.
        QTest::keyClick(m->txEdGrd(), Qt::Key_A, Qt::AltModifier);
        // A mnemonic clicks the button a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // The window is deleted through a deferred event, sent here so that vivo can become
            // null. The wait ends on either result, closed or message shown, and the checks below
            // tell which it was.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return vivo.isNull() || guion.preguntas().size() > antes;
        }));
        // From here on v may no longer exist; an accepted case ends with continue before anything
        // touches it.
        if (c.dia) {
            EXPECT_TRUE(vivo.isNull());
            ASSERT_TRUE(g.HoraComer);
            EXPECT_EQ((*g.HoraComer)[2], c.dia);
            EXPECT_EQ(ed.cambios, std::vector<bool>{true});
            EXPECT_EQ(guion.preguntas().size(), antes);
            continue;
        }
        ASSERT_FALSE(vivo.isNull());
        ASSERT_EQ(guion.preguntas().size(), antes + 1);
        EXPECT_EQ(guion.preguntas().last().texto,
                  u"La hora '%1' no es válida: escríbala como 08:30 o 0830"_s.arg(cierre));
        EXPECT_EQ(guion.preguntas().last().estilo, Dialogos::vbExclamation);
        EXPECT_FALSE(g.HoraComer);
        EXPECT_TRUE(ed.cambios.empty());
        // The point holds row and column: the grid is back on the closing time of the third day,
        // the cell that was refused.
        EXPECT_EQ(QPoint(m->Grd()->currentRow(), m->Grd()->currentColumn()), QPoint(2, 1));
        // The refused window is still open, so it is closed and deleted before the next case opens
        // its own.
        v->Cancelar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AvanGpoTest, HorarioDelGrupoEnLaRejilla)
{
    Grupo g;
    g.tipo = 1;
    // The second day is empty in the text and the days after the third are left out; all of them
    // show as closed. The 9:30 is shown with two digits for the hour.
    g.HoraComer = GESTTOT::LeerHorario(u"08:00|20:00||||9:30|14:00"_s);
    EditorFalso ed;
    AvanGpo *v = AvanGpo::editar(g, ed);
    EXPECT_EQ(
        filas(v->Horario),
        (QStringList{u"08:00-20:00"_s, u"-"_s, u"09:30-14:00"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}));
    // TextMatrix counts the headings, so row 1, column 0 is the name of the first day, not a time.
    // The week starts on the day the locale says.
    EXPECT_EQ(v->Horario->TextMatrix(1, 0), QLocale().dayName(QLocale().firstDayOfWeek()));
}

TEST_F(AvanGpoTest, CancelarOCerrarNoTocanElGrupo)
{
    for (bool porElMarco : {false, true}) {
        Grupo g;
        g.tipo = 4;
        EditorFalso ed;
        AvanGpo *v = AvanGpo::editar(g, ed);
        // Three kinds of control are changed away from a new group's values, so that anything
        // written back would show below.
        v->TkFch->setChecked(false);
        v->e13pe->setText(u"KKK"_s);
        v->tte->setText(u"9"_s);
        QPointer<AvanGpo> vivo(v);
        // Closing by the frame must end just like Cancelar: group untouched, one false to the
        // editor, focus returned once.
        if (porElMarco)
            v->close();
        else
            v->Cancelar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(vivo.isNull());
        EXPECT_TRUE(g.TkFch);
        EXPECT_EQ(g.e13pe, u"CCCCCCKIIIII"_s);
        EXPECT_EQ(g.tte, 0);
        // One entry only: a window that reported both the button and the closing that follows it
        // would leave two.
        EXPECT_EQ(ed.cambios, std::vector<bool>{false}) << porElMarco;
        EXPECT_EQ(ed.focos, 1);
    }
}

TEST_F(AvanGpoTest, SeColocaSobreLaListaDelEditor)
{
    Grupo g;
    g.tipo = 1;
    EditorFalso ed;
    AvanGpo *v = AvanGpo::editar(g, ed);
    EXPECT_EQ(v->windowTitle(), u"Opciones avanzadas  (Tienda)"_s);
    // Centred on the editor, below its list, moved left only as far as the
    // screen needs.
    const QRect area = v->screen()->availableGeometry();
    EXPECT_EQ(v->y(), 200 + 60 + 48);
    // The right side is the left edge when centred: a window 500 wide would be at 300 + 100 = 400.
    // It is an upper limit because a narrow screen may push the window further left.
    EXPECT_LE(v->x(), 300 + (700 - v->width()) / 2);
    EXPECT_TRUE(area.contains(v->frameGeometry()));
    // The editor owns the window, which goes when the editor does; not being modal, it leaves the
    // editor usable meanwhile.
    EXPECT_EQ(v->parentWidget(), &ed);
    EXPECT_FALSE(v->isModal());
    // A second opening from the same editor shows the same window.
    EXPECT_EQ(AvanGpo::editar(g, ed), v);
}
