// The export windows: their states driven by clicks and keys, the refused
// names and the stop before a value that does not fit.
#include "BaseStock.h"
#include "CajaFecha.h"
#include "ConLocale.h"
#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "XporAlb.h"
#include "XporDocumentos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using Estado = ExportacionStock::Estado;

namespace {

class Xpor : public BaseStock
{
protected:
    void SetUp() override
    {
        BaseStock::SetUp();
        GLOB740::DirTrabajo = carpeta.ruta();
        db.Execute(u"INSERT INTO INVE_CAB (NUMINV, FECHA, GRUPO, stkADO) VALUES "
                   "(3, '2025-06-10 00:00:00', 7, 0), (4, '2025-06-11 00:00:00', 5, 0)"_s);
        db.Execute(u"INSERT INTO INVE_LIN (NUMINV, SECCION, CODIGO, UNIDS, PESO) VALUES "
                   "(3, 2, 40, 2, 0), (4, 1, 10, 0, 500)"_s);
        db.Execute(u"INSERT INTO ALBA_CAB (NUMALB, FECHA, PROVEE, stkADO) VALUES "
                   "(1, '2025-06-10 00:00:00', 7, 0), (2, '2025-06-10 00:00:00', 10000, 0)"_s);
    }
    void activar(QWidget *v)
    {
        v->show();
        v->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(v, 2000));
    }
    void escribir(QLineEdit *caja, const QString &t, QWidget *siguiente)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, t);
        siguiente->setFocus();
    }
    int documentos(const QString &fichero) { return int(carpeta.leer(fichero).count(".\r\n")); }
};

TEST_F(Xpor, EstadosDeLaExportacion)
{
    XporInv v;
    activar(&v);
    EXPECT_EQ(v.estado(), Estado::Seleccionando);
    EXPECT_TRUE(v.fqtm->isChecked());
    EXPECT_FALSE(v.Borrar->isChecked());
    EXPECT_EQ(v.Avisos->text(), u"Seleccione conjunto de Pedidos"_s);
    EXPECT_EQ(v.LbGru->text(), u"*TODOS*"_s);

    // A group typed shows its name at once and is rewritten on leaving.
    escribir(v.TxtGrp, u"5"_s, v.TxtF1);
    EXPECT_EQ(v.LbGru->text(), u"Carnicería"_s);
    EXPECT_EQ(v.TxtGrp->text(), u"0005"_s);
    v.destino->setFocus();
    EXPECT_EQ(v.estado(), Estado::Preparada);
    EXPECT_EQ(v.Avisos->text(), u"Se exportarán 1 Pedidos"_s);
    escribir(v.TxtGrp, QString(), v.TxtF1);
    EXPECT_EQ(v.LbGru->text(), u"*TODOS*"_s);

    // First press: to the destination; second: the export starts.
    v.XporYA->click();
    EXPECT_EQ(v.estado(), Estado::Preparada);
    EXPECT_EQ(v.Avisos->text(), u"Se exportarán 2 Pedidos"_s);
    v.destino->setEditText(u"TODO"_s);
    v.XporYA->click();
    EXPECT_EQ(v.estado(), Estado::Exportando);
    EXPECT_FALSE(v.TxtGrp->isEnabled());
    EXPECT_FALSE(v.fqt740->isEnabled());
    EXPECT_FALSE(v.destino->isEnabled());
    EXPECT_TRUE(v.lbFullPath->text().endsWith(u"TODO.INV"_s));

    // Held before its first tick, then resumed.
    v.Cancelar->click();
    EXPECT_EQ(v.estado(), Estado::Retenida);
    EXPECT_EQ(v.Avisos->text(), u"Exportación retenida"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.dispa->isActive(); }, 2000));
    v.XporYA->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.estado() == Estado::Terminada; }, 5000));
    EXPECT_EQ(v.Avisos->text(), u"Exportación realizada"_s);
    EXPECT_TRUE(v.TxtGrp->isEnabled());
    EXPECT_EQ(documentos(u"TODO.INV"_s), 2);
    v.XporYA->click(); // done: nothing until the focus moves
    EXPECT_EQ(v.estado(), Estado::Terminada);
    EXPECT_TRUE(v.isVisible());
}

// Typed dates read day first in the program's language, whatever the
// machine's locale: 11/06/2025 is 11 June and selects the one inventory of
// that day.
TEST_F(Xpor, FechasTecleadasEnCualquierMaquina)
{
    for (const QLocale &maquina : kMaquinas) {
        SCOPED_TRACE(maquina.name().toStdString());
        const ConLocale l(maquina);
        GLOB740::FijarIdioma(0);
        XporInv v;
        activar(&v);
        escribir(v.TxtF1, u"11/06/2025"_s, v.TxtFf);
        escribir(v.TxtFf, u"11/06/2025"_s, v.TxtGrp);
        v.destino->setFocus();
        EXPECT_EQ(v.Avisos->text(), u"Se exportarán 1 Pedidos"_s);
    }
}

// Closing a held export keeps what it wrote.
TEST_F(Xpor, CerrarRetenidaConservaLoEscrito)
{
    XporInv v;
    activar(&v);
    v.Borrar->setChecked(true);
    v.XporYA->click();
    v.destino->setEditText(u"MEDIO"_s);
    v.XporYA->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return v.Avisos->text().startsWith(GLOB740::CargaTexto(10432) + u"0"_s); }, 5000));
    v.Cancelar->click();
    EXPECT_EQ(v.estado(), Estado::Retenida);
    v.Cancelar->click(); // held: closes
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(documentos(u"MEDIO.INV"_s), 1);
    EXPECT_EQ(valor(u"SELECT count(*) FROM INVE_CAB"_s).toInt(), 2); // not at its end: none deleted
}

TEST_F(Xpor, NombresRechazadosYDatoQueNoCabe)
{
    GLOB740::NoEspanol = true;
    XporAlb v;
    activar(&v);
    EXPECT_TRUE(v.fqt740->isChecked());
    v.Borrar->setChecked(true);
    v.XporYA->click();
    ASSERT_EQ(v.estado(), Estado::Preparada);
    EXPECT_EQ(v.Avisos->text(), u"Se exportarán 2 Albaranes"_s);
    guion.responder(Dialogos::vbOK).responder(Dialogos::vbOK).responder(Dialogos::vbOK);
    v.XporYA->click(); // no name
    v.destino->setEditText(u"../fuera"_s);
    v.XporYA->click();
    EXPECT_EQ(v.estado(), Estado::Preparada);
    EXPECT_FALSE(QFile::exists(carpeta.ruta(u"../fuera.ALB"_s)));

    // Supplier 10000 does not fit its 4 digits: note 2 stops the export.
    v.destino->setEditText(u"NOTAS"_s);
    v.XporYA->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return guion.pendientes() == 0; }, 5000));
    EXPECT_EQ(v.estado(), Estado::Preparada);
    EXPECT_EQ(guion.textos(),
              (QStringList{GLOB740::CargaTexto(10931),
                           GLOB740::CargaTexto(10422),
                           u"El documento Nº 00000002 tiene un dato que no cabe en su campo del "
                           "fichero: la exportación se detiene antes de él"_s}));
    EXPECT_TRUE(carpeta.leer(u"NOTAS.ALB"_s).startsWith("*000700000001 "));
    EXPECT_FALSE(carpeta.leer(u"NOTAS.ALB"_s).contains("00000002"));
    // A stopped export deletes nothing.
    EXPECT_EQ(valor(u"SELECT count(*) FROM ALBA_CAB"_s).toInt(), 2);
}

} // namespace
