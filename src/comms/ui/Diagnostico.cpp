/*
 * Builds a fixed-width dialog with both result pictures and six text lines, then fills it in from
 * two hidden labels that hold the task state and the error code as text. Writing the code starts
 * the evaluation, so the state and the missing-channel flag must be set before it. The evaluation
 * chooses the good or the bad layout, and from that layout come the window height and the place of
 * the button.
 */
#include "Diagnostico.h"

#include "Conversiones.h"
#include "DibujosComm.h"
#include "Glob740Comm.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Literal.h"
#include "Utiles.h"
#include "UtilesVentana.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The window is laid out by position: its height follows its result.
constexpr int kAncho = 460;
constexpr int kIzquierda = 80;
constexpr int kPrimeraLinea = 34;
constexpr int kAltoLinea = 34;

// Rounds to whole pixels. At 15 twips per pixel, 800 twips give 53 pixels and 900 give 60.
int twipsY(int twips)
{
    return qRound(twips / Utiles::TwipsPixelY());
}

// A good result: a green circle with a tick; a bad one: a red one with a cross.
QPixmap dibujoResultado(bool bueno, qreal ratio)
{
    // The pixmap grows with the ratio (96 x 96 pixels at ratio 2), while the drawing below keeps
    // working in 48 x 48 coordinates.
    QPixmap px(QSize(48, 48) * ratio);
    px.setDevicePixelRatio(ratio);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 110), 1.5));
    p.setBrush(bueno ? QColor(60, 170, 80) : QColor(205, 55, 45));
    p.drawEllipse(QPointF(24, 24), 21, 21);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (bueno) {
        p.drawPolyline(QPolygonF({{14, 25}, {21, 32}, {34, 16}}));
    } else {
        p.drawLine(QPointF(16, 16), QPointF(32, 32));
        p.drawLine(QPointF(32, 16), QPointF(16, 32));
    }
    return px;
}

} // namespace

Diagnostico::Diagnostico(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Diagnostico"));
    setWindowTitle(QStringLiteral("TXT3200"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    const qreal ratio = devicePixelRatioF();

    // Both pictures take the same place; Evaluar shows one and hides the other.
    bien = new QLabel(this);
    bien->setObjectName(QStringLiteral("bien"));
    bien->setPixmap(dibujoResultado(true, ratio));
    bien->setGeometry(16, 16, 48, 48);
    mal = new QLabel(this);
    mal->setObjectName(QStringLiteral("mal"));
    mal->setPixmap(dibujoResultado(false, ratio));
    mal->setGeometry(16, 16, 48, 48);

    Label1 = new QLabel(QStringLiteral("TXT3201"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    Label1->setGeometry(kIzquierda, 10, kAncho - kIzquierda - 16, 20);

    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("Linea_%1").arg(i));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The tops are 34, 68 and 102 for the first three lines, then 146, 180 and 214: the extra
        // 10 pixels make room for the rule drawn at 138.
        const int top = kPrimeraLinea + i * kAltoLinea + (i >= 3 ? 10 : 0);
        // The first three lines hold one line of text each; the button of
        // the short window sits just below the second.
        l->setGeometry(kIzquierda, top, kAncho - kIzquierda - 16, i < 3 ? 26 : kAltoLinea - 2);
        Linea[size_t(i)] = l;
    }
    Linea[3]->setFont(negrita);

    // The line between the code and its explanation.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Sunken);
    Shape1->setGeometry(kIzquierda, Linea[3]->y() - 8, kAncho - kIzquierda - 16, 4);

    Cerrar = new QPushButton(QStringLiteral("TXT3202"), this);
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    // The 0 is provisional: the vertical position depends on the result and is set in Evaluar.
    Cerrar->setGeometry((kAncho - 100) / 2, 0, 100, 28);
    connect(Cerrar, &QPushButton::clicked, this, &QDialog::accept);

    // These two labels are never shown; they only hold the inputs until Evaluar reads them.
    s = new QLabel(this);
    s->setObjectName(QStringLiteral("s"));
    s->hide();
    cod = new QLabel(this);
    cod->setObjectName(QStringLiteral("cod"));
    cod->hide();

    // Called once the last control exists, so the whole window is there to be translated.
    GLOB740::TraducirForm(this);
    setFixedWidth(kAncho);
}

void Diagnostico::setS(const QString &texto)
{
    s->setText(texto);
}

void Diagnostico::setCod(const QString &texto)
{
    cod->setText(texto);
    Evaluar();
}

void Diagnostico::Evaluar()
{
    const int estado = int(Conversiones::Val(s->text()));
    const int codigo = int(Conversiones::Val(cod->text()));
    // The flag counts only while the task waits (state 0). With state 3 and the flag set, the
    // result is still good.
    const bool sinCanal = m_sinCanal && estado == 0;
    // States 2, 5, 6 and any value outside the list give a bad result.
    const bool bueno = !sinCanal && (estado == 0 || estado == 1 || estado == 3 || estado == 4 ||
                                     estado == 7 || estado == 8);
    int alto = 0;
    if (bueno) {
        bien->show();
        bien->raise();
        mal->hide();
        // At 15 twips per pixel this is 102 + 53 = 155, and the button lands at 155 - 60 = 95, one
        // pixel below the second line, which ends at 94. The third line is hidden, so the overlap
        // does not matter.
        alto = Linea[2]->y() + twipsY(800);
        for (int i = 2; i < 6; ++i)
            Linea[size_t(i)]->hide();
        Shape1->hide();
        Linea[0]->setText(GLOB740::CargaTexto(10252));
    } else {
        mal->show();
        mal->raise();
        bien->hide();
        alto = Linea[5]->y() + Linea[5]->height() + twipsY(1000);
        Linea[0]->setText(GLOB740::CargaTexto(10253));
        // Without a channel only the title is filled in: text and cause stay empty, and their two
        // lines are blank in a window of the usual height.
        QString titulo, texto, causa;
        if (sinCanal) {
            // No error yet: the channel it waits for is not there.
            Linea[2]->setText(GLOB740::CargaTexto(10289));
            titulo = GLOB740::CargaTexto(10290);
        } else {
            Linea[2]->setText(GLOB740::CargaTexto(10254) + u' ' + QString::number(codigo));
            GLOB740::TextoErrorComm(codigo, titulo, texto, causa);
        }
        Linea[3]->setText(titulo);
        Linea[4]->setText(texto);
        Linea[5]->setText(causa);
    }
    Linea[1]->setText(LITERAL::EstadoTarea(estado));
    setFixedHeight(alto);
    // Measured from the bottom edge, so it needs the height chosen above; x stays as the
    // constructor set it.
    Cerrar->move(Cerrar->x(), alto - twipsY(900));
}
