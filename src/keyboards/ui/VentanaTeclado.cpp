/*
 * Gives the keyboard editor windows their common ground: a sunken status panel with four labels,
 * the caption, twip and pixel conversions, and the removal of key marks. The constructor only
 * creates the panel and its labels; TextosEstado then fills the two captions and ColocarEstado
 * places all four. ColocarEstado reads the panel's width, so it has to run after the panel is
 * sized, and again when that width changes.
 */
#include "VentanaTeclado.h"

#include "Glob740Textos.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanasOpciones.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using Nombrados::Control;

namespace {

constexpr int kTitulo = 6600;
constexpr int kTecla = 6601;
constexpr int kFuncion = 6607;

} // namespace

VentanaTeclado::VentanaTeclado(const QString &nombre)
{
    setObjectName(nombre);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMouseTracking(true);
    PanShow = Control<QFrame>(this, QStringLiteral("PanShow"));
    PanShow->setFrameShape(QFrame::Panel);
    PanShow->setFrameShadow(QFrame::Sunken);
    lbl1 = Control<QLabel>(PanShow, QStringLiteral("lbl1"));
    NmT = Control<QLabel>(PanShow, QStringLiteral("NmT"));
    lbl2 = Control<QLabel>(PanShow, QStringLiteral("lbl2"));
    NFu = Control<QLabel>(PanShow, QStringLiteral("NFu"));
}

// Wrapping ix in an optional selects the other overload; passing it bare would match this one
// again and recurse without end.
bool VentanaTeclado::Editarlo(
    QString &vtec, QString &vhp, QString &vta, PadreOpciones &dad, qint16 ix)
{
    return Editarlo(vtec, vhp, vta, dad, std::optional<qint16>(ix));
}

void VentanaTeclado::PonerTitulo(const PadreOpciones &dad, std::optional<qint16> ix)
{
    QString titulo = GLOB740::CargaTexto(kTitulo);
    Utiles::Reemplaza(QStringLiteral("#N"), dad.txNombre(), titulo);
    // Slots count from 0 but the caption from 1: ix 0 shows as 1.
    if (ix)
        Utiles::Reemplaza(QStringLiteral("#B"), Utiles::IntTexto(*ix + 1), titulo);
    setWindowTitle(titulo);
}

int VentanaTeclado::px(double tw) const
{
    // Rounds to the nearest pixel, halves away from zero, where a bare cast would cut: at 15 twips
    // a pixel, 22.5 twips give 2, not 1.
    return int(std::lround(tw / Utiles::TwipsPixelX()));
}

int VentanaTeclado::py(double tw) const
{
    return int(std::lround(tw / Utiles::TwipsPixelY()));
}

double VentanaTeclado::twx(double p) const
{
    return p * Utiles::TwipsPixelX();
}

double VentanaTeclado::twy(double p) const
{
    return p * Utiles::TwipsPixelY();
}

QPushButton *
VentanaTeclado::BotonBarra(QWidget *barra, const QString &nombre, QStyle::StandardPixmap icono)
{
    auto *b = Control<QPushButton>(barra, nombre);
    b->setIcon(style()->standardIcon(icono));
    // A button in a QDialog is auto-default unless told otherwise, and Enter would then press it.
    // With TabFocus a click does not take the focus from where it was.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

void VentanaTeclado::TextosEstado()
{
    lbl1->setText(GLOB740::CargaTexto(kTecla));
    lbl2->setText(GLOB740::CargaTexto(kFuncion));
}

void VentanaTeclado::ColocarEstado(int alto)
{
    lbl1->setGeometry(4, 0, 44, alto);
    NmT->setGeometry(48, 0, 30, alto);
    lbl2->setGeometry(80, 0, 56, alto);
    // NFu takes the rest of the line and ends 4 pixels short of the right edge: in a panel 300
    // wide it starts at 136 and is 160 wide.
    NFu->setGeometry(136, 0, PanShow->width() - 140, alto);
}

void VentanaTeclado::Pitido()
{
    ++m_pitidos;
    QApplication::beep();
}

void VentanaTeclado::Quitar(QLabel *&marca)
{
    if (!marca)
        return;
    // The label may be the one whose mouse event is running (a drag from
    // it): it goes once the event is done, and is no key's mark from now.
    marca->hide();
    // Until the deferred deletion the label is still a child of its parent, so a lookup by its old
    // name would find it.
    marca->setObjectName(QString());
    marca->removeEventFilter(this);
    marca->deleteLater();
    marca = nullptr;
}

void VentanaTeclado::keyPressEvent(QKeyEvent *ev)
{
    // Esc belongs to the key-edit panel; it never closes the editor.
    if (ev->key() == Qt::Key_Escape) {
        ev->accept();
        return;
    }
    QDialog::keyPressEvent(ev);
}
