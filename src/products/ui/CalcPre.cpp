/*
 * Works out a PLU's retail price from its cost, VAT rate, margin and rounding, and writes the
 * prices back to PLUSES. CargarPLU reads the record into the grid and hands the cost and the
 * selected price to m_calc, which does the sums. Entries, the VAT mode and the fixed margin change
 * m_calc, and mostrar then copies its texts to the fields and to the selected cell. The grid's
 * texts are the pending prices until GrabarPrecios stores them; closing alone drops them. The
 * window follows the browser that opened it through its Reposition signal.
 */
#include "CalcPre.h"

#include "BrowPLUsIf.h"
#include "Conversiones.h"
#include "Glob740AjustesEntrada.h"
#include "Glob740AjustesMoneda.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Cross.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "UtilesVentana.h"
#include "db/DBEngine.h"
#include "db/ErrorBD.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// The QPointer turns null by itself when the window, which deletes itself on closing, is
// destroyed; Instancia then builds a new one.
QPointer<CalcPre> &instancia()
{
    static QPointer<CalcPre> c;
    return c;
}

// Rows are indexed by t and columns by p, the two digits of a price's column name. The 24 prices
// loaded by CargarPLU are laid out as t + 8 * p, so a change of these sizes has to be carried
// through there.
constexpr int kFilas = 8;
constexpr int kColumnas = 3;
constexpr int kAltoMarco = 64;
constexpr int kAnchoMarco = 250;
// Where the margin and the retail price frames stand; the other four move
// between T0-T3 with the VAT mode.
constexpr int kTopMargen = 2 * (kAltoMarco + 4);
constexpr int kTopPVP = 5 * (kAltoMarco + 4);

// p = 1 and t = 3 give PRECIO_13, the price shown in row 3, column 1, counting from zero.
QString columnaPrecio(int p, int t)
{
    return u"PRECIO_%1%2"_s.arg(p).arg(t);
}

// A read-only box shows a result: eventFilter does not check the keys typed in it, and validar has
// no entry for it.
QLineEdit *caja(QWidget *padre, const QString &nombre, int largo, bool soloLectura = false)
{
    auto *c = Control<QLineEdit>(padre, nombre);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setMaxLength(largo);
    c->setReadOnly(soloLectura);
    return c;
}

// A label with the text tag and, when given, the box it names.
QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &tag, QWidget *caja = nullptr)
{
    auto *l = Control<QLabel>(padre, nombre);
    l->setText(tag);
    if (caja)
        l->setBuddy(caja);
    return l;
}

QGroupBox *marco(QWidget *padre, const QString &nombre)
{
    auto *m = Control<QGroupBox>(padre, nombre);
    m->resize(kAnchoMarco, kAltoMarco);
    return m;
}

QToolButton *boton(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = Control<QToolButton>(padre, nombre);
    b->setText(texto);
    b->setMinimumSize(40, 36);
    // Taking the focus lets the field being left apply its entry first.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace

// The window is created without a parent; IniciarEdicion gives it its owner. Form_Load runs before
// the caller gets the pointer, because loading a PLU needs the database it opens and the settings
// it restores.
CalcPre *CalcPre::Instancia()
{
    if (!instancia()) {
        instancia() = new CalcPre;
        instancia()->Form_Load();
    }
    return instancia();
}

CalcPre *CalcPre::Existente()
{
    return instancia();
}

CalcPre::CalcPre(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"CalcPre"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"TXT9300"_s);
    crearControles();
    // On the application, the filter sees the events of every field without being installed on
    // each; eventFilter passes on those of other windows. Form_Unload removes it.
    qApp->installEventFilter(this);
}

// A window destroyed together with its owner may get no close event, so Form_Unload then runs
// here, while the child controls still exist. m_cerrado keeps it from running twice.
CalcPre::~CalcPre()
{
    if (!m_cerrado)
        Form_Unload();
}

