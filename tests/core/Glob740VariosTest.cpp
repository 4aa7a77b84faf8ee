/*
 * Covers a mixed set of helpers: the registry of row windows, line splitting, masks and names for
 * codes, and the fixed texts. The window case needs a factory registered before any window is
 * opened. The factory, the fixed texts and the default locale are process-wide.
 */
#include "Glob740VerFils.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QListWidget>

TEST(VerFils, OneWindowPerKeyAndList)
{
    GLOB740::RegistrarFabricaVerFils([] { return new QWidget; });
    GLOB740::ListaFilas a, b;
    // Three digits for the first number and seven for the second: 016 and 0001234.
    EXPECT_EQ(GLOB740::ClaveVerFils(16, 1234), QStringLiteral("0160001234"));
    QWidget *w = GLOB740::AbrirVerFils(a, 16, 1234);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GLOB740::AbrirVerFils(a, 16, 1234), w);
    // The same key in another list gets a window of its own.
    QWidget *otra = GLOB740::AbrirVerFils(b, 16, 1234);
    EXPECT_NE(otra, w);
    // A window that has gone is found no more, and a new one is made.
    delete w;
    EXPECT_EQ(GLOB740::BuscarVerFils(a, 16, 1234), nullptr);
    QWidget *nueva = GLOB740::AbrirVerFils(a, 16, 1234);
    EXPECT_NE(nueva, nullptr);
    // Takes the window out of the list without destroying it, which is why the test deletes it
    // afterwards.
    GLOB740::QuitarVerFils(a, 16, 1234);
    EXPECT_EQ(GLOB740::BuscarVerFils(a, 16, 1234), nullptr);
    delete nueva;
    // A QPointer turns null when its object is destroyed, so this shows that closing the list
    // destroys the window at once.
    QPointer<QWidget> vigilada = otra;
    GLOB740::CerrarVerFils(b);
    EXPECT_TRUE(vigilada.isNull());
    EXPECT_TRUE(b.ventanas.isEmpty());
    GLOB740::RegistrarFabricaVerFils({});
}

TEST(Varios, LinesAndTexts)
{
    QString t = QStringLiteral("abcde");
    GLOB740::QuitarIzquierda(t, 5);
    EXPECT_EQ(t, QString());
    t = QStringLiteral("abcde");
    GLOB740::QuitarIzquierda(t, 2);
    EXPECT_EQ(t, QStringLiteral("cde"));

    const QString texto = QStringLiteral("uno\r\n\r\ntres\r\n");
    // Positions count from 1. Here they run 1, 6, 8 and 14, and 14 is one past the 13 characters,
    // which ends the loop. The closing CR LF adds no empty line.
    int pos = 1;
    QStringList lineas;
    QString linea;
    while (pos <= texto.size()) {
        GLOB740::SiguienteLinea(pos, linea, texto);
        lineas << linea;
    }
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("uno"), QString(), QStringLiteral("tres")}));
    EXPECT_EQ(pos, texto.size() + 1);
    pos = 1;
    GLOB740::SiguienteLinea(pos, linea, QStringLiteral("sin fin"));
    EXPECT_EQ(linea, QStringLiteral("sin fin"));
    EXPECT_EQ(pos, 8);
}

TEST(Varios, NamesMasksAndValues)
{
    EXPECT_EQ(GLOB740::MascaraCodigo(16), QStringLiteral("0000000"));
    EXPECT_EQ(GLOB740::MascaraCodigo(21), QStringLiteral("0000"));
    EXPECT_EQ(GLOB740::MascaraCodigo(20), QStringLiteral("00"));
    EXPECT_EQ(GLOB740::MascaraCodigo(22), QString());
    EXPECT_EQ(GLOB740::NombreFuente(4), QStringLiteral("7x23"));
    EXPECT_EQ(GLOB740::NombreFuente(5), QString());
    EXPECT_EQ(GLOB740::NombreTamLetra(0), QStringLiteral("DOBLE"));
    EXPECT_EQ(GLOB740::NombreTamLetra(2), QString());
    EXPECT_EQ(GLOB740::FechaInforme(QVariant(QDate(2006, 3, 7))), QStringLiteral("Date(2006,3,7)"));
    // A missing date gives zeros, not an empty text.
    EXPECT_EQ(GLOB740::FechaInforme(QVariant()), QStringLiteral("Date(0,0,0)"));
    EXPECT_EQ(GLOB740::BitTexto(QVariant()), QStringLiteral("0"));
    EXPECT_EQ(GLOB740::BitTexto(QVariant(-1)), QStringLiteral("1"));
    EXPECT_EQ(GLOB740::BitTexto(QVariant(false)), QStringLiteral("0"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_DOUBLE_EQ(GLOB740::ValorTexto(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(GLOB740::ValorTexto(QStringLiteral("x")), 0.0);
    QLocale::setDefault(QLocale::c());

    QListWidget lista;
    lista.addItems({QStringLiteral("a"), QStringLiteral("b")});
    // No row is current yet, so nothing changes.
    GLOB740::CambiarSeleccion(&lista, QStringLiteral("z"));
    EXPECT_EQ(lista.item(0)->text(), QStringLiteral("a"));
    lista.setCurrentRow(1);
    GLOB740::CambiarSeleccion(&lista, QStringLiteral("z"));
    EXPECT_EQ(lista.item(1)->text(), QStringLiteral("z"));
}

#include "Glob740AjustesVarios.h"

TEST(TextosFijos, FromTheSetOrTheBuiltInTexts)
{
    GLOB740::TextosFijos[25] = QStringLiteral("propio");
    const std::optional<QString> juego = QStringLiteral("a\r\nb\r\nc");
    EXPECT_EQ(GLOB740::TextoFijo(25, juego), QString());
    EXPECT_EQ(GLOB740::TextoFijo(22, juego), QStringLiteral("b"));
    EXPECT_EQ(GLOB740::TextoFijo(25), QStringLiteral("propio"));

    std::optional<QString> set = juego;
    GLOB740::PonerTextoFijo(22, QStringLiteral("nuevo"), &set);
    const QStringList lineas = set->split(QStringLiteral("\r\n"));
    // Writing one text fills the set out to its full twenty lines, 21 to 40.
    ASSERT_EQ(lineas.size(), 20);
    EXPECT_EQ(lineas[1], QStringLiteral("nuevo"));
    EXPECT_EQ(lineas[2], QStringLiteral("c"));
    // Text 3 lies outside the set's range, so it goes to the built-in texts even though a set is
    // given.
    GLOB740::PonerTextoFijo(3, QStringLiteral("tres"), &set);
    EXPECT_EQ(GLOB740::TextosFijos[3], QStringLiteral("tres"));
}
