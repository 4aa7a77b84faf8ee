/*
 * Lets the user pick a warehouse and hands the given orders to AplicarDocumentos::Pedidos, either
 * to book them or to undo the booking. Haz is the way in: it prepares a dialog on the stack and
 * blocks in Ejecutar until the window closes. The base class drives the run and calls back
 * PuedeEmpezar, Trabajando and Procesar.
 */
#include "ServPeds.h"

#include "Conversiones.h"
#include "DibujosDocumentos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

ServPeds::ServPeds(QWidget *parent)
    : ProcesoDocumentos(parent)
{
    setObjectName(u"ServPeds"_s);
    setWindowTitle(u"TXT9200"_s);
    Label3->setText(u"TXT9203"_s);
    frmAlm = Nombrados::Control<QFrame>(SSPanel1, u"frmAlm"_s);
    Label2 = Nombrados::Control<QLabel>(frmAlm, u"Label2"_s, u"TXT9202"_s);
    LstAlm = Nombrados::Control<QComboBox>(frmAlm, u"LstAlm"_s);
    auto *h = new QHBoxLayout(frmAlm);
    h->addWidget(Label2);
    h->addWidget(LstAlm, 1);
    frmAlm->hide();
    Img[0]->setPixmap(DibujosDocumentos::Dibujo(false, false));
    Img[1]->setPixmap(DibujosDocumentos::Dibujo(false, true));
    Montar(frmAlm);
    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        // Warehouse 0 takes no goods, as in the note dialogs.
        Recordset rs = db.OpenRecordset(
            u"select CODALM, NOMALM from ALMACEN where CODALM <> 0 order by CODALM"_s);
        while (!rs.Eof()) {
            // Warehouse 3 becomes "03", two blanks and its name. Procesar reads the code back from
            // this text, so it has to stay first.
            LstAlm->addItem(Utiles::PadCeros(rs[u"CODALM"].toInt(), 2) + u"  "_s +
                                Utiles::VarTexto(rs[u"NOMALM"].Value()),
                            rs[u"CODALM"].toInt());
            rs.MoveNext();
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    if (LstAlm->count() > 0)
        LstAlm->setCurrentIndex(0);
}

bool ServPeds::Haz(bool Deshacer, const QVariant &Documentos)
{
    QList<qint32> numeros;
    if (!Numeros(Documentos, numeros))
        return false;
    ServPeds d;
    d.Deshacer = Deshacer;
    d.Img[Deshacer ? 1 : 0]->show();
    d.frmAlm->setVisible(!Deshacer);
    d.Documentos = numeros;
    return d.Ejecutar(9201);
}

// False while the list is empty, for instance after a failed read, and Acepto then does nothing.
// This holds for an undo too, although its list is hidden.
bool ServPeds::PuedeEmpezar() const
{
    return LstAlm->currentIndex() >= 0;
}

AplicarDocumentos::Resultado ServPeds::Procesar()
{
    // The code before the entry's first blank.
    const qint16 servidor =
        Conversiones::CInt(Conversiones::Val(LstAlm->currentText().section(u' ', 0, 0)));
    // Hechos belongs to the window, so another press of Acepto after a cancel passes the same list
    // again.
    return AplicarDocumentos::Pedidos(Documentos, Deshacer, servidor, Hechos, Seguimiento());
}

void ServPeds::Trabajando(bool si)
{
    frmAlm->setEnabled(!si);
}