void CalcPre::crearControles()
{
    Frame1 = Control<QFrame>(this, u"Frame1"_s);
    Frame1->setFrameShape(QFrame::StyledPanel);
    lbPLU = Control<QLabel>(Frame1, u"lbPLU"_s);
    auto *cabecera = new QHBoxLayout(Frame1);
    cabecera->addWidget(lbPLU);

    grdpre = Control<QTableWidget>(this, u"grdpre"_s, kFilas, kColumnas);
    grdpre->horizontalHeader()->hide();
    grdpre->verticalHeader()->hide();
    grdpre->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdpre->setSelectionMode(QAbstractItemView::NoSelection);
    grdpre->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdpre->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdpre->verticalHeader()->setDefaultSectionSize(Utiles::AltoFila(grdpre, 22));
    for (int p = 0; p < kColumnas; ++p)
        grdpre->setColumnWidth(p, 48);
    for (int t = 0; t < kFilas; ++t)
        for (int p = 0; p < kColumnas; ++p) {
            // CargarPLU and GrabarPrecios rely on every cell having its item, so all of them are
            // created here.
            auto *celda = new QTableWidgetItem;
            celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdpre->setItem(t, p, celda);
        }
    grdpre->setFixedSize(kColumnas * grdpre->columnWidth(0) + 4,
                         kFilas * grdpre->verticalHeader()->defaultSectionSize() + 4);

    Cadena = Control<QWidget>(this, u"Cadena"_s);
    // Cadena has no layout: its frames are placed with move(), which lets DisponerMarcos shift
    // them. The height is 340 + 64 = 404, room for six frames set 68 apart.
    Cadena->setFixedSize(kAnchoMarco, kTopPVP + kAltoMarco);

    frCosN = marco(Cadena, u"frCosN"_s);
    costeN = caja(frCosN, u"costeN"_s, 8);
    pciva = caja(frCosN, u"pciva"_s, 5);
    opIvaDe = Control<QRadioButton>(frCosN, u"opIvaDe"_s);
    opIvaDe->setText(u"TXT9311"_s);
    opIvaIn = Control<QRadioButton>(frCosN, u"opIvaIn"_s);
    opIvaIn->setText(u"TXT9310"_s);
    auto *l = new QGridLayout(frCosN);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(etiqueta(frCosN, u"lbCosteN"_s, u"TXT9301"_s, costeN), 0, 0);
    l->addWidget(costeN, 0, 1);
    l->addWidget(pciva, 0, 2);
    l->addWidget(opIvaDe, 1, 0);
    l->addWidget(opIvaIn, 1, 1, 1, 2);

    frCosB = marco(Cadena, u"frCosB"_s);
    IvaS = caja(frCosB, u"IvaS"_s, 12, true);
    CosteB = caja(frCosB, u"CosteB"_s, 12, true);
    l = new QGridLayout(frCosB);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(etiqueta(frCosB, u"lbIvaS"_s, u"TXT9302"_s, IvaS), 0, 0);
    l->addWidget(IvaS, 0, 1);
    l->addWidget(etiqueta(frCosB, u"lbCosteB"_s, u"TXT9303"_s, CosteB), 1, 0);
    l->addWidget(CosteB, 1, 1);

    Frame3 = marco(Cadena, u"Frame3"_s);
    Frame3->move(0, kTopMargen);
    pcMarg = caja(Frame3, u"pcMarg"_s, 7);
    Margen = caja(Frame3, u"Margen"_s, 8);
    l = new QGridLayout(Frame3);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(pcMarg, 0, 0);
    l->addWidget(Control<QLabel>(Frame3, u"lbPorCiento"_s, u"%"_s), 0, 1);
    l->addWidget(etiqueta(Frame3, u"lbMargen"_s, u"TXT9304"_s, Margen), 1, 0);
    l->addWidget(Margen, 1, 1);

    frVenN = marco(Cadena, u"frVenN"_s);
    VentaN = caja(frVenN, u"VentaN"_s, 8);
    l = new QGridLayout(frVenN);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(etiqueta(frVenN, u"lbVentaN"_s, u"TXT9305"_s, VentaN), 0, 0);
    l->addWidget(VentaN, 0, 1);

    frVenB = marco(Cadena, u"frVenB"_s);
    IvaR = caja(frVenB, u"IvaR"_s, 12, true);
    Calcu = caja(frVenB, u"Calcu"_s, 8);
    l = new QGridLayout(frVenB);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(etiqueta(frVenB, u"lbIvaR"_s, u"TXT9306"_s, IvaR), 0, 0);
    l->addWidget(IvaR, 0, 1);
    l->addWidget(etiqueta(frVenB, u"lbCalcu"_s, u"TXT9307"_s, Calcu), 1, 0);
    l->addWidget(Calcu, 1, 1);

    frPVP = marco(Cadena, u"frPVP"_s);
    frPVP->move(0, kTopPVP);
    redon = caja(frPVP, u"redon"_s, 3);
    PVP = caja(frPVP, u"PVP"_s, 12, true);
    l = new QGridLayout(frPVP);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(etiqueta(frPVP, u"lbRedon"_s, u"TXT9308"_s, redon), 0, 0);
    l->addWidget(redon, 0, 1);
    l->addWidget(etiqueta(frPVP, u"lbPVP"_s, u"TXT9309"_s, PVP), 1, 0);
    l->addWidget(PVP, 1, 1);

    SSPanel1 = Control<QFrame>(this, u"SSPanel1"_s);
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    togg = boton(SSPanel1, u"togg"_s, u"\u2693"_s);
    togg->setCheckable(true);
    Arriba = boton(SSPanel1, u"Arriba"_s, u"\u25B2"_s);
    Abajo = boton(SSPanel1, u"Abajo"_s, u"\u25BC"_s);
    Salvar = boton(SSPanel1, u"Salvar"_s, u"\u2714"_s);
    Salir = boton(SSPanel1, u"Salir"_s, u"\u2716"_s);
    Utiles::CancelarConEscape(Salir);
    // Packed against the right edge: Salir last, then Salvar, togg,
    // Arriba and Abajo.
    auto *botones = new QHBoxLayout(SSPanel1);
    botones->setContentsMargins(2, 2, 2, 2);
    botones->setSpacing(0);
    botones->addStretch();
    for (QToolButton *b : {Abajo, Arriba, togg, Salvar, Salir})
        botones->addWidget(b);

    // Delay before a fixed margin is applied to a newly loaded price. Starting a running timer
    // begins the 300 ms again, so leafing quickly through PLUs ends in one calculation.
    tim = new QTimer(this);
    tim->setObjectName(u"tim"_s);
    tim->setInterval(300);
    tim->setSingleShot(true);

    auto *centro = new QHBoxLayout;
    centro->addWidget(grdpre, 0, Qt::AlignTop);
    centro->addWidget(Cadena);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addLayout(centro);
    todo->addWidget(SSPanel1);
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited comes from typing and not from setText, so what mostrar writes does not count as
    // an entry. m_editados holds the fields that still wait for validar.
    for (QLineEdit *c : {costeN, pciva, pcMarg, Margen, VentaN, Calcu, redon})
        connect(c, &QLineEdit::textEdited, this, [this, c] {
            if (!m_editados.contains(c))
                m_editados << c;
            // This flag outlives the validation, which takes the field out of m_editados; it
            // decides whether GrabarPrecios writes COSTE.
            if (c == costeN)
                m_costeTocado = true;
        });
    connect(grdpre, &QTableWidget::currentCellChanged, this, &CalcPre::celdaCambiada);
    // clicked is not emitted by setChecked, so Form_Load can set the VAT mode without setting off
    // a recalculation.
    connect(opIvaDe, &QRadioButton::clicked, this, &CalcPre::ivaCambiado);
    connect(opIvaIn, &QRadioButton::clicked, this, &CalcPre::ivaCambiado);
    connect(togg, &QToolButton::clicked, this, &CalcPre::togg_Click);
    connect(Arriba, &QToolButton::clicked, this, &CalcPre::Arriba_Click);
    connect(Abajo, &QToolButton::clicked, this, &CalcPre::Abajo_Click);
    connect(Salvar, &QToolButton::clicked, this, &CalcPre::Salvar_Click);
    connect(Salir, &QToolButton::clicked, this, &QWidget::close);
    connect(tim, &QTimer::timeout, this, &CalcPre::tim_Timer);
}

