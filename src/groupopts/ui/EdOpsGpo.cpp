/*
 * Shows a group's operator slots as grid rows, filled from a drop-down list laid over the current
 * row. The grid is the working copy: editar shapes it with Preparar and fills it with
 * CargarOperadores, and from then on the list, the keys and the double clicks change cells only.
 * Accepting reads every row back through Fila and passes them together to
 * OperadoresGrupo::Guardar. The group and Fila count slots from 1 while grid rows start at 0, so
 * slot 1 is row 0.
 */
#include "EdOpsGpo.h"

#include "Conversiones.h"
#include "EntradasMenu.h"
#include "Glob740Base.h"
#include "Glob740Grupos.h"
#include "Glob740Traducir.h"
#include "Grupo.h"
#include "RejillasIva.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/ErrorBD.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The operator list window is the main window's menu entry 2.
constexpr int kEntradaOperadores = 2;

// Grid columns: code, name, apprentice picture.
constexpr int kCodigo = 0;
constexpr int kNombre = 1;

// Draws a box, ticked in green when si is true. The corner at 1.5 centres the one-pixel pen on
// whole pixels, which keeps the edges sharp under antialiasing.
QPixmap Dibujar(bool si)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (si) {
        p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4)}));
    }
    return pm;
}

// Draws a cell's picture centred, without its text.
class DelegadoImagen : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &ix) const override
    {
        QStyleOptionViewItem op(o);
        initStyleOption(&op, ix);
        const QPixmap pm = ix.data(Qt::DecorationRole).value<QPixmap>();
        // Icon and text are removed so that the style paints only the cell itself, such as its
        // selection; the picture then goes on top, centred.
        op.features &= ~QStyleOptionViewItem::HasDecoration;
        op.icon = QIcon();
        op.text.clear();
        const QWidget *w = op.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &op, p, w);
        if (!pm.isNull())
            p->drawPixmap(QStyle::alignedRect(op.direction, Qt::AlignCenter, pm.size(), op.rect),
                          pm);
    }
};

} // namespace

