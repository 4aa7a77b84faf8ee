/*
 * Asks for confirmation of a deletion and returns the choice as a number: 1 for the selected
 * items, 2 for all of them, 0 for cancel. Pregunta stores both counts, prepares the texts and runs
 * the dialog; the option buttons then only rewrite the line saying how many would go.
 */
#include "MsgBorrOf.h"

#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Nombrados.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Nombrados::Control;

namespace {

// Text uno for one, else varios with "$N" replaced by n.
QString cuenta(qint32 n, int uno, int varios)
{
    // With n 3 and texts 10059 and 10060, text 10060 is loaded and its $N becomes 3. Zero takes
    // the text for one.
    if (n >= 2)
        return GLOB740::CargaTexto(varios).replace(u"$N"_s, QString::number(n));
    return GLOB740::CargaTexto(uno);
}

} // namespace

int MsgBorrOf::Pregunta(qint32 seleccionadas, qint32 totales)
{
    MsgBorrOf d;
    d.m_sel = seleccionadas;
    d.m_tot = totales;
    // With equal counts both options mean the same and are hidden; opSolo stays checked, so
    // accepting returns 1.
    const bool opciones = seleccionadas != totales;
    d.opSolo->setVisible(opciones);
    d.opTodo->setVisible(opciones);
    d.lbSel->setText(seleccionadas > 1 ? cuenta(seleccionadas, 10781, 10782)
                                       : GLOB740::CargaTexto(10781));
    // Needs m_sel and m_tot already set. It is called by hand because clicked fires only on user
    // clicks, not on the constructor's setChecked.
    d.textoBorrar();
    d.exec();
    return d.Respuesta;
}

MsgBorrOf::MsgBorrOf(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"MsgBorrOf"_s);
    setWindowTitle(u"TXT1806"_s);
    setModal(true);
    lbSel = Control<QLabel>(this, u"lbSel"_s);
    opSolo = Control<QRadioButton>(this, u"opSolo"_s, u"TXT1804"_s);
    opTodo = Control<QRadioButton>(this, u"opTodo"_s, u"TXT1805"_s);
    opSolo->setChecked(true);
    lbBorr = Control<QLabel>(this, u"lbBorr"_s);
    Acepto = Control<QPushButton>(this, u"Acepto"_s, u"TXT0002"_s);
    cancelo = Control<QPushButton>(this, u"cancelo"_s, u"TXT0003"_s);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(cancelo);
    auto *todo = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(lbSel),
                       static_cast<QWidget *>(opSolo),
                       static_cast<QWidget *>(opTodo),
                       static_cast<QWidget *>(lbBorr)})
        todo->addWidget(w);
    todo->addLayout(botones);
    connect(opSolo, &QRadioButton::clicked, this, &MsgBorrOf::textoBorrar);
    connect(opTodo, &QRadioButton::clicked, this, &MsgBorrOf::textoBorrar);
    connect(Acepto, &QPushButton::clicked, this, [this] {
        Respuesta = opSolo->isChecked() ? 1 : opTodo->isChecked() ? 2 : 0;
        accept();
    });
    connect(cancelo, &QPushButton::clicked, this, [this] {
        Respuesta = 0;
        reject();
    });
    GLOB740::TraducirForm(this);
}

void MsgBorrOf::textoBorrar()
{
    // With 3 selected of 10, the line counts 3 until opTodo is clicked, then 10.
    lbBorr->setText(cuenta(opTodo->isChecked() ? m_tot : m_sel, 10059, 10060));
}
