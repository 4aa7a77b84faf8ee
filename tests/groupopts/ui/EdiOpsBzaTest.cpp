// The per-device options window: what a device opens with, the barcode and
// PLU entry rules, the keys, and which devices a save reaches.
#include "EdiOpsBza.h"
#include "Dialogo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

TEST(EdiOpsBza, NewScaleOpensWithItsDefaults)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    EdiOpsBza d;
    const bool r = editarCon<EdiOpsBza>(d, g, 0, [](EdiOpsBza &w) {
        EXPECT_EQ(w.windowTitle(), u"Opciones avanzadas en balanza nº 1  (GRUPO)");
        // With a single device in the group there is nothing to save to besides it, so the button
        // for all devices is not offered.
        EXPECT_TRUE(hijo(w, QStringLiteral("ATodas"))->isHidden());
        EXPECT_TRUE(hijo(w, QStringLiteral("e13"))->isChecked());
        EXPECT_EQ(hijo<QLineEdit>(w, QStringLiteral("fmato"))->text(), u"CCCCCCKIIIII");
        for (const char *f : {"F_PrLib", "F_PrEsp", "F_Devo", "F_reso", "F_DcSbt"})
            EXPECT_TRUE(hijo(w, QString::fromLatin1(f))->isChecked()) << f;
        EXPECT_FALSE(hijo(w, QStringLiteral("F_HabilDep"))->isChecked());
        // Departments are not offered in Spanish.
        EXPECT_TRUE(hijo(w, QStringLiteral("F_HabilDep"))->isHidden());
        EXPECT_EQ(hijo<QSpinBox>(w, QStringLiteral("Digt_plu"))->value(), 7);
        auto *fjo = hijo<QLineEdit>(w, QStringLiteral("fjo_plu"));
        EXPECT_TRUE(fjo->text().isEmpty());
        // The seven digits are all typed by the user, so no room is left for a fixed part and its
        // box is locked.
        EXPECT_TRUE(fjo->isReadOnly());
        pulsar(w, "Cancel");
    });
    EXPECT_FALSE(r);
}

TEST(EdiOpsBza, BarcodeKindShowsAndCutsTheFormat)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    EdiOpsBza d;
    EXPECT_TRUE(editarCon<EdiOpsBza>(d, g, 0, [](EdiOpsBza &w) {
        auto *fmato = hijo<QLineEdit>(w, QStringLiteral("fmato"));
        hijo(w, QStringLiteral("e08"))->click();
        // The shorter barcode keeps the first 7 characters of the format: CCCCCCKIIIII becomes
        // CCCCCCK.
        EXPECT_EQ(fmato->text(), u"CCCCCCK");
        hijo(w, QStringLiteral("OpDisaBC"))->click();
        for (const char *c : {"pfija", "fmato", "lb3912", "lb3913"})
            EXPECT_TRUE(hijo<QWidget>(w, QString::fromLatin1(c))->isHidden()) << c;
        pulsar(w, "Guardar");
    }));
    const Dispositivo &b = dispositivo(g, 0);
    // Switching the barcode off hides its boxes but does not clear them: the kind and the cut
    // format are saved all the same.
    EXPECT_FALSE(b.CB_Habil);
    EXPECT_EQ(b.CB_tpEAN, 0);
    EXPECT_EQ(b.CB_Fmato, u"CCCCCCK");
}

TEST(EdiOpsBza, FixedPartFollowsTheDigitCount)
{
    Grupo g;
    llenarGrupo(g, 1, 2);
    dispositivo(g, 1).PL_digEn = 5;
    EdiOpsBza d;
    EXPECT_TRUE(editarCon<EdiOpsBza>(d, g, 1, [](EdiOpsBza &w) {
        auto *fjo = hijo<QLineEdit>(w, QStringLiteral("fjo_plu"));
        auto *dig = hijo<QSpinBox>(w, QStringLiteral("Digt_plu"));
        // The fixed part fills what the typed digits leave of seven: 7 - 5 = 2 places, shown as
        // zeros.
        EXPECT_EQ(fjo->text(), u"00");
        EXPECT_FALSE(fjo->isReadOnly());
        dig->setValue(4);
        fjo->setText(QStringLiteral("123"));
        // Going from 4 to 6 digits leaves one place, and "123" keeps its first character. Going
        // back to 4 gives three places again, filled with zeros on the left: "001".
        dig->setValue(6);
        EXPECT_EQ(fjo->text(), u"1");
        dig->setValue(4);
        EXPECT_EQ(fjo->text(), u"001");
        dig->setValue(7);
        EXPECT_TRUE(fjo->text().isEmpty());
        EXPECT_TRUE(fjo->isReadOnly());
        pulsar(w, "Guardar");
    }));
    EXPECT_EQ(dispositivo(g, 1).PL_digEn, 7);
    // With no fixed part the device holds an invalid QVariant, which is not the same as a 0 or an
    // empty text.
    EXPECT_FALSE(dispositivo(g, 1).PL_pFija.isValid());
}

