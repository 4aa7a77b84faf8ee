/*
 * Edits the keys of a two-row keyboard in a modal window and writes the result back to the
 * caller's text only when the user accepts. Editarlo loads the text into m_teclas, draws a number
 * label per assigned key, runs the dialog, then frees the session. Mouse moves set the hover cell,
 * which a click on the picture then uses to place the frame tecdn and open PanelEdi on that key.
 * While tecdn is visible the panel holds an entry not yet stored, so moving to another key or
 * accepting calls GuardarTecla first. Keys are numbered from 1, and key k sits at index k - 1 in
 * both m_teclas and m_marcas.
 */
#include "Tec4TM.h"

#include "DibujosTeclado.h"
#include "Glob740AjustesVarios.h"
#include "Glob740Textos.h"
#include "Nombrados.h"
#include "Rejilla4TM.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "VentanasOpciones.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>

#include <cmath>

using GLOB740::CargaTexto;
using Nombrados::Control;
using namespace Teclado4TM;

namespace {

// Text numbers for CargaTexto, read again at each load.
constexpr int kTecla = 6601;
constexpr int kTara = 6603;
constexpr int kPluN = 6605;
constexpr int kPluDirecto = 10072;
constexpr int kTaraDirecta = 10074;
constexpr int kNulo = 10102;
constexpr int kPrefijoPlu = 10086;
constexpr int kPrefijoTara = 10100;

// Index into TeclasModelo, which gives the number of keys to load.
constexpr int kModelo = 7;
// The picture's size is in pixels but its place is in twips, so the two must not be mixed without
// a conversion.
constexpr QSize kImagenPx(560, 70);
constexpr QPoint kImagenTw(120, 960);

// The keyboard: two blocks of 2 x 7 grey keys and a dark block two keys
// wide between them with a round mark.
QPixmap dibujoTeclado()
{
    // 16 columns by 2 rows of 35 pixels give the 560 x 70 of kImagenPx. If one changes the other
    // must follow, because the cell size is worked out from the picture's width and height.
    QPixmap img = DibujosTeclado::Teclado(16, 2, 35, [](int col, int) {
        DibujosTeclado::Tapa t;
        if (!Rejilla4TM::EsHueco(col))
            t.color = QColor(0xC0, 0xC0, 0xC0);
        return t;
    });
    QPainter p(&img);
    // Columns 7 and 8, so the block covers x from 245 up to 315 over both rows.
    const QRect bloque(7 * 35, 0, 70, 70);
    p.fillRect(bloque, QColor(0x30, 0x30, 0x30));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 2));
    p.drawEllipse(bloque.center(), 14, 14);
    return img;
}

// One pressed key: a yellow chequered face.
QPixmap dibujoPulsada()
{
    QPixmap img(35, 35);
    QPainter p(&img);
    for (int y = 0; y < 35; y += 5)
        for (int x = 0; x < 35; x += 5)
            p.fillRect(
                x, y, 5, 5, ((x + y) / 5) % 2 ? QColor(Qt::yellow) : QColor(0xE0, 0xC0, 0x00));
    return img;
}

} // namespace

