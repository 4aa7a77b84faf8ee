/*
 * Edits the lines of one inventory: a grid reads them from QLININV and writes changes to INVE_LIN,
 * and a panel below adds lines by product code or by name. EditarEllo starts it, setting the
 * number and having Cargar open the database and the product recordset before the lines are read.
 * A changed row passes through AntesDeActualizar, which checks and converts, Actualizar, which
 * writes, and DespuesDeActualizar, which rereads it. The searches share the recordset m_plu and so
 * depend on its current index, while m_modo tells which box of the panel is in use and
 * m_cadaEncontrado whether it has found a product.
 */
#include "UnInvent.h"

#include "CantidadStock.h"
#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Moneda.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Glob740Ventanas.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/ErrorEjecucion.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Same order as the fields selected in m_columnas and as the width and alignment arrays; the three
// must change together. The ninth field, IDLIN, has no entry here.
enum Col { cNum, cSec, cCod, cNom, cUni, cPes, cImp, cCad };
// Put in the name cell when a typed code finds no product, and later searched for there, so it
// serves as a mark as well as a message.
const QString kError = u"¡Error!"_s;

// A typed text as a whole number, or nothing.
std::optional<qint32> Entero(const QVariant &v)
{
    // Outer blanks are dropped: " 0012 " gives 12, while an empty text, "1,5" or a number beyond
    // 32 bits gives nothing.
    bool ok = false;
    const QString t = v.toString().trimmed();
    const qint32 n = t.toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

} // namespace