void CalcPre::Form_Load()
{
    GLOB740::TraducirForm(this);
    m_cargado = true;
    m_moneda = GLOB740::ixMonedaNativa;
    m_calc.moneda = m_moneda;
    // Gives 0, 68, 204 and 272. The slot at 136 is left out because the margin frame stands there.
    for (int i = 0; i < 4; ++i)
        m_t[i] = i == 0 ? 0 : i == 1 ? kAltoMarco + 4 : (i + 1) * (kAltoMarco + 4);
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // The list holds, in this order, VAT included, rounding, margin fixed and margin amount, as
    // Form_Unload builds it. With fewer than four entries the margin starts free.
    const QVariantList opciones = GLOB740::OpcCalcPrecios.toList();
    const bool incluido = opciones.value(0).toBool();
    opIvaIn->setChecked(incluido);
    opIvaDe->setChecked(!incluido);
    m_calc.detallado = !incluido;
    m_calc.redon = Utiles::PadCeros(Conversiones::CLng(opciones.value(1)), 3);
    DisponerMarcos();
    if (opciones.size() < 4) {
        PonerMargenFijo(false);
    } else {
        m_margenFijo = Conversiones::CLng(opciones.at(3));
        m_fijo = opciones.at(2).toBool();
        if (m_fijo) {
            // PonerMargenFijo would read the amount again from pcMarg, which mostrar has not
            // filled yet, so the restored margin is only shown here.
            MostrarMargenFijo();
            tim->start();
        } else {
            PonerMargenFijo(false);
        }
    }
    mostrar();
}