Tec4TM::Tec4TM()
    : VentanaTeclado(QStringLiteral("Tec4TM"))
{

    SSPanel1 = Control<QFrame>(this, QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);
    basura = Control<QLabel>(SSPanel1, QStringLiteral("basura"));
    basura->setPixmap(DibujosTeclado::Papelera(false));
    FinOK = BotonBarra(SSPanel1, QStringLiteral("FinOK"), QStyle::SP_DialogOkButton);
    cancelo = BotonBarra(SSPanel1, QStringLiteral("cancelo"), QStyle::SP_DialogCancelButton);
    connect(FinOK, &QPushButton::clicked, this, &Tec4TM::FinOK_Click);
    connect(cancelo, &QPushButton::clicked, this, [this] {
        m_aceptado = false;
        reject();
    });

    imagen = Control<QLabel>(this, QStringLiteral("imagen"));
    imagen->setPixmap(dibujoTeclado());
    // Without tracking, moves would arrive only with a button held, and imagen_Click depends on
    // the cell left by the last move.
    imagen->setMouseTracking(true);
    imagen->installEventFilter(this);
    tecdn = Control<QLabel>(this, QStringLiteral("tecdn"));
    tecdn->setPixmap(dibujoPulsada());
    tecdn->setMouseTracking(true);
    tecdn->installEventFilter(this);
    // Hidden means no key is being edited; other methods test this visibility to decide whether
    // the panel has something to store.
    tecdn->hide();

    PanelEdi = Control<QFrame>(this, QStringLiteral("PanelEdi"));
    PanelEdi->setFrameShape(QFrame::Panel);
    PanelEdi->setFrameShadow(QFrame::Raised);
    // The panel lies over the keyboard picture, so it has to paint its own background.
    PanelEdi->setAutoFillBackground(true);
    PanelEdi->hide();
    lblTecla = Control<QLabel>(PanelEdi, QStringLiteral("lblTecla"));
    NmTE = Control<QLabel>(PanelEdi, QStringLiteral("NmTE"));
    auto *linea = Control<QFrame>(PanelEdi, QStringLiteral("Line1"));
    linea->setFrameShape(QFrame::HLine);
    tpotec = Control<QComboBox>(PanelEdi, QStringLiteral("tpotec"));
    ttlo = Control<QLabel>(PanelEdi, QStringLiteral("ttlo"));
    // KHard and KTara are never shown: they hold the two captions that ttlo takes according to the
    // chosen type.
    KHard = Control<QLabel>(PanelEdi, QStringLiteral("KHard"));
    KHard->hide();
    KTara = Control<QLabel>(PanelEdi, QStringLiteral("KTara"));
    KTara->hide();
    EntNum = Control<QLineEdit>(PanelEdi, QStringLiteral("EntNum"));
    // Four digits limit typed values to 9999, which also fits the four-figure key label.
    EntNum->setMaxLength(4);
    tpotec->installEventFilter(this);
    EntNum->installEventFilter(this);
    connect(tpotec, &QComboBox::currentIndexChanged, this, &Tec4TM::tpotec_Click);
}

Tec4TM::~Tec4TM() = default;

void Tec4TM::Registrar()
{
    VentanasTeclado::Registrar(VentanasTeclado::Editor::Tec4TM,
                               [] { return VentanaUnica<Tec4TM>(); });
}

QPoint Tec4TM::PuntoImagen(double xTw, double yTw) const
{
    // The point is relative to the picture and the result to the window. At 15 twips per pixel,
    // 525 twips become 35 pixels, added to the picture's left edge at 8, giving 43. floor keeps
    // negative values rounding the same way as positive ones.
    return imagen->pos() + QPoint(int(std::floor(xTw / Utiles::TwipsPixelX())),
                                  int(std::floor(yTw / Utiles::TwipsPixelY())));
}

// --- Load and unload -------------------------------------------------------