TEST(EdiOpsBza, BoxesTakeOnlyTheirCharacters)
{
    Grupo g;
    llenarGrupo(g, 1, 1);
    // The format is emptied first so that the box holds only what is typed below.
    dispositivo(g, 0).CB_Fmato.clear();
    dispositivo(g, 0).PL_digEn = 4;
    EdiOpsBza d;
    EXPECT_TRUE(editarCon<EdiOpsBza>(d, g, 0, [](EdiOpsBza &w) {
        auto *fmato = hijo<QLineEdit>(w, QStringLiteral("fmato"));
        // Small letters are accepted and turned into capitals; X and 5 are not format characters
        // and leave no trace.
        QTest::keyClicks(fmato, QStringLiteral("kX5c"));
        EXPECT_EQ(fmato->text(), u"KC");
        auto *pfija = hijo<QLineEdit>(w, QStringLiteral("pfija"));
        pfija->clear();
        QTest::keyClicks(pfija, QStringLiteral("2a7"));
        EXPECT_EQ(pfija->text(), u"27");
        auto *fjo = hijo<QLineEdit>(w, QStringLiteral("fjo_plu"));
        fjo->clear();
        // Four typed digits leave 7 - 4 = 3 places: the x is refused, 9, 8 and 7 fill the box, and
        // 6 and 5 no longer fit.
        QTest::keyClicks(fjo, QStringLiteral("9x8765"));
        EXPECT_EQ(fjo->text(), u"987");
        pulsar(w, "Guardar");
    }));
    EXPECT_EQ(dispositivo(g, 0).CB_Fmato, u"KC");
    EXPECT_EQ(dispositivo(g, 0).CB_pFija, 27);
    EXPECT_EQ(dispositivo(g, 0).PL_pFija, QVariant(987));
}

TEST(EdiOpsBza, SaveReachesThisDeviceOrAll)
{
    for (const char *boton : {"Guardar", "ATodas"}) {
        Grupo g;
        llenarGrupo(g, 1, 3);
        EdiOpsBza d;
        // The middle device of three is edited, so a save that spills over to either neighbour is
        // noticed.
        EXPECT_TRUE(editarCon<EdiOpsBza>(d, g, 1, [boton](EdiOpsBza &w) {
            EXPECT_FALSE(hijo(w, QStringLiteral("ATodas"))->isHidden());
            // The option is on in a new device, so one click turns it off, and a device still at
            // true was not reached by the save.
            hijo(w, QStringLiteral("F_PrLib"))->click();
            pulsar(w, boton);
        }));
        // QByteArray makes this a comparison of the text; two char pointers would be compared by
        // address.
        const bool todas = QByteArray(boton) == "ATodas";
        EXPECT_EQ(dispositivo(g, 0).FG_PrLib, !todas) << boton;
        EXPECT_FALSE(dispositivo(g, 1).FG_PrLib) << boton;
        EXPECT_EQ(dispositivo(g, 2).FG_PrLib, !todas) << boton;
    }
}

TEST(EdiOpsBza, CancelOrCloseChangesNothing)
{
    // Closing the window by its frame must count as a cancel: the option already clicked is
    // dropped and the closing mode stays 0.
    for (bool cerrar : {false, true}) {
        Grupo g;
        llenarGrupo(g, 1, 2);
        EdiOpsBza d;
        EXPECT_FALSE(editarCon<EdiOpsBza>(d, g, 0, [cerrar](EdiOpsBza &w) {
            hijo(w, QStringLiteral("F_PrLib"))->click();
            if (cerrar)
                w.close();
            else
                pulsar(w, "Cancel");
        }));
        EXPECT_TRUE(dispositivo(g, 0).FG_PrLib);
        EXPECT_EQ(d.ModoCierre(), 0);
    }
}
