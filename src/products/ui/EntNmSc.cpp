/*
 * Asks for a destination section and copies or moves the PLUs selected in the browser to it. A
 * browser button collects the selected rows as keys and runs the modal dialog with them and the
 * operation. Each Reposition of the navigator stores the section it lands on, and accepting hands
 * operation, section and keys to CopiaPLUs in one call. The caller learns the outcome from
 * m_aceptado, not from the result of exec().
 */
#include "EntNmSc.h"

#include "BrowPLUs.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "ModeloPLUs.h"
#include "NavegadorRegistros.h"
#include "RejillaEditable.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/ErrorEjecucion.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

EntNmSc::EntNmSc(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , dbSec(new NavegadorRegistros(this))
    , Acepto(new QPushButton(u"TXT0002"_s, this))
    , cancelo(new QPushButton(u"TXT0003"_s, this))
{
    setObjectName(u"EntNmSc"_s);
    setWindowTitle(u"TXT4800"_s);
    dbSec->setObjectName(u"dbSec"_s);
    dbSec->setMinimumWidth(320);
    Acepto->setObjectName(u"Acepto"_s);
    cancelo->setObjectName(u"cancelo"_s);
    Acepto->setDefault(true);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(dbSec);
    todo->addLayout(botones);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    GLOB740::TraducirForm(this);

    // Connected before the recordset is handed over, so that a Reposition raised while it is being
    // set already reaches the slot.
    connect(dbSec, &NavegadorRegistros::Reposition, this, &EntNmSc::dbSec_Reposition);
    connect(Acepto, &QPushButton::clicked, this, &EntNmSc::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &EntNmSc::cancelo_Click);
    try {
        Recordset secciones;
        GLOB740::PrepararSecciones(secciones);
        dbSec->setRecordset(std::move(secciones));
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
}

EntNmSc::~EntNmSc() = default;

// With no current row m_destino keeps its last number, so Acepto_Click asks HayFila again before
// using it.
void EntNmSc::dbSec_Reposition()
{
    if (!dbSec->HayFila()) {
        dbSec->setCaption(QString());
        return;
    }
    Recordset &rs = dbSec->recordset();
    m_destino = rs[u"NMSECC"].toInt();
    dbSec->setCaption(Utiles::PadCeros(m_destino, 3) + u"   "_s + rs[u"NOMSEC"].toString());
}

void EntNmSc::Acepto_Click()
{
    if (dbSec->HayFila())
        CopiaPLUs::Ejecutar(m_operacion, m_destino, m_marcas);
    m_aceptado = true;
    // Hiding a modal dialog ends its exec() loop, and ejecutar then reads m_aceptado.
    hide();
}

void EntNmSc::cancelo_Click()
{
    hide();
}

bool EntNmSc::ejecutar(BrowPLUs &b,
                       CopiaPLUs::Operacion op,
                       const QList<CopiaPLUs::ClavePLU> &marcas)
{
    EntNmSc d(&b);
    const QPoint panel = b.Panel3->mapTo(&b, QPoint(0, 0));
    // 400 twips below the panel's top, cut to whole pixels: at 15 twips per pixel, 26.
    const int y400 = int(400 / Utiles::TwipsPixelY());
    d.move(b.frameGeometry().left() + panel.x(), b.frameGeometry().top() + panel.y() + y400);
    d.setWindowTitle(GLOB740::CargaTexto(op == CopiaPLUs::Copiar ? 10027 : 10028));
    d.m_aceptado = false;
    d.m_marcas = marcas;
    d.m_operacion = op;
    d.exec();
    return d.m_aceptado;
}

bool EntNmSc::CopiarPLU(BrowPLUs &b, const QList<CopiaPLUs::ClavePLU> &marcas)
{
    return ejecutar(b, CopiaPLUs::Copiar, marcas);
}

bool EntNmSc::MoverPLU(BrowPLUs &b, const QList<CopiaPLUs::ClavePLU> &marcas)
{
    return ejecutar(b, CopiaPLUs::Mover, marcas);
}

// The selection model gives no promise about row order, so the row numbers are sorted first. Keys
// are copied out, which keeps the result usable after the list is loaded again.
QList<CopiaPLUs::ClavePLU> EntNmSc::Seleccionados(const BrowPLUs &b)
{
    QList<int> filas;
    for (const QModelIndex &i : b.Grid->selectionModel()->selectedRows())
        filas << i.row();
    std::sort(filas.begin(), filas.end());
    QList<CopiaPLUs::ClavePLU> r;
    for (int f : filas) {
        const FilaPLU &p = b.Lista()->Fila(f);
        r.append({p.seccion, p.codigo});
    }
    return r;
}

void EntNmSc::Registrar()
{
    BrowPLUs::RegistrarAccion(u"Copio"_s, [](BrowPLUs &b) {
        if (b.FilaActual() >= 0)
            CopiarPLU(b, Seleccionados(b));
        b.Grid->setFocus();
    });
    // Only an accepted move loads the list again, as it can take PLUs out of the section shown; a
    // copy leaves the list as it is.
    BrowPLUs::RegistrarAccion(u"Muevo"_s, [](BrowPLUs &b) {
        if (b.Lista()->rowCount() == 0)
            return;
        if (MoverPLU(b, Seleccionados(b)))
            b.CargarLista();
        b.Grid->setFocus();
    });
}