void Tec4TM::Cargar()
{
    TextosEstado();
    lblTecla->setText(CargaTexto(kTecla));
    KHard->setText(CargaTexto(kPluN));
    KTara->setText(CargaTexto(kTara));
    FinOK->setToolTip(CargaTexto(2));
    cancelo->setToolTip(CargaTexto(3));
    {
        // Filling the combo changes its current index and so fires tpotec_Click; the flag makes
        // that handler return until the block ends. The order of the items matters: their indexes
        // are used directly as the Clase values.
        const QScopedValueRollback fijando(m_fijandoTipo, true);
        tpotec->clear();
        tpotec->addItems({CargaTexto(kPluDirecto), CargaTexto(kTaraDirecta), CargaTexto(kNulo)});
    }
    m_colRaton = m_filaRaton = m_colSel = m_filaSel = -1;
    m_sobreTecla = false;
    m_aceptado = false;
    m_arrastre = 0;

    // Layout (twips): the bar, the keyboard, the status line at the bottom.
    setFixedSize(px(8640), py(2820));
    SSPanel1->setGeometry(0, 0, px(8640), py(615));
    basura->setGeometry(px(60), py(60), 32, 32);
    FinOK->setGeometry(px(7320), 0, px(600), py(600));
    cancelo->setGeometry(px(7920), 0, px(600), py(600));
    imagen->setGeometry(QRect(QPoint(px(kImagenTw.x()), py(kImagenTw.y())), kImagenPx));
    PanShow->setGeometry(0, py(2820 - 255), px(8640), py(255));
    ColocarEstado(PanShow->height());
    PanelEdi->resize(px(2415), py(975));
    lblTecla->setGeometry(4, 3, 40, 16);
    NmTE->setGeometry(44, 3, 40, 16);
    PanelEdi->findChild<QFrame *>(QStringLiteral("Line1"))
        ->setGeometry(2, 21, PanelEdi->width() - 4, 2);
    tpotec->setGeometry(4, 30, 74, 22);
    ttlo->setGeometry(80, 30, 44, 22);
    EntNum->setGeometry(124, 30, 33, 22);

    // Size of one cell in twips, shared by the hit test, the frame, the labels and the panel so
    // that they agree. At 15 twips per pixel, 560 pixels are 8400 twips, and 8400 / 16 gives 525.
    m_ancho = int(std::lround(imagen->width() * Utiles::TwipsPixelX())) / Rejilla4TM::Columnas;
    m_alto = int(std::lround(imagen->height() * Utiles::TwipsPixelY())) / Rejilla4TM::Filas;
    tecdn->resize(px(m_ancho), py(m_alto));
    // Stretches the 35 pixel face to the cell whatever size the conversion gives.
    tecdn->setScaledContents(true);
    imagen->raise();
    tecdn->raise();
    tecdn->hide();
    PanelEdi->hide();
    LimpiarInfo();
}

void Tec4TM::Descargar()
{
    // Override cursors form a stack, so a drag still open when the window closes must pop the one
    // it pushed, or the whole application would keep the drag cursor.
    if (m_arrastre)
        QApplication::restoreOverrideCursor();
    m_arrastre = 0;
    for (Marca &m : m_marcas)
        Quitar(m.Etiqueta);
    m_marcas.clear();
    m_teclas.clear();
    tecdn->hide();
    PanelEdi->hide();
}

// --- Entry -----------------------------------------------------------------

bool Tec4TM::Editarlo(
    QString &vtec, QString &, QString &, PadreOpciones &dad, std::optional<qint16> ix)
{
    Cargar();
    PonerTitulo(dad, ix);

    m_teclas = CargarTeclado(vtec, GLOB740::TeclasModelo[kModelo]);
    // Sized before the first DibujarTecla, which indexes it by key.
    m_marcas = QList<Marca>(m_teclas.size());
    for (int k = 1; k <= m_teclas.size(); ++k)
        DibujarTecla(k);

    exec();

    // The text has to be built before Descargar empties m_teclas. On cancel vtec is left as it
    // came.
    if (m_aceptado)
        vtec = GrabarTeclado(m_teclas);
    const bool aceptado = m_aceptado;
    Descargar();
    return aceptado;
}

Asignacion Tec4TM::tecla(int k) const
{
    // A number out of range gives a default assignment, so callers need not check it.
    return k >= 1 && k <= m_teclas.size() ? m_teclas.at(k - 1) : Asignacion{};
}

bool Tec4TM::PanelAbierto() const
{
    return PanelEdi->isVisible();
}

void Tec4TM::FinOK_Click()
{
    // Takes in the key still open in the panel, which would otherwise be missing from the saved
    // text.
    if (tecdn->isVisible())
        GuardarTecla();
    m_aceptado = true;
    accept();
}

