/*
 * Checks how "TXT" tags on widgets are replaced by table texts and how "VISIBLE:" lists show or
 * hide a widget by language. A sample window is built with its tags in place, translated once
 * under each language number from 0 to 5, and then inspected. The expected texts are the same for
 * all six; what changes is visibility. The language is global, so it has to be set before
 * translating and put back to 0 afterwards.
 */
#include "Glob740Idioma.h"
#include "Glob740Traducir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window laid out as the form designer leaves it: captions, tags and tool
// tips still hold their "TXT" tags.
struct Formulario
{
    // Owns the whole tree: the other pointers are to widgets and actions that Qt parenting puts
    // under this window, so they stay valid as long as the Formulario does.
    std::unique_ptr<QMainWindow> ventana = std::make_unique<QMainWindow>();
    QPushButton *boton;
    QLabel *cinco;
    QLabel *ausente;
    QCheckBox *soloE;
    QLabel *consejo;
    QGroupBox *marco;
    QTabWidget *pestanas;
    QTabBar *tira;
    QAction *lanzar;
    QMenu *menu;
    QAction *entrada;
    QAction *noEspanol;
    QLabel *desconocido;
    QLabel *efi;
    QDialog *hija;
    QPushButton *botonHija;

    Formulario()
    {
        QMainWindow *v = ventana.get();
        v->setWindowTitle(QStringLiteral("TXT9203"));
        auto *centro = new QWidget(v);
        centro->setObjectName(QStringLiteral("centro"));
        auto *caja = new QVBoxLayout(centro);
        v->setCentralWidget(centro);
        // Widgets are created without a parent; adding them to the layout of centro gives them
        // one, and so an owner.
        const auto nuevo = [&](auto *w, const char *nombre) {
            w->setObjectName(QLatin1String(nombre));
            caja->addWidget(w);
            return w;
        };
        // Lower case on purpose: the tag is recognised in any case.
        boton = nuevo(new QPushButton(QStringLiteral("txt0002")), "boton");
        // Five digits don't make a tag, so this caption must come through untouched even though
        // the table has an entry 10013.
        cinco = nuevo(new QLabel(QStringLiteral("TXT10013")), "cinco");
        // A well-formed tag whose number has no entry, which ends as an empty caption.
        ausente = nuevo(new QLabel(QStringLiteral("TXT0001")), "ausente");
        soloE = nuevo(new QCheckBox(QStringLiteral("TXT4031")), "soloE");
        // One property carries two things: the language list, and a text tag that is left over
        // after it and becomes the tool tip.
        soloE->setProperty("Tag", QStringLiteral("visible:E,TXT5307"));
        consejo = nuevo(new QLabel(QStringLiteral("fijo")), "consejo");
        consejo->setToolTip(QStringLiteral("TXT0011"));
        marco = nuevo(new QGroupBox(QStringLiteral("TXT5401")), "marco");
        pestanas = nuevo(new QTabWidget, "pestanas");
        pestanas->addTab(new QWidget, QStringLiteral("TXT2501"));
        pestanas->addTab(new QWidget, QStringLiteral("TXT2502"));
        // Starts on the first page so that the change to index 1 made by the translation can be
        // seen; the bare tab bar below starts at 0 and must stay there.
        pestanas->setCurrentIndex(0);
        tira = nuevo(new QTabBar, "tira");
        tira->addTab(QStringLiteral("TXT3724"));
        tira->addTab(QStringLiteral("TXT3725"));
        tira->setCurrentIndex(0);
        desconocido = nuevo(new QLabel(QStringLiteral("x")), "desconocido");
        // The unknown code comes before E, and the label ends hidden even under language 0, which
        // E stands for elsewhere.
        desconocido->setProperty("Tag", QStringLiteral("VISIBLE:XX,E"));
        efi = nuevo(new QLabel(QStringLiteral("x")), "efi");
        efi->setProperty("Tag", QStringLiteral("visible:E,F,I"));

        auto *barra = v->addToolBar(QStringLiteral("herramientas"));
        lanzar = barra->addAction(QStringLiteral("TXT5335"));
        menu = v->menuBar()->addMenu(QStringLiteral("TXT5304"));
        entrada = menu->addAction(QStringLiteral("TXT5306"));
        noEspanol = menu->addAction(QStringLiteral("TXT5307"));
        noEspanol->setProperty("Tag", QStringLiteral("VISIBLE:I,F,PL,UK"));

        hija = new QDialog(v);
        hija->setWindowTitle(QStringLiteral("TXT5300"));
        botonHija = new QPushButton(QStringLiteral("TXT0003"), hija);
    }
};

