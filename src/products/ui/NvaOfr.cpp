/*
 * Takes offers for one section, PLU by PLU, and writes each one to the chosen group or to all
 * groups of the section. WhoAmI leaves the section and group in a shared static that the
 * constructor copies, so it has to be called before a window is made. Typing in Entra runs buscar,
 * which shows the PLU it finds and sets PLUEncontrado; Guardar refuses to write without that flag.
 * After writing, Guardar refreshes the browser, empties the boxes for the next PLU and starts the
 * timer that flashes the window green.
 */
#include "NvaOfr.h"

#include "BrowOferIf.h"
#include "Conversiones.h"
#include "Dialogos.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "ModificacionRapida.h"
#include "Nombrados.h"
#include "Ofertas.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"
#include "db/Recordset.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// Carries the section, its name and the group from WhoAmI to the next constructor call.
struct Quien
{
    int seccion = 0;
    QString nombre;
    int grupo = 0;
};

// The value is built on the first call and then shared, so a later WhoAmI replaces it for windows
// still to be made. Windows already open keep their own copies.
Quien &quien()
{
    static Quien q;
    return q;
}

// A typed day, or an invalid date for anything that is no date.
QDate fecha(const QString &texto)
{
    return Ofertas::FechaTecleada(texto).value_or(QDate());
}

// Text for which PrecioColumna gives no value becomes 0, so the three prices are always numbers
// when Guardar fills Ofertas::Precios.
qint64 valorPrecio(const QString &texto)
{
    return ModificacionRapida::PrecioColumna(texto).value_or(0);
}

} // namespace

void NvaOfr::WhoAmI(int seccion, const QString &nombreSeccion, int grupo)
{
    quien() = {seccion, nombreSeccion, grupo};
}

NvaOfr::NvaOfr(QWidget *browser)
    : QWidget(browser, Qt::Window)
    , m_browser(browser)
{
    setObjectName(u"NvaOfr"_s);
    // Closing also deletes the object, so it has to be created with new and not be used after it
    // is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT5800"_s);
    SeccionElegida = quien().seccion;
    NombreSeccionElegida = quien().nombre;
    GrupoElegido = quien().grupo;

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(Control<QLabel>(this, u"lbSeccion"_s, u"TXT5801"_s), 0, 0);
    LblCS = Control<QLabel>(this, u"LblCS"_s);
    LblNS = Control<QLabel>(this, u"LblNS"_s);
    rejilla->addWidget(LblCS, 0, 1);
    rejilla->addWidget(LblNS, 0, 2);
    rejilla->addWidget(Control<QLabel>(this, u"lbGrupo"_s, u"TXT5802"_s), 1, 0);
    LblGrp = Control<QLabel>(this, u"LblGrp"_s);
    rejilla->addWidget(LblGrp, 1, 1);
    todos = Control<QCheckBox>(this, u"todos"_s, u"TXT5803"_s);
    rejilla->addWidget(todos, 1, 2);
    Frame1 = Control<QGroupBox>(this, u"Frame1"_s);
    PorCod = Control<QRadioButton>(Frame1, u"PorCod"_s, u"TXT5804"_s);
    PorNom = Control<QRadioButton>(Frame1, u"PorNom"_s, u"TXT5805"_s);
    auto *opciones = new QVBoxLayout(Frame1);
    opciones->addWidget(PorCod);
    opciones->addWidget(PorNom);
    rejilla->addWidget(Frame1, 2, 0, 1, 3);
    Entra = Control<QLineEdit>(this, u"Entra"_s);
    Codigox = Control<QLabel>(this, u"Codigox"_s);
    Nombrex = Control<QLabel>(this, u"Nombrex"_s);
    rejilla->addWidget(Entra, 3, 0);
    rejilla->addWidget(Codigox, 3, 1);
    rejilla->addWidget(Nombrex, 3, 2);
    rejilla->addWidget(Control<QLabel>(this, u"lbPrecios"_s, u"TXT5806"_s), 4, 0);
    Precio1 = Control<QLineEdit>(this, u"Precio1"_s);
    Precio2 = Control<QLineEdit>(this, u"Precio2"_s);
    Precio3 = Control<QLineEdit>(this, u"Precio3"_s);
    auto *precios = new QHBoxLayout;
    for (QLineEdit *p : {Precio1, Precio2, Precio3}) {
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        precios->addWidget(p);
    }
    rejilla->addLayout(precios, 4, 1, 1, 2);
    rejilla->addWidget(Control<QLabel>(this, u"lbDesde"_s, u"TXT0004"_s), 5, 0);
    Fecha_1 = Control<QLineEdit>(this, u"Fecha_1"_s);
    rejilla->addWidget(Fecha_1, 5, 1);
    rejilla->addWidget(Control<QLabel>(this, u"lbHasta"_s, u"TXT0005"_s), 6, 0);
    Fecha_F = Control<QLineEdit>(this, u"Fecha_F"_s);
    rejilla->addWidget(Fecha_F, 6, 1);
    SalvBoton = Control<QPushButton>(this, u"SalvBoton"_s, u"\u2714"_s);
    Salir = Control<QPushButton>(this, u"Salir"_s, u"\u2716"_s);
    rejilla->addWidget(SalvBoton, 7, 1);
    rejilla->addWidget(Salir, 7, 2);
    tim = new QTimer(this);
    tim->setObjectName(u"tim"_s);
    // Each start gives one tick; tim_Timer starts it again itself when it needs the second step.
    tim->setSingleShot(true);
    tim->setInterval(5);

    // With every group chosen no single group applies and the label is blank; otherwise it shows
    // the browser's group with four digits, 12 as 0012.
    connect(todos, &QCheckBox::toggled, this, [this](bool marcado) {
        LblGrp->setText(marcado ? QString() : Utiles::PadCeros(GrupoElegido, 4));
    });
    connect(Entra, &QLineEdit::textChanged, this, &NvaOfr::buscar);
    connect(SalvBoton, &QPushButton::clicked, this, &NvaOfr::Guardar);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    connect(tim, &QTimer::timeout, this, &NvaOfr::tim_Timer);
    // eventFilter tells these boxes apart by pointer, so a box added here also needs its case
    // there.
    for (QWidget *w : {Entra, Precio1, Precio2, Precio3, Fecha_1, Fecha_F})
        w->installEventFilter(this);

    // The section's number and name are set after this call, so that the translation pass meets
    // only the captions.
    GLOB740::TraducirForm(this);
    LblCS->setText(Utiles::PadCeros(SeccionElegida, 3));
    LblNS->setText(NombreSeccionElegida);
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    todos->setChecked(true);
    LblGrp->clear();
    PorCod->setChecked(true);
    PLUEncontrado = false;
}