// --- Keys ------------------------------------------------------------------

void Tec4TM::DibujarTecla(int k)
{
    Marca &m = m_marcas[k - 1];
    const Asignacion &a = m_teclas.at(k - 1);
    // An empty key has no label, and so nothing that could be dragged.
    if (a.Clase == ClaseN) {
        Quitar(m.Etiqueta);
        m.arrastrable = false;
        return;
    }
    // The label is made once and reused; text and colour are set on each call because a key may
    // change class while it keeps its label.
    if (!m.Etiqueta) {
        auto *e = Control<QLabel>(this, QStringLiteral("etq_%1").arg(k));
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        e->setFont(f);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setAttribute(Qt::WA_TranslucentBackground);
        e->resize(px(360), py(210));
        e->installEventFilter(this);
        m.Etiqueta = e;
    }
    QLabel *e = m.Etiqueta;
    e->setText(Utiles::PadCeros(a.Valor, 4));
    QPalette pal = e->palette();
    // Green marks a direct PLU, red a direct tare.
    pal.setColor(QPalette::WindowText,
                 a.Clase == ClaseP ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00));
    e->setPalette(pal);
    const int i = k - 1;
    // Places the label by the key's bottom right corner. With a 525 twip cell and a 360 twip
    // label, column 0 gives 120 + 525 - 360 - 80 = 205, and row 0 gives 960 + 525 - 240 = 1245.
    const double x = kImagenTw.x() + (Rejilla4TM::ColumnaTecla(i) + 1) * m_ancho -
                     e->width() * Utiles::TwipsPixelX() - 80;
    const double y = kImagenTw.y() + (Rejilla4TM::FilaTecla(i) + 1) * m_alto - 240;
    e->move(px(x), py(y));
    e->show();
    e->raise();
}

QString Tec4TM::Descripcion(int k) const
{
    const Asignacion a = tecla(k);
    if (a.Clase == ClaseP)
        return CargaTexto(kPrefijoPlu).trimmed() + u' ' + QString::number(a.Valor);
    if (a.Clase == ClaseT)
        return CargaTexto(kPrefijoTara).trimmed() + u' ' + QString::number(a.Valor);
    return CargaTexto(kNulo);
}

void Tec4TM::SeguirRaton(double x, double y)
{
    const PosicionRaton p = Rejilla4TM::SeguirRaton(x, y, m_ancho, m_alto);
    // Stored before MostrarInfo, which reads the hover cell from these members. The status line is
    // written only on entering a key and cleared only on leaving one, not on each move.
    m_colRaton = p.col;
    m_filaRaton = p.fila;
    if (p.dentro && !m_sobreTecla)
        MostrarInfo();
    if (m_sobreTecla && !p.dentro)
        LimpiarInfo();
    m_sobreTecla = p.dentro;
}

void Tec4TM::MostrarInfo()
{
    const int i = Rejilla4TM::IndiceTecla(m_colRaton, m_filaRaton);
    // The hover cell may be the central gap or outside the loaded keys, and then the status line
    // stays as it is.
    if (i < 0 || i >= m_teclas.size())
        return;
    NmT->setText(QString::number(i + 1));
    NFu->setText(Descripcion(i + 1));
}

void Tec4TM::LimpiarInfo()
{
    NmT->clear();
    NFu->clear();
}

void Tec4TM::imagen_Click()
{
    // The click carries no position of its own: it acts on the cell found by the last move.
    // Anywhere but on a key it only beeps.
    const int i = Rejilla4TM::IndiceTecla(m_colRaton, m_filaRaton);
    if (m_sobreTecla && i >= 0 && i < m_teclas.size()) {
        SeleccionarTecla(m_colRaton, m_filaRaton, false);
        return;
    }
    Pitido();
}

