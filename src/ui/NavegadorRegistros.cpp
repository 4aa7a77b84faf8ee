/*
 * Lets the user step through a recordset while the owner decides what to show. An arrow click
 * calls a Move method, which moves m_rs and emits Reposition; the owner then reads the row through
 * recordset() and sets the caption, which this widget never fills itself. The moves and Seek first
 * check that the recordset is open, so they can be called before one is given.
 */
#include "NavegadorRegistros.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

QToolButton *flecha(QWidget *padre, const QString &nombre, Qt::ArrowType tipo, bool tope)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setArrowType(tipo);
    // Clicking an arrow leaves the keyboard focus on the control that had it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    // The outer buttons go to the ends: an arrow against a bar.
    if (tope)
        b->setText(tipo == Qt::LeftArrow ? u"|<"_s : u">|"_s);
    // Text only keeps the arrow set above from being painted in place of the bar and arrow
    // characters.
    if (tope)
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

NavegadorRegistros::NavegadorRegistros(QWidget *parent)
    : QWidget(parent)
    , Primero(flecha(this, u"Primero"_s, Qt::LeftArrow, true))
    , Anterior(flecha(this, u"Anterior"_s, Qt::LeftArrow, false))
    , Siguiente(flecha(this, u"Siguiente"_s, Qt::RightArrow, false))
    , Ultimo(flecha(this, u"Ultimo"_s, Qt::RightArrow, true))
    , Texto(new QLabel(this))
{
    Texto->setObjectName(u"Texto"_s);
    Texto->setFrameShape(QFrame::StyledPanel);
    Texto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Texto->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    fila->addWidget(Primero);
    fila->addWidget(Anterior);
    fila->addWidget(Texto, 1);
    fila->addWidget(Siguiente);
    fila->addWidget(Ultimo);
    connect(Primero, &QToolButton::clicked, this, &NavegadorRegistros::MoveFirst);
    connect(Anterior, &QToolButton::clicked, this, &NavegadorRegistros::MovePrevious);
    connect(Siguiente, &QToolButton::clicked, this, &NavegadorRegistros::MoveNext);
    connect(Ultimo, &QToolButton::clicked, this, &NavegadorRegistros::MoveLast);
}

// Bof and Eof both true mean no rows, so there is no first row to go to. The signal is still
// emitted then, so a listener must check HayFila before reading fields.
void NavegadorRegistros::setRecordset(Recordset rs)
{
    m_rs = std::move(rs);
    if (m_rs.isOpen() && !(m_rs.Bof() && m_rs.Eof()))
        m_rs.MoveFirst();
    emit Reposition();
}

bool NavegadorRegistros::HayFila() const
{
    return m_rs.isOpen() && !m_rs.Eof() && !m_rs.Bof();
}

QString NavegadorRegistros::Caption() const
{
    return Texto->text();
}

void NavegadorRegistros::setCaption(const QString &texto)
{
    Texto->setText(texto);
}

// Seeking moves the cursor even on a miss, so the old row is bookmarked first and restored
// afterwards. Without an old row there is nothing to restore, and a miss can leave no current row.
bool NavegadorRegistros::Seek(const QVariantList &clave)
{
    if (!m_rs.isOpen())
        return false;
    const bool habia = HayFila();
    // The 0 is only a filler: the bookmark is used again only when habia is true.
    const Recordset::Marca marca = habia ? m_rs.Bookmark() : 0;
    m_rs.Seek(u"=", clave);
    // Read before the bookmark is restored, so the answer belongs to the seek.
    const bool hallado = !m_rs.NoMatch();
    if (!hallado && habia)
        m_rs.setBookmark(marca);
    emit Reposition();
    return hallado;
}

void NavegadorRegistros::MoveFirst()
{
    // Tests for an empty recordset rather than HayFila, so a cursor beyond either end can still be
    // brought back to a row.
    if (!m_rs.isOpen() || (m_rs.Bof() && m_rs.Eof()))
        return;
    m_rs.MoveFirst();
    emit Reposition();
}

void NavegadorRegistros::MovePrevious()
{
    if (!HayFila())
        return;
    m_rs.MovePrevious();
    // Stepping back from the first row lands before it; the cursor returns to that row and no
    // signal is sent, as the row has not changed.
    if (m_rs.Bof()) {
        m_rs.MoveFirst();
        return;
    }
    emit Reposition();
}

void NavegadorRegistros::MoveNext()
{
    if (!HayFila())
        return;
    m_rs.MoveNext();
    // The same at the other end: from row 3 of 3 the step reaches Eof, MoveLast returns to row 3,
    // and listeners hear nothing.
    if (m_rs.Eof()) {
        m_rs.MoveLast();
        return;
    }
    emit Reposition();
}

void NavegadorRegistros::MoveLast()
{
    if (!m_rs.isOpen() || (m_rs.Bof() && m_rs.Eof()))
        return;
    m_rs.MoveLast();
    emit Reposition();
}
