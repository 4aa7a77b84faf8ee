// The communication settings window: device kinds and their buttons, the
// protocol values stored only when valid, cancelling, the settings file, the
// two channel dialogs it opens, and its place in the configuration portal.

#include "CfgComm.h"
#include "ATModf.h"
#include "CarpetaPrueba.h"
#include "EdiParms.h"
#include "GestCommIf.h"
#include "GestorQuieto.h"
#include "Glob740Ajustes.h"
#include "Glob740Ini.h"
#include "Glob740Textos.h"
#include "Guion.h"
#include "HerramientasPortal.h"
#include "Main7401.h"
#include "Modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using GLOB740::Canales;

namespace {

// A loaded manager that counts what it is told of the channel settings.
class GestorFalso : public GestorQuieto
{
public:
    // Only counts the call, so a test can tell one notice from none or several.
    void CanalesCambiados() override { ++avisos; }
    int avisos = 0;
};

// Every field of a channel, to compare records.
QString resumen(const GLOB740::CanalCom &c)
{
    QStringList r{QString::number(c.Puerto),
                  c.RS232,
                  QString::number(c.Device),
                  QString::number(c.NumIniMdm),
                  c.PfxDial,
                  QString::number(c.Intentos),
                  QString::number(c.Espera),
                  QString::number(c.ATHang),
                  QString::number(c.ControlLinea)};
    // All the command slots go in, even those past NumIniMdm, so a change in an unused slot shows
    // too.
    for (const QString &m : c.IniMdm)
        r << m;
    return r.join(u'|');
}

// Channels are numbered from 1, so channel n is at n - 1 in this list.
QStringList canales()
{
    QStringList r;
    for (int n = 1; n <= 4; ++n)
        r << resumen(Canales[std::size_t(n)]);
    return r;
}

// The expected lists in the tests follow this order. The values are widened to qint64 so that
// settings of different types fit one list.
QList<qint64> protocolo()
{
    return {GLOB740::TiempoLimite,
            GLOB740::FactorTVO,
            GLOB740::TiempoCero,
            GLOB740::ReintentosManual,
            GLOB740::TiempoACK};
}

class Ventana : public ::testing::Test
{
protected:
    CarpetaPrueba dir;
    // Becomes null by itself when the window is destroyed, which is how the tests see that it
    // unloaded.
    QPointer<CfgComm> w;

    void SetUp() override
    {
        // Settings are global and outlive a test, so the earlier read is forgotten and the
        // defaults are set before reading again. The path is asserted before GrabarIni, so a wrong
        // folder stops the test without writing there.
        GLOB740::OlvidarLecturaIni();
        MAIN7401::PonerValoresPorDefecto();
        GLOB740::LeerIni();
        ASSERT_EQ(GLOB740::RutaIni(), dir.ruta(u"QT740.INI"_s));
        ASSERT_TRUE(GLOB740::GrabarIni());
    }
    void TearDown() override
    {
        // Harmless when the window has already unloaded, as the pointer is then null.
        delete w.data();
        GLOB740::OlvidarLecturaIni();
    }
    QByteArray ini() const { return dir.leer(u"QT740.INI"_s); }
    void abrir()
    {
        w = new CfgComm;
        w->show();
    }
    // The window unloads itself when it closes.
    bool descargada()
    {
        // A deferred delete waits for an event loop, and the test function does not run one here,
        // so those events are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }
};

} // namespace

TEST_F(Ventana, LoadsLocalisedOnTheChannelsWithTheSettings)
{
    // Set before opening, because the window takes its values from the globals when it loads.
    Canales[2].Puerto = 7;
    Canales[2].RS232 = u"4800,E,8,1"_s;
    GLOB740::TiempoLimite = 4321;
    abrir();
    EXPECT_EQ(w->windowTitle(), GLOB740::CargaTexto(2500));
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->SSTab1->tabText(0), GLOB740::CargaTexto(2501));
    EXPECT_EQ(w->SSTab1->tabText(1), GLOB740::CargaTexto(2502));
    EXPECT_EQ(w->NmCan[2]->text(), u"7"_s);
    EXPECT_EQ(w->ParmRS[2]->text(), u"4800,E,8,1"_s);
    EXPECT_EQ(w->txTmOut->text(), u"4321"_s);
}

