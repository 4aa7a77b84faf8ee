// The grid editors of the other models: the reference editor with their own
// key count, grid, picture and hold time.
#include "Tec740.h"
#include "Tec760.h"
#include "TecPRX.h"
#include "TecTRN.h"

#include "BancoTeclado.h"
#include "Glob740AjustesVarios.h"

#include <QClipboard>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// n lines "NNN:016".
QString lineas(int desde, int hasta, int codigo = 16)
{
    QString t;
    for (int k = desde; k <= hasta; ++k)
        t += QStringLiteral("%1:%2")
                 .arg(k, 3, 10, QLatin1Char('0'))
                 .arg(codigo, 3, 10, QLatin1Char('0')) +
             CRLF;
    return t;
}

struct Punto
{
    // Twips from the top left corner of the picture, not pixels.
    double x, y;
    int tecla; // 0: no key
};

} // namespace

TEST(ModelosRejilla, GridArithmetic)
{
    // editar() fills this table when it is empty; no editor is opened here, so the test fills it
    // itself.
    GLOB740::TeclasModelo = GLOB740::TeclasModeloDefecto;
    struct Caso
    {
        const char *nombre;
        ModeloTeclado modelo;
        QList<Punto> puntos;
    };
    // Keys are numbered down each column. TecPRX has 8 rows of 540 twips, so column 11, row 7 is
    // 11 * 8 + 7 + 1 = 96; 60 and 480 fall in the margins, 61 and 479 inside. Tec760 has 6 rows of
    // 450: x = 6075, y = 2475 is column 13, row 5, which is 13 * 6 + 5 + 1 = 84.
    const QList<Caso> casos = {
        {"TecPRX",
         TecPRX::Modelo(),
         {{11 * 540 + 270, 7 * 540 + 270, 96},
          {540 + 270, 270, 9},
          {61, 61, 1},
          {479, 479, 1},
          {60, 270, 0},
          {480, 270, 0},
          {11 * 540 + 400, 7 * 540 + 270, 96}}},
        {"Tec760",
         Tec760::Modelo(),
         {{6075, 2475, 84}, {225, 2475, 6}, {675, 225, 7}, {6250, 2475, 0}}},
        {"TecTRN",
         TecTRN::Modelo(),
         {{225, 7 * 450 + 225, 8},
          {13 * 450 + 225, 5 * 450 + 225, 110},
          {13 * 450 + 225, 6 * 450 + 225, 0},
          {13 * 450 + 225, 7 * 450 + 225, 0}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The grid works in twips, at 15 to the pixel.
        const QSize tw = c.modelo.imagenPx * 15;
        const RejillaTeclado r(c.modelo, tw.width(), tw.height());
        for (const Punto &p : c.puntos) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x).arg(p.y).toStdString());
            const PosicionRaton m = r.SeguirRaton(p.x, p.y);
            // NumeroTecla() is asked only for a point inside a cell; a point in a margin counts as
            // 0, no key.
            EXPECT_EQ(m.dentro ? r.NumeroTecla(m.col, m.fila) : 0, p.tecla);
        }
        // No point of the picture gives a key above the key count.
        int mayor = 0;
        // Steps of 15 twips visit each pixel once. TecTRN is where this matters: 14 columns of 8
        // make 112 cells for 110 keys, so the last two cells of column 13 must give no key.
        for (int y = 0; y < tw.height(); y += 15)
            for (int x = 0; x < tw.width(); x += 15) {
                const PosicionRaton m = r.SeguirRaton(x, y);
                if (m.dentro)
                    mayor = std::max(mayor, r.NumeroTecla(m.col, m.fila));
            }
        // Equality also proves that the last key can be reached with the mouse.
        EXPECT_EQ(mayor, c.modelo.numTeclas());
    }
}

