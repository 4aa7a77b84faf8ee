/*
 * Asks for the header of a new document in a modal dialog and hands the values back only when it
 * was accepted. The three public functions all go through mostrar, which builds the dialog, shows
 * either the supplier or the warehouse box, runs it and reads the boxes. The number boxes are
 * tidied when the focus leaves them and checked again on accepting, by the same numeroEnCaja that
 * reads them afterwards. Aceptado carries the outcome from the buttons to mostrar.
 */
#include "EntNwAlb.h"

#include "Almacenes.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "Reloj.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The box's text as a whole number within [menor, mayor]; false when it is
// no number or out of range.
bool numeroEnCaja(const QLineEdit *caja, qint64 menor, qint64 mayor, qint64 &n)
{
    bool ok = false;
    const double v = Conversiones::CDbl(caja->text(), &ok);
    if (!ok)
        return false;
    // Rounded before the range test, so 32767.4 still counts as 32767. The test is made on doubles
    // because converting one too large for qint64 is undefined.
    const double r = Conversiones::RedondeoBancario(v);
    if (r < double(menor) || r > double(mayor))
        return false;
    n = qint64(r);
    return true;
}

// On leaving: the number zero-filled to ancho, or an empty box.
void normalizar(QLineEdit *caja, qint64 mayor, int ancho)
{
    // With a width of 4, "7" becomes "0007", while 40000 in the supplier box is above its limit of
    // 32767 and empties it. The lower limit is the 32-bit one for both boxes.
    qint64 n = 0;
    caja->setText(numeroEnCaja(caja, std::numeric_limits<qint32>::min(), mayor, n)
                      ? Utiles::PadCeros(n, ancho)
                      : QString());
}

} // namespace

namespace {

// The caption of a field: Alt+letter reaches the field.
QLabel *rotulo(QWidget *padre, const QString &nombre, const QString &texto, QWidget *campo)
{
    auto *l = Nombrados::Control<QLabel>(padre, nombre, texto);
    l->setBuddy(campo);
    return l;
}

} // namespace

EntNwAlb::EntNwAlb(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"EntNwAlb"_s);
    // The captions are tags that TraducirForm replaces in mostrar, before the dialog is seen.
    setWindowTitle(u"TXT4900"_s);
    setModal(true);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Nombrados::Control<QLabel>(this, u"lbTitulo"_s, u"TXT4901"_s));
    auto *f = new QFormLayout;
    NmAl = Nombrados::Control<QLineEdit>(this, u"NmAl"_s);
    Fcha = Nombrados::Control<QDateEdit>(this, u"Fcha"_s);
    Fcha->setCalendarPopup(true);
    f->addRow(rotulo(this, u"lbNum"_s, u"TXT4902"_s, NmAl), NmAl);
    f->addRow(rotulo(this, u"lbFch"_s, u"TXT4903"_s, Fcha), Fcha);
    l->addLayout(f);

    frPrv = Nombrados::Control<QGroupBox>(this, u"frPrv"_s);
    auto *lp = new QFormLayout(frPrv);
    Prov = Nombrados::Control<QLineEdit>(frPrv, u"Prov"_s);
    lp->addRow(rotulo(frPrv, u"lbPrv"_s, u"TXT4904"_s, Prov), Prov);
    l->addWidget(frPrv);
    frAlm = Nombrados::Control<QGroupBox>(this, u"frAlm"_s);
    auto *la = new QVBoxLayout(frAlm);
    LstAlm = Nombrados::Control<QComboBox>(frAlm, u"LstAlm"_s);
    la->addWidget(LstAlm);
    l->addWidget(frAlm);

    auto *fo = new QFormLayout;
    Obse = Nombrados::Control<QLineEdit>(this, u"Obse"_s);
    fo->addRow(rotulo(this, u"lbObs"_s, u"TXT4905"_s, Obse), Obse);
    l->addLayout(fo);
    SalvBoton = Nombrados::Control<QPushButton>(this, u"SalvBoton"_s, u"TXT0002"_s);
    SalvBoton->setDefault(true);
    Tiro = Nombrados::Control<QPushButton>(this, u"Tiro"_s, u"TXT0003"_s);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(SalvBoton);
    b->addWidget(Tiro);
    l->addLayout(b);

    NmAl->installEventFilter(this);
    Prov->installEventFilter(this);
    // A refused check leaves the dialog open with its boxes untouched.
    connect(SalvBoton, &QPushButton::clicked, this, [this] {
        Aceptado = DatosCorrectos();
        if (Aceptado)
            accept();
    });
    connect(Tiro, &QPushButton::clicked, this, [this] {
        Aceptado = false;
        reject();
    });

    ProponerNumero(Serie::Albaranes);
    Fcha->setDate(Reloj::hoy());
    // DatosCorrectos tests this box on the transfer form too, where it is hidden, so it has to
    // start with a valid number.
    Prov->setText(u"0000"_s);
    LlenarAlmacenes();
}

