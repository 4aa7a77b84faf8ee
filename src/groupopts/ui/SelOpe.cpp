#include "SelOpe.h"

#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Traducir.h"
#include "ListaOperadores.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxFilas = 12;

} // namespace

SelOpe::SelOpe(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"SelOpe"_s);
    setWindowTitle(u"TXT6500"_s);
    Grid = Nombrados::Control<QTableView>(this, u"Grid"_s);
    dbOpe = new QStandardItemModel(0, 2, this);
    dbOpe->setObjectName(u"dbOpe"_s);
    Grid->setModel(dbOpe);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Acepto = Nombrados::Control<QPushButton>(this, u"Acepto"_s, u"TXT0002"_s);
    cancelo = Nombrados::Control<QPushButton>(this, u"cancelo"_s, u"TXT0003"_s);
    Acepto->setDefault(true);

    try {
        BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        for (const ListaOperadores::Operador &o : ListaOperadores::Leer(db)) {
            auto *c = new QStandardItem(Utiles::PadCeros(o.codigo, 4));
            c->setData(o.codigo, Qt::UserRole);
            dbOpe->appendRow({c, new QStandardItem(o.nombre)});
        }
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    Grid->setColumnWidth(0, 40);
    Grid->setColumnWidth(1, 150);
    m_visibles = qMin(dbOpe->rowCount(), kMaxFilas);
    const int alto = Grid->verticalHeader()->defaultSectionSize();
    Grid->setFixedSize(40 + 150 + 17, qMax(m_visibles, 1) * alto + 2 * Grid->frameWidth());
    if (dbOpe->rowCount() > 0)
        Grid->setCurrentIndex(dbOpe->index(0, 0));

    auto *botones = new QVBoxLayout;
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    botones->addStretch(1);
    auto *l = new QHBoxLayout(this);
    l->addWidget(Grid);
    l->addLayout(botones);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(Acepto, &QPushButton::clicked, this, [this] {
        m_aceptado = true;
        hide();
    });
    connect(cancelo, &QPushButton::clicked, this, [this] {
        m_aceptado = false;
        hide();
    });
    GLOB740::TraducirForm(this);
}

bool SelOpe::Seleccion(qint32 &Codigo, QString &Nombre)
{
    SelOpe w;
    w.exec();
    if (!w.m_aceptado)
        return false;
    const int fila = w.Grid->currentIndex().row();
    if (fila >= 0 && fila < w.dbOpe->rowCount()) {
        Codigo = w.dbOpe->item(fila, 0)->data(Qt::UserRole).toInt();
        Nombre = w.dbOpe->item(fila, 1)->text();
    }
    return true;
}
