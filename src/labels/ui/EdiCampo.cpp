/*
 * Builds the dialog at fixed pixel positions and drives it from the kind chosen in LsTpo. Each
 * change of kind goes through LsTpo_Click, which lets ColocarFilas show and stack the rows that
 * kind uses and adapts the text number and y. DatosCampo has to fill the boxes before the dialog
 * is shown, since y is converted only while it is visible. OK closes the dialog only when
 * ComprobarCampo passes, and Aceptado then lets ResultCampo hand the boxes back.
 */
#include "EdiCampo.h"

#include "CampoEtq.h"
#include "Conversiones.h"
#include "DatosCampo.h"
#include "Dialogos.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Varios.h"
#include "Nombrados.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Etiquetas;
using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// The rows, in pixels: captions on the left, controls from kCtlX; the rows
// of a kind are stacked 32 pixels (480 twips) apart below the position.
constexpr int kEtqX = 10;
constexpr int kCtlX = 90;
constexpr int kFila = 32;
constexpr int kPie = 33; // below the last row (500 twips)
constexpr int kAncho = 440;
constexpr int kAltoCaja = 22;

double valor(const QLineEdit *caja)
{
    return Conversiones::Val(caja->text());
}

QString textoDe(const QVariant &v)
{
    return Conversiones::CStr(v);
}