// Loads the PLU at the first cell and attaches the window to its owner. It can be called again
// while the calculator is open, by the same owner or by another.
void CalcPre::IniciarEdicion(QWidget *quien, const PLU &actual)
{
    BrowPLUsIf *b = BrowPLUsIf::Cargado(quien);
    // Must be worked out before m_amo and m_browser change. It keeps a repeated call from the same
    // browser from sending UnHijoMas(true) again, since Form_Unload sends a single
    // UnHijoMas(false).
    const bool nuevo = m_amo != quien || !m_browser;
    m_amo = quien;
    m_browser = b;
    CargarPLU(actual.Seccion, actual.CodPLU, 0, 0);
    if (b && nuevo) {
        connect(b->Avisos(),
                &AvisosBrowPLUs::Reposition,
                this,
                &CalcPre::amo_Reposition,
                Qt::UniqueConnection);
        b->UnHijoMas(true);
    }
    // setParent hides the window even if it was visible, so show() has to come after it.
    // Qt::Window keeps it a window of its own instead of a child embedded in the owner.
    if (quien && parentWidget() != quien)
        setParent(quien, Qt::Window);
    show();
    raise();
}

// Keeps the selected cell while the browser moves, so the same price can be worked on from PLU to
// PLU. Without a current cell the grid answers -1, which becomes 0. When the browser has no
// current PLU, the last one stays loaded.
void CalcPre::amo_Reposition(const std::optional<PLU> &actual)
{
    if (!actual)
        return;
    CargarPLU(actual->Seccion,
              actual->CodPLU,
              qMax(0, grdpre->currentRow()),
              qMax(0, grdpre->currentColumn()));
}

// Everything is read into locals first and the members change only afterwards, so a PLU that is
// not found or a database error leaves the previous one whole on the screen.
void CalcPre::CargarPLU(int seccion, qint32 codigo, int fila, int columna)
{
    std::array<qint64, 24> precios{};
    qint64 coste = 0;
    QString nombre;
    float iva = 0;
    try {
        Recordset rs = m_db.OpenRecordset(u"PLUSES"_s);
        rs.setIndex(u"PrimaryKey"_s);
        rs.Seek(u"=", seccion, codigo);
        if (rs.NoMatch())
            return;
        nombre = rs[u"NOMPLU"].toString();
        coste = rs[u"COSTE"].toLongLong();
        // The first price, t = 0 and p = 0, goes to index 0, and the last, t = 7 and p = 2, to 7 +
        // 16 = 23.
        for (int p = 0; p < kColumnas; ++p)
            for (int t = 0; t < kFilas; ++t)
                precios[t + 8 * p] = rs[columnaPrecio(p, t)].toLongLong();
        // The department is taken before the recordset is closed. A PLU without one asks for the
        // VAT rate of department 0.
        const QVariant depto = rs[u"DEPTO"].Value();
        rs.Close();
        iva = CalculoPrecios::IvaDepartamento(Utiles::VarEntero(seccion),
                                              depto.isNull() ? 0 : depto.toInt());
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return;
    }
    m_hayPLU = true;
    m_seccion = seccion;
    m_codigo = codigo;
    m_nombre = nombre;
    m_coste = coste;
    // Entries typed for the previous PLU end here; otherwise leaving their field would apply them
    // to the new one.
    m_costeTocado = false;
    m_editados.clear();
    lbPLU->setText(Utiles::PadCeros(codigo, 7) + u"  "_s + nombre);
    m_calc.pciva = Conversiones::Format(double(iva), u"0.00"_s);
    {
        // Without the blocker setCurrentCell would run celdaCambiada, which would calculate with
        // the cost of the previous PLU still in costeN. The backgrounds are therefore set by hand
        // in this block.
        const QSignalBlocker quieto(grdpre);
        for (int t = 0; t < kFilas; ++t)
            for (int p = 0; p < kColumnas; ++p) {
                QTableWidgetItem *celda = grdpre->item(t, p);
                celda->setText(GLOB740::FormatoPrecio(double(precios[t + 8 * p]), m_moneda));
                celda->setBackground(QBrush());
            }
        grdpre->setCurrentCell(fila, columna);
        grdpre->item(fila, columna)->setBackground(QColor(Qt::yellow));
    }
    // The rounding belongs to the window and not to the PLU, so the field's text is carried over
    // to the next one.
    m_calc.redon = redon->text();
    m_calc.CargarPrecio(coste, precios[fila + 8 * columna]);
    mostrar();
    // The stored price shows first; the fixed margin replaces it when the timer fires.
    if (m_fijo)
        tim->start();
}