// Errors from the database are not caught here: they reach the caller of the public functions,
// since the constructor calls this too.
void EntNwAlb::ProponerNumero(Serie serie)
{
    // One above the highest number of the series the document joins.
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs =
        db.OpenRecordset(serie == Serie::Pedidos ? u"select max(NUMPED) from PEDI_CAB"_s
                                                 : u"select max(NUMALB) from ALBA_CAB"_s);
    // max() over an empty table still gives one record, holding null; the box is then left empty
    // for the user to fill. A highest number of 41 proposes "000042".
    if (!rs.Eof() && !rs.Fields(0).isNull())
        NmAl->setText(Utiles::PadCeros(rs.Fields(0).toLongLong() + 1, 6));
    else
        NmAl->clear();
}

void EntNwAlb::LlenarAlmacenes()
{
    LstAlm->clear();
    Almacenes *todos = Almacenes::LosAlmacenes();
    // With no list the box stays empty, and DatosCorrectos then refuses a transfer.
    if (!todos)
        return;
    // Warehouse 0 takes no notes; each item keeps its code.
    for (const EntradaAlmacen &e : todos->Lista())
        if (e.codigo != 0)
            LstAlm->addItem(e.nombre, e.codigo);
    if (LstAlm->count() > 0)
        LstAlm->setCurrentIndex(0);
}

bool EntNwAlb::eventFilter(QObject *o, QEvent *e)
{
    auto *caja = qobject_cast<QLineEdit *>(o);
    // Selecting waits until the current event is over, because the mouse press that brought the
    // focus would undo the selection at once. With caja as context the call is dropped if the box
    // is gone by then.
    if (caja && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, caja, &QLineEdit::selectAll);
    else if (caja == NmAl && e->type() == QEvent::FocusOut)
        normalizar(NmAl, std::numeric_limits<qint32>::max(), 6);
    else if (caja == Prov && e->type() == QEvent::FocusOut)
        normalizar(Prov, std::numeric_limits<qint16>::max(), 4);
    return QDialog::eventFilter(o, e);
}

// Stops at the first value that fails and shows its message. n is only needed for the call;
// mostrar reads the numbers again.
bool EntNwAlb::DatosCorrectos()
{
    qint64 n = 0;
    const auto error = [](int texto) {
        Dialogos::MsgBox(GLOB740::CargaTexto(texto), Dialogos::vbCritical);
        return false;
    };
    if (!numeroEnCaja(
            NmAl, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), n))
        return error(4906);
    if (!Fcha->date().isValid())
        return error(4907);
    // A supplier is a 16-bit value: a wider number is no supplier.
    if (!numeroEnCaja(
            Prov, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), n))
        return error(4908);
    // Only the transfer form shows the warehouse list, so only there must something be selected.
    if (m_traspaso && LstAlm->currentIndex() < 0)
        return error(9505);
    return true;
}

bool EntNwAlb::mostrar(
    bool traspaso, Serie serie, qint32 &num, QDateTime &fch, qint32 &otro, QString &obs)
{
    EntNwAlb d(QApplication::activeWindow());
    // The constructor has already proposed a delivery-note number; for an order this replaces it.
    if (serie != Serie::Albaranes)
        d.ProponerNumero(serie);
    GLOB740::TraducirForm(&d);
    d.m_traspaso = traspaso;
    d.frAlm->setVisible(traspaso);
    d.frPrv->setVisible(!traspaso);
    d.Aceptado = false;
    d.exec();
    // Esc and the window's close button never set Aceptado, so they count as a cancel and the
    // caller's variables stay as they were.
    if (!d.Aceptado)
        return false;
    qint64 n = 0;
    // The result can be ignored: DatosCorrectos accepted this text with the same limits.
    numeroEnCaja(d.NmAl, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), n);
    num = qint32(n);
    // The document's date carries midnight as its time.
    fch = QDateTime(d.Fcha->date(), QTime(0, 0));
    if (traspaso) {
        otro = d.LstAlm->currentData().toInt();
    } else {
        numeroEnCaja(
            d.Prov, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), n);
        otro = qint32(n);
    }
    obs = d.Obse->text();
    return true;
}

bool EntNwAlb::DatosNwAlbaCpra(qint32 &num, QDateTime &fch, qint32 &prv, QString &obs)
{
    return mostrar(false, Serie::Albaranes, num, fch, prv, obs);
}

bool EntNwAlb::DatosNwAlbaTraf(qint32 &num, QDateTime &fch, qint32 &org, QString &obs)
{
    return mostrar(true, Serie::Albaranes, num, fch, org, obs);
}

bool EntNwAlb::DatosNwPedido(qint32 &num, QDateTime &fch, qint32 &grupo, QString &obs)
{
    return mostrar(false, Serie::Pedidos, num, fch, grupo, obs);
}
