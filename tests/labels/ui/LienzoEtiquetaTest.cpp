// The label canvas on its own: where each field's control stands for every
// kind and rotation, what it reads back, the pools' limits, and the dots the
// printer-font preview draws, grabbed from the screen.
#include "LienzoEtiqueta.h"

#include "CarpetaPrueba.h"
#include "Glob740AjustesRutas.h"
#include "Glob740AjustesVarios.h"
#include "ImprTerm.h"
#include "LblFnt.h"
#include "Rotext.h"
#include "Utiles.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <set>

using namespace Etiquetas;
using namespace Qt::StringLiterals;

namespace {

const QString kCrLf = u"\r\n"_s;

QString lineas(std::initializer_list<QString> l)
{
    QString t;
    for (const QString &s : l)
        t += s + kCrLf;
    return t;
}

// The control of field i, as a rectangle in dots of the label area.
QRect caja(const LienzoEtiqueta &m, int i)
{
    const QWidget *c = m.ControlDe(i);
    return c ? c->geometry().translated(-m.Shape->pos()) : QRect();
}

CampoEtq texto(int tipo, float x, float y, int fuente, int rot, int numtexto = 0)
{
    CampoEtq c;
    c.Tipo = qint16(tipo);
    c.X = x;
    c.Y = y;
    c.Fuente = qint16(fuente);
    c.Rotacion = qint16(rot);
    c.NumTexto = qint16(numtexto);
    return c;
}

// A line of the CAMPOS text.
QString linea(int tipo, int x, int y, int a, int b, int c)
{
    using Utiles::PadCeros;
    return PadCeros(tipo, 2) + PadCeros(x, 3) + PadCeros(y, 3) + PadCeros(a, 3) + PadCeros(b, 3) +
           PadCeros(c, 1);
}

template<class A> int visibles(const A &pool)
{
    int n = 0;
    for (QWidget *w : pool)
        n += w->isVisibleTo(w->parentWidget()) ? 1 : 0;
    return n;
}

} // namespace

TEST(LienzoEtiqueta, ATextFieldStandsByItsBaselineInEveryRotation)
{
    // PESO at (0, 10), font 0: six characters of 7 dots, 7 high. The anchor
    // is the bottom-left corner unturned, top-left at 90 degrees, top-right
    // at 180 and bottom-right at 270.
    const QRect esperada[4] = {{0, 3, 42, 7}, {0, 10, 7, 42}, {-42, 10, 42, 7}, {-7, -32, 7, 42}};
    for (int rot = 0; rot < 4; ++rot) {
        LienzoEtiqueta m;
        m.AgregarCampo(texto(Peso, 0, 10, 0, rot));
        EXPECT_EQ(caja(m, 0), esperada[rot]) << "rotation " << rot;
        EXPECT_EQ(LienzoEtiqueta::Tag(m.ControlDe(0)), 2 + rot);
    }
}