// Up to 15 significant digits without trailing zeros: 40 gives "40" and 12.5 gives "12.5".
QString decimal(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

EdiCampo::EdiCampo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"EdiCampo"_s);
    setWindowTitle(u"TXT3300"_s);
    setModal(true);

    auto etiqueta = [this](const QString &nombre, const QString &tag, int y) {
        QLabel *l = Control<QLabel>(this, nombre, tag);
        l->setGeometry(kEtqX, y, kCtlX - kEtqX - 4, kAltoCaja);
        return l;
    };
    // The length limit also cuts texts set by the program, not just typed ones.
    auto caja = [this](const QString &nombre, int largo, int x, int y, int ancho) {
        QLineEdit *c = Control<QLineEdit>(this, nombre);
        c->setMaxLength(largo);
        c->setGeometry(x, y, ancho, kAltoCaja);
        return c;
    };

    lbTpo = etiqueta(u"lbTpo"_s, u"TXT3301"_s, 10);
    LsTpo = Control<QComboBox>(this, u"LsTpo"_s);
    LsTpo->setGeometry(kCtlX, 10, 200, kAltoCaja);
    // The list index is the kind minus one, a relation DatosCampo, ResultCampo and LsTpo_Click
    // rely on; kind 1 shows text 10450.
    for (int k = kPrimerTipo; k <= kUltimoTipo; ++k)
        LsTpo->addItem(GLOB740::CargaTexto(10449 + k));

    lbpos1 = etiqueta(u"lbpos1"_s, u"TXT3302"_s, 42);
    px1 = caja(u"px1"_s, 3, kCtlX, 42, 40);
    py1 = caja(u"py1"_s, 3, kCtlX + 45, 42, 40);
    px2 = caja(u"px2"_s, 3, kCtlX + 100, 42, 40);
    py2 = caja(u"py2"_s, 3, kCtlX + 145, 42, 40);

    // From here on the rows are created at y 0; ColocarFilas gives them their height in the window
    // once the kind is known.
    lbFnt = etiqueta(u"lbFnt"_s, u"TXT3303"_s, 0);
    LsFnt = Control<QComboBox>(this, u"LsFnt"_s);
    LsFnt->setGeometry(kCtlX, 0, 200, kAltoCaja);
    // The list index is the font number itself, 0 to 4.
    for (int f = 0; f <= 4; ++f)
        LsFnt->addItem(GLOB740::NombreFuente(f));

    lbRota = etiqueta(u"lbRota"_s, u"TXT3304"_s, 0);
    Rotar = Control<QWidget>(this, u"Rotar"_s);
    Rotar->setGeometry(kCtlX, 0, 4 * 55, kAltoCaja);
    m_rotar = new QButtonGroup(this);
    const QString grados[4] = {u"0"_s, u"90"_s, u"180"_s, u"270"_s};
    for (int r = 0; r < 4; ++r) {
        OpRota[size_t(r)] = Control<QRadioButton>(Rotar, u"OpRota_%1"_s.arg(r), grados[r]);
        OpRota[size_t(r)]->setGeometry(r * 55, 0, 55, kAltoCaja);
        // The button's id is the rotation value, so checkedId gives it directly: id 3 stands for
        // 270 degrees.
        m_rotar->addButton(OpRota[size_t(r)], r);
    }

    lbNtxt = etiqueta(u"lbNtxt"_s, u"TXT3305"_s, 0);
    Ntxt = caja(u"Ntxt"_s, 2, kCtlX, 0, 30);
    lbTxt = caja(u"lbTxt"_s, 32767, kCtlX + 35, 0, 220);
    lbTxt->setReadOnly(true);
    lbTxt->setFocusPolicy(Qt::NoFocus);

    lbAltu = etiqueta(u"lbAltu"_s, u"TXT3306"_s, 0);
    Altu = caja(u"Altu"_s, 3, kCtlX, 0, 40);
    lbLon = etiqueta(u"lbLon"_s, u"TXT3307"_s, 0);
    Lon = caja(u"Lon"_s, 3, kCtlX, 0, 40);
    lbEsp = etiqueta(u"lbEsp"_s, u"TXT3308"_s, 0);
    Esp = caja(u"Esp"_s, 2, kCtlX, 0, 30);
    LinEsp = Control<QWidget>(this, u"LinEsp"_s);
    // A plain widget paints its palette's window colour only with this on; it is what makes the
    // sample line black.
    LinEsp->setAutoFillBackground(true);
    QPalette p = LinEsp->palette();
    p.setColor(QPalette::Window, Qt::black);
    LinEsp->setPalette(p);
    lbNmL = etiqueta(u"lbNmL"_s, u"TXT3309"_s, 0);
    txNmL = caja(u"txNmL"_s, 1, kCtlX, 0, 20);

    OkEdit = Control<QPushButton>(this, u"OkEdit"_s, u"TXT0002"_s);
    OkEdit->setGeometry(kAncho - 100, 10, 90, 26);
    OkEdit->setDefault(true);
    Cancel = Control<QPushButton>(this, u"Cancel"_s, u"TXT0003"_s);
    Cancel->setGeometry(kAncho - 100, 42, 90, 26);
    Cancel->setAutoDefault(false);

    // Connected after the lists are filled: the first item added to a combo box becomes current
    // and would run LsTpo_Click while the boxes it uses do not exist yet.
    connect(LsTpo, &QComboBox::currentIndexChanged, this, &EdiCampo::LsTpo_Click);
    connect(Ntxt, &QLineEdit::textChanged, this, &EdiCampo::Ntxt_Change);
    connect(Esp, &QLineEdit::textChanged, this, &EdiCampo::Esp_Change);
    connect(OkEdit, &QPushButton::clicked, this, &EdiCampo::OkEdit_Click);
    connect(Cancel, &QPushButton::clicked, this, &EdiCampo::Cancel_Click);

    GLOB740::TraducirForm(this);
    Aceptado = false;
    TipoAnterior = 0;
    Esp_Change();
    // A provisional height; ColocarFilas sets the real one for the kind.
    setFixedSize(kAncho, 100);
}