class Traducir : public ::testing::TestWithParam<int>
{
protected:
    // Runs after a failed check as well, so a language set here doesn't leak into the next test.
    void TearDown() override { GLOB740::FijarIdioma(0); }
};

TEST_P(Traducir, FormUnderEachLanguage)
{
    const int idioma = GetParam();
    GLOB740::FijarIdioma(idioma);
    Formulario f;
    GLOB740::TraducirForm(f.ventana.get());

    // The window caption keeps the final "'" of its entry.
    EXPECT_EQ(f.ventana->windowTitle(), QStringLiteral("Procesando pedido: '"));
    EXPECT_EQ(f.boton->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(f.cinco->text(), QStringLiteral("TXT10013"));
    EXPECT_EQ(f.ausente->text(), QString());
    EXPECT_EQ(f.soloE->text(), QStringLiteral("como PLUs"));
    EXPECT_EQ(f.soloE->toolTip(), QStringLiteral("&Sólo precios"));
    // The property is overwritten with the text found, so after translation it no longer holds the
    // list or the tag.
    EXPECT_EQ(f.soloE->property("Tag").toString(), QStringLiteral("&Sólo precios"));
    EXPECT_EQ(f.consejo->text(), QStringLiteral("fijo"));
    EXPECT_EQ(f.consejo->toolTip(), QStringLiteral("  Terminar  "));
    EXPECT_EQ(f.consejo->property("Tag").toString(), QStringLiteral("  Terminar  "));
    EXPECT_EQ(f.marco->title(), QStringLiteral("Grupo destino"));
    EXPECT_EQ(f.pestanas->tabText(0), QStringLiteral("&Canales"));
    EXPECT_EQ(f.pestanas->tabText(1), QStringLiteral("&Protocolo"));
    EXPECT_EQ(f.pestanas->currentIndex(), 1);
    EXPECT_EQ(f.tira->tabText(0), QStringLiteral("&Qué"));
    EXPECT_EQ(f.tira->tabText(1), QStringLiteral("&Cuándo"));
    EXPECT_EQ(f.tira->currentIndex(), 0);
    EXPECT_EQ(f.lanzar->text(), QStringLiteral("Lanzar Proceso"));
    EXPECT_EQ(f.menu->title(), QStringLiteral("&Transmisión"));
    EXPECT_EQ(f.entrada->text(), QStringLiteral("&PLUs"));

    // The window is never shown, so isVisible() would be false for its widgets whatever the list
    // says; isHidden() tells whether the widget itself was hidden. An action has no such
    // dependence and can be asked directly.
    EXPECT_EQ(!f.soloE->isHidden(), idioma == 0);
    EXPECT_EQ(f.noEspanol->isVisible(), idioma >= 1 && idioma <= 4);
    EXPECT_EQ(!f.efi->isHidden(), idioma == 0 || idioma == 1 || idioma == 2);
    EXPECT_TRUE(f.desconocido->isHidden());
    // A visibility tag that only lists codes leaves the Tag property alone.
    EXPECT_EQ(f.efi->property("Tag").toString(), QStringLiteral("visible:E,F,I"));

    // A window owned by this one localises itself when it loads.
    EXPECT_EQ(f.hija->windowTitle(), QStringLiteral("TXT5300"));
    EXPECT_EQ(f.botonHija->text(), QStringLiteral("TXT0003"));
}

// The end of the range is excluded, so the languages run from 0 to 5.
INSTANTIATE_TEST_SUITE_P(Idiomas, Traducir, ::testing::Range(0, 6));

TEST(TraducirPartes, NumberTagsAndVisibilityLists)
{
    struct Caso
    {
        const char16_t *tag;
        int numero;
    };
    // A tag is "TXT" in any case and exactly four ASCII digits, with nothing before or after;
    // anything else gives -1. The last case has digits of another script, which a general Unicode
    // digit test would accept.
    for (const Caso &c : {Caso{u"TXT3942", 3942},
                          Caso{u"txt3942", 3942},
                          Caso{u"TxT0002", 2},
                          Caso{u"TXT12345", -1},
                          Caso{u"TXT394", -1},
                          Caso{u"TXT39a2", -1},
                          Caso{u" TXT3942", -1},
                          Caso{u"TXT٣٩٤٢", -1}})
        EXPECT_EQ(GLOB740::NumeroDeEtiqueta(QString::fromUtf16(c.tag)), c.numero)
            << QString::fromUtf16(c.tag).toStdString();

    QLabel l;
    QString tag = QStringLiteral("VISIBLE:E,UK,TXT0011,F");
    GLOB740::FijarIdioma(2);
    // The tag is both input and output: the list is taken off and the text tag stays. Language 2
    // is F, yet the label is hidden, because the F comes after the text tag and doesn't count; it
    // is dropped from the result as well.
    GLOB740::VisiblePorIdioma(tag, &l);
    EXPECT_TRUE(l.isHidden());
    EXPECT_EQ(tag, QStringLiteral("TXT0011"));

    tag = QStringLiteral("Visible:F");
    // Shows again the label hidden by the call before, so visibility is set both ways.
    GLOB740::VisiblePorIdioma(tag, &l);
    EXPECT_FALSE(l.isHidden());
    EXPECT_EQ(tag, QString());

    tag = QStringLiteral("TXT0011");
    GLOB740::VisiblePorIdioma(tag, &l);
    EXPECT_EQ(tag, QStringLiteral("TXT0011"));
    // Put back by hand, as this test doesn't use the fixture.
    GLOB740::FijarIdioma(0);

    // Outside the window's own caption one final "'" is dropped.
    GLOB740::TraducirCaption(QStringLiteral("TXT9203"), &l);
    EXPECT_EQ(l.text(), QStringLiteral("Procesando pedido: "));
    GLOB740::TraducirToolTip(QStringLiteral("TXT9214"), &l);
    EXPECT_EQ(l.toolTip(), QStringLiteral("Procesando inventario: "));
    // Something that isn't a tag leaves the caption set earlier in place.
    GLOB740::TraducirCaption(QStringLiteral("no es etiqueta"), &l);
    EXPECT_EQ(l.text(), QStringLiteral("Procesando pedido: "));
}

} // namespace