// Starts the calculation again from the price of the new cell. The cost comes from the field and
// not from the record, so a cost typed but not saved yet serves for the other prices too.
void CalcPre::celdaCambiada(int fila, int columna, int filaAnt, int columnaAnt)
{
    // On the first selection the previous row and column are -1, for which item() returns null.
    if (QTableWidgetItem *antes = grdpre->item(filaAnt, columnaAnt))
        antes->setBackground(QBrush());
    QTableWidgetItem *celda = grdpre->item(fila, columna);
    if (!celda)
        return;
    celda->setBackground(QColor(Qt::yellow));
    const auto coste = CalculoPrecios::LeerImporte(costeN->text(), m_moneda);
    const auto precio = CalculoPrecios::LeerImporte(celda->text(), m_moneda);
    m_calc.CargarPrecio(coste.value_or(0), precio.value_or(0));
    mostrar();
    if (m_fijo)
        tim->start();
}

// The one way from m_calc to the screen. Setting an equal text would still move the cursor and
// drop the selection, so only texts that differ are written.
void CalcPre::mostrar()
{
    const std::pair<QLineEdit *, QString> campos[] = {{costeN, m_calc.costeN},
                                                      {pciva, m_calc.pciva},
                                                      {IvaS, m_calc.IvaS},
                                                      {CosteB, m_calc.CosteB},
                                                      {pcMarg, m_calc.pcMarg},
                                                      {Margen, m_calc.Margen},
                                                      {VentaN, m_calc.VentaN},
                                                      {IvaR, m_calc.IvaR},
                                                      {Calcu, m_calc.Calcu},
                                                      {redon, m_calc.redon},
                                                      {PVP, m_calc.PVP}};
    for (const auto &[c, t] : campos)
        if (c->text() != t)
            c->setText(t);
    // The retail price is the selected cell's price.
    if (m_hayPLU)
        if (QTableWidgetItem *celda = grdpre->currentItem(); celda && celda->text() != m_calc.PVP)
            celda->setText(m_calc.PVP);
}

// Applies the entry of one field. Each field is paired with the text it fills in the calculator
// and the check that recalculates from it, so a new editable field needs a row in this table.
void CalcPre::validar(QLineEdit *w)
{
    m_editados.removeAll(w);
    using C = CalculoPrecios::Calculadora;
    struct CampoCalc
    {
        QLineEdit *caja;
        QString C::*texto;
        bool (C::*efecto)();
    };
    const CampoCalc campos[] = {{costeN, &C::costeN, &C::ValidarCoste},
                                {pciva, &C::pciva, &C::ValidarIva},
                                {pcMarg, &C::pcMarg, &C::ValidarPcMargen},
                                {Margen, &C::Margen, &C::ValidarMargen},
                                {VentaN, &C::VentaN, &C::ValidarVenta},
                                {Calcu, &C::Calcu, &C::ValidarCalculado},
                                {redon, &C::redon, &C::ValidarRedondeo}};
    for (const CampoCalc &c : campos) {
        if (c.caja != w)
            continue;
        // The check works on a copy, because it may have changed several values before it refuses
        // the entry.
        C n = m_calc;
        n.*c.texto = w->text();
        // A refused entry keeps m_calc, whose text goes back into the field.
        if ((n.*c.efecto)())
            m_calc = n;
        mostrar();
        return;
    }
}

