/*
 * Edits an advertising message with its mode and scrolling time, and previews it as a row of
 * character pictures moved by a timer. Modes 0 and 1 use the one-line box and mode 2 the lines
 * box; CambiarModo carries the text from one to the other, and TextoMensaje reads the one in use.
 * Each text change rebuilds the strip in Previsualizar, while Tim_Timer only shifts the existing
 * labels. m_modo and m_tiempo hold the state that guardar stores.
 */
#include "EdiPubli.h"

#include "Cp1252.h"
#include "Dispositivo.h"
#include "Publicidad.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Five rows of 20 cells cover the codes 32 to 131; Previsualizar must cut the picture with the
// same figures that Clip used to draw it.
constexpr int kColumnasClip = 20;
constexpr int kCeldas = 100;

// The display's own letters where a base-line scale has moved them (the
// national letters take the places of "\", "]", "|" and "}").
QChar letraVisor(int codigo)
{
    switch (codigo) {
    case 92:
        return QChar(u'Ñ');
    case 93:
        return QChar(u'¿');
    case 124:
        return QChar(u'ñ');
    case 125:
        return QChar(u'Ç');
    default:
        return Cp1252::aTexto(QByteArray(1, char(codigo))).at(0);
    }
}

} // namespace

// Draws the whole character set once, so the preview only has to copy cells. Code 65 is cell 33,
// which is column 13 of row 1, so its picture starts at x = 325, y = 30. As it paints a QPixmap,
// the GUI application must already exist.
QPixmap EdiPubli::Clip()
{
    QPixmap clip(kColumnasClip * AnchoCelda, (kCeldas / kColumnasClip) * AltoCelda);
    clip.fill(Qt::black);
    QPainter p(&clip);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(AltoCelda - 8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(80, 255, 80));
    for (int i = 0; i < kCeldas; ++i) {
        const QRect celda((i % kColumnasClip) * AnchoCelda,
                          (i / kColumnasClip) * AltoCelda,
                          AnchoCelda,
                          AltoCelda);
        p.drawText(celda, Qt::AlignCenter, QString(letraVisor(i + 32)));
    }
    return clip;
}

EdiPubli::EdiPubli(QWidget *parent)
    : DialogoDispositivo(QStringLiteral("TXT3946"), QStringLiteral("Cancel"), parent)
    , m_clip(Clip())
{
    setObjectName(QStringLiteral("EdiPubli"));
    const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    txAnch = new QLineEdit(this);
    txAnch->setObjectName(QStringLiteral("txAnch"));
    txAnch->setFont(fija);
    txAnch->setMaxLength(Publicidad::MaxLargo);
    connect(txAnch, &QLineEdit::textChanged, this, &EdiPubli::Previsualizar);

    txLins = new QPlainTextEdit(this);
    txLins->setObjectName(QStringLiteral("txLins"));
    txLins->setFont(fija);
    txLins->setLineWrapMode(QPlainTextEdit::NoWrap);
    txLins->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txLins->installEventFilter(this);
    connect(txLins, &QPlainTextEdit::textChanged, this, &EdiPubli::Previsualizar);

    // The modes are pictures: left, right, by lines.
    OpIzq = new QRadioButton(this);
    OpDch = new QRadioButton(this);
    OpLin = new QRadioButton(this);
    const std::pair<QRadioButton *, QStyle::StandardPixmap> opciones[] = {
        {OpIzq, QStyle::SP_ArrowLeft},
        {OpDch, QStyle::SP_ArrowRight},
        {OpLin, QStyle::SP_FileDialogListView},
    };
    auto *modos = new QButtonGroup(this);
    int m = 0;
    auto *filaModos = new QHBoxLayout;
    for (const auto &[b, dibujo] : opciones) {
        b->setObjectName(QStringList{
            QStringLiteral("OpIzq"), QStringLiteral("OpDch"), QStringLiteral("OpLin")}[m]);
        b->setIcon(style()->standardIcon(dibujo));
        modos->addButton(b, m);
        filaModos->addWidget(b);
        // m is captured by value, so each button keeps its own mode 0, 1 or 2 while the loop goes
        // on counting.
        connect(b, &QRadioButton::clicked, this, [this, m] { CambiarModo(m); });
        ++m;
    }

    Velo = new QSlider(Qt::Horizontal, this);
    Velo->setObjectName(QStringLiteral("Velo"));
    Velo->setRange(1, 100);
    Velo->setToolTip(QStringLiteral("TXT3940"));
    connect(Velo, &QSlider::valueChanged, this, &EdiPubli::Velo_Change);
    filaModos->addWidget(Velo, 1);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The 4 extra pixels leave a margin of 2 on each side, matching the anchor label's position at
    // 2, 2.
    Picture1->setFixedSize(Publicidad::AnchoVisor * AnchoCelda + 4, AltoCelda + 4);
    Picture1->setAutoFillBackground(true);
    QPalette negro = Picture1->palette();
    negro.setColor(QPalette::Window, Qt::black);
    Picture1->setPalette(negro);
    letra0 = new QLabel(Picture1);
    letra0->setObjectName(QStringLiteral("letra_0"));
    // Zero width: the label shows nothing and only supplies the x and y at which the strip starts.
    letra0->setGeometry(2, 2, 0, AltoCelda);

    Tim = new QTimer(this);
    Tim->setObjectName(QStringLiteral("Tim"));
    connect(Tim, &QTimer::timeout, this, &EdiPubli::Tim_Timer);

    auto *botones = new QHBoxLayout;
    botones->addWidget(Guardar);
    botones->addWidget(ATodas);
    botones->addWidget(Cancel);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Picture1, 0, Qt::AlignHCenter);
    v->addLayout(filaModos);
    v->addWidget(txAnch);
    v->addWidget(txLins);
    v->addLayout(botones);

    traducir();
    // As loaded: mode 1, then to mode 0, which shows the one-line box empty.
    CambiarModo(0);
}