NvaOfr::~NvaOfr() = default;

// The two labels and the flag change together: Guardar reads the code from Codigox, so the flag
// must not stay true over an emptied label.
void NvaOfr::limpiarPLU()
{
    Codigox->clear();
    Nombrex->clear();
    PLUEncontrado = false;
}

// Runs at each change of Entra, so the PLU shown follows the typing. Every way out leaves either a
// found PLU with the flag set or empty labels with the flag off.
void NvaOfr::buscar()
{
    const QString texto = Entra->text();
    try {
        Recordset rs = m_db.OpenRecordset(u"PLUSES"_s);
        if (PorCod->isChecked()) {
            bool ok = false;
            const double v = Conversiones::NumeroRegional(texto, &ok);
            if (!ok) {
                limpiarPLU();
                return;
            }
            rs.setIndex(u"PrimaryKey"_s);
            // By code the match must be exact within the section. The cast drops decimals, so 12.7
            // looks for code 12.
            rs.Seek(u"=", SeccionElegida, qint32(v));
        } else {
            // The search below takes the first name not lower than the text, so an empty text
            // would pick the section's first PLU; it counts as nothing found instead.
            if (texto.isEmpty()) {
                limpiarPLU();
                return;
            }
            rs.setIndex(u"NOMBRE"_s);
            // Part of a name is enough: with ARROZ and AZUCAR in the section, AR shows ARROZ and
            // AS shows AZUCAR.
            rs.Seek(u">=", SeccionElegida, texto);
        }
        // A search by name can run past the section's last PLU into the next section, hence the
        // comparison of SECCION. It stands last so that the field is read only when there is a
        // record.
        if (rs.NoMatch() || rs.Eof() || rs[u"SECCION"].toInt() != SeccionElegida) {
            limpiarPLU();
            return;
        }
        Codigox->setText(Utiles::PadCeros(rs[u"CODPLU"].toLongLong(), 7));
        Nombrex->setText(rs[u"NOMPLU"].toString());
        PLUEncontrado = true;
    } catch (const ErrorEjecucion &e) {
        limpiarPLU();
        GLOB740::MensajeErrorBD(e);
    }
}

// Even a single group is looked up in GRUPOS, so a group that the section does not have gives an
// empty list and nothing is written. The list is complete before Guardar writes its first offer.
QList<int> NvaOfr::gruposDestino() const
{
    QList<int> grupos;
    // m_db is const inside this const method, so the query is run on a local copy.
    BaseDatos db = m_db;
    Recordset rs =
        todos->isChecked()
            ? db.OpenRecordset(u"SELECT ALL CODGPO FROM GRUPOS WHERE SECCION = ?"_s,
                               {SeccionElegida})
            : db.OpenRecordset(u"SELECT ALL CODGPO FROM GRUPOS WHERE SECCION = ? AND CODGPO = ?"_s,
                               {SeccionElegida, GrupoElegido});
    for (; !rs.Eof(); rs.MoveNext())
        grupos << rs.Fields(0).toInt();
    return grupos;
}

