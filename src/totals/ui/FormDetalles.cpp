/*
 * Lets the user check received totals and choose how they are memorized. The constructor builds
 * and translates the controls once; each call of ver then loads that call's entries and proposals
 * into them, runs the dialog modally and writes the choices back into the caller's references.
 * Between the buttons and ver the result travels in Aceptado, which Memorizar_Click sets and
 * reject clears. Group names come from the database while the grid is filled, and the grid is
 * still filled without them when the database can't be read.
 */
#include "FormDetalles.h"

#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Literal.h"
#include "Nombrados.h"
#include "Periodos.h"
#include "Utiles.h"
#include "db/DBEngine.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The period kind that has an end date of its own: Rellenar shows its two dates where other kinds
// show a name and a start date.
constexpr int kOtros = 5;

QString fecha(const QDateTime &d, int Tipo)
{
    return Conversiones::Format(d, GESTTOT::FormatoTipoPeriodo(Tipo));
}

} // namespace

FormDetalles *FormDetalles::Instancia()
{
    // The QPointer turns null if the dialog is ever destroyed, so the next call builds a new one
    // instead of returning a dangling pointer.
    static QPointer<FormDetalles> instancia;
    if (!instancia)
        instancia = new FormDetalles;
    return instancia;
}

FormDetalles::FormDetalles(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FormDetalles"_s);
    setWindowTitle(u"TXT2412"_s);
    setModal(true);

    Grid = new QTableWidget(0, 5, this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->verticalHeader()->hide();
    // Columns in units of 8 pixels.
    const int anchos[] = {4, 16, 17, 13, 13};
    for (int c = 0; c < 5; ++c)
        Grid->setColumnWidth(c, anchos[c] * 8);
    // The column widths add up to 4+16+17+13+13 = 63 units, so 504 pixels, plus 4 to spare. Change
    // this sum together with anchos.
    Grid->setMinimumWidth(63 * 8 + 4);
    // The height is fixed at about five header heights whatever the number of entries; longer
    // lists scroll.
    Grid->setFixedHeight(5 * Grid->horizontalHeader()->sizeHint().height() + 5);

    PanModo = Nombrados::Control<QGroupBox>(this, u"PanModo"_s, u"TXT2410"_s);
    // Radio buttons exclude each other within one parent, so each pair must stay in its own group
    // box for the two choices to be independent.
    OverWr = Nombrados::Control<QRadioButton>(PanModo, u"OverWr"_s, u"TXT2408"_s);
    Acumu = Nombrados::Control<QRadioButton>(PanModo, u"Acumu"_s, u"TXT2409"_s);
    auto *modo = new QVBoxLayout(PanModo);
    modo->addWidget(OverWr);
    modo->addWidget(Acumu);

    PanAnal = Nombrados::Control<QGroupBox>(this, u"PanAnal"_s, u"TXT2411"_s);
    TodoAUno = Nombrados::Control<QRadioButton>(PanAnal, u"TodoAUno"_s, u"TXT2406"_s);
    CadaUno = Nombrados::Control<QRadioButton>(PanAnal, u"CadaUno"_s, u"TXT2407"_s);
    LstPer = Nombrados::Control<QComboBox>(PanAnal, u"LstPer"_s);
    auto *anal = new QVBoxLayout(PanAnal);
    anal->addWidget(TodoAUno);
    anal->addWidget(LstPer);
    anal->addWidget(CadaUno);

    Memorizar = Nombrados::Control<QPushButton>(this, u"Memorizar"_s, u"TXT2401"_s);
    Memorizar->setDefault(true);
    Cancelar = Nombrados::Control<QPushButton>(this, u"Cancelar"_s, u"TXT0003"_s);

    auto *paneles = new QHBoxLayout;
    paneles->addWidget(PanModo);
    paneles->addWidget(PanAnal, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Memorizar);
    botones->addWidget(Cancelar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Grid);
    l->addLayout(paneles);
    l->addLayout(botones);

    // The clicked signal comes from the user's clicks and not from setChecked, so code that checks
    // a button must call Opcion_Click itself, as ver does.
    connect(TodoAUno, &QRadioButton::clicked, this, &FormDetalles::Opcion_Click);
    connect(CadaUno, &QRadioButton::clicked, this, &FormDetalles::Opcion_Click);
    connect(Memorizar, &QPushButton::clicked, this, &FormDetalles::Memorizar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &FormDetalles::reject);
    GLOB740::TraducirForm(this);
    const QStringList titulos{QString(),
                              GLOB740::CargaTexto(10752),
                              GLOB740::CargaTexto(10753),
                              GLOB740::CargaTexto(10754),
                              GLOB740::CargaTexto(10755)};
    Grid->setHorizontalHeaderLabels(titulos);
}

void FormDetalles::ver(const QList<GESTTOT::EntradaSesion> &Sesiones,
                       const QList<GESTTOT::IntervaloSesion> &Propuestos,
                       bool &Reemplazar,
                       int &Indice,
                       bool &Ok)
{
    ListaSesiones = Sesiones;
    Intervalos = Propuestos;
    // Exactly this call's intervals, so an entry's index is an index of
    // Intervalos.
    LstPer->clear();
    // With a single proposal the panel is hidden, but its buttons still decide the result: Indice
    // 0 comes back as 0, and -1 as -1.
    PanAnal->setVisible(Intervalos.size() > 1);
    for (const GESTTOT::IntervaloSesion &iv : std::as_const(Intervalos))
        LstPer->addItem(GESTTOT::DescribirPeriodo(iv.Tipo, iv.Desde, iv.Hasta));
    // Replacing is where every showing starts, whatever the caller had.
    OverWr->setChecked(true);
    if (Indice >= 0)
        TodoAUno->setChecked(true);
    else
        CadaUno->setChecked(true);
    // An index past the end becomes -1, and Opcion_Click then moves it to the first proposal. With
    // two proposals, Indice 3 goes to -1 and then to 0.
    LstPer->setCurrentIndex(Indice < LstPer->count() ? Indice : -1);
    Opcion_Click();
    Rellenar();

    // The instance is reused, so the answer of the previous showing must be cleared before exec.
    Aceptado = false;
    exec();
    if (Aceptado) {
        // The list keeps its current index while hidden, so the button has to be tested first.
        // With no proposals currentIndex is -1 in either case.
        Indice = TodoAUno->isChecked() ? LstPer->currentIndex() : -1;
        Reemplazar = OverWr->isChecked();
    }
    Ok = Aceptado;
}

void FormDetalles::Rellenar()
{
    Grid->clearContents();
    Grid->setRowCount(int(ListaSesiones.size()));
    BaseDatos db;
    try {
        db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    } catch (const ErrorBD &e) {
        // The failure is reported once and the filling goes on: db stays closed, so the rows show
        // group codes without names.
        GLOB740::MensajeErrorBD(e);
    }
    for (int i = 0; i < ListaSesiones.size(); ++i) {
        const GESTTOT::EntradaSesion &e = ListaSesiones[i];
        // A group deleted since the reception shows its code alone.
        QString nombre;
        if (db.isOpen()) {
            try {
                Recordset rs =
                    db.OpenRecordset(u"SELECT NOMGPO FROM GRUPOS WHERE CODGPO = ?"_s, {e.Grupo});
                if (!rs.Eof())
                    nombre = Utiles::VarTexto(rs[u"NOMGPO"]);
            } catch (const ErrorBD &) {
            }
        }
        QStringList texto{
            Utiles::PadCeros(e.Grupo, 4), nombre, LITERAL::NombreLargoTarea(e.TipoTotal)};
        // Both branches add exactly two texts, which makes the five that the loop over the columns
        // reads.
        if (e.TipoPeriodo == kOtros)
            texto << fecha(e.Desde, kOtros) << fecha(e.Hasta, kOtros);
        else
            texto << GESTTOT::NombreTipoPeriodo(e.TipoPeriodo) << fecha(e.Desde, e.TipoPeriodo);
        const Qt::Alignment alineacion[] = {Qt::AlignCenter,
                                            Qt::AlignLeft | Qt::AlignVCenter,
                                            Qt::AlignLeft | Qt::AlignVCenter,
                                            Qt::AlignCenter,
                                            Qt::AlignCenter};
        for (int c = 0; c < 5; ++c) {
            auto *celda = new QTableWidgetItem(texto[c]);
            celda->setTextAlignment(alineacion[c]);
            // The grid takes ownership of the item and deletes the one it replaces.
            Grid->setItem(i, c, celda);
        }
    }
}

void FormDetalles::Opcion_Click()
{
    // The list of periods only matters when everything goes into one, so it is hidden for the
    // other choice.
    LstPer->setVisible(TodoAUno->isChecked());
    // One period for everything needs one chosen.
    if (TodoAUno->isChecked() && LstPer->currentIndex() < 0 && LstPer->count() > 0)
        LstPer->setCurrentIndex(0);
}

void FormDetalles::Memorizar_Click()
{
    // Set before accept ends the exec loop, because ver reads it as soon as exec returns.
    Aceptado = true;
    accept();
}

void FormDetalles::reject()
{
    Aceptado = false;
    QDialog::reject();
}