TEST_F(Ventana, DoubleClicksCycleTheKindAndEnableItsButtons)
{
    Canales[3].Device = 2;
    abrir();
    // Gives the serial parameters button first and the modem button second.
    const auto botones = [this](int n) {
        return std::pair(w->ParmRS[std::size_t(n)]->isEnabled(),
                         w->ATini[std::size_t(n)]->isEnabled());
    };
    EXPECT_EQ(botones(1), std::pair(false, false)) << "kind 0";
    EXPECT_EQ(botones(3), std::pair(true, false)) << "kind 2";
    // Kind after each double click, and the buttons it enables.
    const std::tuple<int, bool, bool> pasos[] = {
        {3, true, false}, {0, false, false}, {1, true, true}, {2, true, false}};
    // Starting from kind 2 the steps are 3, 0, 1 and 2, so the wrap from the last kind to 0 is
    // covered. Only kind 1 enables both buttons, and only kind 0 neither.
    for (const auto &[kind, parm, at] : pasos) {
        QTest::mouseDClick(w->UsoImg[3], Qt::LeftButton);
        EXPECT_EQ(w->Copia(3).Device, kind);
        EXPECT_EQ(botones(3), std::pair(parm, at)) << kind;
    }
    EXPECT_EQ(Canales[3].Device, 2) << "only the copy changes";
}

TEST_F(Ventana, CancellingLeavesTheChannelsAndTheFileAsTheyWere)
{
    const QStringList antes = canales();
    const QList<qint64> protocoloAntes = protocolo();
    const QByteArray fichero = ini();
    abrir();
    // A channel and a protocol value are both changed, so cancelling has something to discard of
    // each sort.
    QTest::mouseDClick(w->UsoImg[1], Qt::LeftButton);
    w->txTmOut->setText(u"5000"_s);
    QTest::mouseClick(w->Cancelar, Qt::LeftButton);
    EXPECT_TRUE(descargada());
    EXPECT_EQ(canales(), antes);
    EXPECT_EQ(protocolo(), protocoloAntes);
    EXPECT_EQ(ini(), fichero);
}

// Enter in a field takes the default button, Aceptar; Esc is Cancelar.
TEST_F(Ventana, EnterAcceptsAndEscapeCancels)
{
    abrir();
    w->txTmOut->setText(u"4000"_s);
    w->txTmOut->setFocus();
    Guion guion;
    QTest::keyClick(w->txTmOut, Qt::Key_Return);
    EXPECT_TRUE(descargada());
    EXPECT_EQ(protocolo().value(0), 4000);

    // The 4000 accepted above is now the stored value, so Esc must leave it in place of the 5000
    // typed here.
    abrir();
    w->txTmOut->setText(u"5000"_s);
    QTest::keyClick(w->txTmOut, Qt::Key_Escape);
    EXPECT_TRUE(descargada());
    EXPECT_EQ(protocolo().value(0), 4000);
}

TEST_F(Ventana, AcceptingStoresTheValuesAndWritesTheFile)
{
    abrir();
    QTest::mouseDClick(w->UsoImg[2], Qt::LeftButton);
    w->txTmOut->setText(u"4000"_s);
    w->txFTVO->setText(u"250"_s);
    w->txCero->setText(u"60000"_s);
    w->txRetMan->setText(u"7"_s);
    w->txACK->setText(u"1500"_s);
    Guion guion;
    GestorFalso gestor;
    // Registered only around the click, and withdrawn before gestor goes out of scope, so that no
    // pointer to a dead object stays behind.
    GestCommIf::Registrar(&gestor);
    QTest::mouseClick(w->Validar, Qt::LeftButton);
    GestCommIf::Registrar(nullptr);
    EXPECT_TRUE(guion.preguntas().isEmpty());
    EXPECT_TRUE(descargada());
    EXPECT_EQ(Canales[2].Device, 1);
    EXPECT_EQ(gestor.avisos, 1) << "an open manager takes the new channels";
    EXPECT_EQ(protocolo(), (QList<qint64>{4000, 250, 60000, 7, 1500}));

    // The file holds them: read back over the defaults.
    const QString ruta = GLOB740::RutaIni();
    // The defaults wipe the accepted values from memory, so what is compared below can only have
    // come from the file.
    MAIN7401::PonerValoresPorDefecto();
    ASSERT_TRUE(GLOB740::LeerIniDe(ruta));
    EXPECT_EQ(Canales[2].Device, 1);
    EXPECT_EQ(protocolo(), (QList<qint64>{4000, 250, 60000, 7, 1500}));
}