void EdiCampo::DatosCampo(bool Modificable,
                          const std::optional<QString> &juego,
                          const QVariantList &Datos)
{
    // Set before the number below, because Ntxt_Change looks the text up in this set.
    Juego = juego;
    OkEdit->setVisible(Modificable);
    const int tipo = Datos.value(dTipo).toInt();
    // Selecting the index that is already current emits no signal, so the handler is called
    // directly to lay out the rows and record the kind.
    if (LsTpo->currentIndex() == tipo - 1)
        LsTpo_Click();
    else
        LsTpo->setCurrentIndex(tipo - 1);
    // The boxes are filled after the kind, so these values replace whatever LsTpo_Click put in
    // Ntxt; a text number 25 first becomes 1 there and is restored below.
    px1->setText(textoDe(Datos.value(dX)));
    py1->setText(textoDe(Datos.value(dY)));
    LsFnt->setCurrentIndex(Datos.value(dFuente).toInt());
    // A rotation outside 0 to 3 is taken to the nearest end, keeping the array access in range.
    if (QRadioButton *b = OpRota.at(size_t(qBound(0, Datos.value(dRotacion).toInt(), 3))))
        b->setChecked(true);
    Ntxt->setText(textoDe(Datos.value(dNumTexto)));
    Altu->setText(textoDe(Datos.value(dAltura)));
    Lon->setText(textoDe(Datos.value(dLongitud)));
    Esp->setText(textoDe(Datos.value(dEspesor)));
    px2->setText(textoDe(Datos.value(dX2)));
    py2->setText(textoDe(Datos.value(dY2)));
    txNmL->setText(textoDe(Datos.value(dNumLinea)));
}

bool EdiCampo::ResultCampo(QVariantList &Datos) const
{
    if (!Aceptado)
        return false;
    // A shorter list is padded so that every index below exists.
    while (Datos.size() < kNumDatos)
        Datos.append(QVariant());
    Datos[dTipo] = LsTpo->currentIndex() + 1;
    Datos[dX] = px1->text();
    Datos[dY] = py1->text();
    Datos[dFuente] = LsFnt->currentIndex();
    // With no button checked the rotation in Datos stays as it was.
    if (m_rotar->checkedId() >= 0)
        Datos[dRotacion] = m_rotar->checkedId();
    Datos[dNumTexto] = Ntxt->text();
    Datos[dAltura] = Altu->text();
    Datos[dLongitud] = Lon->text();
    Datos[dEspesor] = Esp->text();
    Datos[dX2] = px2->text();
    Datos[dY2] = py2->text();
    Datos[dNumLinea] = txNmL->text();
    return true;
}

void EdiCampo::LsTpo_Click()
{
    const int k = LsTpo->currentIndex() + 1;
    ColocarFilas(k);
    if (k == LineaTexto) {
        const double n = valor(Ntxt);
        // Only the built-in texts survive the change; a number of the set's
        // lines given by DatosCampo comes after this step.
        if (Ntxt->text().trimmed().isEmpty() || n < 1 || n > 20)
            Ntxt->setText(u"1"_s);
    }
    // Only a change made by the user converts y; while DatosCampo fills a hidden dialog, the given
    // y already suits the given kind. With y 100 and height 30, turning a text into a rectangle
    // gives 70, and turning it back gives 100.
    if (isVisible()) {
        // A rectangle is placed by its top edge, the other kinds by their
        // baseline.
        if (k == Rectangulo && TipoAnterior != Rectangulo)
            py1->setText(decimal(valor(py1) - valor(Altu)));
        else if (k != Rectangulo && TipoAnterior == Rectangulo)
            py1->setText(decimal(valor(py1) + valor(Altu)));
    }
    // Recorded while hidden too, so the user's first change is compared with the kind that was
    // loaded.
    TipoAnterior = k;
}