// The page keys do not move the focus, so no FocusOut applies the entry being typed; this does it.
// Cost and VAT rate are left out; GrabarPrecios reads a typed cost straight from its field.
void CalcPre::ValidarActivo()
{
    auto *w = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (w && m_editados.contains(w) && w != costeN && w != pciva)
        validar(w);
}

// The mode goes into m_calc before Recalcular, which starts from the values already there.
void CalcPre::ivaCambiado()
{
    m_calc.detallado = opIvaDe->isChecked();
    DisponerMarcos();
    m_calc.Recalcular();
    mostrar();
}

// With detailed VAT the frames stand at 0, 68, 136, 204, 272 and 340. With VAT included frCosB and
// frVenB are hidden, and the net cost and sale frames move down to 68 and 272, next to the margin
// and the retail price. Needs m_t, filled in Form_Load.
void CalcPre::DisponerMarcos()
{
    const bool detallado = opIvaDe->isChecked();
    frCosN->move(0, detallado ? m_t[0] : m_t[1]);
    frCosB->move(0, m_t[1]);
    frVenN->move(0, detallado ? m_t[2] : m_t[3]);
    frVenB->move(0, m_t[3]);
    frCosB->setVisible(detallado);
    frVenB->setVisible(detallado);
    pciva->setVisible(detallado);
}

void CalcPre::togg_Click()
{
    PonerMargenFijo(!m_fijo);
}

// Takes the margin now on display as the one to keep, or leaves the former amount if the text
// cannot be read. Nothing is recalculated here: the margin is applied when the next PLU is loaded.
void CalcPre::PonerMargenFijo(bool fijo)
{
    m_fijo = fijo;
    MostrarMargenFijo();
    m_margenFijo = CalculoPrecios::LeerImporte(pcMarg->text(), m_moneda).value_or(m_margenFijo);
}

// While the margin is fixed neither it nor the selected cell can be changed, so the same price of
// each PLU is the one recalculated. Setting togg from m_fijo keeps the button in step with the
// state.
void CalcPre::MostrarMargenFijo()
{
    Frame3->setEnabled(!m_fijo);
    grdpre->setEnabled(!m_fijo);
    togg->setChecked(m_fijo);
    QPalette paleta = pcMarg->palette();
    paleta.setColor(QPalette::Base, m_fijo ? QColor(Qt::yellow) : palette().color(QPalette::Base));
    pcMarg->setPalette(paleta);
    QFont letra = pcMarg->font();
    letra.setBold(m_fijo);
    pcMarg->setFont(letra);
}

void CalcPre::tim_Timer()
{
    aplicarMargenFijo();
}

// Also called directly by GrabarPrecios, so the pending timer is stopped first; otherwise the
// margin would be applied a second time.
void CalcPre::aplicarMargenFijo()
{
    tim->stop();
    CalculoPrecios::Calculadora n = m_calc;
    // The margin is set both as text, for the field, and as the number margen that goes with it.
    // If Recalcular refuses, m_calc keeps its former values.
    n.pcMarg = CalculoPrecios::TextoImporte(m_margenFijo, m_moneda);
    n.margen = CalculoPrecios::ValorTexto(n.pcMarg);
    if (n.Recalcular())
        m_calc = n;
    mostrar();
}