TEST_F(Ventana, ProtocolValueThatDoesNotFitStoresNothing)
{
    // The limits differ by field: 2147483648 is one over the signed 32-bit range and 32768 one
    // over the signed 16-bit range. Blank text, a word and negative numbers are refused as well.
    const std::pair<QLineEdit * CfgComm::*, const char *> casos[] = {
        {&CfgComm::txTmOut, ""},
        {&CfgComm::txTmOut, "diez"},
        {&CfgComm::txTmOut, "-1000"},
        {&CfgComm::txFTVO, "2147483648"},
        {&CfgComm::txCero, "-1"},
        {&CfgComm::txRetMan, "32768"},
        {&CfgComm::txACK, "1e12"},
    };
    const QStringList antes = canales();
    const QList<qint64> protocoloAntes = protocolo();
    const QByteArray fichero = ini();
    for (const auto &[campo, texto] : casos) {
        SCOPED_TRACE(texto);
        abrir();
        // The channel copy is changed too, so storing the channels before the protocol values are
        // checked would show in the comparisons below.
        QTest::mouseDClick(w->UsoImg[4], Qt::LeftButton);
        (w->*campo)->setText(QString::fromLatin1(texto));
        // A new one for each case, so the count of one message belongs to this click alone.
        Guion guion;
        QTest::mouseClick(w->Validar, Qt::LeftButton);
        // Stops here when there is no message, since the next lines read the first one.
        ASSERT_EQ(guion.preguntas().size(), 1);
        EXPECT_EQ(guion.preguntas()[0].texto, GLOB740::CargaTexto(10540));
        EXPECT_TRUE(guion.preguntas()[0].estilo & Dialogos::vbCritical);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(canales(), antes);
        EXPECT_EQ(protocolo(), protocoloAntes);
        EXPECT_EQ(ini(), fichero);
        // The refused window is still open, and the next abrir() would overwrite the only pointer
        // to it.
        delete w.data();
    }
}

TEST_F(Ventana, ModemWindowOfAChannelFilledAndReadBack)
{
    GLOB740::CanalCom &c = Canales[3];
    c.Device = 1;
    c.IniMdm[0] = u"ATZ"_s;
    // Slot 0 holds the first command and is not counted: 2 means slots 1 and 2 are in use.
    c.NumIniMdm = 2;
    c.IniMdm[1] = u"ATE0"_s;
    c.IniMdm[2] = u"ATV0"_s;
    c.PfxDial = u"ATDT"_s;
    c.Espera = 40;
    c.Intentos = 4;
    c.ATHang = 10000;
    const QStringList antes = canales();
    abrir();

    // Cancelled: the copy stays as it was.
    alAbrirse([](QDialog *d) {
        auto *m = qobject_cast<ATModf *>(d);
        // A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_TRUE(m);
        m->bfinix->setText(u"&C1"_s);
        QTest::mouseClick(m->Command2, Qt::LeftButton);
        QTest::mouseClick(m->cancelo, Qt::LeftButton);
    });
    QTest::mouseClick(w->ATini[3], Qt::LeftButton);
    // Index 2 is channel 3. The command added before cancelling must not have reached the copy.
    EXPECT_EQ(resumen(w->Copia(3)), antes[2]);

    alAbrirse([](QDialog *d) {
        auto *m = qobject_cast<ATModf *>(d);
        ASSERT_TRUE(m);
        // The caption text holds a # where the channel number goes.
        EXPECT_EQ(m->windowTitle(), GLOB740::CargaTexto(1108).replace(u'#', u'3'));
        EXPECT_EQ(m->ini0->text(), u"ATZ"_s);
        // The first command has its own field, so the list shows two lines and its row 1 is slot
        // 2.
        ASSERT_EQ(m->inix->count(), 2);
        EXPECT_EQ(m->inix->item(1)->text(), u"ATV0"_s);
        EXPECT_EQ(m->Pfijo->text(), u"ATDT"_s);
        EXPECT_EQ(m->Espe->text(), u"40"_s);
        EXPECT_EQ(m->try_->text(), u"4"_s);
        EXPECT_EQ(m->txHang->text(), u"10000"_s);
        m->bfinix->setText(u"&C1"_s);
        QTest::mouseClick(m->Command2, Qt::LeftButton);
        m->Espe->setText(u"55"_s);
        m->txHang->setText(u"2500"_s);
        QTest::mouseClick(m->Acepto, Qt::LeftButton);
    });
    QTest::mouseClick(w->ATini[3], Qt::LeftButton);
    const GLOB740::CanalCom &copia = w->Copia(3);
    // The added line takes slot 3 and the count goes from 2 to 3, with the first command still
    // left out of it.
    EXPECT_EQ(copia.NumIniMdm, 3);
    EXPECT_EQ(copia.IniMdm[3], u"AT&C1"_s);
    EXPECT_EQ(copia.Espera, 55);
    EXPECT_EQ(copia.ATHang, 2500);
    EXPECT_EQ(canales(), antes) << "stored only on accepting the settings window";
}

