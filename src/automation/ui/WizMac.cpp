/*
 * Turns choices made on five dialog pages into the text of a process and saves it as an .AUT file.
 * Hacerlo builds the dialog and runs it modally; the constructor creates the controls, translates
 * them, fills the lists and shows page 0. The controls themselves hold the user's choices, so
 * moving between pages copies nothing. Siguiente on the last page calls Terminar, which checks the
 * name, asks TextoProceso for the text and writes it. m_resultado and m_ruta carry the outcome
 * back to Hacerlo once the dialog closes.
 */
#include "WizMac.h"

#include "ControlesMacro.h"
#include "DBCombo.h"
#include "Dialogos.h"
#include "FicheroTexto.h"
#include "Glob740Base.h"
#include "Glob740Idioma.h"
#include "Glob740Rutas.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Literal.h"
#include "Macros.h"
#include "Nombrados.h"
#include "Utiles.h"
#include "db/ErrorEjecucion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// The text number becomes a four-digit key, so 9004 gives TXT9004; the key stands as the caption
// until the constructor calls TraducirForm.
QLabel *etiqueta(QWidget *padre, const QString &nombre, int texto)
{
    auto *l = Control<QLabel>(padre, nombre, u"TXT%1"_s.arg(texto, 4, 10, QChar(u'0')));
    l->setWordWrap(true);
    return l;
}

QListWidget *listaMultiple(QWidget *padre, const QString &nombre)
{
    auto *l = Control<QListWidget>(padre, nombre);
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    return l;
}

// Only sets up the query; Llenar runs it with Refresh. Group 7 named Norte is listed as "0007
// Norte", while CODGPO is the bound column that TextoProceso reads through BoundText. Without
// ifnull, a null name would make the whole concatenated text null.
DBCombo *comboGrupos(QWidget *padre, const QString &nombre)
{
    auto *c = Control<DBCombo>(padre, nombre);
    c->setBoundColumn(u"CODGPO"_s);
    c->setListField(u"Nombre"_s);
    c->setRecordSource(u"SELECT CODGPO, printf('%04d', CODGPO) || '   ' || ifnull(NOMGPO, '') "
                       u"AS Nombre FROM GRUPOS ORDER BY CODGPO"_s);
    return c;
}

} // namespace

WizMac::WizMac(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"WizMac"_s);
    setWindowTitle(u"TXT9000"_s);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // CrearPaginas adds its frames to this stack, so it has to exist first.
    Paginas = Control<QStackedWidget>(this, u"Paginas"_s);
    CrearPaginas();

    Anterior = Control<QPushButton>(this, u"Anterior"_s, u"TXT9001"_s);
    // It gets no caption here because MostrarPagina sets one on each page change.
    Siguiente = Control<QPushButton>(this, u"Siguiente"_s);
    Cancelar = Control<QPushButton>(this, u"Cancelar"_s, u"TXT0003"_s);
    // QDialog makes its buttons auto-default, so Enter in a text field would otherwise press one
    // of them.
    for (QPushButton *b : {Anterior, Siguiente, Cancelar})
        b->setAutoDefault(false);
    // These two labels are never seen: they only hold the two captions that Siguiente alternates
    // between.
    lbSiguien = Control<QLabel>(this, u"lbSiguien"_s, u"TXT9002"_s);
    lbTermin = Control<QLabel>(this, u"lbTermin"_s, u"TXT9003"_s);
    lbSiguien->hide();
    lbTermin->hide();

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Anterior);
    botones->addWidget(Siguiente);
    botones->addWidget(Cancelar);
    auto *todo = new QVBoxLayout(this);
    todo->addWidget(Paginas, 1);
    todo->addLayout(botones);

    connect(Anterior, &QPushButton::clicked, this, &WizMac::Anterior_Click);
    connect(Siguiente, &QPushButton::clicked, this, &WizMac::Siguiente_Click);
    connect(Cancelar, &QPushButton::clicked, this, &WizMac::Cancelar_Click);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             TodosT, UnoSoloT, TodosR, UnoSoloR, Inmediata, Programada, XporSi})
        connect(b, &QAbstractButton::toggled, this, &WizMac::Visibilidad);

    // The order matters: MostrarPagina copies a caption from the hidden labels, so they must be
    // translated before it runs.
    GLOB740::TraducirForm(this);
    Llenar();
    MostrarPagina(0);
}