void EdiCampo::ColocarFilas(int tipo)
{
    struct Fila
    {
        FilaCampo fila;
        QList<QWidget *> controles;
    };
    // The order here is the order on screen.
    const QList<Fila> filas{
        {FilaCampo::Fuente, {lbFnt, LsFnt}},
        {FilaCampo::Rotacion, {lbRota, Rotar}},
        {FilaCampo::NumTexto, {lbNtxt, Ntxt, lbTxt}},
        {FilaCampo::Altura, {lbAltu, Altu}},
        {FilaCampo::Longitud, {lbLon, Lon}},
        {FilaCampo::Espesor, {lbEsp, Esp, LinEsp}},
        {FilaCampo::NumLinea, {lbNmL, txNmL}},
    };
    const bool esquina = FilaVisible(tipo, FilaCampo::SegundaEsquina);
    px2->setVisible(esquina);
    py2->setVisible(esquina);
    // Hidden rows take no space: the first visible row lies at 42 + 32 = 74, the second at 106.
    int y = lbpos1->y() + kFila;
    for (const Fila &f : filas) {
        const bool ver = FilaVisible(tipo, f.fila);
        for (QWidget *w : f.controles) {
            w->setVisible(ver);
            // The sample line is placed by Esp_Change, which centres it on the Esp box; that is
            // why it is called after the rows have moved.
            if (w != LinEsp)
                w->move(w->x(), y);
        }
        if (ver)
            y += kFila;
    }
    Esp_Change();
    // Two visible rows leave y at 138, so the height is 171; the window never ends above the
    // Cancel button's bottom plus 10.
    setFixedSize(kAncho, qMax(y + kPie, Cancel->y() + Cancel->height() + 10));
}

void EdiCampo::Ntxt_Change()
{
    // Numbers outside 1 to 40 empty the preview; 21 to 40 are lines of the format's own set.
    const double n = Conversiones::RedondeoBancario(valor(Ntxt));
    lbTxt->setText(n >= 1 && n <= 40 ? GLOB740::TextoFijo(int(n), Juego) : QString());
}

void EdiCampo::Esp_Change()
{
    double t = Conversiones::RedondeoBancario(valor(Esp));
    // Nothing thinner than a dot is drawn; a negative thickness too.
    if (t < 1)
        t = 1;
    // The sample is at most 99 pixels high. With thickness 10 it starts 11 - 5 = 6 pixels below
    // the top of the 22-pixel box, which centres it.
    const int alto = int(qMin(t, 99.0));
    LinEsp->setGeometry(kCtlX + 40, Esp->y() + kAltoCaja / 2 - alto / 2, 100, alto);
}

// Checks only what the chosen kind uses and stops at the first failure with a message, leaving the
// dialog open.
bool EdiCampo::ComprobarCampo()
{
    const int k = LsTpo->currentIndex() + 1;
    if (k == LineaTexto) {
        const double n = valor(Ntxt);
        if (!(n > 0 && n <= 40)) {
            Dialogos::MsgBox(GLOB740::CargaTexto(10487), Dialogos::vbCritical);
            return false;
        }
    }
    if (k == RazonSocial) {
        const double n = valor(txNmL);
        if (!(n > 0 && n <= 6)) {
            Dialogos::MsgBox(GLOB740::CargaTexto(10488), Dialogos::vbCritical);
            return false;
        }
    }
    // Every shown box must fit its column of the field's line.
    const std::array<QString, kNumDatos> textos{QString(),
                                                px1->text(),
                                                py1->text(),
                                                QString(),
                                                QString(),
                                                Ntxt->text(),
                                                Altu->text(),
                                                Lon->text(),
                                                Esp->text(),
                                                px2->text(),
                                                py2->text(),
                                                txNmL->text()};
    int indice = 0;
    QString rango;
    if (!ComprobarRangos(k, textos, indice, rango)) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10007) + u"\n"_s + GLOB740::CargaTexto(10008) + rango,
                         Dialogos::vbCritical);
        // In the same order as textos, so indice picks the box at fault; the null entries are the
        // kind, font and rotation, which have no text box.
        QLineEdit *cajas[kNumDatos] = {
            nullptr, px1, py1, nullptr, nullptr, Ntxt, Altu, Lon, Esp, px2, py2, txNmL};
        if (QLineEdit *c = cajas[indice]) {
            c->setFocus();
            c->selectAll();
        }
        return false;
    }
    return true;
}

void EdiCampo::OkEdit_Click()
{
    Aceptado = ComprobarCampo();
    if (Aceptado)
        accept();
}

void EdiCampo::Cancel_Click()
{
    reject();
}

// Clears the flag so that an OK from an earlier showing cannot make ResultCampo return values
// after a cancelled one.
void EdiCampo::reject()
{
    Aceptado = false;
    QDialog::reject();
}
