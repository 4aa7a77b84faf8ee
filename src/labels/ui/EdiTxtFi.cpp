/*
 * Runs a modal dialog that picks one text set by its code and edits the lines of the set shown.
 * Seleccionar drives it: Cargar opens the sets and fills the list and the grid, the event loop
 * runs, and Descargar saves and closes. In between, m_juegos holds one loaded set, which must be
 * written back from the grid before another is loaded. ModoActual decides what OK and Cancel do,
 * and Cargando keeps the list's change handler quiet while the list is refilled.
 */
#include "EdiTxtFi.h"

#include "Dialogos.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "ListaJuegos.h"
#include "Nombrados.h"
#include "RejillaTextos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

EdiTxtFi::EdiTxtFi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"EdiTxtFi"_s);
    setWindowTitle(u"TXT4300"_s);
    setModal(true);

    lbNoms = Nombrados::Control<QLabel>(this, u"lbNoms"_s, u"TXT4301"_s);
    LstNoms = Nombrados::Control<ListaJuegos>(this, u"LstNoms"_s);
    LstNoms->setFixedHeight(90);
    lbNoms->setBuddy(LstNoms);
    Grid = new RejillaTextos(this);
    Grid->setMinimumHeight(320);
    PanNw = Nombrados::Control<QGroupBox>(this, u"PanNw"_s, u"TXT4302"_s);
    txNuevo = Nombrados::Control<QLineEdit>(PanNw, u"txNuevo"_s);
    txNuevo->setMaxLength(JuegosTextos::kLargoCodigo);
    auto *lp = new QVBoxLayout(PanNw);
    lp->addWidget(txNuevo);
    Nuevo = Nombrados::Control<QPushButton>(this, u"Nuevo"_s, u"TXT4303"_s);
    Borrar = Nombrados::Control<QPushButton>(this, u"Borrar"_s, u"TXT4304"_s);
    Acepto = Nombrados::Control<QPushButton>(this, u"Acepto"_s, u"TXT0002"_s);
    cancelo = Nombrados::Control<QPushButton>(this, u"cancelo"_s, u"TXT0003"_s);
    for (QPushButton *b : {Nuevo, Borrar, cancelo})
        b->setAutoDefault(false);
    // Enter, also in the new code's box, is OK of the mode shown.
    Acepto->setDefault(true);

    auto *botones = new QHBoxLayout;
    botones->addWidget(Nuevo);
    botones->addWidget(Borrar);
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lbNoms);
    l->addWidget(LstNoms);
    l->addWidget(Grid);
    l->addWidget(PanNw);
    l->addLayout(botones);
    // The window follows its layout's size hint, so it shrinks and grows as Modo hides and shows
    // controls.
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(LstNoms, &ListaJuegos::Change, this, &EdiTxtFi::LstNoms_Change);
    connect(Nuevo, &QPushButton::clicked, this, &EdiTxtFi::Nuevo_Click);
    connect(Borrar, &QPushButton::clicked, this, &EdiTxtFi::Borrar_Click);
    connect(Acepto, &QPushButton::clicked, this, &EdiTxtFi::Acepto_Click);
    connect(cancelo, &QPushButton::clicked, this, &EdiTxtFi::cancelo_Click);
    GLOB740::TraducirForm(this);
}

bool EdiTxtFi::Seleccionar(QString &codigo, QWidget *duenno)
{
    EdiTxtFi w(duenno);
    if (!w.Cargar())
        return false;
    // Set after Cargar has cleared Cargando, so a change signalled by the list loads the lines of
    // this set.
    w.LstNoms->setBoundText(codigo);
    w.exec();
    const bool aceptado = w.Aceptado;
    if (aceptado)
        codigo = w.LstNoms->BoundText();
    w.Descargar();
    return aceptado;
}

bool EdiTxtFi::Cargar()
{
    Cargando = true;
    if (!m_juegos.Abrir()) {
        Cargando = false;
        return false;
    }
    EnlazarLista();
    CargarJuego();
    Modo(1);
    Cargando = false;
    return true;
}

void EdiTxtFi::Descargar()
{
    Grid->ConfirmarEdicion();
    GuardarJuego();
    m_juegos.Cerrar();
}

void EdiTxtFi::EnlazarLista()
{
    LstNoms->Enlazar(m_juegos.Codigos());
}

void EdiTxtFi::CargarJuego()
{
    m_juegos.CargarJuego(LstNoms->BoundText());
    Grid->Cargar(m_juegos.Filas);
}

void EdiTxtFi::GuardarJuego()
{
    // GuardarJuego takes no code, so the lines go to the set loaded last, whatever the list now
    // points at.
    m_juegos.Filas = Grid->Textos();
    m_juegos.GuardarJuego();
}

void EdiTxtFi::LstNoms_Change()
{
    if (Cargando)
        return;
    Grid->ConfirmarEdicion();
    Grid->scrollToTop();
    // By now the list already points at the new set, so the old lines must be saved before
    // CargarJuego replaces them.
    GuardarJuego();
    CargarJuego();
    Grid->MostrarDesde(JuegosTextos::kLineas + 1);
}

void EdiTxtFi::Modo(int m)
{
    ModoActual = m;
    const bool lista = m == 1;
    lbNoms->setVisible(lista);
    LstNoms->setVisible(lista);
    Grid->setVisible(lista);
    Nuevo->setVisible(lista);
    Borrar->setVisible(lista);
    PanNw->setVisible(!lista);
    if (!lista) {
        txNuevo->clear();
        txNuevo->setFocus();
    }
}

void EdiTxtFi::Nuevo_Click()
{
    GuardarJuego();
    Modo(0);
}

bool EdiTxtFi::CrearJuego()
{
    const QString codigo = txNuevo->text();
    if (!m_juegos.CrearJuego(codigo))
        return false;
    Cargando = true;
    EnlazarLista();
    Cargando = false;
    // Cargando is off again here, so the change handler can load the new set's lines.
    LstNoms->setBoundText(codigo);
    Modo(1);
    return true;
}

void EdiTxtFi::Borrar_Click()
{
    if (Dialogos::MsgBox(GLOB740::CargaTexto(10103),
                         Dialogos::vbOKCancel | Dialogos::vbExclamation) != Dialogos::vbOK)
        return;
    if (!m_juegos.BorrarJuego(LstNoms->BoundText()))
        return;
    // The handler must stay quiet until the choice is cleared, or it would save the grid's lines,
    // which belong to the set just deleted.
    Cargando = true;
    EnlazarLista();
    LstNoms->setBoundText(QString());
    Cargando = false;
    CargarJuego();
}

void EdiTxtFi::Acepto_Click()
{
    // A refused code leaves the new-set mode showing, with the text typed still in the box.
    if (ModoActual == 0) {
        CrearJuego();
        return;
    }
    Grid->ConfirmarEdicion();
    Aceptado = true;
    QDialog::accept();
}

void EdiTxtFi::cancelo_Click()
{
    if (ModoActual == 0) {
        Modo(1);
        return;
    }
    Aceptado = false;
    QDialog::reject();
}

void EdiTxtFi::reject()
{
    // Qt calls reject for Escape and for closing the window, so in new-set mode both only go back
    // to the list. cancelo_Click ends through QDialog::reject, since calling this override would
    // recurse.
    cancelo_Click();
}