// Builds the controls, describes the grid and connects everything, without touching the database;
// the data comes with EditarEllo.
UnInvent::UnInvent(QWidget *opener)
    : EditorDocumento(opener)
{
    setObjectName(u"UnInvent"_s);
    PanelTop = Nombrados::Control<QFrame>(this, u"PanelTop"_s);
    PanelTop->setFrameShape(QFrame::StyledPanel);
    lbFecha = Nombrados::Control<QLabel>(PanelTop, u"lbFecha"_s, u"TXT7801"_s);
    FchInv = Nombrados::Control<QLabel>(PanelTop, u"FchInv"_s);
    lbGrupo = Nombrados::Control<QLabel>(PanelTop, u"lbGrupo"_s, u"TXT7802"_s);
    GrpInv = Nombrados::Control<QLabel>(PanelTop, u"GrpInv"_s);
    ObsInv = Nombrados::Control<QLabel>(PanelTop, u"ObsInv"_s);
    Frame1 = Nombrados::Control<QGroupBox>(PanelTop, u"Frame1"_s, u"TXT7803"_s);
    Frame1->setToolTip(u"TXT7807"_s);
    auto *ord = new QHBoxLayout(Frame1);
    // One label for each sort order, all named lbOrden and told apart by Index, with captions
    // TXT7804 to TXT7806. The first is the visible one, in step with the m_orden = 0 that Cargar
    // sets.
    for (int i = 0; i < 3; ++i) {
        lbOrden[i] = Nombrados::Control<QLabel>(Frame1, u"lbOrden"_s, u"TXT%1"_s.arg(7804 + i));
        lbOrden[i]->setProperty("Index", i);
        lbOrden[i]->setCursor(Qt::PointingHandCursor);
        lbOrden[i]->installEventFilter(this);
        lbOrden[i]->setVisible(i == 0);
        ord->addWidget(lbOrden[i]);
    }
    lbOrden[0]->setToolTip(u"TXT7807"_s);
    Anadir = Boton(PanelTop, u"Anadir"_s, 7808, QStyle::SP_FileDialogNewFolder);
    Borrar = Boton(PanelTop, u"Borrar"_s, 7809, QStyle::SP_TrashIcon);
    Imprimir = Boton(PanelTop, u"Imprimir"_s, 7810, QStyle::SP_FileDialogContentsView);
    Salida = Boton(PanelTop, u"Salida"_s, 11, QStyle::SP_DialogCloseButton);
    FilaCabecera(PanelTop,
                 {lbFecha, FchInv, lbGrupo, GrpInv, ObsInv},
                 {Frame1, Anadir, Borrar, Imprimir, Salida});

    PanelAltas = Nombrados::Control<QGroupBox>(this, u"PanelAltas"_s, u"TXT7811"_s);
    opCod = Nombrados::Control<QRadioButton>(PanelAltas, u"opCod"_s, GLOB740::CargaTexto(10383));
    opNom = Nombrados::Control<QRadioButton>(PanelAltas, u"opNom"_s, GLOB740::CargaTexto(10384));
    frmCod = Nombrados::Control<QFrame>(PanelAltas, u"frmCod"_s);
    txCod = Nombrados::Control<QLineEdit>(frmCod, u"txCod"_s);
    txCod->setMaxLength(9);
    FrmNom = Nombrados::Control<QFrame>(PanelAltas, u"FrmNom"_s);
    txNom = Nombrados::Control<QLineEdit>(FrmNom, u"txNom"_s);
    txCan = Nombrados::Control<QLineEdit>(PanelAltas, u"txCan"_s);
    lbCada = Nombrados::Control<QLabel>(PanelAltas, u"lbCada"_s);
    Alta = Nombrados::Control<QPushButton>(PanelAltas, u"Alta"_s);
    Alta->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Basta = Nombrados::Control<QPushButton>(PanelAltas, u"Basta"_s);
    Basta->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QWidget *w : {frmCod, FrmNom}) {
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
    }
    frmCod->layout()->addWidget(txCod);
    FrmNom->layout()->addWidget(txNom);
    auto *alt = new QHBoxLayout(PanelAltas);
    alt->addWidget(opCod);
    alt->addWidget(frmCod);
    alt->addWidget(opNom);
    alt->addWidget(FrmNom, 2);
    alt->addWidget(txCan);
    alt->addWidget(lbCada);
    alt->addStretch();
    alt->addWidget(Alta);
    alt->addWidget(Basta);
    PanelAltas->hide();
    // The filter lets TeclaPanel see a key before the box does, which is what allows a letter
    // typed in the code box to end up in the name box.
    for (QLineEdit *t : {txCod, txNom, txCan})
        t->installEventFilter(this);

    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(PanelTop);
    capas->addWidget(Grid, 1);
    capas->addWidget(PanelAltas);

    // The %1 stays open until CargarLineas fills in TextoFactor() as the divisor of the amount.
    m_columnas =
        u"NUMINV, SECCION, CODIGO, NOMPLU, UNIDS, PESO, IMPORTE/%1, CADA, __fila__ AS IDLIN"_s;
    QList<ColumnaStock> cols;
    // Widths in units of 8 pixels, so 24 gives 192. The columns of width 0 are still loaded
    // because the editing code reads the section and CADA from them.
    const int anchos[8] = {0, 0, 6, 24, 8, 8, 10, 0};
    const Qt::Alignment alin[8] = {Qt::AlignLeft,
                                   Qt::AlignLeft,
                                   Qt::AlignHCenter,
                                   Qt::AlignLeft,
                                   Qt::AlignRight,
                                   Qt::AlignRight,
                                   Qt::AlignRight,
                                   Qt::AlignLeft};
    for (int c = 0; c < 8; ++c)
        cols.append(
            {c < 7 ? GLOB740::CargaTexto(10404 + c) : QString(), anchos[c] * 8, alin[c], {}});
    cols[cCod].muestra = u"0000000"_s;
    // Code 123 shows as 0000123; a value that is not a whole number is shown as it is.
    cols[cCod].formato = [](const QVariant &v, int) {
        const auto n = Entero(v);
        return n ? Utiles::PadCeros(*n, 7) : Utiles::VarTexto(v);
    };
    cols[cUni].formato = [](const QVariant &v, int) {
        return Conversiones::Format(v, u"#,###;;\\ "_s);
    };
    // Grams as kilograms with the system's separator.
    cols[cPes].formato = [](const QVariant &v, int) {
        return CantidadStock::Texto(v.toLongLong(), 0);
    };
    cols[cImp].formato = TextoCoste;
    Grid->modeloStock()->setColumnas(cols);
    Grid->aplicarColumnas();
    // These come from the document or the product. Code, units and weight stay open to typing.
    for (int c : {cNum, cSec, cNom, cImp, cCad})
        Grid->setColumnaBloqueada(c);
    Grid->setConfirmarPorCelda(true);
    Grid->setFiltroTeclas(cCod, RejillaEditable::FiltroNumero({}));
    // Returning a null QChar refuses the key. Units take digits unless the line's product goes by
    // weight, and the weight filter below does the opposite, so a line takes one kind of quantity.
    Grid->setFiltroTeclas(cUni, [this](QChar c) {
        int k = c.unicode();
        const bool peso = CantidadStock::EsAPeso(Grid->modeloStock()->valor(Grid->fila(), cCad));
        return !peso && Utiles::FiltraNumero(k) ? c : QChar();
    });
    Grid->setFiltroTeclas(cPes, [this](QChar c) {
        int k = c.unicode();
        const bool peso = CantidadStock::EsAPeso(Grid->modeloStock()->valor(Grid->fila(), cCad));
        return peso && Utiles::FiltraNumero(k, GLOB740::SepDecimal) ? c : QChar();
    });
    Grid->AntesDeActualizar = [this](int f, RejillaEditable::Cambios &c) {
        return AntesDeActualizar(f, c);
    };
    Grid->Actualizar = [this](int f, const RejillaEditable::Cambios &c) {
        return Actualizar(f, c);
    };
    Grid->DespuesDeActualizar = [this](int f, const RejillaEditable::Cambios &c) {
        DespuesDeActualizar(f, c);
    };
    Grid->installEventFilter(this);
    // A line left with a code that found nothing shows what is stored.
    connect(Grid, &RejillaEditable::filaActual, this, [this](int) {
        ModeloStock *m = Grid->modeloStock();
        // Looks through all the rows for the mark, so it need not know which row was left.
        for (int r = 0; r < m->filas(); ++r)
            if (m->valor(r, cNom) == kError)
                RefrescarLinea(r, u"QLININV"_s);
    });

    connect(Anadir, &QToolButton::clicked, this, [this] { Modo(1); });
    connect(Borrar, &QToolButton::clicked, this, &UnInvent::Borrar_Click);
    connect(Imprimir, &QToolButton::clicked, this, [this] {
        // Indexed by m_orden, so that the printout is sorted like the grid; the first entry asks
        // for no sorting.
        static const QStringList orden[3] = {{},
                                             {u"+{INVE_LIN.SECCION}"_s, u"+{INVE_LIN.CODIGO}"_s},
                                             {u"+{INVE_LIN.SECCION}"_s, u"+{PLUSES.NOMPLU}"_s}};
        Imprimir_Click(u"UNINVENT.RPT"_s, u"206"_s, orden[m_orden]);
    });
    connect(Salida, &QToolButton::clicked, this, &QWidget::close);
    connect(Basta, &QPushButton::clicked, this, [this] { Modo(0); });
    connect(Alta, &QPushButton::clicked, this, &UnInvent::Alta_Click);
    connect(opCod, &QRadioButton::clicked, this, [this] {
        if (!m_cambiandoModo)
            Modo(1);
    });
    connect(opNom, &QRadioButton::clicked, this, [this] {
        if (!m_cambiandoModo)
            Modo(2);
    });
    connect(txCod, &QLineEdit::textChanged, this, &UnInvent::txCod_Change);
    connect(txNom, &QLineEdit::textChanged, this, &UnInvent::txNom_Change);
}

