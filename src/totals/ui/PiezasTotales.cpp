/*
 * Builds the currency panel, the sum labels and small helpers for grids, captions and buttons.
 * PanelMoneda turns clicks on its options and double clicks on its flags into the one signal
 * Elegida; it does not reorder the flags itself, which is left to a call of Frente. SumasRejilla
 * needs Crear first, because its other methods use the labels made there, and Colocar has to run
 * again whenever the grid scrolls or its columns change width.
 */
#include "PiezasTotales.h"

#include "Conversiones.h"
#include "Glob740AjustesMoneda.h"
#include "IconosPeriodos.h"
#include "NavegadorRegistros.h"
#include "Nombrados.h"
#include "Utiles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

using namespace Qt::StringLiterals;

PanelMoneda::PanelMoneda(const QString &Etiqueta, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"pFlags"_s);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    // The two flags lie one on the other.
    auto *pila = new QWidget(this);
    const QPixmap b0 = IconosPeriodos::Bandera(0);
    pila->setFixedSize(b0.size());
    for (int i = 0; i < 2; ++i) {
        OpcionMoneda[i] = Nombrados::Control<QRadioButton>(this, u"OpcionMoneda_%1"_s.arg(i));
        bande[i] = Nombrados::Control<QLabel>(pila, u"bande_%1"_s.arg(i));
        bande[i]->setPixmap(IconosPeriodos::Bandera(i));
        bande[i]->setFixedSize(b0.size());
        bande[i]->installEventFilter(this);
        if (!Etiqueta.isEmpty()) {
            OpcionMoneda[i]->setProperty("Tag", Etiqueta);
            bande[i]->setProperty("Tag", Etiqueta);
        }
        l->addWidget(OpcionMoneda[i]);
        // clicked, unlike toggled, stays silent when code calls setChecked, so marking the current
        // currency from the program does not come back as a choice.
        connect(OpcionMoneda[i], &QRadioButton::clicked, this, [this, i] { emit Elegida(i); });
    }
    l->addWidget(pila);
}

void PanelMoneda::Nombres()
{
    // The names are read at the moment of the call, so a later change of them needs another call.
    for (int i = 0; i < 2; ++i)
        OpcionMoneda[i]->setText(GLOB740::NombreMoneda[std::size_t(i)]);
}

void PanelMoneda::Frente(int Moneda)
{
    // Any value other than 1 brings flag 0 to the front.
    bande[Moneda == 1 ? 1 : 0]->raise();
}

bool PanelMoneda::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 2; ++i) {
            if (o == bande[i]) {
                // The flag in front is the current currency's, so a double click on flag 0 presses
                // option 1 and the reverse. click() behaves like a real click, so Elegida is
                // emitted through the connection made in the constructor.
                OpcionMoneda[1 - i]->click();
                return true;
            }
        }
    }
    return QFrame::eventFilter(o, e);
}

void SumasRejilla::Crear(QWidget *Banda)
{
    for (int j = 0; j < 4; ++j) {
        Sumas[j] = Nombrados::Control<QLabel>(Banda, u"Sumas_%1"_s.arg(j));
        Sumas[j]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Sumas[j]->setFrameShape(QFrame::Panel);
        Sumas[j]->setFrameShadow(QFrame::Sunken);
        Sumas[j]->hide();
    }
}

void SumasRejilla::Mostrar(const Recordset &Rs, bool Visibles, const QStringList &Mascaras)
{
    for (int j = 0; j < 4; ++j) {
        Sumas[j]->setVisible(Visibles);
        // The fields are read only when the sums show, so Rs needs no current row while Visibles
        // is false. A mask missing from the list arrives as an empty string.
        if (Visibles)
            Sumas[j]->setText(
                Conversiones::Format(Rs.Fields(j).Value().toDouble(), Mascaras.value(j)));
    }
}

void SumasRejilla::Ocultar()
{
    for (QLabel *s : Sumas)
        s->hide();
}

void SumasRejilla::Colocar(const QTableView *Grid, int Primera)
{
    QWidget *banda = Sumas[0]->parentWidget();
    // Both corners are measured in the window that grid and band share; their difference is the
    // grid's corner in the band's coordinates.
    const QPoint origen =
        Grid->mapTo(Grid->window(), QPoint(0, 0)) - banda->mapTo(Grid->window(), QPoint(0, 0));
    const QHeaderView *filas = Grid->verticalHeader();
    // Column positions count from the viewport, which begins after the frame and the row header:
    // with an origin of 0, a frame of 1 and a header of 20, a column at 150 gets its label at 171.
    const int x0 = origen.x() + Grid->frameWidth() + (filas->isHidden() ? 0 : filas->width());
    for (int j = 0; j < 4; ++j) {
        const int c = j + Primera;
        Sumas[j]->setGeometry(
            x0 + Grid->columnViewportPosition(c), 2, Grid->columnWidth(c), banda->height() - 4);
    }
}

void CaptionGrupo(NavegadorRegistros *DbGrp)
{
    QPalette p = DbGrp->Texto->palette();
    if (DbGrp->HayFila()) {
        Recordset &rs = DbGrp->recordset();
        DbGrp->setCaption(Utiles::PadCeros(rs[u"CODGPO"].toInt(), 4) + u"   "_s +
                          rs[u"NOMGPO"].toString());
        p.setColor(QPalette::Window, Qt::white);
    } else {
        DbGrp->setCaption(QString());
        p.setColor(QPalette::Window, DbGrp->palette().color(QPalette::Button));
    }
    // Without this the label would not paint the Window colour chosen above.
    DbGrp->Texto->setAutoFillBackground(true);
    DbGrp->Texto->setPalette(p);
}

void PrepararRejilla(QTableView *Grid, QAbstractItemModel *Modelo)
{
    Grid->setModel(Modelo);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Fixed stops the user from dragging the columns; code can still set their widths.
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

QPushButton *BotonImprime(QWidget *padre)
{
    auto *b = Nombrados::Control<QPushButton>(padre, u"Imprime"_s);
    b->setIcon(padre->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b->setToolTip(u"TXT9701"_s);
    return b;
}

QPushButton *BotonSalir(QWidget *padre)
{
    auto *b = Nombrados::Control<QPushButton>(padre, u"Salir"_s);
    b->setIcon(IconosPeriodos::Icono(IconosPeriodos::Figura::Salir, 20));
    b->setToolTip(u"TXT2405"_s);
    return b;
}
