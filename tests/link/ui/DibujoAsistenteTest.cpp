// The set-up wizard's drawing and summary, on explorations of pseudo-terminal
// lines: what each port's box shows, where the pictures of a group stand, the
// further boxes of a shared line, dragging the area, and the summary texts
// with their colour and what StartPoll does after them.

#include "DibujoAsistente.h"
#include "../EquiposAsistente.h"
#include "Main7401.h"
#include "WizInicio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

using D = DibujoAsistente;
using G = EquiposAsistente::Grupos;

namespace {

// Replaces only the creation of groups by a count; the drawing under test is the real one.
class DibujoPrueba : public DibujoAsistente
{
public:
    DibujoPrueba(QFrame *frmTot, int &creaciones)
        : DibujoAsistente(frmTot)
        , m_creaciones(creaciones)
    {}
    void CrearGrupos(const ExploracionPuertos &) override { ++m_creaciones; }

private:
    // The count lives outside the drawing, because the wizard owns the drawing while the tests
    // read the count from the fixture.
    int &m_creaciones;
};

// The wizard with the drawing, on the bench's ports.
struct ConDibujo
{
    // Order matters: eq is built on b, and w comes last so that the members it refers to are built
    // before it and destroyed after it.
    BancoAsistente b;
    EquiposAsistente eq{b};
    // Not owned: the wizard holds the drawing, so this is valid only while the wizard keeps it.
    DibujoPrueba *d = nullptr;
    int creaciones = 0;
    std::unique_ptr<WizInicio> w;