void Tec4TM::SeleccionarTecla(int c, int r, bool mantenerTipo)
{
    // Must come before AbrirPanel, which replaces the key number and entry that GuardarTecla reads
    // from the panel.
    if (tecdn->isVisible())
        GuardarTecla();
    // Choosing the selected key again closes it, its entry having just been stored.
    if (c == m_colSel && r == m_filaSel) {
        tecdn->hide();
        m_colSel = m_filaSel = -1;
        return;
    }
    tecdn->move(imagen->pos() + QPoint(px(c * m_ancho), py(r * m_alto)));
    tecdn->show();
    // Puts the frame above the key's number label, so clicks on the selected key reach
    // tecdn_Raton.
    tecdn->raise();
    m_colSel = c;
    m_filaSel = r;
    AbrirPanel(Rejilla4TM::IndiceTecla(c, r) + 1, mantenerTipo);
}

void Tec4TM::mostrarNumero(bool visible)
{
    ttlo->setVisible(visible);
    EntNum->setVisible(visible);
}

void Tec4TM::AbrirPanel(int k, bool mantenerTipo)
{
    // More than a caption: GuardarTecla reads this text back to know which key to write.
    NmTE->setText(u' ' + QString::number(k));
    Marca &m = m_marcas[k - 1];
    // A key open in the panel cannot be dragged, so its assignment cannot move away while an entry
    // for it is pending. GuardarTecla allows it again on storing.
    m.arrastrable = false;
    const Asignacion &a = m_teclas.at(k - 1);
    bool numero = false;
    if (mantenerTipo) {
        const int t = tpotec->currentIndex();
        // The type carries over from the previous key, so a value of another class is not offered.
        // With PLU chosen and a key holding tare 12, the box opens empty; left empty, GuardarTecla
        // rejects it and the key keeps tare 12.
        EntNum->setText(a.Clase == t ? QString::number(a.Valor) : QString());
        numero = t == ClaseP || t == ClaseT;
    } else {
        {
            // Only user changes should reach tpotec_Click, which would clear the number and move
            // the focus.
            const QScopedValueRollback fijando(m_fijandoTipo, true);
            tpotec->setCurrentIndex(a.Clase);
        }
        numero = a.Clase != ClaseN;
        if (numero) {
            ttlo->setText(a.Clase == ClaseP ? KHard->text() : KTara->text());
            EntNum->setText(QString::number(a.Valor));
        }
    }
    const int i = k - 1;
    double x = kImagenTw.x() + (Rejilla4TM::ColumnaTecla(i) + 0.5) * m_ancho;
    const double ancho = PanelEdi->width() * Utiles::TwipsPixelX();
    // The panel opens from the middle of the key to the right, or to the left if it would pass the
    // picture's edge. At 15 twips per pixel, column 11 starts at 6157.5 and 2415 more gives
    // 8572.5, beyond 8520, so it opens at 3742.5; column 10 ends at 8047.5 and stays.
    if (x + ancho > kImagenTw.x() + imagen->width() * Utiles::TwipsPixelX())
        x -= ancho;
    const double y = kImagenTw.y() + (Rejilla4TM::FilaTecla(i) + 0.5) * m_alto;
    PanelEdi->move(px(x), py(y));
    PanelEdi->show();
    PanelEdi->raise();
    // Shown before the focus is set, since a hidden box cannot take it.
    mostrarNumero(numero);
    if (numero) {
        EntNum->setFocus();
        EntNum->selectAll();
    } else {
        tpotec->setFocus();
    }
}

void Tec4TM::tpotec_Click()
{
    if (m_fijandoTipo)
        return;
    const int t = tpotec->currentIndex();
    if (t == ClaseP || t == ClaseT) {
        ttlo->setText(t == ClaseP ? KHard->text() : KTara->text());
        // The old number belonged to the other type, so a new one must be typed.
        EntNum->clear();
        mostrarNumero(true);
        EntNum->setFocus();
    } else {
        mostrarNumero(false);
    }
}