TEST(LienzoEtiqueta, ABoxWiderThanTheLabelIsCutAndAnEmptyFixedTextShowsEightBlanksOnWhite)
{
    LienzoEtiqueta m;
    m.AgregarCampo(texto(NombrePLU, 0, 30, 4, 0));
    GLOB740::TextosFijos[25] = QString();
    m.AgregarCampo(texto(LineaTexto, 0, 60, 0, 0, 25));

    // 27 characters of 9 dots would be 243: the box stops at 191 and the
    // text control inside it goes on, cut by the box.
    EXPECT_EQ(caja(m, 0).size(), QSize(191, 23));
    EXPECT_GT(m.txImpr[0]->width(), 191);
    EXPECT_EQ(m.txImpr[0]->Texto(), u"---NOMBRE PLU-------------");

    EXPECT_EQ(caja(m, 1).size(), QSize(56, 7));
    EXPECT_EQ(m.txImpr[1]->Texto(), QString(8, u' '));
    EXPECT_EQ(m.vtextc[1]->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(m.vtextc[0]->palette().color(QPalette::Window), QColor(255, 255, 128));
}

TEST(LienzoEtiqueta, AnEmptyFormatIsTheWholeLabelWithItsOriginMarks)
{
    LienzoEtiqueta m;
    m.Lista.CargaCampos(lineas({u"001000500000000"_s, u"010100400140000"_s}));
    EXPECT_EQ(m.Shape->size(), QSize(100, 415));
    EXPECT_EQ(m.lbx0->text(), u"100");
    EXPECT_EQ(m.lby0->text(), u"050");
    // The area's right and bottom edges stay put.
    EXPECT_EQ(m.Shape->geometry().right() + 1, m.LimiteX);
    EXPECT_EQ(m.Shape->geometry().bottom() + 1, m.LimiteY);
    EXPECT_EQ(m.ejex->y(), m.Shape->y());
    EXPECT_EQ(m.ejey->x(), m.Shape->x());

    m.FormatoVacio();
    EXPECT_EQ(m.Shape->size(), QSize(191, 465));
    EXPECT_EQ(m.lbx0->text(), u"191");
    EXPECT_EQ(m.lby0->text(), u"000");
    EXPECT_EQ(visibles(m.vtextc), 0);
    EXPECT_EQ(m.CtlTexto[0], -1);
}

TEST(LienzoEtiqueta, AFieldPastAPoolOrTheListChangesNothing)
{
    LienzoEtiqueta m;
    QString t = lineas({u"001910000000000"_s});
    for (int i = 0; i < 4; ++i)
        t += linea(CodigoBarras, i * 20, 100, 30, 0, 0) + kCrLf;
    for (int i = 0; i < 10; ++i)
        t += linea(LineaGrafica, 0, 100 + i * 10, 1, 50, 0) + kCrLf +
             linea(Rectangulo, i, 10, i + 20, 20, 1) + kCrLf;
    m.Lista.CargaCampos(t);
    ASSERT_EQ(m.Lista.NumCampos(), 24);
    QString antes;
    ASSERT_TRUE(m.Lista.TextoCampos(antes));

    m.AgregarCampo(CampoNuevo(CodigoBarras, 0));
    m.AgregarCampo(CampoNuevo(LineaGrafica, 0));
    m.AgregarCampo(CampoNuevo(Rectangulo, 0));
    for (int i = 0; i < 7; ++i) // the last is the 31st
        m.AgregarCampo(CampoNuevo(Peso, 0));
    QString despues;
    ASSERT_TRUE(m.Lista.TextoCampos(despues));
    EXPECT_EQ(m.Lista.NumCampos(), 30);
    EXPECT_EQ(despues.left(antes.size()), antes);
    EXPECT_EQ(despues.count(kCrLf), 31);
    EXPECT_EQ(visibles(m.BarCod), 4);
    EXPECT_EQ(visibles(m.Linea), 10);
    EXPECT_EQ(visibles(m.Square), 10);
    EXPECT_EQ(visibles(m.vtextc), 6);
}

TEST(LienzoEtiqueta, EveryKindInEveryRotationReadsBackItsRecord)
{
    // Placed from the stored text and read back from its control, every
    // field writes the very line it came from. One format per rotation.
    for (int rot = 0; rot < 4; ++rot) {
        QStringList l{u"001910000000000"_s};
        for (int tipo = kPrimerTipo; tipo <= kUltimoTipo; ++tipo) {
            const int x = 60 + 10 * rot, y = 200 + tipo;
            if (tipo == CodigoBarras)
                l << linea(tipo, x, y, 40, 0, rot);
            else if (tipo == LineaGrafica)
                l << linea(tipo, x, y, 3, 80, rot);
            else if (tipo == Rectangulo)
                l << linea(tipo, 5, 60, 100, 90, rot + 1);
            else
                l << linea(tipo, x, y, 14 + rot, tipo == RazonSocial ? 3 : 22, rot);
        }
        const QString t = l.join(kCrLf) + kCrLf;
        LienzoEtiqueta m;
        m.Lista.CargaCampos(t);
        ASSERT_EQ(m.Lista.NumCampos(), kUltimoTipo);
        for (int i = 0; i < m.Lista.NumCampos(); ++i)
            m.LeeCampo(m.ControlDe(i));
        QString leido;
        ASSERT_TRUE(m.Lista.TextoCampos(leido));
        EXPECT_EQ(leido, t) << "rotation " << rot;
    }
}

TEST(LienzoEtiqueta, ARectangleStoredWithItsCornersReversedIsShownAndReadInOrder)
{
    LienzoEtiqueta m;
    m.Lista.CargaCampos(lineas({u"001910000000000"_s, u"151000900050602"_s}));
    EXPECT_EQ(caja(m, 0), QRect(5, 60, 95, 30));
    QString t;
    ASSERT_TRUE(m.Lista.TextoCampos(t));
    EXPECT_EQ(t, lineas({u"001910000000000"_s, u"150050601000902"_s}));
}

TEST(LienzoEtiqueta, BarcodesOfEveryRotationKeepTheirRotationAndAreFoundByTheirControls)
{
    LienzoEtiqueta m;
    m.Lista.CargaCampos(lineas(
        {u"001910000000000"_s, u"060500500300001"_s, u"060501500300003"_s, u"070100300140000"_s}));
    EXPECT_EQ(caja(m, 0), QRect(50, 50, 30, 100));
    EXPECT_EQ(caja(m, 1), QRect(20, 50, 30, 100));
    EXPECT_EQ(m.bcnr[0]->Angle(), 270);
    EXPECT_EQ(m.bcnr[1]->Angle(), 90);
    EXPECT_EQ(LienzoEtiqueta::Tag(m.BarCod[1]), 14);
    // Removing a barcode of rotation 3 frees its control and moves the
    // later field's mapping down.
    m.QuitaCampo(m.BarCod[1]);
    EXPECT_EQ(m.Lista.NumCampos(), 2);
    EXPECT_EQ(m.CtlBarras[1], -1);
    EXPECT_EQ(m.CtlTexto[0], 1);
    EXPECT_FALSE(m.BarCod[1]->isVisibleTo(&m));
    EXPECT_EQ(m.Lista.Campo(1).Tipo, NombrePLU);
}

// ---- Dots -------------------------------------------------------------------

namespace {

// A font file whose glyph k, row r inks column (k + r) mod w and, on the
// first row, column 0: only columns of the glyph, and no two glyphs or rows
// alike.
QByteArray ficheroSintetico()
{
    QByteArray b;
    for (int f = 0; f < 5; ++f)
        for (int k = 0; k <= LblFnt::NmChr; ++k)
            for (int r = 0; r < LblFnt::altoGlifo(f); ++r) {
                const int w = LblFnt::anchoGlifo(f);
                unsigned v = 0x80u >> ((k + r) % w);
                if (r == 0)
                    v |= 0x80u;
                b.append(char(v));
            }
    return b;
}

bool puntoSintetico(int fuente, int col, int fila, int codigo)
{
    const int k = codigo - 32, w = LblFnt::anchoGlifo(fuente);
    return col == (k + fila) % w || (fila == 0 && col == 0);
}

// The black pixels of the text box of field 0.
std::set<std::pair<int, int>> tinta(LienzoEtiqueta &m)
{
    const QImage img = m.vtextc[0]->grab().toImage();
    std::set<std::pair<int, int>> p;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == qRgb(0, 0, 0))
                p.insert({x, y});
    return p;
}

// The pixels of one character drawn by the rule: the glyph's dots, laid in
// a cell of w + 2 columns of which the last two are left out, turned.
std::set<std::pair<int, int>> regla(int fuente, int rot, std::function<bool(int, int)> punto)
{
    const int w = LblFnt::anchoGlifo(fuente), h = LblFnt::altoGlifo(fuente), L = w + 2;
    std::set<std::pair<int, int>> p;
    for (int col = 0; col < w; ++col)
        for (int fila = 0; fila < h; ++fila) {
            if (!punto(col, fila))
                continue;
            switch (rot) {
            case 0:
                p.insert({col, fila});
                break;
            case 1:
                p.insert({h - 1 - fila, col});
                break;
            case 2:
                p.insert({L - 3 - col, h - 1 - fila});
                break;
            default:
                p.insert({fila, L - 3 - col});
                break;
            }
        }
    return p;
}

class Puntos : public ::testing::Test
{
protected:
    void SetUp() override { GLOB740::DirTrabajo = carpeta.ruta(); }

    // A one-character fixed text in font 0 at rotation rot.
    void mostrar(LienzoEtiqueta &m, const QString &letra, int rot)
    {
        GLOB740::TextosFijos[21] = letra;
        m.show();
        m.cargaficherofont();
        m.AgregarCampo(texto(LineaTexto, 100, 100, 0, rot, 21));
    }

    CarpetaPrueba carpeta;
};

} // namespace