TEST(ModelosRejilla, EditingSessions)
{
    struct Caso
    {
        const char *nombre;
        std::function<std::unique_ptr<EditorTeclas>()> hacer;
        QString tec; // loaded
        // The key count of the model, however many lines were loaded: TecPRX cuts 125 to 96,
        // TecTRN fills 84 up to 110.
        int lineasAceptadas;
        QString cuenta; // clipboard count
        // Hold time in milliseconds before a pressed key starts to drag.
        int espera;
    };
    const QList<Caso> casos = {
        {"TecPRX",
         [] { return std::make_unique<TecPRX>(); },
         lineas(1, 125),
         96,
         QStringLiteral("096|"),
         500},
        {"Tec760",
         [] { return std::make_unique<Tec760>(); },
         lineas(1, 84),
         84,
         QStringLiteral("084|"),
         500},
        {"TecTRN, 84 lines",
         [] { return std::make_unique<TecTRN>(); },
         lineas(1, 84),
         110,
         QStringLiteral("110|"),
         500},
        {"TecTRN, 125 lines",
         [] { return std::make_unique<TecTRN>(); },
         lineas(1, 125),
         110,
         QStringLiteral("110|"),
         500},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::unique_ptr<EditorTeclas> ed = c.hacer();
        QString tec = c.tec, hp, ta, copiado;
        int siguiente = 0;
        const bool r = editar(*ed, tec, hp, ta, [&] {
            const int ultima = ed->rejilla().modelo().numTeclas();
            EXPECT_EQ(ed->findChild<QTimer *>(QStringLiteral("tim"))->interval(), c.espera);
            pulsarBoton(*ed, QStringLiteral("Copiar"));
            copiado = QApplication::clipboard()->text();
            // After the last key comes key 1.
            Raton(ed.get()).clic(puntoTecla(*ed, ultima));
            EXPECT_EQ(ed->TeclaEditada(), ultima);
            pulsarBoton(*ed, QStringLiteral("OKTecla"));
            // Read while the panel is still open on the next key, before KOTecla closes it.
            siguiente = ed->TeclaEditada();
            pulsarBoton(*ed, QStringLiteral("KOTecla"));
            pulsarBoton(*ed, QStringLiteral("FinOK"));
        });
        EXPECT_TRUE(r);
        EXPECT_EQ(siguiente, 1);
        EXPECT_TRUE(copiado.startsWith(c.cuenta));
        EXPECT_EQ(tec.count(CRLF), c.lineasAceptadas);
        // The last line tells a loaded key from a filled one: TecTRN ends in 110:016 after 125
        // lines, but in 110:999 after 84.
        EXPECT_TRUE(
            tec.endsWith(QStringLiteral("%1:").arg(c.lineasAceptadas, 3, 10, QLatin1Char('0')) +
                         (c.tec.count(CRLF) >= c.lineasAceptadas ? QStringLiteral("016")
                                                                 : QStringLiteral("999")) +
                         CRLF));
    }
}

TEST(ModelosRejilla, Tec760KeepsTheLinesOfAModel4TextItCannotShow)
{
    Tec760 ed;
    // Line 085 changes no key; lines 085 to 110 come back after line 084.
    const QString cola = lineas(85, 110, 17);
    QString tec = lineas(1, 84) + cola, hp, ta;
    editar(ed, tec, hp, ta, [&] {
        for (int k = 1; k <= 84; ++k)
            EXPECT_EQ(ed.codigo(k), 16);
        pulsarBoton(ed, QStringLiteral("FinOK"));
    });
    EXPECT_EQ(tec, lineas(1, 84) + cola);
    // A line beyond model 4's keys is not kept.
    tec = lineas(1, 84) + lineas(111, 111);
    editar(ed, tec, hp, ta, [&] { pulsarBoton(ed, QStringLiteral("FinOK")); });
    EXPECT_EQ(tec, lineas(1, 84));
}

TEST(ModelosRejilla, EachEditorRegistersForItsModels)
{
    Tec740::Registrar();
    TecPRX::Registrar();
    Tec760::Registrar();
    // A model without an editor gives null, and the cast of null is null too, so a missing
    // registration fails its check without a crash.
    const auto editor = [](int modelo) {
        const auto e = VentanasTeclado::EditorDeModelo(modelo);
        return e ? VentanasTeclado::Instancia(*e) : nullptr;
    };
    EXPECT_TRUE(dynamic_cast<Tec740 *>(editor(1)));
    EXPECT_TRUE(dynamic_cast<TecPRX *>(editor(2)));
    EXPECT_TRUE(dynamic_cast<Tec760 *>(editor(4)));
    // Compares pointers: models 4, 5 and 6 share one Tec760 instance, not three of the same type.
    EXPECT_EQ(editor(4), editor(5));
    EXPECT_EQ(editor(4), editor(6));
}