// A label's mnemonic only works through the control it captions: a label
// that captions nothing shows its text without the mark, a doubled "&" as
// one, and a label with its control keeps the mark for Alt+letter.
TEST(TraducirEtiqueta, MnemonicShownOnlyWhereAControlTakesIt)
{
    QWidget v;
    auto *sola = new QLabel(QStringLiteral("TXT6303"), &v);
    auto *conCampo = new QLabel(QStringLiteral("TXT4902"), &v);
    // The buddy has to be set before translating, since that is when the mark is kept or removed.
    conCampo->setBuddy(new QPushButton(&v));
    GLOB740::TraducirForm(&v);
    EXPECT_EQ(sola->text(), QStringLiteral("Departamento:"));
    EXPECT_EQ(conCampo->text(), QStringLiteral("&Número"));

    // A single mark goes, a doubled one becomes one, and a mark at the very end stays because no
    // letter follows it.
    const struct
    {
        const char16_t *texto, *visto;
    } casos[] = {{u"&Sección", u"Sección"},
                 {u"D&epartamento:", u"Departamento:"},
                 {u"Pesos && medidas", u"Pesos & medidas"},
                 {u"Fin &", u"Fin &"},
                 {u"Sin marca", u"Sin marca"}};
    for (const auto &c : casos)
        EXPECT_EQ(GLOB740::TextoSinMnemonico(QString::fromUtf16(c.texto)),
                  QString::fromUtf16(c.visto));
}
