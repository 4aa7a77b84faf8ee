/*
 * Asks the user to confirm a destination period and hands the answer back to the caller. The
 * caller fills it with setIntervalo, runs the dialog, checks Hacerlo and then reads Intervalo; the
 * kind, dates and number pass through unchanged in members, and only the description comes from a
 * control.
 */
#include "ConfirSum.h"

#include "Conversiones.h"
#include "Glob740Textos.h"
#include "Glob740Traducir.h"
#include "Periodos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ConfirSum::ConfirSum(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"ConfirSum"_s);
    setWindowTitle(u"TXT2900"_s);
    setModal(true);

    Titular = new QLabel(this);
    tpo = new QLabel(this);
    dd = new QLabel(this);
    ht = new QLabel(this);
    NwDescr = new QLineEdit(this);
    // A longer description given to setIntervalo is cut to 50 characters too, and Intervalo
    // returns it cut.
    NwDescr->setMaxLength(50);
    Acepto = new QPushButton(u"TXT0002"_s, this);
    Cancelo = new QPushButton(u"TXT0003"_s, this);
    Titular->setObjectName(u"Titular"_s);
    tpo->setObjectName(u"tpo"_s);
    dd->setObjectName(u"dd"_s);
    ht->setObjectName(u"ht"_s);
    NwDescr->setObjectName(u"NwDescr"_s);
    Acepto->setObjectName(u"Acepto"_s);
    Cancelo->setObjectName(u"Cancelo"_s);
    Acepto->setDefault(true);

    auto *fechas = new QGridLayout;
    fechas->addWidget(tpo, 0, 0, 1, 2);
    fechas->addWidget(dd, 1, 0);
    fechas->addWidget(ht, 1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Acepto);
    botones->addWidget(Cancelo);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Titular);
    l->addLayout(fechas);
    l->addWidget(NwDescr);
    l->addLayout(botones);

    connect(Acepto, &QPushButton::clicked, this, &ConfirSum::Acepto_Click);
    connect(Cancelo, &QPushButton::clicked, this, &ConfirSum::reject);
    GLOB740::TraducirForm(this);
}

void ConfirSum::setIntervalo(
    int Tipo, const QDateTime &Desde, const QDateTime &Hasta, const QString &Descr, qint32 Numero)
{
    m_numero = Numero;
    m_tipo = Tipo;
    m_desde = Desde;
    m_hasta = Hasta;
    tpo->setText(GESTTOT::NombreTipoPeriodo(Tipo));
    // Both dates use the format of kind 5 whatever Tipo is, so the labels look alike for every
    // kind.
    const QString formato = GESTTOT::FormatoTipoPeriodo(5);
    dd->setText(Conversiones::Format(Desde, formato));
    ht->setText(Conversiones::Format(Hasta, formato));
    NwDescr->setText(Descr);
    // Numbers 0 and -1 both mean a new period; 7 would be an existing one, whose description is
    // shown but locked.
    const bool nuevo = Numero < 1;
    Titular->setText(nuevo ? GLOB740::CargaTexto(10341) + u'\n' + GLOB740::CargaTexto(10342)
                           : GLOB740::CargaTexto(10339) + u'\n' + GLOB740::CargaTexto(10340));
    NwDescr->setEnabled(nuevo);
}

qint32 ConfirSum::Intervalo(int &Tipo, QDateTime &Desde, QDateTime &Hasta, QString &Descr) const
{
    Tipo = m_tipo;
    Desde = m_desde;
    Hasta = m_hasta;
    Descr = NwDescr->text();
    return m_numero;
}

void ConfirSum::Acepto_Click()
{
    m_hacerlo = true;
    accept();
}

void ConfirSum::reject()
{
    // QDialog sends Escape and the title bar here as well, so an earlier acceptance cannot survive
    // a later cancel of the same window.
    m_hacerlo = false;
    QDialog::reject();
}