// Radio buttons with the same parent exclude one another, so the parent given to each one decides
// its group. Widgets are created under their page or inner frame first and placed in a layout
// afterwards.
void WizMac::CrearPaginas()
{
    // Frames are added in order, so a page number serves both as the stack index and as the index
    // in panWiz.
    for (int i = 0; i < 5; ++i) {
        auto *f = new QFrame;
        f->setObjectName(u"panWiz_%1"_s.arg(i));
        Paginas->addWidget(f);
        panWiz[std::size_t(i)] = f;
    }

    QFrame *p = panWiz[0];
    lbNombre1 = etiqueta(p, u"lbNombre1"_s, 9004);
    txNombre = Control<QLineEdit>(p, u"txNombre"_s);
    lbNombre2 = etiqueta(p, u"lbNombre2"_s, 9005);
    auto *l0 = new QVBoxLayout(p);
    l0->addWidget(lbNombre1);
    l0->addWidget(txNombre);
    l0->addWidget(lbNombre2);
    l0->addStretch(1);

    p = panWiz[1];
    lbTx = etiqueta(p, u"lbTx"_s, 9006);
    LstTx = listaMultiple(p, u"LstTx"_s);
    lbAplicarT = etiqueta(p, u"lbAplicarT"_s, 9013);
    TodosT = Control<QRadioButton>(p, u"TodosT"_s, u"TXT9014"_s);
    UnoSoloT = Control<QRadioButton>(p, u"UnoSoloT"_s, u"TXT9015"_s);
    LstGpoT = comboGrupos(p, u"LstGpoT"_s);
    auto *l1 = new QGridLayout(p);
    l1->addWidget(lbTx, 0, 0, 1, 2);
    l1->addWidget(LstTx, 1, 0, 4, 1);
    l1->addWidget(lbAplicarT, 1, 1);
    l1->addWidget(TodosT, 2, 1);
    l1->addWidget(UnoSoloT, 3, 1);
    l1->addWidget(LstGpoT, 4, 1, Qt::AlignTop);

    p = panWiz[2];
    lbRx = etiqueta(p, u"lbRx"_s, 9007);
    LstRx = listaMultiple(p, u"LstRx"_s);
    frGrupoR = Control<QFrame>(p, u"frGrupoR"_s);
    lbAplicarR = etiqueta(frGrupoR, u"lbAplicarR"_s, 9013);
    TodosR = Control<QRadioButton>(frGrupoR, u"TodosR"_s, u"TXT9014"_s);
    UnoSoloR = Control<QRadioButton>(frGrupoR, u"UnoSoloR"_s, u"TXT9015"_s);
    LstGpoR = comboGrupos(frGrupoR, u"LstGpoR"_s);
    auto *lg = new QVBoxLayout(frGrupoR);
    lg->addWidget(lbAplicarR);
    lg->addWidget(TodosR);
    lg->addWidget(UnoSoloR);
    lg->addWidget(LstGpoR);
    frOpcionRx = Control<QFrame>(p, u"frOpcionRx"_s);
    opCompleta = Control<QRadioButton>(frOpcionRx, u"opCompleta"_s, u"TXT9024"_s);
    opOptimizada = Control<QRadioButton>(frOpcionRx, u"opOptimizada"_s, u"TXT9025"_s);
    auto *lo = new QVBoxLayout(frOpcionRx);
    lo->addWidget(opCompleta);
    lo->addWidget(opOptimizada);
    auto *l2 = new QGridLayout(p);
    l2->addWidget(lbRx, 0, 0, 1, 2);
    l2->addWidget(LstRx, 1, 0, 2, 1);
    l2->addWidget(frGrupoR, 1, 1);
    l2->addWidget(frOpcionRx, 2, 1, Qt::AlignTop);

    p = panWiz[3];
    lbTotales = etiqueta(p, u"lbTotales"_s, 9008);
    lbDescrPer = etiqueta(p, u"lbDescrPer"_s, 9016);
    DescrPer = Control<QComboBox>(p, u"DescrPer"_s);
    // A combo has no line edit until it is editable, so this precedes the lineEdit call. The text
    // becomes one field of a comma-separated order in TextoProceso, where a comma inside it would
    // shift the later fields.
    DescrPer->setEditable(true);
    DescrPer->setInsertPolicy(QComboBox::NoInsert);
    ControlesMacro::SinComas(DescrPer->lineEdit());
    frAcumular = Control<QGroupBox>(p, u"frAcumular"_s, u"TXT9020"_s);
    AcuSem = Control<QCheckBox>(frAcumular, u"AcuSem"_s, u"TXT9021"_s);
    AcuMen = Control<QCheckBox>(frAcumular, u"AcuMen"_s, u"TXT9022"_s);
    AcuAnu = Control<QCheckBox>(frAcumular, u"AcuAnu"_s, u"TXT9023"_s);
    auto *la = new QVBoxLayout(frAcumular);
    la->addWidget(AcuSem);
    la->addWidget(AcuMen);
    la->addWidget(AcuAnu);
    StockSi = Control<QCheckBox>(p, u"StockSi"_s, u"TXT9017"_s);
    XporSi = Control<QCheckBox>(p, u"XporSi"_s, u"TXT9018"_s);
    frXporNom = Control<QFrame>(p, u"frXporNom"_s);
    lbXporNom = etiqueta(frXporNom, u"lbXporNom"_s, 9019);
    txXporNom = Control<QLineEdit>(frXporNom, u"txXporNom"_s);
    ControlesMacro::SinComas(txXporNom);
    auto *lx = new QHBoxLayout(frXporNom);
    lx->addWidget(lbXporNom);
    lx->addWidget(txXporNom, 1);
    auto *l3 = new QGridLayout(p);
    l3->addWidget(lbTotales, 0, 0, 1, 2);
    l3->addWidget(lbDescrPer, 1, 0);
    l3->addWidget(DescrPer, 1, 1);
    l3->addWidget(frAcumular, 2, 0, 1, 2);
    l3->addWidget(StockSi, 3, 0, 1, 2);
    l3->addWidget(XporSi, 4, 0, 1, 2);
    l3->addWidget(frXporNom, 5, 0, 1, 2);
    l3->setRowStretch(6, 1);

    p = panWiz[4];
    lbCuando = etiqueta(p, u"lbCuando"_s, 9009);
    Inmediata = Control<QRadioButton>(p, u"Inmediata"_s, u"TXT9010"_s);
    Programada = Control<QRadioButton>(p, u"Programada"_s, u"TXT9011"_s);
    frProgramada = Control<QFrame>(p, u"frProgramada"_s);
    lbHora = etiqueta(frProgramada, u"lbHora"_s, 9012);
    HoraProg = Control<QTimeEdit>(frProgramada, u"HoraProg"_s);
    HoraProg->setDisplayFormat(u"HH:mm"_s);
    auto *lp = new QGridLayout(frProgramada);
    lp->addWidget(lbHora, 0, 0);
    lp->addWidget(HoraProg, 1, 0);
    // The dia array starts with null pointers and TextoProceso dereferences all seven for a
    // programmed process, so this call has to set them.
    ControlesMacro::CrearDias(frProgramada, lp, 1, LbDia, dia);
    auto *l4 = new QVBoxLayout(p);
    l4->addWidget(lbCuando);
    l4->addWidget(Inmediata);
    l4->addWidget(Programada);
    l4->addWidget(frProgramada);
    l4->addStretch(1);
}