UnInvent::~UnInvent()
{
    // The recordset was opened from m_db, so it is closed first.
    m_plu.Close();
    m_db.Close();
}

// The order matters: Cargar uses m_numero for the title and the query, and opens the m_db that the
// group query needs. The window is shown last, already filled and placed.
void UnInvent::EditarEllo(float &left,
                          float &top,
                          const CabeceraDocumento &cab,
                          CerrarHijoIf *padre)
{
    m_numero = cab.numero.toInt();
    FchInv->setText(Conversiones::Format(cab.Fecha, u"dd-mmm-yyyy"_s));
    Cargar();
    m_grupo = Utiles::VarEntero(cab.Grupo);
    try {
        Recordset g =
            m_db.OpenRecordset(u"SELECT SECCION FROM GRUPOS WHERE CODGPO = ?"_s, {m_grupo});
        // The add panel searches and inserts in this section. A group that is not found leaves
        // m_seccion as it was.
        if (!g.Eof())
            m_seccion = qint16(g.Fields(0).toInt());
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    Cabecera(cab, FchInv, GrpInv, ObsInv);
    Mostrar(left, top, parentWidget(), padre);
}

// Opens the product table on its primary key, loads the lines and derives the window's size from
// the grid's columns.
void UnInvent::Cargar()
{
    GLOB740::TraducirForm(this);
    setWindowTitle(GLOB740::CargaTexto(10418) + Utiles::PadCeros(m_numero, 6));
    try {
        m_db = DBEngine::OpenDatabase(GLOB740::RutaBD);
        m_plu = m_db.OpenRecordset(u"PLUSES"_s);
        m_plu.setIndex(u"PrimaryKey"_s);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    m_orden = 0;
    CargarLineas();
    m_ancho = Grid->anchoRejilla() + 2 * Grid->frameWidth() + 40;
    const QRect pantalla = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // An AltoLibre of 700 gives a height of 556; below 344 the minimum of 200 applies.
    const int alto = qMax(200, GLOB740::AltoLibre - 140 - 4);
    // Leaves 32 pixels at the right: a width of 700 on a 1024 pixel screen puts the left edge at
    // 292.
    setGeometry(pantalla.width() - m_ancho - 32, 140, m_ancho, alto);
}

// Reads the lines again in the order m_orden. Order 0 has no ORDER BY, so the sequence is then
// whatever the database returns.
void UnInvent::CargarLineas()
{
    static const char *orden[3] = {"", "ORDER BY SECCION, CODIGO ", "ORDER BY SECCION, NOMPLU "};
    const QString sql = u"SELECT "_s + m_columnas.arg(TextoFactor()) +
                        u" FROM QLININV WHERE NUMINV = ? "_s + QLatin1String(orden[m_orden]);
    LeerLineas(sql, {m_numero});
    // The first load runs before the window is shown, when there is no focus to move yet.
    if (Grid->modeloStock()->filas() > 0 && isVisible())
        Grid->setFocus();
}

// Finds a product by section and code. Either pointer may be null, and both targets stay untouched
// when nothing is found; a database error is reported and counts as not found.
bool UnInvent::BuscarProducto(qint16 sec, qint32 cod, QString *nombre, qint16 *cada)
{
    try {
        // Seek compares its values with the fields of the current index, and a search by name may
        // have left NOMBRE there.
        m_plu.setIndex(u"PrimaryKey"_s);
        m_plu.Seek(u"=", sec, cod);
        const bool hay = !m_plu.NoMatch();
        if (hay) {
            if (nombre)
                *nombre = Utiles::VarTexto(m_plu[u"NOMPLU"].Value());
            if (cada)
                *cada = Utiles::VarEntero(m_plu[u"CADA"].Value());
        }
        // In name mode the recordset goes back to the index that mode works with.
        if (m_modo == 2)
            m_plu.setIndex(u"NOMBRE"_s);
        return hay;
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
}

// ---- Lines in the grid ----------------------------------------------------------

bool UnInvent::AntesDeActualizar(int f, RejillaEditable::Cambios &c)
{
    // Works on the changes in c before Actualizar receives them; returning false refuses them.
    ModeloStock *m = Grid->modeloStock();
    const qint16 sec = Utiles::VarEntero(m->valor(f, cSec));
    if (c.contains(cCod)) {
        const auto cod = Entero(c.value(cCod));
        // Text that is not a number fails without a search. On success m_cadaNuevo keeps the
        // product's CADA, which Actualizar needs to choose the quantity to reset.
        m_busquedaFallida = !cod || !BuscarProducto(sec, *cod, &m_nombreNuevo, &m_cadaNuevo);
        if (m_busquedaFallida) {
            // The mark goes into the grid alone. Nothing is written, so rereading the row brings
            // the stored product back.
            m->setValor(f, cNom, kError);
            return false;
        }
        c[cCod] = *cod;
        return true;
    }
    // A line whose product is gone cannot be written: its changes go.
    if (!BuscarProducto(sec, m->valor(f, cCod).toInt(), nullptr, nullptr))
        return false;
    // The 0 passed to Leer asks for a weight, so one and a quarter kilograms is stored as 1250.
    if (c.contains(cPes)) {
        // Kilograms typed, grams stored; anything else empties the cell.
        c[cPes] = CantidadStock::Leer(c.value(cPes).toString(), 0).value_or(0);
    }
    // Text that is not a whole number becomes 0 units.
    if (c.contains(cUni))
        c[cUni] = Entero(c.value(cUni)).value_or(0);
    return true;
}

// Updates just the changed fields. New units of 5, for example, give SET UNIDS = ? with the values
// 5 and the row's id. Returns false if the database refuses.
bool UnInvent::Actualizar(int f, const RejillaEditable::Cambios &c)
{
    QStringList sets;
    QVariantList valores;
    // Relies on the m_cadaNuevo that AntesDeActualizar has just set for this same row.
    if (c.contains(cCod)) {
        sets << u"CODIGO = ?"_s;
        valores << c.value(cCod);
        // The quantity that does not fit the product goes to 0.
        sets << (m_cadaNuevo == 2 ? u"PESO = 0"_s : u"UNIDS = 0"_s);
    }
    if (c.contains(cUni)) {
        sets << u"UNIDS = ?"_s;
        valores << c.value(cUni);
    }
    if (c.contains(cPes)) {
        sets << u"PESO = ?"_s;
        valores << c.value(cPes);
    }
    if (sets.isEmpty())
        return true;
    // The id must be added last, since its placeholder is the last one in the statement.
    valores << Grid->modeloStock()->dato(f);
    try {
        m_db.Execute(u"UPDATE INVE_LIN SET "_s + sets.join(u", "_s) + u" WHERE rowid = ?"_s,
                     valores);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        return false;
    }
    return true;
}

// Rereads the row from the view, so that name and amount follow the new code or quantity. After a
// new code the cursor goes on to the units.
void UnInvent::DespuesDeActualizar(int f, const RejillaEditable::Cambios &c)
{
    RefrescarLinea(f, u"QLININV"_s);
    if (c.contains(cCod))
        Grid->setCurrentIndex(Grid->model()->index(f, cUni));
}

// Goes round the orders 0, 1, 2 and back to 0, swapping the visible caption, and reloads.
void UnInvent::lbOrden_Click()
{
    lbOrden[m_orden]->hide();
    m_orden = qint16((m_orden + 1) % 3);
    lbOrden[m_orden]->show();
    CargarLineas();
}

void UnInvent::Borrar_Click()
{
    ModeloStock *m = Grid->modeloStock();
    if (m->filas() == 0)
        return;
    // Drops an edit still open in the row, so that it is not left pending on a line about to be
    // deleted.
    Grid->cancelarFila();
    QVariantList ids;
    const QModelIndexList sel = Grid->selectionModel()->selectedRows();
    // The selected rows go; without a selection, the current row does. The ids are collected first
    // because the reload below renumbers the rows.
    if (!sel.isEmpty()) {
        for (const QModelIndex &i : sel)
            ids << m->dato(i.row());
    } else if (Grid->fila() >= 0) {
        ids << m->dato(Grid->fila());
    }
    if (ids.isEmpty())
        return;
    try {
        Transaccion tr;
        for (const QVariant &id : std::as_const(ids))
            m_db.Execute(u"DELETE FROM INVE_LIN WHERE rowid = ?"_s, {id});
        // Reached only when all the deletes have worked; an error in one of them skips the commit.
        tr.CommitTrans();
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    CargarLineas();
}

// ---- Add panel --------------------------------------------------------------------

void UnInvent::Modo(qint16 m)
{
    // Switches the add panel: 0 closes it, 1 searches by code, 2 by name. The product index is
    // changed along with it.
    try {
        m_plu.setIndex(m == 2 ? u"NOMBRE"_s : u"PrimaryKey"_s);
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
    }
    // While the panel is open the window can neither delete, print nor close from its buttons.
    for (QToolButton *b : {Anadir, Borrar, Imprimir, Salida})
        b->setEnabled(m == 0);
    PanelAltas->setVisible(m != 0);
    frmCod->setEnabled(m == 1);
    FrmNom->setEnabled(m == 2);
    m_cambiandoModo = true;
    m_modo = m;
    if (m != 0) {
        // Clearing the boxes would otherwise run their change handlers, which would act on the new
        // mode in the middle of the switch.
        const QSignalBlocker b1(txCod), b2(txNom);
        txCod->clear();
        txNom->clear();
        txCan->clear();
        lbCada->clear();
        m_largoNombre = 0;
        OlvidarProducto();
    }
    if (m == 1) {
        opCod->setChecked(true);
        txCod->setFocus();
    } else if (m == 2) {
        opNom->setChecked(true);
        txNom->setFocus();
    } else {
        Grid->setFocus();
    }
    m_cambiandoModo = false;
}

// -1 means no product found: Enter then does not go on to the quantity and Alta_Click adds
// nothing.
void UnInvent::OlvidarProducto()
{
    m_cadaEncontrado = -1;
    lbCada->clear();
}

void UnInvent::MostrarProducto(qint16 cada)
{
    m_cadaEncontrado = cada;
    // CADA 0, 1 and 2 take texts 10023 to 10025; another value leaves the label blank.
    lbCada->setText(cada >= 0 && cada <= 2 ? GLOB740::CargaTexto(10023 + cada) : QString());
}

void UnInvent::txCod_Change()
{
    // In name mode this box is filled by txNom_Change, and that must not start a search by code.
    if (m_modo != 1)
        return;
    const auto n = Entero(txCod->text());
    QString nombre;
    qint16 cada = 0;
    // Runs at each change of the text, so the product appears as soon as the digits form an
    // existing code. Codes up to 2 are left out, as in the search by name.
    if (n && *n > 2 && txCod->text().size() <= 7 && BuscarProducto(m_seccion, *n, &nombre, &cada)) {
        const QSignalBlocker b(txNom);
        txNom->setText(nombre);
        MostrarProducto(cada);
        return;
    }
    const QSignalBlocker b(txNom);
    txNom->clear();
    OlvidarProducto();
}

void UnInvent::txNom_Change()
{
    // Completing the name changes this same box and calls the handler again; m_completando makes
    // that inner call return.
    if (m_modo != 2 || m_completando)
        return;
    const QString t = txNom->text();
    // Completes only when the text has grown. Otherwise Backspace, which removes the selected
    // ending, would bring it straight back.
    if (t.size() > m_largoNombre) {
        bool hay = false;
        try {
            m_plu.setIndex(u"NOMBRE"_s);
            m_plu.Seek(u">=", m_seccion, t);
            // Seek with >= stops at the first name at or after the typed text, which may belong to
            // another section or begin differently; hence this test and the prefix test below.
            hay = !m_plu.NoMatch() && !m_plu.Eof() && m_plu[u"SECCION"].toInt() == m_seccion;
            if (hay) {
                const QString nombre = Utiles::VarTexto(m_plu[u"NOMPLU"].Value());
                const qint32 cod = m_plu[u"CODPLU"].toInt();
                hay = cod > 2 && nombre.toUpper().startsWith(t.toUpper());
                if (hay) {
                    m_completando = true;
                    txNom->setText(nombre);
                    // Selects the part that was not typed, so the next key replaces it: with LEC
                    // typed and LECHE found, HE is selected.
                    txNom->setSelection(int(t.size()), int(nombre.size() - t.size()));
                    // Alta_Click takes the code from this box in both modes.
                    txCod->setText(Utiles::PadCeros(cod, 7));
                    MostrarProducto(Utiles::VarEntero(m_plu[u"CADA"].Value()));
                    m_completando = false;
                }
            }
        } catch (const ErrorEjecucion &e) {
            m_completando = false;
            GLOB740::MensajeErrorBD(e);
        }
        if (!hay) {
            txCod->clear();
            OlvidarProducto();
        }
    }
    // Keeps the typed length, not the completed one: 3 for LEC, so that a following H makes 4 and
    // searches again.
    m_largoNombre = t.size();
}

// Adds a line for the product found, with the quantity in UNIDS when its CADA is 2 and in PESO
// otherwise, and 0 in the other field. Without a product or a readable quantity it does nothing.
void UnInvent::Alta_Click()
{
    const auto cod = Entero(txCod->text());
    const bool unidades = m_cadaEncontrado == 2;
    // Kilograms typed become grams; an empty box is no quantity.
    const std::optional<qint32> q =
        txCan->text().trimmed().isEmpty()
            ? std::nullopt
            : CantidadStock::Leer(txCan->text(), unidades ? QVariant(2) : QVariant(0));
    if (m_cadaEncontrado < 0 || !cod || !q)
        return;
    const qint32 n = q.value_or(0);
    try {
        m_db.Execute(u"INSERT INTO INVE_LIN (NUMINV, SECCION, CODIGO, UNIDS, PESO) "
                     "VALUES (?, ?, ?, ?, ?)"_s,
                     {m_numero, m_seccion, cod.value_or(0), unidades ? n : 0, unidades ? 0 : n});
    } catch (const ErrorEjecucion &e) {
        GLOB740::MensajeErrorBD(e);
        // The panel keeps what was typed, so the line can be tried again.
        return;
    }
    CargarLineas();
    // Empties the boxes for the next line in the same mode. It comes after the reload because
    // CargarLineas gives the focus to the grid and this takes it back.
    Modo(m_modo);
}

// Handles a key for the three boxes of the panel. Returning true consumes it; false lets the box
// process it as usual.
bool UnInvent::TeclaPanel(QLineEdit *caja, QKeyEvent *k)
{
    const int tecla = k->key();
    if (tecla == Qt::Key_Escape) {
        Modo(0);
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Enter leads from the product to the quantity and from there to the Alta button.
        if (caja == txCan)
            Alta->setFocus();
        else if (m_cadaEncontrado >= 0)
            txCan->setFocus();
        return true;
    }
    const QString texto = k->text();
    // Backspace, the arrows and other keys without a printable character go to the box.
    if (texto.size() != 1 || !texto.at(0).isPrint())
        return false;
    int c = texto.at(0).unicode();
    if (caja == txCod) {
        if (Utiles::FiltraNumero(c))
            return false;
        // With a product already found, a letter is swallowed instead of throwing that product
        // away.
        if (!txNom->text().isEmpty())
            return true;
        // The mode must change first: Modo empties both boxes, and txNom_Change ignores the
        // inserted letter unless m_modo is already 2.
        Modo(2);
        txNom->insert(texto);
        return true;
    }
    if (caja == txNom) {
        // A digit goes over to the code box only as the first character; later digits belong to
        // the name.
        if (txNom->text().isEmpty() && texto.at(0).isDigit()) {
            Modo(1);
            txCod->insert(texto);
            return true;
        }
        return false;
    }
    // Quantity: digits, and the decimal separator unless sold by the unit.
    return !Utiles::FiltraNumero(c, m_cadaEncontrado == 2 ? QString() : GLOB740::SepDecimal);
}

bool UnInvent::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        for (QLabel *l : lbOrden)
            if (o == l) {
                lbOrden_Click();
                return true;
            }
    }
    if (e->type() == QEvent::KeyPress) {
        if (auto *caja = qobject_cast<QLineEdit *>(o);
            caja && (caja == txCod || caja == txNom || caja == txCan))
            return TeclaPanel(caja, static_cast<QKeyEvent *>(e));
    }
    // The grid has this filter too, and its events are left to the base class.
    return EditorDocumento::eventFilter(o, e);
}

// With the panel open, Escape closes just the panel; otherwise the base class decides.
bool UnInvent::Escape()
{
    if (m_modo != 0) {
        Modo(0);
        return true;
    }
    return EditorDocumento::Escape();
}