    ConDibujo()
    {
        MAIN7401::PonerValoresPorDefecto();
        // Registered before the wizard is built, so that it finds this maker when it asks for its
        // drawing. The raw pointer is taken before ownership passes to the wizard.
        WizInicio::RegistrarHallazgos([this](WizInicio *v) {
            auto h = std::make_unique<DibujoPrueba>(v->frmTot, creaciones);
            d = h.get();
            return h;
        });
        // The bench's end of the lines is moved into the wizard, so each bench serves one wizard
        // only.
        w = std::make_unique<WizInicio>(std::move(b.propia));
    }
    ~ConDibujo() { w.reset(); }
    // Phase 1 is the exploration in progress. The result is false if the wait ends with the wizard
    // still in it, so the tests assert it before looking at the drawing.
    bool explorar()
    {
        w->StartPoll->click();
        return b.hasta([&] { return w->Fase() != 1; });
    }
    // The wizard is not shown in these tests, so isVisible() would be false for everything; this
    // asks whether the widget would show if the area did. A missing widget counts as not visible.
    bool visible(QWidget *x) const { return x && x->isVisibleTo(w->frmTot); }
};

// Position i of a group stands along its cable.
int izquierda(QFrame *cable, int i)
{
    // The middle of picture i is i sides from the start of the cable, and half a side less gives
    // its left edge. Position 2 thus begins one and a half sides along.
    return cable->x() + i * D::Lado - D::Lado / 2;
}

// The height y is relative to the widget where it stands now, so the same y is another screen
// point once the area has moved. A move carries the left button as held even with no press before
// it.
void mover(QWidget *w, QEvent::Type tipo, int y)
{
    const QPointF pos(10, y);
    QMouseEvent ev(tipo,
                   pos,
                   w->mapToGlobal(pos),
                   tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                   tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(w, &ev);
}

} // namespace

TEST(DibujoAsistente, AGroupDrawsThePositionsPresentAlongItsCable)
{
    ConDibujo a;
    // Each character is a position counted from 1, so 0110 means that 2 and 3 are present.
    a.eq.kld(1, G{{0, "0110"}});
    ASSERT_TRUE(a.explorar());
    D &d = *a.d;

    // The number of a picture is a hundred times the port plus the position: 102 is position 2 of
    // port 1.
    EXPECT_FALSE(d.img740(101)); // the picture of the scan went with it
    EXPECT_FALSE(d.img740(104));
    QLabel *dos = d.img740(102);
    QLabel *tres = d.img740(103);
    // Stops before the pointers are used when either picture is missing.
    ASSERT_TRUE(dos && tres);
    EXPECT_TRUE(a.visible(dos));
    EXPECT_TRUE(a.visible(tres));
    QFrame *cable = d.Cable(1);
    EXPECT_EQ(dos->pos(), QPoint(izquierda(cable, 2), 0));
    EXPECT_EQ(tres->pos(), QPoint(izquierda(cable, 3), 0));
    // The cable ends under the last picture's middle, the box at its right.
    EXPECT_EQ(cable->x() + cable->width(), tres->x() + D::Lado / 2);
    EXPECT_EQ(d.frmCan(1)->width(), tres->x() + D::Lado);
    EXPECT_TRUE(a.visible(d.canon(1)));
    EXPECT_TRUE(a.visible(cable));
    EXPECT_FALSE(a.visible(d.UnPlug(1)));
    EXPECT_FALSE(a.visible(d.Topo(1)));
    EXPECT_EQ(d.lbCom(1)->text(), "COM1");
    EXPECT_EQ(d.lbAdd(1)->text(), "V");
    EXPECT_EQ(d.frmCan(1)->pos(), QPoint(D::Izquierda, 0));
    EXPECT_FALSE(d.frmCan(2));

    // A new exploration starts from an empty drawing.
    const QPointer<QFrame> antes = d.frmCan(1);
    a.w->Cancelar->click();
    ASSERT_TRUE(a.explorar());
    // The old box is destroyed, not hidden or used again.
    EXPECT_TRUE(antes.isNull());
    ASSERT_TRUE(d.frmCan(1));
    EXPECT_EQ(d.frmCan(1)->y(), 0);
    // The height is that of a single channel again, so the space of the first exploration was not
    // added to the second.
    EXPECT_EQ(d.AltoOcupado(), D::AltoCanal);
    EXPECT_EQ(a.w->frmTot->height(), D::AltoCanal);
}

TEST(DibujoAsistente, GroupsSharingALineGetABoxEachUnderTheChannel)
{
    ConDibujo a;
    // The first group uses the box of the port itself. The further ones are numbered ten times the
    // port plus their order, so group 3 is box 11 and group 5 is box 12.
    a.eq.kld(1, G{{0, "1"}, {3, "11"}, {5, "0110"}});
    a.eq.kld(2, G{{20, "1"}});
    ASSERT_TRUE(a.explorar());
    D &d = *a.d;

    EXPECT_EQ(d.lbAdd(1)->text(), "V");
    EXPECT_EQ(d.lbAddA(11)->text(), "3");
    EXPECT_EQ(d.lbAddA(12)->text(), "5");
    EXPECT_EQ(d.lbAdd(2)->text(), "20");
    // The mark shows where another box of the same line follows: on the port and on box 11, but
    // not on 12, the last, nor on port 2, which has one group.
    EXPECT_TRUE(a.visible(d.Topo(1)));
    EXPECT_TRUE(a.visible(d.TopoA(11)));
    EXPECT_FALSE(a.visible(d.TopoA(12)));
    EXPECT_FALSE(a.visible(d.Topo(2)));
    EXPECT_FALSE(d.frmAdi(21));

    // The boxes stand one under the other in the order they were found.
    EXPECT_EQ(d.frmAdi(11)->y(), D::AltoCanal);
    EXPECT_EQ(d.frmAdi(12)->y(), D::AltoCanal + D::AltoAdicional);
    // Port 2 starts below everything of port 1: its channel box and two further boxes.
    EXPECT_EQ(d.frmCan(2)->y(), D::AltoCanal + 2 * D::AltoAdicional);
    EXPECT_EQ(d.AltoOcupado(), 2 * D::AltoCanal + 2 * D::AltoAdicional);
    EXPECT_EQ(a.w->frmTot->height(), d.AltoOcupado());

    // Further groups: their positions along their own cable, which ends
    // under the last picture drawn even when the list goes on after it.
    for (const int k : {111, 112, 122, 123})
        ASSERT_TRUE(a.visible(d.img740(k))) << k;
    // Box 11 has two positions and no third. Box 12 was given 0110, so its first and fourth are
    // absent.
    for (const int k : {113, 121, 124})
        EXPECT_FALSE(d.img740(k)) << k;
    EXPECT_EQ(d.img740(112)->x(), izquierda(d.CableA2(11), 2));
    EXPECT_EQ(d.img740(123)->x(), izquierda(d.CableA2(12), 3));
    // The list of box 12 has four positions but the last one present is 3, so the cable stops
    // there.
    EXPECT_EQ(d.CableA2(12)->x() + d.CableA2(12)->width(), d.img740(123)->x() + D::Lado / 2);
    EXPECT_EQ(d.frmAdi(12)->width(), d.img740(123)->x() + D::Lado);

    const QString carpeta = QStringLiteral(QT740_TEST_ARTEFACTS);
    // Saving an image does not create folders, so the folder is made first.
    QDir().mkpath(carpeta);
    a.w->resize(480, 420);
    EXPECT_TRUE(a.w->grab().save(carpeta + QStringLiteral("/asistente-dibujo.png")));
}

TEST(DibujoAsistente, EachStateOfAPortHasItsPicture)
{
    ConDibujo a;
    a.eq.desenchufado(1);
    a.eq.modem(2);
    a.eq.torva(3, G{{4, "0110"}});
    a.eq.mudo(4);
    ASSERT_TRUE(a.explorar());
    D &d = *a.d;

    struct Caso
    {
        int p;
        bool conectado;
        QList<QLabel *> imagenes; // every picture the port shows
    };
    // The TORVA group on port 3 has positions 2 and 3 present, hence pictures 302 and 303. An
    // unplugged port has none.
    const Caso casos[] = {
        {1, false, {}},
        {2, true, {d.imgMdm(2)}},
        {3, true, {d.imgQtm(302), d.imgQtm(303)}},
        {4, true, {d.imgNoS(4)}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(a.visible(d.UnPlug(c.p)), !c.conectado);
        EXPECT_EQ(a.visible(d.canon(c.p)), c.conectado);
        EXPECT_EQ(a.visible(d.Cable(c.p)), c.conectado);
        // Collects every picture in the box by the start of its object name. Comparing the count
        // then catches an extra picture, such as one left over from another state, which checking
        // the expected ones alone would miss.
        const QList<QLabel *> imagenes =
            d.frmCan(c.p)->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^img")));
        EXPECT_EQ(imagenes.size(), c.imagenes.size());
        for (QLabel *img : c.imagenes) {
            ASSERT_TRUE(img);
            EXPECT_TRUE(imagenes.contains(img)) << img->objectName().toStdString();
            EXPECT_TRUE(a.visible(img)) << img->objectName().toStdString();
        }
    }
    EXPECT_EQ(d.lbAdd(3)->text(), "4");
    // A port where nothing answered has no group number to show.
    EXPECT_EQ(d.lbAdd(4)->text(), "");
}

TEST(DibujoAsistente, TheAreaIsDraggedUpAndDown)
{
    ConDibujo a;
    a.eq.kld(1, G{{0, "1"}});
    ASSERT_TRUE(a.explorar());
    QFrame *t = a.w->frmTot;
    ASSERT_EQ(t->y(), 0);

    mover(t, QEvent::MouseMove, 20); // no drag without a press
    EXPECT_EQ(t->y(), 0);
    mover(t, QEvent::MouseButtonPress, 50);
    // The pointer went from 50 to 20 within the area, so the area moves by -30.
    mover(t, QEvent::MouseMove, 20);
    EXPECT_EQ(t->y(), -30);
    // The area now stands at -30 and the pressed point is still 50: 60 is 10 below it, so the area
    // goes to -20.
    mover(t, QEvent::MouseMove, 60); // the pointer's height in the moved area
    EXPECT_EQ(t->y(), -20);
    mover(t, QEvent::MouseButtonRelease, 60);
    // Were the drag still on, this would move the area by another -50.
    mover(t, QEvent::MouseMove, 0);
    EXPECT_EQ(t->y(), -20);
}

TEST(ResumenAsistente, TextsColourAndWhatFollowsFromTheFindings)
{
    // Colours are compared by name so that a failure prints something readable.
    const QString rojo = QColor(255, 0, 0).name();
    const QString azul = QColor(0, 0, 255).name();
    // The pieces are joined as they are, and the double space at the end separates the sentences,
    // so it is part of the exact text expected.
    const QString imposible =
        QStringLiteral("En estas condiciones no es posible configurar las comunicaciones de su "
                       "aplicación QT740.  ");
    const QString avanzado =
        QStringLiteral("Puede usar la opción \"Avanzado\" para cambiar los parámetros de "
                       "comunicación, e intentarlo de nuevo.");
    const QString seConfigura =
        QStringLiteral("Se procederá a configurar los canales de comunicación.  ");
    const QString telefono =
        QStringLiteral("Los grupos de balanzas que se comunican por teléfono, serán creados aparte "
                       "en otras sesiones de este asistente.");
    const QString nadaEnUno =
        QStringLiteral("El asistente ha detectado 1 canal disponible en su equipo, pero no ha "
                       "podido detectar ningún grupo de balanzas conectado ni modem para "
                       "comunicación remota.");
    struct Caso
    {
        const char *nombre;
        std::function<void(EquiposAsistente &)> equipos;
        QString resumen;
        QString consecuencia;
        QString color;
        int creaciones;
    };
    // The modem and the KLD groups decide the outcome: either one gives the blue text and one
    // creation, neither gives the red text and none. The sentence about the telephone appears only
    // with a modem, and the advice on advanced options only when some channel was found.
    const Caso casos[] = {
        {"modem and a KLD group",
         [](EquiposAsistente &e) {
             e.modem(1);
             e.kld(2, G{{0, "1"}});
         },
         QStringLiteral("El asistente ha detectado 2 canales disponibles en su equipo, modem para "
                        "comunicación remota y 1 grupo de balanzas conectado directamente."),
         seConfigura +
             QStringLiteral("Se creará 1 grupo de balanzas, según los resultados de la "
                            "exploración.  ") +
             telefono,
         azul,
         1},
        {"one channel and nothing else",
         [](EquiposAsistente &e) { e.mudo(1); },
         nadaEnUno,
         imposible + avanzado,
         rojo,
         0},
        {"TORVA groups only: nothing promised",
         [](EquiposAsistente &e) {
             // Two positions answer, yet the text is the same as for a silent port: the channel
             // counts and the TORVA group does not.
             e.torva(1, G{{4, "11"}});
         },
         nadaEnUno,
         imposible + avanzado,
         rojo,
         0},
        {"no channel",
         [](EquiposAsistente &) {},
         QStringLiteral(
             "El asistente no ha detectado ningún canal de comunicación disponible en su equipo."),
         imposible,
         rojo,
         0},
        {"a modem only",
         [](EquiposAsistente &e) { e.modem(3); },
         QStringLiteral("El asistente ha detectado 1 canal disponible en su equipo, y modem para "
                        "comunicación remota. No se ha detectado ningún grupo de balanzas "
                        "conectado."),
         seConfigura + telefono,
         azul,
         1},
        {"KLD groups counted, a TORVA group not",
         [](EquiposAsistente &e) {
             // Two groups on one line count as two groups but one channel. The TORVA line adds the
             // second channel without adding a group.
             e.kld(1, G{{1, "1"}, {2, "1"}});
             e.torva(2, G{{4, "1"}});
         },
         QStringLiteral("El asistente ha detectado 2 canales disponibles en su equipo, y 2 grupos "
                        "de balanzas conectados directamente."),
         seConfigura + QStringLiteral("Se crearán 2 grupos de balanzas, según los resultados de la "
                                      "exploración.  "),
         azul,
         1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ConDibujo a;
        c.equipos(a.eq);
        ASSERT_TRUE(a.explorar());
        // The exploration is over, so this click moves on to the summary, phase 3, where both
        // texts are filled in.
        a.w->StartPoll->click();
        ASSERT_EQ(a.w->Fase(), 3);
        EXPECT_EQ(a.w->lbResumen->text(), c.resumen);
        EXPECT_EQ(a.w->lbConsecuen->text(), c.consecuencia);
        EXPECT_EQ(a.w->lbConsecuen->palette().color(QPalette::WindowText).name(), c.color);
        // From the summary the same button acts on the findings: it creates the groups once, or
        // does nothing when there is nothing to configure. A modem alone also leads to the call.
        // The phase stays at 3 in both cases.
        a.w->StartPoll->click();
        EXPECT_EQ(a.creaciones, c.creaciones);
        EXPECT_EQ(a.w->Fase(), 3);
    }
}