void WizMac::Llenar()
{
    // Spanish offers tasks 1 to 11 and 16 to 21, other languages 1 to 8 and 16 to 20. Row i of
    // each list stands for the task number at index i of m_tiposTx or m_tiposRx, so rows and
    // numbers must be added together and the lists never reordered.
    const int ultimoTx = GLOB740::EsEspanol ? 11 : 8;
    const int ultimoRx = GLOB740::EsEspanol ? 21 : 20;
    for (int k = 1; k <= ultimoTx; ++k) {
        LstTx->addItem(LITERAL::NombreLargoTarea(k));
        m_tiposTx << k;
    }
    for (int k = 16; k <= ultimoRx; ++k) {
        LstRx->addItem(LITERAL::NombreLargoTarea(k));
        m_tiposRx << k;
    }
    for (DBCombo *c : {LstGpoT, LstGpoR}) {
        // The error is caught for each combo separately, so a failed query is reported and the
        // wizard still opens.
        try {
            c->Refresh();
        } catch (const ErrorEjecucion &e) {
            GLOB740::MensajeErrorBD(e);
        }
        if (c->count() > 0)
            c->setCurrentIndex(0);
    }
    DescrPer->addItem(GLOB740::CargaTexto(10708));
    DescrPer->addItem(GLOB740::CargaTexto(10709));
    // Adding an item to an empty combo selects it, so the selection is cleared to start with a
    // blank field and leave both texts as suggestions.
    DescrPer->setCurrentIndex(-1);
    DescrPer->setEditText(QString());

    TodosT->setChecked(true);
    TodosR->setChecked(true);
    opCompleta->setChecked(true);
    Inmediata->setChecked(true);
    Visibilidad();
}