QString EdiPubli::lineas() const
{
    QString t = txLins->toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void EdiPubli::ponerLineas(const QString &crlf)
{
    QString t = crlf;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txLins->setPlainText(t);
}

QString EdiPubli::TextoMensaje() const
{
    return m_modo == 2 ? Publicidad::TextoLineas(lineas()) : txAnch->text();
}

// Leaving mode 2 joins the lines into the one-line box; leaving mode 0 or 1 splits the one-line
// text into the lines box, even when the new mode is the other one-line mode. The conversion must
// come before m_modo changes, since the old mode tells which box holds the current text.
void EdiPubli::CambiarModo(int m)
{
    if (m == m_modo)
        return;
    {
        // The preview is built once, at the end.
        const QSignalBlocker b1(txAnch);
        const QSignalBlocker b2(txLins);
        if (m_modo == 2)
            txAnch->setText(Publicidad::TextoLineas(lineas()));
        else
            ponerLineas(Publicidad::PartirEnLineas(txAnch->text()));
    }
    // Brings any number into 0 to 2, negatives included: 3 becomes 0 and -1 becomes 2, where a
    // plain % would leave -1 and index outside botones.
    m_modo = ((m % 3) + 3) % 3;
    // The option button follows when the window changes the mode itself.
    QRadioButton *const botones[] = {OpIzq, OpDch, OpLin};
    // setChecked does not emit clicked, so this does not call CambiarModo again.
    botones[m_modo]->setChecked(true);
    txLins->setVisible(m_modo == 2);
    txAnch->setVisible(m_modo != 2);
    Previsualizar();
}

// Keeps one label per byte of the text to show, reusing those that exist. Every label is placed
// again from the anchor, so any rebuild also restarts the scrolling from the left edge.
void EdiPubli::Previsualizar()
{
    const QByteArray s = Publicidad::TextoVista(TextoMensaje());
    int x = letra0->x();
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (std::size_t(i) >= letra.size()) {
            auto *l = new QLabel(Picture1);
            l->setObjectName(QStringLiteral("letra_%1").arg(i + 1));
            letra.push_back(l);
        }
        QLabel *l = letra[std::size_t(i)];
        // The cast matters where char is signed: code 130 would otherwise be read as -126 and lose
        // its picture instead of giving cell 98.
        const int celda = static_cast<unsigned char>(s[i]) - 32;
        if (celda >= 0 && celda < kCeldas)
            l->setPixmap(m_clip.copy((celda % kColumnasClip) * AnchoCelda,
                                     (celda / kColumnasClip) * AltoCelda,
                                     AnchoCelda,
                                     AltoCelda));
        else
            l->setPixmap(QPixmap()); // no picture: a blank cell
        l->setGeometry(x, letra0->y(), AnchoCelda, AltoCelda);
        // A child created after its parent is visible stays hidden until it is shown.
        l->show();
        x += AnchoCelda;
    }
    // Labels left over from a longer text are deleted, so letra again has one entry per byte, as
    // Tim_Timer expects. An empty text removes them all.
    while (letra.size() > std::size_t(s.size())) {
        delete letra.back();
        letra.pop_back();
    }
}