void Tec4TM::GuardarTecla()
{
    const int t = tpotec->currentIndex();
    bool valido = true;
    int valor = 0;
    if (t == ClaseP || t == ClaseT) {
        bool ok = false;
        valor = EntNum->text().toInt(&ok);
        // An empty or unreadable number stores nothing and the key keeps its former assignment,
        // though the panel still closes. "0012" is stored as 12.
        valido = ok && !EntNum->text().isEmpty();
    }
    const int k = NmTE->text().trimmed().toInt();
    if (valido && k >= 1 && k <= m_teclas.size()) {
        Asignacion &a = m_teclas[k - 1];
        a.Clase = t == ClaseP || t == ClaseT ? t : ClaseN;
        // An emptied key carries value 0, so no old number stays behind it.
        a.Valor = a.Clase == ClaseN ? 0 : valor;
        DibujarTecla(k);
        m_marcas[k - 1].arrastrable = m_marcas[k - 1].Etiqueta != nullptr;
    }
    PanelEdi->hide();
}

void Tec4TM::Siguiente()
{
    int i = Rejilla4TM::IndiceTecla(m_colSel, m_filaSel);
    // SeleccionarTecla stores again because the frame is still visible; the panel has not changed
    // in between, so the second store writes the same entry.
    GuardarTecla();
    if (i < 0)
        return;
    ++i;
    // After the last key it goes on with the first.
    if (i >= m_teclas.size())
        i = 0;
    // Keeping the type lets a run of keys of one type be filled with just a number and Enter for
    // each.
    SeleccionarTecla(Rejilla4TM::ColumnaTecla(i), Rejilla4TM::FilaTecla(i), true);
}

void Tec4TM::Escape()
{
    // Escape keeps a valid entry; it closes the panel but does not undo what was typed.
    GuardarTecla();
    tecdn->hide();
    // The selection goes with the frame, so the next click on the key opens it.
    m_colSel = m_filaSel = -1;
}

void Tec4TM::cerrarSinGuardar()
{
    // Hiding the frame is what drops the entry: later selections and FinOK_Click store only while
    // it is visible.
    PanelEdi->hide();
    tecdn->hide();
    m_colSel = m_filaSel = -1;
}

// --- Mouse and keys --------------------------------------------------------