// Hides without clearing, so a group chosen earlier is still selected when its combo returns.
// TextoProceso looks at the buttons, not at visibility, to decide which values count.
void WizMac::Visibilidad()
{
    LstGpoT->setVisible(UnoSoloT->isChecked());
    LstGpoR->setVisible(UnoSoloR->isChecked());
    frProgramada->setVisible(Programada->isChecked());
    frXporNom->setVisible(XporSi->isChecked());
}

// n must be 0 to 4, as it indexes the array of first controls unchecked. Pages 0 to 3 take the
// caption of lbSiguien and page 4 that of lbTermin.
void WizMac::MostrarPagina(int n)
{
    m_pagina = n;
    Paginas->setCurrentIndex(n);
    Anterior->setEnabled(n >= 1);
    Siguiente->setText((n < 4 ? lbSiguien : lbTermin)->text());
    QWidget *const primero[] = {txNombre, LstTx, LstRx, DescrPer, Inmediata};
    primero[n]->setFocus();
}

void WizMac::changeEvent(QEvent *e)
{
    // The event comes both when the window gains and when it loses activation; only the gain
    // returns to page 0. What was entered stays in the controls.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        MostrarPagina(0);
    QDialog::changeEvent(e);
}

void WizMac::Anterior_Click()
{
    if (m_pagina > 0)
        MostrarPagina(m_pagina - 1);
}

void WizMac::Siguiente_Click()
{
    if (m_pagina < 4)
        MostrarPagina(m_pagina + 1);
    else
        Terminar();
}

void WizMac::Cancelar_Click()
{
    m_resultado = false;
    // The base method is named explicitly because this class's own reject calls Cancelar_Click,
    // and a plain reject would recurse without end.
    QDialog::reject();
}

void WizMac::reject()
{
    Cancelar_Click();
}

// Each failed check shows a message, returns to page 0, where the name is, and leaves the dialog
// open. A name typed as diario becomes DIARIO.AUT.
void WizMac::Terminar()
{
    const QString nombre = txNombre->text();
    if (nombre.isEmpty()) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10703), Dialogos::vbCritical);
        MostrarPagina(0);
        return;
    }
    // The name is a file of the home folder, never a way out of it; the
    // home folder keeps its letter case, the process name is upper-cased.
    const QString ruta = GLOB740::RutaSalida(nombre.toUpper() + u".AUT"_s);
    if (ruta.isEmpty()) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10704), Dialogos::vbCritical);
        MostrarPagina(0);
        return;
    }
    // Any answer other than OK keeps the existing file and lets the user change the name.
    if (QFileInfo::exists(ruta) &&
        Dialogos::MsgBox(GLOB740::CargaTexto(10705),
                         Dialogos::vbOKCancel + Dialogos::vbExclamation) != Dialogos::vbOK) {
        MostrarPagina(0);
        return;
    }
    // Written through a temporary file: a name the system refuses leaves an
    // existing process as it was.
    int error = 0;
    if (!FicheroTexto::escribir(ruta, TextoProceso(), error)) {
        Dialogos::MsgBox(GLOB740::CargaTexto(10704), Dialogos::vbCritical);
        MostrarPagina(0);
        return;
    }
    m_resultado = true;
    m_ruta = ruta;
    QDialog::accept();
}