TEST_F(Puntos, TheFontFileDrawsEachDotWhereTheRuleSaysInEveryRotation)
{
    const QByteArray f = ficheroSintetico();
    ASSERT_EQ(f.size(), LblFnt::LargoFichero);
    carpeta.escribir(u"LBLFNT.BIN"_s, f);
    for (int rot = 0; rot < 4; ++rot) {
        LienzoEtiqueta m;
        mostrar(m, u"ñ"_s, rot);
        EXPECT_EQ(tinta(m),
                  regla(0, rot, [](int c, int r) { return puntoSintetico(0, c, r, 137); }))
            << "rotation " << rot;
    }
    // Past the printer's last code, and below its first, a character is blank.
    for (const QString &letra : {u"ü"_s, u"\t"_s}) {
        LienzoEtiqueta m;
        mostrar(m, letra, 0);
        EXPECT_TRUE(tinta(m).empty());
    }
}

TEST_F(Puntos, WithoutTheFontFileTheBuiltInGlyphsAreDrawn)
{
    carpeta.escribir(u"LBLFNT.BIN"_s, ficheroSintetico().left(500)); // short: not a font file
    const LblFnt incorporadas;
    const auto esperada = regla(0, 0, [&](int c, int r) {
        return incorporadas.dot(0, qint16(c), qint16(r), qint16('A' - 32));
    });
    ASSERT_FALSE(esperada.empty());
    for (bool corto : {true, false}) {
        if (!corto)
            QFile::remove(carpeta.ruta(u"LBLFNT.BIN"_s));
        LienzoEtiqueta m;
        mostrar(m, u"A"_s, 0);
        EXPECT_EQ(tinta(m), esperada);
    }
}