EdOpsGpo::EdOpsGpo(QWidget *dueno)
    : VentanaOpcion(dueno)
    , imgSI(Dibujar(true))
    , imgNO(Dibujar(false))
{
    setObjectName(QStringLiteral("EdOpsGpo"));
    setWindowTitle(QStringLiteral("TXT4064"));

    GrdOps = NuevaRejilla(this, "GrdOps");
    GrdOps->installEventFilter(this);

    LstOpe = new QComboBox(this);
    LstOpe->setObjectName(QStringLiteral("LstOpe"));
    LstOpe->hide();
    LstOpe->installEventFilter(this);
    // While the list is dropped open the keys go to its view, not to the combo box, so both are
    // watched.
    LstOpe->view()->installEventFilter(this);

    Aceptar = new QPushButton(QStringLiteral("TXT0002"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Aceptar->setToolTip(QStringLiteral("TXT0012"));
    Cancelar = new QPushButton(QStringLiteral("TXT0003"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setToolTip(QStringLiteral("TXT0013"));
    CmdOpera = new QPushButton(QStringLiteral("TXT4069"), this);
    CmdOpera->setObjectName(QStringLiteral("CmdOpera"));

    auto *botones = new QVBoxLayout;
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    botones->addWidget(CmdOpera);
    botones->addStretch(1);
    auto *todo = new QHBoxLayout(this);
    todo->addWidget(GrdOps, 0, Qt::AlignTop);
    todo->addLayout(botones);
    // The window takes its size from the layout, so AjustarAlto need only change the grid's
    // height.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    GLOB740::TraducirForm(this);

    connect(GrdOps, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        // A double click on the name acts on the code cell. Without an apprentice column
        // ColAprendiz is -1, which no clicked column equals.
        GrdOps->setCurrentCell(r, c == ColAprendiz() ? c : kCodigo);
        if (c == ColAprendiz())
            CambiarAprendiz();
        else
            AbrirLista();
    });
    // This signal comes only from the user's choice, so filling the list or preselecting an item
    // never alters a row.
    connect(LstOpe, &QComboBox::activated, this, &EdOpsGpo::TomarEleccion);
    connect(Aceptar, &QPushButton::clicked, this, &EdOpsGpo::AceptarClick);
    connect(Cancelar, &QPushButton::clicked, this, [this] { Terminar(false); });
    connect(CmdOpera, &QPushButton::clicked, this, &EdOpsGpo::CmdOperaClick);
}

EdOpsGpo *EdOpsGpo::editar(Grupo &gpo, PadreOpciones &dad)
{
    EdOpsGpo *v = Instancia<EdOpsGpo>(dad);
    v->m_gpo = &gpo;
    try {
        v->Preparar(gpo);
    } catch (const ErrorBD &e) {
        // The list is read in the last step of Preparar. If that read fails the grid is already
        // laid out, and the group's slots are still shown, with an empty list.
        GLOB740::MensajeErrorBD(e);
    }
    v->CargarOperadores();
    v->Mostrar(dad);
    return v;
}

void EdOpsGpo::Preparar(const Grupo &gpo)
{
    m_mx = GLOB740::MaxOperadoresGrupo(gpo.tipo);
    m_conAprendiz = !gpo.SonKez();
    // Every item goes, so nothing of a group shown earlier in this window remains.
    GrdOps->clear();
    GrdOps->setColumnCount(m_conAprendiz ? 3 : 2);
    GrdOps->setRowCount(m_mx);
    // Empty labels replace the column numbers the grid would show by default.
    GrdOps->setHorizontalHeaderLabels(QStringList(GrdOps->columnCount(), QString()));
    QFont negrita = font();
    negrita.setBold(true);
    int ancho = 0;
    for (int r = 0; r < m_mx; ++r) {
        // Zu4RI devices number their slots from 0.
        auto *it = new QTableWidgetItem(Utiles::PadCeros(m_conAprendiz ? r + 1 : r, 2));
        it->setFont(negrita);
        it->setTextAlignment(Qt::AlignCenter);
        GrdOps->setVerticalHeaderItem(r, it);
        ancho = qMax(ancho, QFontMetrics(negrita).horizontalAdvance(it->text()));
    }
    GrdOps->verticalHeader()->setFixedWidth(qMax(20, ancho + 8));
    GrdOps->setColumnWidth(kCodigo,
                           qMax(32, fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10));
    GrdOps->setColumnWidth(kNombre, 150);
    if (m_conAprendiz) {
        GrdOps->setColumnWidth(ColAprendiz(), 40);
        GrdOps->setItemDelegateForColumn(ColAprendiz(), new DelegadoImagen(GrdOps));
    }
    for (int r = 0; r < m_mx; ++r) {
        Celda(GrdOps, r, kCodigo)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (m_conAprendiz)
            PonerAprendiz(r, false);
    }
    // Header and columns are added up before the fixed extra: with a header of 20 and columns of
    // 40, 150 and 40 the sum is 250 and the grid is 274 wide.
    int w = GrdOps->verticalHeader()->width();
    for (int c = 0; c < GrdOps->columnCount(); ++c)
        w += GrdOps->columnWidth(c);
    // Height with no scrolling: a header of 25 and 10 rows of 30 give 25 + 300 + 6 = 331.
    m_altoRejilla = GrdOps->horizontalHeader()->height() +
                    m_mx * GrdOps->verticalHeader()->defaultSectionSize() + 6;
    GrdOps->setFixedWidth(w + 24);
    AjustarAlto();
    GrdOps->setCurrentCell(0, kCodigo);
    CargarLista();
}

void EdOpsGpo::AjustarAlto()
{
    // Every slot in sight when the screen has room for them; else the grid
    // takes what the screen leaves, frame and margins apart, and scrolls.
    int alto = m_altoRejilla;
    if (const QScreen *s = screen()) {
        const QMargins m = layout()->contentsMargins();
        const int libre =
            Utiles::AltoSinMarco(this, s->availableGeometry().height()) - m.top() - m.bottom();
        // With 700 wanted and 600 free the grid gets 600. The minimum hint is the floor when the
        // screen leaves almost nothing.
        alto = qMin(alto, qMax(libre, GrdOps->minimumSizeHint().height()));
    }
    // This runs at each activation, so the layout is redone only when the height really changes.
    if (GrdOps->height() != alto || GrdOps->minimumHeight() != alto) {
        GrdOps->setFixedHeight(alto);
        layout()->activate();
    }
}

void EdOpsGpo::CargarLista()
{
    LstOpe->clear();
    // The code travels as item data, by which AbrirLista finds the operator; TomarEleccion reads
    // the item's text instead.
    for (const OperadoresGrupo::Item &i : OperadoresGrupo::Lista())
        LstOpe->addItem(i.texto, i.codigo);
}

void EdOpsGpo::CargarOperadores()
{
    for (int i = 1; i <= m_mx; ++i) {
        const int r = i - 1;
        // Code 0 marks an empty slot, shown as blank cells and not as zeros.
        if (m_gpo->CodOperador(i) == 0) {
            Celda(GrdOps, r, kCodigo)->setText(QString());
            Celda(GrdOps, r, kNombre)->setText(QString());
        } else {
            Celda(GrdOps, r, kCodigo)->setText(Utiles::PadCeros(m_gpo->CodOperador(i), 4));
            Celda(GrdOps, r, kNombre)->setText(m_gpo->Operador(i));
        }
        if (m_conAprendiz)
            PonerAprendiz(r, m_gpo->Training(i));
    }
}

// Reads the cells and not the group, so choices not yet accepted are included. A slot outside 1 to
// the row count gives a default Slot.
OperadoresGrupo::Slot EdOpsGpo::Fila(int slot) const
{
    OperadoresGrupo::Slot s;
    const int r = slot - 1;
    if (r < 0 || r >= GrdOps->rowCount())
        return s;
    const QTableWidgetItem *c = GrdOps->item(r, kCodigo);
    const QTableWidgetItem *n = GrdOps->item(r, kNombre);
    s.codigo = Conversiones::CInt(Conversiones::Val(c ? c->text() : QString()));
    s.nombre = n ? n->text() : QString();
    if (m_conAprendiz) {
        const QTableWidgetItem *a = GrdOps->item(r, ColAprendiz());
        // The picture is the only record of the mark. Copies of a QPixmap share its cacheKey,
        // while one drawn anew would not match, so cells must be given imgSI itself.
        s.aprendiz =
            a && a->data(Qt::DecorationRole).value<QPixmap>().cacheKey() == imgSI.cacheKey();
    }
    return s;
}

void EdOpsGpo::PonerAprendiz(int fila, bool si)
{
    Celda(GrdOps, fila, ColAprendiz())->setData(Qt::DecorationRole, si ? imgSI : imgNO);
}

// The mark goes too, so it does not pass to the next operator put in this slot.
void EdOpsGpo::VaciarFila(int fila)
{
    Celda(GrdOps, fila, kCodigo)->setText(QString());
    Celda(GrdOps, fila, kNombre)->setText(QString());
    if (m_conAprendiz)
        PonerAprendiz(fila, false);
}

void EdOpsGpo::AbrirLista()
{
    const int r = GrdOps->currentRow();
    if (r < 0)
        return;
    // Scrolling comes first, because the rectangle read next is the row's place on screen and the
    // list is laid over it.
    GrdOps->scrollTo(GrdOps->model()->index(r, kCodigo));
    const QRect rc = GrdOps->visualRect(GrdOps->model()->index(r, kCodigo));
    // visualRect is relative to the viewport, but the list is a child of the window.
    const QPoint p = GrdOps->viewport()->mapTo(this, rc.topLeft());
    LstOpe->setGeometry(p.x(),
                        p.y() - 2,
                        GrdOps->columnWidth(kCodigo) + GrdOps->columnWidth(kNombre),
                        qMax(rc.height(), LstOpe->sizeHint().height()));
    const int codigo = Fila(r + 1).codigo;
    // An empty row, or a code the list does not have, opens with nothing selected.
    LstOpe->setCurrentIndex(codigo > 0 ? LstOpe->findData(codigo) : -1);
    LstOpe->show();
    LstOpe->raise();
    LstOpe->setFocus();
    LstOpe->showPopup();
}

void EdOpsGpo::CerrarLista()
{
    // Focus moves before the list is hidden; otherwise Qt would pass it to the next control in the
    // tab order.
    GrdOps->setFocus();
    LstOpe->hidePopup();
    LstOpe->hide();
}

void EdOpsGpo::TomarEleccion()
{
    // A call that comes once the list is hidden must not touch the row.
    if (!LstOpe->isVisible())
        return;
    const int r = GrdOps->currentRow();
    const OperadoresGrupo::Slot s = OperadoresGrupo::LeerItem(LstOpe->currentText());
    if (r >= 0) {
        // An item without a valid code empties the slot, mark included; a valid one replaces code
        // and name and leaves the mark as it was.
        if (s.codigo < 1) {
            VaciarFila(r);
        } else {
            Celda(GrdOps, r, kCodigo)->setText(Utiles::PadCeros(s.codigo, 4));
            Celda(GrdOps, r, kNombre)->setText(s.nombre);
        }
    }
    CerrarLista();
}

void EdOpsGpo::CambiarAprendiz()
{
    const int r = GrdOps->currentRow();
    if (!m_conAprendiz || r < 0 || Fila(r + 1).codigo == 0)
        return;
    PonerAprendiz(r, !Fila(r + 1).aprendiz);
}

void EdOpsGpo::changeEvent(QEvent *ev)
{
    // Once shown, the frame the window system has given it counts.
    if (ev->type() == QEvent::ActivationChange && isActiveWindow() && m_altoRejilla > 0)
        AjustarAlto();
    VentanaOpcion::changeEvent(ev);
}

void EdOpsGpo::keyPressEvent(QKeyEvent *ev)
{
    if (ev->key() == Qt::Key_Escape && Cancelar->isVisible() && Cancelar->isEnabled()) {
        Cancelar->click();
        return;
    }
    VentanaOpcion::keyPressEvent(ev);
}

// Routes the keys of the grid and the list. Returning true keeps a key from the control's own
// handling; what is not taken goes on to the base class.
bool EdOpsGpo::eventFilter(QObject *o, QEvent *ev)
{
    const bool lista = o == LstOpe || o == LstOpe->view();
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (o == GrdOps) {
            const int r = GrdOps->currentRow();
            if (enter) {
                // With no current cell and no apprentice column both sides are -1, and
                // CambiarAprendiz then returns without doing anything.
                if (GrdOps->currentColumn() == ColAprendiz())
                    CambiarAprendiz();
                else {
                    GrdOps->setCurrentCell(r, kCodigo);
                    AbrirLista();
                }
                return true;
            }
            // Delete empties the whole slot, whichever column is current.
            if (k == Qt::Key_Delete && r >= 0) {
                VaciarFila(r);
                return true;
            }
        } else if (lista) {
            if (k == Qt::Key_Delete) {
                if (GrdOps->currentRow() >= 0)
                    VaciarFila(GrdOps->currentRow());
                CerrarLista();
                return true;
            }
            if (k == Qt::Key_Escape) {
                CerrarLista();
                return true;
            }
            // Only Enter on the combo box is taken here. In the open view it is left to Qt, whose
            // activated signal leads to TomarEleccion as well.
            if (o == LstOpe && enter) {
                TomarEleccion();
                return true;
            }
            // Left to the combo box, an arrow could change the item and take it at once; opening
            // the list lets the user look before choosing.
            if (o == LstOpe && (k == Qt::Key_Up || k == Qt::Key_Down)) {
                LstOpe->showPopup();
                return true;
            }
        }
    } else if (ev->type() == QEvent::FocusOut && o == LstOpe) {
        // Focus lost to the popup or to another window does not count as leaving. Otherwise the
        // list is hidden and the row keeps what it had.
        const Qt::FocusReason por = static_cast<QFocusEvent *>(ev)->reason();
        if (por != Qt::PopupFocusReason && por != Qt::ActiveWindowFocusReason &&
            !LstOpe->view()->isVisible())
            LstOpe->hide();
    }
    return VentanaOpcion::eventFilter(o, ev);
}

void EdOpsGpo::GuardarOperadores()
{
    // Empty slots are included, so that position i - 1 stands for slot i.
    std::vector<OperadoresGrupo::Slot> filas;
    for (int i = 1; i <= m_mx; ++i)
        filas.push_back(Fila(i));
    OperadoresGrupo::Guardar(*m_gpo, filas);
}

void EdOpsGpo::AceptarClick()
{
    try {
        GuardarOperadores();
    } catch (const ErrorBD &e) {
        GLOB740::MensajeErrorBD(e);
        // The window stays open with the grid as it was, so the user can try again or cancel.
        return;
    }
    Terminar(true);
}

void EdOpsGpo::CmdOperaClick()
{
    // The operator list is modal: it returns when the user closes it.
    EntradasMenu::Abrir(kEntradaOperadores, this);
    try {
        CargarLista();
        // Every slot whose operator is gone is emptied; the others take the
        // name the operator has now.
        std::vector<int> filas, codigos;
        // Empty cells fail toInt and are skipped, and both vectors grow together: 0007 in row 0
        // and 0012 in row 2 give rows 0, 2 and codes 7, 12.
        for (int i = 1; i <= m_mx; ++i) {
            const QTableWidgetItem *c = GrdOps->item(i - 1, kCodigo);
            bool ok = false;
            const int codigo = c ? c->text().trimmed().toInt(&ok) : 0;
            if (ok) {
                filas.push_back(i - 1);
                codigos.push_back(codigo);
            }
        }
        const auto nombres = OperadoresGrupo::Buscar(codigos);
        // Result j belongs to filas[j]. Only cells change here; the group receives them on
        // accepting.
        for (std::size_t j = 0; j < filas.size(); ++j) {
            if (nombres[j])
                Celda(GrdOps, filas[j], kNombre)->setText(*nombres[j]);
            else
                VaciarFila(filas[j]);
        }
    } catch (const ErrorBD &e) {
        // Both reads come before the first cell is changed, so a failure leaves the rows as they
        // were.
        GLOB740::MensajeErrorBD(e);
    }
}
