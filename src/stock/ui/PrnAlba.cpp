/*
 * Takes a section and a date range in a modeless dialog and hands them to a report as numbered
 * formulas. Mostrar reuses the one open dialog or makes it; the constructor creates the controls
 * and then calls Form_Load, which fills them and announces the listing to the browser.
 * Imprimir_Click reads the controls afresh on each run, and closeEvent announces the closing.
 */
#include "PrnAlba.h"

#include "CajaFecha.h"
#include "Conversiones.h"
#include "Glob740AjustesRutas.h"
#include "Glob740Base.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "NavegadorDocumentos.h"
#include "Nombrados.h"
#include "Reloj.h"
#include "Utiles.h"
#include "db/DBEngine.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The dialog deletes itself on closing, which sets this pointer to null, so the next Mostrar makes
// a new one.
QPointer<PrnAlba> s_instancia;

// "Name= Date(y,m,d)" of a date box, or with 0,0,0 when it has no date.
QString FormulaFecha(const QString &nombre, const CajaFecha *caja)
{
    // For the name FchDesde and 15 March 2024 the result is "FchDesde= Date(2024,3,15)".
    const QVariant v = caja->valor();
    const QDate d = v.toDateTime().date();
    const QString partes = d.isValid() && v.isValid() && !v.isNull()
                               ? u"%1,%2,%3"_s.arg(d.year()).arg(d.month()).arg(d.day())
                               : u"0,0,0"_s;
    return nombre + u"= Date("_s + partes + u")"_s;
}

} // namespace

void PrnAlba::Mostrar(NavegadorDocumentos *navegador)
{
    if (!s_instancia)
        s_instancia = new PrnAlba(navegador);
    s_instancia->show();
    s_instancia->raise();
    s_instancia->activateWindow();
}

PrnAlba *PrnAlba::Existente()
{
    return s_instancia;
}

PrnAlba::PrnAlba(NavegadorDocumentos *navegador)
    : QDialog(navegador)
    , m_navegador(navegador)
{
    setObjectName(u"PrnAlba"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(u"TXT5900"_s);
    Label1 = Nombrados::Control<QLabel>(this, u"Label1"_s, u"TXT0008"_s);
    LstSec = Nombrados::Control<QComboBox>(this, u"LstSec"_s);
    Label2 = Nombrados::Control<QLabel>(this, u"Label2"_s, u"TXT0004"_s);
    FchDes = Nombrados::Control<CajaFecha>(this, u"FchDes"_s);
    Label3 = Nombrados::Control<QLabel>(this, u"Label3"_s, u"TXT0005"_s);
    FchHas = Nombrados::Control<CajaFecha>(this, u"FchHas"_s);
    Imprimir = Nombrados::Control<QPushButton>(this, u"Imprimir"_s, u"TXT0006"_s);
    Salir = Nombrados::Control<QPushButton>(this, u"Salir"_s, u"TXT0011"_s);
    Label1->setBuddy(LstSec);
    for (CajaFecha *f : {FchDes, FchHas})
        f->fecha->setDisplayFormat(u"dd/MM/yyyy"_s);
    auto *g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(LstSec, 0, 1, 1, 3);
    g->addWidget(Label2, 1, 0);
    g->addWidget(FchDes, 1, 1);
    g->addWidget(Label3, 1, 2);
    g->addWidget(FchHas, 1, 3);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(Imprimir);
    b->addWidget(Salir);
    g->addLayout(b, 2, 0, 1, 4);
    connect(Imprimir, &QPushButton::clicked, this, &PrnAlba::Imprimir_Click);
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it fills and translates the controls created above.
    Form_Load();
}

void PrnAlba::Form_Load()
{
    GLOB740::TraducirForm(this);
    BaseDatos db = DBEngine::OpenDatabase(GLOB740::RutaBD);
    Recordset rs = db.OpenRecordset(u"select NMSECC, NOMSEC from SECCS order by NMSECC"_s);
    while (!rs.Eof()) {
        // Section 12 named Pan becomes "0012  Pan". Imprimir_Click splits the entry at these two
        // spaces, so the separator must stay the same in both places.
        LstSec->addItem(Utiles::PadCeros(rs[u"NMSECC"_s].Value().toLongLong(), 4) + u"  "_s +
                        Utiles::VarTexto(rs[u"NOMSEC"_s].Value()));
        rs.MoveNext();
    }
    rs.Close();
    db.Close();
    if (LstSec->count() > 1)
        LstSec->addItem(GLOB740::CargaTexto(10379));
    // Selects the last entry: the one for all sections when there are several, or the only
    // section. An empty list gives -1, no selection.
    LstSec->setCurrentIndex(LstSec->count() - 1);
    if (m_navegador)
        m_navegador->PrnCarga(true);
    if (m_navegador)
        m_navegador->setListado(this);
    FchHas->setValor(QDateTime(Reloj::hoy(), QTime(0, 0)));
    // No first date to begin with; FormulaFecha then sends 0,0,0.
    FchDes->setValor(Conversiones::Nulo());
}

void PrnAlba::Imprimir_Click()
{
    rep = Informe::Listado(u"ALBPLU.RPT"_s, windowTitle());
    rep.setFormulas(0, FormulaFecha(u"FchDesde"_s, FchDes));
    rep.setFormulas(1, FormulaFecha(u"FchHasta"_s, FchHas));
    QString t = LstSec->currentIndex() < 0 ? QString() : LstSec->currentText();
    // TomaToken is expected to return the part before the two spaces and leave the rest in t, so
    // "0012  Pan" gives 0012 for NmS and Pan for StrS.
    const QString numero = Utiles::TomaToken(t, u"  "_s);
    bool esNumero = false;
    numero.toLongLong(&esNumero);
    if (esNumero) {
        rep.setFormulas(2, u"NmS="_s + numero);
        rep.setFormulas(3, u"StrS= \""_s + t + u"\""_s);
    } else {
        // Reached by the entry for all sections, whose text does not begin with a number, and by
        // an empty selection. Section 0 stands for all of them here.
        rep.setFormulas(2, u"NmS= 0"_s);
        rep.setFormulas(3, u"StrS= \""_s + GLOB740::CargaTexto(10379) + u"\""_s);
    }
    rep.setFormulas(4, Informe::FormulaNdec());
    rep.Tag = u"209"_s;
    rep.TextosInforme(5);
    rep.Destination = Informe::Ventana;
    rep.Action(1);
}

void PrnAlba::closeEvent(QCloseEvent *e)
{
    // The pointer turns null if the browser is destroyed first, and then there is nobody to tell.
    if (m_navegador) {
        m_navegador->PrnCarga(false);
        m_navegador->activateWindow();
    }
    QDialog::closeEvent(e);
}