bool Tec4TM::eventFilter(QObject *obj, QEvent *ev)
{
    const QEvent::Type t = ev->type();
    if (t == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (obj == EntNum) {
            // Enter and Escape are consumed here so that the dialog does not take them as its own
            // accept or reject.
            if (enter) {
                Siguiente();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                Escape();
                return true;
            }
            // Digits only.
            const QString s = k->text();
            // Returning true swallows the key. A letter is dropped, while arrows, with no text,
            // and Backspace, whose text is not printable, go through to the box.
            return !s.isEmpty() && s.at(0).isPrint() && !(s.at(0) >= u'0' && s.at(0) <= u'9');
        }
        if (obj == tpotec) {
            if (k->key() == Qt::Key_Escape) {
                Escape();
                return true;
            }
            if (enter && EntNum->isVisible()) {
                EntNum->setFocus();
                return true;
            }
        }
        return QDialog::eventFilter(obj, ev);
    }
    const bool raton = t == QEvent::MouseMove || t == QEvent::MouseButtonPress ||
                       t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
    if (!raton)
        return QDialog::eventFilter(obj, ev);
    auto *me = static_cast<QMouseEvent *>(ev);
    const double tx = Utiles::TwipsPixelX();
    const double ty = Utiles::TwipsPixelY();
    if (obj == imagen) {
        if (t == QEvent::MouseMove)
            SeguirRaton(me->position().x() * tx, me->position().y() * ty);
        else if (t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            imagen_Click();
        // Consumed so that moves over the picture do not go on to the window, whose mouseMoveEvent
        // would clear the hover at once.
        return true;
    }
    if (obj == tecdn) {
        tecdn_Raton(t, me->position());
        return true;
    }
    // A number label: only a stored key's label drags.
    for (int k = 1; k <= m_marcas.size(); ++k) {
        if (obj != m_marcas.at(k - 1).Etiqueta)
            continue;
        if (t == QEvent::MouseButtonPress && me->button() == Qt::LeftButton &&
            m_marcas.at(k - 1).arrastrable) {
            // From the press on, the label holds the mouse, so the release arrives here wherever
            // the pointer is; Soltar finds the real target from the global position.
            m_arrastre = k;
            QApplication::setOverrideCursor(Qt::DragMoveCursor);
        } else if (t == QEvent::MouseButtonRelease && m_arrastre) {
            Soltar(me->globalPosition());
        }
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

void Tec4TM::tecdn_Raton(QEvent::Type tipo, QPointF pos)
{
    if (tipo == QEvent::MouseMove) {
        // Positions here are relative to the frame, so the cell comes from the selection and only
        // the margin is checked.
        m_colRaton = m_colSel;
        m_filaRaton = m_filaSel;
        const double x = pos.x() * Utiles::TwipsPixelX();
        const double y = pos.y() * Utiles::TwipsPixelY();
        const int m = Rejilla4TM::Margen;
        const bool dentro = x > m && y > m && x < m_ancho - m && y < m_alto - m;
        if (dentro && !m_sobreTecla)
            MostrarInfo();
        if (m_sobreTecla && !dentro)
            LimpiarInfo();
        m_sobreTecla = dentro;
    } else if (tipo == QEvent::MouseButtonRelease) {
        // A click on the frame stores the key and ends the selection.
        GuardarTecla();
        // The order matters: the entry is stored first, then the panel, frame and selection are
        // cleared.
        cerrarSinGuardar();
    }
}

void Tec4TM::mouseMoveEvent(QMouseEvent *ev)
{
    // Moves that get here are outside the keys, so the hover is forgotten and a later click cannot
    // act on an old cell.
    if (m_sobreTecla)
        LimpiarInfo();
    m_sobreTecla = false;
    m_colRaton = m_filaRaton = -1;
    QDialog::mouseMoveEvent(ev);
}

void Tec4TM::Soltar(QPointF global)
{
    const int s = m_arrastre;
    // The drag ends before the target is examined, so each exit below leaves no key in hand and
    // the cursor restored.
    m_arrastre = 0;
    QApplication::restoreOverrideCursor();
    const QPointF p = mapFromGlobal(global);
    QWidget *destino = childAt(p.toPoint());
    if (destino == basura) {
        m_teclas[s - 1] = Asignacion{};
        DibujarTecla(s);
        return;
    }
    // The frame lies over the selected key: a drop there is a drop on it.
    if (destino != imagen && destino != tecdn)
        return;
    const QPointF q = p - QPointF(imagen->pos());
    // Runs the normal hit test at the drop point to set the hover cell; the margins between keys
    // therefore reject a drop too.
    SeguirRaton(q.x() * Utiles::TwipsPixelX(), q.y() * Utiles::TwipsPixelY());
    const int i = Rejilla4TM::IndiceTecla(m_colRaton, m_filaRaton);
    // A drop on its own key must stop here: the move below would copy the key onto itself and then
    // empty it.
    if (!m_sobreTecla || i < 0 || i >= m_teclas.size() || i + 1 == s)
        return;
    // The panel's entry belongs to the key being replaced: it is not stored.
    if (PanelEdi->isVisible() && NmTE->text().trimmed().toInt() == i + 1)
        cerrarSinGuardar();
    // A label made for the target cannot be dragged until its key is
    // stored; one that was there keeps its state.
    m_teclas[i] = m_teclas.at(s - 1);
    // A drop moves the assignment, it does not copy it: the source key ends up empty.
    m_teclas[s - 1] = Asignacion{};
    DibujarTecla(i + 1);
    DibujarTecla(s);
}