TEST_F(Ventana, SerialParametersOfAChannelFilledAndReadBack)
{
    // Kind 2 has the serial parameters button enabled, which the click below needs.
    Canales[2].Device = 2;
    Canales[2].Puerto = 2;
    Canales[2].RS232 = u"9600,O,7,1"_s;
    Canales[2].ControlLinea = 1;
    abrir();
    alAbrirse([](QDialog *d) {
        auto *e = qobject_cast<EdiParms *>(d);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), GLOB740::CargaTexto(3800).replace(u'#', u'2'));
        EXPECT_EQ(e->txPuer->text(), u"2"_s);
        e->txPuer->setText(u"5"_s);
        // Only the parity changes, so 9600,O,7,1 must come back as 9600,E,7,1 with the other parts
        // kept.
        e->PariE->click();
        e->chkDSR->setChecked(true);
        QTest::mouseClick(e->Acepto, Qt::LeftButton);
    });
    QTest::mouseClick(w->ParmRS[2], Qt::LeftButton);
    EXPECT_EQ(w->NmCan[2]->text(), u"5"_s);
    EXPECT_EQ(w->ParmRS[2]->text(), u"9600,E,7,1"_s);
    EXPECT_EQ(w->Copia(2).Puerto, 5);
    // The DSR box adds 2 to the 1 already there, so the flag set beforehand is kept.
    EXPECT_EQ(w->Copia(2).ControlLinea, 3);
    // The dialog changed the copy and the labels; the global channel keeps port 2 until the
    // settings window is accepted.
    EXPECT_EQ(Canales[2].Puerto, 2);
}

TEST_F(Ventana, ThePortalShowsOneWindowOwnedByItAndGetsTheFocusBack)
{
    // Owns the window as its child. Should the test stop early, destroying the portal destroys the
    // window and clears w, so TearDown does not delete it twice.
    QWidget portal;
    portal.show();
    // Holds only while no earlier test in the same process has called Registrar, as the registry
    // is shared.
    EXPECT_FALSE(HerramientasPortal::Registro().Registrada(HerramientasPortal::Canales));
    CfgComm::Registrar();
    ASSERT_TRUE(HerramientasPortal::Registro().Abrir(HerramientasPortal::Canales, &portal));
    w = CfgComm::Existente();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->parentWidget(), &portal);
    HerramientasPortal::Registro().Abrir(HerramientasPortal::Canales, &portal);
    EXPECT_EQ(CfgComm::Existente(), w.data()) << "one window, shown again";
    // The window must really have the activation first, or its return to the portal would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->Cancelar, Qt::LeftButton);
    EXPECT_TRUE(descargada());
    EXPECT_EQ(CfgComm::Existente(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&portal));
}