// Each order is a class initial, a colon, a verb and comma-separated fields. The sequence is the
// optional schedule, opening text 10701, sends, receptions, zeroing, the work on the totals and
// closing text 10702.
QString WizMac::TextoProceso() const
{
    const QString si = Utiles::BoolTexto(true);
    const QString no = Utiles::BoolTexto(false);
    const QString tarea = LITERAL::VerboOrden(Macros::ClaseTarea).left(1) + u':';
    const QString control = LITERAL::VerboOrden(Macros::ClaseControl).left(1) + u':';
    const QString sesion = LITERAL::VerboOrden(Macros::ClaseSesion).left(1) + u':';
    const QString periodos = LITERAL::VerboOrden(Macros::ClasePeriodos).left(1) + u':';
    const QString exportar = LITERAL::VerboOrden(Macros::ClaseExportar).left(1) + u':';
    const QString todosCodigos = u",0000000,9999999"_s;
    // Gives ALL or the group code in four digits, so group 12 becomes 0012.
    const auto grupo = [](QRadioButton *todos, DBCombo *combo) {
        if (todos->isChecked())
            return u"ALL"_s;
        return Utiles::PadCeros(combo->BoundText().toLongLong(), 4);
    };
    const QString grupoT = grupo(TodosT, LstGpoT);
    const QString grupoR = grupo(TodosR, LstGpoR);

    QStringList l;
    // With 08:30 and only the first two boxes ticked, the line is 08:30:00; then
    // yes,yes,no,no,no,no,no in the words of BoolTexto, then ;@. An immediate process has no such
    // line.
    if (Programada->isChecked()) {
        QStringList dias;
        for (const QCheckBox *d : dia)
            dias << (d->isChecked() ? si : no);
        l << HoraProg->time().toString(u"HH:mm:ss"_s) + u';' + dias.join(u',') + u";@"_s;
    }
    l << GLOB740::CargaTexto(10701);
    bool ceros = false;
    for (int i = 0; i < LstTx->count(); ++i) {
        if (!LstTx->item(i)->isSelected())
            continue;
        const int k = m_tiposTx[i];
        // Task 6 is only noted here, since writing it in list order would put it ahead of the
        // receptions.
        if (k == 6) {
            ceros = true;
            continue;
        }
        QString s = tarea + LITERAL::VerboTarea(k) + u',' + grupoT;
        if (k == 1 || k == 11)
            s += u',' + si + todosCodigos;
        l << s;
    }
    int recepciones = 0;
    for (int i = 0; i < LstRx->count(); ++i) {
        if (!LstRx->item(i)->isSelected())
            continue;
        const int k = m_tiposRx[i];
        QString s = tarea + LITERAL::VerboTarea(k) + u',' + grupoR;
        if (k == 16)
            s += u',' + (opCompleta->isChecked() ? si : no) + todosCodigos;
        l << s;
        ++recepciones;
    }
    // The zeroing comes after every reception.
    if (ceros)
        l << tarea + LITERAL::VerboTarea(6) + u',' + grupoT + u',' + no;
    // Without a reception there are no totals to work on, so the choices of page 3 are ignored.
    if (recepciones > 0) {
        l << control + LITERAL::VerboControl(Macros::ControlEspera) + u",4,"_s + si;
        l << sesion + LITERAL::VerboSesion(Macros::SesionCerrar) + u',' + DescrPer->currentText() +
                 u',' + si + u',' + si;
        // This selection is repeated before each order that follows. Ticking AcuSem and AcuAnu
        // gives four lines: selection, accumulate 2, selection, accumulate 4.
        const QString ultimo = periodos + LITERAL::VerboPeriodo(Macros::PeriodoSelUltimo);
        const std::pair<QCheckBox *, int> acumulados[] = {{AcuSem, 2}, {AcuMen, 3}, {AcuAnu, 4}};
        for (const auto &[caja, tipo] : acumulados) {
            if (caja->isChecked())
                l << ultimo
                  << periodos + LITERAL::VerboPeriodo(Macros::PeriodoAcumular) + u',' +
                         Utiles::IntTexto(tipo);
        }
        if (StockSi->isChecked())
            l << ultimo << periodos + LITERAL::VerboPeriodo(Macros::PeriodoStock);
        if (XporSi->isChecked())
            l << ultimo
              << exportar + LITERAL::VerboExportar(Macros::ExportarTotaliza) + u',' + no + u',' +
                     no + u',' + txXporNom->text();
    }
    l << GLOB740::CargaTexto(10702);
    QString texto;
    for (const QString &s : std::as_const(l))
        texto += s + u"\r\n"_s;
    return texto;
}

bool WizMac::Hacerlo(QString &Ruta)
{
    WizMac w(QApplication::activeWindow());
    w.m_resultado = false;
    w.exec();
    // The path is copied out here because w, and m_ruta with it, is destroyed on return.
    if (w.m_resultado)
        Ruta = w.m_ruta;
    return w.m_resultado;
}