// Returns true only after the commit. Its callers use the result to decide whether to move to
// another PLU or close, so a failed save leaves the entries on the screen.
bool CalcPre::GrabarPrecios()
{
    // The fixed margin still to come is applied now, before the prices go.
    if (tim->isActive())
        aplicarMargenFijo();
    if (!m_hayPLU)
        return false;
    std::optional<qint32> coste;
    if (m_costeTocado) {
        coste = CalculoPrecios::LeerImporte(costeN->text(), m_moneda);
        // A cost that cannot be read gives way to the last one the calculator accepted, which also
        // goes back into the field.
        if (!coste) {
            costeN->setText(m_calc.costeN);
            coste = CalculoPrecios::LeerImporte(m_calc.costeN, m_moneda);
        }
    }
    try {
        Transaccion tr;
        Recordset rs = PLU::EditarFila(m_db, m_seccion, m_codigo);
        // All 24 prices are written, changed or not, from the texts of the grid; a text that
        // cannot be read is stored as 0.
        for (int t = 0; t < kFilas; ++t)
            for (int p = 0; p < kColumnas; ++p)
                rs[columnaPrecio(p, t)] =
                    CalculoPrecios::LeerImporte(grdpre->item(t, p)->text(), m_moneda).value_or(0);
        // A PLU without a cost shows its price as cost: the cost is written
        // only when the user changed it.
        if (coste)
            rs[u"COSTE"] = *coste;
        rs.Update();
        rs.Close();
        // The new prices reach the scales with the next transmission, and
        // the section is noted for it.
        GLOB740::BorrarCross(m_seccion, m_codigo);
        tr.CommitTrans();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    // Cleared only after the commit, so that a new attempt after an error still writes the cost.
    m_costeTocado = false;
    // The owner is asked for again through Cargado, and the list is refreshed only if it is still
    // a loaded browser.
    if (BrowPLUsIf *b = BrowPLUsIf::Cargado(m_amo))
        b->RefrescoRemoto(m_codigo, true, m_nombre);
    return true;
}

// Saves before moving and stays on the PLU if that fails. The calculator does not choose the next
// PLU: the browser moves, and its Reposition signal brings the new one in through amo_Reposition.
void CalcPre::pagina(bool arriba)
{
    if (!GrabarPrecios())
        return;
    if (BrowPLUsIf *b = BrowPLUsIf::Cargado(m_amo)) {
        if (arriba)
            b->SaltoPagUp();
        else
            b->SaltoPagDn();
    }
}

void CalcPre::Arriba_Click()
{
    pagina(true);
}

void CalcPre::Abajo_Click()
{
    pagina(false);
}

void CalcPre::Salvar_Click()
{
    if (GrabarPrecios())
        close();
}

bool CalcPre::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // The filter receives the events of the whole application; those of other windows, and of
    // objects that are not widgets, pass untouched.
    if (!w || w->window() != this || !(w == this || isAncestorOf(w)))
        return QWidget::eventFilter(watched, event);
    auto *c = qobject_cast<QLineEdit *>(w);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        // Handled before the focused control sees the key, so the grid does not use it to move its
        // own selection. Returning true also keeps it from going on to the parent widgets, where
        // it would be handled again.
        if (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown) {
            ValidarActivo();
            pagina(k->key() == Qt::Key_PageUp);
            return true;
        }
        // Keys without text, such as the arrows, are not checked, and neither is what is typed in
        // the rounding field.
        if (!c || c->isReadOnly() || c == redon || k->text().isEmpty())
            break;
        // Amounts take a decimal separator only with a currency that has
        // decimals; percentages always do.
        const bool decimales = c == pcMarg || c == pciva || m_moneda == 1;
        int tecla = k->text().at(0).unicode();
        // An empty separator means that none is accepted. Returning true swallows the refused key.
        if (!Utiles::FiltraNumero(tecla, decimales ? GLOB740::SepDecimal : QString()))
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (c && !c->isReadOnly() && c != redon)
            Utiles::SelTexto(c);
        break;
    case QEvent::FocusOut:
        // Only a field that was typed in is applied, so moving through the fields with Tab
        // recalculates nothing.
        if (c && m_editados.contains(c))
            validar(c);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CalcPre::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!m_cerrado)
        Form_Unload();
}

// Leaves the options for the next window and lets go of the browser. Prices are not saved here, so
// closing with Salir or Escape discards them.
void CalcPre::Form_Unload()
{
    m_cerrado = true;
    // Comes before the focus goes to the browser below, so that leaving a field no longer applies
    // its entry.
    qApp->removeEventFilter(this);
    tim->stop();
    QVariant opciones;
    // Form_Load reads these four by position, so their order and number have to change in both
    // places.
    Utiles::AgregaElem(opciones, opIvaIn->isChecked());
    Utiles::AgregaElem(opciones, int(Conversiones::Val(redon->text())));
    Utiles::AgregaElem(opciones, m_fijo);
    Utiles::AgregaElem(opciones, m_margenFijo);
    GLOB740::OpcCalcPrecios = opciones;
    if (BrowPLUsIf *b = BrowPLUsIf::Cargado(m_amo)) {
        // Answers the UnHijoMas(true) of IniciarEdicion, and the focus goes back to the browser's
        // search box.
        b->UnHijoMas(false);
        if (auto *entBus = m_amo->findChild<QWidget *>(u"EntBus"_s))
            entBus->setFocus();
    }
    m_amo = nullptr;
    m_browser = nullptr;
    m_cargado = false;
}