// Checks the PLU first and then the first price, and puts the focus on the box to correct. Nothing
// is written until both checks have passed.
bool NvaOfr::Guardar()
{
    if (!PLUEncontrado) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10055), Dialogos::vbCritical);
        Entra->setFocus();
        return false;
    }
    bool ok = false;
    // Only ok matters here; the value to store is worked out by valorPrecio below.
    Conversiones::NumeroRegional(Precio1->text(), &ok);
    if (!ok) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10056), Dialogos::vbCritical);
        Precio1->setFocus();
        return false;
    }
    const Ofertas::Precios precios{
        valorPrecio(Precio1->text()), valorPrecio(Precio2->text()), valorPrecio(Precio3->text())};
    const QVariant inicio = Ofertas::ValorFecha(fecha(Fecha_1->text()));
    const QVariant fin = Ofertas::ValorFecha(fecha(Fecha_F->text()));
    // The code comes from the label, not from Entra, which may hold a name. The leading zeros do
    // no harm: 0001234 reads as 1234.
    const qint32 codigo = Codigox->text().toInt();
    try {
        for (int grupo : gruposDestino()) {
            const std::optional<bool> borrado =
                Ofertas::Existente(m_db, grupo, SeccionElegida, codigo);
            // Only a value of false leads to the question; no value and true both go straight to
            // Escribir. Cancel skips this group alone and the loop goes on with the next.
            if (borrado && !*borrado) {
                const QString pregunta =
                    GLOB740::CargaTexto(10057).replace(u"$G"_s, Utiles::PadCeros(grupo, 4)) +
                    u'\n' + GLOB740::CargaTexto(10058);
                if (Dialogos::MsgBox(pregunta, Dialogos::vbOKCancel | Dialogos::vbExclamation) !=
                    Dialogos::vbOK)
                    continue;
            }
            Ofertas::Escribir(m_db, grupo, SeccionElegida, codigo, precios, inicio, fin);
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    if (BrowOferIf *b = BrowOferIf::Cargado(m_browser))
        b->RefrescoRemoto(true);
    // The two dates are left in place, so the next PLU starts with the same period.
    for (QLineEdit *c : {Entra, Precio1, Precio2, Precio3})
        c->clear();
    limpiarPLU();
    Entra->setFocus();
    tim->start();
    return true;
}

// Works in two steps told apart by m_paso. The first tick, 5 ms after saving, paints the window
// green and sets a 200 ms wait; the second restores the default palette and the 5 ms interval for
// the next save.
void NvaOfr::tim_Timer()
{
    tim->stop();
    if (m_paso == 0) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0, 255, 0));
        setPalette(p);
        m_paso = 1;
        tim->setInterval(200);
        tim->start();
    } else {
        setPalette(QPalette());
        m_paso = 0;
        tim->setInterval(5);
        update();
    }
}

// Returning true keeps the event from the box. Enter leads from Entra through the three prices to
// SalvBoton, without passing the dates.
bool NvaOfr::eventFilter(QObject *watched, QEvent *event)
{
    auto *caja = qobject_cast<QLineEdit *>(watched);
    if (!caja)
        return QWidget::eventFilter(watched, event);
    const bool precio = caja == Precio1 || caja == Precio2 || caja == Precio3;
    if (event->type() == QEvent::FocusIn && precio) {
        Utiles::SelTexto(caja);
    } else if (event->type() == QEvent::FocusOut && (caja == Fecha_1 || caja == Fecha_F)) {
        // The text is rewritten from the date it was read as, so the user sees how the entry was
        // understood.
        const QDate d = fecha(caja->text());
        caja->setText(Ofertas::TextoFecha(d));
    } else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (caja == Entra) {
            if (enter) {
                Precio1->setFocus();
                return true;
            }
            // The first Escape empties the box, which also clears the PLU through buscar; Escape
            // in an empty box closes the window.
            if (k->key() == Qt::Key_Escape) {
                if (Entra->text().isEmpty())
                    close();
                else
                    Entra->clear();
                return true;
            }
        } else if (precio) {
            if (enter) {
                (caja == Precio1   ? static_cast<QWidget *>(Precio2)
                 : caja == Precio2 ? static_cast<QWidget *>(Precio3)
                                   : static_cast<QWidget *>(SalvBoton))
                    ->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                Entra->setFocus();
                return true;
            }
            // Keys without text, such as the arrows, skip the number filter and reach the box.
            if (!k->text().isEmpty()) {
                int tecla = k->text().at(0).unicode();
                if (!Utiles::FiltraNumero(tecla, GLOB740::SepDecimal))
                    return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A close event can arrive more than once; m_cerrado makes sure the browser counts this child out
// only once.
void NvaOfr::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (m_cerrado)
        return;
    m_cerrado = true;
    if (BrowOferIf *b = BrowOferIf::Cargado(m_browser))
        b->UnHijoMenos(true);
}