// Rodar works on the left edges alone and changes them in place according to the mode; the labels
// are then moved to the results, keeping their height and order.
void EdiPubli::Tim_Timer()
{
    std::vector<int> bordes;
    for (QLabel *l : letra)
        bordes.push_back(l->x());
    Publicidad::Rodar(m_modo, bordes);
    for (std::size_t i = 0; i < letra.size(); ++i)
        letra[i]->move(bordes[i], letra[i]->y());
}

// m_tiempo counts tenths of a second, so 3 gives an interval of 300 ms. The timer stands still
// while the strip is rebuilt, and the scroll starts over at the new speed.
void EdiPubli::Velo_Change()
{
    Tim->stop();
    m_tiempo = Publicidad::TiempoDeVelocidad(Velo->value());
    Tim->setInterval(m_tiempo * 100);
    Previsualizar();
    Tim->start();
}

bool EdiPubli::eventFilter(QObject *o, QEvent *e)
{
    if (o == txLins && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const int tecla = k->key();
        const QString t = k->text();
        // Enter and Backspace always pass; so do keys that type nothing.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Backspace ||
            t.isEmpty() || t[0].unicode() < 32 || t[0].unicode() == 127)
            return false;
        const QString todo = txLins->toPlainText();
        const QTextCursor c = txLins->textCursor();
        // Builds the text as it would be after the key, with the selection replaced: "ABCD" with
        // "BC" selected and X typed gives "AXD". It gets CR LF ends like the text from lineas, and
        // returning true drops the key when the result does not fit.
        QString resultado = todo.left(c.selectionStart()) + t + todo.mid(c.selectionEnd());
        resultado.replace(u'\n', QStringLiteral("\r\n"));
        return Publicidad::NoCabe(resultado);
    }
    return DialogoDispositivo::eventFilter(o, e);
}

void EdiPubli::cargar(Dispositivo &d)
{
    const obPublici &p = d.Publici;
    {
        // The whole stored text enters, even a full ten-line message one
        // character longer than the one-line box takes; the mode change
        // below moves it into the lines box before the limit applies.
        const QSignalBlocker b(txAnch);
        txAnch->setMaxLength(qMax(Publicidad::MaxLargo, int(p.mensaje.size())));
        txAnch->setText(p.mensaje);
    }
    m_tiempo = Publicidad::TiempoEfectivo(p.Tiempo());
    {
        // The slider only reflects the time here. If its signal got through, Velo_Change would
        // recompute m_tiempo from the slider position and start the timer before the mode is set.
        const QSignalBlocker b(Velo);
        Velo->setValue(Publicidad::VelocidadDeTiempo(m_tiempo));
    }
    Tim->setInterval(m_tiempo * 100);
    // A stored mode outside 0 to 2 is ignored, so the window stays in its current mode, which is 0
    // after construction, and saving writes that one.
    if (p.Modo >= 0 && p.Modo <= 2) {
        (p.Modo == 0 ? OpIzq : p.Modo == 1 ? OpDch : OpLin)->setChecked(true);
        CambiarModo(p.Modo);
    }
    txAnch->setMaxLength(Publicidad::MaxLargo);
    // Needed for mode 0: CambiarModo returns at once when the mode does not change, and the text
    // was set with signals blocked.
    Previsualizar();
    Tim->start();
}

// The time comes from m_tiempo and not from the slider, so an untouched slider keeps the time that
// cargar worked out.
void EdiPubli::guardar(Dispositivo &d) const
{
    d.Publici.mensaje = TextoMensaje();
    d.Publici.setTiempo(qint16(m_tiempo));
    d.Publici.Modo = qint16(m_modo);
}
